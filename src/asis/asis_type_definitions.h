// Syntactic queries on type definitions, subtype indications, constraints,
// ranges, record components, variants and choices.
//
// A query given an element of a kind it does not accept raises
// ASIS_INAPPROPRIATE_ELEMENT; optional parts answer Nil_Element.
#pragma once

#include <vector>

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Asis_Type_Definitions {

using Asis::Element;

// The type-definition kind; NOT_A_TYPE_DEFINITION for any other element.
Asis::Type_Definition_Kinds Kind(Element e) noexcept;

// The access kind of an access type definition (or anonymous access
// definition); NOT_AN_ACCESS_TYPE_DEFINITION for any other element.
Asis::Access_Type_Kinds Access_Type_Kind(Element e) noexcept;

// The parent subtype indication of a derived type definition.
Element Parent_Subtype(Element definition);

// The subtype mark of a subtype indication or discrete subtype indication.
Element Type_Mark(Element indication);

// The constraint of a subtype indication or discrete subtype indication;
// Nil_Element when it has none.
Element Subtype_Constraint(Element indication);

// The subtype indication of a subtype definition (the definition of a
// subtype declaration).
Element Subtype_Definition_Subtype_Indication(Element definition);

// The enumeration literal specifications of an enumeration type definition.
std::vector<Element> Enumeration_Literal_Names(Element definition);

// The range of a signed integer type definition.
Element Integer_Constraint(Element definition);
// The modulus expression of a modular type definition.
Element Modular_Modulus(Element definition);
// The digits expression of a floating point or decimal fixed point
// definition (or of a digits constraint).
Element Real_Delta(Element definition);
// The delta expression of an ordinary or decimal fixed point definition (or
// of a delta constraint).
Element Fixed_Delta(Element definition);
// The range of a real type definition; Nil_Element when none.
Element Real_Range_Specification(Element definition);
// The ranges of a digits constraint and of a delta constraint.
Element Digits_Constraint_Range(Element constraint);
Element Delta_Constraint_Range(Element constraint);

// Index subtype marks of an unconstrained array definition.
std::vector<Element> Index_Subtype_Definitions(Element definition);
// Discrete ranges of a constrained array definition or of an index
// constraint.
std::vector<Element> Discrete_Ranges(Element e);
// The component subtype indication (or access definition) of an array
// definition.
Element Component_Subtype_Indication(Element definition);
bool Is_Constrained_Array(Element definition);

// The items of the component list of a record type definition, a record
// extension or a variant: component declarations, variant parts, null
// components, pragmas (with Include_Pragmas) and representation clauses.
std::vector<Element> Record_Components(Element e, bool include_pragmas = true);
// The kind of an item of a component list.
Asis::Component_Kinds Component_Kind(Element e) noexcept;

// The discriminant specifications of a type declaration, or of the
// declaration that holds a type definition; empty for none or an unknown
// discriminant part.
std::vector<Element> Discriminants(Element e);
// True when the type has a known discriminant part.
bool Is_Discriminated(Element e);

// The discriminant name of a variant part, its variants, and a variant's
// choices and components.
Element Corresponding_Discriminant_Simple_Name(Element variant_part);
std::vector<Element> Variants(Element variant_part, bool include_pragmas = true);
std::vector<Element> Variant_Choices(Element variant);
std::vector<Element> Variant_Components(Element variant, bool include_pragmas = true);

// Choices.
Asis::Choice_Kinds Choice_Kind(Element e) noexcept;
Element Choice_Simple_Expression(Element choice);
Element Choice_Discrete_Range(Element choice);
Element Choice_Name(Element choice);

// Constraints and discrete ranges.
Asis::Constraint_Kinds Constraint_Kind(Element e) noexcept;
Asis::Discrete_Range_Kinds Discrete_Range_Kind(Element e) noexcept;
// The bounds of a simple range (a constraint or a discrete range).
Element Lower_Bound(Element range);
Element Upper_Bound(Element range);
// The attribute reference of a range attribute (constraint or discrete
// range).
Element Constraint_Attribute(Element range);

// The associations of a discriminant constraint, as written; the selector
// names and the expression of one association.
std::vector<Element> Discriminant_Associations(Element constraint);
std::vector<Element> Discriminant_Simple_Names(Element association);
Element Discriminant_Expression(Element association);

// The subtype indication an access-to-object definition designates.
Element Access_To(Element definition);
// The parameter specifications of an access-to-subprogram definition.
std::vector<Element> Parameters(Element definition);
// The result subtype of an access-to-function definition.
Element Access_To_Function_Result_Profile(Element definition);

}  // namespace Asis_Type_Definitions
