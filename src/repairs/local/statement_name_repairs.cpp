#include "repairs/local/statement_name_repairs.h"

#include <string>

#include "asis/asis_elements.h"
#include "asis/asis_statements.h"
#include "asis/asis_text.h"
#include "program_model/ada_program.h"
#include "program_model/statement_names.h"
#include "repairs/local/place_names.h"
#include "repairs/local/repair_contract.h"
#include "update/object_updates.h"
#include "update/repair_context.h"

namespace Check_And_Update {
namespace {

using Asis::Element;
using Asis::Element_Kinds;
using Asis::Statement_Kinds;
using Asis::Traverse_Control;

Statement_Kinds Statement_Kind(Element E) {
  if (Asis_Elements::Element_Kind(E) != Element_Kinds::A_STATEMENT) return Statement_Kinds::NOT_A_STATEMENT;
  return Asis_Statements::Kind(E);
}

// Some statement around S, up to the nearest enclosing declaration, is of
// the kind Wanted.
bool Is_Nested_In(Element S, Statement_Kinds Wanted) {
  for (Element outer = Ada_Program::Enclosing_Of_Kind(S);
       Ada_Program::Major_Element_Kind(outer) == Ada_Program::Major_Element_Kinds::A_STATEMENT;
       outer = Ada_Program::Enclosing_Of_Kind(outer)) {
    if (Asis_Statements::Kind(outer) == Wanted) return true;
  }
  return false;
}

void Name_Nested(Element E, Traverse_Control& Control, Statement_Kinds Kind, const char* What, const char* Prefix,
                 int& Counter) {
  if (Statement_Kind(E) != Kind) return;
  if (Statement_Names::Same_Statement_Name(E) || !Is_Nested_In(E, Kind)) return;
  const std::string message = std::string("Nested ") + What + " not named, line" + Line_Image(E);
  // A statement name is declared in the body or block around the
  // statement: it must not clash with, or hide, a name in use there.
  const std::string next = Prefix + Trimmed_Image(Counter);
  if (!Place_Names::Place(E).Is_Free(next)) {
    ++Counter;
    Repair_Contract::Leave_Unchanged(message, next + " is declared already");
    return;
  }
  Repair_Contract::Repair(message, Control, [&] {
    // A named loop or block repeats its name at its end, before the final
    // ";", or it would not compile. Once the label is registered its number
    // is taken, even if the name at the end is refused.
    const Asis::Span span = Repair_Contract::Span_After_Labels(E);
    const std::string name = Prefix + Trimmed_Image(Counter);
    Object_Updates::Add_Text_Before(name + ":", span.First_Line, span.First_Column, Current_Object(),
                                    Update_Settings());
    ++Counter;
    Object_Updates::Add_Text_Before(" " + name, span.Last_Line, span.Last_Column, Current_Object(),
                                    Update_Settings());
  });
}

// The name of the innermost loop around S; Nil_Element when that loop is
// unnamed or there is none up to the nearest declaration.
Element Innermost_Loop_Name(Element S) {
  for (Element outer = Ada_Program::Enclosing_Of_Kind(S);
       Ada_Program::Major_Element_Kind(outer) == Ada_Program::Major_Element_Kinds::A_STATEMENT;
       outer = Ada_Program::Enclosing_Of_Kind(outer)) {
    if (Asis_Statements::Kind(outer) != Statement_Kinds::A_LOOP_STATEMENT) continue;
    if (!Statement_Names::Same_Statement_Name(outer)) return Asis::Nil_Element;
    return Statement_Names::Statement_Name(outer);
  }
  return Asis::Nil_Element;
}

// Replaces the statement, its labels kept.
void Replace_Whole(Element E, const std::string& Text) {
  Repair_Contract::Replace(Repair_Contract::Span_After_Labels(E), Text);
}

}  // namespace

void Name_Nested_Loops(Element E, Traverse_Control& Control) {
  Control = Traverse_Control::CONTINUE;
  Name_Nested(E, Control, Statement_Kinds::A_LOOP_STATEMENT, "loop", "Loop_Name_",
              Repair_Contract::Loop_Name_Counter());
}

void Name_Nested_Blocks(Element E, Traverse_Control& Control) {
  Control = Traverse_Control::CONTINUE;
  Name_Nested(E, Control, Statement_Kinds::A_BLOCK_STATEMENT, "block", "Block_Name_",
              Repair_Contract::Block_Name_Counter());
}

void Convert_To_Exit_When(Element E, Traverse_Control& Control) {
  Control = Traverse_Control::CONTINUE;
  if (Statement_Kind(E) != Statement_Kinds::AN_IF_STATEMENT) return;
  const std::vector<Element> arms = Asis_Statements::If_Statement_Arms(E);
  if (arms.size() != 1) return;
  const std::vector<Element> statements = Asis_Statements::Arm_Statements(arms.front(), true);
  if (statements.size() != 1) return;
  const Element exit = statements.front();
  if (Statement_Kind(exit) != Statement_Kinds::AN_EXIT_STATEMENT) return;
  if (!Asis_Statements::Exit_Condition(exit).Is_Nil()) return;

  Repair_Contract::Repair("Non use of exit when, line" + Line_Image(E), Control, [&] {
    const std::string condition = Repair_Contract::Text_Of(Asis_Statements::Condition_Expression(arms.front()));
    const std::string target = Statement_Names::Exit_Target_Image(exit);
    const std::string head = target.empty() ? "exit when " : "exit " + target + " when ";
    Replace_Whole(E, head + condition + ";\n");
  });
}

void Add_Loop_Name_To_Exit(Element E, Traverse_Control& Control) {
  Control = Traverse_Control::CONTINUE;
  if (Statement_Kind(E) != Statement_Kinds::AN_EXIT_STATEMENT) return;
  if (!Statement_Names::Exit_Target_Image(E).empty()) return;
  const Element loop = Innermost_Loop_Name(E);
  if (loop.Is_Nil()) return;
  const std::string loop_name = Repair_Contract::Text_Of(loop);
  const std::string message = "Exit without loop name, line" + Line_Image(E);
  // A declaration of a block between the loop and the exit may hide the
  // loop's name.
  if (!Place_Names::Place(E).Still_Denotes(loop)) {
    Repair_Contract::Leave_Unchanged(message, loop_name + " does not name the loop here");
    return;
  }
  Repair_Contract::Repair(message, Control, [&] {
    const Element condition = Asis_Statements::Exit_Condition(E);
    if (condition.Is_Nil()) {
      Replace_Whole(E, "exit " + loop_name + ";");
    } else {
      Replace_Whole(E, "exit " + loop_name + " when " + Repair_Contract::Text_Of(condition) + ";");
    }
  });
}

}  // namespace Check_And_Update
