/*
 * Checks the text layout of program elements, justified strings, real numbers and durations, down
 * to each blank. Element_Text is run on statements of one parsed body with different line limits
 * and stripping flags. The number and duration tests go through tables of cases. Duration images
 * also depend on a clock rate that is set globally, so their fixture resets it after every case.
 */
#include "program_model/value_images.h"

#include <gtest/gtest.h>

#include "program_model/parsed_unit.h"
#include "support/exception_utilities.h"

namespace {

using Test_Units::Parsed_Unit;
using Value_Images::Element_Text;

// The uneven indentation, the call broken over three lines and the comments inside and after it
// are test data; reformatting them changes the expected strings.
const char* const kBody =
    "procedure P is\n"
    "begin\n"
    "   Put_Line (Ada.  -- the name\n"
    "               Text_IO.Name\n"
    "         (F));  -- trailing\n"
    "   X := 1;  -- one\n"
    "   if X = 1 then\n"
    "      X := 2;\n"
    "         X := 3;\n"
    "   end if;\n"
    "end P;\n";

// The member order matters: unit has to be built before the elements, which are looked up in its
// tree and point into it.
class ElementTextTest : public ::testing::Test {
 protected:
  Parsed_Unit unit{kBody};
  Asis::Element call = unit.Of_Kind("A_PROCEDURE_CALL_STATEMENT");
  Asis::Element one_line = unit.Of_Kind("AN_ASSIGNMENT_STATEMENT", 0);
  Asis::Element if_statement = unit.Of_Kind("AN_IF_STATEMENT");
};

TEST_F(ElementTextTest, UsualArgumentsGiveOneLine) {
  // Joining drops the comments and the line breaks. No blank is left after the dot in Ada.Text_IO,
  // while the break before (F) shrinks to a single blank.
  EXPECT_EQ(Element_Text(call, 2147483647, false, true, true), "Put_Line (Ada.Text_IO.Name (F));");
  EXPECT_EQ(Element_Text(one_line, 2147483647, false, true, true), "X := 1;");
}

TEST_F(ElementTextTest, KeptLinesEndInLineFeeds) {
  EXPECT_EQ(Element_Text(if_statement, 2147483647, false, false, false),
            "   if X = 1 then\n      X := 2;\n         X := 3;\n   end if;\n");
  // Strip_Blanks alone halves the indentation, rounding down.
  EXPECT_EQ(Element_Text(if_statement, 0, true, false, false), " if X = 1 then\n   X := 2;\n    X := 3;\n end if;\n");
  EXPECT_EQ(Element_Text(if_statement, 2, false, false, false), "   if X = 1 then\n      X := 2;\n");
  EXPECT_EQ(Element_Text(call, 0, false, false, false),
            "   Put_Line (Ada.  -- the name\n               Text_IO.Name\n         (F));\n");
  // With the last flag the inner comment goes, but the two blanks before it stay. The trailing
  // comment lies outside the element and is missing either way.
  EXPECT_EQ(Element_Text(call, 0, false, false, true),
            "   Put_Line (Ada.  \n               Text_IO.Name\n         (F));\n");
}

TEST(Justify, PadsToTheWidth) {
  using Value_Images::Justification;
  EXPECT_EQ(Value_Images::Justify("abc", 8, Justification::LEFT_JUSTIFIED), "abc     ");
  EXPECT_EQ(Value_Images::Justify("abc", 8, Justification::RIGHT_JUSTIFIED), "     abc");
  // Five blanks are to be shared out: two go left and the odd one goes right. Text longer than the
  // width, as below, is returned uncut.
  EXPECT_EQ(Value_Images::Justify("abc", 8, Justification::CENTERED), "  abc   ");
  EXPECT_EQ(Value_Images::Justify("abcdef", 3, Justification::CENTERED), "abcdef");
}

TEST(RealImage, FieldWidths) {
  struct Case {
    double x;
    int aft, exp, width;
    const char* image;
  };
  // An exponent width of 0 selects plain notation. Otherwise it counts the sign, so 3 gives E+02
  // and 2 gives E-3. At width 0 a positive number keeps a blank in the place of the sign; larger
  // widths pad on the left.
  for (const Case& c : {Case{123.456, 2, 0, 0, " 123.46"}, Case{-0.5, 1, 0, 0, "-0.5"},
                        Case{123.456, 2, 3, 0, " 1.23E+02"}, Case{0.00123, 3, 2, 10, "  1.230E-3"},
                        Case{3.0, 1, 0, 6, "   3.0"}}) {
    EXPECT_EQ(Value_Images::Real_Image(c.x, c.aft, c.exp, c.width), c.image) << c.x;
  }
  EXPECT_EQ(Value_Images::Integer_Digits(0.001), 1);
  EXPECT_EQ(Value_Images::Integer_Digits(4321.0), 4);
  // Unlike Justify, a nonzero width that is too small is an error: 123456.00 cannot fit in 4
  // places.
  EXPECT_THROW(Value_Images::Real_Image(123456.0, 2, 0, 4), Language_Exceptions::Layout_Error);
}

struct Duration_Case {
  std::int64_t ticks;
  Date_Time::Duration_Record d;
  bool long_form;
  const char* image;
};

class DurationImage : public ::testing::TestWithParam<Duration_Case> {
 protected:
  // The rate outlives a test, so without this reset the last one set would carry over into later
  // tests in the same process.
  void TearDown() override { Value_Images::Set_Ticks_Per_Second(0); }
};

TEST_P(DurationImage, FollowsTheClockRate) {
  const Duration_Case& c = GetParam();
  Value_Images::Set_Ticks_Per_Second(c.ticks);
  EXPECT_EQ(Value_Images::Duration_Image(c.d, c.long_form), c.image);
}

// The rate sets the decimals: 1000 ticks give three, 100 two and 10 one, so 70 milliseconds at 100
// ticks read 00.07. The long form skips zero parts. The short form blanks leading zero parts but
// keeps 11 places before the point, the width of 12:00:00:00.
INSTANTIATE_TEST_SUITE_P(
    Table, DurationImage,
    ::testing::Values(Duration_Case{1000, {1, 0, 5, 0, 0}, true, " 1 days, 5 minutes"},
                      Duration_Case{1000, {0, 0, 0, 0, 250}, true, " 250 milliseconds"},
                      Duration_Case{1000, {0, 0, 0, 3, 250}, true, " 3.250 seconds"},
                      Duration_Case{100, {0, 0, 0, 3, 250}, true, " 3.25 seconds"},
                      Duration_Case{1000, {0, 0, 0, 0, 0}, true, ""},
                      Duration_Case{1000, {0, 1, 0, 0, 0}, false, "    1:00:00.000"},
                      Duration_Case{1000, {0, 0, 2, 5, 42}, false, "       2:05.042"},
                      Duration_Case{10, {12, 0, 0, 0, 0}, false, "12:00:00:00.0"},
                      Duration_Case{100, {0, 0, 0, 0, 70}, false, "         00.07"}));

}  // namespace
