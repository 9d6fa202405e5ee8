// Types, static values and normalized associations of a small compiled
// program, through the opened library's links.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/asis_type_definitions.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/static/static_evaluation.h"
#include "asis/types/expression_types.h"
#include "asis/types/implicit_declarations.h"
#include "asis/types/normalized_elements.h"
#include "asis/types/type_queries.h"
#include "asis/types/type_views.h"
#include "asis/types/universal_types.h"
#include "asis/semantic/program_view.h"
#include "asis/types/typed_expressions.h"
#include "asis/xref/ada_fixture.h"
#include "fixtures/compiled_units.h"

namespace {

using Asis::Element;
using Asis::Syntax::Node_Kind;
using Asis::Syntax::Role;
namespace CU = Asis_Compilation_Units;

// The declarations feed the later tests: Pay and Boxes have defaults to fill in, Figure has a
// variant chosen by its discriminant, Wide_Cents inherits Twice and Base, and Rate is a named
// number with no exact binary form. Changing one changes expected values further down.
const char* const Money_Spec = R"(package Money is
   type Cents is range 0 .. 1_000_000;
   type Shape is (Circle, Square);
   type Figure (Kind : Shape := Square) is record
      Size : Integer := 1;
      case Kind is
         when Circle => Radius : Float;
         when Square => Side : Float := 1.0;
      end case;
   end record;
   procedure Pay (C : Cents; Times : Positive := 1; Note : String := "");
   function Twice (C : Cents) return Cents;
   function Base return Cents;
   type Code is mod 256;
   type Amounts is array (1 .. 3) of Cents;
   function All_Amounts return Amounts;
   type Wide_Cents is new Cents;
   Rate : constant := 0.1;
   Limit : constant Cents := 500;
   generic
      type Item is private;
      Size : Positive := 8;
   package Boxes is
      procedure Put (X : Item);
   end Boxes;
end Money;
)";

// Completes the subprograms and the generic package of the specification, which Ada requires
// before the program is whole.
const char* const Money_Body = R"(package body Money is
   procedure Pay (C : Cents; Times : Positive := 1; Note : String := "") is
   begin
      null;
   end Pay;
   function Twice (C : Cents) return Cents is
   begin
      return C * 2;
   end Twice;
   function Base return Cents is
   begin
      return 1;
   end Base;
   function All_Amounts return Amounts is
   begin
      return (others => 0);
   end All_Amounts;
   package body Boxes is
      procedure Put (X : Item) is
      begin
         null;
      end Put;
   end Boxes;
end Money;
)";

// The K objects carry the static value cases and the T objects mostly one expression form apiece.
// Tests reach them by name through Declaration, so a name used there must not be declared earlier
// in the unit for something else.
const char* const Shop_Body = R"(with Money; use Money;
procedure Shop is
   function Lookup (X : Integer) return Integer is
   begin
      return X;
   end Lookup;
   N : Integer := Lookup (3);
   K01 : constant Integer := Integer'First;
   K02 : constant Integer := 2 ** 31 - 1;
   K03 : constant Integer := -2147483648;
   K04 : constant Integer := 16#7F#;
   K05 : constant Float := 2#1.1#E3;
   K06 : constant Integer := N + 1;
   K07 : constant Float := Rate * 3.0;
   K08 : constant Cents := Limit + 20;
   K09 : constant Character := Character'Val (10);
   K10 : constant Shape := Square;
   K11 : constant Boolean := K04 > 100;
   K12 : constant := 2 ** 64;
   K13 : constant Integer := Integer'Last - 1;
   C : Cents := Twice (Limit) + Limit;
   W : Wide_Cents := Twice (Wide_Cents (Limit));
   F1 : Figure (Circle);
   F2 : Figure := (Kind => Circle, Size => 2, Radius => 1.5);
   F3 : Figure := (Square, 3, 2.0);
   package Int_Boxes is new Boxes (Integer);
   S : String (1 .. 3) := "ab" & 'c';
   B : Boolean := C in 1 .. 10 and then K10 = Square;
   type Table is array (1 .. 3) of Cents;
   A : Table := (others => 0);
   E : Cents := A (2);
   type Node;
   type Link is access Node;
   type Node is record
      Value : Integer;
      Next : Link;
   end record;
   L : Link := new Node'(Value => 1, Next => null);
   T01 : Integer := L.Value;
   T02 : Node := L.all;
   T03 : Link := null;
   T04 : Cents := Cents'(7);
   T05 : Integer := Integer (C);
   T06 : String (1 .. 2) := S (1 .. 2);
   T07 : Character := 'q';
   T08 : Boolean := C not in Cents;
   T09 : Integer := S'Length;
   T10 : String (1 .. 4) := Integer'Image (123);
   T11 : Integer := (N);
   T12 : Link := new Node;
   T13 : Float := Float (N) / 2.0;
   T14 : Shape := Shape'Succ (Circle);
   T15 : Wide_Cents := Base;
   T16 : Code := Character'Pos ('Q') mod 32;
   T17 : Cents := All_Amounts (2);
   procedure Walk is
   begin
      for Walker in 0 .. Limit - 1 loop
         null;
      end loop;
   end Walk;
