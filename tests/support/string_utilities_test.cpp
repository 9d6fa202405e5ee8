/*
 * Checks the string helpers mostly through tables of inputs and expected results, with each loop
 * printing the failing input. Texts are Latin-1, one byte per character, and carry an index range
 * of their own, so many cases check First and Last besides the characters. Results that are
 * positions count in the source's range, with 0 for not found. Helpers C and S build the
 * characters and texts that are awkward to write as literals, such as codes above 127 or a zero
 * byte.
 */
#include "support/string_utilities.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "support/exception_utilities.h"

namespace {

using namespace String_Utilities;
using Language_Exceptions::Constraint_Error;

char C(int code) { return static_cast<char>(code); }
std::string S(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s += C(c);
  return s;
}

// The two maps are not inverses: 0xF7 goes up to 0xD7, but 0xD7 does not come back down. 0xDF and
// 0xFF have no capital in Latin-1 and stay as they are.
TEST(CaseMaps, Latin1Exceptions) {
  struct Case {
    int code, upper, lower;
  } cases[] = {
      {'a', 'A', 'a'},  {'Z', 'Z', 'z'},  {0xE9, 0xC9, 0xE9}, {0xC9, 0xC9, 0xE9}, {0xF7, 0xD7, 0xF7},
      {0xD7, 0xD7, 0xD7}, {0xDF, 0xDF, 0xDF}, {0xFF, 0xFF, 0xFF}, {0xFE, 0xDE, 0xFE}, {'_', '_', '_'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Upper_Char(C(c.code)), C(c.upper)) << c.code;
    EXPECT_EQ(Lower_Char(C(c.code)), C(c.lower)) << c.code;
  }
}

TEST(CaseMaps, CaseOfTextKeepsBoundsAndRejectsFirstBelowOne) {
  Ada_String up = Upper_Case(Ada_String_View("ab\xF7", 4));
  EXPECT_EQ(up.First(), 4);
  EXPECT_EQ(up.Chars(), "AB\xD7");
  EXPECT_EQ(Lower_Case("AB\xD7").Chars(), "ab\xD7");
  // A first index below one is refused only when there are characters; the empty text with the
  // same bound passes.
  EXPECT_THROW(Upper_Case(Ada_String_View("a", 0)), Constraint_Error);
  EXPECT_NO_THROW(Upper_Case(Ada_String_View("", 0)));
}

TEST(Equal, LengthsAndLowerMap) {
  EXPECT_TRUE(Equal("abc", "ABC", true));
  EXPECT_FALSE(Equal("abc", "ABC", false));
  EXPECT_FALSE(Equal("ab", "abc", true));
  EXPECT_TRUE(Equal(S({0xC9}), S({0xE9}), true));
  // Ignoring case compares lower forms. 0xD7 and 0xF7 are each their own lower form, so they
  // differ, although Upper_Char maps both to 0xD7.
  EXPECT_FALSE(Equal(S({0xD7}), S({0xF7}), true));
  EXPECT_TRUE(Equal(Ada_String_View("ab", 7), "ab", false));  // bounds do not matter
}

TEST(Ordering, UnsignedCodesAndPrefixes) {
  EXPECT_TRUE(Less_Than("ab", "abc", false));
  EXPECT_FALSE(Less_Than("abc", "ab", false));
  // By code, B is 66 and a is 97; with case ignored the comparison is b against a, and the order
  // turns round.
  EXPECT_TRUE(Less_Than("B", "a", false));
  EXPECT_FALSE(Less_Than("B", "a", true));
  // This fails if characters are compared as signed values, since 0xE9 would then be negative.
  EXPECT_TRUE(Less_Than("z", S({0xE9}), false));  // 16#E9# sorts after 'z'
  EXPECT_TRUE(Greater_Than("b", "a", false));
}

TEST(HasPrefix, ExactAndAngleSuffix) {
  EXPECT_TRUE(Has_Prefix("", "abc"));
  EXPECT_TRUE(Has_Prefix("ab", "abc"));
  // A closing angle bracket at the end of the prefix is not compared, so only "ab" has to match.
  EXPECT_TRUE(Has_Prefix("ab>", "abc"));
  EXPECT_FALSE(Has_Prefix("AB", "abc"));
  EXPECT_FALSE(Has_Prefix("abcd", "abc"));
}

// Trimming moves the bounds instead of renumbering: " ab " occupies 1 to 4 and its trimmed slice 2
// to 3. A text of blanks alone gives the empty range 1 to 0, whichever side is trimmed.
TEST(Trim, SlicesKeepTheirIndices) {
  struct Case {
    const char* source;
    int kind;  // 0 left, 1 right, 2 both
    const char* chars;
    int first, last;
  } cases[] = {
      {"  ab", 0, "ab", 3, 4}, {"ab  ", 1, "ab", 1, 2}, {" ab ", 2, "ab", 2, 3},
      {"   ", 2, "", 1, 0},    {"   ", 0, "", 1, 0},    {"", 1, "", 1, 0},
  };
  for (const Case& c : cases) {
    Ada_String r = c.kind == 0 ? Trim_Left(c.source, ' ') : c.kind == 1 ? Trim_Right(c.source, ' ') : Trim(c.source, ' ');
    EXPECT_EQ(r.Chars(), c.chars) << c.source;
    EXPECT_EQ(r.First(), c.first) << c.source;
    EXPECT_EQ(r.Last(), c.last) << c.source;
  }
  // A slice given with its own bounds stays in them.
  EXPECT_EQ(Trim(Ada_String_View("\n\nx\n", 10), '\n').First(), 12);
}

// An empty pattern is found at First going forward and at Last going backward, which for an empty
// source starting at 5 means 5 and 4. Matches may overlap: "aba" lies in "ababa" at 1 and at 3. In
// "abcbc" starting at 5, the two places of "bc" are 6 and 8.
TEST(Search, IndicesInTheSourcesBounds) {
  struct Case {
    const char* pattern;
    const char* source;
    int first;
    bool ignore_case;
    int forward, backward;
  } cases[] = {
      {"", "abc", 1, false, 1, 3},       {"", "", 5, false, 5, 4},        {"bc", "abcbc", 1, false, 2, 4},
      {"BC", "abc", 1, true, 2, 2},      {"BC", "abc", 1, false, 0, 0},   {"abcd", "abc", 1, false, 0, 0},
      {"c", "abcbc", 1, false, 3, 5},    {"bc", "abcbc", 5, false, 6, 8}, {"C", "abc", 1, true, 3, 3},
      {"aba", "ababa", 1, false, 1, 3},
  };
  for (const Case& c : cases) {
    Ada_String_View source(c.source, c.first);
    EXPECT_EQ(Index(c.pattern, source, c.ignore_case), c.forward) << c.pattern << " in " << c.source;
    EXPECT_EQ(Reverse_Index(c.pattern, source, c.ignore_case), c.backward) << c.pattern << " in " << c.source;
  }
  EXPECT_EQ(Index_Of_Char('B', Ada_String_View("abcb", 5), true), 6);
  EXPECT_EQ(Reverse_Index_Of_Char('b', Ada_String_View("abcb", 5), false), 8);
  EXPECT_EQ(Index_Of_Char('B', "abc", false), 0);
  // The pattern's own bounds are checked too, even though the source would contain it.
  EXPECT_THROW(Index(Ada_String_View("ab", 0), "xab", false), Constraint_Error);
}

// The first letter of a word goes up and the letters after it go down. Digits and underscores end
// a word, so "x2y" has two.
TEST(Capitalize, WordStartsAfterNonLetters) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"hello world", "Hello World"}, {"ADA_95", "Ada_95"}, {"MAIN_UNIT", "Main_Unit"},
               {"x2y", "X2Y"},                 {"TEXT_IO", "Text_Io"}, {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(Capitalize(c.in).Chars(), c.out);
  // 16#D7# is not a letter, so the next letter starts a word.
  EXPECT_EQ(Capitalize(S({'A', 0xD7, 'B'})).Chars(), S({'A', 0xD7, 'B'}));
  EXPECT_EQ(Capitalize(Ada_String_View("ab", 3)).First(), 3);
}

