/*
 * Edits growable texts by 1-based position and compares them, keeping a null text apart from an
 * empty one. Writes pass through Access, which keeps the null flag and the characters in step;
 * positions and counts are checked before it is reached, so a failed check leaves the text as it
 * was. The insert and replace variants turn their argument into plain characters and end in
 * Insert_At or Replace_At.
 */
#include "support/unbounded_strings.h"

#include <cstdint>

#include "support/exception_utilities.h"
#include "support/string_utilities.h"

namespace Unbounded_Strings {

using Language_Exceptions::Constraint_Error;

struct Access {
  // The characters of U, which holds characters from now on.
  static std::string& Holding(Unbounded_String& u) {
    u.null_ = false;
    return u.chars_;
  }
  static void Make_Null(Unbounded_String& u) {
    u.null_ = true;
    // A null text must have no characters, since Length and Chars read them without looking at the
    // flag.
    u.chars_.clear();
    u.chars_.shrink_to_fit();
  }
};

namespace {

[[noreturn]] void Fail() { throw Constraint_Error("unbounded string check failed"); }

void Check_Not_Null(const Unbounded_String& u) {
  if (u.Is_Null()) Fail();
}

void Check_Natural(std::int64_t n) {
  if (n < 0) Fail();
}

// Position 1 is offset 0. Callers check the position first, as 0 would become a huge unsigned
// offset.
std::size_t Offset(int position) { return static_cast<std::size_t>(position - 1); }

void Insert_At(Unbounded_String& u, int before, std::string_view s) {
  // Length + 1 inserts behind the last character, so a null text accepts only 1; even an empty
  // insertion then makes it non-null.
  if (before < 1 || before > Length(u) + 1) Fail();
  Access::Holding(u).insert(Offset(before), s);
}

void Replace_At(Unbounded_String& u, int low, std::string_view s) {
  Check_Not_Null(u);
  // An empty replacement is accepted at any low, but only after the null check.
  if (s.empty()) return;
  // Computed in 64 bits so that a low near the top of int cannot overflow. The text never grows
  // here: with length 5, two characters fit at 4 (4 + 2 - 1 = 5), three do not.
  if (low < 1 || std::int64_t{low} + static_cast<std::int64_t>(s.size()) - 1 > Length(u)) Fail();
  Access::Holding(u).replace(Offset(low), s.size(), s);
}

int Compare(std::string_view a, std::string_view b, bool ignore_case) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    char x = ignore_case ? String_Utilities::Upper_Char(a[i]) : a[i];
    char y = ignore_case ? String_Utilities::Upper_Char(b[i]) : b[i];
    // Ordered as unsigned bytes, so characters from 128 up come after ASCII even where char is
    // signed.
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int Compare_Texts(const Unbounded_String& u, const Unbounded_String& v, bool ignore_case) {
  Check_Not_Null(u);
  Check_Not_Null(v);
  return Compare(u.Chars(), v.Chars(), ignore_case);
}

}  // namespace

void Set(Unbounded_String& U, Ada_String_View S) { Access::Holding(U).assign(S.Chars()); }

Unbounded_String To_Unbounded(Ada_String_View S) {
  Unbounded_String u;
  Set(u, S);
  return u;
}

std::string To_String(const Unbounded_String& U) { return U.Chars(); }
int Length(const Unbounded_String& U) { return static_cast<int>(U.Chars().size()); }

void Append(Unbounded_String& U, Ada_String_View S) { Access::Holding(U).append(S.Chars()); }

void Append_Unbounded(Unbounded_String& U, const Unbounded_String& V) {
  std::string copy = V.Chars();  // V may be U itself
  Append(U, copy);
}

void Append_Char(Unbounded_String& U, char C) { Access::Holding(U).push_back(C); }

void Append_Chars(Unbounded_String& U, char C, int Count) {
  // A negative Count would become a huge size in the cast. Zero adds nothing but still makes U
  // non-null.
  Check_Natural(Count);
  Access::Holding(U).append(static_cast<std::size_t>(Count), C);
}

void Free(Unbounded_String& U) { Access::Make_Null(U); }

char Character_At(const Unbounded_String& U, int I) {
  Check_Not_Null(U);
  if (I < 1 || I > Length(U)) Fail();
  return U.Chars()[Offset(I)];
}

Ada_String Slice(const Unbounded_String& U, int Low, int High) {
  Check_Not_Null(U);
  // Applies to a null slice too: with length 5, Low 7 and High 6 fail. Low is left to the view's
  // Slice.
  if (High > Length(U)) Fail();
  return Ada_String(Ada_String_View(U.Chars()).Slice(Low, High));
}

bool Equal(const Unbounded_String& U, const Unbounded_String& V) { return Compare_Texts(U, V, false) == 0; }
bool Less_Than(const Unbounded_String& U, const Unbounded_String& V) { return Compare_Texts(U, V, false) < 0; }
bool Greater_Than(const Unbounded_String& U, const Unbounded_String& V) { return Less_Than(V, U); }
bool Equal_Ignore_Case(const Unbounded_String& U, const Unbounded_String& V) {
  return Compare_Texts(U, V, true) == 0;
}
bool Less_Than_Ignore_Case(const Unbounded_String& U, const Unbounded_String& V) {
  return Compare_Texts(U, V, true) < 0;
}
bool Greater_Than_Ignore_Case(const Unbounded_String& U, const Unbounded_String& V) {
  return Less_Than_Ignore_Case(V, U);
}

// U ends up holding characters even when V is null, because Set clears the flag.
void Copy(Unbounded_String& U, const Unbounded_String& V) {
  std::string copy = V.Chars();
  Set(U, copy);
}

void Set_Char(Unbounded_String& U, char C) { Access::Holding(U).assign(1, C); }

void Insert(Unbounded_String& U, int Before, Ada_String_View S) { Insert_At(U, Before, S.Chars()); }

void Insert_Unbounded(Unbounded_String& U, int Before, const Unbounded_String& V) {
  std::string copy = V.Chars();
  Insert_At(U, Before, copy);
}

void Insert_Char(Unbounded_String& U, int Before, char C) { Insert_At(U, Before, std::string_view(&C, 1)); }

void Insert_Chars(Unbounded_String& U, int Before, char C, int Count) {
  Check_Natural(Count);
  Insert_At(U, Before, std::string(static_cast<std::size_t>(Count), C));
}

void Delete(Unbounded_String& U, int From, int Count) {
  Check_Not_Null(U);
  Check_Natural(Count);
  int remaining = Length(U) - Count;
  // From may lie one past what remains: with length 5 and Count 2, remaining is 3 and From 4
  // removes 4..5. Count 0 allows Length + 1.
  if (remaining < 0 || From < 1 || From > remaining + 1) Fail();
  Access::Holding(U).erase(Offset(From), static_cast<std::size_t>(Count));
}

void Replace_Element(Unbounded_String& U, int I, char C) {
  Check_Not_Null(U);
  if (I < 1 || I > Length(U)) Fail();
  Access::Holding(U)[Offset(I)] = C;
}

void Replace_Slice(Unbounded_String& U, int Low, Ada_String_View S) { Replace_At(U, Low, S.Chars()); }

void Replace_Slice_Unbounded(Unbounded_String& U, int Low, const Unbounded_String& V) {
  std::string copy = V.Chars();
  Replace_At(U, Low, copy);
}

void Replace_Slice_Chars(Unbounded_String& U, int Low, char C, int Count) {
  Check_Natural(Count);
  Replace_At(U, Low, std::string(static_cast<std::size_t>(Count), C));
}

void Set_Length(Unbounded_String& U, int N, char Fill) {
  Check_Natural(N);
  // A null text has length 0, so any positive N grows it and makes it non-null.
  if (N > Length(U)) {
    Access::Holding(U).resize(static_cast<std::size_t>(N), Fill);
  } else if (!U.Is_Null()) {
    Access::Holding(U).resize(static_cast<std::size_t>(N));
  }
}

}  // namespace Unbounded_Strings
