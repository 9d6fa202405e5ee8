/*
 * Checks the subprograms that Ada declares without any source text: the predefined operators of a
 * type and the subprograms a derived type inherits. They are reached in two ways, by listing those
 * of a type and by asking which one a given call calls. Either way the result is an ordinary
 * element whose name, parameters and result can be walked like those of a written declaration, and
 * which also knows its origin and owning type and, when inherited, the explicit subprogram it
 * comes from. Each test parses its units and puts an oracle over them in place before asking.
 */
#include "asis/types/implicit_declarations.h"

#include <gtest/gtest.h>

#include <string>

#include "asis/types/parsed_fixture.h"
#include "asis/types/type_views.h"

namespace {

using Asis::Syntax::Role;
using Parsed_Fixture::Units;
using Parsed_Fixture::View_Name;

// Each type stands for a class with its own set of operators, from the full arithmetic set of
// Cents down to none for the task type Worker.
const char* const Types_Text = R"(
package Types is
   type Cents is range 0 .. 1_000;
   type Flags is array (1 .. 8) of Boolean;
   type Ratio is digits 6;
   type Byte is mod 256;
   type Shade is (Light, Dark);
   type Pair is record A, B : Integer; end record;
   task type Worker;
end Types;
)";

// T1 to T5 each apply one operator, and their names are the keys of the call table below. Limit,
// initialized by a plain literal, also serves as the case that is no operator call.
const char* const User_Text = R"(
procedure User is
   Limit : Cents := 500;
   Name : String := "ab";
   T1 : Cents := Limit + 20;
   T2 : Boolean := Limit < 7;
   T3 : String := Name & 'c';
   T4 : String := 'c' & Name;
   T5 : Cents := -Limit;
begin
   null;
end User;
)";

// The operators' designators and arity, "+/2 -/1 ...".
std::string Signature(const std::vector<Asis::Element>& declarations) {
  // The arity counts parameter names, not specifications: one specification L, R : T holds two
  // names and adds 2. Counting specifications would make such a binary operator look unary.
  std::string out;
  for (auto d : declarations) {
    std::size_t arity = 0;
    for (auto p : Asis::Children(d, Role::PARAMETER)) arity += Asis::Children(p, Role::NAME).size();
    std::string name(Asis::Name_Image(Asis::Child(d, Role::NAME)));
    // Cuts the quotation marks off an operator's designator: "mod" with its quotes has 5
    // characters, and the 3 from position 1 are kept. This works for operators only, since a plain
    // identifier would lose its first and last letters.
    name = name.substr(1, name.size() - 2);
    out += (out.empty() ? "" : " ") + name + "/" + std::to_string(arity);
  }
  return out;
}

