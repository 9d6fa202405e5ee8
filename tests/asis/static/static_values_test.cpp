/*
 * Evaluates static Ada expressions taken from one parsed package body and compares their printed
 * images, exact values and subtype bounds. Each test parses the text afresh, puts a semantic
 * oracle over the units in scope, and then looks up objects or subtypes by name to hand them to
 * the evaluator. A non-static expression shows as an empty image or an empty optional, so the
 * tests cover refusals as well as results.
 */
#include <gtest/gtest.h>

#include "asis/static/static_evaluation.h"
#include "asis/types/parsed_fixture.h"
#include "asis/types/type_views.h"

namespace {

using Parsed_Fixture::Units;
using Static_Evaluation::Static_Value_Image;

// Object names are the keys of the case table, so a renamed or removed object must change there
// too. The N group holds the expressions that must not be static; the user-defined "+" on Color
// exists for N03, since a call of it is not a predefined operation.
const char* const Unit_Text = R"(
package body Values is
   type Color is (Red, Green, Blue);
   type Hex is ('0', '1', Ten, 'B');
   type Byte is mod 256;
   type Small is range -10 .. 10;
   subtype Tiny is Small range 1 .. 3;
   type Arr is array (1 .. 10) of Integer;
   type Grid is array (Color, 2 .. 5) of Integer;
   Half_Third : constant := 1.0 / 3.0;
   Big : constant := 2 ** 64;
   Limit : constant Integer := 100;
   Var : Integer := 3;
   Run_Time : constant Integer := Var + 1;
   function "+" (L, R : Color) return Color;

   I01 : Integer := Integer'First;
   I02 : Integer := 2 ** 31 - 1;
   I03 : Integer := -2147483648;
   I04 : Integer := 16#FF#;
   I05 : Integer := 1E3;
   I06 : Integer := 2#1111_0000#;
   I07 : Integer := (-7) mod 3;
   I08 : Integer := -7 rem 3;
   I09 : Integer := -7 / 2;
   I10 : Integer := Limit * 2 + (3);
   I11 : Integer := Big - 1;
   I12 : Integer := Natural'Last;
   I13 : Integer := Arr'Length;
   I14 : Integer := Grid'Last (2);
   I15 : Integer := Color'Pos (Blue);
   I16 : Integer := Integer (2.5);
   I17 : Integer := Tiny'First + Small'Last;
   I18 : Integer := Integer'Max (3, 9);
   I19 : Integer := abs (-5);
   I20 : Long_Long_Integer := Long_Long_Integer'First;
   I21 : Integer := -7 mod 3;
   I22 : Integer := 7 mod (-3);
   B01 : Byte := Byte'(250) + 10;
   B02 : Byte := not Byte'(1);
   B03 : Byte := Byte'(16#F0#) and 16#3C#;
   B04 : Byte := Byte'Modulus - 1;
   E01 : Color := Blue;
   E02 : Color := Color'Succ (Red);
   E03 : Boolean := True;
   E04 : Boolean := Limit > 50 and then Red < Blue;
   E05 : Boolean := 3 in 1 .. 5;
   E06 : Boolean := Green not in Red .. Green;
   E07 : Hex := 'B';
   E08 : Hex := Ten;
   C01 : Character := 'x';
   C02 : Character := Character'Val (10);
   C03 : Character := Character'Val (127);
   C04 : Character := Character'Last;
   R01 : Float := 1.5;
   R02 : Float := Half_Third;
   R03 : Float := 2#1.1#E4;
   R04 : Float := Float'Last;
   R05 : Float := 10.0 ** (-2);
   R06 : Float := 3 * 0.5;
   S01 : String := "ab" & 'c';
   S02 : String := "say ""hi""";
   N01 : Integer := Var;
   N02 : Integer := Run_Time;
   N03 : Color := Red + Green;
   N04 : Integer := 1 / 0;
   N05 : Integer := Var'Size;
end Values;
)";

