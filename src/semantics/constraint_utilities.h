// Small questions about subtypes: the type under a subtype indication, the
// definition that carries the applicable constraint, the range, digits and
// delta parts of numeric definitions, the index ranges of an array subtype,
// discriminated records and the class of a choice.
//
// Every operation is a short walk over the type-definition queries and keeps
// no state. An element of a kind an operation does not take raises
// ASIS_INAPPROPRIATE_ELEMENT; failures of the interface pass to the caller.
#pragma once

#include <vector>

#include "asis/syntax/tree.h"

namespace Constraint_Utilities {

using Asis::Element;

// The six choice kinds folded into five classes.
enum class Choice_Class {
  A_SIMPLE_EXPRESSION,
  A_DISCRETE_RANGE,
  OTHERS_CHOICE,
  AN_IDENTIFIER_REFERENCE,
  NOT_A_CHOICE,
};

// E is the definition of a subtype declaration: the element tree gives a
// subtype declaration its subtype indication as definition, which stands
// for the subtype definition wherever a type definition is looked at.
bool Is_Subtype_Definition(Element E);

// The type mark of a subtype indication, or of the subtype indication of a
// subtype definition.
Element Type_Mark_Of(Element E);

// The type definition under E: subtype indications and subtype definitions
// go to the definition of the type their mark denotes, derived type
// definitions to their parent subtype, until some other type definition is
// reached (Nil_Element for Nil_Element).
Element Ground_Type(Element E);

// The subtype indication or type definition that carries the constraint
// applying to E: the first of E, its parent subtype or the definitions its
// marks denote that has a constraint; a type definition of any other kind
// is its own constraining definition.
Element Constraining_Definition(Element E);

// The bounds of a simple range, or of the discrete range of a choice; both
// Nil_Element for Nil_Element.
void Range_Bounds_Of(Element R, Element& Low, Element& High);

Choice_Class Choice_Class_Of(Element C);

// The constraint of a subtype indication or discrete range, or of the
// subtype indication of a type definition; Nil_Element when there is none
// and for a generic formal discrete type.
Element Constraint_Of(Element E);

// The range constraint of an integer type definition; Nil_Element for a
// generic formal integer type.
Element Integer_Range_Constraint(Element E);
// The digits expression of a floating point or decimal definition, looking
// through subtypes and derivations.
Element Digits_Expression(Element E);
// The range of a floating point definition; Nil_Element for a generic
// formal floating point type or a definition without range.
Element Float_Range_Constraint(Element E);
// The delta expression of a fixed point or decimal definition, looking
// through subtypes and derivations.
Element Delta_Expression(Element E);
// The range of a fixed point definition; Nil_Element for generic formals.
Element Fixed_Range_Constraint(Element E);

// The discrete ranges of the index constraint of a subtype indication, or
// of a constrained array definition, in index order.
std::vector<Element> Index_Ranges(Element E);

// A type declaration (incomplete ones through their full view) or a type
// definition that is a record type with discriminants.
bool Is_Discriminated_Record(Element E);

// A universal integer, real or fixed definition.
bool Is_Universal_Type_Definition(Element E);

}  // namespace Constraint_Utilities
