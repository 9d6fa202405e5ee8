#include <string>

#include "asis/asis_text.h"
#include "asis/unit_elements.h"
#include "driver/check_and_update.h"
#include "driver/check_and_update_state.h"
#include "environment/path_names.h"
#include "support/string_utilities.h"
#include "update/repair_context_state.h"

namespace Check_And_Update {

namespace {

// Some enabled repair inserts declarations at the unit's first declarative
// item.
bool Insertion_Point_Needed() {
  for (Repair_Kind kind : All_Repair_Kinds()) {
    if (Repair_Enabled(kind) && Needs_Insertion_Point(kind)) return true;
  }
  return false;
}

// The first declarative item of the unit's declaration, with its span and
// the blank and comment lines above it. A unit without such an item has no
// insertion point: nothing of the previous unit's is kept.
void Find_Insertion_Point(const Object& Unit) {
  auto& state = Internal::Context();
  const Repair_Services::Compilation_Unit unit = Repair_Services::Library().Compilation_Unit_Of(Unit);
  const Element declaration = unit.Is_Nil() ? Asis::Nil_Element : Unit_Elements::Unit_Declaration(*unit.Tree);
  state.Insertion_Item = Declarative_Items_Of(declaration, Item_Position::FIRST_VISIBLE);
  state.Insertion_Span = Asis::Nil_Span;
  state.Leading_Line_Count = 0;
  state.Leading_Lines.clear();
  if (state.Insertion_Item.Is_Nil()) return;
  state.Insertion_Span = Asis_Text::Element_Span(state.Insertion_Item);
  Element_Source_Lines(state.Insertion_Item, state.Leading_Lines, state.Leading_Line_Count);
}

}  // namespace

bool Prepare_Unit(const Object& Unit) {
  auto& state = Internal::Context();
  try {
    state.Unit_Needs_Repair = false;
    if (Replace_Existing_Units()) Check_Latest_Version(Unit);
    state.Current_Object = Unit;
    if (Insertion_Point_Needed()) Find_Insertion_Point(Unit);
    Literal_Map::Reset();
  } catch (const Conditions_Failure&) {
    return true;
  }
  return false;
}

void Check_Latest_Version(const Object& Unit) {
  if (Directory_Utilities::Is_Null(Unit) || Directory_Utilities::Is_Bad(Unit)) return;
  auto& control = Repair_Services::Control();
  if (control.Is_Controlled(Unit) && !control.Is_Checked_Out(Unit) && !control.Is_Latest_Version(Unit)) {
    Logging::Put_Message(Directory_Utilities::Path_Names::Full_Name(Unit) + Not_Latest_Version_Message,
                         Message_Kind());
    throw Conditions_Failure();
  }
}

void Finish_Unit(const Object& Unit) {
  if (Unit_Needs_Repair() && Replace_Existing_Units()) Decide_Check_Out(Unit);
}

void Decide_Check_Out(const Object& Unit) {
  if (Directory_Utilities::Is_Bad(Unit) || Directory_Utilities::Is_Null(Unit) || Is_Marked_For_Check_Out(Unit)) {
    return;
  }
  if (Repair_Services::Control().Is_Controlled(Unit) && Needs_Check_Out(Unit)) {
    if (Allow_Check_Out()) {
      Object_Updates::Mark_For_Check_Out(Unit, Update_Settings());
    } else {
      Logging::Put_Message(Directory_Utilities::Path_Names::Full_Name(Unit) + Check_Out_Not_Allowed_Message,
                           Message_Kind());
      Object_Updates::Discard_Updates(Unit, Update_Settings());
    }
  }
}

bool Is_Marked_For_Check_Out(const Object& Unit) {
  std::string key = Directory_Utilities::Path_Names::Full_Name(Unit);
  String_Utilities::Upper_Case_In_Place(key);
  return Check_Out_Map().Is_Defined(key);
}

bool Needs_Check_Out(const Object& Unit) {
  auto& control = Repair_Services::Control();
  return !control.Is_Checked_Out(Unit) && !control.Is_Checked_Out_In_Another_View(Unit);
}

void Apply_Updates() {
  if (!Effort_Only()) Object_Updates::Apply(Update_Settings());
}

}  // namespace Check_And_Update