begin
   Pay (C, Note => "x");
   Pay (Times => 2, C => E);
   Int_Boxes.Put (N);
end Shop;
)";

// The base template receives this class as its argument and supplies library_, the opened library
// that the static helpers below read.
class Compiled : public Compiled_Units::Library_Suite<Compiled> {
 public:
  // The order follows Ada's dependences: the specification of Money comes before its body and
  // before Shop, which names it in a with clause.
  static Compiled_Units::Units Sources() {
    return {{"money.1.ada", Money_Spec}, {"money.2.ada", Money_Body}, {"shop.2.ada", Shop_Body}};
  }

 protected:
  static Element Shop() { return CU::Unit_Declaration(CU::Library_Unit("Shop", *library_)); }

  // The declaration in Shop whose first name is Name.
  static Element Declaration(std::string_view name) {
    // The scan covers the whole tree of Shop, so names in nested subprograms, such as the loop
    // parameter Walker inside Walk, are found as well.
    const auto& t = *Shop().unit;
    for (std::uint32_t i = 1; i < t.nodes.size(); ++i) {
      const Element e{&t, i};
      // The comparison is exact, so the name must be written with the same letter case as in the
      // source. The element around the defining identifier is the declaration itself.
      if (e.kind() == Node_Kind::A_DEFINING_IDENTIFIER && Asis::Name_Image(e) == name) return Asis::Enclosing_Element(e);
    }
    // Records a failure without leaving the function, because gtest's fatal assertions cannot be
    // used where a value is returned. The caller goes on with the nil element.
    ADD_FAILURE() << "no declaration " << name;
    return Asis::Nil_Element;
  }
  static Element Initial_Value(std::string_view name) { return Asis::Child(Declaration(name), Role::INITIAL_VALUE); }

  // Takes the statements directly in Shop's own body, which are the three calls at its end; the
  // loop inside Walk is not among them.
  static std::vector<Element> Statements() {
    return Asis::Children(Asis::Child(Shop(), Role::BODY_BLOCK), Role::STATEMENT);
  }

};

// Gives a type declaration a short name to compare. Nil is tested first, so the later steps work
// on a real element. Universal integer and universal real both become "universal", so a test that
// must tell them apart has to look at the type's kind.
std::string Name_Of(Element declaration) {
  if (declaration.Is_Nil()) return "<nil>";
  if (Universal_Types::Is_Universal(declaration)) return "universal";
  return std::string(Asis::Name_Image(Asis::Child(declaration, Role::NAME)));
}

