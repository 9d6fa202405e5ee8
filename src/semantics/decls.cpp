#include "semantics/decls.h"

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_text.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/semantic/semantic_queries.h"
#include "semantics/lrm_utilities.h"
#include "support/string_utilities.h"

namespace Decls {

using Asis::Declaration_Kinds;
using Asis::Element_Kinds;

Element Enclosing_Declaration(Element E) {
  for (Element c = E; !c.Is_Nil(); c = Asis_Elements::Enclosing_Element(c)) {
    if (Asis_Elements::Element_Kind(c) != Element_Kinds::A_DECLARATION) continue;
    const Declaration_Kinds kind = Asis_Declarations::Kind(c);
    if (kind != Declaration_Kinds::AN_ENUMERATION_LITERAL_SPECIFICATION &&
        kind != Declaration_Kinds::A_LOOP_PARAMETER_SPECIFICATION) {
      return c;
    }
  }
  return Asis::Nil_Element;
}

std::string Names_Image(Element E) {
  switch (Asis_Elements::Element_Kind(E)) {
    case Element_Kinds::A_DECLARATION: {
      std::string image;
      for (const Element& name : Asis_Declarations::Names(E)) {
        if (!image.empty()) image += ", ";
        image += Asis_Text::Image(name);
      }
      return image;
    }
    case Element_Kinds::AN_ENTITY_NAME_DEFINITION:
      return Asis_Text::Image(E);
    case Element_Kinds::AN_EXPRESSION:
      if (Asis_Expressions::Kind(E) == Asis::Expression_Kinds::A_SELECTED_COMPONENT) {
        return Asis_Text::Image(Asis_Expressions::Selector(E));
      }
      return "UNKNOWN";
    default:
      return "UNKNOWN";
  }
}

namespace {

bool Is_Body_Or_Stub(Declaration_Kinds kind) {
  switch (kind) {
    case Declaration_Kinds::A_PACKAGE_BODY_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_BODY_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_BODY_DECLARATION:
    case Declaration_Kinds::A_TASK_BODY_DECLARATION:
    case Declaration_Kinds::A_PROTECTED_BODY_DECLARATION:
    case Declaration_Kinds::AN_ENTRY_BODY_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_BODY_STUB:
    case Declaration_Kinds::A_FUNCTION_BODY_STUB:
    case Declaration_Kinds::A_PACKAGE_BODY_STUB:
    case Declaration_Kinds::A_TASK_BODY_STUB:
    case Declaration_Kinds::A_PROTECTED_BODY_STUB:
      return true;
    default:
      return false;
  }
}

bool Is_Subprogram_Body_Or_Stub(Declaration_Kinds kind) {
  return kind == Declaration_Kinds::A_PROCEDURE_BODY_DECLARATION ||
         kind == Declaration_Kinds::A_FUNCTION_BODY_DECLARATION ||
         kind == Declaration_Kinds::A_PROCEDURE_BODY_STUB || kind == Declaration_Kinds::A_FUNCTION_BODY_STUB;
}

// The separate specification of a body or stub, the subprogram body itself
// when it has none.
Element Specification_Of_Body(Element body) {
  const Declaration_Kinds kind = Asis_Declarations::Kind(body);
  if (!Is_Body_Or_Stub(kind)) return Asis::Nil_Element;
  const Element specification = Asis_Declarations::Corresponding_Declaration(body);
  if (!specification.Is_Nil() && !Asis_Elements::Is_Identical(specification, body)) return specification;
  return Is_Subprogram_Body_Or_Stub(kind) ? body : Asis::Nil_Element;
}

}  // namespace

Element Specification_Of(Element E) {
  try {
    const Element declaration = Enclosing_Declaration(E);
    if (declaration.Is_Nil()) return Asis::Nil_Element;
    if (Asis_Declarations::Is_Subunit(declaration)) {
      const Element stub = Asis_Declarations::Corresponding_Body_Stub(declaration);
      if (stub.Is_Nil()) return Asis::Nil_Element;
      const Element specification = Specification_Of_Body(stub);
      return specification.Is_Nil() ? stub : specification;
    }
    return Specification_Of_Body(declaration);
  } catch (const Asis::Asis_Failed&) {
    return Asis::Nil_Element;
  }
}

bool Is_Visible_Outside_Unit(Element Declaration) {
  if (Declaration.Is_Nil()) return false;
  const Asis::Compilation_Unit unit = Asis_Compilation_Units::Enclosing_Compilation_Unit(Declaration);
  if (!unit.Is_Nil() && String_Utilities::Equal(Asis_Compilation_Units::Name(unit), "standard", true)) return true;
  if (Lrm_Utilities::Is_Unit_Declaration(Declaration)) return !Is_Body_Or_Stub(Asis_Declarations::Kind(Declaration));
  for (Element c = Declaration;;) {
    if (c.role() != Asis::Syntax::Role::VISIBLE_ITEM) return false;
    Element around = Asis_Elements::Enclosing_Element(c);
    if (around.kind() == Asis::Syntax::Node_Kind::A_PROTECTED_DEFINITION) {
      around = Asis_Elements::Enclosing_Element(around);
      // A protected unit is never a library unit; its visible part is seen
      // wherever the unit itself is.
      if (Asis_Declarations::Kind(around) != Declaration_Kinds::A_PROTECTED_DECLARATION &&
          Asis_Declarations::Kind(around) != Declaration_Kinds::A_PROTECTED_TYPE_DECLARATION) {
        return false;
      }
      c = around;
      continue;
    }
    switch (Asis_Declarations::Kind(around)) {
      case Declaration_Kinds::A_PACKAGE_DECLARATION:
      case Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION:
        if (Lrm_Utilities::Is_Unit_Declaration(around)) return true;
        c = around;
        break;
      default:
        return false;
    }
  }
}

}  // namespace Decls
