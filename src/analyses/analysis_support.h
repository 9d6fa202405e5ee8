// The language-rule questions that the usage analyses ask beside the
// semantic queries: what a selected component selects and the type
// declaration of an operand.
//
// Every query is a function of its arguments over the interface's queries;
// interface failures pass to the caller.
#pragma once

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Analysis_Support {

using Asis::Element;

// What a selected component selects; an explicit dereference selects the
// object an access value designates (AN_ACCESS_OBJECT). NOT_A_SELECTION for
// any element that is no selected component or dereference.
Asis::Selection_Kinds Selection_Of(Element E);

// The declaration of the type (or subtype) of an operand as the expression
// types give it; for an anonymous type the declaration around its
// definition. Nil_Element for a universal type and when the type is not
// known.
Element Operand_Type_Declaration(Element Operand);

}  // namespace Analysis_Support