TEST_F(Compiled, StaticValues) {
  struct Case {
    const char* object;
    // The expected text of the value, empty when the expression is not static. Enumeration values
    // appear as position numbers, so Square and True are both "1", and a line feed appears as
    // "*LF*".
    const char* image;
  };
  // K05 is 1.5 times 2 to the power 3, which is 12, because the exponent of a based literal counts
  // in its base. K02 passes through 2 ** 31, one more than Integer'Last, and still ends at
  // 2147483647. K08 is 500 + 20 through a constant of another package. K06 reads the variable N,
  // so it has no static value. K12 needs more than 64 bits.
  const Case cases[] = {
      {"K01", "-2147483648"}, {"K02", "2147483647"}, {"K03", "-2147483648"}, {"K04", "127"},
      {"K05", "12.0"},        {"K06", ""},           {"K07", "3.0E-01"},
      {"K08", "520"},         {"K09", "*LF*"},       {"K10", "1"},          {"K11", "1"},
      {"K12", "18446744073709551616"},                {"K13", "2147483646"},
  };
  for (const auto& c : cases) {
    const Element e = Initial_Value(c.object);
    EXPECT_EQ(Asis_Expressions::Static_Value(e), c.image) << c.object << ": " << Asis::Element_Image(e);
  }
  // Rate * 3.0 is exactly 3/10, not the double product 0.30000000000000004.
  const auto value = Static_Evaluation::Evaluate(Initial_Value("K07"));
  // Stops the test here if there is no value, since the next line reads through the optional.
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(value->real, Static_Values::Rational(3, 10));
}

TEST_F(Compiled, ExpressionTypes) {
  struct Case {
    const char* object;
    // The name as its declaring unit spells it: upper case for the types of Standard, mixed case
    // for those of Money and Shop.
    const char* type;
  };
  // Some cases depend on more than the expression's outer form. For W the argument's type picks
  // the Twice of Wide_Cents over that of Cents. T15 has no argument, so the type of the declared
  // object must decide. All_Amounts takes no parameter, so in T17 the (2) indexes its result and
  // the type is Cents, not Amounts. T06 gives the array type STRING, not the constrained subtype
  // of the object.
  const Case cases[] = {
      {"N", "INTEGER"},          // call of a function of the unit
      {"K01", "INTEGER"},        // 'First of Standard's Integer
      {"K07", "universal"},      // named number times a literal
      {"K08", "Cents"},          // predefined "+" of a type of another package
      {"K11", "BOOLEAN"},
      {"C", "Cents"},
      {"W", "Wide_Cents"},       // inherited Twice of the derived type
      {"F2", "Figure"},          // record aggregate
      {"S", "STRING"},           // concatenation
      {"B", "BOOLEAN"},          // short circuit of a membership test
      {"E", "Cents"},            // indexed component
      {"L", "Link"},             // allocator of a qualified aggregate
      {"T01", "INTEGER"},        // component through an implicit dereference
      {"T02", "Node"},           // explicit dereference
      {"T03", "Link"},           // null
      {"T04", "Cents"},          // qualified expression
      {"T05", "INTEGER"},        // conversion
      {"T06", "STRING"},         // slice
      {"T07", "CHARACTER"},      // character literal
      {"T08", "BOOLEAN"},        // membership test
      {"T09", "universal"},      // 'Length
      {"T10", "STRING"},         // 'Image
      {"T11", "INTEGER"},        // parenthesized name
      {"T12", "Link"},           // allocator of a subtype
      {"T13", "FLOAT"},          // real division
      {"T14", "Shape"},          // 'Succ
      {"T15", "Wide_Cents"},     // inherited parameterless function, told by the context
      {"T17", "Cents"},          // the result of a parameterless function, indexed
  };
  for (const auto& c : cases) {
    const Element e = Initial_Value(c.object);
    // This query returns the type's declaration, whose name can be compared, while Expression_Type
    // below is used for the definition and its kind.
    EXPECT_EQ(Name_Of(Asis_Expressions::Corresponding_Expression_Type(e)), c.type)
        << c.object << ": " << Asis::Element_Image(e);
  }
  const Element real = Asis_Expressions::Expression_Type(Initial_Value("K07"));
  // The table shows K07 just as "universal"; the kind confirms that it is the real one.
  EXPECT_EQ(Asis_Type_Definitions::Kind(real), Asis::Type_Definition_Kinds::A_UNIVERSAL_REAL_DEFINITION);
  // The universal types are Standard's.
  EXPECT_EQ(CU::Unit_Full_Name(CU::Enclosing_Compilation_Unit(real)), "Standard");
  EXPECT_TRUE(Asis_Type_Definitions::Is_Predefined(real));
  // A loop parameter has the type of a bound that is an operator call.
  EXPECT_EQ(Name_Of(Type_Views::Type_Of_Declaration(Declaration("Walker"))), "Cents");
}

