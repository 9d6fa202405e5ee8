/*
 * Walks from a subtype or type to the definition that answers a question about it, such as its
 * ground type, its constraint or its index ranges. Ground_Type and Constraining_Definition follow
 * the same chain of subtype marks and parent subtypes, but the first goes on to a type that is not
 * derived while the second stops at the first constraint. The remaining functions look at one
 * definition, or repeat a short step until they reach the kind they need. The long walks have a
 * step limit and give Nil_Element when it is used up.
 */
#include "semantics/constraint_utilities.h"

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_type_definitions.h"
#include "asis/types/type_queries.h"
#include "program_model/ada_program_library.h"
#include "semantics/decls.h"
#include "semantics/lrm_utilities.h"

namespace Constraint_Utilities {

using Asis::Element_Kinds;
using TK = Asis::Type_Definition_Kinds;

namespace {

// An indication used as a discrete range, for instance as an array index, is classified by the
// discrete range query and not by its element kind, so both are asked.
bool Is_Subtype_Indication(Element E) {
  return Asis_Elements::Element_Kind(E) == Element_Kinds::A_SUBTYPE_INDICATION ||
         Asis_Type_Definitions::Discrete_Range_Kind(E) == Asis::Discrete_Range_Kinds::A_DISCRETE_SUBTYPE_INDICATION;
}

bool Is_Type_Definition(Element E) { return Asis_Elements::Element_Kind(E) == Element_Kinds::A_TYPE_DEFINITION; }

// Marked noreturn so that functions with a result can end in a call of it without a return
// statement.
[[noreturn]] void Inappropriate(const char* Operation) {
  throw Asis::Asis_Inappropriate_Element(std::string("Constraint_Utilities.") + Operation);
}

// The type definition of the declaration a subtype mark denotes.
Element Denoted_Type(Element Mark) {
  return Lrm_Utilities::Type_Declaration_Of(Ada_Program::Definition_Of(Mark, true));
}

}  // namespace

bool Is_Subtype_Definition(Element E) {
  if (Asis_Type_Definitions::Kind(E) == TK::A_SUBTYPE_DEFINITION) return true;
  // The element kind alone is not enough: the indication in an object or component declaration has
  // the same kind, and only the enclosing declaration tells that this one defines a subtype.
  return Asis_Elements::Element_Kind(E) == Element_Kinds::A_SUBTYPE_INDICATION &&
         Asis_Declarations::Kind(Asis_Elements::Enclosing_Element(E)) == Asis::Declaration_Kinds::A_SUBTYPE_DECLARATION;
}

// The indication of a subtype declaration already passes the first test. The second serves
// elements classified as type definitions, from which the indication must be fetched first.
Element Type_Mark_Of(Element E) {
  if (Is_Subtype_Indication(E)) return Asis_Type_Definitions::Type_Mark(E);
  if (Is_Type_Definition(E)) {
    return Asis_Type_Definitions::Type_Mark(Asis_Type_Definitions::Subtype_Definition_Subtype_Indication(E));
  }
  Inappropriate("Type_Mark_Of");
}

// Constraints on the way are ignored. With type A is range 1 .. 10, subtype B is A range 1 .. 5
// and type C is new B, the walk from C goes to the indication B, then by its mark towards A, and
// returns the definition of A.
Element Ground_Type(Element E) {
  // Each step moves to another declaration's definition; a circular chain
  // cannot come out of a compiled unit, but a bound keeps a damaged library
  // from looping for ever.
  for (int step = 0; step < 10000; ++step) {
    // Tested on each step, so a mark whose definition cannot be found ends the walk with
    // Nil_Element instead of raising.
    if (E.Is_Nil()) return Asis::Nil_Element;
    if (Is_Subtype_Indication(E) || Is_Subtype_Definition(E)) {
      E = Denoted_Type(Type_Mark_Of(E));
    } else if (Is_Type_Definition(E)) {
      if (Asis_Type_Definitions::Kind(E) != TK::A_DERIVED_TYPE_DEFINITION) return E;
      // The parent subtype is an indication, so the next step resolves its mark by the branch
      // above.
      E = Asis_Type_Definitions::Parent_Subtype(E);
    } else {
      Inappropriate("Ground_Type");
    }
  }
  return Asis::Nil_Element;
}

// Returns the element that holds the constraint, not the constraint itself; Constraint_Of or the
// parent subtype leads on to it. With type D is new Integer range 1 .. 10 and subtype S is D, S
// has no constraint, so the walk moves to D and returns the derived type definition.
Element Constraining_Definition(Element E) {
  for (int step = 0; step < 10000; ++step) {
    // Must come before the test for indications, since the indication of a subtype declaration
    // satisfies both.
    if (Is_Subtype_Definition(E)) {
      const Element s = Asis_Type_Definitions::Subtype_Definition_Subtype_Indication(E);
      if (!Asis_Type_Definitions::Subtype_Constraint(s).Is_Nil()) return E;
      E = Lrm_Utilities::Type_Declaration_Of(Ada_Program::Definition_Of(s, true));
    } else if (Is_Subtype_Indication(E)) {
      if (!Asis_Type_Definitions::Subtype_Constraint(E).Is_Nil()) return E;
      E = Lrm_Utilities::Type_Declaration_Of(E);
    } else if (!Is_Type_Definition(E)) {
      Inappropriate("Constraining_Definition");
    } else if (Asis_Type_Definitions::Kind(E) == TK::A_SUBTYPE_DEFINITION) {
      const Element s = Asis_Type_Definitions::Subtype_Definition_Subtype_Indication(E);
      if (!Asis_Type_Definitions::Subtype_Constraint(s).Is_Nil()) return E;
      E = Lrm_Utilities::Type_Declaration_Of(s);
    } else if (Asis_Type_Definitions::Kind(E) == TK::A_DERIVED_TYPE_DEFINITION) {
      const Element p = Asis_Type_Definitions::Parent_Subtype(E);
      // The constraint belongs to the parent subtype, yet the derived definition is returned.
      // Callers that want the bounds have to ask for the parent subtype again, as Bounds_Utilities
      // does.
      if (!Asis_Type_Definitions::Subtype_Constraint(p).Is_Nil()) return E;
      E = Lrm_Utilities::Type_Declaration_Of(p);
    } else {
      // The definition carries its own constraint (or none): it is the
      // last definition on the way, as the interface's last-constraint
      // query of a definition answers.
      return E;
    }
  }
  return Asis::Nil_Element;
}

void Range_Bounds_Of(Element R, Element& Low, Element& High) {
  // Unwraps a choice to its range before the test for Nil_Element, so that a choice without a
  // range and a missing argument end alike.
  while (Asis_Elements::Element_Kind(R) == Element_Kinds::A_CHOICE) {
    R = Asis_Type_Definitions::Choice_Discrete_Range(R);
  }
  if (R.Is_Nil()) {
    Low = High = Asis::Nil_Element;
    return;
  }
  Low = Asis_Type_Definitions::Lower_Bound(R);
  High = Asis_Type_Definitions::Upper_Bound(R);
}

Choice_Class Choice_Class_Of(Element C) {
  // The switch has no default, so a compiler that checks enumerations can point out a choice kind
  // added later. Names of components and of exceptions fall into one class.
  switch (Asis_Type_Definitions::Choice_Kind(C)) {
    case Asis::Choice_Kinds::A_SIMPLE_EXPRESSION:
      return Choice_Class::A_SIMPLE_EXPRESSION;
    case Asis::Choice_Kinds::A_DISCRETE_RANGE:
      return Choice_Class::A_DISCRETE_RANGE;
    case Asis::Choice_Kinds::AN_OTHERS_CHOICE:
      return Choice_Class::OTHERS_CHOICE;
    case Asis::Choice_Kinds::A_SIMPLE_NAME:
    case Asis::Choice_Kinds::AN_EXCEPTION_NAME:
      return Choice_Class::AN_IDENTIFIER_REFERENCE;
    case Asis::Choice_Kinds::NOT_A_CHOICE:
      break;
  }
  return Choice_Class::NOT_A_CHOICE;
}

Element Constraint_Of(Element E) {
  if (Is_Subtype_Indication(E) || Asis_Elements::Element_Kind(E) == Element_Kinds::A_DISCRETE_RANGE) {
    return Asis_Type_Definitions::Subtype_Constraint(E);
  }
  if (Is_Type_Definition(E)) {
    // A formal type written (<>) has no subtype indication to ask for, so it is answered before
    // the query below. The formal numeric types in the range functions further down are handled
    // first for the same reason: their box stands where the range would be.
    if (Asis_Type_Definitions::Kind(E) == TK::A_GENERIC_DISCRETE_SUBTYPE_DEFINITION) return Asis::Nil_Element;
    return Asis_Type_Definitions::Subtype_Constraint(Asis_Type_Definitions::Subtype_Definition_Subtype_Indication(E));
  }
  Inappropriate("Constraint_Of");
}

Element Integer_Range_Constraint(Element E) {
  if (Asis_Type_Definitions::Kind(E) == TK::A_GENERIC_INTEGER_SUBTYPE_DEFINITION) return Asis::Nil_Element;
  return Asis_Type_Definitions::Integer_Constraint(E);
}

namespace {

// Digits and delta look through subtypes and derivations to the definition
// that states them.
template <typename Query>
Element Through_Ground_Type(Element E, TK First, TK Second, Query Get, const char* Operation) {
  // Each round either answers, raises or moves to the ground type. Decimal types are accepted
  // whatever First and Second are, because a decimal definition states both digits and delta.
  for (int step = 0; step < 10000; ++step) {
    const TK kind = Asis_Type_Definitions::Kind(E);
    if (kind == First || kind == TK::A_DECIMAL_FIXED_TYPE_DEFINITION || kind == Second) return Get(E);
    if (!Is_Subtype_Definition(E) && kind != TK::A_DERIVED_TYPE_DEFINITION) Inappropriate(Operation);
    const Element ground = Asis_Type_Definitions::Ground_Type(E);
    // A ground type equal to E means that the walk makes no progress; raising here avoids spending
    // the remaining rounds on the same element.
    if (Asis_Elements::Is_Identical(ground, E)) Inappropriate(Operation);
    E = ground;
  }
  return Asis::Nil_Element;
}

}  // namespace

// An ordinary fixed point type has no digits and raises, while a decimal one is accepted. For a
// subtype the answer comes from the type definition, so a digits constraint in the subtype itself
// is not seen.
Element Digits_Expression(Element E) {
  return Through_Ground_Type(E, TK::A_FLOAT_TYPE_DEFINITION, TK::A_FLOAT_TYPE_DEFINITION,
                             Asis_Type_Definitions::Real_Delta, "Digits_Expression");
}

Element Float_Range_Constraint(Element E) {
  if (Asis_Type_Definitions::Kind(E) == TK::A_GENERIC_FLOAT_SUBTYPE_DEFINITION) return Asis::Nil_Element;
  return Asis_Type_Definitions::Real_Range_Specification(E);
}

// The kinds taken are fixed and decimal; a floating point type raises. As with digits, a delta
// constraint in a subtype is passed over in favour of the type definition.
Element Delta_Expression(Element E) {
  return Through_Ground_Type(E, TK::A_FIXED_TYPE_DEFINITION, TK::A_FIXED_TYPE_DEFINITION,
                             Asis_Type_Definitions::Fixed_Delta, "Delta_Expression");
}

// Unlike the integer and floating point versions, this one checks the kind itself and raises for a
// definition that is not fixed point, subtypes and derived types included.
Element Fixed_Range_Constraint(Element E) {
  switch (Asis_Type_Definitions::Kind(E)) {
    case TK::A_GENERIC_FIXED_SUBTYPE_DEFINITION:
    case TK::A_GENERIC_DECIMAL_FIXED_SUBTYPE_DEFINITION:
      return Asis::Nil_Element;
    case TK::A_FIXED_TYPE_DEFINITION:
    case TK::A_DECIMAL_FIXED_TYPE_DEFINITION:
      return Asis_Type_Definitions::Real_Range_Specification(E);
    default:
      Inappropriate("Fixed_Range_Constraint");
  }
}

// An unconstrained array definition has index subtypes but no ranges and raises, so callers test
// Is_Constrained_Array first when they hold a definition. The order of the result matters:
// Bounds_Utilities picks a dimension by its place in the vector.
std::vector<Element> Index_Ranges(Element E) {
  if (Is_Subtype_Indication(E)) return Asis_Type_Definitions::Discrete_Ranges(Asis_Type_Definitions::Subtype_Constraint(E));
  if (Asis_Type_Definitions::Is_Constrained_Array(E)) return Asis_Type_Definitions::Discrete_Ranges(E);
  Inappropriate("Index_Ranges");
}

bool Is_Discriminated_Record(Element E) {
  using DK = Asis::Declaration_Kinds;
  // Only an incomplete declaration comes round again, with its full declaration as the new E; the
  // limit of three rounds keeps declarations that lead back to each other from looping, and then
  // the answer is false.
  for (int step = 0; step < 3; ++step) {
    switch (Asis_Declarations::Kind(E)) {
      case DK::AN_INCOMPLETE_TYPE_DECLARATION:
        E = Decls::Corresponding_Type_Declaration(E);
        continue;
      case DK::A_FULL_TYPE_DECLARATION:
      case DK::A_PRIVATE_TYPE_DECLARATION:
        E = Decls::Type_Specification(E);
        break;
      // Not a declaration, so E is taken as the type definition itself and tested as it stands.
      // Other declarations, such as those of subtypes, are answered with false without looking at
      // their type.
      case DK::NOT_A_DECLARATION:
        break;
      default:
        return false;
    }
    return Asis_Type_Definitions::Kind(E) == TK::A_RECORD_TYPE_DEFINITION && Asis_Type_Definitions::Is_Discriminated(E);
  }
  return false;
}

bool Is_Universal_Type_Definition(Element E) {
  const TK kind = Asis_Type_Definitions::Kind(E);
  return kind == TK::A_UNIVERSAL_INTEGER_DEFINITION || kind == TK::A_UNIVERSAL_REAL_DEFINITION ||
         kind == TK::A_UNIVERSAL_FIXED_DEFINITION;
}

}  // namespace Constraint_Utilities
