// What the name and call queries answer for predefined operators and for
// subprograms inherited by a derived type: the implicit declarations.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "asis/asis_elements.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/types/implicit_declarations.h"
#include "fixtures/compiled_units.h"

namespace {

using Asis::Element;
using Asis::Syntax::Node_Kind;
using Asis::Syntax::Role;
using Origins = Asis::Declaration_Origins;
namespace CU = Asis_Compilation_Units;

// The package gives the client one source for each origin: Point and Color keep their predefined
// operators, Money has its "+" replaced by a declared function, and Reset, Norm and Origin are
// primitive operations of Point, so a type derived from Point inherits them.
const char* const Geometry_Spec = R"(package Geometry is
   type Point is record
      X, Y : Integer := 0;
   end record;
   type Color is (Red, Green, Blue);
   type Money is range 0 .. 1000;
   function "+" (L, R : Money) return Money;
   procedure Reset (P : in out Point);
   function Norm (P : Point) return Integer;
   function Origin return Point;
end Geometry;
)";

// The "+" converts both operands to Integer before adding. Written as L + R on Money it would name
// itself and recurse.
const char* const Geometry_Body = R"(package body Geometry is
   function "+" (L, R : Money) return Money is
   begin
      return Money (Integer (L) + Integer (R));
   end "+";
   procedure Reset (P : in out Point) is
   begin
      P := (0, 0);
   end Reset;
   function Norm (P : Point) return Integer is
   begin
      return abs P.X + abs P.Y;
   end Norm;
   function Origin return Point is
   begin
      return (0, 0);
   end Origin;
end Geometry;
)";

// The tests find these objects and renamings by name, and the two statements by position, so a new
// case needs a defining name not used elsewhere in the client, and the two Reset calls must keep
// their order. P2 is the subtle one: Origin has no parameters, so the expected type Place is what
// selects the inherited function over the one returning Point.
const char* const Client_Body = R"(with Geometry; use Geometry;
procedure Client is
   type Place is new Point;
   N : Integer := 1;
   A, B : Point;
   Pl : Place;
   M : Money := 1;
   B1 : Boolean := A = B;
   B2 : Boolean := Red < Blue;
   I1 : Integer := N + 2;
   M1 : Money := M + M;
   I2 : Integer := Norm (Pl);
   I3 : Integer := Norm (A);
   P2 : Place := Origin;
   B3 : Boolean := Geometry."=" (A, B);
   B4 : Boolean := "<" (Red, Blue);
   M2 : Money := Geometry."+" (M, M);
   function Same (L, R : Point) return Boolean renames Geometry."=";
   function Less (L, R : Color) return Boolean renames "<";
   function Sum (L, R : Money) return Money renames "+";
begin
   Reset (Pl);
   Reset (A);
end Client;
)";

// Sources() supplies the units to compile; the lookups below read the library_ that comes from the
// suite base.
class Implicit_Links : public Compiled_Units::Library_Suite<Implicit_Links> {
 public:
  static Compiled_Units::Units Sources() {
    return {{"geometry.1.ada", Geometry_Spec}, {"geometry.2.ada", Geometry_Body}, {"client.2.ada", Client_Body}};
  }

 protected:
  // Client has no separate specification, so its body is itself the library unit and Library_Unit
  // finds it.
  static Element Client() { return CU::Unit_Declaration(CU::Library_Unit("Client", *library_)); }

  // The defining name Name of the client.
  static Element Defining(std::string_view name) {
    // Bound by reference because the elements built below keep a pointer to this tree; a local
    // copy would leave the returned element dangling.
    const auto& t = *Client().unit;
    for (std::uint32_t i = 1; i < t.nodes.size(); ++i) {
      const Element e{&t, i};
      // The first match in node order wins, and the comparison is case-sensitive, so callers spell
      // the name as the Ada text does. Operators are not found here, having another kind of
      // defining name.
      if (e.kind() == Node_Kind::A_DEFINING_IDENTIFIER && Asis::Name_Image(e) == name) return e;
    }
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and the caller goes on with a nil element.
    ADD_FAILURE() << "no declaration " << name;
    return Asis::Nil_Element;
  }

  static Element Initial_Value(std::string_view object) {
    // Goes up from the defining name to its declaration and down again to the expression: "I1"
    // leads to the declaration of I1 and from there to N + 2.
    return Asis::Child(Asis::Enclosing_Element(Defining(object)), Role::INITIAL_VALUE);
  }

};

