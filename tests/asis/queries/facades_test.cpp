// The query facades over a parsed unit: each case finds an element by its
// kind and the start of its text, asks one query and compares the text of
// the answer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_representation_clauses.h"
#include "asis/asis_statements.h"
#include "asis/asis_text.h"
#include "asis/asis_type_definitions.h"
#include "asis/syntax/parser.h"
#include "asis/traverse_element.h"
#include "asis/unit_elements.h"

namespace {

using Asis::Element;
using Asis::Element_Kinds;
using Asis::Traverse_Control;

constexpr const char* Unit_Text = R"ada(with Ada.Text_IO, Interfaces;
use Ada.Text_IO;
package body Shapes is
   type Color is (Red, Green, Blue);
   for Color use (Red => 1, Green => 2, Blue => 4);
   type Grid is array (1 .. 10, Color) of Integer;
   type Table is array (Positive range <>) of Character;
   type Shape (Kind : Color := Red; Size : Natural) is record
      Name : String (1 .. 8);
      case Kind is
         when Red => Radius : Float;
         when others => null;
      end case;
   end record;
   for Shape use record
      Size at 0 range 0 .. 31;
   end record;
   type Ref is access all Shape;
   subtype Small is Integer range 0 .. 9;
   A, B : Integer := 0;
   Limit : constant Small := 5;
   Line : String renames Ada.Text_IO.Name;
   procedure Move (X : in out Integer; Y : Integer; Z : out Float; R : access Shape) is
      Count : Natural;
   begin
      Outer : for I in 1 .. Limit loop
         exit Outer when I > X;
         <<Again>> X := X + I;
      end loop Outer;
      case Y is
         when 1 | 2 => null;
         when 3 .. 5 => raise Constraint_Error;
         when others => Z := Float (Y);
      end case;
   exception
      when E : Constraint_Error | Program_Error => raise;
      when others => null;
   end Move;
   function Area (S : Shape) return Float is
   begin
      if S.Kind = Red and then S.Size > 0 then
         return 3.0 * S.Radius ** 2;
      elsif S.Size in 1 .. 5 then
         return 1.0;
      else
         return Float'(0.0);
      end if;
   end Area;
end Shapes;
pragma Elaborate_Body;
)ada";

// The unit is parsed once, on the first call, and the static pointer keeps the tree until the
// program ends. Elements point into the tree, so they stay usable after this function returns, and
// elements from separate calls can be compared with each other.
std::shared_ptr<Asis::Syntax::Tree> Parsed() {
  static std::shared_ptr<Asis::Syntax::Tree> tree = Asis::Syntax::Parse_Unit("/v.wrk/shapes.2.ada", Unit_Text);
  return tree;
}

Element Unit_Declaration() { return Unit_Elements::Unit_Declaration(*Parsed()); }

// The first element of Tree, in walk order, of the kind whose text starts
// with Text.
Element Find_In(const Asis::Syntax::Tree& tree, Element_Kinds kind, const std::string& text) {
  // The callbacks capture nothing, so the wanted kind, the wanted text and the result travel
  // through the walk in this state.
  struct State {
    Element_Kinds kind;
    std::string text;
    Element found;
  } state{kind, text, Asis::Nil_Element};
  auto pre = [](Element e, Traverse_Control& control, State& s) {
    // rfind with position 0 can match only at the start, which makes this a prefix test. Kind and
    // text are both needed: "when others" begins a variant, a case alternative and an exception
    // handler in the same unit.
    if (Asis_Elements::Element_Kind(e) == s.kind && Asis_Text::Image(e).rfind(s.text, 0) == 0) {
      s.found = e;
      // Without the stop, the walk would go on and a later match would overwrite the first one.
      control = Traverse_Control::TERMINATE_IMMEDIATELY;
    }
  };
  auto post = [](Element, Traverse_Control&, State&) {};
  Traverse_Control control = Traverse_Control::CONTINUE;
  // Context clauses are not below the unit declaration, so each is walked as a root of its own,
  // ahead of the declaration.
  for (Element top : Unit_Elements::Context_Clause_Elements(tree, true)) {
    Asis::Traverse_Element(top, control, state, pre, post);
    // Returning at once also keeps the control value that ended this walk from being handed to the
    // next one.
    if (!state.found.Is_Nil()) return state.found;
  }
  Asis::Traverse_Element(Unit_Elements::Unit_Declaration(tree), control, state, pre, post);
  // A miss is reported here but does not end the test. The caller still gets Nil_Element and has
  // to cope with it.
  EXPECT_FALSE(state.found.Is_Nil()) << "no " << Asis::Image(kind) << " starting " << text;
  return state.found;
}

