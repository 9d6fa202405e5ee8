/*
 * Takes a unit through its preparation, the check-out decision and the final update. Prepare_Unit
 * comes first for each unit: it may refuse a stale one, makes the unit current in the shared
 * module state and finds the insertion point when a repair needs it. Finish_Unit runs after the
 * repairs, since it acts on the flag they set, and may mark the unit for check-out or discard its
 * updates. Apply_Updates comes last, because discarded updates must be gone by then.
 */
#include <algorithm>

#include "asis/asis_declarations.h"
#include "asis/asis_statements.h"
#include "asis/asis_text.h"
#include "asis/unit_elements.h"
#include "environment/path_names.h"
#include "repair/check_and_update.h"
#include "repair/check_and_update_state.h"
#include "support/string_utilities.h"
#include "support/text_utilities.h"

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
  auto& state = Internal::State();
  const Repair_Services::Compilation_Unit unit = Repair_Services::Library().Compilation_Unit_Of(Unit);
  const Element declaration = unit.Is_Nil() ? Asis::Nil_Element : Unit_Elements::Unit_Declaration(*unit.Tree);
  state.Insertion_Item = Declarative_Items_Of(declaration, Item_Position::FIRST_VISIBLE);
  // Cleared before the early return, so a unit without an item does not show the last unit's
  // lines. Element_Source_Lines also needs this, as it appends to the text and adds to the count
  // it is given.
  state.Insertion_Span = Asis::Nil_Span;
  state.Leading_Line_Count = 0;
  state.Leading_Lines.clear();
  if (state.Insertion_Item.Is_Nil()) return;
  state.Insertion_Span = Asis_Text::Element_Span(state.Insertion_Item);
  Element_Source_Lines(state.Insertion_Item, state.Leading_Lines, state.Leading_Line_Count);
}

// The first or last of Items by Position; only the visible positions apply.
Element Body_Item(const std::vector<Element>& Items, Element Block, Item_Position Position) {
  // Tested before Position is looked at, so a body without items answers Block for whichever
  // position is asked.
  if (Items.empty()) return Block;
  switch (Position) {
    case Item_Position::FIRST_VISIBLE:
      return Items.front();
    case Item_Position::LAST_VISIBLE:
      return Items.back();
    case Item_Position::FIRST_PRIVATE:
    case Item_Position::LAST_PRIVATE:
      break;
  }
  return Asis::Nil_Element;
}

Element First_Or_Last(const std::vector<Element>& Items, bool First) {
  if (Items.empty()) return Asis::Nil_Element;
  return First ? Items.front() : Items.back();
}

}  // namespace

Element Declarative_Items_Of(Element Declaration, Item_Position Position) {
  using Asis::Declaration_Kinds;
  // The position splits into an end and a part: LAST_PRIVATE makes both false, which picks the
  // last item of the private part.
  const bool first = Position == Item_Position::FIRST_VISIBLE || Position == Item_Position::FIRST_PRIVATE;
  const bool visible = Position == Item_Position::FIRST_VISIBLE || Position == Item_Position::LAST_VISIBLE;
  // The block serves twice: its items are searched, and it is itself the answer when there are
  // none.
  const auto block_items = [&](Element block) {
    return Body_Item(Asis_Statements::Declarative_Items(block, false), block, Position);
  };
  switch (Asis_Declarations::Kind(Declaration)) {
    case Declaration_Kinds::A_PACKAGE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION:
      return First_Or_Last(visible ? Asis_Declarations::Visible_Part_Declarative_Items(Declaration, false)
                                   : Asis_Declarations::Private_Part_Declarative_Items(Declaration, false),
                           first);
    case Declaration_Kinds::A_PACKAGE_BODY_DECLARATION:
      return block_items(Asis_Declarations::Package_Body_Block(Declaration));
    case Declaration_Kinds::A_PROCEDURE_BODY_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_BODY_DECLARATION:
      return block_items(Asis_Declarations::Subprogram_Body_Block(Declaration));
    case Declaration_Kinds::A_TASK_BODY_DECLARATION:
      return block_items(Asis_Declarations::Task_Body_Block(Declaration));
    case Declaration_Kinds::AN_ENTRY_BODY_DECLARATION:
      return block_items(Asis_Declarations::Entry_Body_Block(Declaration));
    case Declaration_Kinds::A_PROTECTED_BODY_DECLARATION: {
      const auto items = Asis_Declarations::Protected_Body_Operations(Declaration, false);
      // A protected body is read through its operations and has no block to fall back on, so an
      // empty one gives Nil_Element.
      return items.empty() ? Asis::Nil_Element : Body_Item(items, Asis::Nil_Element, Position);
    }
    default:
      // Subprogram and generic subprogram declarations, instantiations and
      // renamings have no declarative part; no other declaration is the
      // declaration of a compilation unit.
      return Asis::Nil_Element;
  }
}

