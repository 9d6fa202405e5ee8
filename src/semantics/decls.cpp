#include "semantics/decls.h"

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/asis_text.h"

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

}  // namespace Decls