Element Find(Element_Kinds kind, const std::string& text) { return Find_In(*Parsed(), kind, text); }

// Joins the texts with a bar, so one string shows the number, order and wording of the parts: the
// names of "A, B : Integer := 0;" become "A | B". No elements give an empty string.
std::string Texts(const std::vector<Element>& elements) {
  std::string result;
  for (Element e : elements) result += (result.empty() ? "" : " | ") + Asis_Text::Image(e);
  return result;
}

// The kind and the start of the text select the element. The query turns its answer into a string,
// so queries with different result types fit in one table.
struct Case {
  Element_Kinds kind;
  std::string at;
  std::function<std::string(Element)> query;
  std::string expected;
};

std::string One(Element e) { return Asis_Text::Image(e); }

// Runs each case on its own, so one failure does not hide the cases after it.
void Check_Cases(const Asis::Syntax::Tree& tree, const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    const Element e = Find_In(tree, c.kind, c.at);
    // Find_In has already reported the miss, and asking the query about a nil element would only
    // add a second, misleading failure.
    if (e.Is_Nil()) continue;
    try {
      EXPECT_EQ(c.query(e), c.expected) << c.at;
    } catch (const std::exception& failure) {
      // A facade refuses an unsuitable element by throwing. Catching that here names the case and
      // lets the loop go on, where an escaped exception would end the whole test.
      ADD_FAILURE() << c.at << ": " << failure.what();
    }
  }
}

