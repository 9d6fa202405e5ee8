// Renamings put to use: after a renaming declaration of a package,
// subprogram or exception, every later reference in the renaming's scope
// that names the renamed entity by its own name is replaced by the
// renaming's name. The command line refuses the option of this repair, so a
// run never enables it.
#pragma once

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"
#include "program_model/ada_program.h"

namespace Rename_Aliases {

using Asis::Element;

// The state of the walk over a renaming's scope.
struct Alias_Walk_State {
  Element Renaming;      // the renaming declaration
  Element Renamed_Name;  // the first defining name of the renamed entity
  Ada_Program::Element_List References;  // found, in walk order
  bool Seen_Renaming = false;            // the walk has reached the renaming
};

// Walks Scope and collects in State the references after the renaming that
// denote the renamed entity, leaving out those inside the renaming itself
// and in parameter specifications. A failure is logged as "TRAVERSAL:" and
// the ASIS status, and raised again.
void Traverse_Scope_For_Illegal_Refs(Element Scope, Alias_Walk_State& State);

}  // namespace Rename_Aliases

namespace Check_And_Update {

void Replace_Rename_Aliases(Asis::Element E, Asis::Traverse_Control& Control);

}  // namespace Check_And_Update
