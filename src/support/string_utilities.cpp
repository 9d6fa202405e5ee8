/*
 * Folds, compares, trims, searches and formats texts, and keeps lists of words inside one stored
 * string. Two 256-entry tables built at compile time carry the case work: Up, Low and Same read
 * them, and the comparisons, searches and capitalisation go through those helpers. Searching and
 * trimming count in the index bounds of the view they are given. Number_Image is the base of the
 * size and hexadecimal images. Words enter a list through To_Word_List or Add_Word, which record
 * each word's 1-based bounds in Text. Nothing is remembered between calls.
 */
#include "support/string_utilities.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "support/exception_utilities.h"

namespace String_Utilities {

namespace {

using Language_Exceptions::Constraint_Error;
using Map = std::array<unsigned char, 256>;

constexpr Map Make_Upper_Map() {
  Map map{};
  // Start from the identity, so that every code the later loops skip maps to itself.
  for (int c = 0; c < 256; ++c) {
    map[c] = static_cast<unsigned char>(c);
  }
  for (int c = 0x61; c <= 0x7A; ++c) {
    map[c] = static_cast<unsigned char>(c - 0x20);
  }
  // 16#E0#..16#FE#, 16#F7# included; 16#DF# and 16#FF# stay as they are.
  for (int c = 0xE0; c <= 0xFE; ++c) {
    map[c] = static_cast<unsigned char>(c - 0x20);
  }
  return map;
}

constexpr Map Make_Lower_Map() {
  Map map{};
  for (int c = 0; c < 256; ++c) {
    map[c] = static_cast<unsigned char>(c);
  }
  for (int c = 0x41; c <= 0x5A; ++c) {
    map[c] = static_cast<unsigned char>(c + 0x20);
  }
  for (int c = 0xC0; c <= 0xDE; ++c) {
    // 16#D7# has to stay put: moved by 16#20# it would equal 16#F7# in every comparison that
    // ignores case.
    if (c != 0xD7) {
      map[c] = static_cast<unsigned char>(c + 0x20);
    }
  }
  return map;
}

constexpr Map Upper_Map = Make_Upper_Map();
constexpr Map Lower_Map = Make_Lower_Map();

// Where plain char is signed, codes from 16#80# up are negative; the cast makes them valid table
// indices and orders them after ASCII.
inline unsigned char Code(char c) { return static_cast<unsigned char>(c); }
inline char Up(char c) { return static_cast<char>(Upper_Map[Code(c)]); }
inline char Low(char c) { return static_cast<char>(Lower_Map[Code(c)]); }

// Folds through the lower-case map, as Equal and Less_Than do, so searching and comparing agree on
// which characters match. The upper-case map would also join 16#F7# and 16#D7#.
inline bool Same(char a, char b, bool ignore_case) {
  return ignore_case ? Low(a) == Low(b) : a == b;
}

// The character at Ada index i of a text with known bounds.
inline char At(Ada_String_View s, int i) { return s.At_Unchecked(i); }

constexpr char Digits[] = "0123456789ABCDEF";
constexpr int Image_Buffer_Length = 80;

// Checks a value computed wide against the 32-bit range Ada would enforce.
inline int To_Integer(std::int64_t v) {
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
    throw Constraint_Error("overflow check failed");
  }
  return static_cast<int>(v);
}

Ada_String Mapped(Ada_String_View s, const Map& map) {
  // Only a non-empty text is tested; an empty one may have any first index and keeps it.
  if (!s.Is_Empty() && s.First() < 1) {
    throw Constraint_Error("range check failed");
  }
  std::string chars(s.Chars());
  for (char& c : chars) {
    c = static_cast<char>(map[Code(c)]);
  }
  return Ada_String(std::move(chars), s.First());
}

Ada_String Empty_Text() { return Ada_String(); }

}  // namespace

char Upper_Char(char C) { return Up(C); }
char Lower_Char(char C) { return Low(C); }
// Holds for anything without an upper-case counterpart in the map, so '7' and '_' answer true as
// well as 'A'.
bool Is_Upper(char C) { return Up(C) == C; }

Ada_String Upper_Case(Ada_String_View S) { return Mapped(S, Upper_Map); }
Ada_String Lower_Case(Ada_String_View S) { return Mapped(S, Lower_Map); }

