/*
 * Checks the two string types that carry an index range, and the conversions between integers and
 * their text form. A view or string starts at the given index, or at 1, and indexing outside its
 * range throws Constraint_Error. The range survives slicing and viewing, but is ignored by
 * comparison and lost on conversion to std::string.
 */
#include "support/texts.h"

#include <gtest/gtest.h>

#include "support/ada_attributes.h"
#include "support/exception_utilities.h"

namespace {

using Language_Exceptions::Constraint_Error;

TEST(Texts, BoundsIndexingAndSlices) {
  Ada_String_View v("abcd", 3);
  EXPECT_EQ(v.First(), 3);
  EXPECT_EQ(v.Last(), 6);
  EXPECT_EQ(v[3], 'a');
  EXPECT_EQ(v[6], 'd');
  EXPECT_THROW(v[2], Constraint_Error);
  EXPECT_THROW(v[7], Constraint_Error);
  // Slice bounds are positions in the range of v, not offsets, and the slice keeps them: 4 to 5
  // are the second and third characters.
  Ada_String_View s = v.Slice(4, 5);
  EXPECT_EQ(s.First(), 4);
  EXPECT_EQ(s.Chars(), "bc");
  EXPECT_THROW(v.Slice(2, 4), Constraint_Error);
  Ada_String_View null_slice = v.Slice(100, 50);  // a null slice is allowed anywhere
  EXPECT_TRUE(null_slice.Is_Empty());
  EXPECT_EQ(null_slice.First(), 100);
  Ada_String_View empty;
  EXPECT_EQ(empty.First(), 1);
  EXPECT_EQ(empty.Last(), 0);
}

TEST(Texts, EqualityIgnoresBoundsAndConversionDropsThem) {
  Ada_String a("ab", 5);
  EXPECT_TRUE(a == "ab");
  EXPECT_TRUE(Ada_String_View(a) == Ada_String_View("ab"));
  std::string plain = a;
  EXPECT_EQ(plain, "ab");
  Ada_String_View view = a;
  EXPECT_EQ(view.First(), 5);
  EXPECT_EQ("<" + a + ">", "<ab>");
  EXPECT_EQ(std::string("x") + a + 'y', "xaby");
  std::string appended = "z";
  appended += a;
  EXPECT_EQ(appended, "zab");
  // The range is 5 to 6, so this changes the second character, while index 1 below lies outside
  // it.
  a[6] = 'x';
  EXPECT_EQ(a.Chars(), "ax");
  EXPECT_THROW(a[1] = 'y', Constraint_Error);
}

// The blank stands where a negative number has its sign, so zero has it too.
TEST(AdaAttributes, ImageHasALeadingBlank) {
  EXPECT_EQ(Ada_Attributes::Image(12), " 12");
  EXPECT_EQ(Ada_Attributes::Image(0), " 0");
  EXPECT_EQ(Ada_Attributes::Image(-12), "-12");
  EXPECT_EQ(Ada_Attributes::Image(-2147483648LL), "-2147483648");
}

// An exponent scales by the base of the literal, so 2#1#E4 is 1 times 2 to the fourth, 16. Zero
// stays zero under any exponent, so 0E99 does not overflow.
TEST(AdaAttributes, IntegerValueFollowsTheLiteralSyntax) {
  struct Case {
    const char* text;
    int value;
  } good[] = {{"42", 42},         {"  42  ", 42},     {"-42", -42},        {"+7", 7},
              {"1_000", 1000},    {"16#FF#", 255},    {"2#1010#", 10},     {"16#ff#", 255},
              {"1E3", 1000},      {"1e+2", 100},      {"16:A:", 10},       {"2#1#E4", 16},
              {"-2147483648", -2147483647 - 1},       {"2147483647", 2147483647}, {"0E99", 0}};
  for (const auto& c : good) EXPECT_EQ(Ada_Attributes::Integer_Value(c.text), c.value) << c.text;
  // Refused are misplaced underscores, a base above 16, a digit not below its base, negative
  // exponents and values outside the int range. Outer blanks are skipped, but a tab is not.
  for (const char* bad : {"", "   ", "3abc", "1__0", "_1", "1_", "17#1#", "2#2#", "16#FF", "1E-2", "- 1",
                          "2147483648", "-2147483649", "1E10", "99999999999999999999", "1.0", "\t1"}) {
    EXPECT_THROW(Ada_Attributes::Integer_Value(bad), Constraint_Error) << bad;
  }
}

}  // namespace