TEST(Facades, QueriesAnswerWithTheRightParts) {
  using namespace Asis_Declarations;
  namespace S = Asis_Statements;
  namespace T = Asis_Type_Definitions;
  namespace X = Asis_Expressions;
  namespace R = Asis_Representation_Clauses;
  const Element_Kinds D = Element_Kinds::A_DECLARATION;
  // Expected texts follow the extent of each element. Parameters and discriminants come without
  // the semicolon that separates them, while declarations and record components keep the one that
  // ends them. "A, B" is a single declaration with two names, so Names gives two elements but the
  // definition and the initial value are one each.
  const std::vector<Case> cases = {
      {D, "A, B", [](Element e) { return Texts(Names(e)); }, "A | B"},
      {D, "A, B", [](Element e) { return One(Object_Declaration_Definition(e)); }, "Integer"},
      {D, "A, B", [](Element e) { return One(Initial_Value(e)); }, "0"},
      {D, "Limit", [](Element e) { return One(Type_Mark(e)); }, "Small"},
      {D, "Line", [](Element e) { return One(Renamed_Entity(e)); }, "Ada.Text_IO.Name"},
      {D, "Line", [](Element e) { return One(Type_Mark(e)); }, "String"},
      {D, "procedure Move",
       [](Element e) { return Texts(Parameters(e)); },
       "X : in out Integer | Y : Integer | Z : out Float | R : access Shape"},
      {D, "R : access", [](Element e) { return One(Type_Mark(e)); }, "Shape"},
      {D, "function Area", [](Element e) { return One(Return_Type(e)); }, "Float"},
      {D, "procedure Move",
       [](Element e) { return Texts(S::Declarative_Items(Subprogram_Body_Block(e))); }, "Count : Natural;"},
      {D, "procedure Move",
       [](Element e) { return std::to_string(S::Block_Exception_Handlers(Subprogram_Body_Block(e)).size()); }, "2"},
      {D, "type Shape", [](Element e) { return Texts(T::Discriminants(e)); },
       "Kind : Color := Red | Size : Natural"},
      {D, "type Color", [](Element e) { return Texts(T::Enumeration_Literal_Names(Type_Declaration_Definition(e))); },
       "Red | Green | Blue"},
      {D, "type Grid", [](Element e) { return Texts(T::Discrete_Ranges(Type_Declaration_Definition(e))); },
       "1 .. 10 | Color"},
      {D, "type Grid", [](Element e) { return One(T::Component_Subtype_Indication(Type_Declaration_Definition(e))); },
       "Integer"},
      {D, "type Table", [](Element e) { return Texts(T::Index_Subtype_Definitions(Type_Declaration_Definition(e))); },
       "Positive"},
      {D, "type Ref", [](Element e) { return One(T::Access_To(Type_Declaration_Definition(e))); }, "Shape"},
      {D, "subtype Small",
       [](Element e) {
         // The bounds lie three steps below the declaration: its definition, the subtype
         // indication in that, then the constraint. For Small the constraint is range 0 .. 9, and
         // the missing spaces in the expected text come from the joining here.
         const Element c = T::Subtype_Constraint(T::Subtype_Definition_Subtype_Indication(Type_Declaration_Definition(e)));
         return One(T::Lower_Bound(c)) + ".." + One(T::Upper_Bound(c));
       },
       "0..9"},
      {Element_Kinds::A_TYPE_DEFINITION, "record",
       [](Element e) { return Texts(T::Record_Components(e)); },
       "Name : String (1 .. 8); | case Kind is\n         when Red => Radius : Float;\n         when others => null;\n      end case;"},
      {Element_Kinds::A_VARIANT_PART, "case Kind",
       [](Element e) { return One(T::Corresponding_Discriminant_Simple_Name(e)); }, "Kind"},
      {Element_Kinds::A_VARIANT, "when Red",
       [](Element e) { return Texts(T::Variant_Choices(e)) + " / " + Texts(T::Variant_Components(e)); },
       "Red / Radius : Float;"},
      {Element_Kinds::A_STATEMENT, "Outer : for",
       [](Element e) { return One(S::Loop_Simple_Name(e)); }, "Outer"},
      {Element_Kinds::A_STATEMENT, "Outer : for",
       [](Element e) { return One(S::Loop_Parameter_Range(S::For_Loop_Parameter_Specification(e))); }, "1 .. Limit"},
      {Element_Kinds::A_STATEMENT, "exit",
       [](Element e) { return One(S::Exit_Loop_Name(e)) + " when " + One(S::Exit_Condition(e)); }, "Outer when I > X"},
      {Element_Kinds::A_STATEMENT, "<<Again>>",
       [](Element e) { return Texts(S::Label_Names(e)) + " / " + One(S::Object_Assigned_To(e)) + " := " +
                              One(S::Assignment_Expression(e)); },
       "Again / X := X + I"},
      {Element_Kinds::A_STATEMENT, "case Y",
       [](Element e) { return One(S::Case_Expression(e)) + " / " + std::to_string(S::Case_Statement_Alternatives(e).size()); },
       "Y / 3"},
      {Element_Kinds::A_CASE_STATEMENT_ALTERNATIVE, "when 1",
       [](Element e) { return Texts(S::Case_Statement_Alternative_Choices(e)); }, "1 | 2"},
      {Element_Kinds::A_CASE_STATEMENT_ALTERNATIVE, "when 3",
       [](Element e) { return One(T::Choice_Discrete_Range(S::Case_Statement_Alternative_Choices(e).front())); },
       "3 .. 5"},
      {Element_Kinds::A_STATEMENT, "raise Constraint_Error",
       [](Element e) { return One(S::Raised_Exception(e)); }, "Constraint_Error"},
      {Element_Kinds::AN_EXCEPTION_HANDLER, "when E",
       [](Element e) { return Texts(S::Exception_Choices(e)) + " / " + One(S::Choice_Parameter_Specification(e)); },
       "Constraint_Error | Program_Error / E"},
      {Element_Kinds::AN_EXCEPTION_HANDLER, "when others",
       [](Element e) { return std::string(S::Is_Others_Handler(e) ? "others" : "named"); }, "others"},
      {Element_Kinds::A_STATEMENT, "if S.Kind",
       [](Element e) { return One(S::Condition_Expression(S::If_Statement_Arms(e)[1])); }, "S.Size in 1 .. 5"},
      {Element_Kinds::AN_EXPRESSION, "S.Kind = Red and then",
       [](Element e) { return One(X::Special_Operation_Left_Hand_Side(e)) + " / " +
                              One(X::Short_Circuit_Operation_Right_Hand_Side(e)); },
       "S.Kind = Red / S.Size > 0"},
      {Element_Kinds::AN_EXPRESSION, "S.Size in",
       [](Element e) { return One(X::In_Range_Operation_Right_Hand_Side(e)); }, "1 .. 5"},
      {Element_Kinds::AN_EXPRESSION, "S.Kind = Red and then",
       [](Element e) { return Texts(X::Function_Call_Parameters(X::Special_Operation_Left_Hand_Side(e))); },
       "S.Kind | Red"},
      {Element_Kinds::A_PARAMETER_ASSOCIATION, "S.Kind",
       [](Element e) {
         // The operands of an infix operator count as parameter associations of a call, so S.Kind
         // in "S.Kind = Red" is found as an association. It has to be unwrapped to its expression
         // before Prefix and Selector apply.
         const Element name = S::Actual_Parameter(e);
         return One(X::Prefix(name)) + " . " + One(X::Selector(name));
       },
       "S . Kind"},
      {Element_Kinds::AN_EXPRESSION, "Float'(0.0)",
       [](Element e) { return One(X::Type_Mark(e)) + " ' " + One(X::Converted_Or_Qualified_Expression(e)); },
       "Float ' (0.0)"},
      {Element_Kinds::A_REPRESENTATION_CLAUSE, "for Color",
       [](Element e) { return One(R::Representation_Clause_Name(e)); }, "Color"},
      {Element_Kinds::A_REPRESENTATION_CLAUSE, "for Shape",
       [](Element e) {
         // front needs at least one component clause; the clause for Shape has exactly one. Its 0
         // after "at" is the relative address, and 0 and 31 are the first and last bit.
         const Element c = R::Component_Clauses(e).front();
         return One(R::Component_Clause_Component_Name(c)) + " at " + One(R::Component_Clause_Relative_Address(c)) +
                " range " + One(R::Component_Clause_First_Bit(c)) + " .. " + One(R::Component_Clause_Last_Bit(c));
       },
       "Size at 0 range 0 .. 31"},
      {Element_Kinds::A_WITH_CLAUSE, "with",
       [](Element e) { return Texts(Unit_Elements::Referenced_Uses(e)); }, "Ada.Text_IO | Interfaces"},
  };
  Check_Cases(*Parsed(), cases);
}