void Upper_Case_In_Place(std::string& S) {
  for (char& c : S) c = Up(c);
}
void Lower_Case_In_Place(std::string& S) {
  for (char& c : S) c = Low(c);
}

bool Equal(Ada_String_View Left, Ada_String_View Right, bool Ignore_Case) {
  // Bounds play no part, only lengths. Equal lengths also let the loop below index both texts with
  // one counter.
  if (Left.Length() != Right.Length()) {
    return false;
  }
  if (!Ignore_Case) {
    return Left.Chars() == Right.Chars();
  }
  std::string_view l = Left.Chars();
  std::string_view r = Right.Chars();
  for (std::size_t i = 0; i < l.size(); ++i) {
    if (Low(l[i]) != Low(r[i])) {
      return false;
    }
  }
  return true;
}

namespace {

// The first differing position decides, by unsigned code: 'z' (16#7A#) comes before 16#E9#. With
// no difference in the common part the shorter text is less, and equal texts give false, which
// makes this a strict order that std::sort can use.
bool Less(std::string_view l, std::string_view r) {
  std::size_t n = std::min(l.size(), r.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (l[i] != r[i]) {
      return Code(l[i]) < Code(r[i]);
    }
  }
  return l.size() < r.size();
}

}  // namespace

bool Less_Than(Ada_String_View Left, Ada_String_View Right, bool Ignore_Case) {
  if (Ignore_Case) {
    // The two lowered copies live until the end of this statement, so the views into them stay
    // valid during Less. Lower_Case also brings its range check, so a non-empty text with a first
    // index below 1 raises here but not in the case-sensitive branch.
    return Less(Lower_Case(Left).Chars(), Lower_Case(Right).Chars());
  }
  return Less(Left.Chars(), Right.Chars());
}

bool Greater_Than(Ada_String_View Left, Ada_String_View Right, bool Ignore_Case) {
  // Swapping the operands keeps the order strict: equal texts are neither less nor greater.
  return Less_Than(Right, Left, Ignore_Case);
}

bool Has_Prefix(Ada_String_View Prefix, Ada_String_View Source) {
  std::string_view p = Prefix.Chars();
  std::string_view s = Source.Chars();
  // The length is tested with a final '>' still counted, so "ab>" does not match "ab" although it
  // matches "abc".
  if (p.size() > s.size()) {
    return false;
  }
  if (s.substr(0, p.size()) == p) {
    return true;
  }
  // Reached only when the literal comparison failed. A Prefix of just ">" becomes empty here and
  // matches any non-empty Source.
  if (!p.empty() && p.back() == '>') {
    p.remove_suffix(1);
    return s.substr(0, p.size()) == p;
  }
  return false;
}

Ada_String Trim_Left(Ada_String_View Source, char Char) {
  for (int i = Source.First(); i <= Source.Last(); ++i) {
    if (At(Source, i) != Char) {
      // The slice keeps Source's numbering: "  ab" with bounds 1..4 gives "ab" with bounds 3..4.
      return Ada_String(Source.Slice(i, Source.Last()));
    }
  }
  return Empty_Text();
}

Ada_String Trim_Right(Ada_String_View Source, char Char) {
  for (int i = Source.Last(); i >= Source.First(); --i) {
    if (At(Source, i) != Char) {
      return Ada_String(Source.Slice(Source.First(), i));
    }
  }
  return Empty_Text();
}

Ada_String Trim(Ada_String_View Source, char Char) {
  int first = Source.First();
  int last = Source.Last();
  while (last >= first && At(Source, last) == Char) --last;
  while (first <= last && At(Source, first) == Char) ++first;
  // In a text made of Char alone the first loop moves last below first, so the second loop stops
  // at once and nothing is left to slice.
  if (first > last) {
    return Empty_Text();
  }
  return Ada_String(Source.Slice(first, last));
}

int Index_Of_Char(char Char, Ada_String_View Source, bool Ignore_Case) {
  for (int i = Source.First(); i <= Source.Last(); ++i) {
    if (Same(At(Source, i), Char, Ignore_Case)) return i;
  }
  return 0;
}

int Reverse_Index_Of_Char(char Char, Ada_String_View Source, bool Ignore_Case) {
  for (int i = Source.Last(); i >= Source.First(); --i) {
    if (Same(At(Source, i), Char, Ignore_Case)) return i;
  }
  return 0;
}

