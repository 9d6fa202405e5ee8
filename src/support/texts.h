// Texts with their own index bounds.
//
// An Ada text (a String) carries its bounds: a text read from a file runs
// from 1 to its length, but a slice keeps the indices it had in its source
// (trimming "  ab" gives "ab" with the bounds 3..4), and searches answer
// positions in the bounds of the text they searched, 0 when nothing is found.
// The system's code indexes results through those bounds, so they are kept.
//
// How texts are passed:
//  - std::string is a text whose bounds are 1..size(). It is the plain,
//    common form: every text that is built, stored or returned with the
//    lower bound 1 is a std::string.
//  - Ada_String_View is how a text is passed in. It is a non-owning view of
//    characters plus the index of its first character. It converts
//    implicitly from std::string, std::string_view and string literals (all
//    with the lower bound 1) and from Ada_String (with that text's bounds).
//    Like std::string_view it must not outlive the characters it shows.
//  - Ada_String is how an operation hands back a text whose lower bound may
//    differ from 1 (trims, slices kept with their source's indices, case
//    maps of a slice). It owns its characters and its first index. It
//    converts implicitly to std::string when the caller wants a plain
//    1-based text (the bounds are then dropped, like assigning a slice to a
//    String (1 .. N)).
//
// Concatenating an Ada_String with a std::string, a literal or a character
// gives a 1-based std::string (s += text works too).
//
// Indices are Ada Integers (int). First() is the first index, Last() the last
// (First() - 1 for an empty text), Length() = Last() - First() + 1. Element
// access s[i] and Slice(low, high) take indices in the text's own bounds and
// raise CONSTRAINT_ERROR outside them. A null slice (low > high) is allowed
// with any bounds and keeps low as its first index. Equality compares lengths
// and characters, never bounds. Characters are Latin-1 bytes; compare them as
// unsigned char.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

class Ada_String;

class Ada_String_View {
 public:
  // The empty text with the bounds 1..0.
  constexpr Ada_String_View() = default;
  Ada_String_View(const char* text) : chars_(text), first_(1) {}
  Ada_String_View(const std::string& text) : chars_(text), first_(1) {}
  constexpr Ada_String_View(std::string_view chars, int first = 1) : chars_(chars), first_(first) {}
  Ada_String_View(const Ada_String& text);

  int First() const { return first_; }
  int Last() const { return first_ + Length() - 1; }
  int Length() const { return static_cast<int>(chars_.size()); }
  bool Is_Empty() const { return chars_.empty(); }

  // The character at index i (First() <= i <= Last()); CONSTRAINT_ERROR otherwise.
  char operator[](int i) const;

  // The slice low..high with the bounds low..high; a non-null slice must lie
  // within First()..Last().
  Ada_String_View Slice(int low, int high) const;

  // The characters, without bounds.
  std::string_view Chars() const { return chars_; }
  // The characters as a 1-based text.
  std::string To_String() const { return std::string(chars_); }

  // Unchecked access for loops that stay within the bounds.
  char At_Unchecked(int i) const { return chars_[static_cast<std::size_t>(i - first_)]; }

 private:
  std::string_view chars_;
  int first_ = 1;
};

class Ada_String {
 public:
  // The empty text with the bounds 1..0.
  Ada_String() = default;
  Ada_String(std::string chars, int first = 1) : chars_(std::move(chars)), first_(first) {}
  Ada_String(const char* text) : chars_(text) {}
  explicit Ada_String(Ada_String_View text) : chars_(text.Chars()), first_(text.First()) {}

  int First() const { return first_; }
  int Last() const { return first_ + Length() - 1; }
  int Length() const { return static_cast<int>(chars_.size()); }
  bool Is_Empty() const { return chars_.empty(); }

  char operator[](int i) const { return Ada_String_View(*this)[i]; }
  // Writable element access, checked like operator[] const.
  char& operator[](int i);

  // A view of the slice low..high (bounds low..high) of this text.
  Ada_String_View Slice(int low, int high) const { return Ada_String_View(*this).Slice(low, high); }

  const std::string& Chars() const& { return chars_; }
  std::string Chars() && { return std::move(chars_); }
  std::string To_String() const { return chars_; }

  // Dropping the bounds: the characters as a 1-based text.
  operator std::string() const& { return chars_; }
  operator std::string() && { return std::move(chars_); }

 private:
  std::string chars_;
  int first_ = 1;
};

inline Ada_String_View::Ada_String_View(const Ada_String& text)
    : chars_(text.Chars()), first_(text.First()) {}

// Ada's "=" on texts: same length and same characters; bounds do not matter.
inline bool operator==(Ada_String_View left, Ada_String_View right) {
  return left.Chars() == right.Chars();
}
inline bool operator==(const Ada_String& left, const Ada_String& right) {
  return left.Chars() == right.Chars();
}
inline bool operator==(const Ada_String& left, const char* right) { return left.Chars() == right; }
inline bool operator==(const Ada_String& left, const std::string& right) { return left.Chars() == right; }

// Concatenation: a 1-based text.
inline std::string operator+(const std::string& left, const Ada_String& right) { return left + right.Chars(); }
inline std::string operator+(const Ada_String& left, const std::string& right) { return left.Chars() + right; }
inline std::string operator+(const char* left, const Ada_String& right) { return left + right.Chars(); }
inline std::string operator+(const Ada_String& left, const char* right) { return left.Chars() + right; }
inline std::string operator+(const Ada_String& left, const Ada_String& right) { return left.Chars() + right.Chars(); }
inline std::string operator+(const Ada_String& left, char right) { return left.Chars() + right; }
inline std::string operator+(char left, const Ada_String& right) { return left + right.Chars(); }

inline std::ostream& operator<<(std::ostream& out, Ada_String_View text) { return out << text.Chars(); }
inline std::ostream& operator<<(std::ostream& out, const Ada_String& text) { return out << text.Chars(); }
