// The families of primitive operations of tagged types: an operation, the
// operations it overrides in the ancestors of its type, and those that
// override it in the descendants (through types that only inherit it too).
// Renaming or moving one operation of a family alone changes which body a
// dispatching call runs, or leaves a type without the operation it needs.
#pragma once

#include <vector>

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Primitive_Families {

using Asis::Element;

// The tagged types, declared in the same package as Subprogram, that
// Subprogram is a primitive operation of (a parameter or result of the type,
// not of its class, or an access parameter designating it).
std::vector<Element> Controlling_Types(Element Subprogram);

// The other explicit operations of Subprogram's family: those of the
// ancestors that it overrides and those of the descendants (in every unit
// that depends on the unit of its type) that override it. Empty when
// Subprogram is no primitive operation of a tagged type or overrides and is
// overridden by nothing.
std::vector<Element> Other_Members(Element Subprogram);

// The types derived (directly or not) from the tagged type Type, in its unit
// and in every unit that depends on it; a private extension is listed once.
std::vector<Element> Derived_Types(Element Type);

// The explicit subprograms declared in the specification of the package
// that declares the type Type (visible and private parts) that are its
// primitive operations: a parameter or result of the type or of a subtype
// of it (not of its class), or an access parameter designating it. Empty
// when Type is no type declared in a package specification.
std::vector<Element> Primitive_Operations(Element Type);

}  // namespace Primitive_Families
