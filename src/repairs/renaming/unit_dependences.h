// The rules of Ada on which units a unit may depend on, as a move makes
// units depend on the destination's unit (every unit that names the moved
// declaration) and the destination's unit on the units the moved text
// names: the categorization of library units (a Pure unit depends only on
// Pure units, a preelaborated one only on preelaborated or Pure ones) and
// the private library units (named in with clauses only within the family
// of their parent); and the partitions of the program, as a new with clause
// brings the withed unit and the units it needs into every partition that
// holds the unit with the clause, and with them their elaboration.
#pragma once

#include <string>

#include "asis/asis_kinds.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/syntax/tree.h"

namespace Unit_Dependences {

using Asis::Element;

// 0 for a library unit without categorization pragma, 1 for a
// preelaborated one (Preelaborate, Remote_Types, Shared_Passive,
// Remote_Call_Interface), 2 for a Pure one; a body or subunit has its
// library unit's.
int Categorization(Asis_Compilation_Units::Compilation_Unit Unit);

// Whether Client may have a with clause that names Needed (a library unit
// that is, or lies below, a private library unit).
bool May_Name(Asis_Compilation_Units::Compilation_Unit Client, Asis_Compilation_Units::Compilation_Unit Needed);

// The end of the refusal message when moving Source into Container would
// make a unit depend on a unit it may not depend on; "" when it would not.
// Skip tells the declarations whose text moves as well (their references
// to Source move with them).
std::string Dependence_Problem(Element Source, Element Container, bool (*Moves)(Element, const void*),
                               const void* Context);

}  // namespace Unit_Dependences