const char* Origin_Image(Origins o) {
  switch (o) {
    case Origins::AN_EXPLICIT_DECLARATION:
      return "explicit";
    case Origins::AN_IMPLICIT_PREDEFINED_DECLARATION:
      return "predefined";
    case Origins::AN_IMPLICIT_INHERITED_DECLARATION:
      return "inherited";
    default:
      return "other";
  }
}

// "origin name of-type" of a called declaration; the type is the one an
// implicit declaration belongs to ("-" for an explicit one).
std::string Called_Image(Element declaration) {
  // Tested first so that a call without a declaration yields a readable mismatch instead of a
  // query on a nil element.
  if (declaration.Is_Nil()) return "nil";
  const Element type = Implicit_Declarations::Owning_Type(declaration);
  // For N + 2 the parts are "predefined", the operator with its quotes and INTEGER, while Norm (A)
  // gives "explicit Norm -" because no type owns an explicit declaration.
  return std::string(Origin_Image(Asis_Declarations::Declaration_Origin(declaration))) + " " +
         std::string(Asis::Name_Image(Asis::Child(declaration, Role::NAME))) + " " +
         (type.Is_Nil() ? std::string("-") : std::string(Asis::Name_Image(Asis::Child(type, Role::NAME))));
}

// The simple name a call names (the selector of an expanded name).
Element Called_Simple_Name(Element name) {
  // Geometry."=" becomes "=", the part that has a definition of its own to compare; a direct name
  // such as Norm is returned unchanged.
  return name.kind() == Node_Kind::A_SELECTED_COMPONENT ? Asis::Child(name, Role::SELECTOR) : name;
}

TEST_F(Implicit_Links, FunctionCallsDenoteTheirImplicitDeclarations) {
  struct Case {
    const char* object;
    const char* called;
  };
  const Case cases[] = {
      {"B1", "predefined \"=\" Point"},    // record type of another package
      {"B2", "predefined \"<\" Color"},    // enumeration
      {"I1", "predefined \"+\" INTEGER"},  // Standard's Integer
      {"M1", "explicit \"+\" -"},          // user-defined operator
      {"I2", "inherited Norm Place"},      // inherited by the derived type
      {"I3", "explicit Norm -"},           // the parent's own subprogram
      {"P2", "inherited Origin Place"},    // parameterless: the context tells
      {"B3", "predefined \"=\" Point"},    // named through its package
      {"B4", "predefined \"<\" Color"},    // called in prefix form
      {"M2", "explicit \"+\" -"},          // a user-defined one through its package
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    const Element call = Initial_Value(c.object);
    // Also holds for P2, where Origin stands without parentheses and must still be a call rather
    // than a bare name.
    ASSERT_EQ(call.kind(), Node_Kind::A_FUNCTION_CALL);
    const Element called = Asis_Expressions::Corresponding_Called_Function(call);
    EXPECT_EQ(Called_Image(called), c.called);
    // The called name denotes the same declaration's defining name.
    const Element name = Called_Simple_Name(Asis::Child(call, Role::PREFIX));
    const Element definition = Asis_Expressions::Corresponding_Name_Definition(name);
    ASSERT_FALSE(definition.Is_Nil());
    EXPECT_EQ(definition, Asis::Child(called, Role::NAME));
    // True for predefined and inherited alike. The declaration and its defining name must agree
    // with it, whereas the name written in the client is source text and stays explicit whatever
    // it denotes.
    const bool implicit = Asis_Declarations::Declaration_Origin(called) != Origins::AN_EXPLICIT_DECLARATION;
    EXPECT_EQ(Asis_Elements::Is_Part_Of_Implicit(called), implicit);
    EXPECT_EQ(Asis_Elements::Is_Part_Of_Implicit(definition), implicit);
    EXPECT_FALSE(Asis_Elements::Is_Part_Of_Implicit(name));
    // What the expression types are computed from stays explicit: nothing
    // for a predefined operator, the parent's subprogram for an inherited one.
    const Element explicit_definition = Semantic_Links::Explicit_Name_Definition(name);
    if (Asis_Declarations::Declaration_Origin(called) == Origins::AN_IMPLICIT_PREDEFINED_DECLARATION) {
      EXPECT_TRUE(explicit_definition.Is_Nil());
    } else {
      // Images are compared, not elements: for Norm (Pl) the definition belongs to the Norm
      // inherited by Place, while the explicit one is in Geometry, so the two differ as elements
      // but share a name.
      EXPECT_EQ(Asis::Name_Image(explicit_definition), Asis::Name_Image(definition));
      EXPECT_FALSE(Asis_Elements::Is_Part_Of_Implicit(explicit_definition));
    }
  }
}

