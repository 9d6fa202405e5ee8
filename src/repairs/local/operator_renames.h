// An infix call of an operator declared in another unit, visible only
// through a use clause, gets a renaming of that operator near the top of the
// unit's declarations, once per operator and run, so that the call stays
// legal once the use clause goes.
#pragma once

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Check_And_Update {

void Add_Operator_Renames(Asis::Element E, Asis::Traverse_Control& Control);

}  // namespace Check_And_Update
