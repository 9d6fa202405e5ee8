/*
 * Answers structural queries on type definitions, subtype indications, constraints, ranges,
 * variants and choices. The classifying functions turn a node into a kind, some of them with help
 * from the node's flags or detail value, and the other queries check that kind before fetching
 * children by role. Because a range or a subtype indication can be classified in two ways, by
 * constraint or element kind and by discrete range kind, shared helpers accept both. Discriminants
 * are the exception to reading the element itself, as they are stored on the enclosing
 * declaration.
 */
#include "asis/asis_type_definitions.h"

#include <initializer_list>

#include "asis/asis_declarations.h"
#include "asis/query_support.h"
#include "asis/types/normalized_elements.h"

namespace Asis_Type_Definitions {

namespace {

using Asis::Syntax::Role;
using T = Asis::Type_Definition_Kinds;
using Query_Support::Require;

// The kinds compared are those that Kind has refined by flags, so a list must name the refined
// kinds it wants as well as the plain ones.
bool Is_One_Of(Element e, std::initializer_list<T> kinds) { return Asis::Is_One_Of(Asis_Type_Definitions::Kind(e), kinds); }

// A subtype indication that serves as a discrete range is classified as a discrete range. Without
// the second test, Type_Mark and Subtype_Constraint would refuse it.
bool Is_Subtype_Indication(Element e) {
  return Asis_Elements::Element_Kind(e) == Asis::Element_Kinds::A_SUBTYPE_INDICATION ||
         Asis_Type_Definitions::Discrete_Range_Kind(e) == Asis::Discrete_Range_Kinds::A_DISCRETE_SUBTYPE_INDICATION;
}

bool Is_Simple_Range(Element e) {
  return Asis_Type_Definitions::Constraint_Kind(e) == Asis::Constraint_Kinds::A_SIMPLE_RANGE ||
         Asis_Type_Definitions::Discrete_Range_Kind(e) == Asis::Discrete_Range_Kinds::A_SIMPLE_RANGE;
}

// The same two positions occur for a range attribute, such as A'Range.
bool Is_Range_Attribute(Element e) {
  return Asis_Type_Definitions::Constraint_Kind(e) == Asis::Constraint_Kinds::A_RANGE_ATTRIBUTE ||
         Asis_Type_Definitions::Discrete_Range_Kind(e) == Asis::Discrete_Range_Kinds::A_RANGE_ATTRIBUTE;
}

// The declaration that holds a type definition, or E when it is one.
Element Holding_Declaration(Element e) {
  // Other elements come back unchanged, whether or not they are declarations, so the caller has to
  // check the result.
  if (Asis_Elements::Element_Kind(e) == Asis::Element_Kinds::A_TYPE_DEFINITION) {
    return Asis_Elements::Enclosing_Element(e);
  }
  return e;
}

}  // namespace

Asis::Type_Definition_Kinds Kind(Element e) noexcept {
  if (e.Is_Nil()) return T::NOT_A_TYPE_DEFINITION;
  // The node kind does not settle the answer alone: limited and private forms share a node kind
  // with the plain form and are told apart by flags. The three refinements start from different
  // kinds and none yields the start of a later one, so at most one of them applies.
  T kind = Node_Kind_Maps::Type_Definition_Kind(e.data().kind);
  const bool is_limited = (e.data().flags & Asis::Syntax::HAS_LIMITED) != 0;
  if (kind == T::A_PRIVATE_TYPE_DEFINITION && is_limited) kind = T::A_LIMITED_PRIVATE_TYPE_DEFINITION;
  if (kind == T::A_GENERIC_PRIVATE_TYPE_DEFINITION && is_limited) {
    kind = T::A_GENERIC_LIMITED_PRIVATE_TYPE_DEFINITION;
  }
  // Separates a formal "type T is new P with private" from a plain "type T is new P".
  if (kind == T::A_GENERIC_DERIVED_TYPE_DEFINITION && (e.data().flags & Asis::Syntax::HAS_PRIVATE) != 0) {
    kind = T::A_GENERIC_DERIVED_WITH_PRIVATE_TYPE_DEFINITION;
  }
  return kind;
}

Asis::Access_Type_Kinds Access_Type_Kind(Element e) noexcept {
  using A = Asis::Access_Type_Kinds;
  using Asis::Syntax::Access_Detail;
  // The detail value is read as an Access_Detail only once the kind is known to be an access type,
  // since the cast itself checks nothing. This also keeps nil elements away from data().
  if (!Is_One_Of(e, {T::AN_ACCESS_TYPE_DEFINITION, T::A_GENERIC_ACCESS_TYPE_DEFINITION})) {
    return A::NOT_AN_ACCESS_TYPE_DEFINITION;
  }
  // There is no default, so a detail value without a case leaves the switch and gets the same
  // answer as NOT_AN_ACCESS.
  switch (static_cast<Access_Detail>(e.data().detail)) {
    // The three object forms are "access T" here, then "access all T" and "access constant T".
    case Access_Detail::POOL_SPECIFIC_TO_VARIABLE: return A::AN_ACCESS_TYPE;
    case Access_Detail::TO_VARIABLE: return A::AN_ACCESS_ALL_TYPE;
    case Access_Detail::TO_CONSTANT: return A::AN_ACCESS_CONSTANT_TYPE;
    case Access_Detail::TO_PROCEDURE: return A::AN_ACCESS_TO_PROCEDURE;
    case Access_Detail::TO_PROTECTED_PROCEDURE: return A::AN_ACCESS_TO_PROTECTED_PROCEDURE;
    case Access_Detail::TO_FUNCTION: return A::AN_ACCESS_TO_FUNCTION;
    case Access_Detail::TO_PROTECTED_FUNCTION: return A::AN_ACCESS_TO_PROTECTED_FUNCTION;
    case Access_Detail::NOT_AN_ACCESS: break;
  }
  return A::NOT_AN_ACCESS_TYPE_DEFINITION;
}

// Both generic derived kinds must be listed, because Kind turns the plain one into the other when
// the private flag is set.
Element Parent_Subtype(Element definition) {
  Require(Is_One_Of(definition, {T::A_DERIVED_TYPE_DEFINITION, T::A_DERIVED_WITH_PRIVATE_TYPE_DEFINITION,
                                 T::A_DERIVED_WITH_RECORD_TYPE_DEFINITION, T::A_GENERIC_DERIVED_TYPE_DEFINITION,
                                 T::A_GENERIC_DERIVED_WITH_PRIVATE_TYPE_DEFINITION}),
          "Asis_Type_Definitions.Parent_Subtype");
  return Query_Support::Child(definition, Role::PARENT_SUBTYPE);
}

// For "Integer range 1 .. 10" this is Integer, and Subtype_Constraint gives the range.
Element Type_Mark(Element indication) {
  Require(Is_Subtype_Indication(indication), "Asis_Type_Definitions.Type_Mark");
  return Query_Support::Child(indication, Role::TYPE_MARK);
}

Element Subtype_Constraint(Element indication) {
  Require(Is_Subtype_Indication(indication), "Asis_Type_Definitions.Subtype_Constraint");
  return Query_Support::Child(indication, Role::CONSTRAINT);
}

// A subtype indication is returned as it is, so a caller holding either the definition or its
// indication can use one call.
Element Subtype_Definition_Subtype_Indication(Element definition) {
  if (Asis_Elements::Element_Kind(definition) == Asis::Element_Kinds::A_SUBTYPE_INDICATION) return definition;
  Require(Kind(definition) == T::A_SUBTYPE_DEFINITION, "Asis_Type_Definitions.Subtype_Definition_Subtype_Indication");
  return Query_Support::Child(definition, Role::DEFINITION);
}

std::vector<Element> Enumeration_Literal_Names(Element definition) {
  Require(Kind(definition) == T::AN_ENUMERATION_TYPE_DEFINITION,
          "Asis_Type_Definitions.Enumeration_Literal_Names");
  return Query_Support::Children(definition, Role::ENUMERATION_LITERAL);
}

// Covers formal integer types as well as declared ones; modular types are refused and have
// Modular_Modulus.
Element Integer_Constraint(Element definition) {
  Require(Is_One_Of(definition, {T::AN_INTEGER_TYPE_DEFINITION, T::A_GENERIC_INTEGER_SUBTYPE_DEFINITION}),
          "Asis_Type_Definitions.Integer_Constraint");
  return Query_Support::Child(definition, Role::RANGE_CONSTRAINT);
}

Element Modular_Modulus(Element definition) {
  Require(Kind(definition) == T::A_MODULAR_TYPE_DEFINITION, "Asis_Type_Definitions.Modular_Modulus");
  return Query_Support::Child(definition, Role::MOD_EXPRESSION);
}

Element Real_Delta(Element definition) {
  Require(Is_One_Of(definition, {T::A_FLOAT_TYPE_DEFINITION, T::A_DECIMAL_FIXED_TYPE_DEFINITION}) ||
              Constraint_Kind(definition) == Asis::Constraint_Kinds::A_DIGITS_CONSTRAINT,
          "Asis_Type_Definitions.Real_Delta");
  return Query_Support::Child(definition, Role::DIGITS_EXPRESSION);
}

Element Fixed_Delta(Element definition) {
  // Type definitions and constraints are separate classifications, so both are tried; a delta
  // constraint is no type definition and would fail the first test alone.
  Require(Is_One_Of(definition, {T::A_FIXED_TYPE_DEFINITION, T::A_DECIMAL_FIXED_TYPE_DEFINITION}) ||
              Constraint_Kind(definition) == Asis::Constraint_Kinds::A_DELTA_CONSTRAINT,
          "Asis_Type_Definitions.Fixed_Delta");
  return Query_Support::Child(definition, Role::DELTA_EXPRESSION);
}

// Accepts type definitions and not constraints; the range inside a digits or delta constraint
// comes from the two queries that follow.
Element Real_Range_Specification(Element definition) {
  Require(Is_One_Of(definition, {T::A_FLOAT_TYPE_DEFINITION, T::A_FIXED_TYPE_DEFINITION,
                                 T::A_DECIMAL_FIXED_TYPE_DEFINITION, T::A_GENERIC_FLOAT_SUBTYPE_DEFINITION,
                                 T::A_GENERIC_FIXED_SUBTYPE_DEFINITION,
                                 T::A_GENERIC_DECIMAL_FIXED_SUBTYPE_DEFINITION}),
          "Asis_Type_Definitions.Real_Range_Specification");
  return Query_Support::Child(definition, Role::RANGE_CONSTRAINT);
}

Element Digits_Constraint_Range(Element constraint) {
  Require(Constraint_Kind(constraint) == Asis::Constraint_Kinds::A_DIGITS_CONSTRAINT,
          "Asis_Type_Definitions.Digits_Constraint_Range");
  return Query_Support::Child(constraint, Role::RANGE_CONSTRAINT);
}

Element Delta_Constraint_Range(Element constraint) {
  Require(Constraint_Kind(constraint) == Asis::Constraint_Kinds::A_DELTA_CONSTRAINT,
          "Asis_Type_Definitions.Delta_Constraint_Range");
  return Query_Support::Child(constraint, Role::RANGE_CONSTRAINT);
}

// The check lets through constrained and unconstrained arrays alike. Index subtypes, as in "array
// (Positive range <>)", have a role of their own, apart from the ranges that Discrete_Ranges
// reads, so ask Is_Constrained_Array to choose between the two queries.
std::vector<Element> Index_Subtype_Definitions(Element definition) {
  Require(Is_One_Of(definition, {T::AN_ARRAY_TYPE_DEFINITION, T::A_GENERIC_ARRAY_TYPE_DEFINITION}),
          "Asis_Type_Definitions.Index_Subtype_Definitions");
  return Query_Support::Children(definition, Role::INDEX_SUBTYPE);
}

std::vector<Element> Discrete_Ranges(Element e) {
  // An index constraint is tested first, since it is not a type definition and the Require below
  // would refuse it. Its ranges are stored under DISCRETE_RANGE, whereas those of an array
  // definition are under DISCRETE_SUBTYPE.
  if (Constraint_Kind(e) == Asis::Constraint_Kinds::AN_INDEX_CONSTRAINT) {
    return Query_Support::Children(e, Role::DISCRETE_RANGE);
  }
  Require(Is_One_Of(e, {T::AN_ARRAY_TYPE_DEFINITION, T::A_GENERIC_ARRAY_TYPE_DEFINITION}),
          "Asis_Type_Definitions.Discrete_Ranges");
  return Query_Support::Children(e, Role::DISCRETE_SUBTYPE);
}

Element Component_Subtype_Indication(Element definition) {
  Require(Is_One_Of(definition, {T::AN_ARRAY_TYPE_DEFINITION, T::A_GENERIC_ARRAY_TYPE_DEFINITION}),
          "Asis_Type_Definitions.Component_Subtype_Indication");
  return Query_Support::Child(definition, Role::COMPONENT_DEFINITION);
}

// Goes by node kind, as the type definition kind is the same for constrained and unconstrained
// arrays. It answers false for other kinds of type instead of raising.
bool Is_Constrained_Array(Element definition) {
  return Query_Support::Is_Kind(definition, "A_CONSTRAINED_ARRAY_DEFINITION") ||
         Query_Support::Is_Kind(definition, "A_FORMAL_CONSTRAINED_ARRAY_DEFINITION");
}

std::vector<Element> Record_Components(Element e, bool include_pragmas) {
  Require(Is_One_Of(e, {T::A_RECORD_TYPE_DEFINITION, T::A_DERIVED_WITH_RECORD_TYPE_DEFINITION}) ||
              Asis_Elements::Element_Kind(e) == Asis::Element_Kinds::A_VARIANT,
          "Asis_Type_Definitions.Record_Components");
  // A variant and a record definition keep their components under different roles, so the right
  // one has to be picked here. For a variant the result equals that of Variant_Components.
  if (Asis_Elements::Element_Kind(e) == Asis::Element_Kinds::A_VARIANT) {
    return Query_Support::Children(e, Role::COMPONENT, include_pragmas);
  }
  return Query_Support::Children(e, Role::RECORD_DEFINITION, include_pragmas);
}

Asis::Component_Kinds Component_Kind(Element e) noexcept {
  using C = Asis::Component_Kinds;
  // A component declaration is known by its declaration kind, while variant parts and null
  // components have element kinds of their own, hence the two lookups.
  if (Asis_Declarations::Kind(e) == Asis::Declaration_Kinds::A_COMPONENT_DECLARATION) {
    return C::A_COMPONENT_DECLARATION;
  }
  switch (Asis_Elements::Element_Kind(e)) {
    case Asis::Element_Kinds::A_VARIANT_PART: return C::A_VARIANT_PART;
    case Asis::Element_Kinds::A_NULL_COMPONENT: return C::A_NULL_COMPONENT;
    default: return C::NOT_A_COMPONENT;
  }
}

// In "type R (N : Integer) is record ..." N belongs to the declaration and not to the record
// definition. A type definition is therefore first replaced by its enclosing element, so both give
// the same list.
std::vector<Element> Discriminants(Element e) {
  const Element declaration = Holding_Declaration(e);
  Require(Asis_Elements::Element_Kind(declaration) == Asis::Element_Kinds::A_DECLARATION,
          "Asis_Type_Definitions.Discriminants");
  return Query_Support::Children(declaration, Role::DISCRIMINANT_PART, false);
}

// Raises, as Discriminants does, when no declaration is found, so false means a declaration
// without discriminants.
bool Is_Discriminated(Element e) { return !Discriminants(e).empty(); }

Element Corresponding_Discriminant_Simple_Name(Element variant_part) {
  Require(Asis_Elements::Element_Kind(variant_part) == Asis::Element_Kinds::A_VARIANT_PART,
          "Asis_Type_Definitions.Corresponding_Discriminant_Simple_Name");
  return Query_Support::Child(variant_part, Role::DISCRIMINANT_NAME);
}

std::vector<Element> Variants(Element variant_part, bool include_pragmas) {
  Require(Asis_Elements::Element_Kind(variant_part) == Asis::Element_Kinds::A_VARIANT_PART,
          "Asis_Type_Definitions.Variants");
  return Query_Support::Children(variant_part, Role::VARIANT, include_pragmas);
}

// For "when 1 | 2 =>" the result is two choices, each to be classified by Choice_Kind before its
// content is read.
std::vector<Element> Variant_Choices(Element variant) {
  Require(Asis_Elements::Element_Kind(variant) == Asis::Element_Kinds::A_VARIANT,
          "Asis_Type_Definitions.Variant_Choices");
  return Query_Support::Children(variant, Role::CHOICE);
}

std::vector<Element> Variant_Components(Element variant, bool include_pragmas) {
  Require(Asis_Elements::Element_Kind(variant) == Asis::Element_Kinds::A_VARIANT,
          "Asis_Type_Definitions.Variant_Components");
  return Query_Support::Children(variant, Role::COMPONENT, include_pragmas);
}

Asis::Choice_Kinds Choice_Kind(Element e) noexcept {
  if (e.Is_Nil()) return Asis::Choice_Kinds::NOT_A_CHOICE;
  return Node_Kind_Maps::Choice_Kind(e.data().kind);
}

// A choice is a node around its content, so this steps from the choice to the expression inside
// it. The two queries after it do the same for a range and for a name.
Element Choice_Simple_Expression(Element choice) {
  Require(Choice_Kind(choice) == Asis::Choice_Kinds::A_SIMPLE_EXPRESSION,
          "Asis_Type_Definitions.Choice_Simple_Expression");
  return Query_Support::Child(choice, Role::OPERAND);
}

Element Choice_Discrete_Range(Element choice) {
  Require(Choice_Kind(choice) == Asis::Choice_Kinds::A_DISCRETE_RANGE,
          "Asis_Type_Definitions.Choice_Discrete_Range");
  return Query_Support::Child(choice, Role::DISCRETE_RANGE);
}

Element Choice_Name(Element choice) {
  const Asis::Choice_Kinds kind = Choice_Kind(choice);
  Require(kind == Asis::Choice_Kinds::A_SIMPLE_NAME || kind == Asis::Choice_Kinds::AN_EXCEPTION_NAME,
          "Asis_Type_Definitions.Choice_Name");
  // The name is normally looked up by role; a choice that has no OPERAND child gives its first
  // child instead, and nil if it has no children at all.
  const Element operand = Query_Support::Child(choice, Role::OPERAND);
  if (!operand.Is_Nil()) return operand;
  const std::vector<Element> children = Asis_Elements::Child_Elements(choice);
  return children.empty() ? Asis::Nil_Element : children.front();
}

// Gives NOT_A_CONSTRAINT for nil, so the queries here can combine it with other kind tests by "or"
// without a nil test of their own.
Asis::Constraint_Kinds Constraint_Kind(Element e) noexcept {
  if (e.Is_Nil()) return Asis::Constraint_Kinds::NOT_A_CONSTRAINT;
  return Node_Kind_Maps::Constraint_Kind(e.data().kind);
}

Asis::Discrete_Range_Kinds Discrete_Range_Kind(Element e) noexcept {
  if (e.Is_Nil()) return Asis::Discrete_Range_Kinds::NOT_A_DISCRETE_RANGE;
  return Node_Kind_Maps::Discrete_Range_Kind(e.data().kind);
}

// For 1 .. 10 this is the expression 1. A range attribute has no bounds to return and is refused;
// use Constraint_Attribute for it.
Element Lower_Bound(Element range) {
  Require(Is_Simple_Range(range), "Asis_Type_Definitions.Lower_Bound");
  return Query_Support::Child(range, Role::LOWER_BOUND);
}

Element Upper_Bound(Element range) {
  Require(Is_Simple_Range(range), "Asis_Type_Definitions.Upper_Bound");
  return Query_Support::Child(range, Role::UPPER_BOUND);
}

Element Constraint_Attribute(Element range) {
  Require(Is_Range_Attribute(range), "Asis_Type_Definitions.Constraint_Attribute");
  return Query_Support::Child(range, Role::RANGE_ATTRIBUTE);
}

std::vector<Element> Discriminant_Associations(Element constraint) {
  Require(Constraint_Kind(constraint) == Asis::Constraint_Kinds::A_DISCRIMINANT_CONSTRAINT,
          "Asis_Type_Definitions.Discriminant_Associations");
  return Query_Support::Children(constraint, Role::ASSOCIATION);
}

// One association can name several discriminants: for "(A | B => 0)" the names are A and B, and
// Discriminant_Expression gives the 0 they share. As in that query, the kind test is handed on as
// a flag and not enforced here.
std::vector<Element> Discriminant_Simple_Names(Element association) {
  return Normalized_Elements::Formals_Of(
      association, Asis_Elements::Element_Kind(association) == Asis::Element_Kinds::A_DISCRIMINANT_ASSOCIATION,
      Role::FORMAL_NAME, "Asis_Type_Definitions.Discriminant_Simple_Names");
}

Element Discriminant_Expression(Element association) {
  return Normalized_Elements::Actual_Of(
      association, Asis_Elements::Element_Kind(association) == Asis::Element_Kinds::A_DISCRIMINANT_ASSOCIATION,
      "Asis_Type_Definitions.Discriminant_Expression");
}

// Accepts the three kinds that point to objects. Access to subprogram types is refused, as these
// have Parameters and, for functions, a result profile.
Element Access_To(Element definition) {
  const Asis::Access_Type_Kinds kind = Access_Type_Kind(definition);
  Require(kind == Asis::Access_Type_Kinds::AN_ACCESS_TYPE || kind == Asis::Access_Type_Kinds::AN_ACCESS_ALL_TYPE ||
              kind == Asis::Access_Type_Kinds::AN_ACCESS_CONSTANT_TYPE,
          "Asis_Type_Definitions.Access_To");
  return Query_Support::Child(definition, Role::ACCESS_TARGET);
}

std::vector<Element> Parameters(Element definition) {
  const Asis::Access_Type_Kinds kind = Access_Type_Kind(definition);
  // This relies on the order of the enumeration: the four subprogram kinds, plain and protected,
  // must lie between these two bounds with no other kind among them. Reordering Access_Type_Kinds
  // would change what is accepted without an error from the compiler.
  Require(kind >= Asis::Access_Type_Kinds::AN_ACCESS_TO_PROCEDURE &&
              kind <= Asis::Access_Type_Kinds::AN_ACCESS_TO_PROTECTED_FUNCTION,
          "Asis_Type_Definitions.Parameters");
  return Query_Support::Children(definition, Role::PARAMETER, false);
}

// Access to procedure types is refused and does not answer nil, so check Access_Type_Kind first
// when the definition may be either.
Element Access_To_Function_Result_Profile(Element definition) {
  const Asis::Access_Type_Kinds kind = Access_Type_Kind(definition);
  Require(kind == Asis::Access_Type_Kinds::AN_ACCESS_TO_FUNCTION ||
              kind == Asis::Access_Type_Kinds::AN_ACCESS_TO_PROTECTED_FUNCTION,
          "Asis_Type_Definitions.Access_To_Function_Result_Profile");
  return Query_Support::Child(definition, Role::RESULT_PROFILE);
}

}  // namespace Asis_Type_Definitions