constexpr const char* Generic_Text = R"ada(generic
   type Item is private;
   with function "<" (L, R : Item) return Boolean is <>;
package Sorting.Lists is
   task type Worker (Id : Natural) is
      entry Start (N : Integer);
   private
      entry Stop;
   end Worker;
   protected Lock is
      procedure Seize;
   private
      Held : Boolean := False;
   end Lock;
   package Int_Lists is new Lists (Integer, "<" => "<");
   pragma Inline (Seize, Check => True);
end Sorting.Lists;
)ada";

// The select statement has a guarded arm, an "or" arm with two statements and an "else" arm, so
// the arm kinds and statement lists can be told apart. The declare block inside the while loop
// checks that a compound statement comes back as one element.
constexpr const char* Subunit_Text = R"ada(separate (P)
task body T is
begin
   loop
      select
         when Ready => accept Start (N : Integer) do
            Count := N;
         end Start;
      or
         delay 1.0;
         exit;
      else
         null;
      end select;
      while X loop declare Y : Integer; begin null; end; end loop;
   end loop;
end T;
)ada";

TEST(Facades, TaskingGenericAndSubunitShapes) {
  using namespace Asis_Declarations;
  namespace S = Asis_Statements;
  const Element_Kinds D = Element_Kinds::A_DECLARATION;
  // The local pointer owns the tree, so it has to outlive the elements that the cases find in it.
  auto generic = Asis::Syntax::Parse_Unit("/v.wrk/sorting-lists.1.ada", Generic_Text);
  // The package is found under "generic" because its text starts with the formal part. A task
  // gives its visible and private items through two queries, while Protected_Elements returns both
  // in one list: Seize, then the private Held.
  Check_Cases(*generic,
              {
                  {D, "generic", [](Element e) { return Texts(Generic_Formal_Parameters(e)); },
                   "type Item is private; | with function \"<\" (L, R : Item) return Boolean is <>;"},
                  {D, "generic", [](Element e) { return Texts(Names(e)); }, "Sorting.Lists"},
                  {D, "with function", [](Element e) { return std::string(Is_Operator_Definition(e) ? "op" : "-"); },
                   "op"},
                  {D, "task type Worker", [](Element e) { return Texts(Task_Declaration_Declarative_Items(e)); },
                   "entry Start (N : Integer);"},
                  {D, "task type Worker", [](Element e) { return Texts(Task_Declaration_Private_Items(e)); },
                   "entry Stop;"},
                  {D, "task type Worker", [](Element e) { return Texts(Asis_Type_Definitions::Discriminants(e)); },
                   "Id : Natural"},
                  {D, "protected Lock", [](Element e) { return Texts(Protected_Elements(e)); },
                   "procedure Seize; | Held : Boolean := False;"},
                  {D, "package Int_Lists", [](Element e) { return One(Generic_Unit_Name(e)); }, "Lists"},
                  {D, "package Int_Lists",
                   [](Element e) {
                     // The brackets keep each pair apart and make a missing formal visible. The
                     // positional Integer has no formal name and gives [=>Integer], while the
                     // named one gives ["<"=>"<"].
                     std::string r;
                     for (Element a : Generic_Parameters(e)) {
                       r += "[" + One(S::Formal_Parameter(a)) + "=>" + One(S::Actual_Parameter(a)) + "]";
                     }
                     return r;
                   },
                   "[=>Integer][\"<\"=>\"<\"]"},
                  {Element_Kinds::A_PRAGMA, "pragma Inline",
                   [](Element e) {
                     // The arguments come back whole, so a named one keeps its name and arrow:
                     // "Check => True".
                     return Asis_Elements::Name(e) + " " + Texts(Asis_Elements::Pragma_Argument_Associations(e));
                   },
                   "Inline Seize | Check => True"},
              });

  auto subunit = Asis::Syntax::Parse_Unit("/v.wrk/p-t.2.ada", Subunit_Text);
  // The unit declaration of a subunit is the task body itself; the parent named in "separate (P)"
  // shows only through Is_Subunit.
  const Element body = Unit_Elements::Unit_Declaration(*subunit);
  EXPECT_TRUE(Is_Subunit(body));
  EXPECT_FALSE(Is_Spec(body));
  // The body is given as a block statement although the source has no declare block there, so the
  // block queries also work on bodies.
  EXPECT_EQ(S::Kind(Task_Body_Block(body)), Asis::Statement_Kinds::A_BLOCK_STATEMENT);
  // "select" is looked up twice with different kinds. As a statement it is the whole select; as an
  // arm it is the first arm, whose text also begins at that keyword and whose guard is Ready.
  Check_Cases(*subunit,
              {
                  {Element_Kinds::A_STATEMENT, "select",
                   [](Element e) {
                     std::string r;
                     // Each arm is written as its kind and its statements. The guard is not among
                     // the statements, so the first arm begins with accept, and the "or" arm lists
                     // its delay and its exit separately.
                     for (Element arm : S::Statement_Paths(e)) {
                       r += "[" + std::string(Asis::Image(S::Select_Statement_Arm_Kind(arm))) + ": " +
                            Texts(S::Select_Arm_Statements(arm)) + "]";
                     }
                     return r;
                   },
                   "[A_SELECTIVE_ACCEPT_SELECT_ARM: accept Start (N : Integer) do\n            Count := N;\n"
                   "         end Start;][A_SELECTIVE_ACCEPT_OR_ARM: delay 1.0; | exit;]"
                   "[A_SELECTIVE_ACCEPT_ELSE_ARM: null;]"},
                  {Element_Kinds::A_SELECT_STATEMENT_ARM, "select",
                   [](Element e) { return One(S::Guard(e)); }, "Ready"},
                  {Element_Kinds::A_STATEMENT, "accept Start",
                   [](Element e) { return One(S::Accept_Entry_Direct_Name(e)) + " " + Texts(S::Accept_Parameters(e)); },
                   "Start N : Integer"},
                  {Element_Kinds::A_STATEMENT, "while X",
                   [](Element e) { return One(S::While_Condition(e)) + " / " + Texts(S::Loop_Statements(e)); },
                   "X / declare Y : Integer; begin null; end;"},
              });
}

