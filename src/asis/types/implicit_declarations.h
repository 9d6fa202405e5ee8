// The predefined operators of types as implicit declarations. Every type
// has its operators declared implicitly right after it (the equality
// operators, the ordering operators of scalar and discrete array types, the
// arithmetic of numeric types, the logical operators of Boolean and modular
// types and of Boolean arrays, concatenation of one-dimensional arrays).
// They are function declarations of a small tree of their own per type,
// written as the language writes them:
//     function "+" (LEFT, RIGHT : T) return T;
// whose type marks denote the type (and Standard's Boolean and Integer).
// The type, and through it the unit, that an operator belongs to is kept
// beside the tree.
#pragma once

#include <vector>

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Implicit_Declarations {

using Asis::Element;

// The implicit operator declarations of a type (any view of it: they are
// those of its first subtype), in a fixed order; made once per type and
// kept, so that the same operator is the same element every time.
std::vector<Element> Predefined_Operators(Element type_view);

// The implicit declaration of the predefined operator that a function call
// calls; Nil_Element when the call calls a declared function or its
// operand types cannot be told.
Element Called_Operator(Element call);

// The subprograms a derived type (a formal derived type too) inherits from
// its parent (the primitive subprograms declared with the parent type in a
// package's visible part, and those the parent inherited itself), as
// implicit declarations with the parent type replaced by the derived one;
// default expressions are left out. Made once per type and kept.
std::vector<Element> Inherited_Subprograms(Element derived_type_view);
// The explicit subprogram that an inherited declaration was made from.
Element Inherited_From(Element inherited_declaration);
// The inherited declaration that a call of a subprogram inherited by a
// derived type calls (see Expression_Types::Inherited_Through); Nil for
// any other call.
Element Called_Inherited(Element call);

// True for an element of an implicit declaration.
bool Is_Part_Of_Implicit(Element element);
// AN_IMPLICIT_PREDEFINED_DECLARATION for an implicit operator declaration,
// AN_IMPLICIT_INHERITED_DECLARATION for an inherited subprogram,
// AN_EXPLICIT_DECLARATION for any other declaration.
Asis::Declaration_Origins Origin(Element declaration);
// The type declaration an implicit declaration (or an element of one)
// belongs to; Nil_Element for any other element.
Element Owning_Type(Element element);
// The declaration that a type mark of an implicit declaration denotes.
Element Denoted(Element name);

}  // namespace Implicit_Declarations