TEST(ImplicitDeclarations, PredefinedOperatorsOfEachClassOfType) {
  const Units units({Types_Text});
  const Semantic_Oracle::Scoped_Oracle use(units);
  struct Case {
    const char* type;
    const char* operators;
  };
  // The whole string is compared, so order and arity count as well as names. Flags lists & four
  // times because either operand may be the array or a single component, and it has the logical
  // operators because its components are Boolean. Ratio lacks mod and rem, which belong to integer
  // types, while the modular Byte has both the logical and the arithmetic operators. Pair has only
  // equality, and Worker has nothing because task types are limited.
  const Case cases[] = {
      {"Cents", "=/2 /=/2 </2 <=/2 >/2 >=/2 +/2 -/2 */2 //2 mod/2 rem/2 +/1 -/1 abs/1 **/2"},
      {"Flags", "=/2 /=/2 </2 <=/2 >/2 >=/2 and/2 or/2 xor/2 not/1 &/2 &/2 &/2 &/2"},
      {"Ratio", "=/2 /=/2 </2 <=/2 >/2 >=/2 +/2 -/2 */2 //2 +/1 -/1 abs/1 **/2"},
      {"Byte", "=/2 /=/2 </2 <=/2 >/2 >=/2 and/2 or/2 xor/2 not/1 +/2 -/2 */2 //2 mod/2 rem/2 +/1 -/1 abs/1 **/2"},
      {"Shade", "=/2 /=/2 </2 <=/2 >/2 >=/2"},
      {"Pair", "=/2 /=/2"},
      {"Worker", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Signature(Implicit_Declarations::Predefined_Operators(units.Declaration(c.type))), c.operators)
        << c.type;
  }
  // Made once: the same operator is the same element every time.
  const auto cents = units.Declaration("Cents");
  EXPECT_EQ(Implicit_Declarations::Predefined_Operators(cents), Implicit_Declarations::Predefined_Operators(cents));
  // The six relational operators take positions 0 to 5, so 6 is the binary "+"; the unary one
  // comes later, at 12. A change of order in the list would make this pick another operator.
  const auto plus = Implicit_Declarations::Predefined_Operators(cents)[6];
  EXPECT_EQ(Implicit_Declarations::Origin(plus), Asis::Declaration_Origins::AN_IMPLICIT_PREDEFINED_DECLARATION);
  EXPECT_EQ(Implicit_Declarations::Origin(cents), Asis::Declaration_Origins::AN_EXPLICIT_DECLARATION);
  // The question is put to the name inside the declaration, so the answer must hold for nested
  // elements and not just for the declaration itself.
  EXPECT_TRUE(Implicit_Declarations::Is_Part_Of_Implicit(Asis::Child(plus, Role::NAME)));
  EXPECT_EQ(Implicit_Declarations::Owning_Type(plus), cents);
  // Its parameters and result are of the type.
  const auto left = Asis::Child(plus, Role::PARAMETER);
  EXPECT_EQ(View_Name(Type_Views::Type_Of_Declaration(left)), "CENTS");
  EXPECT_EQ(View_Name(Type_Views::Type_Of_Declaration(plus)), "CENTS");
  // For a function, Type_Of_Declaration gives the result type. Position 0 is "=", which compares
  // two Cents but returns a Boolean, so its result differs from its owning type.
  const auto equal = Implicit_Declarations::Predefined_Operators(cents)[0];
  EXPECT_EQ(View_Name(Type_Views::Type_Of_Declaration(equal)), "BOOLEAN");
}

TEST(ImplicitDeclarations, TheOperatorACallCalls) {
  const Units units({Types_Text, User_Text});
  const Semantic_Oracle::Scoped_Oracle use(units);
  struct Case {
    const char* object;
    const char* type;
    const char* first_parameter_type;
  };
  // The owning type is that of the operands, not of the result: Limit < 7 yields a Boolean but
  // belongs to CENTS. T3 and T4 both call an & of STRING, and only the first parameter tells the
  // variants apart: it is STRING for Name & 'c' and CHARACTER for 'c' & Name.
  const Case cases[] = {
      {"T1", "CENTS", "CENTS"},
      {"T2", "CENTS", "CENTS"},
      {"T3", "STRING", "STRING"},
      {"T4", "STRING", "CHARACTER"},
      {"T5", "CENTS", "CENTS"},
  };
  for (const auto& c : cases) {
    const auto op = Implicit_Declarations::Called_Operator(units.Initial_Value(c.object));
    // A nil operator ends the test here, because the checks after it read the operator's owner and
    // parameters.
    ASSERT_FALSE(op.Is_Nil()) << c.object;
    EXPECT_EQ(View_Name(Implicit_Declarations::Owning_Type(op)), c.type) << c.object;
    EXPECT_EQ(View_Name(Type_Views::Type_Of_Declaration(Asis::Child(op, Role::PARAMETER))), c.first_parameter_type)
        << c.object;
  }
  // Not an operator call.
  EXPECT_TRUE(Implicit_Declarations::Called_Operator(units.Initial_Value("Limit")).Is_Nil());
}

}  // namespace

