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

// The types, declared in the same package specification as Subprogram,
// that Subprogram is a primitive operation of: it operates on them (a
// parameter or result of the type, not of its class, or an access parameter
// designating it).
std::vector<Element> Primitive_Types(Element Subprogram);

// The tagged ones among Primitive_Types (Subprogram).
std::vector<Element> Controlling_Types(Element Subprogram);

// Whether Type (either of its views) is a tagged type.
bool Is_Tagged(Element Type);

// Whether two overloadable declarations (subprograms, renamings of them,
// stubs, generic formal subprograms, entries, enumeration literals) have
// type conformant profiles: both functions or neither, as many parameters,
// the same type at each position (the same designated type for access
// parameters, the class for class-wide ones) and the same result type. Two
// such declarations of one name are homographs: one hides the other, or two
// use-visible ones make a call ambiguous. False when a profile cannot be
// told (an instance).
bool Type_Conformant(Element A, Element B);

// The other explicit operations of Subprogram's family: those of the
// ancestors that it overrides and those of the descendants (in every unit
// that depends on the unit of its type) that override it. Empty when
// Subprogram is no primitive operation of a tagged type or overrides and is
// overridden by nothing.
std::vector<Element> Other_Members(Element Subprogram);

// The types derived (directly or not) from the type Type, in its unit
// and in every unit that depends on it; a private extension is listed once.
std::vector<Element> Derived_Types(Element Type);

// The explicit subprograms declared in the specification of the package
// that declares the type Type (visible and private parts) that are its
// primitive operations: a parameter or result of the type or of a subtype
// of it (not of its class), or an access parameter designating it. Empty
// when Type is no type declared in a package specification.
std::vector<Element> Primitive_Operations(Element Type);

}  // namespace Primitive_Families
