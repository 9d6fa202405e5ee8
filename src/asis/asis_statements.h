// Syntactic queries on statements, their arms, alternatives and handlers,
// and on associations (formal and actual parts).
//
// A query given an element of a kind it does not accept raises
// ASIS_INAPPROPRIATE_ELEMENT; optional parts answer Nil_Element.
#pragma once

#include <vector>

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Asis_Statements {

using Asis::Element;

// The statement kind; NOT_A_STATEMENT for any other element.
Asis::Statement_Kinds Kind(Element e) noexcept;
Asis::If_Statement_Arm_Kinds If_Statement_Arm_Kind(Element e) noexcept;
Asis::Select_Statement_Arm_Kinds Select_Statement_Arm_Kind(Element e) noexcept;
Asis::Select_Alternative_Kinds Select_Alternative_Kind(Element e) noexcept;

// The labels of a statement, in order (defining names).
std::vector<Element> Label_Names(Element statement);

// The statement identifier of a loop or of a block; Nil_Element when it has
// none.
Element Loop_Simple_Name(Element statement);
Element Block_Simple_Name(Element statement);

// Loops: the parameter specification of a for loop, the condition of a while
// loop, the range of a loop parameter specification, the statements.
Element For_Loop_Parameter_Specification(Element statement);
Element While_Condition(Element statement);
Element Loop_Parameter_Range(Element specification);
std::vector<Element> Loop_Statements(Element statement, bool include_pragmas = true);

// Blocks (including the body block of a body): declarative items,
// statements, handlers.
std::vector<Element> Declarative_Items(Element statement, bool include_pragmas = true);
std::vector<Element> Block_Statements(Element statement, bool include_pragmas = true);
std::vector<Element> Block_Exception_Handlers(Element statement, bool include_pragmas = true);

// Exit statements: the loop name and the condition; Nil_Element when absent.
Element Exit_Loop_Name(Element statement);
Element Exit_Condition(Element statement);

// The label name of a goto statement.
Element Goto_Label(Element statement);

// If statements: the arms; the condition and statements of an arm.
std::vector<Element> If_Statement_Arms(Element statement);
Element Condition_Expression(Element arm);
// The statements of an if arm, case alternative, select arm, select
// alternative or exception handler.
std::vector<Element> Arm_Statements(Element arm, bool include_pragmas = true);

// Case statements.
Element Case_Expression(Element statement);
std::vector<Element> Case_Statement_Alternatives(Element statement, bool include_pragmas = true);
std::vector<Element> Case_Statement_Alternative_Choices(Element alternative);
std::vector<Element> Case_Statement_Alternative_Statements(Element alternative, bool include_pragmas = true);
// The alternative has the choice others.
bool Is_When_Others(Element alternative);

// Assignments.
Element Assignment_Expression(Element statement);
Element Object_Assigned_To(Element statement);

// Procedure and entry calls: the called name and the associations as
// written.
Element Called_Name(Element statement);
std::vector<Element> Procedure_Call_Parameters(Element statement);

// Associations of calls, instantiations and pragmas: the actual and the
// formal name (Nil_Element for a positional association).
Element Actual_Parameter(Element association);
Element Formal_Parameter(Element association);

// Return statements: the expression (Nil_Element for none); the return
// object of an extended return.
Element Return_Expression(Element statement);
Element Return_Object_Declaration(Element statement);

// Raise statements: the exception name; Nil_Element for a re-raise.
Element Raised_Exception(Element statement);

// Exception handlers.
std::vector<Element> Exception_Choices(Element handler);
bool Is_Others_Handler(Element handler);
Element Choice_Parameter_Specification(Element handler);
std::vector<Element> Handler_Statements(Element handler, bool include_pragmas = true);

// Accept statements.
Element Accept_Entry_Direct_Name(Element statement);
Element Accept_Entry_Index(Element statement);
std::vector<Element> Accept_Parameters(Element statement);
std::vector<Element> Accept_Body_Statements(Element statement, bool include_pragmas = true);
std::vector<Element> Accept_Exception_Handlers(Element statement, bool include_pragmas = true);

// Requeue statements: the entry name.
Element Requeue_Entry(Element statement);

// Select statements: the arms; the guard, alternative and statements of an
// arm; the statements of an alternative.
std::vector<Element> Statement_Paths(Element statement);
Element Guard(Element arm);
Element Select_Alternative(Element arm);
std::vector<Element> Select_Arm_Statements(Element arm, bool include_pragmas = true);
std::vector<Element> Select_Alternative_Statements(Element alternative, bool include_pragmas = true);

// Delay statements: the delay expression. Abort statements: the tasks.
Element Delay_Expression(Element statement);
std::vector<Element> Aborted_Tasks(Element statement);

}  // namespace Asis_Statements
