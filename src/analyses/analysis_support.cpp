/*
 * Answers two questions by combining interface queries, with no state of its own: what a selection
 * selects, and where the type of an operand is declared. A question that does not apply is
 * answered with NOT_A_SELECTION or Nil_Element.
 */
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

Asis::Selection_Kinds Selection_Of(Element E) {
  // The dereference test must come first: the kind test below would answer NOT_A_SELECTION for an
  // explicit dereference.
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
