// The names and parts of statements: loop and block names, labels, exit and
// goto targets, for-loop ranges and parameters, the statements of select arms.
#pragma once

#include <string>
#include <vector>

#include "asis/syntax/tree.h"

namespace Statement_Names {

using Asis::Element;

// The simple name of a loop or block statement; Nil_Element for an unnamed
// one and for any other statement.
Element Statement_Name(Element S);
// A loop or block statement that carries a name.
bool Has_Statement_Name(Element S);
// The same test under the name the repairs use.
inline bool Same_Statement_Name(Element S) { return Has_Statement_Name(S); }
// The label names joined by ", " ("" without labels).
std::string Label_Names_Image(Element S);
// The loop name of an exit statement as written; "" when it names none.
std::string Exit_Loop_Name_Image(Element S);
inline std::string Exit_Target_Image(Element S) { return Exit_Loop_Name_Image(S); }
std::string Goto_Label_Image(Element S);
bool Is_Else_Arm(Element A);
// The discrete range of a for loop's parameter specification.
Element For_Loop_Range(Element S);
// The loop parameter's name; "<None>" for a loop that is not a for loop;
// "<loop id>" when the loop's parts are inappropriate.
std::string Loop_Parameter_Image(Element S);
bool Is_Reverse_Loop(Element S);
// The statements of an accept or delay alternative of a select arm; empty
// for every other arm or alternative.
std::vector<Element> Alternative_Statements(Element A, bool Include_Pragmas);
// The statements of the select statement's else arm; empty when none.
std::vector<Element> Else_Statements(Element S, bool Include_Pragmas);
// The statements of the timed entry call's or arm; raises
// ASIS_INAPPROPRIATE_ELEMENT when there is none.
std::vector<Element> Timed_Or_Statements(Element S, bool Include_Pragmas);
// The statements of the entry call arm of a conditional or timed entry call;
// raises ASIS_INAPPROPRIATE_ELEMENT when there is none.
std::vector<Element> Entry_Call_Statements(Element S, bool Include_Pragmas);

}  // namespace Statement_Names
