// Questions about compilation units that the analyses and the renaming of
// declarations ask: the family of a unit (its body, subunits and children),
// ancestry between units, and whether a unit is compiled and current.
#pragma once

#include <vector>

#include "asis/library/asis_compilation_units.h"

namespace Misc_Utilities {

using Asis::Compilation_Unit;

// The unit and everything that belongs to it, depth first: a declaration,
// its body with the body's subunits, then its child units with theirs. An
// instantiation or renaming is alone; a nonexistent or unknown unit gives
// nothing.
std::vector<Compilation_Unit> Unit_Family(Compilation_Unit U);

// A is B itself or one of its ancestors, reached from B by going from a
// subunit to its parent body, from a body to its declaration and from a
// child to its parent.
bool Is_Ancestor_Unit(Compilation_Unit A, Compilation_Unit B);

// Some unit of L is B or an ancestor of B.
bool Is_Ancestor_Of_Any(const std::vector<Compilation_Unit>& L, Compilation_Unit B);

// The unit is compiled and current. When the question fails, writes
// "Misc_Utilities.Is_Compiled failure: " and the status image as one line on
// standard output (not through the log) and answers False; never raises.
bool Is_Compiled(Compilation_Unit U);

}  // namespace Misc_Utilities