// Follows calls to operators and inherited functions that no source text declares, and checks for
// them the implicit declaration, its owning type and the unit it leads back to.
TEST_F(Compiled, PredefinedOperatorOfATypeOfAnotherPackage) {
  const Element call = Initial_Value("K08");  // Limit + 20
  EXPECT_TRUE(Asis_Expressions::Is_Predefined_Operator_Call(call));
  // Is_Predefined accepts a call as well as a type. For the call it tells whether the operator is
  // the language's own, even though its operand type is declared by the user.
  EXPECT_TRUE(Asis_Type_Definitions::Is_Predefined(call));
  // The operator belongs to Cents, declared in package Money.
  const Element type = Asis_Expressions::Corresponding_Expression_Type(call);
  EXPECT_EQ(Name_Of(type), "Cents");
  EXPECT_EQ(CU::Unit_Full_Name(CU::Enclosing_Compilation_Unit(type)), "Money");
  // Its implicit declaration: function "+" (LEFT, RIGHT : Cents) return Cents.
  const Element plus = Implicit_Declarations::Called_Operator(call);
  // The checks below query this declaration, so the test ends here if none was found.
  ASSERT_FALSE(plus.Is_Nil());
  EXPECT_EQ(Implicit_Declarations::Origin(plus), Asis::Declaration_Origins::AN_IMPLICIT_PREDEFINED_DECLARATION);
  // Compares the elements themselves: the operator belongs to the very declaration that the
  // expression's type led to.
  EXPECT_EQ(Implicit_Declarations::Owning_Type(plus), type);
  // The implicit declaration has parameter children that can be visited like those of a written
  // one.
  EXPECT_EQ(Name_Of(Type_Views::Type_Of_Declaration(Asis::Child(plus, Role::PARAMETER))), "Cents");
  // Twice is no operator: its call is user-defined.
  const Element twice = Asis::Child(Asis::Children(Initial_Value("C"), Role::ASSOCIATION)[0], Role::ACTUAL);
  // The initial value of C is Twice (Limit) + Limit, a call of "+", so the actual of its first
  // association is the left operand, Twice (Limit).
  EXPECT_FALSE(Asis_Type_Definitions::Is_Predefined(twice));
  EXPECT_FALSE(Asis_Type_Definitions::Is_Predefined(Asis_Expressions::Expression_Type(twice)));
  // N starts from a call of the user's function Lookup, but the question here is about the type,
  // and Integer is Standard's.
  EXPECT_TRUE(Asis_Type_Definitions::Is_Predefined(Asis_Expressions::Expression_Type(Initial_Value("N"))));
  // Twice (Wide_Cents (Limit)) calls the Twice that Wide_Cents inherits.
  EXPECT_TRUE(Asis_Type_Definitions::Is_Derived(Initial_Value("W")));
  // With an argument of type Cents the call goes to the Twice written in Money, so nothing is
  // inherited.
  EXPECT_FALSE(Asis_Type_Definitions::Is_Derived(twice));
  // Its implicit declaration: function Twice (C : Wide_Cents) return Wide_Cents.
  const Element inherited = Implicit_Declarations::Called_Inherited(Initial_Value("W"));
  ASSERT_FALSE(inherited.Is_Nil());
  EXPECT_EQ(Implicit_Declarations::Origin(inherited), Asis::Declaration_Origins::AN_IMPLICIT_INHERITED_DECLARATION);
  EXPECT_EQ(Name_Of(Type_Views::Type_Of_Declaration(inherited)), "Wide_Cents");
  // Leads back from the implicit function to the written one it was derived from.
  EXPECT_EQ(Name_Of(Implicit_Declarations::Inherited_From(inherited)), "Twice");
  // The call stands in Shop, but the inherited function belongs to Wide_Cents, which Money
  // declares.
  EXPECT_EQ(CU::Unit_Full_Name(CU::Enclosing_Compilation_Unit(Implicit_Declarations::Owning_Type(inherited))),
            "Money");
  // A parameterless function is inherited too: the context tells which.
  const Element base = Implicit_Declarations::Called_Inherited(Initial_Value("T15"));
  ASSERT_FALSE(base.Is_Nil());
  EXPECT_EQ(Name_Of(Implicit_Declarations::Inherited_From(base)), "Base");
  // The written Base returns Cents; the inherited one has the derived type in its place.
  EXPECT_EQ(Name_Of(Type_Views::Type_Of_Declaration(base)), "Wide_Cents");
  // Operands that are universal: the operator of the expected type.
  const Element mod = Implicit_Declarations::Called_Operator(Initial_Value("T16"));
  ASSERT_FALSE(mod.Is_Nil());
  // Both operands of Character'Pos ('Q') mod 32 are universal integers and say nothing about the
  // type, so the operator comes from Code, the type of T16.
  EXPECT_EQ(Name_Of(Implicit_Declarations::Owning_Type(mod)), "Code");
}