TEST_F(Implicit_Links, OperatorsRenamedDenoteTheirDeclarations) {
  struct Case {
    const char* renaming;
    const char* renamed;
  };
  const Case cases[] = {
      {"Same", "predefined \"=\" Point"},  // named through its package
      {"Less", "predefined \"<\" Color"},
      {"Sum", "explicit \"+\" -"},         // a user-defined operator
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.renaming);
    Element name = Asis::Child(Asis::Enclosing_Element(Defining(c.renaming)), Role::RENAMED_ENTITY);
    name = Called_Simple_Name(name);
    const Element definition = Asis_Expressions::Corresponding_Name_Definition(name);
    ASSERT_FALSE(definition.Is_Nil());
    // A renaming has no call to ask about, so the declaration is reached from the defining name by
    // going one level up; Called_Image then describes it as it does a called function.
    EXPECT_EQ(Called_Image(Asis::Enclosing_Element(definition)), c.renamed);
  }
}

TEST_F(Implicit_Links, ProcedureCallsDenoteTheirImplicitDeclarations) {
  const auto statements = Asis::Children(Asis::Child(Client(), Role::BODY_BLOCK), Role::STATEMENT);
  // Must stop the test on a mismatch, since expected[] below has two entries and is indexed by
  // statement.
  ASSERT_EQ(statements.size(), 2u);
  const char* const expected[] = {"inherited Reset Place", "explicit Reset -"};
  for (std::size_t i = 0; i < statements.size(); ++i) {
    SCOPED_TRACE(Asis::Element_Image(statements[i]));
    const Element called = Asis_Statements::Corresponding_Called_Entity(statements[i]);
    EXPECT_EQ(Called_Image(called), expected[i]);
    // Statement 0 is Reset (Pl), with Pl of the derived type Place; statement 1 is Reset (A), with
    // A of type Point itself.
    EXPECT_EQ(Asis_Elements::Is_Part_Of_Inherited(called), i == 0);
    const Element name = Asis::Child(statements[i], Role::CALLED_NAME);
    EXPECT_EQ(Asis_Expressions::Corresponding_Name_Definition(name), Asis::Child(called, Role::NAME));
  }
}

TEST_F(Implicit_Links, CallsThroughADerivedTypeReferToTheParentsSubprogram) {
  // Renaming Reset must reach the call that Place inherits, which has the
  // same name.
  const Element spec = CU::Unit_Declaration(CU::Library_Unit("Geometry", *library_));
  Element reset;
  for (Element item : Asis::Children(spec, Role::VISIBLE_ITEM)) {
    if (Asis::Name_Image(Asis::Child(item, Role::NAME)) == "Reset") reset = Asis::Child(item, Role::NAME);
  }
  ASSERT_FALSE(reset.Is_Nil());
  // The search is limited to the client, so the declaration in the specification and the
  // completion in the body do not count. The two hits are Reset (Pl) and Reset (A).
  const auto references = Asis_Expressions::References(reset, Client());
  ASSERT_EQ(references.size(), 2u);
  for (Element r : references) EXPECT_EQ(Asis::Name_Image(r), "Reset");
}

// The counterpart of the tests above: declarations written in the specification must not be taken
// for implicit ones, even the "+" that replaces a predefined operator or the subprograms that
// Place inherits.
TEST_F(Implicit_Links, ExplicitDeclarationsKeepTheirOrigin) {
  const Element spec = CU::Unit_Declaration(CU::Library_Unit("Geometry", *library_));
  for (Element item : Asis::Children(spec, Role::VISIBLE_ITEM)) {
    EXPECT_EQ(Asis_Declarations::Declaration_Origin(item), Origins::AN_EXPLICIT_DECLARATION);
    EXPECT_FALSE(Asis_Elements::Is_Part_Of_Implicit(item));
    EXPECT_FALSE(Asis_Elements::Is_Part_Of_Inherited(item));
  }
}

}  // namespace
