#include "environment/path_names.h"
#include "repair/check_and_update.h"
#include "repair/check_and_update_state.h"
#include "support/string_utilities.h"
#include "support/text_utilities.h"

namespace Check_And_Update {

namespace {

bool Needs_Insertion_Point() {
  return Repair_Enabled(Repair_Kind::DO_ADD_OPERATOR_RENAMES) ||
         Repair_Enabled(Repair_Kind::DO_NAME_LITERALS) || Repair_Enabled(Repair_Kind::DO_MODIFY_RENAMING);
}

// The first declarative item of the unit's declaration, with its span and
// the blank and comment lines above it. A unit without such an item has no
// insertion point: nothing of the previous unit's is kept.
void Find_Insertion_Point(const Object& Unit) {
  auto& state = Internal::State();
  auto& library = Repair_Services::Library();
  const Element declaration = library.Unit_Declaration(library.Compilation_Unit_Of(Unit));
  state.Insertion_Item = library.First_Declarative_Item(declaration);
  state.Insertion_Span = Repair_Services::Span{};
  state.Leading_Line_Count = 0;
  state.Leading_Lines.clear();
  if (state.Insertion_Item.Is_Nil()) return;
  state.Insertion_Span = library.Element_Span(state.Insertion_Item);
  Element_Source_Lines(state.Insertion_Item, state.Leading_Lines, state.Leading_Line_Count);
}

}  // namespace

const Element& Insertion_Item() { return Internal::State().Insertion_Item; }
const Repair_Services::Span& Insertion_Span() { return Internal::State().Insertion_Span; }
int Leading_Line_Count() { return Internal::State().Leading_Line_Count; }
const std::string& Leading_Lines() { return Internal::State().Leading_Lines; }

Logging::Message_Kind Message_Kind() {
  return Effort_Only() ? Logging::Message_Kind::WARNING_MSG : Logging::Message_Kind::ERROR_MSG;
}

bool Prepare_Unit(const Object& Unit) {
  auto& state = Internal::State();
  try {
    state.Unit_Needs_Repair = false;
    if (Replace_Existing_Units()) Check_Latest_Version(Unit);
    state.Current_Object = Unit;
    if (Needs_Insertion_Point()) Find_Insertion_Point(Unit);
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

bool Is_Blank_Or_Comment(std::string_view Line) {
  const std::string trimmed = String_Utilities::Trim(std::string(Line), ' ');
  return trimmed.empty() || trimmed.starts_with("--");
}

void Element_Source_Lines(const std::vector<std::string>& Lines_Above, std::string& Lines, int& Count) {
  std::size_t first = Lines_Above.size();
  while (first > 0 && Is_Blank_Or_Comment(Text_Utilities::Strip_Blanks(Lines_Above[first - 1]).Chars())) {
    --first;
  }
  for (std::size_t line = first; line < Lines_Above.size(); ++line) {
    Lines += Lines_Above[line];
    Lines += '\n';
    ++Count;
  }
}

void Element_Source_Lines(const Element& E, std::string& Lines, int& Count) {
  Element_Source_Lines(Repair_Services::Library().Lines_Before(E), Lines, Count);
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
