#include "semantics/lrm_utilities.h"

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/asis_text.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/unit_elements.h"
#include "program_model/ada_program.h"

namespace Lrm_Utilities {

using Asis::Declaration_Kinds;

namespace {

bool Is_Program_Unit(Element E) {
  switch (Asis_Declarations::Kind(E)) {
    case Declaration_Kinds::A_PACKAGE_DECLARATION:
    case Declaration_Kinds::A_PACKAGE_BODY_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_BODY_DECLARATION:
    case Declaration_Kinds::AN_ABSTRACT_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_BODY_DECLARATION:
    case Declaration_Kinds::AN_ABSTRACT_FUNCTION_DECLARATION:
    case Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FUNCTION_DECLARATION:
    case Declaration_Kinds::A_TASK_DECLARATION:
    case Declaration_Kinds::A_TASK_BODY_DECLARATION:
    case Declaration_Kinds::A_TASK_TYPE_DECLARATION:
    case Declaration_Kinds::AN_ENTRY_DECLARATION:
    case Declaration_Kinds::AN_ENTRY_BODY_DECLARATION:
    case Declaration_Kinds::A_PROTECTED_DECLARATION:
    case Declaration_Kinds::A_PROTECTED_TYPE_DECLARATION:
    case Declaration_Kinds::A_PROTECTED_BODY_DECLARATION:
      return true;
    default:
      return false;
  }
}

}  // namespace

Element Is_Within_Program_Unit(Element E) {
  Element c = E;
  while (true) {
    const Element major = Ada_Program::Enclosing_Major_Element(c);
    if (major.Is_Nil()) return c.Is_Nil() ? Asis::Nil_Element : Unit_Elements::Unit_Declaration(*c.unit);
    if (Is_Program_Unit(major)) return major;
    c = major;
  }
}

bool Is_Unit_Declaration(Element E) {
  return !E.Is_Nil() && Asis_Elements::Is_Identical(E, Unit_Elements::Unit_Declaration(*E.unit));
}

std::string Name_Text(Element E) {
  if (Asis_Expressions::Kind(E) == Asis::Expression_Kinds::A_SELECTED_COMPONENT) {
    return Name_Text(Asis_Expressions::Prefix(E)) + "." + Name_Text(Asis_Expressions::Selector(E));
  }
  return Asis_Text::Image(E);
}

bool In_Same_Compilation_Unit(Element Left, Element Right) {
  if (Left.Is_Nil() || Right.Is_Nil()) return false;
  return Asis_Compilation_Units::Is_Identical(Asis_Compilation_Units::Enclosing_Compilation_Unit(Left),
                                              Asis_Compilation_Units::Enclosing_Compilation_Unit(Right));
}

}  // namespace Lrm_Utilities