// "formal=actual" per association, "*" after a defaulted one.
std::string Image(const std::vector<Element>& associations) {
  // A second argument left to its default of 1 prints as "Times=1*", and an association without an
  // actual prints "-" after the equals sign.
  std::string out;
  for (Element a : associations) {
    if (!out.empty()) out += ", ";
    // Lookup is meant for normalized associations, so this records a failure when the list holds
    // one as written in the source.
    EXPECT_TRUE(Asis_Expressions::Is_Normalized(a));
    const auto* parts = Normalized_Elements::Lookup(a);
    out += std::string(Asis::Name_Image(parts->formal)) + "=" +
           (parts->actual.Is_Nil() ? "-" : Asis::Element_Image(parts->actual)) + (parts->defaulted ? "*" : "");
  }
  return out;
}

TEST_F(Compiled, NormalizedAssociations) {
  const auto statements = Statements();
  // The statements are indexed below, so a wrong count must end the test first.
  ASSERT_EQ(statements.size(), 3u);
  // F1 has no initial value; its discriminant constraint hangs below the subtype given as the
  // object's definition.
  const Element f1 = Asis::Child(Asis::Child(Declaration("F1"), Role::DEFINITION), Role::CONSTRAINT);
  struct Case {
    const char* what;
    std::vector<Element> associations;
    const char* expected;
  };
  // Normalized lists follow the order of the formals, not of the source: Pay (Times => 2, C => E)
  // comes out as C, Times, Note. Omitted parameters are filled in from their defaults. Aggregates
  // list the discriminant first and just the components of the chosen variant, so Circle brings
  // Radius and Square brings Side.
  const Case cases[] = {
      {"call, named after positional", Asis_Statements::Procedure_Call_Parameters(statements[0], true),
       "C=C, Times=1*, Note=\"x\""},
      {"call, named out of order", Asis_Statements::Procedure_Call_Parameters(statements[1], true),
       "C=E, Times=2, Note=\"\"*"},
      {"instance", Asis_Declarations::Generic_Actual_Part(Declaration("Int_Boxes"), true), "Item=Integer, Size=8*"},
      {"discriminant constraint", Asis_Type_Definitions::Discriminant_Associations(f1, true), "Kind=Circle"},
      {"named aggregate, variant", Asis_Expressions::Components(Initial_Value("F2"), true),
       "Kind=Circle, Size=2, Radius=1.5"},
      {"positional aggregate, other variant", Asis_Expressions::Components(Initial_Value("F3"), true),
       "Kind=Square, Size=3, Side=2.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Image(c.associations), c.expected) << c.what;

  // The facades answer for normalized associations.
  const auto normalized = Asis_Statements::Procedure_Call_Parameters(statements[0], true);
  // Index 2 is Note, the third formal, although it is the second argument written in the call.
  EXPECT_EQ(Asis::Name_Image(Asis_Statements::Formal_Parameter(normalized[2])), "Note");
  EXPECT_EQ(Asis::Element_Image(Asis_Statements::Actual_Parameter(normalized[2])), "\"x\"");
  // A normalized association stands in no source list of its own, yet its enclosing element is the
  // call it was made for.
  EXPECT_EQ(Asis_Elements::Enclosing_Element(normalized[0]), statements[0]);
  // Without the second argument the same query returns the associations as written, which are not
  // normalized.
  EXPECT_FALSE(Asis_Expressions::Is_Normalized(Asis_Statements::Procedure_Call_Parameters(statements[0])[0]));
}

}  // namespace

namespace {

TEST(Compiled_Obsolete, TypeQueriesFailWithObsoleteReference) {
  // Declared before the library, so it is destroyed after it and the directory outlives the
  // library opened on it.
  Ada_Fixture::Temp_Dir dir;
  const std::string view = dir / "old.wrk";
  ASSERT_TRUE(
      Compiled_Units::Compile(view, {{"old.1.ada", "package Old is\n   X : constant Integer := 1 + 2;\nend Old;\n"}}));
  // Changed after its compile: no longer current.
  Ada_Fixture::Write(view + "/old.1.ada", "package Old is\n   X : constant Integer := 1 + 3;\nend Old;\n");
  // The library is opened after the source was changed, so it meets a unit whose text differs from
  // what was compiled.
  Asis_Libraries::Library library;
  Asis_Libraries::Associate(library, view);
  Asis_Libraries::Open(library);
  const Element unit = CU::Unit_Declaration(CU::Library_Unit("Old", library));
  // Walking the syntax still works on the changed unit; the failure is expected from the semantic
  // queries below.
  const Element value = Asis::Child(Asis::Children(unit, Role::VISIBLE_ITEM)[0], Role::INITIAL_VALUE);
  // Written out as try and catch because the status inside the exception is checked, not just its
  // type.
  try {
    (void)Asis_Expressions::Static_Value(value);
    ADD_FAILURE() << "no failure";
  } catch (const Asis::Asis_Failed& failure) {
    EXPECT_EQ(failure.Status(), Asis::Error_Kinds::OBSOLETE_REFERENCE_ERROR);
  }
  EXPECT_THROW((void)Asis_Expressions::Expression_Type(value), Asis::Asis_Failed);
  // Elements of the wrong kind are inappropriate.
  EXPECT_THROW((void)Asis_Expressions::Expression_Type(unit), Asis::Asis_Inappropriate_Element);
}

}  // namespace

namespace {

using Typed_Expressions::Untyped_Expressions;

// The list holds the expressions for which no type was found; printing it names them when the test
// fails.
TEST_F(Compiled, EveryExpressionOfTheProgramHasAType) {
  const auto untyped = Untyped_Expressions(*library_);
  EXPECT_TRUE(untyped.empty()) << ::testing::PrintToString(untyped);
}

// Runs the same check on a program that it builds itself, apart from the shared library of the
// Compiled suite.
TEST(Compiled_Program, EveryExpressionOfALargerProgramHasAType) {
  Ada_Fixture::Temp_Dir dir;
  std::string view;
  // Build stores the path of the compiled program in view, so the library cannot be associated
  // until it has succeeded.
  ASSERT_TRUE(Program_View::Build(dir, view));
  Asis_Libraries::Library library;
  Asis_Libraries::Associate(library, view);
  Asis_Libraries::Open(library);
  const auto untyped = Untyped_Expressions(library);
  EXPECT_TRUE(untyped.empty()) << ::testing::PrintToString(untyped);
}

}  // namespace
