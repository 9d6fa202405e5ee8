// The interface's queries about types, static values and normalized
// associations, in the namespaces of the interface packages that offer
// them, beside the syntactic and the name queries of the same packages.
//
// An element of a kind a query does not take raises
// ASIS_INAPPROPRIATE_ELEMENT; a query that cannot tell answers Nil_Element,
// "" or False. Types are answered through the semantic oracle (the opened
// library's links by default).
#pragma once

#include <string>
#include <vector>

#include "asis/syntax/tree.h"

namespace Asis_Expressions {

using Asis::Element;

// The declaration of the type or subtype of an expression (the universal
// types' declarations for literals, named numbers and universal
// attributes); Nil_Element when the type is anonymous or cannot be told.
Element Corresponding_Expression_Type(Element expression);
// The type definition of an expression's type: the definition of the
// declaration above, a universal definition, or the definition of an
// anonymous type (an anonymous array or access type).
Element Expression_Type(Element expression);

// The image of the static value ("" when the expression is not static),
// see Static_Evaluation::Image, and whether it is static.
std::string Static_Value(Element expression);
bool Is_Static(Element expression);
// The position number of the value an enumeration or character literal (or
// its defining name) denotes, as an image; "" when unknown.
std::string Position_Number_Image(Element literal);

// The associations of a call: as written, or normalized (one per formal, in
// the profile's order, defaults filled in).
std::vector<Element> Function_Call_Parameters(Element call, bool normalized);
// The component associations of a record or extension aggregate, written
// or normalized.
std::vector<Element> Components(Element aggregate, bool normalized);

// A function call calls a predefined operator (one that no declaration in
// the trees declares).
bool Is_Predefined_Operator_Call(Element call);

}  // namespace Asis_Expressions

namespace Asis_Statements {

using Asis::Element;

std::vector<Element> Procedure_Call_Parameters(Element statement, bool normalized);

}  // namespace Asis_Statements

namespace Asis_Declarations {

using Asis::Element;

// The generic actual part of an instantiation or formal package, written
// or normalized.
std::vector<Element> Generic_Actual_Part(Element instantiation, bool normalized);

}  // namespace Asis_Declarations

namespace Asis_Type_Definitions {

using Asis::Element;

// The discriminant associations of a discriminant constraint, written or
// normalized.
std::vector<Element> Discriminant_Associations(Element constraint, bool normalized);

// The structural type definition under a type definition, subtype
// indication or type declaration: through subtypes, derived types and
// private views (see Type_Views::Ground_Definition).
Element Ground_Type(Element definition);
// The type definition of the type of a subtype: the definition of the first
// subtype that a subtype indication, subtype declaration or type
// definition names.
Element Base_Type(Element definition);
// The constraint that applies last to a subtype (see
// Type_Views::Last_Constraint); Nil_Element when none.
Element Last_Constraint(Element definition);
// The type is one of Standard (or universal); for a function call: the
// call calls a predefined operator.
bool Is_Predefined(Element definition_or_call);
// A function call calls a subprogram that a derived type inherits.
bool Is_Derived(Element call);
// The components that a variant gets without declaring them. The trees
// declare every component a variant has, so none.
std::vector<Element> Implicit_Variant_Components(Element variant);

}  // namespace Asis_Type_Definitions