TEST(Facades, KindsOfParsedElements) {
  using Asis::Declaration_Kinds;
  EXPECT_EQ(Asis_Declarations::Kind(Unit_Declaration()), Declaration_Kinds::A_PACKAGE_BODY_DECLARATION);
  EXPECT_EQ(Asis_Declarations::Kind(Find(Element_Kinds::A_DECLARATION, "Limit")),
            Declaration_Kinds::A_CONSTANT_DECLARATION);
  // The text of a loop parameter starts at its name, not at the keyword "for", and it is found as
  // a declaration.
  EXPECT_EQ(Asis_Declarations::Kind(Find(Element_Kinds::A_DECLARATION, "I in")),
            Declaration_Kinds::A_LOOP_PARAMETER_SPECIFICATION);
  EXPECT_EQ(Asis_Statements::Kind(Find(Element_Kinds::A_STATEMENT, "Outer : for")),
            Asis::Statement_Kinds::A_LOOP_STATEMENT);
  EXPECT_EQ(Asis_Type_Definitions::Kind(Find(Element_Kinds::A_TYPE_DEFINITION, "array (Positive")),
            Asis::Type_Definition_Kinds::AN_ARRAY_TYPE_DEFINITION);
  // The two array types differ in their index part: "Positive range <>" leaves the bounds open,
  // while "1 .. 10, Color" fixes them.
  EXPECT_FALSE(Asis_Type_Definitions::Is_Constrained_Array(Find(Element_Kinds::A_TYPE_DEFINITION, "array (Positive")));
  EXPECT_TRUE(Asis_Type_Definitions::Is_Constrained_Array(Find(Element_Kinds::A_TYPE_DEFINITION, "array (1")));
  EXPECT_EQ(Asis_Type_Definitions::Access_Type_Kind(Find(Element_Kinds::A_TYPE_DEFINITION, "access all")),
            Asis::Access_Type_Kinds::AN_ACCESS_ALL_TYPE);
  EXPECT_EQ(Asis_Representation_Clauses::Kind(Find(Element_Kinds::A_REPRESENTATION_CLAUSE, "for Color")),
            Asis::Representation_Clause_Kinds::AN_ENUMERATION_REPRESENTATION_CLAUSE);
  // The power operator binds tighter than the product, so 3.0 * S.Radius ** 2 is a multiplication
  // at the top. The prefix of such a call is its operator.
  EXPECT_EQ(Asis_Expressions::Operator_Kind(Asis_Expressions::Prefix(Find(Element_Kinds::AN_EXPRESSION, "3.0 * S"))),
            Asis::Operator_Kinds::A_MULTIPLY_OPERATOR);
  EXPECT_EQ(Asis_Expressions::Special_Operation_Kind(Find(Element_Kinds::AN_EXPRESSION, "S.Size in")),
            Asis::Special_Operation_Kinds::AN_IN_RANGE);
  EXPECT_EQ(Asis_Elements::Pragma_Kind(Unit_Elements::Compilation_Pragmas(*Parsed()).front()),
            Asis::Pragma_Kinds::AN_ELABORATE_BODY_PRAGMA);

  // The two arrays are read in step and the loop runs to 4, so a new mode needs an entry in both
  // and a larger bound. Y is written without a mode and must give the default literal.
  const char* modes[] = {"X", "Y", "Z", "R"};
  const Asis::Mode_Kinds expected[] = {Asis::Mode_Kinds::AN_IN_OUT_MODE, Asis::Mode_Kinds::A_DEFAULT_IN_MODE,
                                       Asis::Mode_Kinds::AN_OUT_MODE, Asis::Mode_Kinds::AN_ACCESS_MODE};
  for (int i = 0; i < 4; ++i) {
    // The added " :" makes the search text the whole parameter name, so "X" cannot match a longer
    // name that starts with X.
    EXPECT_EQ(Asis_Declarations::Parameter_Kind(Find(Element_Kinds::A_DECLARATION, std::string(modes[i]) + " :")),
              expected[i])
        << modes[i];
  }
}