TEST(StaticValues, ImagesOfStaticAndNonStaticExpressions) {
  const Units units({Unit_Text});
  // The oracle is built from the units, so it is declared after them and destroyed before them.
  const Semantic_Oracle::Scoped_Oracle use(units);
  struct Case {
    const char* object;
    const char* image;  // "" when not static
  };
  // Enumeration values print as positions, so Blue is 2 and True is 1, but a character literal
  // prints as itself. Modular results wrap: 250 + 10 = 260 gives 4 for B01, and 16#F0# and 16#3C#
  // share the bits 16#30#, which is 48. I07 is (-7) mod 3 = 2, while I21 is -(7 mod 3) = -1. I11
  // keeps its value of 2**64 - 1 although the object is an Integer: the image is that of the
  // expression, not checked against the object's range.
  const Case cases[] = {
      {"I01", "-2147483648"},
      {"I02", "2147483647"},
      {"I03", "-2147483648"},
      {"I04", "255"},
      {"I05", "1000"},
      {"I06", "240"},
      {"I07", "2"},
      {"I08", "-1"},
      {"I09", "-3"},
      {"I10", "203"},
      {"I11", "18446744073709551615"},
      {"I12", "2147483647"},
      {"I13", "10"},
      {"I14", "5"},
      {"I15", "2"},
      {"I16", "3"},
      {"I17", "11"},
      {"I18", "9"},
      {"I19", "5"},
      {"I20", "-9223372036854775808"},
      {"I21", "-1"},  // unary minus binds looser than mod
      {"I22", "-2"},
      {"B01", "4"},
      {"B02", "254"},
      {"B03", "48"},
      {"B04", "255"},
      {"E01", "2"},
      {"E02", "1"},
      {"E03", "1"},
      {"E04", "1"},
      {"E05", "1"},
      {"E06", "0"},
      {"E07", "'B'"},
      {"E08", "2"},
      {"C01", "'x'"},
      {"C02", "*LF*"},
      {"C03", "*DEL*"},
      {"C04", "'\xFF'"},
      {"R01", "1.5"},
      {"R02", "3.333333333333333E-01"},
      {"R03", "24.0"},
      {"R04", "3.4028234663852886E+38"},
      {"R05", "1.0E-02"},
      {"R06", "1.5"},
      {"S01", "\"abc\""},
      {"S02", "\"say \"hi\"\""},
      {"N01", ""},
      {"N02", ""},
      {"N03", ""},
      {"N04", ""},
      {"N05", ""},
  };
  for (const auto& c : cases) {
    const auto e = units.Initial_Value(c.object);
    EXPECT_EQ(Static_Value_Image(e), c.image) << c.object << ": " << Asis::Element_Image(e);
    // Is_Static must agree with the image: a first character other than the terminator means that
    // the table expects a value.
    EXPECT_EQ(Static_Evaluation::Is_Static(e), *c.image != '\0') << c.object;
  }
}

TEST(StaticValues, RealsAreExactRationals) {
  const Units units({Unit_Text});
  const Semantic_Oracle::Scoped_Oracle use(units);
  const auto third = Static_Evaluation::Evaluate(units.Initial_Value("R02"));
  ASSERT_TRUE(third.has_value());
  EXPECT_EQ(third->kind, Static_Evaluation::Value::Kind::REAL);
  // The quotient passes through the named number Half_Third without rounding. A value that had
  // been a double on the way would not equal 1/3.
  EXPECT_EQ(third->real, Static_Values::Rational(1, 3));
  // 0.5 * 3 is exactly 1.5, and the constant's value is given to Float.
  const auto product = Static_Evaluation::Evaluate(units.Initial_Value("R06"));
  ASSERT_TRUE(product.has_value());
  EXPECT_EQ(product->real, Static_Values::Rational(3, 2));
}

TEST(StaticValues, BoundsOfStaticSubtypes) {
  const Units units({Unit_Text});
  const Semantic_Oracle::Scoped_Oracle use(units);
  struct Case {
    const char* subtype;
    const char* first;
    const char* last;
  };
  // Bounds of an enumeration are positions, those of a modular type run from 0 to the modulus less
  // one, and Tiny reports its own range instead of that of Small.
  const Case cases[] = {{"Color", "0", "2"}, {"Byte", "0", "255"}, {"Tiny", "1", "3"}, {"Small", "-10", "10"}};
  for (const auto& c : cases) {
    const auto bounds = Static_Evaluation::Bounds(units.Declaration(c.subtype));
    // Stops the test here when there is no value, since the next checks dereference the optional.
    ASSERT_TRUE(bounds.has_value()) << c.subtype;
    EXPECT_EQ(Static_Evaluation::Image(bounds->first), c.first) << c.subtype;
    EXPECT_EQ(Static_Evaluation::Image(bounds->second), c.last) << c.subtype;
  }
  // An array type is not scalar, so it has no bounds of its own even though its index range is
  // static.
  EXPECT_FALSE(Static_Evaluation::Bounds(units.Declaration("Arr")).has_value());
}

}  // namespace
