// The type of every kind of expression, as the language's name and overload
// resolution gives it: literals (universal_integer, universal_real, the
// character type of a character literal, the expected type of a string
// literal, an aggregate, null or an allocator), names, calls (user-defined
// functions by their result subtype, predefined operators by the rules of
// their operand and result types), indexed components and slices, selected
// components and dereferences, attributes, conversions and qualified
// expressions, membership tests and short circuits, conditional and
// quantified expressions.
//
// Types are answered as type views (see type_views.h): the declaration of
// the type or subtype, the universal types' declarations, or the
// definition of an anonymous type.
#pragma once

#include "asis/syntax/tree.h"

namespace Expression_Types {

using Asis::Element;

// The type view of the expression; Nil_Element when it cannot be told.
Element Type_Of(Element expression);
// The type that the context of an expression expects: the formal's type of
// an actual parameter, the target's of an assigned expression, the object's
// of an initial value, the type mark's of a qualified operand, the result
// subtype of a returned expression, the component's of an aggregate
// component, the other operand's of an operator, the other bound's of a
// range bound (or the tested value's of a membership test); Nil when the
// context says nothing.
Element Expected_Type(Element expression);

// For a call (function call or call statement): the declaration of the
// callable entity, Nil when the call has none in the trees (a predefined
// operator, an attribute function, a call through an access value).
Element Called_Declaration(Element call);
// True when the call is one of an operator without a declaration in the
// trees: a predefined operator.
bool Calls_Predefined_Operator(Element call);

// For a call of a subprogram that a derived type inherits (the links
// give the parent type's subprogram): the derived type through whose
// actual the call is made; Nil_Element for any other call.
Element Inherited_Through(Element call);

}  // namespace Expression_Types