TEST(Facades, UnitLevelElementsAndEnclosingElements) {
  EXPECT_EQ(Texts(Unit_Elements::Context_Clause_Elements(*Parsed())), "with Ada.Text_IO, Interfaces; | use Ada.Text_IO;");
  EXPECT_EQ(Texts(Unit_Elements::Compilation_Pragmas(*Parsed())), "pragma Elaborate_Body;");
  // The unit declaration is the top of its tree, so going up from it gives a nil element, which
  // ends an upward loop.
  EXPECT_TRUE(Asis_Elements::Enclosing_Element(Unit_Declaration()).Is_Nil());

  // A body block's parent is its body; a discriminant's is its type.
  const Element move = Find(Element_Kinds::A_DECLARATION, "procedure Move");
  const Element block = Asis_Declarations::Subprogram_Body_Block(move);
  EXPECT_EQ(Asis_Statements::Kind(block), Asis::Statement_Kinds::A_BLOCK_STATEMENT);
  EXPECT_EQ(Asis_Elements::Enclosing_Element(block), move);
  const Element size = Find(Element_Kinds::A_DECLARATION, "Size : Natural");
  // The start of the text is enough to recognise the type declaration, whose full text runs over
  // several lines.
  EXPECT_EQ(Asis_Text::Image(Asis_Elements::Enclosing_Element(size)).rfind("type Shape", 0), 0u);
}