// Bytes are packed three at a time into a group, and a full group is folded in as h * 211 + group,
// modulo 10098131. The result is h * 211 plus the leftover bytes. For "ABC" the group is 4276803,
// and times 211 that is 902405433; a further "D" adds 68.
TEST(Hash, ThreeByteGroups) {
  EXPECT_EQ(Hash(""), 0);
  EXPECT_EQ(Hash("A"), 65);
  EXPECT_EQ(Hash("AB"), 16706);
  EXPECT_EQ(Hash("ABC"), 902405433);
  EXPECT_EQ(Hash("ABCD"), 902405501);
  EXPECT_NE(Hash("abc"), Hash("ABC"));
  // Long keys of high bytes stay within the natural range.
  std::string high(3000, C(0xFF));
  // Seven successive lengths cover each possible remainder of the division by three.
  for (int n = 0; n < 7; ++n) {
    int h = Hash(high.substr(0, high.size() - static_cast<std::size_t>(n)));
    EXPECT_GE(h, 0);
  }
  // A reference computation over one key with every code.
  std::string all;
  for (int c = 0; c < 256; ++c) all += C(c);
  // The wide type keeps the reference itself from overflowing. With h at most 10098130 and a full
  // group at most 16777215, the largest sum is 2147482645, just within a 32-bit int.
  long long h = 0, g = 0;
  int left = 3;
  for (unsigned char c : all) {
    g = g * 256 + c;
    if (--left == 0) {
      h = (h * 211 + g) % 10098131;
      g = 0;
      left = 3;
    }
  }
  // The 256 codes make 85 full groups and one leftover byte, so this sum also covers the
  // unfinished group.
  EXPECT_EQ(Hash(all), h * 211 + g);
}

