// A call of an operator that only a use clause makes visible (declared,
// predefined or inherited, infix or in prefix form) gets a renaming of that
// operator in the call's declarative region, once per region, so that the
// call stays legal once the use clauses go: after the unit's own use clause
// that makes it visible, else near the top of the unit's declarations (of
// the private part, when only that part of a specification calls it).
#pragma once

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Check_And_Update {

void Add_Operator_Renames(Asis::Element E, Asis::Traverse_Control& Control);

}  // namespace Check_And_Update