TEST(Facades, InappropriateElementsAreRefused) {
  // The loop is a statement and the name is an expression, so between them they give the queries
  // below elements of an unsuitable kind.
  const Element loop = Find(Element_Kinds::A_STATEMENT, "Outer : for");
  const Element name = Asis_Statements::Actual_Parameter(Find(Element_Kinds::A_PARAMETER_ASSOCIATION, "S.Kind"));
  EXPECT_THROW(Asis_Declarations::Names(loop), Asis::Asis_Inappropriate_Element);
  // The loop is a statement, but not an exit statement. The query checks the exact statement kind,
  // not just the element kind.
  EXPECT_THROW(Asis_Statements::Exit_Loop_Name(loop), Asis::Asis_Inappropriate_Element);
  // A package body is a body as well, yet only a subprogram body is accepted here.
  EXPECT_THROW(Asis_Declarations::Subprogram_Body_Block(Unit_Declaration()), Asis::Asis_Inappropriate_Element);
  EXPECT_THROW(Asis_Type_Definitions::Lower_Bound(name), Asis::Asis_Inappropriate_Element);
  EXPECT_THROW(Asis_Elements::Name(name), Asis::Asis_Inappropriate_Element);
  // A nil element is refused like one of the wrong kind, so callers have to test optional answers
  // before passing them on.
  EXPECT_THROW(Asis_Declarations::Names(Asis::Nil_Element), Asis::Asis_Inappropriate_Element);
  // Kind queries answer the "not a" literal instead.
  EXPECT_EQ(Asis_Declarations::Kind(loop), Asis::Declaration_Kinds::NOT_A_DECLARATION);
  EXPECT_EQ(Asis_Expressions::Kind(loop), Asis::Expression_Kinds::NOT_AN_EXPRESSION);
  EXPECT_EQ(Asis_Elements::Pragma_Kind(loop), Asis::Pragma_Kinds::NOT_A_PRAGMA);
  // Optional parts answer Nil_Element.
  EXPECT_TRUE(Asis_Statements::Raised_Exception(Find(Element_Kinds::A_STATEMENT, "raise;")).Is_Nil());
  EXPECT_TRUE(Asis_Declarations::Initial_Value(Find(Element_Kinds::A_DECLARATION, "Count")).Is_Nil());
}

