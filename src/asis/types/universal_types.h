// The universal types of Standard: universal_integer (integer literals,
// named numbers, 'Pos, 'Length), universal_real (real literals), the
// universal_fixed of fixed point products, and universal_access (null).
// No source text declares them. They are type declarations added to
// Standard's tree (the tree of the Standard that the semantic oracle
// knows), outside its list of declarations and without text, whose
// definitions have the universal definition kinds; so their unit is
// Standard. Without a Standard they live in a small tree of their own.
#pragma once

#include "asis/syntax/tree.h"

namespace Universal_Types {

using Asis::Element;

enum class Universal : std::uint8_t { INTEGER, REAL, FIXED, ACCESS };

// The full type declaration of a universal type (its definition is the
// declaration's DEFINITION child).
Element Declaration(Universal which);
Element Definition(Universal which);
// True for a universal type's declaration or definition.
bool Is_Universal(Element e);
// Which universal type a declaration or definition is (Is_Universal
// first).
Universal Which(Element e);

}  // namespace Universal_Types