namespace {

// Pattern's characters from its second to its last match Source from i on,
// compared from the end of the pattern.
bool Rest_Matches(Ada_String_View pattern, Ada_String_View source, int i, bool ignore_case) {
  std::string_view p = pattern.Chars();
  int k = static_cast<int>(p.size()) - 1;
  // Position 0 is left out because both callers have already matched the head. They also keep i +
  // k within Source's last index, which matters because At does no bounds check.
  for (int j = k; j >= 1; --j) {
    if (!Same(At(source, i + j), p[static_cast<std::size_t>(j)], ignore_case)) return false;
  }
  return true;
}

}  // namespace

int Index(Ada_String_View Pattern, Ada_String_View Source, bool Ignore_Case) {
  if (!Pattern.Is_Empty() && Pattern.First() < 1) {
    throw Constraint_Error("range check failed");
  }
  // k is the distance from the pattern's first to its last character; -1 means an empty pattern,
  // which is answered before the head is read.
  int k = Pattern.Length() - 1;
  if (k < 0) return Source.First();
  if (k == 0) return Index_Of_Char(Pattern.Chars()[0], Source, Ignore_Case);
  char head = Pattern.Chars()[0];
  // The last start that leaves room for the whole pattern is Last - k: with Source 1..5 and three
  // characters, k is 2 and i stops at 3. A pattern longer than Source never enters the loop and
  // gives 0.
  for (int i = Source.First(); i <= Source.Last() - k; ++i) {
    if (Same(At(Source, i), head, Ignore_Case) && Rest_Matches(Pattern, Source, i, Ignore_Case)) {
      return i;
    }
  }
  return 0;
}

int Reverse_Index(Ada_String_View Pattern, Ada_String_View Source, bool Ignore_Case) {
  if (!Pattern.Is_Empty() && Pattern.First() < 1) {
    throw Constraint_Error("range check failed");
  }
  int k = Pattern.Length() - 1;
  if (k < 0) return Source.Last();
  if (k == 0) return Reverse_Index_Of_Char(Pattern.Chars()[0], Source, Ignore_Case);
  char head = Pattern.Chars()[0];
  // Begins at the rightmost start where the pattern still fits and moves left, so the first hit is
  // the last occurrence.
  for (int i = Source.Last() - k; i >= Source.First(); --i) {
    if (Same(At(Source, i), head, Ignore_Case) && Rest_Matches(Pattern, Source, i, Ignore_Case)) {
      return i;
    }
  }
  return 0;
}

void Capitalize_In_Place(std::string& S) {
  bool word_start = true;
  for (char& c : S) {
    c = word_start ? Up(c) : Low(c);
    // A character counts as a letter when the two maps disagree on it. A digit or '_' has no case,
    // so the next character starts a word: "x2y" becomes "X2Y".
    word_start = Up(c) == Low(c);
  }
}

Ada_String Capitalize(Ada_String_View S) {
  std::string chars(S.Chars());
  Capitalize_In_Place(chars);
  return Ada_String(std::move(chars), S.First());
}

// "abc" forms the group 97 * 65536 + 98 * 256 + 99 = 6382179, which is below the modulus and
// becomes h; a following "d" gives 6382179 * 211 + 100 = 1346639869.
int Hash(Ada_String_View Key) {
  std::int64_t h = 0;
  std::int64_t group = 0;
  int left = 3;
  for (char c : Key.Chars()) {
    group = group * 256 + Code(c);
    if (--left == 0) {
      h = (h * 211 + group) % 10098131;
      group = 0;
      left = 3;
    }
  }
  // The narrowing cannot overflow: h is at most 10098130 and the unfinished group holds at most
  // two characters, so the largest result is 10098130 * 211 + 65535 = 2130770965.
  return static_cast<int>(h * 211 + group);
}

namespace {

// The image buffer of Number_Image: 80 characters at most.
class Image_Buffer {
 public:
  void Append_Char(char c) {
    if (chars_.size() >= Image_Buffer_Length) throw Constraint_Error("image longer than 80");
    chars_ += c;
  }
  void Append_Chars(char c, std::int64_t count) {
    // The remaining width falls to zero or below when the digits fill or exceed the field; the
    // image then simply grows past Width without padding.
    if (count <= 0) return;
    // Compared with the room left before anything is appended, so a huge width raises without
    // first allocating the padding.
    if (count > Image_Buffer_Length - static_cast<std::int64_t>(chars_.size())) {
      throw Constraint_Error("image longer than 80");
    }
    chars_.append(static_cast<std::size_t>(count), c);
  }
  // Needs at least one character in the buffer; Number_Image calls it only after a padding of one
  // or more.
  void Replace_Last(char c) { chars_.back() = c; }
  std::string Take() { return std::move(chars_); }

