/*
 * Checks the text helpers for matching, blanks, comments, replacing and removing. Patterns and
 * affixes come before the text they are sought in. Functions that return a part of the text keep
 * its index range, so their cases compare bounds as well as characters, whereas Replace_String
 * results are compared as characters alone.
 */
#include "support/text_utilities.h"

#include <gtest/gtest.h>

#include "support/exception_utilities.h"

namespace {

using namespace Text_Utilities;

TEST(TextUtilities, PrefixSuffixAndContainment) {
  // An empty prefix or suffix does not count as a match, unlike in Has_Prefix of the string
  // utilities, while the empty text is contained in any other. Contains also ignores case, which
  // Starts_With does not.
  EXPECT_FALSE(Starts_With("", "abc"));
  EXPECT_FALSE(Starts_With("abcd", "abc"));
  EXPECT_TRUE(Starts_With("ab", "abc"));
  EXPECT_FALSE(Starts_With("AB", "abc"));
  EXPECT_TRUE(Ends_With("bc", "abc"));
  EXPECT_FALSE(Ends_With("", "abc"));
  EXPECT_TRUE(Contains("ADA", "my.ada"));
  EXPECT_TRUE(Contains("", "x"));
  EXPECT_FALSE(Contains("adb", "my.ada"));
}

// A star stands for any run of characters, even none, and # for exactly one. The match does not go
// back to try a later place: for "*xy" in "xxy" the star stops at the first x, the second x is not
// y, and the result is false. Without a star the whole text must match.
TEST(TextUtilities, WildcardMatch) {
  struct Case {
    const char* pattern;
    const char* source;
    bool ignore_case;
    bool match;
  } cases[] = {
      {"*.ada", "x.ada", false, true}, {"*.ada", "x.adb", false, false}, {"a*", "abc", false, true},
      {"#b", "ab", false, true},       {"a#c", "abc", false, true},      {"*", "", false, true},
      {"a", "", false, false},         {"A*", "abc", true, true},        {"A*", "abc", false, false},
      {"*xy", "xxy", false, false},    {"*#b", "xxb", false, false},     {"**a", "ba", false, true},
      {"abc", "ab", false, false},     {"ab", "abc", false, false},      {"*.1.ada", "p.1.ada", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Match(c.pattern, c.source, c.ignore_case), c.match) << c.pattern << " ~ " << c.source;
  }
  EXPECT_THROW(Match("", "x", false), Language_Exceptions::Constraint_Error);
}

TEST(TextUtilities, BlanksAndComments) {
  Ada_String stripped = Strip_Blanks("\t\t  ab ");
  EXPECT_EQ(stripped.Chars(), "ab");
  EXPECT_EQ(stripped.First(), 5);
  EXPECT_EQ(First_Non_Blank("\tx"), 2);
  // Zero means that there is no such character; otherwise the position counts in the text's own
  // range.
  EXPECT_EQ(First_Non_Blank("   "), 0);
  EXPECT_EQ(First_Non_Blank(Ada_String_View(" x", 10)), 11);
  EXPECT_EQ(Strip_Comment("X := 1; -- set").Chars(), "X := 1; ");
  // The hyphens inside the literal are passed over and the cut comes at the later pair. The blank
  // before the comment stays.
  EXPECT_EQ(Strip_Comment("Put (\"a--b\"); -- say").Chars(), "Put (\"a--b\"); ");
  EXPECT_EQ(Strip_Comment("no comment").Chars(), "no comment");
  // With quotes in the comment as well, the line comes back whole.
  EXPECT_EQ(Strip_Comment("Put (\"x\" & \"--\") -- \"q\"").Chars(), "Put (\"x\" & \"--\") -- \"q\"");
  EXPECT_EQ(Strip_Comment(Ada_String_View("a -- b", 3)).First(), 3);
  EXPECT_TRUE(Only_Blanks("\t "));
  EXPECT_TRUE(Only_Blanks(""));
  EXPECT_TRUE(No_Blanks("a_b"));
  EXPECT_FALSE(No_Blanks("a b"));
  EXPECT_TRUE(Has_Outer_Blank(" x"));
  EXPECT_FALSE(Has_Outer_Blank("x y"));
  // The empty text consists only of blanks, yet has no outer one.
  EXPECT_FALSE(Has_Outer_Blank(""));
}

TEST(TextUtilities, Replacements) {
  EXPECT_EQ(Replace_Char("a.b.c", '.', '/', false).Chars(), "a/b/c");
  EXPECT_EQ(Replace_Char("aAb", 'a', 'x', true).Chars(), "xxb");
  EXPECT_EQ(Replace_String("aXbxc", "x", "--", true), "a--b--c");
  EXPECT_EQ(Replace_String("aXbxc", "x", "--", false), "aXb--c");
  // The search goes from left to right without overlap: the first two characters become b and the
  // third is left.
  EXPECT_EQ(Replace_String("aaa", "aa", "b", false), "ba");
  EXPECT_EQ(Replace_String("abc", "", "x", false), "abc");
}

// The result starts at the index its first kept character had, and the rest closes up behind it:
// "Abcab" without either a starts at 2 and ends at 4. If nothing is kept, First is one past the
// old end, as in 4 to 3 for "aaa". Text that comes together through a removal is not searched
// again, so "xxyy" without "xy" leaves "xy".
TEST(TextUtilities, RemovalsKeepTheIndexOfTheFirstKeptCharacter) {
  struct Case {
    Ada_String result;
    const char* chars;
    int first, last;
  } cases[] = {
      {Remove_Char("Abcab", 'a', true), "bcb", 2, 4},
      {Remove_Char("Abcab", 'a', false), "Abcb", 1, 4},
      {Remove_Char("aaa", 'a', false), "", 4, 3},
      {Remove_Char(Ada_String_View("", 5), 'a', false), "", 5, 4},
      {Delete_Char('b', "abc"), "ac", 1, 2},
      {Remove_String("aXbxc", "x", true), "abc", 1, 3},
      {Remove_String("aXbxc", "", true), "aXbxc", 1, 5},
      {Remove_String("xxyy", "xy", false), "xy", 1, 2},
      {Remove_String("xyzab", "xyz", false), "ab", 4, 5},
      {Remove_String("xy", "xy", false), "", 3, 2},
      {Double_Quotes("\""), "\"\"", 1, 2},
      {Double_Quotes(Ada_String_View("abc", 4)), "abc", 4, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result.Chars(), c.chars);
    EXPECT_EQ(c.result.First(), c.first) << c.chars;
    EXPECT_EQ(c.result.Last(), c.last) << c.chars;
  }
}

}  // namespace
