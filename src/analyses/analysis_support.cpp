#include "analyses/analysis_support.h"

#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/asis_type_definitions.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/types/expression_types.h"
#include "asis/types/universal_types.h"
#include "program_model/ada_program.h"
#include "program_model/ada_program_library.h"
#include "semantics/decls.h"

namespace Analysis_Support {

namespace {

using Asis::Declaration_Kinds;
using Asis::Expression_Kinds;
using Asis::Nil_Element;
using Asis::Operator_Kinds;

Element Declaration_Of_Name(Element N) { return Decls::Enclosing_Declaration(Ada_Program::Definition_Of(N, true)); }

}  // namespace

bool Is_In_Generic(Element E) {
  Element e = E;
  while (!e.Is_Nil()) {
    switch (Asis_Declarations::Kind(e)) {
      case Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION:
      case Declaration_Kinds::A_GENERIC_PROCEDURE_DECLARATION:
      case Declaration_Kinds::A_GENERIC_FUNCTION_DECLARATION:
        return true;
      case Declaration_Kinds::A_PACKAGE_BODY_DECLARATION:
      case Declaration_Kinds::A_PROCEDURE_BODY_DECLARATION:
      case Declaration_Kinds::A_FUNCTION_BODY_DECLARATION: {
        if (Asis_Declarations::Is_Subunit(e)) {
          e = Asis_Declarations::Body_Stub(e);
          continue;
        }
        const Element specification = Decls::Specification_Of(e);
        if (!specification.Is_Nil() && !Asis_Elements::Is_Identical(specification, e) &&
            Is_In_Generic(specification)) {
          return true;
        }
        e = Ada_Program::Enclosing_Of_Kind(e);
        continue;
      }
      default:
        e = Ada_Program::Enclosing_Of_Kind(e);
    }
  }
  return false;
}

bool Is_Index_Expression(Element E) {
  Element e = E;
  while (true) {
    const Element p = Asis_Elements::Enclosing_Element(e);
    if (Asis_Expressions::Kind(p) != Expression_Kinds::AN_INDEXED_COMPONENT) return false;
    for (const Element& index : Asis_Expressions::Index_Expressions(p)) {
      if (Asis_Elements::Is_Identical(index, e)) return true;
    }
    e = p;
  }
}

bool Is_Attribute_Prefix(Element E) {
  const Element p = Asis_Elements::Enclosing_Element(E);
  return Asis_Expressions::Kind(p) == Expression_Kinds::AN_ATTRIBUTE &&
         Asis_Elements::Is_Identical(Asis_Expressions::Prefix(p), E);
}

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

Element Base_Definition_Of(Element N) {
  if (N.Is_Nil()) return Nil_Element;
  const Element d = Ada_Program::Definition_Of(N, true);
  const Element declaration = Decls::Enclosing_Declaration(d);
  if (!declaration.Is_Nil() && Asis_Declarations::Is_Renaming_Declaration(declaration)) {
    return Asis_Declarations::Renamed_Base_Entity(declaration);
  }
  return d;
}

Element Callable_Specification(Element D) {
  Element d = D;
  while (true) {
    if (d.Is_Nil()) return Nil_Element;
    if (Asis_Elements::Element_Kind(d) != Asis::Element_Kinds::A_DECLARATION) {
      d = Declaration_Of_Name(d);
      continue;
    }
    switch (Asis_Declarations::Kind(d)) {
      case Declaration_Kinds::A_PROCEDURE_DECLARATION:
      case Declaration_Kinds::A_FUNCTION_DECLARATION:
      case Declaration_Kinds::AN_ABSTRACT_PROCEDURE_DECLARATION:
      case Declaration_Kinds::AN_ABSTRACT_FUNCTION_DECLARATION:
      case Declaration_Kinds::A_GENERIC_PROCEDURE_DECLARATION:
      case Declaration_Kinds::A_GENERIC_FUNCTION_DECLARATION:
      case Declaration_Kinds::AN_ENTRY_DECLARATION:
      case Declaration_Kinds::A_GENERIC_FORMAL_PROCEDURE_DECLARATION:
      case Declaration_Kinds::A_GENERIC_FORMAL_FUNCTION_DECLARATION:
        return d;
      case Declaration_Kinds::A_PROCEDURE_INSTANTIATION:
      case Declaration_Kinds::A_FUNCTION_INSTANTIATION:
      case Declaration_Kinds::A_PROCEDURE_RENAMING_DECLARATION:
      case Declaration_Kinds::A_FUNCTION_RENAMING_DECLARATION:
      case Declaration_Kinds::A_GENERIC_PROCEDURE_RENAMING_DECLARATION:
      case Declaration_Kinds::A_GENERIC_FUNCTION_RENAMING_DECLARATION: {
        const Element next = Declaration_Of_Name(d);
        // A declaration that denotes itself would loop for ever.
        if (Asis_Elements::Is_Identical(next, d)) return Nil_Element;
        d = next;
        continue;
      }
      case Declaration_Kinds::A_PROCEDURE_BODY_DECLARATION:
      case Declaration_Kinds::A_FUNCTION_BODY_DECLARATION:
      case Declaration_Kinds::AN_ENTRY_BODY_DECLARATION: {
        if (Asis_Declarations::Is_Subunit(d)) {
          d = Asis_Declarations::Body_Stub(d);
          continue;
        }
        const Element specification = Asis_Declarations::Corresponding_Specification(d);
        return specification.Is_Nil() ? d : specification;
      }
      case Declaration_Kinds::A_PROCEDURE_BODY_STUB:
      case Declaration_Kinds::A_FUNCTION_BODY_STUB: {
        const Element specification = Asis_Declarations::Corresponding_Specification(d);
        return specification.Is_Nil() ? d : specification;
      }
      default:
        return Nil_Element;
    }
  }
}

Asis::Selection_Kinds Selection_Of(Element E) {
  if (Asis_Expressions::Is_Explicit_Dereference(E)) return Asis::Selection_Kinds::AN_ACCESS_OBJECT;
  if (Asis_Expressions::Kind(E) != Expression_Kinds::A_SELECTED_COMPONENT) return Asis::Selection_Kinds::NOT_A_SELECTION;
  return Asis_Expressions::Selection_Kind(E);
}

namespace {

std::vector<Element> Operands(Element E) {
  std::vector<Element> operands;
  for (const Element& association : Asis_Expressions::Function_Call_Parameters(E)) {
    operands.push_back(Asis_Statements::Actual_Parameter(association));
  }
  return operands;
}

}  // namespace

Operator_Kinds Operator_Of(Element E) {
  if (Asis_Expressions::Kind(E) != Expression_Kinds::A_FUNCTION_CALL) return Operator_Kinds::NOT_AN_OPERATOR;
  const Operator_Kinds kind = Asis_Expressions::Operator_Kind(Asis_Expressions::Prefix(E));
  if (Operands(E).size() == 1) {
    if (kind == Operator_Kinds::A_PLUS_OPERATOR) return Operator_Kinds::A_UNARY_PLUS_OPERATOR;
    if (kind == Operator_Kinds::A_MINUS_OPERATOR) return Operator_Kinds::A_UNARY_MINUS_OPERATOR;
  }
  return kind;
}

Element Left_Operand(Element E) {
  const Operator_Kinds kind = Operator_Of(E);
  if (kind == Operator_Kinds::NOT_AN_OPERATOR || kind == Operator_Kinds::A_NOT_OPERATOR) return Nil_Element;
  const std::vector<Element> operands = Operands(E);
  return operands.empty() ? Nil_Element : operands.front();
}

Element Right_Operand(Element E) {
  switch (Operator_Of(E)) {
    case Operator_Kinds::NOT_AN_OPERATOR:
    case Operator_Kinds::A_NOT_OPERATOR:
    case Operator_Kinds::AN_ABS_OPERATOR:
    case Operator_Kinds::A_UNARY_PLUS_OPERATOR:
    case Operator_Kinds::A_UNARY_MINUS_OPERATOR:
      return Nil_Element;
    default: {
      const std::vector<Element> operands = Operands(E);
      return operands.size() < 2 ? Nil_Element : operands.back();
    }
  }
}

Element Operand_Type_Declaration(Element Operand) {
  if (Operand.Is_Nil()) return Nil_Element;
  const Element view = Expression_Types::Type_Of(Operand);
  // The universal types are types of Standard.
  if (view.Is_Nil() || Universal_Types::Is_Universal(view)) return Nil_Element;
  return Decls::Enclosing_Declaration(view);
}

}  // namespace Analysis_Support
