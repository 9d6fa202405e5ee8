// The record components that an aggregate or an object has, variants
// resolved by the values of their governing discriminants.
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_type_definitions.h"
#include "asis/types/type_queries.h"
#include "configuration/analysis_switches.h"
#include "program_model/ada_program_library.h"
#include "semantics/bounds_utilities.h"
#include "semantics/constraint_utilities.h"
#include "semantics/decls.h"
#include "semantics/expression_utilities.h"
#include "semantics/lrm_utilities.h"
#include "semantics/misc_utilities.h"
#include "support/string_utilities.h"

namespace Misc_Utilities {

using Asis::Element_Kinds;
using DK = Asis::Declaration_Kinds;
using TK = Asis::Type_Definition_Kinds;
using Expression_Utilities::Not_Static;

namespace {

// Governing values and variant choices are both evaluated here under the same switch, so they can
// be compared as integers. Not_Static leaves this function: Choice_Covers turns it into no match,
// while Select_Variant lets it pass for the governing value.
int Value_Of(Element E) {
  return Expression_Utilities::Static_Integer_Value(E, Analysis_Switches::ACCEPT_USER_DEFINED_ARITHMETIC_OPERATORS);
}

bool Same_Name(const std::string& Left, const std::string& Right) { return String_Utilities::Equal(Left, Right, true); }

// Ranges include both ends: 2 .. 4 covers 2 and 4 but not 5, and a null range such as 5 .. 1
// covers nothing.
bool Choice_Covers(Element Choice, int N) {
  try {
    switch (Asis_Type_Definitions::Choice_Kind(Choice)) {
      case Asis::Choice_Kinds::AN_OTHERS_CHOICE:
        // Matches whatever N is. This relies on Ada's rule that others comes last, since variants
        // are tried in order.
        return true;
      case Asis::Choice_Kinds::A_SIMPLE_NAME:
        return Value_Of(Asis_Type_Definitions::Choice_Name(Choice)) == N;
      case Asis::Choice_Kinds::A_SIMPLE_EXPRESSION:
        return Value_Of(Asis_Type_Definitions::Choice_Simple_Expression(Choice)) == N;
      case Asis::Choice_Kinds::A_DISCRETE_RANGE: {
        const auto [low, high] = Bounds_Utilities::Range_Bounds(Asis_Type_Definitions::Choice_Discrete_Range(Choice));
        return low <= N && N <= high;
      }
      default:
        return false;
    }
  } catch (const Not_Static&) {
    // One choice that cannot be evaluated does not stop the search; the next choice is still
    // tried.
    return false;
  }
}

std::vector<Element> Record_Components_Of(Element T) { return Asis_Type_Definitions::Record_Components(T, false); }

}  // namespace

Element Object_Constraint(Element D) {
  if (Asis_Declarations::Kind(D) == DK::A_PARAMETER_SPECIFICATION) return Asis::Nil_Element;
  const Element definition = Asis_Declarations::Object_Declaration_Definition(D);
  // The result is still nil when the indication has no constraint: "R : Rec (3)" gives the
  // constraint, "R : Rec" gives nil.
  if (Asis_Elements::Element_Kind(definition) == Element_Kinds::A_SUBTYPE_INDICATION) {
    return Asis_Type_Definitions::Subtype_Constraint(definition);
  }
  if (Asis_Type_Definitions::Kind(definition) == TK::AN_ARRAY_TYPE_DEFINITION &&
      Asis_Type_Definitions::Is_Constrained_Array(definition)) {
    // The index ranges of an anonymous array stand in the definition.
    return definition;
  }
  return Asis::Nil_Element;
}

// Sources are tried in order and the first match wins. A match is the same element or, failing
// that, the same name, which helps when two elements stand for one discriminant without being
// identical.
Element Discriminant_Value(Element Name, const std::vector<Element>& Sources) {
  const Element def = Ada_Program::Definition_Of(Name, true);
  const std::string def_image = def.Is_Nil() ? std::string() : Decls::Names_Image(def);
  for (const Element& source : Sources) {
    switch (Asis_Elements::Element_Kind(source)) {
      case Element_Kinds::A_DISCRIMINANT_ASSOCIATION:
        // One association can name several discriminants, as in "A | B => 3"; each of them gets
        // the same expression.
        for (const Element& name : Asis_Type_Definitions::Discriminant_Simple_Names(source)) {
          if (Asis_Elements::Is_Identical(name, def) || Same_Name(Decls::Names_Image(name), def_image)) {
            return Asis_Type_Definitions::Discriminant_Expression(source);
          }
        }
        break;
      case Element_Kinds::A_COMPONENT_ASSOCIATION:
        for (const Element& choice : Asis_Expressions::Component_Choices(source)) {
          // A choice may be wrapped in a choice element or be the bare name itself; both forms are
          // brought to a name here.
          const Element choice_name = Asis_Type_Definitions::Choice_Kind(choice) == Asis::Choice_Kinds::NOT_A_CHOICE
                                          ? choice
                                          : Asis_Type_Definitions::Choice_Name(choice);
          // A choice without a name cannot designate a discriminant.
          if (choice_name.Is_Nil()) continue;
          if (Asis_Elements::Is_Identical(Ada_Program::Definition_Of(choice_name, true), def) ||
              Same_Name(def_image, Asis_Expressions::Name(choice_name))) {
            return Asis_Expressions::Component_Expression(source);
          }
        }
        break;
      case Element_Kinds::A_DECLARATION:
        // A specification such as "A, B : Integer := 0" declares several discriminants that share
        // one default.
        for (const Element& name : Asis_Declarations::Names(source)) {
          if (Asis_Elements::Is_Identical(name, def) || Same_Name(def_image, Asis_Expressions::Name(name))) {
            return Asis_Declarations::Initial_Value(source);
          }
        }
        break;
      default:
        // A source of another kind ends the whole search, and later sources are not looked at.
        return Asis::Nil_Element;
    }
  }
  return Asis::Nil_Element;
}

// Works in mutual recursion with Collect_Components. With variants "when 1", "when 2 .. 4" and
// "when others" and a value of 3, the first fails, the second covers it (2 <= 3 <= 4), and its
// components are appended. When nothing covers the value, List stays as it was.
void Select_Variant(const std::vector<Element>& Variants, Element V, const std::vector<Element>& Sources,
                    std::vector<Element>& List) {
  const int n = Value_Of(V);
  for (const Element& variant : Variants) {
    for (const Element& choice : Asis_Type_Definitions::Variant_Choices(variant)) {
      if (!Choice_Covers(choice, n)) continue;
      // Implicit components go in before the declared ones. Sources is handed on because a nested
      // variant part is governed by another discriminant of the same record.
      Collect_Components(Asis_Type_Definitions::Implicit_Variant_Components(variant), Sources, List);
      Collect_Components(Asis_Type_Definitions::Variant_Components(variant, false), Sources, List);
      // Leaving at the first match matters: a later others choice would also cover the value and
      // add a second variant.
      return;
    }
  }
}

// Only appends, so List must start empty if the result is to describe one record. A variant part
// is expanded where it stands, which keeps declaration order through nested variants.
void Collect_Components(const std::vector<Element>& L, const std::vector<Element>& Sources, std::vector<Element>& List) {
  for (const Element& item : L) {
    switch (Asis_Type_Definitions::Component_Kind(item)) {
      case Asis::Component_Kinds::A_COMPONENT_DECLARATION:
        if (!item.Is_Nil()) List.push_back(item);
        break;
      case Asis::Component_Kinds::A_VARIANT_PART: {
        const Element value =
            Discriminant_Value(Asis_Type_Definitions::Corresponding_Discriminant_Simple_Name(item), Sources);
        Select_Variant(Asis_Type_Definitions::Variants(item, false), value, Sources, List);
        break;
      }
      // Other items, such as a null component, add nothing.
      default:
        break;
    }
  }
}

std::vector<Element> Record_Aggregate_Components(Element E) {
  std::vector<Element> list;
  if (Asis_Elements::Element_Kind(E) == Element_Kinds::AN_EXPRESSION) {
    // A positional aggregate stays an array aggregate in the tree until its
    // type tells: one of a record type is a record aggregate.
    const auto kind = Asis_Expressions::Kind(E);
    if (kind != Asis::Expression_Kinds::A_RECORD_AGGREGATE && kind != Asis::Expression_Kinds::AN_ARRAY_AGGREGATE) {
      return list;
    }
    const Element T = Constraint_Utilities::Ground_Type(Lrm_Utilities::Type_Declaration_Of(E));
    if (kind == Asis::Expression_Kinds::AN_ARRAY_AGGREGATE && Asis_Type_Definitions::Kind(T) != TK::A_RECORD_TYPE_DEFINITION) {
      return list;
    }
    // The aggregate is its own source of discriminant values: in (Kind => 2, X => 1) the
    // association for Kind selects the variant. Not_Static is not caught on this path.
    Collect_Components(Record_Components_Of(T), Asis_Expressions::Components(E, true), list);
    return list;
  }
  if (Asis_Elements::Element_Kind(E) != Element_Kinds::A_DECLARATION) return list;
  const Element T = Constraint_Utilities::Ground_Type(Lrm_Utilities::Type_Declaration_Of(E));
  if (Asis_Type_Definitions::Kind(T) != TK::A_RECORD_TYPE_DEFINITION) return list;
  // A written constraint takes precedence; defaults and the initial value are considered only
  // without one.
  const Element C = Object_Constraint(E);
  if (C.Is_Nil()) {
    if (Lrm_Utilities::All_Discriminants_Defaulted(T)) {
      // The discriminant specifications serve as sources, and Discriminant_Value reads the default
      // of each as its initial value.
      Collect_Components(Record_Components_Of(T), Asis_Type_Definitions::Discriminants(T), list);
      return list;
    }
    if (Asis_Declarations::Kind(E) == DK::A_CONSTANT_DECLARATION || !Asis_Declarations::Is_Initialized(E)) {
      // No discriminant values are used on this path, so only a record without a variant part can
      // be answered.
      for (const Element& item : Record_Components_Of(T)) {
        switch (Asis_Type_Definitions::Component_Kind(item)) {
          case Asis::Component_Kinds::A_COMPONENT_DECLARATION:
            list.push_back(item);
            break;
          case Asis::Component_Kinds::A_VARIANT_PART:
            // The components gathered so far are dropped, because a partial list would look like a
            // complete one.
            return {};
          default:
            break;
        }
      }
      return list;
    }
    // The components of the initial value serve as sources, just as for an aggregate on its own.
    Collect_Components(Record_Components_Of(T), Asis_Expressions::Components(Asis_Declarations::Initial_Value(E), true),
                       list);
    return list;
  }
  try {
    Collect_Components(Record_Components_Of(T), Asis_Type_Definitions::Discriminant_Associations(C, true), list);
  } catch (const Not_Static&) {
    // A constraint such as Rec (N) with a variable N is ordinary Ada, so it gives an empty result,
    // not an exception. Components placed before the variant part may already be in the list,
    // hence the fresh empty one.
    return {};
  }
  return list;
}

}  // namespace Misc_Utilities