TEST(Facades, TextLinesOfAUnit) {
  const Element move = Find(Element_Kinds::A_DECLARATION, "procedure Move");
  // Lines are counted from 1 at the start of the unit text, with the context clauses included.
  EXPECT_EQ(Asis_Text::First_Line_Number(move), 23);
  // A last line just before the first one asks for an empty range, which is valid and gives no
  // lines.
  EXPECT_EQ(Asis_Text::Lines(move, 1, 0).size(), 0u);
  EXPECT_EQ(Asis_Text::Image(Asis_Text::Lines(move, 3, 3).front()), "package body Shapes is");
  EXPECT_THROW(Asis_Text::Lines(move, 0, 2), Asis::Asis_Inappropriate_Line_Number);
  EXPECT_THROW(Asis_Text::Lines(move, 40, 400), Asis::Asis_Inappropriate_Line_Number);
  EXPECT_THROW(Asis_Text::Lines(Asis::Nil_Element, 1, 1), Asis::Asis_Inappropriate_Element);
}

}  // namespace

namespace {

// Adds an element before its children and takes the children in order, which is the order in which
// a walk enters them.
void Collect(Element e, std::vector<Element>& out) {
  out.push_back(e);
  for (Element c : Asis_Elements::Child_Elements(e)) Collect(c, out);
}

// The walk visits exactly the elements that Child_Elements shows, in the same
// order, each with its Enclosing_Element as the element entered before it.
TEST(Facades, WalkAgreesWithChildrenAndParents) {
  const Element top = Unit_Declaration();
  std::vector<Element> expected;
  Collect(top, expected);

  // The open list works as a stack of the elements entered but not yet left, so its last entry is
  // the parent that the walk implies.
  struct State {
    std::vector<Element> visited;
    std::vector<Element> open;
    int parent_mismatches = 0;
  } state;
  auto pre = [&top](Element e, Traverse_Control&, State& s) {
    // When the body block of Move is entered, the last open element has to be Move, which is also
    // what Enclosing_Element gives. Mismatches are counted so that the walk can finish and report
    // once.
    if (!s.open.empty() && !(Asis_Elements::Enclosing_Element(e) == s.open.back())) ++s.parent_mismatches;
    // An empty stack means a root is being entered, and only the starting element may be one.
    if (s.open.empty() && !(e == top)) ++s.parent_mismatches;
    s.visited.push_back(e);
    // The push has to come after the checks, or the element would be compared with itself as its
    // own parent.
    s.open.push_back(e);
  };
  // pop_back needs a non-empty stack, so this relies on each post call following the pre call of
  // the same element.
  auto post = [](Element, Traverse_Control&, State& s) { s.open.pop_back(); };
  Traverse_Control control = Traverse_Control::CONTINUE;
  Asis::Traverse_Element(top, control, state, pre, post);
  EXPECT_EQ(state.visited, expected);
  EXPECT_EQ(state.parent_mismatches, 0);
  // Anything still open here would mean that an element was entered but never left.
  EXPECT_TRUE(state.open.empty());
}

}  // namespace