// Width is a minimum, so 1234 in two places is not cut. The fill goes in front of the sign, which
// gives 00-5. INT_MIN has no positive counterpart in int, so its digits cannot come from simply
// negating it.
TEST(NumberImage, FieldsFillsAndSigns) {
  struct Case {
    int value, base, width;
    char fill;
    const char* image;
  } cases[] = {
      {5, 10, 2, '0', "05"},     {0, 10, 2, '0', "00"},      {0, 10, 2, ' ', " 0"},  {0, 10, 0, ' ', "0"},
      {-5, 10, 4, '0', "00-5"},  {-5, 10, 4, ' ', "  -5"},   {255, 16, 0, ' ', "FF"}, {1234, 10, 2, '0', "1234"},
      {7, 1, 0, ' ', "7"},       {-7, 10, 0, ' ', "-7"},     {5, 2, 8, '0', "00000101"},
      {INT_MIN, 10, 0, ' ', "-2147483648"},                  {INT_MAX, 10, 0, ' ', "2147483647"},
      {INT_MIN, 16, 0, ' ', "-80000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Number_Image(c.value, c.base, c.width, c.fill), c.image) << c.value << "/" << c.base << "/" << c.width;
  }
  EXPECT_EQ(Number_Image(1, 10, 80, ' ').size(), 80u);
  EXPECT_THROW(Number_Image(1, 10, 81, ' '), Constraint_Error);
  // Base 20 itself is accepted; what fails is the single digit 17, for which there is no
  // character. 15 still has F.
  EXPECT_THROW(Number_Image(17, 20, 0, ' '), Constraint_Error);  // digit beyond F
  EXPECT_EQ(Number_Image(15, 20, 0, ' '), "F");
  EXPECT_THROW(Number_Image(-1, 10, INT_MIN, ' '), Constraint_Error);
}

// Width 0 means no limit. Otherwise the number is rounded to thousands or millions once it does
// not fit: 1500 in three places becomes 2k, and 1234567 in four becomes 1m because 1235k needs
// five.
TEST(SizeImage, ScalesToFit) {
  EXPECT_EQ(Size_Image(1234, 0), "1234");
  EXPECT_EQ(Size_Image(1234, 4), "1234");
  EXPECT_EQ(Size_Image(1234, 3), "1k");
  EXPECT_EQ(Size_Image(1500, 3), "2k");
  EXPECT_EQ(Size_Image(1234567, 4), "1m");
  EXPECT_EQ(Size_Image(123456789, 4), "123m");
  EXPECT_THROW(Size_Image(12, 1), Constraint_Error);
  EXPECT_THROW(Size_Image(INT_MAX, 2), Constraint_Error);  // INT_MAX + 500 overflows
}

// Blanks may lead but not follow. A number outside the int range gives no value instead of
// wrapping, and digits end at F, so G is refused even in base 17.
TEST(Value, ReadsIntegersInABase) {
  struct Case {
    const char* text;
    int base;
    bool ok;
    int value;
  } cases[] = {
      {"42", 10, true, 42},          {"  -42", 10, true, -42},      {"ff", 16, true, 255},
      {"-2147483648", 10, true, INT_MIN}, {"2147483648", 10, false, 0}, {"2147483647", 10, true, INT_MAX},
      {"", 10, false, 0},            {"-", 10, false, 0},           {"   ", 10, false, 0},
      {"4 2", 10, false, 0},         {"42 ", 10, false, 0},         {"19", 8, false, 0},
      {"1_0", 10, false, 0},         {"G", 17, false, 0},
  };
  for (const Case& c : cases) {
    std::optional<int> v = Value(c.text, c.base);
    EXPECT_EQ(v.has_value(), c.ok) << c.text;
    // An optional without a value must not be dereferenced; a wrong outcome has already been
    // reported above.
    if (c.ok && v) {
      EXPECT_EQ(*v, c.value) << c.text;
    }
  }
}

// Negative values show their 32-bit two's complement. The mark counts towards the width and stands
// before the fill: 255 in five places is #00FF.
TEST(HexImage, TwosComplementAndHashMark) {
  struct Case {
    int value, width;
    char fill;
    bool mark;
    const char* image;
  } cases[] = {
      {255, 4, '0', false, "00FF"}, {255, 5, '0', true, "#00FF"},      {255, 0, ' ', true, "#FF"},
      {-2, 0, ' ', false, "FFFFFFFE"}, {-1, 10, ' ', false, "  FFFFFFFF"}, {-1, 0, ' ', false, "FFFFFFFF"},
      {16, 0, ' ', false, "10"},    {INT_MIN, 0, ' ', true, "#80000000"}, {-65536, 0, ' ', false, "FFFF0000"},
  };
  for (const Case& c : cases) EXPECT_EQ(Hex_Image(c.value, c.width, c.fill, c.mark), c.image) << c.value;
}

// Quoting doubles each inner mark, so a lone mark becomes four. Unquoting ends at the first mark
// that is not doubled, or at the end of the text if there is none.
TEST(Quote, RoundTripsAndStopsAtTheClosingMark) {
  for (const char* s : {"", "\"", "abc", "a\"b\"\"c", "\"\"\""}) {
    EXPECT_EQ(Unquote(Quote(s)).Chars(), s);
    EXPECT_EQ(Unquote(Quote(s)).First(), 1);
  }
  EXPECT_EQ(Quote(""), "\"\"");
  EXPECT_EQ(Quote("\""), "\"\"\"\"");
  EXPECT_EQ(Unquote("\"abc\"def").Chars(), "abc");
  EXPECT_EQ(Unquote("\"abc").Chars(), "abc");
  // A text that does not begin with a mark comes back unchanged, with its own bounds, whereas an
  // unquoted one starts at 1.
  Ada_String plain = Unquote(Ada_String_View("abc", 4));
  EXPECT_EQ(plain.Chars(), "abc");
  EXPECT_EQ(plain.First(), 4);
}

// Codes below 32 are shown as a caret and the code plus 64, so 10 becomes ^J. Codes 0x80 to 0x9F
// use the code minus 32, so 0x81 becomes ^a. A caret is doubled to keep it apart from these, and
// 0x7F passes unchanged.
TEST(CaretImage, ControlCharacters) {
  EXPECT_EQ(Caret_Image("\n"), "^J");
  EXPECT_EQ(Caret_Image(S({0})), "^@");
  EXPECT_EQ(Caret_Image(S({0x1F})), "^_");
  EXPECT_EQ(Caret_Image("\t^"), "^I^^");
  EXPECT_EQ(Caret_Image(S({0x80, 0x81, 0x9F})), S({'^', '`', '^', 'a', '^', 0x7F}));
  EXPECT_EQ(Caret_Image(S({0x7F, 0xA0, 0xFF})), S({0x7F, 0xA0, 0xFF}));
}

// An underscore must stand between two letters or digits, and a digit may come first. Letters
// include the Latin-1 ones, but not the signs 0xD7 and 0xF7.
TEST(IsAlphanumericWord, Underscores) {
  struct Case {
    std::string s;
    bool ok;
  } cases[] = {{"a_b", true},  {"9lives", true}, {"2nd_Pass", true}, {"a__b", false}, {"_a", false},
               {"a_", false},  {"", false},      {"a-b", false},     {S({0xE9}), true}, {S({0xD7}), false},
               {S({0xF7}), false}};
  for (const Case& c : cases) EXPECT_EQ(Is_Alphanumeric_Word(c.s), c.ok) << c.s;
}

TEST(PrefixMatch, PrefixAndWhole) {
  Prefix_Match_Result r = Prefix_Match("ab", "abc");
  EXPECT_TRUE(r.Is_Prefix);
  EXPECT_FALSE(r.Is_Whole);
  r = Prefix_Match("abc", "abc");
  EXPECT_TRUE(r.Is_Prefix && r.Is_Whole);
  // A pattern longer than the text fails both answers, so Is_Whole is not set merely because the
  // text ran out.
  r = Prefix_Match("abcd", "abc");
  EXPECT_FALSE(r.Is_Prefix || r.Is_Whole);
}

}  // namespace