namespace {

TEST(ImplicitDeclarations, SubprogramsThatDerivedTypesInherit) {
  const Units units({R"(
package Base is
   type Cents is range 0 .. 1_000;
   function Twice (C : Cents) return Cents;
   procedure Pay (C : in out Cents; Times : Positive := 1);
   function Count return Natural;
   type Wide is new Cents;
   function Half (W : Wide) return Wide;
   type Wider is new Wide;
   W : Wide := 1;
   V : Wide := Twice (W);
   U : Cents := Twice (1);
end Base;
)"});
  const Semantic_Oracle::Scoped_Oracle use(units);
  // Prints each subprogram as its name, its parameter types and, for a function, its result type,
  // so that the replacement of the parent type by the derived one can be read off. Unlike
  // Signature, it adds one entry for each specification, however many names that declares.
  auto image = [](const std::vector<Asis::Element>& declarations) {
    std::string out;
    for (auto d : declarations) {
      out += (out.empty() ? "" : "; ") + std::string(Asis::Name_Image(Asis::Child(d, Role::NAME))) + " (";
      std::string profile;
      for (auto p : Asis::Children(d, Role::PARAMETER)) {
        profile += (profile.empty() ? "" : ", ") + View_Name(Type_Views::Type_Of_Declaration(p));
      }
      out += profile + ")";
      // Only functions have a result profile; without this test a procedure such as Pay would be
      // asked for a result type.
      if (!Asis::Child(d, Role::RESULT_PROFILE).Is_Nil()) out += " " + View_Name(Type_Views::Type_Of_Declaration(d));
    }
    return out;
  };
  // Count has no parameter or result of the type: not primitive.
  EXPECT_EQ(image(Implicit_Declarations::Inherited_Subprograms(units.Declaration("Wide"))),
            "Twice (WIDE) WIDE; Pay (WIDE, POSITIVE)");
  // The subprograms declared for the immediate parent come first, followed by those the parent
  // itself inherited: Half is declared for Wide, while Twice and Pay reach it from Cents. In each,
  // the derived type replaces the parent type and other types stay, so Pay keeps POSITIVE. The
  // lookup of Twice at position 1 further down relies on this order.
  EXPECT_EQ(image(Implicit_Declarations::Inherited_Subprograms(units.Declaration("Wider"))),
            "Half (WIDER) WIDER; Twice (WIDER) WIDER; Pay (WIDER, POSITIVE)");
  // Cents is not a derived type, so it inherits nothing, although it has primitive subprograms of
  // its own.
  EXPECT_TRUE(Implicit_Declarations::Inherited_Subprograms(units.Declaration("Cents")).empty());

  // W is of type Wide, so the call reaches the Twice that Wide inherits, not the one written for
  // Cents. The implicit declaration belongs to WIDE, and Inherited_From leads back to the written
  // one.
  const auto inherited = Implicit_Declarations::Called_Inherited(units.Initial_Value("V"));
  ASSERT_FALSE(inherited.Is_Nil());
  EXPECT_EQ(Implicit_Declarations::Origin(inherited), Asis::Declaration_Origins::AN_IMPLICIT_INHERITED_DECLARATION);
  EXPECT_EQ(Implicit_Declarations::Inherited_From(inherited), units.Declaration("Twice"));
  EXPECT_EQ(View_Name(Implicit_Declarations::Owning_Type(inherited)), "WIDE");
  // The grandparent's subprogram through two derivations is still Twice.
  const auto twice_of_wider = Implicit_Declarations::Inherited_Subprograms(units.Declaration("Wider"))[1];
  EXPECT_EQ(Implicit_Declarations::Inherited_From(twice_of_wider), units.Declaration("Twice"));
  // A call of the parent's own subprogram is no inherited call.
  EXPECT_TRUE(Implicit_Declarations::Called_Inherited(units.Initial_Value("U")).Is_Nil());
}

// Operations of the class (T'Class parameters or results) are not primitive,
// so a type derived from T does not inherit them; access parameters
// designating T and subprograms of the private part are primitive.
TEST(ImplicitDeclarations, InheritedAreThePrimitivesNotTheClassWideOperations) {
  const Units units({R"(
package Shapes is
   type Shape is tagged private;
   procedure Draw (S : Shape);
   procedure Show (S : Shape'Class; Times : Positive);
   function Any return Shape'Class;
   procedure Keep (S : access Shape'Class);
   procedure Grow (S : access Shape);
private
   type Shape is tagged null record;
   procedure Hide (S : Shape);
end Shapes;
)",
                     R"(
with Shapes;
package Circles is
   type Circle is new Shapes.Shape with null record;
end Circles;
)"});
  const Semantic_Oracle::Scoped_Oracle use(units);
  std::string names;
  // Circle is declared in another unit, which cannot name Hide, yet Hide is still listed. Shape
  // has a private and a full declaration, and primitives declared after either one count.
  for (auto d : Implicit_Declarations::Inherited_Subprograms(units.Declaration("Circle"))) {
    names += (names.empty() ? "" : " ") + std::string(Asis::Name_Image(Asis::Child(d, Role::NAME)));
  }
  EXPECT_EQ(names, "Draw Grow Hide");
}

// A call whose actual designates the derived type through an access
// parameter calls the inherited subprogram.
TEST(ImplicitDeclarations, CallThroughAnAccessParameterCallsTheInherited) {
  const Units units({R"(
package Figures is
   type Shape is tagged null record;
   function Is_Big (S : access Shape) return Boolean;
   type Circle is new Shape with null record;
   type Circle_Access is access all Circle;
   P : Circle_Access := null;
   B : Boolean := Is_Big (P);
end Figures;
)"});
  const Semantic_Oracle::Scoped_Oracle use(units);
  // P is of type Circle_Access, which is not itself derived from Shape. The match is found only by
  // comparing the designated types, Circle against Shape.
  const auto inherited = Implicit_Declarations::Called_Inherited(units.Initial_Value("B"));
  ASSERT_FALSE(inherited.Is_Nil());
  EXPECT_EQ(Implicit_Declarations::Inherited_From(inherited), units.Declaration("Is_Big"));
  EXPECT_EQ(View_Name(Implicit_Declarations::Owning_Type(inherited)), "CIRCLE");
}

// A formal derived type inherits the primitives of its ancestor, declared
// implicitly in the generic formal part: a call of one with an actual of the
// formal type calls the inherited subprogram, tagged or not.
TEST(ImplicitDeclarations, FormalDerivedTypesInherit) {
  const Units units({R"(
package Fix is
   type Base is tagged null record;
   procedure Prepare (B : in out Base);
   type Count is range 0 .. 9;
   function Next (C : Count) return Count;
end Fix;
)",
                     R"(
with Fix;
generic
   type Item is new Fix.Base with private;
   type Step is new Fix.Count;
package Runner is
   S : Step := 0;
   T : Step := Next (S);
end Runner;
)"});
  const Semantic_Oracle::Scoped_Oracle use(units);
  // Pairs a formal type with the one explicit subprogram it should inherit. Fix declares
  // primitives for two types, so each row also shows that those of the other type stay out.
  const struct {
    const char* type;
    const char* from;
  } cases[] = {{"Item", "Prepare"}, {"Step", "Next"}};
  for (const auto& c : cases) {
    const auto inherited = Implicit_Declarations::Inherited_Subprograms(units.Declaration(c.type));
    // The size is asserted, not just expected, because the next line reads element 0.
    ASSERT_EQ(inherited.size(), 1u) << c.type;
    EXPECT_EQ(Implicit_Declarations::Inherited_From(inherited[0]), units.Declaration(c.from)) << c.type;
  }
  EXPECT_TRUE(Type_Views::Is_Derived_From(units.Declaration("Step"), units.Declaration("Count")));
  // Next (S) is resolved inside the generic itself, with no instance: S is of the formal type
  // Step, so the owner is STEP and not COUNT.
  const auto called = Implicit_Declarations::Called_Inherited(units.Initial_Value("T"));
  ASSERT_FALSE(called.Is_Nil());
  EXPECT_EQ(View_Name(Implicit_Declarations::Owning_Type(called)), "STEP");
}

}  // namespace
