/*
 * Answers structural queries on statements and their parts by checking the element's kind and then
 * fetching the child, or the list of children, stored under one role. Larger constructs are read
 * in steps: a statement query yields arms, alternatives or handlers, and these are the arguments
 * of further queries for conditions, choices and statements. Roles such as STATEMENT, PATH and
 * CONDITION are shared by many constructs, so the kind check decides which construct a query
 * speaks for. Nothing is cached or changed here, so the queries can be called in whatever order
 * the caller likes.
 */
#include "asis/asis_statements.h"

#include <initializer_list>

#include "asis/asis_declarations.h"
#include "asis/query_support.h"
#include "asis/types/normalized_elements.h"

namespace Asis_Statements {

namespace {

using Asis::Syntax::Role;
using E = Asis::Element_Kinds;
using S = Asis::Statement_Kinds;
using Query_Support::Require;

// A nil element has the kind NOT_A_STATEMENT, which is in none of the lists passed here, so it is
// refused like an element of the wrong kind.
bool Is_One_Of(Element e, std::initializer_list<S> kinds) { return Asis::Is_One_Of(Asis_Statements::Kind(e), kinds); }

bool Is_Element(Element e, E kind) { return Asis_Elements::Element_Kind(e) == kind; }

// Actual_Parameter and Formal_Parameter share this test, so a kind added here is accepted by both.
bool Is_Association(Element e) {
  const E k = Asis_Elements::Element_Kind(e);
  return k == E::A_PARAMETER_ASSOCIATION || k == E::AN_ARGUMENT_ASSOCIATION ||
         k == E::A_DISCRIMINANT_ASSOCIATION || k == E::A_COMPONENT_ASSOCIATION;
}

bool Is_Loop(Element e) { return Kind(e) == S::A_LOOP_STATEMENT; }

// One of the choices (of a case alternative or an exception handler) is
// "others".
bool Has_Others_Choice(const std::vector<Element>& choices) {
  // The scan stops at the first match, and an empty list gives false.
  for (const Element& choice : choices) {
    if (Query_Support::Is_Kind(choice, "AN_OTHERS_CHOICE")) return true;
  }
  return false;
}

}  // namespace

// The nil test guards the data() call. The other queries pass their argument here before they have
// checked it, so Kind has to give an answer for nil instead of failing.
Asis::Statement_Kinds Kind(Element e) noexcept {
  if (e.Is_Nil()) return S::NOT_A_STATEMENT;
  return Node_Kind_Maps::Statement_Kind(e.data().kind);
}

// Arms have a classification apart from statements, and this one separates if, elsif and else
// arms, which Condition_Expression depends on.
Asis::If_Statement_Arm_Kinds If_Statement_Arm_Kind(Element e) noexcept {
  if (e.Is_Nil()) return Asis::If_Statement_Arm_Kinds::NOT_AN_IF_STATEMENT_ARM;
  return Node_Kind_Maps::If_Statement_Arm_Kind(e.data().kind);
}

Asis::Select_Statement_Arm_Kinds Select_Statement_Arm_Kind(Element e) noexcept {
  if (e.Is_Nil()) return Asis::Select_Statement_Arm_Kinds::NOT_A_SELECT_STATEMENT_ARM;
  return Node_Kind_Maps::Select_Statement_Arm_Kind(e.data().kind);
}

Asis::Select_Alternative_Kinds Select_Alternative_Kind(Element e) noexcept {
  if (e.Is_Nil()) return Asis::Select_Alternative_Kinds::NOT_A_SELECT_ALTERNATIVE;
  return Node_Kind_Maps::Select_Alternative_Kind(e.data().kind);
}

// Labels may stand before a statement of whatever kind, so the check merely rules out elements
// that are not statements. For "<<A>> <<B>> null;" the result is A, then B.
std::vector<Element> Label_Names(Element statement) {
  Require(Kind(statement) != S::NOT_A_STATEMENT, "Asis_Statements.Label_Names");
  return Query_Support::Children(statement, Role::LABEL);
}

Element Loop_Simple_Name(Element statement) {
  Require(Is_Loop(statement), "Asis_Statements.Loop_Simple_Name");
  return Query_Support::Child(statement, Role::STATEMENT_IDENTIFIER);
}

Element Block_Simple_Name(Element statement) {
  Require(Kind(statement) == S::A_BLOCK_STATEMENT, "Asis_Statements.Block_Simple_Name");
  return Query_Support::Child(statement, Role::STATEMENT_IDENTIFIER);
}

// The check goes by node kind, because the statement kind A_LOOP_STATEMENT used by Is_Loop does
// not tell a for loop from a while loop.
Element For_Loop_Parameter_Specification(Element statement) {
  Require(Query_Support::Is_Kind(statement, "A_FOR_LOOP_STATEMENT"),
          "Asis_Statements.For_Loop_Parameter_Specification");
  return Query_Support::Child(statement, Role::ITERATOR);
}

// Exit statements and if arms keep their conditions under the same role, so the node kind test is
// what limits this query to while loops.
Element While_Condition(Element statement) {
  Require(Query_Support::Is_Kind(statement, "A_WHILE_LOOP_STATEMENT"), "Asis_Statements.While_Condition");
  return Query_Support::Child(statement, Role::CONDITION);
}

Element Loop_Parameter_Range(Element specification) {
  Require(Asis_Declarations::Kind(specification) == Asis::Declaration_Kinds::A_LOOP_PARAMETER_SPECIFICATION,
          "Asis_Statements.Loop_Parameter_Range");
  return Query_Support::Child(specification, Role::DISCRETE_RANGE);
}

std::vector<Element> Loop_Statements(Element statement, bool include_pragmas) {
  Require(Is_Loop(statement), "Asis_Statements.Loop_Statements");
  return Query_Support::Children(statement, Role::STATEMENT, include_pragmas);
}

// The declarations, statements and handlers of a block are children of the same node, told apart
// by role. That is why the three block queries take the same statement and can be asked
// independently.
std::vector<Element> Declarative_Items(Element statement, bool include_pragmas) {
  Require(Kind(statement) == S::A_BLOCK_STATEMENT, "Asis_Statements.Declarative_Items");
  return Query_Support::Children(statement, Role::DECLARATIVE_ITEM, include_pragmas);
}

std::vector<Element> Block_Statements(Element statement, bool include_pragmas) {
  Require(Kind(statement) == S::A_BLOCK_STATEMENT, "Asis_Statements.Block_Statements");
  return Query_Support::Children(statement, Role::STATEMENT, include_pragmas);
}

std::vector<Element> Block_Exception_Handlers(Element statement, bool include_pragmas) {
  Require(Kind(statement) == S::A_BLOCK_STATEMENT, "Asis_Statements.Block_Exception_Handlers");
  return Query_Support::Children(statement, Role::HANDLER, include_pragmas);
}

Element Exit_Loop_Name(Element statement) {
  Require(Kind(statement) == S::AN_EXIT_STATEMENT, "Asis_Statements.Exit_Loop_Name");
  return Query_Support::Child(statement, Role::EXIT_LOOP_NAME);
}

// For "exit Outer when Done;" this is Done, and Exit_Loop_Name gives Outer. The two parts are
// independent, so a nil answer to one says nothing about the other.
Element Exit_Condition(Element statement) {
  Require(Kind(statement) == S::AN_EXIT_STATEMENT, "Asis_Statements.Exit_Condition");
  return Query_Support::Child(statement, Role::CONDITION);
}

Element Goto_Label(Element statement) {
  Require(Kind(statement) == S::A_GOTO_STATEMENT, "Asis_Statements.Goto_Label");
  return Query_Support::Child(statement, Role::GOTO_LABEL);
}

std::vector<Element> If_Statement_Arms(Element statement) {
  Require(Kind(statement) == S::AN_IF_STATEMENT, "Asis_Statements.If_Statement_Arms");
  return Query_Support::Children(statement, Role::PATH, false);
}

// An else arm is refused and does not answer nil. In a loop over the arms of "if A ... elsif B ...
// else ...", the first two give A and B and the third raises, so test If_Statement_Arm_Kind before
// the call.
Element Condition_Expression(Element arm) {
  const auto kind = If_Statement_Arm_Kind(arm);
  Require(kind == Asis::If_Statement_Arm_Kinds::AN_IF_ARM || kind == Asis::If_Statement_Arm_Kinds::AN_ELSIF_ARM,
          "Asis_Statements.Condition_Expression");
  return Query_Support::Child(arm, Role::CONDITION);
}

// The five kinds accepted keep their statements under the same role, so one query can serve them.
// For a select statement arm it reads the arm's own children and does not step into its
// alternative, as Select_Arm_Statements does.
std::vector<Element> Arm_Statements(Element arm, bool include_pragmas) {
  const E kind = Asis_Elements::Element_Kind(arm);
  Require(kind == E::AN_IF_STATEMENT_ARM || kind == E::A_CASE_STATEMENT_ALTERNATIVE ||
              kind == E::A_SELECT_STATEMENT_ARM || kind == E::A_SELECT_ALTERNATIVE ||
              kind == E::AN_EXCEPTION_HANDLER,
          "Asis_Statements.Arm_Statements");
  return Query_Support::Children(arm, Role::STATEMENT, include_pragmas);
}

Element Case_Expression(Element statement) {
  Require(Kind(statement) == S::A_CASE_STATEMENT, "Asis_Statements.Case_Expression");
  return Query_Support::Child(statement, Role::CASE_SELECTOR);
}

std::vector<Element> Case_Statement_Alternatives(Element statement, bool include_pragmas) {
  Require(Kind(statement) == S::A_CASE_STATEMENT, "Asis_Statements.Case_Statement_Alternatives");
  return Query_Support::Children(statement, Role::PATH, include_pragmas);
}

std::vector<Element> Case_Statement_Alternative_Choices(Element alternative) {
  Require(Is_Element(alternative, E::A_CASE_STATEMENT_ALTERNATIVE),
          "Asis_Statements.Case_Statement_Alternative_Choices");
  return Query_Support::Children(alternative, Role::CHOICE);
}

std::vector<Element> Case_Statement_Alternative_Statements(Element alternative, bool include_pragmas) {
  Require(Is_Element(alternative, E::A_CASE_STATEMENT_ALTERNATIVE),
          "Asis_Statements.Case_Statement_Alternative_Statements");
  return Query_Support::Children(alternative, Role::STATEMENT, include_pragmas);
}

// The argument is checked by Case_Statement_Alternative_Choices, so a wrong element raises under
// that query's name instead of answering false.
bool Is_When_Others(Element alternative) { return Has_Others_Choice(Case_Statement_Alternative_Choices(alternative)); }

// For "X := Y + 1;" this is Y + 1, while Object_Assigned_To gives X.
Element Assignment_Expression(Element statement) {
  Require(Kind(statement) == S::AN_ASSIGNMENT_STATEMENT, "Asis_Statements.Assignment_Expression");
  return Query_Support::Child(statement, Role::ASSIGNED_EXPRESSION);
}

Element Object_Assigned_To(Element statement) {
  Require(Kind(statement) == S::AN_ASSIGNMENT_STATEMENT, "Asis_Statements.Object_Assigned_To");
  return Query_Support::Child(statement, Role::ASSIGNMENT_TARGET);
}

Element Called_Name(Element statement) {
  Require(Is_One_Of(statement, {S::A_PROCEDURE_CALL_STATEMENT, S::AN_ENTRY_CALL_STATEMENT}),
          "Asis_Statements.Called_Name");
  return Query_Support::Child(statement, Role::CALLED_NAME);
}

// Accepts the same two kinds as Called_Name; keep the lists in step, since callers ask both about
// one call. For "P (1, Last => 2);" there are two associations: Formal_Parameter gives nil for the
// first and Last for the second, and Actual_Parameter gives 1 and 2.
std::vector<Element> Procedure_Call_Parameters(Element statement) {
  Require(Is_One_Of(statement, {S::A_PROCEDURE_CALL_STATEMENT, S::AN_ENTRY_CALL_STATEMENT}),
          "Asis_Statements.Procedure_Call_Parameters");
  return Query_Support::Children(statement, Role::ASSOCIATION);
}

// The kind test is passed on as a flag and not enforced with Require, so an element that fails it
// still reaches Actual_Of, which has the final say.
Element Actual_Parameter(Element association) {
  return Normalized_Elements::Actual_Of(association, Is_Association(association), "Asis_Statements.Actual_Parameter");
}

// Follows the same pattern as Actual_Parameter, and also names the role under which the formal is
// stored.
Element Formal_Parameter(Element association) {
  return Normalized_Elements::Formal_Of(association, Is_Association(association), Role::FORMAL_NAME,
                                        "Asis_Statements.Formal_Parameter");
}

// An extended return has a statement kind of its own and is refused here; its object comes from
// Return_Object_Declaration. Callers that handle both forms must branch on Kind first.
Element Return_Expression(Element statement) {
  Require(Kind(statement) == S::A_RETURN_STATEMENT, "Asis_Statements.Return_Expression");
  return Query_Support::Child(statement, Role::RETURN_EXPRESSION);
}

Element Return_Object_Declaration(Element statement) {
  Require(Kind(statement) == S::AN_EXTENDED_RETURN_STATEMENT, "Asis_Statements.Return_Object_Declaration");
  return Query_Support::Child(statement, Role::RETURN_OBJECT);
}

Element Raised_Exception(Element statement) {
  Require(Kind(statement) == S::A_RAISE_STATEMENT, "Asis_Statements.Raised_Exception");
  return Query_Support::Child(statement, Role::RAISED_EXCEPTION);
}

std::vector<Element> Exception_Choices(Element handler) {
  Require(Is_Element(handler, E::AN_EXCEPTION_HANDLER), "Asis_Statements.Exception_Choices");
  return Query_Support::Children(handler, Role::EXCEPTION_CHOICE);
}

// Like Is_When_Others, this leaves the kind check to the query that fetches the choices.
bool Is_Others_Handler(Element handler) { return Has_Others_Choice(Exception_Choices(handler)); }

// For "when Error : others =>" this is the specification of Error, and others is among the
// Exception_Choices.
Element Choice_Parameter_Specification(Element handler) {
  Require(Is_Element(handler, E::AN_EXCEPTION_HANDLER), "Asis_Statements.Choice_Parameter_Specification");
  return Query_Support::Child(handler, Role::CHOICE_PARAMETER);
}

// Gives the same children as Arm_Statements would for a handler, but refuses the other kinds of
// arm.
std::vector<Element> Handler_Statements(Element handler, bool include_pragmas) {
  Require(Is_Element(handler, E::AN_EXCEPTION_HANDLER), "Asis_Statements.Handler_Statements");
  return Query_Support::Children(handler, Role::STATEMENT, include_pragmas);
}

Element Accept_Entry_Direct_Name(Element statement) {
  Require(Kind(statement) == S::AN_ACCEPT_STATEMENT, "Asis_Statements.Accept_Entry_Direct_Name");
  return Query_Support::Child(statement, Role::ENTRY_NAME);
}

// This is the index of an entry family. For "accept E (3) (X : in T) do" the name is E, the index
// is 3 and the parameters hold the specification of X.
Element Accept_Entry_Index(Element statement) {
  Require(Kind(statement) == S::AN_ACCEPT_STATEMENT, "Asis_Statements.Accept_Entry_Index");
  return Query_Support::Child(statement, Role::ENTRY_INDEX);
}

std::vector<Element> Accept_Parameters(Element statement) {
  Require(Kind(statement) == S::AN_ACCEPT_STATEMENT, "Asis_Statements.Accept_Parameters");
  return Query_Support::Children(statement, Role::PARAMETER, false);
}

std::vector<Element> Accept_Body_Statements(Element statement, bool include_pragmas) {
  Require(Kind(statement) == S::AN_ACCEPT_STATEMENT, "Asis_Statements.Accept_Body_Statements");
  return Query_Support::Children(statement, Role::STATEMENT, include_pragmas);
}

std::vector<Element> Accept_Exception_Handlers(Element statement, bool include_pragmas) {
  Require(Kind(statement) == S::AN_ACCEPT_STATEMENT, "Asis_Statements.Accept_Exception_Handlers");
  return Query_Support::Children(statement, Role::HANDLER, include_pragmas);
}

// Both forms, with and without abort, are accepted and answer alike; compare Kind if the abort
// matters.
Element Requeue_Entry(Element statement) {
  Require(Is_One_Of(statement, {S::A_REQUEUE_STATEMENT, S::A_REQUEUE_WITH_ABORT_STATEMENT}),
          "Asis_Statements.Requeue_Entry");
  return Query_Support::Child(statement, Role::ENTRY_NAME);
}

// The four forms of select statement store their arms under PATH, as if and case statements do.
// Those two have their own queries and are refused here.
std::vector<Element> Statement_Paths(Element statement) {
  Require(Is_One_Of(statement, {S::A_SELECTIVE_ACCEPT_STATEMENT, S::A_CONDITIONAL_ENTRY_CALL_STATEMENT,
                                S::A_TIMED_ENTRY_CALL_STATEMENT, S::AN_ASYNCHRONOUS_SELECT_STATEMENT}),
          "Asis_Statements.Statement_Paths");
  return Query_Support::Children(statement, Role::PATH, false);
}

// For "when Count > 0 => accept Get;" this is Count > 0, and it is nil for an arm without a guard.
Element Guard(Element arm) {
  Require(Is_Element(arm, E::A_SELECT_STATEMENT_ARM), "Asis_Statements.Guard");
  return Query_Support::Child(arm, Role::GUARD);
}

Element Select_Alternative(Element arm) {
  Require(Is_Element(arm, E::A_SELECT_STATEMENT_ARM), "Asis_Statements.Select_Alternative");
  return Query_Support::Child(arm, Role::ALTERNATIVE);
}

// The statements of an arm can hang on its alternative instead of on the arm itself. The
// alternative is therefore looked up first, and the arm's own children are used when there is
// none. An alternative that has no statements gives an empty list, without falling back to the
// arm.
std::vector<Element> Select_Arm_Statements(Element arm, bool include_pragmas) {
  Require(Is_Element(arm, E::A_SELECT_STATEMENT_ARM), "Asis_Statements.Select_Arm_Statements");
  const Element alternative = Query_Support::Child(arm, Role::ALTERNATIVE);
  if (!alternative.Is_Nil()) return Query_Support::Children(alternative, Role::STATEMENT, include_pragmas);
  return Query_Support::Children(arm, Role::STATEMENT, include_pragmas);
}

std::vector<Element> Select_Alternative_Statements(Element alternative, bool include_pragmas) {
  Require(Is_Element(alternative, E::A_SELECT_ALTERNATIVE), "Asis_Statements.Select_Alternative_Statements");
  return Query_Support::Children(alternative, Role::STATEMENT, include_pragmas);
}

// The answer alone does not tell a duration from a point in time: "delay 1.0;" gives 1.0 and
// "delay until T;" gives T. Use Kind to tell the two apart.
Element Delay_Expression(Element statement) {
  const bool is_delay = Is_One_Of(statement, {S::A_DELAY_RELATIVE_STATEMENT, S::A_DELAY_UNTIL_STATEMENT});
  Require(is_delay, "Asis_Statements.Delay_Expression");
  return Query_Support::Child(statement, Role::DELAY_EXPRESSION);
}

std::vector<Element> Aborted_Tasks(Element statement) {
  Require(Kind(statement) == S::AN_ABORT_STATEMENT, "Asis_Statements.Aborted_Tasks");
  return Query_Support::Children(statement, Role::ABORTED_TASK);
}

}  // namespace Asis_Statements