 private:
  std::string chars_;
};

// Writes v with the remaining width w: the padding and sign first (at the
// bottom of the recursion), then the digits, most significant first.
void Write_Digits(Image_Buffer& buffer, int v, std::int64_t w, int base, bool negative, char fill) {
  if (v == 0) {
    buffer.Append_Chars(fill, w);
    if (negative) buffer.Append_Char('-');
    return;
  }
  Write_Digits(buffer, v / base, To_Integer(w - 1), base, negative, fill);
  int digit = v % base;
  // v keeps its sign all the way down and only the single digit is negated, since the most
  // negative int has no positive counterpart.
  if (digit < 0) digit = -digit;
  if (digit >= 16) throw Constraint_Error("digit out of range");
  buffer.Append_Char(Digits[digit]);
}

}  // namespace

std::string Number_Image(int Value, int Base, int Width, char Fill) {
  if (Base < 2) Base = 10;
  Image_Buffer buffer;
  bool negative = Value < 0;
  // The minus sign takes one place of the field: -42 in width 5 is padded for width 4 and comes
  // out as two fills and "-42".
  std::int64_t width = negative ? To_Integer(std::int64_t{Width} - 1) : Width;
  Write_Digits(buffer, Value, width, Base, negative, Fill);
  // Zero produces no digits in Write_Digits, only Width fills. The last fill becomes the '0', so
  // width 3 gives two fills and "0"; without a field the digit is appended instead.
  if (Value == 0) {
    if (Width >= 1) {
      buffer.Replace_Last('0');
    } else {
      buffer.Append_Char('0');
    }
  }
  return buffer.Take();
}

std::string Size_Image(int Value, int Max_Width) {
  std::string image = Number_Image(Value, 10, 0, ' ');
  if (Max_Width <= 0 || static_cast<int>(image.size()) <= Max_Width) {
    return image;
  }
  static constexpr char Letters[] = "kmgt";
  std::int64_t power = 1;
  // Each round divides by a further thousand until the text fits: 1234567 with Max_Width 5 gives
  // "1235k", with Max_Width 4 it goes on to "1m". If nothing fits, the range check on power raises
  // at 10^12 at the latest, which ends the loop.
  for (int e = 1;; ++e) {
    power = To_Integer(power * 1000);
    // Adding half the power before the truncating division rounds a positive value to the nearest
    // unit: 1500 gives 2.
    int rounded = To_Integer(std::int64_t{Value} + power / 2) / static_cast<int>(power);
    std::string scaled = Number_Image(rounded, 10, 0, ' ') + Letters[e - 1];
    if (static_cast<int>(scaled.size()) <= Max_Width) {
      return scaled;
    }
  }
}

// "7F" in base 16 runs the accumulator through -7 and -7 * 16 - 15 = -127, and the sign is turned
// at the end to give 127. A text that is empty, blank or just "-" gives nothing, as do blanks
// after the digits.
std::optional<int> Value(Ada_String_View Text, int Base) {
  std::string_view s = Text.Chars();
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i == s.size()) return std::nullopt;
  bool negative = false;
  if (s[i] == '-') {
    negative = true;
    ++i;
    if (i == s.size()) return std::nullopt;
  }
  // Accumulated on the negative side so that the most negative value reads.
  std::int64_t accumulator = 0;
  for (; i < s.size(); ++i) {
    char c = Up(s[i]);
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    if (digit >= Base) return std::nullopt;
    accumulator = accumulator * Base - digit;
    // Tested after each digit, so the 64-bit accumulator cannot overflow however long the text is.
    if (accumulator < std::numeric_limits<int>::min()) return std::nullopt;
  }
  std::int64_t result = negative ? accumulator : -accumulator;
  // Only 2147483648 without a minus gets this far and fails: its negative fits, its positive does
  // not.
  if (result > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(result);
}

