// The cleaning of a unit's context clause, once per unit at its unit
// declaration: with clauses the unit does not need and withs that repeat
// another are removed, and withs that only the body needs move from the
// specification into the body (with the use clause of the same unit, when
// the specification has one).
#pragma once

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Check_And_Update {

void Repair_With_Clauses(Asis::Element E, Asis::Traverse_Control& Control);

}  // namespace Check_And_Update
