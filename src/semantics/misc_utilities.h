// Questions about compilation units beyond the interface's own.
//
// Only the query that the program model needs so far lives here.
#pragma once

#include "asis/library/asis_compilation_units.h"

namespace Misc_Utilities {

// The unit is compiled and current. When the question fails, writes
// "Misc_Utilities.Is_Compiled failure: " and the status image straight to
// standard output and answers False; it never raises.
bool Is_Compiled(Asis::Compilation_Unit Unit);

}  // namespace Misc_Utilities
