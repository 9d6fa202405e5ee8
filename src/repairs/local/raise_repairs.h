// A re-raise ("raise;") in a handler of exactly one named exception names
// that exception.
#pragma once

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Check_And_Update {

void Make_Raises_Explicit(Asis::Element E, Asis::Traverse_Control& Control);

}  // namespace Check_And_Update
