// The universal types of Standard: universal_integer (integer literals,
// named numbers, 'Pos, 'Length), universal_real (real literals), the
// universal_fixed of fixed point products, and universal_access (null).
// No source text declares them: they are type declarations of a small tree
// of their own whose definitions have the universal definition kinds.
#pragma once

#include "asis/syntax/tree.h"

namespace Universal_Types {

using Asis::Element;

enum class Universal : std::uint8_t { INTEGER, REAL, FIXED, ACCESS };

// The full type declaration of a universal type (its definition is the
// declaration's DEFINITION child).
Element Declaration(Universal which);
Element Definition(Universal which);
// True for an element of the universal types' tree.
bool Is_Universal(Element e);
// Which universal type a declaration or definition is; nullopt-like NONE
// when none: tested with Is_Universal first.
Universal Which(Element e);

}  // namespace Universal_Types
