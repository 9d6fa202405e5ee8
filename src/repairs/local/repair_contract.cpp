/*
 * Turns a finding into reports and registered text updates, and keeps the numbering state that
 * local repairs share. A repair hands its messages and a callback to Repair, which reports first
 * and then runs the callback; the callback registers its changes through Replace or
 * Object_Updates, often after measuring the element with the span and text helpers here. The
 * counters live in one static Run_State that Initialize puts back to its starting values, so
 * numbering carries on from unit to unit until then.
 */
#include "repairs/local/repair_contract.h"

#include <vector>

#include "asis/asis_statements.h"
#include "asis/asis_text.h"
#include "asis/syntax/lexer.h"
#include "program_model/value_images.h"
#include "repairs/local/unwanted_pragmas.h"
#include "repairs/local/use_visibility.h"
#include "update/object_updates.h"

namespace Repair_Contract {
namespace {

struct Run_State {
  int Loop_Name_Counter = 2;
  int Block_Name_Counter = 1;
  int Explicit_Array_Counter = 0;
};

// Built on the first call and never moved: Initialize assigns into the same object, so a reference
// handed out by a counter function stays valid and sees the reset value.
Run_State& State() {
  static Run_State state;
  return state;
}

}  // namespace

bool Repair(const std::vector<std::string>& Messages, Traverse_Control& Control,
            const std::function<void()>& Register, const Steps& How) {
  if (How.Mark_Unit) Check_And_Update::Set_Unit_Needs_Repair();
  const bool effort_only = Check_And_Update::Effort_Only();
  if (How.Report && (effort_only || Check_And_Update::Announce_Updates())) {
    for (const std::string& message : Messages) Check_And_Update::Report_Repair(message);
  }
  // Leaving before Register also holds back its side effects: a counter that the callback advances
  // stays put under Effort_Only.
  if (effort_only && !How.Register_Under_Effort_Only) return false;
  // Only an overlap is handled here; other exceptions from Register pass on to the caller. Updates
  // registered before the refused one are not withdrawn by this function.
  try {
    Register();
  } catch (const Object_Updates::Overlapping_Updates&) {
    const auto refuse = [&How](const std::string& Text) {
      if (How.Refusal_Is_Error) {
        Check_And_Update::Report_Failure(Text);
      } else {
        Check_And_Update::Report_Conflict(Text);
      }
    };
    if (!How.Refusal.empty()) {
      refuse(How.Refusal);
    } else {
      for (const std::string& message : Messages) refuse(message + ". Update conflicts with other updates");
    }
    Control = Traverse_Control::ABANDON_CHILDREN;
    return false;
  }
  return true;
}

bool Repair(std::string_view Message, Traverse_Control& Control, const std::function<void()>& Register,
            const Steps& How) {
  return Repair(std::vector<std::string>{std::string(Message)}, Control, Register, How);
}

void Replace(Element E, const std::string& Text) { Replace(Asis_Text::Element_Span(E), Text); }

void Replace(const Asis::Span& Span, const std::string& Text) {
  Object_Updates::Add_Replace_Text(Text, Span.First_Line, Span.First_Column, Span.Last_Line, Span.Last_Column,
                                   Check_And_Update::Current_Object(), Check_And_Update::Update_Settings());
}

void Leave_Unchanged(std::string_view Message, std::string_view Reason) {
  Check_And_Update::Report_Conflict(std::string(Message) + ". Left unchanged: " + std::string(Reason));
}

std::string Text_Of(Element E) {
  // Nil is tested first, so that no line number is asked of a nil element.
  if (E.Is_Nil() || Asis_Text::First_Line_Number(E) == Asis_Text::Last_Line_Number(E)) {
    return Value_Images::Element_Text(E, 0, false, true, true);
  }
  // Lines joined by one blank, each without its comment and its outer
  // blanks; the text inside string literals stays as written.
  std::string text;
  for (const Asis_Text::Line& line : Asis_Text::Lines(E)) {
    const std::string part = Asis_Text::Non_Comment_Image(line);
    const std::size_t first = part.find_first_not_of(" \t");
    // A line with only a comment or blanks adds no separator: "A and -- x", an empty line and "
    // B" give "A and B".
    if (first == std::string::npos) continue;
    if (!text.empty()) text += ' ';
    text += part.substr(first, part.find_last_not_of(" \t\r") - first + 1);
  }
  return text;
}

std::string Text_As_Written(Element E) {
  std::string text;
  for (const Asis_Text::Line& line : Asis_Text::Lines(E)) text += Asis_Text::Image(line) + "\n";
  return text;
}

std::string Mode_Text(Asis::Mode_Kinds Mode) {
  switch (Mode) {
    case Asis::Mode_Kinds::AN_IN_MODE:
      return " in ";
    case Asis::Mode_Kinds::AN_OUT_MODE:
      return " out ";
    case Asis::Mode_Kinds::AN_IN_OUT_MODE:
      return " in out ";
    case Asis::Mode_Kinds::AN_ACCESS_MODE:
      return " access ";
    default:
      return "";
  }
}

bool Starts_Its_Line(Element E) {
  // The test for 0 must come first: the index is unsigned, so first - 1 would wrap around for the
  // first token of the unit.
  const std::uint32_t first = E.data().first_token;
  return first == 0 || E.unit->line_of(first - 1) < E.unit->line_of(first);
}

bool Ends_Its_Line(Element E) {
  const std::uint32_t last = E.data().last_token;
  const auto& tokens = E.unit->tokens;
  // Widened before adding 1, so the sum cannot wrap in 32 bits. The End_Of_File token counts as
  // nothing following, even if it stands on the same line.
  const std::size_t next = static_cast<std::size_t>(last) + 1;
  return next >= tokens.size() || tokens[next].kind == Asis::Syntax::Token_Kind::End_Of_File ||
         E.unit->line_of(static_cast<std::uint32_t>(next)) > E.unit->line_of(last);
}

Asis::Span Span_After_Labels(Element Statement) {
  Asis::Span span = Asis_Text::Element_Span(Statement);
  const std::vector<Element> labels = Asis_Statements::Label_Names(Statement);
  if (labels.empty()) return span;
  const Asis::Syntax::Tree& tree = *Statement.unit;
  // A label's name is followed by ">>", so the statement starts two tokens after the name: in
  // "<<L>> exit;" L is token 1, ">>" token 2 and exit token 3. Only the start of the span moves;
  // its end stays.
  const std::size_t after = static_cast<std::size_t>(tree.nodes[labels.back().node].last_token) + 2;
  if (after < tree.tokens.size()) {
    span.First_Line = static_cast<int>(tree.line_of(static_cast<std::uint32_t>(after)));
    span.First_Column = static_cast<int>(tree.column(static_cast<std::uint32_t>(after)));
  }
  return span;
}

void Initialize() {
  State() = Run_State{};
  Check_And_Update::Reset_Unwanted_Pragmas();
  Check_And_Update::Run_Records::Reset();
}

void Finalize() { Initialize(); }

int& Loop_Name_Counter() { return State().Loop_Name_Counter; }
int& Block_Name_Counter() { return State().Block_Name_Counter; }
int& Explicit_Array_Counter() { return State().Explicit_Array_Counter; }

}  // namespace Repair_Contract
