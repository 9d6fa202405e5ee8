// Types as the tree shows them. A type is named by its view: a type or
// subtype declaration (a universal type's declaration among them), or the
// definition of an anonymous type (the array definition of an object, an
// access definition). The queries here climb between views: through
// subtype marks, subtypes, derivations and private views, using the
// semantic oracle for what names denote.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "asis/syntax/tree.h"

namespace Type_Views {

using Asis::Element;

// The declaration that holds a defining name (climbing over a defining
// expanded name); a declaration gives itself; Nil_Element for anything
// else.
Element Declaration_Of(Element defining_name);
// The declaration that a name denotes: an identifier, operator symbol,
// character or enumeration literal, or a selected component (its
// selector), an attribute 'Base / 'Class (its prefix); Nil when unknown.
Element Denoted_Declaration(Element name);
// The type view that a subtype mark denotes (a type or subtype
// declaration); Nil when unknown.
Element Subtype_Mark_View(Element mark);
// The type view of a subtype indication, a subtype mark or an anonymous
// type definition (an anonymous definition is its own view).
Element View_Of_Definition(Element definition);

// The type view of what a declaration declares or returns: an object,
// component, discriminant, parameter, formal object, renaming, loop
// parameter, number (universal), enumeration literal (its type), function
// (result subtype). Nil for anything else.
Element Type_Of_Declaration(Element declaration);

// The type declaration of a view, through subtypes to the first subtype;
// anonymous definitions and universal declarations give themselves.
Element First_Subtype(Element view);
// The full view of a private or incomplete type declaration (itself when
// it has none that the oracle knows).
Element Full_View(Element type_declaration);
// The structural type definition under a view: through subtypes, derived
// types and private views to the definition that says what the type is
// (integer, enumeration, array, record, access, ...). For a universal type
// its universal definition.
Element Ground_Definition(Element view);
// The type definition of a view as written (the DEFINITION of a type
// declaration, the subtype indication of a subtype declaration, the
// anonymous definition itself).
Element Definition_Of_View(Element view);

enum class Category : std::uint8_t {
  UNKNOWN, ENUMERATION, BOOLEAN, CHARACTER, SIGNED_INTEGER, MODULAR, FLOATING, FIXED, DECIMAL,
  ARRAY, STRING, RECORD, ACCESS, TASK, PROTECTED, PRIVATE, INTERFACE,
  UNIVERSAL_INTEGER, UNIVERSAL_REAL, UNIVERSAL_FIXED, UNIVERSAL_ACCESS,
};
Category Category_Of(Element view);
bool Is_Discrete(Category c);
bool Is_Integer(Category c);  // signed, modular, universal_integer
bool Is_Real(Category c);     // floating, fixed, decimal, universal real/fixed
bool Is_Scalar(Category c);

// The root of a view's derivation class: its first subtype after every
// derivation is undone (Integer for type D is new Integer). Two views of
// the same root are of the same type family; universal views are their own
// root.
Element Root_Type(Element view);
// Derived (directly or not) from Ancestor's type; a formal derived type
// is derived from its ancestor.
bool Is_Derived_From(Element view, Element ancestor);
// Same type (the first subtypes are the same declaration).
bool Same_Type(Element a, Element b);

// For an array view: the component type view and the index views (one per
// dimension; an index given as a range gives the type of its bounds).
Element Component_View(Element array_view);
std::vector<Element> Index_Views(Element array_view);
// For an access view: the designated view.
Element Designated_View(Element access_view);
// The index range of dimension N (1-based) of a constrained array view
// (array type, constrained subtype, anonymous constrained array): a
// discrete range or discrete subtype indication; Nil when unconstrained.
Element Index_Range(Element array_view, int dimension);

// The constraint that applies last to a view: the constraint of the
// subtype indication that declares it, else that of its parent or subtype
// mark, down to the type's own range (integer, float, fixed) or index
// constraint; Nil when none.
Element Last_Constraint(Element view);

// Standard's declaration named Name, through the oracle.
Element Standard(std::string_view name);
// True when the view is declared in Standard (the oracle's Standard, or
// a universal type).
bool Is_Of_Standard(Element view);

// The enumeration literal specifications of an enumeration view's ground
// definition, in order.
std::vector<Element> Enumeration_Literals(Element view);
// The position of the literal that Literal_Specification declares.
std::optional<int> Position_Of(Element literal_specification);

}  // namespace Type_Views
