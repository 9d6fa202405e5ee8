// Element hash, unit names, enclosing program units, containment, spans,
// sorting and name texts, over parsed units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_ids.h"
#include "asis/asis_text.h"
#include "asis/syntax/parser.h"
#include "configuration/analysis_switches.h"
#include "program_model/ada_program.h"
#include "program_model/parsed_unit.h"
#include "semantics/lrm_utilities.h"
#include "support/hash_maps.h"

namespace {

using Asis::Element;
using Test_Units::Parsed_Unit;

// Only the first defining name of a declaration is compared, and by exact spelling: "Mike, Able :
// Integer" answers to "Mike" but not to "Able", and "put" does not find "Put". The index counts
// the matches from zero, which is how overloaded declarations are told apart.
Element Declaration_Named(const Parsed_Unit& unit, const std::string& name, std::size_t index = 0) {
  return unit.Find(
      [&](Element e) {
        // The kind is tested first so that Names is asked of declarations alone, not of the
        // statements and expressions the search also offers.
        if (Asis_Elements::Element_Kind(e) != Asis::Element_Kinds::A_DECLARATION) return false;
        const auto names = Asis_Declarations::Names(e);
        // The empty test comes before front(), which must not be called on an empty list.
        return !names.empty() && Asis_Text::Image(names.front()) == name;
      },
      index);
}

// A bucket is an index, so it must lie in 0 .. buckets - 1 for negative hashes too. The C++
// operator % keeps the sign of the left operand: -1 % 100 is -1, where the bucket wanted is 99.
TEST(ElementHash, BucketsUseTheMathematicalModulo) {
  struct Case {
    std::int32_t hash;
    int buckets;
    int bucket;
  };
  // Worked values: -101 is -2 * 100 + 99, hence 99. INT32_MIN ends in the digit 8, so % 10 gives
  // -8 and the bucket is 2; it has no positive counterpart in 32 bits, so negating it first would
  // overflow. INT32_MAX has its low eleven bits set, which is 2047 of 2048.
  const Case cases[] = {{-1, 100, 99}, {-100, 100, 0}, {-101, 100, 99}, {0, 100, 0},
                        {12345, 100, 45}, {INT32_MIN, 10, 2}, {INT32_MAX, 2048, 2047}};
  for (const Case& c : cases) EXPECT_EQ(Lrm_Utilities::Bucket_Of(c.hash, c.buckets), c.bucket) << c.hash;
}

// The overloads for an Id and for an Element must give the same number as the element query
// itself; otherwise a table filled by one route could not be searched by the other.
TEST(ElementHash, IsTheElementHashOfTheId) {
  const Parsed_Unit unit("package P is X : Integer; end P;\n", "/v/p.1.ada");
  const Element x = Declaration_Named(unit, "X");
  EXPECT_EQ(Lrm_Utilities::Hash(Asis_Ids::Create_Id(x)), Asis_Elements::Hash(x));
  EXPECT_EQ(Lrm_Utilities::Hash(x), Asis_Elements::Hash(x));
  // The same element of another parse of the same file hashes the same.
  const Parsed_Unit again("package P is X : Integer; end P;\n", "/v/p.1.ada");
  // The two elements point to different trees, so a hash that took in the address of the tree
  // would fail here.
  EXPECT_EQ(Lrm_Utilities::Hash(Declaration_Named(again, "X")), Lrm_Utilities::Hash(x));
  EXPECT_EQ(Lrm_Utilities::Hash(Asis_Ids::Nil_Id), 0);
}

// A map of 100 buckets keyed by Ids is filled with hand-made Ids of known hash. The test then
// checks lookup, refusal of a second definition, order of iteration and comparison of keys.
TEST(ElementHash, ElementKeyedMapsPlaceNegativeHashesInRange) {
  using Map = Hash_Maps::Map<"TEST.ID_MAP", 100, int, Lrm_Utilities::Element_Id_Keys>;
  Map map;
  // Ids whose words exclusive-or to -1, 0 and 5.
  const Asis_Ids::Id minus_one{0xFFFFFFFFu, 0, 0, 0, 0, 0, 0, 0};
  const Asis_Ids::Id zero{};
  // Two different bits in two different words: 1 exclusive-or 4 is 5.
  const Asis_Ids::Id five{0, 0, 0, 0, 1, 4, 0, 0};
  // The hashes are asserted, not just expected, because the bucket order checked below means
  // nothing if they differ. One word of all ones and seven of zero leave 0xFFFFFFFF, which reads
  // as -1 in 32 signed bits.
  ASSERT_EQ(Lrm_Utilities::Hash(minus_one), -1);
  ASSERT_EQ(Lrm_Utilities::Hash(five), 5);
  // Each value equals the bucket its key belongs to, so the order in which values come out shows
  // the order of the buckets. They are defined as 99, 0, 5 to keep insertion order from passing
  // for bucket order.
  map.Define(minus_one, 99, true);
  map.Define(zero, 0, true);
  map.Define(five, 5, true);
  EXPECT_EQ(map.Find(minus_one), 99);
  // Defining a key again throws even though the map already holds it with another value.
  EXPECT_THROW(map.Define(five, 6, true), Map::Multiply_Defined);
  std::vector<int> order;
  for (auto entry : map) order.push_back(entry.Value);
  EXPECT_EQ(order, (std::vector<int>{0, 5, 99}));  // bucket order: 0, 5, then 99 for -1
  // Ids are compared as whole values: an Id that only shares the hash is
  // another key.
  const Asis_Ids::Id also_five{0, 0, 0, 0, 4, 1, 0, 0};
  // 4 exclusive-or 1 is 5 as well, so this key falls in the bucket that five occupies, and only a
  // comparison of the words can tell the two apart.
  EXPECT_FALSE(map.Is_Defined(also_five));
}

// The unit name comes back in one fixed spelling whatever the source used: a capital at the start
// and after each dot or underscore, small letters elsewhere. TEXT_IO therefore becomes Text_Io.
TEST(UnitNames, NameAndPredefinedUnits) {
  struct Case {
    const char* text;
    const char* unit_name;
    bool predefined;
  };
  const Case cases[] = {
      {"package Ada.Text_IO is end Ada.Text_IO;\n", "Ada.Text_Io", true},
      {"package ada.text_io is end ada.text_io;\n", "Ada.Text_Io", true},
      {"with Ada.Text_IO; package TEXT_IO renames Ada.Text_IO;\n", "Text_Io", true},
      {"package Calendar is end Calendar;\n", "Calendar", true},
      {"generic package Unchecked_Deallocation is end;\n", "Unchecked_Deallocation", true},
      {"package System is end System;\n", "System", true},
      {"package System.Storage is end System.Storage;\n", "System.Storage", false},
      {"package Interfaces.C is end Interfaces.C;\n", "Interfaces.C", false},
      {"package Ada is end Ada;\n", "Ada", false},
      {"package Adalib is end Adalib;\n", "Adalib", false},
      {"pragma List (Off);\n", "", false},
  };
  for (const Case& c : cases) {
    const Parsed_Unit unit(c.text, "/v/u.1.ada");
    // Node 1 is taken without regard to its kind: both queries must find the unit from an element
    // inside it, without being handed the declaration.
    const Element any = Element{&unit.Tree(), 1};
    EXPECT_EQ(Lrm_Utilities::Unit_Name(any), c.unit_name) << c.text;
    EXPECT_EQ(Lrm_Utilities::Is_Predefined_Unit(any), c.predefined) << c.text;
  }
}

// The variable P bears the same name as the first part of P.Q, so an answer found by comparing
// name texts could mistake the variable for the unit.
TEST(UnitNames, UnitDeclarationAndUnitName) {
  const Parsed_Unit unit("package P.Q is\n   P : Integer;\nend P.Q;\n", "/v/p.q.1.ada");
  const Element declaration = unit.Top(Asis::Syntax::Role::UNIT_DECLARATION);
  const Element unit_name = unit.Of_Kind("A_DEFINING_EXPANDED_NAME");
  const Element inner = Declaration_Named(unit, "P");
  // From an inner declaration the search arrives at the whole expanded name P.Q, not at its last
  // part.
  EXPECT_EQ(Lrm_Utilities::Unit_Defining_Name(inner), unit_name);
  EXPECT_TRUE(Lrm_Utilities::Is_Unit_Declaration(declaration));
  EXPECT_FALSE(Lrm_Utilities::Is_Unit_Declaration(inner));
  EXPECT_TRUE(Lrm_Utilities::Is_Unit_Name_Or_Nonexistent(unit_name));
  EXPECT_FALSE(Lrm_Utilities::Is_Unit_Name_Or_Nonexistent(Asis_Declarations::Names(inner).front()));
  // The declaration is not its own name: the query accepts the defining name alone.
  EXPECT_FALSE(Lrm_Utilities::Is_Unit_Name_Or_Nonexistent(declaration));

  const Parsed_Unit pragmas_only("pragma List (Off);\n", "/v/prag.1.ada");
  const Element pragma = pragmas_only.Of_Kind("A_PRAGMA");
  EXPECT_TRUE(Lrm_Utilities::Unit_Defining_Name(pragma).Is_Nil());
  EXPECT_FALSE(Lrm_Utilities::Is_Unit_Name_Or_Nonexistent(pragma));
  EXPECT_TRUE(Lrm_Utilities::Unit_Defining_Name(Asis::Nil_Element).Is_Nil());
}

// Both units have the same text and the same unit name but come from different files, so belonging
// together is decided by the parsed unit and not by what it is called. Two nil elements do not
// match each other either, so a true answer implies that both elements exist.
TEST(SameCompilationUnit, NilNeverMatches) {
  const Parsed_Unit a("package A is X, Y : Integer; end A;\n", "/v/a.1.ada");
  const Parsed_Unit b("package A is X, Y : Integer; end A;\n", "/v/b.1.ada");
  const Element ax = a.Of_Kind_With_Text("A_DEFINING_IDENTIFIER", "X");
  const Element ay = a.Of_Kind_With_Text("A_DEFINING_IDENTIFIER", "Y");
  const Element bx = b.Of_Kind_With_Text("A_DEFINING_IDENTIFIER", "X");
  EXPECT_TRUE(Lrm_Utilities::In_Same_Compilation_Unit(ax, ay));
  EXPECT_FALSE(Lrm_Utilities::In_Same_Compilation_Unit(ax, bx));
  EXPECT_FALSE(Lrm_Utilities::In_Same_Compilation_Unit(ax, Asis::Nil_Element));
  EXPECT_FALSE(Lrm_Utilities::In_Same_Compilation_Unit(Asis::Nil_Element, ax));
  EXPECT_FALSE(Lrm_Utilities::In_Same_Compilation_Unit(Asis::Nil_Element, Asis::Nil_Element));
}

// The source is shared by the tests of enclosing units and of containment. Those tests find
// elements by kind and exact text, so a change to a statement or declaration here must be repeated
// in their tables. The block and the accept statement are there to stand between an assignment and
// the body that encloses it.
const char* const kProgramUnits =
    "with Other;\n"
    "package body Outer is\n"
    "   Level : Integer;\n"
    "   procedure Proc is\n"
    "      Local : Integer;\n"
    "   begin\n"
    "      Block : declare\n"
    "         In_Block : Integer;\n"
    "      begin\n"
    "         In_Block := 1;\n"
    "      end Block;\n"
    "   end Proc;\n"
    "   task body Worker is\n"
    "   begin\n"
    "      accept Start do\n"
    "         Level := 2;\n"
    "      end Start;\n"
    "   end Worker;\n"
    "   package Nested is\n"
    "      procedure Inner is new Gen;\n"
    "   end Nested;\n"
    "end Outer;\n";

// Blocks and accept statements are passed over on the way up, since they are not program units:
// the assignment in Block belongs to Proc, and the one in the accept statement to Worker.
TEST(WithinProgramUnit, NearestProgramUnit) {
  const Parsed_Unit unit(kProgramUnits, "/v/outer.2.ada");
  struct Case {
    const char* kind;
    // With nullptr the element is looked up by its kind alone.
    const char* text;
    const char* unit;  // first name of the program unit found
  };
  // A program unit is not its own answer while something encloses it: Proc gives Outer, and the
  // instantiation Inner gives Nested. The outermost body has nothing above it and gives itself.
  // The with clause stands before the body, outside its text, and still gives Outer.
  const Case cases[] = {
      {"AN_ASSIGNMENT_STATEMENT", "In_Block := 1;", "Proc"},
      {"A_VARIABLE_DECLARATION", "In_Block : Integer;", "Proc"},
      {"A_VARIABLE_DECLARATION", "Local : Integer;", "Proc"},
      {"AN_ASSIGNMENT_STATEMENT", "Level := 2;", "Worker"},
      {"A_VARIABLE_DECLARATION", "Level : Integer;", "Outer"},
      {"A_DEFINING_IDENTIFIER", "Level", "Outer"},
      {"A_PROCEDURE_INSTANTIATION", "procedure Inner is new Gen;", "Nested"},
      {"A_PROCEDURE_BODY_DECLARATION", nullptr, "Outer"},
      {"A_PACKAGE_BODY_DECLARATION", nullptr, "Outer"},  // the unit itself: no enclosing construct
      {"A_WITH_CLAUSE", "with Other;", "Outer"},
  };
  for (const Case& c : cases) {
    const Element e = c.text == nullptr ? unit.Of_Kind(c.kind) : unit.Of_Kind_With_Text(c.kind, c.text);
    const Element found = Lrm_Utilities::Is_Within_Program_Unit(e);
    // The next line takes the names of the element found, so a nil result must end the test here.
    ASSERT_FALSE(found.Is_Nil()) << c.kind;
    EXPECT_EQ(Asis_Text::Image(Asis_Declarations::Names(found).front()), c.unit) << c.kind << " " << (c.text ? c.text : "");
  }
  EXPECT_TRUE(Lrm_Utilities::Is_Within_Program_Unit(Asis::Nil_Element).Is_Nil());
}

// Containment includes the element itself and reaches down through more than one level: the
// assignment lies in a block inside Proc. The assignment in Worker is in a sibling body, and a nil
// element neither contains nor is contained.
TEST(Contains, SelfAndDescendantsOnly) {
  const Parsed_Unit unit(kProgramUnits, "/v/outer.2.ada");
  const Element proc = Declaration_Named(unit, "Proc");
  const Element in_block = unit.Of_Kind_With_Text("AN_ASSIGNMENT_STATEMENT", "In_Block := 1;");
  const Element level = unit.Of_Kind_With_Text("AN_ASSIGNMENT_STATEMENT", "Level := 2;");
  EXPECT_TRUE(Lrm_Utilities::Contains(proc, proc));
  EXPECT_TRUE(Lrm_Utilities::Contains(proc, in_block));
  EXPECT_FALSE(Lrm_Utilities::Contains(proc, level));
  EXPECT_FALSE(Lrm_Utilities::Contains(in_block, proc));
  EXPECT_FALSE(Lrm_Utilities::Contains(proc, Asis::Nil_Element));
  EXPECT_FALSE(Lrm_Utilities::Contains(Asis::Nil_Element, proc));
  // The same node of another parse of the same text is another element.
  const Parsed_Unit twin(kProgramUnits, "/v/outer.2.ada");
  EXPECT_FALSE(Lrm_Utilities::Contains(Declaration_Named(twin, "Proc"), in_block));
}

// The record definition lies between the type declaration and the component. Containment must look
// past it to connect the two, but does not report it as something the type contains. Asked about
// directly, it still contains itself and its component.
TEST(Contains, GroupingNodesAreSeenThroughButNeverFound) {
  const Parsed_Unit unit("package P is\n   type R is record\n      C : Integer;\n   end record;\nend P;\n",
                         "/v/p.1.ada");
  const Element type = unit.Of_Kind("A_FULL_TYPE_DECLARATION");
  const Element component = unit.Of_Kind("A_COMPONENT_DECLARATION");
  const Element grouping = unit.Of_Kind("A_RECORD_DEFINITION");
  // A nil element would make the negative expectation below hold for the wrong reason, because
  // nothing contains nil.
  ASSERT_FALSE(grouping.Is_Nil());
  EXPECT_TRUE(Lrm_Utilities::Contains(type, component));
  EXPECT_FALSE(Lrm_Utilities::Contains(type, grouping));
  EXPECT_TRUE(Lrm_Utilities::Contains(grouping, grouping));
  EXPECT_TRUE(Lrm_Utilities::Contains(grouping, component));
}

TEST(ElementLine, SpanOfTextOrNilSpan) {
  const Parsed_Unit unit("procedure P is\nbegin\n   if A /= B then\n      null;\n   end if;\nend P;\n",
                         "/v/p.2.ada");
  const Element call = unit.Of_Kind("A_FUNCTION_CALL");
  EXPECT_EQ(Lrm_Utilities::Element_Line(call), (Asis::Span{3, 7, 3, 12}));
  EXPECT_EQ(Lrm_Utilities::Last_Line_Of(unit.Of_Kind("AN_IF_STATEMENT")), 5);
  EXPECT_EQ(Lrm_Utilities::Element_Line(Asis::Nil_Element), Asis::Nil_Span);
}

// Implicit calls have no text of their own; the tree stands them in by
// calls whose tokens are taken away.
void Remove_Text(Parsed_Unit& unit, Element e) {
  // The node is changed inside the tree, so each Element that refers to it sees the change. Its
  // links to other nodes are left alone, which is what lets a span still be found from the
  // operands.
  Asis::Syntax::Node& node = unit.Mutable_Tree().nodes[e.node];
  node.first_token = Asis::Syntax::No_Token;
  node.last_token = Asis::Syntax::No_Token;
}

TEST(ElementLine, SpansOfImplicitCallsComeFromTheirOperands) {
  Parsed_Unit unit(
      "procedure P is\n"
      "begin\n"
      "   B := not (Left =\n"
      "      Right);\n"
      "   C := not D;\n"
      "   E := F (G);\n"
      "   pragma Assert (B);\n"
      "end P;\n",
      "/v/p.2.ada");
  // The elements are looked up while they still have text; once their tokens are gone, a search by
  // text could not find them.
  const Element negation = unit.Of_Kind_With_Text("A_FUNCTION_CALL", "not (Left =\n      Right)");
  const Element parenthesized = unit.Of_Kind("A_PARENTHESIZED_EXPRESSION");
  const Element equality = unit.Of_Kind_With_Text("A_FUNCTION_CALL", "Left =\n      Right");
  const Element not_d = unit.Of_Kind_With_Text("A_FUNCTION_CALL", "not D");
  const Element other_call = unit.Of_Kind_With_Text("A_FUNCTION_CALL", "F (G)");
  const Element pragma = unit.Of_Kind("A_PRAGMA");
  for (Element e : {negation, parenthesized, equality, not_d, other_call, pragma}) Remove_Text(unit, e);
  // not (Left = Right): from the left operand's first column to the right
  // operand's last.
  EXPECT_EQ(Lrm_Utilities::Element_Line(negation), (Asis::Span{3, 14, 4, 11}));
  EXPECT_EQ(Lrm_Utilities::Element_Line(parenthesized), (Asis::Span{3, 14, 4, 11}));
  EXPECT_EQ(Lrm_Utilities::Element_Line(equality), (Asis::Span{3, 14, 4, 11}));
  // The operand of a negation must itself be rebuilt: a name gives nothing.
  EXPECT_EQ(Lrm_Utilities::Element_Line(not_d), Asis::Nil_Span);
  EXPECT_EQ(Lrm_Utilities::Element_Line(other_call), Asis::Nil_Span);
  EXPECT_EQ(Lrm_Utilities::Element_Line(pragma), Asis::Nil_Span);
}

TEST(Sort, ByNamesOfDeclarationsAndTextOfOtherElements) {
  const Parsed_Unit unit(
      "with Zeta;\n"
      "with Alpha.Beta;\n"
      "with Alpha;\n"
      "package S is\n"
      "   Mike, Able : Integer;\n"
      "   Zulu : Integer;\n"
      "   Baker : Integer;\n"
      "   X : Integer;\n"
      "end S;\n",
      "/v/s.1.ada");
  // The list is read through its own position, so Reset has to come before the first Value. Texts
  // are returned to make a failure readable and to compare order alone.
  auto sorted = [](const std::vector<Element>& items) {
    std::vector<std::string> out;
    Ada_Program::Element_List list = Lrm_Utilities::Sort(Ada_Program::Element_List::From_Array(items));
    for (list.Reset(); !list.Done(); list.Next()) out.push_back(Asis_Text::Image(list.Value()));
    return out;
  };
  const Element S = unit.Top(Asis::Syntax::Role::UNIT_DECLARATION);
  // A declaration of several names is placed by its list of names as written: "Mike, Able" sorts
  // under M, after Baker.
  EXPECT_EQ(sorted(Asis_Declarations::Visible_Part_Declarative_Items(S)),
            (std::vector<std::string>{"Baker : Integer;", "Mike, Able : Integer;", "X : Integer;",
                                      "Zulu : Integer;"}));
  std::vector<Element> clauses;
  // The clauses are gathered in source order, Zeta first, so the list is not sorted to begin with.
  for (std::size_t i = 0; i < 3; ++i) clauses.push_back(unit.Top(Asis::Syntax::Role::CONTEXT_ITEM, i));
  // Clauses are compared by their whole text, which is why Alpha.Beta precedes Alpha: the dot
  // sorts before the semicolon.
  EXPECT_EQ(sorted(clauses), (std::vector<std::string>{"with Alpha.Beta;", "with Alpha;", "with Zeta;"}));
  EXPECT_TRUE(sorted({}).empty());
}

// Kind and text select an element, and name_text is what it must yield; an empty name_text marks
// an element that is not accepted as a name.
struct Name_Case {
  const char* kind;
  const char* text;
  const char* name_text;
};

class NameText : public ::testing::TestWithParam<Name_Case> {};

TEST_P(NameText, TextsOfNames) {
  // The unit is static so that it is parsed once, at the first case, and shared by the others.
  // That works because no case changes it.
  static const Parsed_Unit unit(
      "package Names.Child is\n"
      "   type T is ('c', Lit);\n"
      "   function \"and\" (L, R : T) return T;\n"
      "   X : T := A.B.C;\n"
      "   Y : T := A (1);\n"
      "   Z : T := P.all;\n"
      "end Names.Child;\n",
      "/v/names.child.1.ada");
  const Name_Case& c = GetParam();
  EXPECT_EQ(Lrm_Utilities::Name_Text(unit.Of_Kind_With_Text(c.kind, c.text)), c.name_text);
}

// A selected component gives its full dotted text, while a call, a dereference and a literal give
// nothing even where a name stands in front. Character literals and operator symbols keep their
// quotes.
INSTANTIATE_TEST_SUITE_P(Table, NameText,
                         ::testing::Values(Name_Case{"A_SELECTED_COMPONENT", "A.B.C", "A.B.C"},
                                           Name_Case{"AN_IDENTIFIER", "A", "A"},
                                           Name_Case{"A_FUNCTION_CALL", "A (1)", ""},
                                           Name_Case{"AN_EXPLICIT_DEREFERENCE", "P.all", ""},
                                           Name_Case{"AN_INTEGER_LITERAL", "1", ""},
                                           Name_Case{"A_DEFINING_IDENTIFIER", "X", "X"},
                                           Name_Case{"A_DEFINING_CHARACTER_LITERAL", "'c'", "'c'"},
                                           Name_Case{"A_DEFINING_ENUMERATION_LITERAL", "Lit", "Lit"},
                                           Name_Case{"A_DEFINING_OPERATOR_SYMBOL", "\"and\"", "\"and\""},
                                           Name_Case{"A_DEFINING_EXPANDED_NAME", "Names.Child", "Names.Child"}));

// The flag chooses between capitalized parts and all capitals; the spelling in the source counts
// for neither. Names declared together are joined by a comma and a blank.
TEST(NameImage, CaseAndNil) {
  const Parsed_Unit unit("package text_io is\n   put_line, NEW_LINE : Integer;\nend text_io;\n",
                         "/v/text_io.1.ada");
  const Element unit_name = unit.Of_Kind_With_Text("A_DEFINING_IDENTIFIER", "text_io");
  EXPECT_EQ(Lrm_Utilities::Name_Image(unit_name, true), "Text_Io");
  EXPECT_EQ(Lrm_Utilities::Name_Image(unit_name, false), "TEXT_IO");
  const Element two_names = Declaration_Named(unit, "put_line");
  EXPECT_EQ(Lrm_Utilities::Name_Image(two_names, true), "Put_Line, New_Line");
  EXPECT_EQ(Lrm_Utilities::Name_Image(two_names, false), "PUT_LINE, NEW_LINE");
  EXPECT_EQ(Lrm_Utilities::Name_Image(Asis::Nil_Element, true), "");
  // An element without names gives the empty text in either case.
  EXPECT_EQ(Lrm_Utilities::Name_Image(unit.Of_Kind("AN_IDENTIFIER"), true), "");
  EXPECT_EQ(Lrm_Utilities::Name_Image(unit.Of_Kind("AN_IDENTIFIER"), false), "");
}

TEST(NameImage, OverloadSuffixOnlyWhenTheSwitchAsks) {
  const Parsed_Unit unit(
      "package Over is\n"
      "   procedure Put (X : Integer);\n"
      "   pragma Inline (Put);\n"
      "   procedure Put (X : Float);\n"
      "   procedure put (X : Boolean);\n"
      "   procedure Single;\n"
      "   V : Integer;\n"
      "end Over;\n",
      "/v/over.1.ada");
  const Element first = Declaration_Named(unit, "Put", 0);
  const Element second = Declaration_Named(unit, "Put", 1);
  // The exact comparison in Declaration_Named makes this the third procedure, not the first Put.
  const Element lower = Declaration_Named(unit, "put");
  EXPECT_EQ(Lrm_Utilities::Name_Image(second, true), "Put");  // built-in value: no suffix
  // The switch is global, so the result without a suffix has to be checked before this line.
  Analysis_Switches::COMPUTE_OVERLOAD_NICKNAMES = true;
  EXPECT_EQ(Lrm_Utilities::Name_Image(first, true), "Put'N(1)");
  EXPECT_EQ(Lrm_Utilities::Name_Image(second, false), "PUT'N(2)");
  EXPECT_EQ(Lrm_Utilities::Name_Image(Asis_Declarations::Names(second).front(), true), "Put'N(2)");
  EXPECT_EQ(Lrm_Utilities::Name_Image(lower, true), "Put");  // names are compared exactly
  EXPECT_EQ(Lrm_Utilities::Name_Image(Declaration_Named(unit, "Single"), true), "Single");
  EXPECT_EQ(Lrm_Utilities::Name_Image(Declaration_Named(unit, "V"), true), "V");
  // Puts the switch back, since later tests in the same process would otherwise get suffixed
  // names.
  Analysis_Switches::Set_Built_In_Values();
}

TEST(OutermostName, ClimbsSelectionsAndIndexingOfTheName) {
  Parsed_Unit unit("procedure P is begin X := A (I).B + C (J); end P;\n", "/v/p.2.ada");
  // Settle A (I) as an indexed component, as name resolution would.
  const Element call = unit.Of_Kind("A_FUNCTION_CALL");
  // A (I) reads the same as a call and as an indexed component, and is parsed as a call. Settle
  // changes the node in place and has to run before the climb from A, which would otherwise stop
  // as it does for C.
  Asis::Syntax::Settle(unit.Mutable_Tree(), call.node, Asis::Syntax::Settled_Form::INDEXED_COMPONENT);
  const Element a = unit.Of_Kind_With_Text("AN_IDENTIFIER", "A");
  const Element i = unit.Of_Kind_With_Text("AN_IDENTIFIER", "I");
  const Element b = unit.Of_Kind_With_Text("AN_IDENTIFIER", "B");
  EXPECT_EQ(Asis_Text::Image(Lrm_Utilities::Outermost_Name(a)), "A (I).B");
  EXPECT_EQ(Asis_Text::Image(Lrm_Utilities::Outermost_Name(b)), "A (I).B");
  EXPECT_EQ(Lrm_Utilities::Outermost_Name(i), i);
  // C (J) is still a call: its prefix is not climbed out of.
  const Element c = unit.Of_Kind_With_Text("AN_IDENTIFIER", "C");
  EXPECT_EQ(Lrm_Utilities::Outermost_Name(c), c);
}

// The called name leaves out the parameters, for a procedure call statement as for a function
// call. An element that is no call raises an exception instead of giving nil.
TEST(CalledNameOf, CallsOnly) {
  const Parsed_Unit unit("procedure P is begin Q (1); X := F (2); end P;\n", "/v/p.2.ada");
  EXPECT_EQ(Asis_Text::Image(Lrm_Utilities::Called_Name_Of(unit.Of_Kind("A_PROCEDURE_CALL_STATEMENT"))), "Q");
  EXPECT_EQ(Asis_Text::Image(Lrm_Utilities::Called_Name_Of(unit.Of_Kind("A_FUNCTION_CALL"))), "F");
  EXPECT_THROW(Lrm_Utilities::Called_Name_Of(unit.Of_Kind("AN_INTEGER_LITERAL")), Asis::Asis_Inappropriate_Element);
}

}  // namespace
