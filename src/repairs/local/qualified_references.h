// Use clauses taken out of a unit: references that only a use clause makes
// directly visible get their expanded prefix, and use and use type clauses
// are removed.
#pragma once

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Check_And_Update {

// Records package instantiations (the last one of each generic package, for
// the whole run) and writes in front of every reference to qualify the
// prefix that reaches its entity without use clauses (see Use_Visibility),
// with a with clause the prefix needs; a reference no prefix can reach stays
// unchanged, with a warning.
void Qualify_References(Asis::Element E, Asis::Traverse_Control& Control);
void Remove_Use_Clauses(Asis::Element E, Asis::Traverse_Control& Control);
void Remove_Use_Type_Clauses(Asis::Element E, Asis::Traverse_Control& Control);

}  // namespace Check_And_Update
