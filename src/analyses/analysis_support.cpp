#include "analyses/analysis_support.h"

#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/asis_type_definitions.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/types/expression_types.h"
#include "asis/types/universal_types.h"
#include "semantics/decls.h"

namespace Analysis_Support {

using Asis::Expression_Kinds;
using Asis::Nil_Element;

bool Is_Choice_Part(Element E) {
  const Element c = Asis_Elements::Enclosing_Element(E);
  switch (Asis_Type_Definitions::Choice_Kind(c)) {
    case Asis::Choice_Kinds::A_SIMPLE_EXPRESSION:
      return Asis_Elements::Is_Identical(Asis_Type_Definitions::Choice_Simple_Expression(c), E);
    case Asis::Choice_Kinds::A_SIMPLE_NAME:
    case Asis::Choice_Kinds::AN_EXCEPTION_NAME:
      return Asis_Elements::Is_Identical(Asis_Type_Definitions::Choice_Name(c), E);
    default:
      break;
  }
  // The element tree wraps a discrete range in its choice: a bound's
  // enclosing element is the range, whose enclosing element is the choice.
  if (Asis_Type_Definitions::Discrete_Range_Kind(c) != Asis::Discrete_Range_Kinds::A_SIMPLE_RANGE) return false;
  if (Asis_Type_Definitions::Choice_Kind(Asis_Elements::Enclosing_Element(c)) !=
      Asis::Choice_Kinds::A_DISCRETE_RANGE) {
    return false;
  }
  return Asis_Elements::Is_Identical(Asis_Type_Definitions::Lower_Bound(c), E) ||
         Asis_Elements::Is_Identical(Asis_Type_Definitions::Upper_Bound(c), E);
}

Asis::Selection_Kinds Selection_Of(Element E) {
  if (Asis_Expressions::Is_Explicit_Dereference(E)) return Asis::Selection_Kinds::AN_ACCESS_OBJECT;
  if (Asis_Expressions::Kind(E) != Expression_Kinds::A_SELECTED_COMPONENT) return Asis::Selection_Kinds::NOT_A_SELECTION;
  return Asis_Expressions::Selection_Kind(E);
}

Element Operand_Type_Declaration(Element Operand) {
  if (Operand.Is_Nil()) return Nil_Element;
  const Element view = Expression_Types::Type_Of(Operand);
  // The universal types are types of Standard.
  if (view.Is_Nil() || Universal_Types::Is_Universal(view)) return Nil_Element;
  return Decls::Enclosing_Declaration(view);
}

}  // namespace Analysis_Support