const Element& Insertion_Item() { return Internal::State().Insertion_Item; }
const Asis::Span& Insertion_Span() { return Internal::State().Insertion_Span; }
int Leading_Line_Count() { return Internal::State().Leading_Line_Count; }
const std::string& Leading_Lines() { return Internal::State().Leading_Lines; }

Logging::Message_Kind Message_Kind() {
  return Effort_Only() ? Logging::Message_Kind::WARNING_MSG : Logging::Message_Kind::ERROR_MSG;
}

bool Prepare_Unit(const Object& Unit) {
  auto& state = Internal::State();
  try {
    // Cleared before anything can fail; otherwise a refused unit would keep the flag of the one
    // before it and Finish_Unit could act on that.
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
  // Null and bad objects pass unchecked here, so Prepare_Unit does not refuse them.
  if (Directory_Utilities::Is_Null(Unit) || Directory_Utilities::Is_Bad(Unit)) return;
  auto& control = Repair_Services::Control();
  // All three must hold: a checked-out unit passes even when it is not the latest version.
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
  // Walks up to the nearest line with code. For the lines "with A;", an empty one and "-- note",
  // first goes from 3 to 1, so two lines are appended and Count grows by 2.
  while (first > 0 && Is_Blank_Or_Comment(Text_Utilities::Strip_Blanks(Lines_Above[first - 1]).Chars())) {
    --first;
  }
  for (std::size_t line = first; line < Lines_Above.size(); ++line) {
    Lines += Lines_Above[line];
    Lines += '\n';
    ++Count;
  }
}

void Element_Source_Lines(Element E, std::string& Lines, int& Count) {
  const int first = Asis_Text::First_Line_Number(E);
  // An element on the unit's first line has nothing above it, so Lines and Count stay as they
  // were.
  if (first <= Asis_Text::Compilation_Unit_Span(E).First_Line) return;
  // Only the blank and comment lines right above E count: they are read
  // upwards from E, one line at a time, rather than the whole unit above.
  std::vector<std::string> above;
  for (int number = first - 1; number >= 1; --number) {
    const std::vector<Asis::Line> line = Asis_Text::Lines(E, number, number);
    if (line.empty()) break;
    std::string image = Asis_Text::Image(line.front());
    if (!Is_Blank_Or_Comment(Text_Utilities::Strip_Blanks(image).Chars())) break;
    above.push_back(std::move(image));
  }
  // Collected from the bottom up, so the order is turned round before the other overload appends
  // them. All of them have passed the same test, so it takes the whole list.
  std::reverse(above.begin(), above.end());
  Element_Source_Lines(above, Lines, Count);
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
      // Drops what was registered for this unit, so that Apply_Updates does not try to change an
      // object that may not be checked out.
      Object_Updates::Discard_Updates(Unit, Update_Settings());
    }
  }
}

bool Is_Marked_For_Check_Out(const Object& Unit) {
  std::string key = Directory_Utilities::Path_Names::Full_Name(Unit);
  // The check-out map is keyed by upper-cased names and compares keys as given, so without this
  // step a name in mixed case would not be found.
  String_Utilities::Upper_Case_In_Place(key);
  return Check_Out_Map().Is_Defined(key);
}

bool Needs_Check_Out(const Object& Unit) {
  auto& control = Repair_Services::Control();
  // A unit checked out only in another view needs nothing, so Decide_Check_Out neither marks it
  // nor discards its updates.
  return !control.Is_Checked_Out(Unit) && !control.Is_Checked_Out_In_Another_View(Unit);
}

void Apply_Updates() {
  if (!Effort_Only()) Object_Updates::Apply(Update_Settings());
}

}  // namespace Check_And_Update