namespace {

// Without a positive width no padding is wanted, so width 0 is passed on and the fill has no
// effect.
std::string Hex_Digits(int value, std::int64_t width, char fill) {
  if (width > 0) return Number_Image(value, 16, static_cast<int>(width), fill);
  return Number_Image(value, 16, 0, ' ');
}

}  // namespace

std::string Hex_Image(int Value, int Width, char Fill, bool Hash_Mark) {
  std::string image;
  std::int64_t w = Width;
  if (Hash_Mark) {
    image = "#";
    // The mark stands in front of the padding and uses one place of the field.
    w = To_Integer(w - 1);
  }
  if (Value >= 0) {
    return image + Hex_Digits(Value, w, Fill);
  }
  // Number_Image would write a minus sign, so the 32 bits are split into two non-negative halves.
  // The sign bit makes the upper half at least 16#8000#, hence four digits; the lower half is
  // zero-filled to four, so -65536 gives "FFFF" and "0000".
  auto bits = static_cast<std::uint32_t>(Value);
  int upper = static_cast<int>(bits >> 16);
  int lower = static_cast<int>(bits & 0xFFFF);
  // The lower half always takes four places, and the upper half gets the rest of the width,
  // padding included.
  image += Hex_Digits(upper, To_Integer(w - 4), Fill);
  image += Number_Image(lower, 16, 4, '0');
  return image;
}

std::string Quote(Ada_String_View S) {
  std::string result = "\"";
  for (char c : S.Chars()) {
    result += c;
    if (c == '"') result += '"';
  }
  result += '"';
  return result;
}

Ada_String Unquote(Ada_String_View S) {
  std::string_view s = S.Chars();
  if (s.empty() || s[0] != '"') {
    return Ada_String(S);
  }
  std::string result;
  std::size_t i = 1;
  // Ends at the first quotation mark that is not doubled and drops what follows it; a missing
  // closing mark is accepted, and the text then runs to the end.
  while (i < s.size()) {
    if (s[i] != '"') {
      result += s[i];
      ++i;
    } else if (i + 1 < s.size() && s[i + 1] == '"') {
      result += '"';
      i += 2;
    } else {
      break;
    }
  }
  return Ada_String(std::move(result));
}

std::string Caret_Image(Ada_String_View S) {
  std::string result;
  result.reserve(S.Chars().size());
  for (char c : S.Chars()) {
    unsigned char code = Code(c);
    // Adding 16#40# turns code 1 into "^A" and code 0 into "^@".
    if (code <= 0x1F) {
      result += '^';
      result += static_cast<char>(code + 0x40);
    } else if (code >= 0x80 && code <= 0x9F) {
      result += '^';
      result += static_cast<char>(code - 0x20);
    } else if (c == '^') {
      result += "^^";
    } else {
      result += c;
    }
  }
  return result;
}

bool Is_Alphanumeric_Word(Ada_String_View S) {
  std::string_view s = S.Chars();
  if (s.empty()) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    unsigned char c = Code(s[i]);
    // The gaps in the ranges leave out 16#D7# and 16#F7#, which lie among the Latin-1 letters but
    // are signs.
    bool letter = (c >= 0x41 && c <= 0x5A) || (c >= 0x61 && c <= 0x7A) || (c >= 0xC0 && c <= 0xD6) ||
                  (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8);
    bool digit = c >= '0' && c <= '9';
    if (c == '_') {
      // The underscore needs a character other than '_' before it and some character after it:
      // "A_1" passes, "_A", "A_" and "A__1" do not.
      if (i == 0 || i + 1 == s.size() || s[i - 1] == '_') return false;
    } else if (!letter && !digit) {
      return false;
    }
  }
  return true;
}

Prefix_Match_Result Prefix_Match(Ada_String_View Prefix, Ada_String_View Text) {
  Prefix_Match_Result result;
  std::string_view p = Prefix.Chars();
  std::string_view t = Text.Chars();
  // A final '>' has no special meaning here, unlike in Has_Prefix, and an empty Prefix matches
  // every Text.
  result.Is_Prefix = p.size() <= t.size() && t.substr(0, p.size()) == p;
  result.Is_Whole = result.Is_Prefix && p.size() == t.size();
  return result;
}

// ---------------------------------------------------------------------------
// Word lists

const Word_List Null_Word_List{};

