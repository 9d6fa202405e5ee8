#include "repairs/local/with_clause_repairs.h"

#include <string>
#include <vector>

#include "analyses/with_accounting.h"
#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_text.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/unit_elements.h"
#include "program_model/ada_program.h"
#include "program_model/ada_program_library.h"
#include "program_model/unit_kinds.h"
#include "repair/check_and_update.h"
#include "repair/object_updates.h"
#include "repairs/local/repair_contract.h"
#include "semantics/decls.h"
#include "semantics/lrm_utilities.h"
#include "support/string_utilities.h"

namespace Check_And_Update {
namespace {

using Ada_Program::Element_List;
using Asis::Element;
using Asis::Traverse_Control;
using Repair_Contract::Text_Of;
using Unit_Kinds::Context_Clause_Kinds;

// The with, use or use type clause that W stands in; Nil_Element when none.
Element Enclosing_Clause(Element W) {
  for (Element E = Asis_Elements::Enclosing_Element(W); !E.Is_Nil(); E = Asis_Elements::Enclosing_Element(E)) {
    if (Unit_Kinds::Context_Clause_Kind(E) != Context_Clause_Kinds::NOT_A_CONTEXT_CLAUSE) return E;
  }
  return Asis::Nil_Element;
}

// Removes W from its clause: the whole clause (and the character after it)
// when W is its only name, else W with the separator that joins it to its
// neighbour.
void Remove_Name(Element W, const Object& O) {
  const Element clause = Enclosing_Clause(W);
  const std::vector<Element> names = Unit_Kinds::Clause_Names(clause);
  std::size_t position = 0;
  while (position < names.size() && !Asis_Elements::Is_Identical(names[position], W)) ++position;
  const Asis::Span own = Asis_Text::Element_Span(W);
  Asis::Span removed = own;
  if (names.size() <= 1) {
    removed = Asis_Text::Element_Span(clause);
    ++removed.Last_Column;
  } else if (position == 0) {
    const Asis::Span second = Asis_Text::Element_Span(names[1]);
    removed.Last_Line = second.First_Line;
    removed.Last_Column = second.First_Column - 1;
  } else if (position + 1 == names.size()) {
    const Asis::Span previous = Asis_Text::Element_Span(names[position - 1]);
    removed.First_Line = previous.Last_Line;
    removed.First_Column = previous.Last_Column + 1;
  } else {
    ++removed.Last_Column;
  }
  Object_Updates::Add_Replace_Text("", removed.First_Line, removed.First_Column, removed.Last_Line, removed.Last_Column,
                                   O, Update_Settings());
}

// The first name of a use clause of Unit's context clause whose text is
// Text, without regard to case; Nil_Element when none.
Element Use_Clause_Name(Asis::Compilation_Unit Unit, const std::string& Text) {
  for (const Element& clause : Asis_Compilation_Units::Context_Clause_Elements(Unit, true)) {
    if (Unit_Kinds::Context_Clause_Kind(clause) != Context_Clause_Kinds::A_USE_PACKAGE_CLAUSE) continue;
    for (const Element& name : Unit_Kinds::Clause_Names(clause)) {
      if (String_Utilities::Equal(Text_Of(name), Text, true)) return name;
    }
  }
  return Asis::Nil_Element;
}

// The body's context clause has a with of the unit that D defines.
bool Body_Withs(Element Body, Element D) {
  const Asis::Compilation_Unit unit = Asis_Compilation_Units::Enclosing_Compilation_Unit(Body);
  for (const Element& clause : Asis_Compilation_Units::Context_Clause_Elements(unit, false)) {
    if (Unit_Kinds::Context_Clause_Kind(clause) != Context_Clause_Kinds::A_WITH_CLAUSE) continue;
    for (const Element& name : Unit_Kinds::Clause_Names(clause)) {
      if (Asis_Elements::Is_Identical(Ada_Program::Definition_Of(name, true), D)) return true;
    }
  }
  return false;
}

// The duplicates of a body without those that repeat a with which the
// body's specification needs only for the body: the repair of the
// specification removes that with, so the body's own with is the one that
// must stay.
std::vector<Element> Kept_Duplicates(Element Body, const std::vector<Element>& Duplicates) {
  if (Duplicates.empty() || Asis_Declarations::Is_Spec(Body)) return Duplicates;
  const Element specification = Decls::Specification_Of(Body);
  if (specification.Is_Nil() || Asis_Elements::Is_Identical(specification, Body)) return Duplicates;
  Element_List unused, redundant, movable, duplicates, missing;
  With_Accounting::Unused_Withs(Asis_Compilation_Units::Enclosing_Compilation_Unit(specification), false, false, unused,
                                redundant, movable, duplicates, missing);
  std::vector<Element> moved;
  for (const Element& w : movable.To_Array()) moved.push_back(Ada_Program::Definition_Of(w, true));
  std::vector<Element> kept;
  for (const Element& w : Duplicates) {
    const Element d = Ada_Program::Definition_Of(w, true);
    bool repeats_moved = false;
    for (const Element& m : moved) repeats_moved = repeats_moved || Asis_Elements::Is_Identical(m, d);
    if (!repeats_moved) kept.push_back(w);
  }
  return kept;
}

// Moves the with of W from the specification to the body. A refused update
// is an error and ends the move; what was registered before stays.
void Move_To_Body(Element W, Asis::Compilation_Unit Unit, Element Body, Traverse_Control& Control) {
  const std::string text = Text_Of(W);
  const std::string message = "with of " + text + ", line" + Line_Image(W) + " will be moved to the body";
  Set_Unit_Needs_Repair();
  if (Effort_Only()) {
    Report_Repair(message);
    return;
  }
  if (Announce_Updates()) Report_Repair(message);
  try {
    Remove_Name(W, Current_Object());
    const int line = Asis_Text::Element_Span(Body).First_Line;
    const Object body_object = Lrm_Utilities::Unit_Name_Of(Body);
    const Element use_name = Use_Clause_Name(Unit, text);
    if (!use_name.Is_Nil()) {
      Remove_Name(use_name, Current_Object());
      Object_Updates::Add_Line_Before("with " + text + ";\nuse " + text + ";\n", line, body_object, Update_Settings());
    } else {
      Object_Updates::Add_Line_Before("with " + text + ";\n", line, body_object, Update_Settings());
    }
  } catch (const Object_Updates::Overlapping_Updates&) {
    Report_Failure(message + ". Update conflicts with other updates");
    Control = Traverse_Control::ABANDON_CHILDREN;
  }
}

}  // namespace

void Repair_With_Clauses(Element E, Traverse_Control& Control) {
  Control = Traverse_Control::CONTINUE;
  if (Ada_Program::Major_Element_Kind(E) != Ada_Program::Major_Element_Kinds::A_DECLARATION) return;
  if (!E.unit || !Asis_Elements::Is_Identical(Unit_Elements::Unit_Declaration(*E.unit), E)) return;
  // A tree that no open library holds has no usage to analyse.
  const Asis::Compilation_Unit unit = Asis_Compilation_Units::Enclosing_Compilation_Unit(E);
  if (Asis_Compilation_Units::Is_Nil(unit)) return;

  Element_List unused_list, redundant, movable, duplicate_list, missing;
  With_Accounting::Unused_Withs(unit, true, false, unused_list, redundant, movable, duplicate_list, missing);

  std::vector<Element> unused = unused_list.To_Array();
  std::vector<Element> to_move;
  const Element body = Asis_Declarations::Is_Spec(E) ? Decls::Body_Of(E) : Asis::Nil_Element;
  if (!body.Is_Nil()) {
    for (const Element& w : movable.To_Array()) {
      if (Body_Withs(body, Ada_Program::Definition_Of(w, true))) {
        unused.push_back(w);
      } else {
        to_move.push_back(w);
      }
    }
  }

  const auto remove = [&](const std::vector<Element>& names, const std::string& head) {
    for (const Element& w : names) {
      Repair_Contract::Repair(head + Text_Of(w) + ", line" + Line_Image(w), Control,
                              [&] { Remove_Name(w, Current_Object()); });
    }
  };
  remove(unused, "Unused with of ");
  remove(Kept_Duplicates(E, duplicate_list.To_Array()), "Redundant with of ");
  for (const Element& w : to_move) Move_To_Body(w, unit, body, Control);
}

}  // namespace Check_And_Update
