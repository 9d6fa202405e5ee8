/*
 * Looks up the names, labels, loop parameters and select arms of ASIS statements. Else_Statements,
 * Timed_Or_Statements and Entry_Call_Statements take a whole select statement and share
 * First_Arm_Statements, differing in the arm kinds they accept and in what a missing arm means.
 * Alternative_Statements instead takes a single arm that the caller has already picked out.
 */
#include "program_model/statement_names.h"

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_statements.h"
#include "asis/asis_text.h"
#include "program_model/declarations.h"

namespace Statement_Names {

using Asis::Select_Alternative_Kinds;
using Asis::Select_Statement_Arm_Kinds;
using Asis::Statement_Kinds;

namespace {

bool Is_For_Loop(Element S) { return S.kind() == Asis::Syntax::Node_Kind::A_FOR_LOOP_STATEMENT; }

// The statements of the first arm of S whose kind is one of Kinds; Found
// tells whether there was one.
template <typename... Kinds>
std::vector<Element> First_Arm_Statements(Element S, bool Include_Pragmas, bool& Found, Kinds... kinds) {
  for (const Element& arm : Asis_Statements::Statement_Paths(S)) {
    const Select_Statement_Arm_Kinds kind = Asis_Statements::Select_Statement_Arm_Kind(arm);
    // Expands to one comparison per kind passed, joined by "or". Arms are visited in the order of
    // the statement, and the first match ends the search.
    if (((kind == kinds) || ...)) {
      Found = true;
      return Asis_Statements::Select_Arm_Statements(arm, Include_Pragmas);
    }
  }
  // An arm without statements and a missing arm both give an empty vector; only Found separates
  // them.
  Found = false;
  return {};
}

}  // namespace

Element Statement_Name(Element S) {
  switch (Asis_Statements::Kind(S)) {
    case Statement_Kinds::A_LOOP_STATEMENT:
      return Asis_Statements::Loop_Simple_Name(S);
    case Statement_Kinds::A_BLOCK_STATEMENT:
      return Asis_Statements::Block_Simple_Name(S);
    default:
      return Asis::Nil_Element;
  }
}

bool Has_Statement_Name(Element S) { return !Statement_Name(S).Is_Nil(); }

std::string Label_Names_Image(Element S) {
  const std::vector<Element> labels = Asis_Statements::Label_Names(S);
  if (labels.size() == 1) return Asis_Text::Image(labels.front());
  std::string image;
  for (const Element& label : labels) {
    // The separator is placed before each label but the first, so the images A, B and C give "A,
    // B, C".
    if (!image.empty()) image += ", ";
    image += Asis_Text::Image(label);
  }
  return image;
}

std::string Exit_Loop_Name_Image(Element S) {
  const Element name = Asis_Statements::Exit_Loop_Name(S);
  // Exit statements often name no loop, so the nil case is answered before an image is requested.
  return name.Is_Nil() ? std::string() : Asis_Text::Image(name);
}

std::string Goto_Label_Image(Element S) { return Asis_Text::Image(Asis_Statements::Goto_Label(S)); }

bool Is_Else_Arm(Element A) {
  return Asis_Statements::If_Statement_Arm_Kind(A) == Asis::If_Statement_Arm_Kinds::AN_ELSE_ARM;
}

Element For_Loop_Range(Element S) {
  return Asis_Statements::Loop_Parameter_Range(Asis_Statements::For_Loop_Parameter_Specification(S));
}

std::string Loop_Parameter_Image(Element S) {
  try {
    // Asked before the parameter specification is fetched, so that a plain or while loop gets
    // "<None>" and does not fall into the handler below.
    if (!Is_For_Loop(S)) return "<None>";
    return Declarations::Names_Image(Asis_Statements::For_Loop_Parameter_Specification(S));
  } catch (const Asis::Asis_Inappropriate_Element&) {
    return "<loop id>";
  }
}

bool Is_Reverse_Loop(Element S) {
  const Element specification = Asis_Statements::For_Loop_Parameter_Specification(S);
  // The flag sits on the parameter specification, not on the loop statement. S must be a for loop:
  // unlike in Loop_Parameter_Image, an inappropriate element is not caught here.
  return Asis::Has_Flag(specification, Asis::Syntax::HAS_REVERSE);
}

std::vector<Element> Alternative_Statements(Element A, bool Include_Pragmas) {
  const Select_Statement_Arm_Kinds kind = Asis_Statements::Select_Statement_Arm_Kind(A);
  // Only these two kinds of arm go on to the question about their alternative. An else arm stops
  // here; its statements come from Else_Statements.
  if (kind != Select_Statement_Arm_Kinds::A_SELECTIVE_ACCEPT_SELECT_ARM &&
      kind != Select_Statement_Arm_Kinds::A_SELECTIVE_ACCEPT_OR_ARM) {
    return {};
  }
  const Element alternative = Asis_Statements::Select_Alternative(A);
  switch (Asis_Statements::Select_Alternative_Kind(alternative)) {
    case Select_Alternative_Kinds::AN_ACCEPT_ALTERNATIVE:
    case Select_Alternative_Kinds::A_DELAY_ALTERNATIVE:
      return Asis_Statements::Select_Alternative_Statements(alternative, Include_Pragmas);
    // A terminate alternative, for instance, ends here with no statements.
    default:
      return {};
  }
}

std::vector<Element> Else_Statements(Element S, bool Include_Pragmas) {
  // The flag is required by the helper but not evaluated: a select statement without an else arm
  // is an ordinary case and gives an empty list.
  bool found = false;
  return First_Arm_Statements(S, Include_Pragmas, found, Select_Statement_Arm_Kinds::A_SELECTIVE_ACCEPT_ELSE_ARM,
                              Select_Statement_Arm_Kinds::A_CONDITIONAL_ENTRY_CALL_ELSE_ARM);
}

std::vector<Element> Timed_Or_Statements(Element S, bool Include_Pragmas) {
  bool found = false;
  auto statements =
      First_Arm_Statements(S, Include_Pragmas, found, Select_Statement_Arm_Kinds::A_TIMED_ENTRY_CALL_OR_ARM);
  // An or arm that is present but yields no statements returns an empty list; the exception is
  // kept for a statement that has no such arm.
  if (!found) throw Asis::Asis_Inappropriate_Element("Timed_Or_Statements");
  return statements;
}

std::vector<Element> Entry_Call_Statements(Element S, bool Include_Pragmas) {
  bool found = false;
  // Either kind of select arm will do, so the caller need not know whether the entry call is
  // conditional or timed. A selective accept has neither and ends in the exception.
  auto statements = First_Arm_Statements(S, Include_Pragmas, found,
                                         Select_Statement_Arm_Kinds::A_CONDITIONAL_ENTRY_CALL_SELECT_ARM,
                                         Select_Statement_Arm_Kinds::A_TIMED_ENTRY_CALL_SELECT_ARM);
  if (!found) throw Asis::Asis_Inappropriate_Element("Entry_Call_Statements");
  return statements;
}

}  // namespace Statement_Names
