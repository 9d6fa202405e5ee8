/*
 * Swaps direct uses of a renamed entity for the name its renaming introduces, in two passes.
 * Replace_Rename_Aliases filters the declaration, resolves what it renames and fills an
 * Alias_Walk_State; Traverse_Scope_For_Illegal_Refs then walks the enclosing scope with Visit,
 * which appends matches to that state. Replacements are registered only after the walk has
 * finished, one Repair call per reference.
 */
#include "repairs/local/rename_aliases.h"

#include <string>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/asis_text.h"
#include "logging/logging.h"
#include "program_model/ada_program_library.h"
#include "program_model/ada_traversal.h"
#include "repairs/local/repair_contract.h"
#include "semantics/decls.h"
#include "update/object_updates.h"
#include "update/repair_context.h"

namespace Rename_Aliases {
namespace {

using Asis::Declaration_Kinds;
using Asis::Traverse_Control;

// The full name that a name ends: climbs while the name is the selector of
// a selected component.
Element Full_Name(Element X) {
  // For B in A.B.C the first step climbs to A.B, whose selector is B; the next stops, because the
  // selector of A.B.C is C. The whole of A.B has to be replaced: putting the alias in place of B
  // alone would leave the prefix A in front of it.
  for (Element outer = Asis_Elements::Enclosing_Element(X);
       Asis_Expressions::Kind(outer) == Asis::Expression_Kinds::A_SELECTED_COMPONENT &&
       Asis_Elements::Is_Identical(Asis_Expressions::Selector(outer), X);
       outer = Asis_Elements::Enclosing_Element(X)) {
    X = outer;
  }
  return X;
}

void Visit(Element X, Traverse_Control& Control, Alias_Walk_State& State) {
  Control = Traverse_Control::CONTINUE;
  // Elements met before the renaming in walk order are ignored, since the alias is not declared
  // yet there. The element that sets the flag is not examined itself.
  if (!State.Seen_Renaming) {
    if (Asis_Elements::Is_Identical(X, State.Renaming)) State.Seen_Renaming = true;
    return;
  }
  if (Ada_Program::Identifier_Kind(X) != Ada_Program::Identifier_Kinds::AN_IDENTIFIER_REFERENCE) return;
  const Element name = Full_Name(X);
  if (!Asis_Elements::Is_Identical(Ada_Program::Definition_Of(name, true), State.Renamed_Name)) return;
  const Element declaration = Decls::Enclosing_Declaration(name);
  // The renaming's own text names the entity too, and replacing it there would make the renaming
  // refer to itself.
  if (Asis_Declarations::Kind(declaration) == Declaration_Kinds::A_PARAMETER_SPECIFICATION ||
      Asis_Elements::Is_Identical(declaration, State.Renaming)) {
    return;
  }
  State.References.Append(name);
}

}  // namespace

void Traverse_Scope_For_Illegal_Refs(Element Scope, Alias_Walk_State& State) {
  try {
    Ada_Traversal::Walk_Elements(Scope, State, Visit, Ada_Traversal::No_Operation{}, false);
  } catch (...) {
    Logging::Put_Message("TRAVERSAL:" + Ada_Program::Asis_Status_Image(), Logging::Message_Kind::ERROR_MSG);
    throw;
  }
}

}  // namespace Rename_Aliases

namespace Check_And_Update {

void Replace_Rename_Aliases(Asis::Element E, Asis::Traverse_Control& Control) {
  using Asis::Declaration_Kinds;
  switch (Asis_Declarations::Kind(E)) {
    case Declaration_Kinds::AN_EXCEPTION_RENAMING_DECLARATION:
    case Declaration_Kinds::A_PACKAGE_RENAMING_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_RENAMING_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_RENAMING_DECLARATION:
      break;
    default:
      return;
  }
  // A function renaming of an enumeration literal: the literal's declaration
  // counts as the enclosing type's, so it is told by the renamed name.
  const Asis::Element literal = Ada_Program::Definition_Of(Asis_Declarations::Renamed_Entity(E), true);
  if (!Asis_Elements::Is_Nil(literal) && Asis_Declarations::Kind(Asis_Elements::Enclosing_Element(literal)) ==
      Declaration_Kinds::AN_ENUMERATION_LITERAL_SPECIFICATION) {
    return;
  }
  const Asis::Element renamed = Decls::Renamed_Declaration(E);
  if (Asis_Elements::Is_Nil(renamed) ||
      Asis_Expressions::Kind(renamed) == Asis::Expression_Kinds::AN_ENUMERATION_LITERAL ||
      Asis_Declarations::Kind(renamed) == Declaration_Kinds::AN_ENUMERATION_LITERAL_SPECIFICATION) {
    return;
  }
  const std::vector<Asis::Element> names = Asis_Declarations::Names(renamed);
  if (names.empty()) return;
  Rename_Aliases::Alias_Walk_State state{E, names.front(), {}, false};
  const Asis::Element scope = Ada_Program::Enclosing_Of_Kind(E);
  if (Asis_Elements::Is_Nil(scope)) return;
  Rename_Aliases::Traverse_Scope_For_Illegal_Refs(scope, state);
  const std::string alias = Decls::Names_Image(E);
  for (const Asis::Element reference : state.References.To_Array()) {
    const std::string message =
        "Replacing rename alias " + Repair_Contract::Text_Of(reference) + ", line" + Line_Image(reference);
    // Each reference is a repair of its own, so a refused overlap skips that one and the loop goes
    // on. Once a refusal has set Control to ABANDON_CHILDREN it keeps that value, since a later
    // success does not write it.
    Repair_Contract::Repair(message, Control, [&] { Repair_Contract::Replace(reference, alias); });
  }
}

}  // namespace Check_And_Update
