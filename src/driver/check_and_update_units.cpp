#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "asis/asis_text.h"
#include "asis/unit_elements.h"
#include "driver/check_and_update.h"
#include "driver/check_and_update_state.h"
#include "environment/path_names.h"
#include "environment/traversal_utilities.h"
#include "support/string_utilities.h"
#include "update/repair_context_state.h"

namespace Check_And_Update {

namespace {

// The file has a write bit and this process may write it.
bool Is_Writable(const std::string& Name) {
  struct stat status {};
  if (::stat(Name.c_str(), &status) != 0) return true;  // the update engine reports what it cannot read
  return (status.st_mode & 0222) != 0 && ::access(Name.c_str(), W_OK) == 0;
}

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
  if (!Unit_Needs_Repair() || !Replace_Existing_Units()) return;
  // A unit whose registered updates leave its text as it is (none stored,
  // or copies only) needs no check-out: checking it out and in would only
  // make a version equal to the last.
  const Object_Updates::Update_Settings& settings = Update_Settings();
  const auto found = settings.Object_Map.find(Directory_Utilities::Path_Names::Full_Name(Unit));
  if (found == settings.Object_Map.end() ||
      !Object_Updates::Changes_Text(settings.Tables[static_cast<std::size_t>(found->second - 1)])) {
    return;
  }
  Decide_Check_Out(Unit);
}

void Decide_Check_Out(const Object& Unit) {
  if (Directory_Utilities::Is_Bad(Unit) || Directory_Utilities::Is_Null(Unit) || Is_Marked_For_Check_Out(Unit)) {
    return;
  }
  auto& control = Repair_Services::Control();
  const std::string& name = Directory_Utilities::Path_Names::Full_Name(Unit);
  if (!control.Is_Controlled(Unit)) {
    // A read-only file that no check-out can make writable is never
    // replaced behind its owner's back.
    if (!Is_Writable(name)) {
      Logging::Put_Message(name + Read_Only_Uncontrolled_Message, Message_Kind());
      Object_Updates::Discard_Updates(Unit, Update_Settings());
    }
    return;
  }
  const std::string view = control.Is_Checked_Out_In_Another_View(Unit) ? control.Checked_Out_View(Unit) : "";
  // A history that names this view while the view's entry says checked in
  // is a check-out that was interrupted: it needs a check-out (which
  // finishes it) like a file checked in.
  const bool interrupted_check_out =
      !view.empty() && view == Directory_Utilities::Path_Names::Full_Name(
                                   Directory_Utilities::Traversal_Utilities::Enclosing_View(Unit));
  if (control.Is_Checked_Out_In_Another_View(Unit) && !interrupted_check_out) {
    // Writing it here would change a controlled file that this view has not
    // checked out.
    Logging::Put_Message(name + (view.empty() ? std::string(" is checked out in another view")
                                              : Checked_Out_Elsewhere_Message_1 + view) +
                             Checked_Out_Elsewhere_Message_2,
                         Message_Kind());
    Object_Updates::Discard_Updates(Unit, Update_Settings());
    return;
  }
  if (Needs_Check_Out(Unit) || interrupted_check_out) {
    if (Allow_Check_Out()) {
      Object_Updates::Mark_For_Check_Out(Unit, Update_Settings());
    } else {
      Logging::Put_Message(name + Check_Out_Not_Allowed_Message, Message_Kind());
      Object_Updates::Discard_Updates(Unit, Update_Settings());
    }
  }
}

void Decide_Check_Outs() {
  if (!Replace_Existing_Units()) return;
  Object_Updates::Update_Settings& settings = Update_Settings();
  // Deciding marks or discards tables that exist; it creates none.
  for (std::size_t index = 0; index < settings.Tables.size(); ++index) {
    const Object_Updates::Update_Table& table = settings.Tables[index];
    if (table.Discarded || table.Marked_For_Check_Out || !Object_Updates::Changes_Text(table)) continue;
    if (table.Slots.front().Kind == Object_Updates::Update_Kind::CREATE_NEW_FILE) continue;
    const Object unit = Directory_Utilities::Path_Names::Resolve(table.Name);
    if (Directory_Utilities::Is_Bad(unit) || Directory_Utilities::Is_Null(unit)) continue;
    auto& control = Repair_Services::Control();
    // A file another unit's repairs changed was not prepared as a walked
    // unit is: a stale controlled one is refused here.
    if (control.Is_Controlled(unit) && !control.Is_Checked_Out(unit) && !control.Is_Latest_Version(unit)) {
      Logging::Put_Message(table.Name + Not_Latest_Version_Message, Message_Kind());
      Object_Updates::Discard_Updates(unit, settings);
      continue;
    }
    Decide_Check_Out(unit);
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
