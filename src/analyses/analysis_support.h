// The language-rule questions that the usage analyses ask about the place of
// a name and the entity it denotes: whether an element lies in a generic
// unit, is an index expression, an attribute prefix or part of a choice; the
// base definition through renamings; the declaration that carries the
// profile of a callable entity; the operator and operands of an operator
// call and the type declaration of an operand.
//
// Every query is a function of its arguments over the interface's queries;
// interface failures pass to the caller.
#pragma once

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Analysis_Support {

using Asis::Element;

// E is a generic package, procedure or function declaration, or lies in
// one, in its body or in a subunit of its body. False for Nil_Element.
bool Is_In_Generic(Element E);

// E is an index expression of the indexed component around it, or the
// prefix of an indexed component that is itself one.
bool Is_Index_Expression(Element E);

// E is the prefix of the attribute reference around it.
bool Is_Attribute_Prefix(Element E);

// E is the simple expression of the choice around it, a bound of its
// discrete range, or its simple or exception name.
bool Is_Choice_Part(Element E);

// The definition of N; for a name that denotes a renaming, the entity the
// last renaming of the chain renames (as a name).
Element Base_Definition_Of(Element N);

// The declaration that carries the profile of the callable entity that D
// declares or (for a name) denotes: the subprogram, entry or generic
// subprogram declaration, through instantiations and renamings, from a
// body to its specification; Nil_Element for other declarations.
Element Callable_Specification(Element D);

// What a selected component selects; an explicit dereference selects the
// object an access value designates (AN_ACCESS_OBJECT). NOT_A_SELECTION for
// any element that is no selected component or dereference.
Asis::Selection_Kinds Selection_Of(Element E);

// The operator that a function call calls (by its prefix): NOT_AN_OPERATOR
// for any other call or element. A "+" or "-" with one operand is the
// unary operator.
Asis::Operator_Kinds Operator_Of(Element E);
// The first actual of an operator call (every operator but "not"); the
// last actual of a binary operator call. Nil_Element otherwise.
Element Left_Operand(Element E);
Element Right_Operand(Element E);

// The declaration of the type (or subtype) of an operand as the expression
// types give it; for an anonymous type the declaration around its
// definition. Nil_Element for a universal type and when the type is not
// known.
Element Operand_Type_Declaration(Element Operand);

}  // namespace Analysis_Support