namespace {

// The view points into list.Text, so it is good only while that list lives and its Text is
// unchanged.
std::string_view Word_Chars(const Word_List& list, const Word_Bounds& b) {
  if (b.Last < b.First) return {};
  return std::string_view(list.Text).substr(static_cast<std::size_t>(b.First - 1),
                                             static_cast<std::size_t>(b.Last - b.First + 1));
}

// Adds a word to a list under construction: a word equal to the one before
// shares its slice; any other word is stored after the stored characters.
void Add_Word(Word_List& list, std::string_view word) {
  // Only the last word is compared. Adding "ab", "ab", "c" stores "abc" with the bounds 1..2,
  // 1..2, 3..3, while "ab", "c", "ab" stores "ab" twice.
  if (!list.Bounds.empty() && Word_Chars(list, list.Bounds.back()) == word) {
    list.Bounds.push_back(list.Bounds.back());
    return;
  }
  // Taken before the append, while Length still tells where the old text ends. An empty word gets
  // Last = First - 1.
  int first = list.Length() + 1;
  list.Text.append(word);
  list.Bounds.push_back({first, first + static_cast<int>(word.size()) - 1});
}

void Check_Word_Index(const Word_List& list, int index) {
  if (index < 1 || index > list.Count()) throw Constraint_Error("index check failed");
}

}  // namespace

Word_List To_Word_List(int Count, Ada_String_View Word) {
  if (Count < 0) throw Constraint_Error("range check failed");
  Word_List list;
  list.Text = std::string(Word.Chars());
  // All Count words share the one stored copy. With Count = 0 the text is stored but no word
  // refers to it.
  list.Bounds.assign(static_cast<std::size_t>(Count), Word_Bounds{1, list.Length()});
  return list;
}

Ada_String Text_Slice(Ada_String_View Text, int First, int Last) {
  return Ada_String(Text.Slice(First, Last));
}

Ada_String Word(const Word_List& List, int Index) {
  Check_Word_Index(List, Index);
  const Word_Bounds& b = List.Bounds[static_cast<std::size_t>(Index - 1)];
  return Text_Slice(Ada_String_View(List.Text), b.First, b.Last);
}

Word_List Words(const Word_List& List, int From, int To) {
  // Comes before the index checks, so an empty range never raises, whatever its two ends are.
  if (From > To) return Null_Word_List;
  if (From == To) return To_Word_List(1, Word(List, From));
  Check_Word_Index(List, From);
  Check_Word_Index(List, To);
  Word_List result;
  for (int i = From; i <= To; ++i) {
    // Adding the words afresh copies only the text they need and numbers their slices from 1
    // again.
    Add_Word(result, Word_Chars(List, List.Bounds[static_cast<std::size_t>(i - 1)]));
  }
  return result;
}

Word_List Append_Word(const Word_List& List, Ada_String_View Word) {
  // The test is on Count, not Length, so stored text that no word uses is left behind.
  if (List.Count() == 0) return To_Word_List(1, Word);
  Word_List result = List;
  Add_Word(result, Word.Chars());
  return result;
}

Word_List Append_List(const Word_List& Left, const Word_List& Right) {
  if (Left.Count() == 0) return Right;
  if (Right.Count() == 0) return Left;
  Word_List result = Left;
  for (const Word_Bounds& b : Right.Bounds) {
    // Going through Add_Word renumbers Right's slices for the joined text and lets its first word
    // share a slice with an equal last word of Left.
    Add_Word(result, Word_Chars(Right, b));
  }
  return result;
}

Word_List Sort_Unique(const Word_List& List) {
  Word_List result = List;
  if (result.Count() == 0) return result;
  auto chars = [&](const Word_Bounds& b) { return Word_Chars(result, b); };
  // Only the bounds move; Text stays as it was, which keeps the views taken by the comparisons
  // valid. Characters of dropped words therefore remain in Text.
  std::sort(result.Bounds.begin(), result.Bounds.end(),
            [&](const Word_Bounds& a, const Word_Bounds& b) { return Less(chars(a), chars(b)); });
  // std::unique drops only neighbouring duplicates, so it depends on the sort before it.
  auto last = std::unique(result.Bounds.begin(), result.Bounds.end(),
                          [&](const Word_Bounds& a, const Word_Bounds& b) { return chars(a) == chars(b); });
  result.Bounds.erase(last, result.Bounds.end());
  return result;
}

}  // namespace String_Utilities
