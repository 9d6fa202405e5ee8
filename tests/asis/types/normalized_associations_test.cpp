/*
 * Checks how calls, generic instances, discriminant constraints and aggregates in Ada text are
 * turned into lists of formals with their actuals, in the order of the formals and with defaults
 * filled in. One fixture text is parsed into Units, which also resolves names for the code under
 * test once a Scoped_Oracle is made from it. Both tests therefore build the units first, then the
 * oracle, and only then ask for associations. The first test compares whole lists as text, the
 * second looks at single associations and the way back from an actual to its formal.
 */
#include "asis/types/normalized_associations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asis/types/parsed_fixture.h"

namespace {

using Asis::Syntax::Node_Kind;
using Parsed_Fixture::Units;

// The tests look statements up by their exact text, so a changed space in "Move (A1, DY => 3);"
// makes Find report a failure.
const char* const Unit_Text = R"(
package body Norm is
   type Shape is (Circle, Square, Dot);
   type Figure (Kind : Shape := Dot; Size : Integer := 1) is record
      X, Y : Integer := 0;
      case Kind is
         when Circle => Radius : Float;
         when Square | Dot => Side : Float := 1.0;
      end case;
   end record;
   type Pair is record
      First, Second : Integer;
      Third : Integer := 3;
   end record;
   procedure Move (F : in out Figure; DX : Integer := 0; DY : Integer := 0);
   function Area (F : Figure; Scale : Float := 1.0) return Float;
   generic
      type Item is private;
      Capacity : Positive := 10;
      with function Less (L, R : Item) return Boolean;
   package Stacks is end Stacks;

   C1 : Figure (Circle, 5);
   C2 : Figure (Size => 2, Kind => Square);
   A1 : Figure := (Circle, 2, 1, 1, 4.5);
   A2 : Figure := (Kind => Square, Size => 1, Side => 2.0, others => 0);
   A3 : Pair := (1, others => 7);
   A4 : Pair := (Second => 2, First => 1, Third => <>);
   F1 : Float := Area (A1);
   package S1 is new Stacks (Integer, Less => "<");
begin
   Move (A1, DY => 3);
   Move (DX => 1, F => A2);
end Norm;
)";

// "formal=actual" per association; "formal=actual*" when defaulted, and
// "formal=-" when there is no actual.
std::string Image(const std::vector<Normalized_Associations::Association>& list) {
  std::string out;
  for (const auto& a : list) {
    if (!out.empty()) out += ", ";
    out += std::string(Asis::Name_Image(a.formal)) + "=";
    out += a.actual.Is_Nil() ? "-" : Asis::Element_Image(a.actual);
    if (a.defaulted) out += "*";
  }
  return out;
}

TEST(NormalizedAssociations, CallsInstancesConstraintsAndAggregates) {
  const Units units({Unit_Text});
  const Semantic_Oracle::Scoped_Oracle use(units);
  // Goes from the object's declaration through its subtype indication to the constraint: C1 yields
  // "(Circle, 5)".
  auto constraint_of = [&](const char* object) {
    const auto indication = Asis::Child(units.Declaration(object), Asis::Syntax::Role::DEFINITION);
    return Asis::Child(indication, Asis::Syntax::Role::CONSTRAINT);
  };
  struct Case {
    const char* what;
    Asis::Element owner;
    const char* expected;
  };
  // A star marks a default that was filled in, not a value equal to one. In A3, others => 7 covers
  // Third despite its default of 3, so the result is Third=7; in A4 the box asks for the default,
  // so it is Third=3*.
  const Case cases[] = {
      {"call, positional and named, defaults filled",
       units.Find(Node_Kind::A_PROCEDURE_CALL_STATEMENT, "Move (A1, DY => 3);"), "F=A1, DX=0*, DY=3"},
      {"call, named in another order", units.Find(Node_Kind::A_PROCEDURE_CALL_STATEMENT, "Move (DX => 1, F => A2);"),
       "F=A2, DX=1, DY=0*"},
      {"function call", units.Initial_Value("F1"), "F=A1, Scale=1.0*"},
      {"instance", units.Declaration("S1"), "Item=Integer, Capacity=10*, Less=\"<\""},
      {"positional discriminant constraint", constraint_of("C1"), "Kind=Circle, Size=5"},
      {"named discriminant constraint", constraint_of("C2"), "Kind=Square, Size=2"},
      {"positional aggregate, variant chosen by the discriminant", units.Initial_Value("A1"),
       "Kind=Circle, Size=2, X=1, Y=1, Radius=4.5"},
      {"named aggregate with others, the other variant", units.Initial_Value("A2"),
       "Kind=Square, Size=1, X=0, Y=0, Side=2.0"},
      {"others after a positional component", units.Initial_Value("A3"), "First=1, Second=7, Third=7"},
      {"named out of order with a box", units.Initial_Value("A4"), "First=1, Second=2, Third=3*"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Image(Normalized_Associations::Normalized(c.owner)), c.expected) << c.what;
  }
}

TEST(NormalizedAssociations, WrittenAssociationAndFormalOfAnActual) {
  const Units units({Unit_Text});
  const Semantic_Oracle::Scoped_Oracle use(units);
  const auto call = units.Find(Node_Kind::A_PROCEDURE_CALL_STATEMENT, "Move (A1, DY => 3);");
  const auto list = Normalized_Associations::Call_Parameters(call);
  ASSERT_EQ(list.size(), 3u);
  const auto written = Asis::Children(call, Asis::Syntax::Role::ASSOCIATION);
  // The list follows the formals F, DX, DY while the call writes two associations. DX has none, so
  // the second written one, DY => 3, belongs to list[2].
  EXPECT_EQ(list[0].written, written[0]);
  EXPECT_TRUE(list[1].written.Is_Nil());
  EXPECT_EQ(list[2].written, written[1]);
  const auto three = Asis::Child(written[1], Asis::Syntax::Role::ACTUAL);
  EXPECT_EQ(Asis::Name_Image(Normalized_Associations::Formal_Of_Actual(three)), "DY");
  // A call of something the trees do not declare has no normalized form.
  const Units other({"procedure Main is begin Unknown (1); end Main;"});
  // The first oracle is still in scope, so this one nests inside it and is destroyed before it.
  const Semantic_Oracle::Scoped_Oracle use_other(other);
  EXPECT_TRUE(Normalized_Associations::Normalized(
                  other.Find(Node_Kind::A_PROCEDURE_CALL_STATEMENT, "Unknown (1);"))
                  .empty());
}

}  // namespace
