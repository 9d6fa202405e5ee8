/*
 * Turns Ada subtype marks, indications and object names into an enumeration type declaration plus
 * two literal positions. Of_Declaration and Of_Indication call each other: a subtype declaration
 * leads to its indication, whose mark leads to the next declaration, until a full type declaration
 * lists the literals. On the way back out, each range constraint replaces the bounds found so far.
 * Positions count from 0 in the full type's literal list, whatever subtype they came through, so
 * results from different subtypes of one type can be compared directly. No state is kept between
 * calls, and an empty optional or Nil_Element passes outward unchanged.
 */
#include "repairs/local/known_types.h"

#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/asis_type_definitions.h"
#include "asis/semantic/semantic_queries.h"
#include "semantics/lrm_utilities.h"
#include "support/string_utilities.h"

namespace Known_Types {
namespace {

using Asis::Declaration_Kinds;
using Asis::Element_Kinds;
using Asis::Expression_Kinds;
using Asis::Type_Definition_Kinds;

bool Is_Name(Element E) {
  const Expression_Kinds kind = Asis_Expressions::Kind(E);
  return kind == Expression_Kinds::A_SIMPLE_NAME || kind == Expression_Kinds::A_SELECTED_COMPONENT;
}

// The declaration that holds the defining name a name denotes.
Element Declaration_Denoted(Element Name) {
  // Callers pass any expression here, so calls, attributes and the like are turned away before the
  // definition lookup.
  if (!Is_Name(Name)) return Asis::Nil_Element;
  const Element definition = Asis_Expressions::Name_Definition_Of_Name(Name);
  if (definition.Is_Nil()) return Asis::Nil_Element;
  return Asis_Elements::Enclosing_Element(definition);
}

// Standard's Character and Wide_Character have literals that no source
// text can name.
bool Has_Character_Literals_Of_Standard(Element Type_Declaration, Element Definition) {
  if (!String_Utilities::Equal(Lrm_Utilities::Unit_Name(Type_Declaration), "Standard", true)) return false;
  for (const Element literal : Asis_Type_Definitions::Enumeration_Literal_Names(Definition)) {
    for (const Element name : Asis_Declarations::Names(literal)) {
      const std::string text = Lrm_Utilities::Name_Text(name);
      // A character literal's name starts with an apostrophe. Boolean is also declared in
      // Standard, but its literals are identifiers, so it gets through.
      if (!text.empty() && text.front() == '\'') return true;
    }
  }
  return false;
}

// Declared ahead because it and Of_Declaration are mutually recursive.
std::optional<Enumeration_Subtype> Of_Indication(Element Indication);

std::optional<Enumeration_Subtype> Of_Declaration(Element Declaration) {
  switch (Asis_Declarations::Kind(Declaration)) {
    case Declaration_Kinds::A_FULL_TYPE_DECLARATION: {
      const Element definition = Asis_Declarations::Type_Declaration_Definition(Declaration);
      // A derived type is a full type declaration too, but its definition lists no literals of its
      // own, so the chain ends here without an answer.
      if (Asis_Type_Definitions::Kind(definition) != Type_Definition_Kinds::AN_ENUMERATION_TYPE_DEFINITION) {
        return std::nullopt;
      }
      if (Has_Character_Literals_Of_Standard(Declaration, definition)) return std::nullopt;
      const auto literals = Asis_Type_Definitions::Enumeration_Literal_Names(definition);
      // Without this exit an empty list would give a High of -1.
      if (literals.empty()) return std::nullopt;
      // An unconstrained type spans all its literals: (Red, Green, Blue) gives Low 0 and High 2.
      return Enumeration_Subtype{Declaration, 0, static_cast<int>(literals.size()) - 1};
    }
    case Declaration_Kinds::A_SUBTYPE_DECLARATION: {
      const Element definition = Asis_Declarations::Type_Declaration_Definition(Declaration);
      // The definition may be the indication itself or a subtype definition wrapped around it;
      // both forms end in Of_Indication.
      if (Asis_Elements::Element_Kind(definition) == Element_Kinds::A_SUBTYPE_INDICATION) {
        return Of_Indication(definition);
      }
      if (Asis_Type_Definitions::Kind(definition) != Type_Definition_Kinds::A_SUBTYPE_DEFINITION) {
        return std::nullopt;
      }
      return Of_Indication(Asis_Type_Definitions::Subtype_Definition_Subtype_Indication(definition));
    }
    default:
      return std::nullopt;
  }
}

// A subtype indication: its mark's subtype, narrowed by a range constraint of
// literals of the type.
std::optional<Enumeration_Subtype> Of_Indication(Element Indication) {
  if (Indication.Is_Nil()) return std::nullopt;
  auto subtype = Of_Declaration(Declaration_Of_Mark(Asis_Type_Definitions::Type_Mark(Indication)));
  if (!subtype) return std::nullopt;
  const Element constraint = Asis_Type_Definitions::Subtype_Constraint(Indication);
  // With no constraint of its own, the subtype keeps the bounds of its mark, including any
  // narrowing done further down the chain.
  if (constraint.Is_Nil()) return subtype;
  if (Asis_Type_Definitions::Constraint_Kind(constraint) != Asis::Constraint_Kinds::A_SIMPLE_RANGE) {
    return std::nullopt;
  }
  // Both bounds are looked up in the full type, not relative to the mark's subtype. With (Red,
  // Green, Blue), a range Green .. Blue gives 1 and 2, even when the mark already starts at Green.
  const auto low = Literal_Position(Asis_Type_Definitions::Lower_Bound(constraint), subtype->Type_Declaration);
  const auto high = Literal_Position(Asis_Type_Definitions::Upper_Bound(constraint), subtype->Type_Declaration);
  if (!low || !high) return std::nullopt;
  // The new bounds overwrite the inherited ones without being ordered or clipped, so a null range
  // such as Blue .. Red yields Low 2 and High 0.
  subtype->Low = *low;
  subtype->High = *high;
  return subtype;
}

}  // namespace

Element Declaration_Of_Mark(Element Mark) {
  const Element declaration = Declaration_Denoted(Mark);
  switch (Asis_Declarations::Kind(declaration)) {
    case Declaration_Kinds::A_FULL_TYPE_DECLARATION:
    case Declaration_Kinds::A_SUBTYPE_DECLARATION:
    // Private, task, protected and incomplete types count as marks here, though Of_Declaration
    // gives no enumeration for them.
    case Declaration_Kinds::A_PRIVATE_TYPE_DECLARATION:
    case Declaration_Kinds::A_TASK_TYPE_DECLARATION:
    case Declaration_Kinds::A_PROTECTED_TYPE_DECLARATION:
    case Declaration_Kinds::AN_INCOMPLETE_TYPE_DECLARATION:
      return declaration;
    default:
      return Asis::Nil_Element;
  }
}

std::optional<Enumeration_Subtype> Enumeration_Of(Element Subtype) {
  if (Subtype.Is_Nil()) return std::nullopt;
  if (Asis_Elements::Element_Kind(Subtype) == Element_Kinds::A_DECLARATION) return Of_Declaration(Subtype);
  if (Is_Name(Subtype)) return Of_Declaration(Declaration_Of_Mark(Subtype));
  // A discrete subtype indication, as in a loop or an index, is recognised by its discrete range
  // kind; a plain range of two bounds matches neither test and gets no answer.
  if (Asis_Elements::Element_Kind(Subtype) == Element_Kinds::A_SUBTYPE_INDICATION ||
      Asis_Type_Definitions::Discrete_Range_Kind(Subtype) == Asis::Discrete_Range_Kinds::A_DISCRETE_SUBTYPE_INDICATION) {
    return Of_Indication(Subtype);
  }
  return std::nullopt;
}

std::optional<Enumeration_Subtype> Enumeration_Of_Object(Element Name) {
  const Element declaration = Declaration_Denoted(Name);
  switch (Asis_Declarations::Kind(declaration)) {
    case Declaration_Kinds::A_VARIABLE_DECLARATION:
    case Declaration_Kinds::A_CONSTANT_DECLARATION:
    case Declaration_Kinds::A_PARAMETER_SPECIFICATION:
    case Declaration_Kinds::A_COMPONENT_DECLARATION:
    case Declaration_Kinds::A_DISCRIMINANT_SPECIFICATION:
      // The definition can be a bare mark or an indication with a constraint; Enumeration_Of sorts
      // out which, and answers nothing for other definitions.
      return Enumeration_Of(Asis_Declarations::Object_Declaration_Definition(declaration));
    case Declaration_Kinds::A_LOOP_PARAMETER_SPECIFICATION:
      // Only a loop over a subtype: over a range the subtype is not static
      // for certain.
      return Enumeration_Of(Asis_Statements::Loop_Parameter_Range(declaration));
    default:
      return std::nullopt;
  }
}

std::optional<int> Literal_Position(Element Name, Element Type_Declaration) {
  const Expression_Kinds kind = Asis_Expressions::Kind(Name);
  if (!Is_Name(Name) && kind != Expression_Kinds::AN_ENUMERATION_LITERAL && kind != Expression_Kinds::A_CHARACTER_LITERAL) {
    return std::nullopt;
  }
  const Element definition = Asis_Expressions::Name_Definition_Of_Name(Name);
  if (definition.Is_Nil()) return std::nullopt;
  // Type_Declaration must be the full type declaration, as held in Enumeration_Subtype, since a
  // subtype's definition is not followed here.
  const auto literals =
      Asis_Type_Definitions::Enumeration_Literal_Names(Asis_Declarations::Type_Declaration_Definition(Type_Declaration));
  for (std::size_t i = 0; i < literals.size(); ++i) {
    for (const Element name : Asis_Declarations::Names(literals[i])) {
      // Matching is by defining name, not spelling, so a literal Red of another type is not
      // mistaken for this type's Red.
      if (Asis_Elements::Is_Identical(name, definition)) return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

Element Literal_At(Element Type_Declaration, int Position) {
  const auto literals =
      Asis_Type_Definitions::Enumeration_Literal_Names(Asis_Declarations::Type_Declaration_Definition(Type_Declaration));
  // The reverse of Literal_Position: for three literals, positions 0 to 2 are valid, while -1 and
  // 3 give Nil_Element.
  if (Position < 0 || static_cast<std::size_t>(Position) >= literals.size()) return Asis::Nil_Element;
  const auto names = Asis_Declarations::Names(literals[static_cast<std::size_t>(Position)]);
  return names.empty() ? Asis::Nil_Element : names.front();
}

std::optional<std::pair<int, int>> Range_Positions(Element Discrete_Range, Element Type_Declaration) {
  auto same_type = [&](const std::optional<Enumeration_Subtype>& subtype) -> std::optional<std::pair<int, int>> {
    // Subtypes have been followed to their full type by now, so two different subtypes of one type
    // pass this test, while equal positions in an unrelated type do not.
    if (!subtype || !Asis_Elements::Is_Identical(subtype->Type_Declaration, Type_Declaration)) return std::nullopt;
    return std::pair{subtype->Low, subtype->High};
  };
  // A bare mark is an expression and not a discrete range, so it is handled before the switch on
  // range kinds.
  if (Is_Name(Discrete_Range)) return same_type(Enumeration_Of(Discrete_Range));
  switch (Asis_Type_Definitions::Discrete_Range_Kind(Discrete_Range)) {
    case Asis::Discrete_Range_Kinds::A_SIMPLE_RANGE: {
      const auto low = Literal_Position(Asis_Type_Definitions::Lower_Bound(Discrete_Range), Type_Declaration);
      const auto high = Literal_Position(Asis_Type_Definitions::Upper_Bound(Discrete_Range), Type_Declaration);
      if (!low || !high) return std::nullopt;
      // The pair is in source order; a null range gives a first position greater than the second,
      // which callers must allow for.
      return std::pair{*low, *high};
    }
    case Asis::Discrete_Range_Kinds::A_DISCRETE_SUBTYPE_INDICATION:
      return same_type(Of_Indication(Discrete_Range));
    default:
      return std::nullopt;
  }
}

}  // namespace Known_Types
