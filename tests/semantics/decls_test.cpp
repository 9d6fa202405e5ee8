// Declarations around elements, visibility and the parts of declarations,
// over parsed units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_text.h"
#include "program_model/parsed_unit.h"
#include "semantics/decls.h"

namespace {

using Asis::Element;
using Test_Units::Parsed_Unit;

// What a located element's declaration is: "<node kind> <first name>", or
// "nil".
std::string Describe(Element d) {
  // Nil is handled first, so that Names is asked about an existing element.
  if (d.Is_Nil()) return "nil";
  const auto names = Asis_Declarations::Names(d);
  // The first name stands for the whole declaration, and a dash marks a declaration without names.
  return std::string(Asis::Syntax::Kind_Image(d.kind())) + " " +
         (names.empty() ? std::string("-") : Asis_Text::Image(names.front()));
}

// Shared by the EnclosingDeclaration and Visibility tables. Private parts occur at several levels,
// in the package, in Inner, in the task and in the protected unit, so that a declaration's own
// part and the parts around it can be told apart. The names looked up in the Visibility table have
// to stay unique among the declarations.
const char* const kPackage =
    "with Ada.Text_IO;\n"
    "package Pkg is\n"
    "   type Colour is (Red, Green);\n"
    "   type Rec (D : Integer) is record\n"
    "      F : Integer;\n"
    "   end record;\n"
    "   package Inner is\n"
    "      Visible_In_Inner : Integer;\n"
    "   private\n"
    "      Private_In_Inner : Integer;\n"
    "   end Inner;\n"
    "   procedure Proc (P : Integer);\n"
    "   task T is\n"
    "      entry E1;\n"
    "   private\n"
    "      entry E2;\n"
    "   end T;\n"
    "   protected PO is\n"
    "      procedure Op;\n"
    "   private\n"
    "      Hidden : Integer;\n"
    "   end PO;\n"
    "   Visible : Integer;\n"
    "private\n"
    "   package Hidden_Pkg is\n"
    "      In_Hidden_Visible : Integer;\n"
    "   end Hidden_Pkg;\n"
    "   In_Private : Integer;\n"
    "end Pkg;\n";

// The loop row of the table repeats three of these lines with their line breaks and indentation,
// so a change of layout here has to be made there too.
const char* const kBody =
    "package body Pkg is\n"
    "   procedure Proc (P : Integer) is\n"
    "      Local : Integer;\n"
    "   begin\n"
    "      for I in 1 .. 3 loop\n"
    "         Local := I;\n"
    "      end loop;\n"
    "   end Proc;\n"
    "end Pkg;\n";

// The first defining identifier with the text, and the element kind that
// a test starts from.
struct Enclosing_Case {
  // Not just a label: a text that begins with body sends the lookup to kBody, and other texts send
  // it to kPackage.
  const char* what;
  const char* kind;  // node kind of the starting element
  const char* text;  // its text
  // Compared with the result of Describe, so it is a node kind and a name, or nil.
  const char* expected;
};

class EnclosingDeclaration : public ::testing::TestWithParam<Enclosing_Case> {};

TEST_P(EnclosingDeclaration, ClimbsToTheNearestDeclaration) {
  // Static, so that the two sources are parsed once and not again for each row.
  static const Parsed_Unit spec(kPackage, "/v/pkg.1.ada");
  static const Parsed_Unit body(kBody, "/v/pkg.2.ada");
  const Enclosing_Case& c = GetParam();
  // The search is anchored at position 0, so the word body later in a label would not change the
  // choice.
  const Parsed_Unit& unit = std::string(c.what).rfind("body", 0) == 0 ? body : spec;
  EXPECT_EQ(Describe(Decls::Enclosing_Declaration(unit.Of_Kind_With_Text(c.kind, c.text))), c.expected);
}

// The climb passes over an enumeration literal specification, although that is a declaration too,
// and ends at the type: Red and Green both give Colour. It passes over the loop parameter in the
// same way and ends at Proc. A discriminant specification does stop it, for the name D as well as
// for its subtype mark. The with clause stands outside any declaration and gives nil.
INSTANTIATE_TEST_SUITE_P(
    Table, EnclosingDeclaration,
    ::testing::Values(
        Enclosing_Case{"declaration itself", "A_VARIABLE_DECLARATION", "Visible : Integer;",
                       "A_VARIABLE_DECLARATION Visible"},
        Enclosing_Case{"enumeration literal name", "A_DEFINING_ENUMERATION_LITERAL", "Red",
                       "A_FULL_TYPE_DECLARATION Colour"},
        Enclosing_Case{"enumeration literal specification", "AN_ENUMERATION_LITERAL_SPECIFICATION", "Green",
                       "A_FULL_TYPE_DECLARATION Colour"},
        Enclosing_Case{"discriminant name", "A_DEFINING_IDENTIFIER", "D", "A_DISCRIMINANT_SPECIFICATION D"},
        Enclosing_Case{"with clause", "A_WITH_CLAUSE", "with Ada.Text_IO;", "nil"},
        Enclosing_Case{"subtype mark of a discriminant", "AN_IDENTIFIER", "Integer", "A_DISCRIMINANT_SPECIFICATION D"},
        Enclosing_Case{"body: loop parameter name", "A_DEFINING_IDENTIFIER", "I",
                       "A_PROCEDURE_BODY_DECLARATION Proc"},
        Enclosing_Case{"body: statement", "AN_ASSIGNMENT_STATEMENT", "Local := I;",
                       "A_PROCEDURE_BODY_DECLARATION Proc"},
        Enclosing_Case{"body: loop", "A_FOR_LOOP_STATEMENT", "for I in 1 .. 3 loop\n         Local := I;\n      end loop;",
                       "A_PROCEDURE_BODY_DECLARATION Proc"}));

// Kept out of the table, because a nil element has no kind or text to look it up by.
TEST(EnclosingDeclarationNil, NilIsNil) { EXPECT_TRUE(Decls::Enclosing_Declaration(Asis::Nil_Element).Is_Nil()); }

// The two flags are not opposites. A component such as F is neither visible outside the unit nor
// private.
struct Visibility_Case {
  const char* declaration;  // the text of the declaration's first name
  bool visible_outside;
  bool is_private;
};

class Visibility : public ::testing::TestWithParam<Visibility_Case> {};

// The declaration whose first defining name has the text.
Element Declaration_Named(const Parsed_Unit& unit, const std::string& name) {
  // The first name alone is compared, so a declaration such as X, Y, Z : Integer can be found as X
  // but not as Y.
  return unit.Find([&](Element e) {
    // The kind is tested before Names is called, since the search also passes elements that are
    // not declarations.
    if (Asis_Elements::Element_Kind(e) != Asis::Element_Kinds::A_DECLARATION) return false;
    const auto names = Asis_Declarations::Names(e);
    return !names.empty() && Asis_Text::Image(names.front()) == name;
  });
}

TEST_P(Visibility, OutsideTheUnitAndInPrivateParts) {
  static const Parsed_Unit spec(kPackage, "/v/pkg.1.ada");
  const Visibility_Case& c = GetParam();
  // One lookup serves both questions, so the two flags of a row describe the same declaration.
  const Element d = Declaration_Named(spec, c.declaration);
  EXPECT_EQ(Decls::Is_Visible_Outside_Unit(d), c.visible_outside);
  EXPECT_EQ(Decls::Is_Private_Declaration(d), c.is_private);
}

// Being private depends on the part that directly holds the declaration, while visibility depends
// on the enclosing ones too. In_Hidden_Visible stands in the visible part of Hidden_Pkg and is not
// private, but that package stands in a private part, so it is not visible outside either.
// Literals such as Red are visible with their type, while discriminants, components, parameters,
// entries and protected operations are not.
INSTANTIATE_TEST_SUITE_P(Table, Visibility,
                         ::testing::Values(Visibility_Case{"Pkg", true, false},
                                           Visibility_Case{"Visible", true, false},
                                           Visibility_Case{"Red", true, false},
                                           Visibility_Case{"D", false, false},
                                           Visibility_Case{"F", false, false},
                                           Visibility_Case{"P", false, false},
                                           Visibility_Case{"Visible_In_Inner", true, false},
                                           Visibility_Case{"Private_In_Inner", false, true},
                                           Visibility_Case{"In_Private", false, true},
                                           Visibility_Case{"Hidden_Pkg", false, true},
                                           Visibility_Case{"In_Hidden_Visible", false, false},
                                           Visibility_Case{"E1", false, false},
                                           Visibility_Case{"E2", false, true},
                                           Visibility_Case{"Op", false, false},
                                           Visibility_Case{"Hidden", false, true}));

TEST(VisibleOutsideUnit, UnitsAndStandard) {
  struct Case {
    const char* text;
    const char* file;
    bool visible;
  };
  // The same library procedure is visible as a declaration and not as a body, so the form of the
  // unit decides. Package bodies and subunits are hidden likewise. The last row writes STANDARD in
  // capitals to show that the package is recognized without regard to case.
  const Case cases[] = {
      {"procedure Lib;\n", "/v/lib.1.ada", true},
      {"procedure Lib is begin null; end Lib;\n", "/v/lib.2.ada", false},
      {"package body B is X : Integer; end B;\n", "/v/b.2.ada", false},
      {"separate (P) procedure S is begin null; end S;\n", "/v/p.s.2.ada", false},
      {"package STANDARD is type Boolean is (False, True); end STANDARD;\n", "/v/standard.1.ada", true},
  };
  for (const Case& c : cases) {
    const Parsed_Unit unit(c.text, c.file);
    const Element declaration = unit.Top(Asis::Syntax::Role::UNIT_DECLARATION);
    EXPECT_EQ(Decls::Is_Visible_Outside_Unit(declaration), c.visible) << c.text;
  }
  // Everything of Standard is visible, a literal of its type included.
  const Parsed_Unit standard("package Standard is type Boolean is (False, True); end Standard;\n",
                             "/v/standard.1.ada");
  EXPECT_TRUE(Decls::Is_Visible_Outside_Unit(standard.Of_Kind("AN_ENUMERATION_LITERAL_SPECIFICATION")));
}

TEST(DeclarationPredicates, KindsOfDeclarations) {
  const Parsed_Unit unit(
      "package Kinds is\n"
      "   type Inc;\n"
      "   type Tagged_Inc is tagged;\n"
      "   type Inc is null record;\n"
      "   type Tagged_Inc is tagged null record;\n"
      "   procedure Proc (X : Integer);\n"
      "   generic procedure Gen;\n"
      "end Kinds;\n",
      "/v/kinds.1.ada");
  // Inc is declared twice, first incomplete and then in full, so its incomplete declaration is
  // picked by kind and position and not by name.
  EXPECT_TRUE(Decls::Is_Incomplete_Type(unit.Of_Kind("AN_INCOMPLETE_TYPE_DECLARATION", 0)));
  EXPECT_FALSE(Decls::Is_Incomplete_Type(Declaration_Named(unit, "Tagged_Inc")));
  EXPECT_FALSE(Decls::Is_Incomplete_Type(unit.Of_Kind("A_FULL_TYPE_DECLARATION")));
  // The parameter X is tested itself, and the procedure that owns it must be rejected, so the
  // predicate looks at the given element and not at what it contains.
  EXPECT_TRUE(Decls::Is_Parameter_Specification(unit.Of_Kind("A_PARAMETER_SPECIFICATION")));
  EXPECT_FALSE(Decls::Is_Parameter_Specification(Declaration_Named(unit, "Proc")));
  EXPECT_TRUE(Decls::Is_Generic_Declaration(Declaration_Named(unit, "Gen")));
  EXPECT_FALSE(Decls::Is_Generic_Declaration(Declaration_Named(unit, "Proc")));
}

TEST(BodyOf, DeclarationsThatHaveNoBodyOfTheirOwn) {
  // Action_Gen, F_Gen and P_Gen are declared nowhere in this source. The nil for an instance must
  // therefore follow from the kind of the declaration, without finding the generic.
  const Parsed_Unit unit(
      "generic\n"
      "   with procedure Action;\n"
      "   with function Value return Integer;\n"
      "package Gen is\n"
      "   procedure Inst is new Action_Gen;\n"
      "   function F_Inst is new F_Gen;\n"
      "   package P_Inst is new P_Gen;\n"
      "   procedure Ren renames Action;\n"
      "   function F_Ren return Integer renames Value;\n"
      "end Gen;\n",
      "/v/gen.1.ada");
  // Three groups share the nil answer: formal subprograms, instances and renamings. Both procedure
  // and function forms are listed, since they have different node kinds.
  for (const char* name : {"Action", "Value", "Inst", "F_Inst", "P_Inst", "Ren", "F_Ren"}) {
    EXPECT_TRUE(Decls::Body_Of(Declaration_Named(unit, name)).Is_Nil()) << name;
  }
  // A name inside such a declaration climbs to it first.
  EXPECT_TRUE(Decls::Body_Of(unit.Of_Kind_With_Text("AN_IDENTIFIER", "Action_Gen")).Is_Nil());
}

TEST(BodyBlock, SubprogramAndEntryBodiesOnly) {
  const Parsed_Unit unit(
      "package body B is\n"
      "   protected body PO is\n"
      "      entry E when True is begin null; end E;\n"
      "   end PO;\n"
      "   function F return Integer is begin return 0; end F;\n"
      "end B;\n",
      "/v/b.2.ada");
  // Body_Block chooses the matching query by the kind of body. The result is compared with a
  // direct call of that query, first for a function and then for an entry.
  const Element function_body = Declaration_Named(unit, "F");
  EXPECT_EQ(Decls::Body_Block(function_body), Asis_Declarations::Subprogram_Body_Block(function_body));
  const Element entry_body = Declaration_Named(unit, "E");
  EXPECT_EQ(Decls::Body_Block(entry_body), Asis_Declarations::Entry_Body_Block(entry_body));
  // A package body and a protected body are refused with an exception and not answered with nil.
  for (const char* name : {"B", "PO"}) {
    EXPECT_THROW(Decls::Body_Block(Declaration_Named(unit, name)), Asis::Asis_Inappropriate_Element) << name;
  }
  // No climbing: a statement inside the body is refused too.
  EXPECT_THROW(Decls::Body_Block(unit.Of_Kind("A_NULL_STATEMENT")), Asis::Asis_Inappropriate_Element);
}

TEST(TypeSpecification, DefinitionOrAFailureLineAndNil) {
  const Parsed_Unit unit("package T is\n   type Int is range 1 .. 10;\n   X : Int;\nend T;\n", "/v/t.1.ada");
  // The query starts at the defining name Int and not at the declaration, and still has to arrive
  // at the definition range 1 .. 10.
  const Element type_name = unit.Of_Kind_With_Text("A_DEFINING_IDENTIFIER", "Int");
  EXPECT_EQ(Asis::Syntax::Kind_Image(Decls::Type_Specification(type_name).kind()),
            "A_SIGNED_INTEGER_TYPE_DEFINITION");

  // X is an object and has no type definition of its own. The query then returns nil and writes a
  // failure line, so the output is captured around the call and both effects are checked.
  testing::internal::CaptureStdout();
  const Element none = Decls::Type_Specification(Declaration_Named(unit, "X"));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(none.Is_Nil());
  EXPECT_EQ(out.rfind("Decls.Type_Specification failed: ", 0), 0u) << out;
  // The message has to end its line, so that later output starts on a fresh one.
  EXPECT_EQ(out.back(), '\n');
}

TEST(GenericParameterKind, EveryFormalClass) {
  const Parsed_Unit unit(
      "generic\n"
      "   type A is private;\n"
      "   type B is limited private;\n"
      "   type C is (<>);\n"
      "   type D is range <>;\n"
      "   type E is mod <>;\n"
      "   type F is digits <>;\n"
      "   type G is delta <>;\n"
      "   type H is delta <> digits <>;\n"
      "   type I is array (C) of A;\n"
      "   type J is access A;\n"
      "   type K is new Integer;\n"
      "   Obj : Integer;\n"
      "   with procedure P;\n"
      "   with function Q return Integer;\n"
      "   with package R is new Gen (<>);\n"
      "package Formals is\n"
      "end Formals;\n",
      "/v/formals.1.ada");
  using G = Decls::Generic_Parameter_Kind;
  // G is the short name for the enumeration here, while the string "G" is the formal type declared
  // with delta. Related forms share a value: range and mod are both integer types, and delta with
  // or without digits is a fixed point type. The derived formal type K falls outside the classes
  // and gives the same value as Formals, which is no parameter at all.
  const std::pair<const char*, G> cases[] = {
      {"A", G::PRIVATE_TYPE},       {"B", G::LIMITED_PRIVATE_TYPE}, {"C", G::DISCRETE_TYPE},
      {"D", G::INTEGER_TYPE},       {"E", G::INTEGER_TYPE},         {"F", G::FLOATING_POINT_TYPE},
      {"G", G::FIXED_POINT_TYPE},   {"H", G::FIXED_POINT_TYPE},     {"I", G::ARRAY_TYPE},
      {"J", G::ACCESS_TYPE},        {"K", G::NOT_A_GENERIC_PARAMETER}, {"Obj", G::OBJECT},
      {"P", G::SUBPROGRAM},         {"Q", G::SUBPROGRAM},           {"R", G::A_PACKAGE},
      {"Formals", G::NOT_A_GENERIC_PARAMETER},
  };
  for (const auto& [name, kind] : cases) {
    EXPECT_EQ(Decls::Generic_Parameter_Kind_Of(Declaration_Named(unit, name)), kind) << name;
  }
}

TEST(TaskEntries, EntriesAndOptionallyPragmas) {
  const Parsed_Unit unit(
      "package Tasks is\n"
      "   task T is\n"
      "      entry A;\n"
      "      pragma Priority (5);\n"
      "      entry B (X : Integer);\n"
      "      for A'Address use System'To_Address (0);\n"
      "   end T;\n"
      "   task Only_Clause is\n"
      "      for Only_Clause'Storage_Size use 1024;\n"
      "   end Only_Clause;\n"
      "end Tasks;\n",
      "/v/tasks.1.ada");
  // Turns elements into their source text in the order received, so the checks below also fix the
  // order of the entries.
  auto texts = [](const std::vector<Element>& items) {
    std::vector<std::string> out;
    for (const Element& e : items) out.push_back(Asis_Text::Image(e));
    return out;
  };
  const Element t = Declaration_Named(unit, "T");
  EXPECT_EQ(texts(Decls::Task_Entries(t, false)), (std::vector<std::string>{"entry A;", "entry B (X : Integer);"}));
  EXPECT_EQ(texts(Decls::Task_Entries(t, true)),
            (std::vector<std::string>{"entry A;", "pragma Priority (5);", "entry B (X : Integer);"}));
  EXPECT_TRUE(Decls::Task_Entries(Declaration_Named(unit, "Only_Clause"), true).empty());
}

// The kind goes with the text because the text alone can be ambiguous: Y is a defining identifier
// inside a declaration whose own text is longer.
struct Names_Case {
  const char* kind;
  const char* text;
  const char* expected;
};

class NamesImage : public ::testing::TestWithParam<Names_Case> {};

TEST_P(NamesImage, NamesOfDeclarationsAndNames) {
  // The unit holds the unusual spellings together: an expanded unit name, an operator symbol, a
  // character literal and a list of three names.
  static const Parsed_Unit unit(
      "package A.B is\n"
      "   X, Y, Z : Integer;\n"
      "   function \"+\" (L, R : Integer) return Integer;\n"
      "   type T is ('x', Lit);\n"
      "   W : Integer := Ada.Text_IO.Count'Last;\n"
      "end A.B;\n",
      "/v/a.b.1.ada");
  const Names_Case& c = GetParam();
  EXPECT_EQ(Decls::Names_Image(unit.Of_Kind_With_Text(c.kind, c.text)), c.expected);
}

// Several names are joined by a comma and a blank. The operator keeps its quotation marks and the
// character literal its apostrophes. A defining name gives itself, and so does a selected
// component: Ada.Text_IO is the inner prefix of Ada.Text_IO.Count.
INSTANTIATE_TEST_SUITE_P(
    Table, NamesImage,
    ::testing::Values(Names_Case{"A_VARIABLE_DECLARATION", "X, Y, Z : Integer;", "X, Y, Z"},
                      Names_Case{"A_PARAMETER_SPECIFICATION", "L, R : Integer", "L, R"},
                      Names_Case{"A_FUNCTION_DECLARATION", "function \"+\" (L, R : Integer) return Integer;",
                                 "\"+\""},
                      Names_Case{"AN_ENUMERATION_LITERAL_SPECIFICATION", "'x'", "'x'"},
                      Names_Case{"A_DEFINING_IDENTIFIER", "Y", "Y"},
                      Names_Case{"A_DEFINING_EXPANDED_NAME", "A.B", "A.B"},
                      Names_Case{"A_SELECTED_COMPONENT", "Ada.Text_IO", "Ada.Text_IO"}));

TEST(NamesImageRefusals, OtherElementsAreInappropriate) {
  const Parsed_Unit unit("procedure P is begin X := 1; end P;\n", "/v/p.2.ada");
  // A plain identifier is refused, although a selected component is accepted in the table above.
  for (const char* kind : {"AN_ASSIGNMENT_STATEMENT", "AN_IDENTIFIER", "AN_INTEGER_LITERAL"}) {
    EXPECT_THROW(Decls::Names_Image(unit.Of_Kind(kind)), Asis::Asis_Inappropriate_Element) << kind;
  }
  // Nil is an error here, unlike in Enclosing_Declaration, which passes it through.
  EXPECT_THROW(Decls::Names_Image(Asis::Nil_Element), Asis::Asis_Inappropriate_Element);
}

}  // namespace
