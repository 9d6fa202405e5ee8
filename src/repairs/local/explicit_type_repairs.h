// Names for types the source leaves anonymous: the anonymous array type of a
// variable becomes a declared array type, and the plain index ranges of a
// constrained array type declaration become declared index types or
// subtypes.
#pragma once

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Check_And_Update {

void Make_Anonymous_Array_Types_Explicit(Asis::Element E, Asis::Traverse_Control& Control);
void Add_Explicit_Index_Types(Asis::Element E, Asis::Traverse_Control& Control);

}  // namespace Check_And_Update
