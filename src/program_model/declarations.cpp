/*
 * Answers structural questions about declarations by climbing from an element through its
 * enclosing constructs, or by searching down through the declarative items of packages.
 * Enclosing_Declaration is the common starting point: it turns an arbitrary element into the
 * declaration that the specification and visibility queries work on. The visibility test combines
 * the header data of the unit's tree with a recursive search of visible parts. The kind predicates
 * at the top decide where a climb stops and which items a search enters.
 */
#include "program_model/declarations.h"

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/unit_elements.h"
#include "program_model/ada_program.h"
#include "program_model/names_and_expressions.h"
#include "support/string_utilities.h"

namespace Declarations {

using Asis::Element_Kinds;
using DK = Asis::Declaration_Kinds;

namespace {

// Selects the items that Is_In_Declarative_Items descends into. Protected units are left out, so
// one nested in a package can be found itself, but its contents are not searched.
bool Is_Package_Or_Generic_Package(Element E) {
  switch (Asis_Declarations::Kind(E)) {
    case DK::A_PACKAGE_DECLARATION:
    case DK::A_GENERIC_PACKAGE_DECLARATION:
      return true;
    default:
      return false;
  }
}

// Declarations whose visible part other units can see into.
bool Has_Visible_Part(Element E) {
  switch (Asis_Declarations::Kind(E)) {
    case DK::A_PACKAGE_DECLARATION:
    case DK::A_GENERIC_PACKAGE_DECLARATION:
    case DK::A_PROTECTED_DECLARATION:
    case DK::A_PROTECTED_TYPE_DECLARATION:
      return true;
    default:
      return false;
  }
}

// These are the declarations that Specification_Of lets stand as their own specification when no
// separate one is found.
bool Is_Subprogram_Body_Or_Stub(Element E) {
  switch (Asis_Declarations::Kind(E)) {
    case DK::A_PROCEDURE_BODY_DECLARATION:
    case DK::A_FUNCTION_BODY_DECLARATION:
    case DK::A_PROCEDURE_BODY_STUB:
    case DK::A_FUNCTION_BODY_STUB:
      return true;
    default:
      return false;
  }
}

// Stops the climb in Is_Within_Program_Unit. Body stubs, renamings and instantiations are not
// listed, so the climb passes over them.
bool Is_Program_Unit(Element E) {
  switch (Asis_Declarations::Kind(E)) {
    case DK::A_PACKAGE_DECLARATION:
    case DK::A_PACKAGE_BODY_DECLARATION:
    case DK::A_PROCEDURE_DECLARATION:
    case DK::A_PROCEDURE_BODY_DECLARATION:
    case DK::AN_ABSTRACT_PROCEDURE_DECLARATION:
    case DK::A_FUNCTION_DECLARATION:
    case DK::A_FUNCTION_BODY_DECLARATION:
    case DK::AN_ABSTRACT_FUNCTION_DECLARATION:
    case DK::A_GENERIC_PACKAGE_DECLARATION:
    case DK::A_GENERIC_PROCEDURE_DECLARATION:
    case DK::A_GENERIC_FUNCTION_DECLARATION:
    case DK::A_TASK_DECLARATION:
    case DK::A_TASK_BODY_DECLARATION:
    case DK::A_TASK_TYPE_DECLARATION:
    case DK::AN_ENTRY_DECLARATION:
    case DK::AN_ENTRY_BODY_DECLARATION:
    case DK::A_PROTECTED_DECLARATION:
    case DK::A_PROTECTED_TYPE_DECLARATION:
    case DK::A_PROTECTED_BODY_DECLARATION:
      return true;
    default:
      return false;
  }
}

}  // namespace

Element Enclosing_Declaration(Element E) {
  Element c = E;
  while (!c.Is_Nil()) {
    const DK kind = Asis_Declarations::Kind(c);
    // A literal specification and a loop parameter count as parts of something larger. From the
    // literal Red the climb passes its specification and the type definition and returns the type
    // declaration.
    if (kind != DK::NOT_A_DECLARATION && kind != DK::AN_ENUMERATION_LITERAL_SPECIFICATION &&
        kind != DK::A_LOOP_PARAMETER_SPECIFICATION) {
      return c;
    }
    c = Asis_Elements::Enclosing_Element(c);
  }
  return Asis::Nil_Element;
}

Element Unit_Declaration_Of(Element E) {
  // The nil test must come first, because the unit pointer is dereferenced.
  return E.Is_Nil() ? Asis::Nil_Element : Unit_Elements::Unit_Declaration(*E.unit);
}

bool Is_Unit_Declaration(Element E) {
  return !E.Is_Nil() && Asis_Elements::Is_Identical(E, Unit_Declaration_Of(E));
}

bool In_Same_Compilation_Unit(Element Left, Element Right) {
  // One compilation unit per tree: the same tree is the same unit.
  return !Left.Is_Nil() && !Right.Is_Nil() && Left.unit == Right.unit;
}

Element Is_Within_Program_Unit(Element E) {
  Element c = E;
  while (true) {
    // E itself is not tested, only what encloses it. The loop ends because each step has to move
    // outward, so Enclosing_Of_Kind must not return its own argument.
    const Element enclosing = Ada_Program::Enclosing_Of_Kind(c);
    // The fallback asks about E, which also covers a nil E: Unit_Declaration_Of then returns
    // Nil_Element.
    if (enclosing.Is_Nil()) return Unit_Declaration_Of(E);
    if (Is_Program_Unit(enclosing)) return enclosing;
    c = enclosing;
  }
}

Element Specification_Of(Element E) {
  // This stands outside the try block, so a failure while finding the declaration passes to the
  // caller. The handler below needs D to have a value.
  const Element D = Enclosing_Declaration(E);
  try {
    // Subunits are handled first because their specification is reached through the body stub. A
    // stub without a specification of its own acts as one.
    if (Asis_Declarations::Is_Subunit(D)) {
      const Element stub = Asis_Declarations::Corresponding_Body_Stub(D);
      const Element specification = Asis_Declarations::Corresponding_Specification(stub);
      return specification.Is_Nil() ? stub : specification;
    }
    const Element S = Asis_Declarations::Corresponding_Specification(D);
    if (!S.Is_Nil()) return S;
    if (Is_Subprogram_Body_Or_Stub(D)) return D;
    return Asis::Nil_Element;
  } catch (const Asis::Asis_Failed&) {
    return D;
  }
}

bool Is_In_Declarative_Items(Element D, const std::vector<Element>& Items, bool Search_Visible,
                             bool Search_Private) {
  for (const Element& item : Items) {
    // Identity is tested before the kind, so a package can itself be the declaration sought and
    // not just a container to search.
    if (Asis_Elements::Is_Identical(item, D)) return true;
    if (!Is_Package_Or_Generic_Package(item)) continue;
    // Both flags are handed down unchanged. With only Search_Visible set, a type in the private
    // part of a nested package stays unfound at every depth.
    if (Search_Visible &&
        Is_In_Declarative_Items(D, Asis_Declarations::Visible_Part_Declarative_Items(item, false), Search_Visible,
                                Search_Private)) {
      return true;
    }
    if (Search_Private &&
        Is_In_Declarative_Items(D, Asis_Declarations::Private_Part_Declarative_Items(item, false), Search_Visible,
                                Search_Private)) {
      return true;
    }
  }
  return false;
}

bool Is_Visible_Outside_Unit(Element D) {
  if (D.Is_Nil()) return false;
  const Asis::Syntax::Tree& unit = *D.unit;
  // This test comes before any look at the unit's structure, so every declaration in that unit
  // counts as visible.
  if (String_Utilities::Equal(unit.header.unit_name, "standard", true)) return true;
  const Element UD = Unit_Elements::Unit_Declaration(unit);
  if (Asis_Elements::Is_Equal(UD, D)) {
    // A library unit declaration, as opposed to a library subprogram body,
    // a package body or a subunit.
    return !unit.header.is_body;
  }
  // Other library units, such as subprograms and package bodies, offer no visible part to search,
  // so nothing inside them is visible from outside.
  if (!Has_Visible_Part(UD)) return false;
  // A literal is not a declarative item itself. Its type declaration is, so the type is sought in
  // its place; other declarations are compared as they stand.
  const Element target =
      Asis_Declarations::Kind(D) == DK::AN_ENUMERATION_LITERAL_SPECIFICATION ? Enclosing_Declaration(D) : D;
  return Is_In_Declarative_Items(target, Asis_Declarations::Visible_Part_Declarative_Items(UD, false), true, false);
}

std::string Names_Image(Element E) {
  switch (Asis_Elements::Element_Kind(E)) {
    case Element_Kinds::A_DECLARATION: {
      const std::vector<Element> names = Asis_Declarations::Names(E);
      // Only a single name has the fallbacks to source image and "UNKNOWN". With several names, a
      // failure to get one text passes to the caller.
      if (names.size() == 1) {
        try {
          return Names_And_Expressions::Name_Text(names.front());
        } catch (const Asis::Asis_Inappropriate_Element&) {
          try {
            return Ada_Program::Element_Image(names.front());
          } catch (...) {
            return "UNKNOWN";
          }
        }
      }
      std::string image;
      for (const Element& name : names) {
        // The separator goes in only once there is text before it, so A and B give "A, B". A
        // declaration without names gives an empty string.
        if (!image.empty()) image += ", ";
        image += Names_And_Expressions::Name_Text(name);
      }
      return image;
    }
    case Element_Kinds::AN_ENTITY_NAME_DEFINITION:
      return Asis_Expressions::Name(E);
    case Element_Kinds::AN_EXPRESSION:
      // Expressions other than selected components leave the switch and reach the exception below.
      if (Asis_Expressions::Kind(E) == Asis::Expression_Kinds::A_SELECTED_COMPONENT) return Asis_Expressions::Name(E);
      break;
    default:
      break;
  }
  throw Asis::Asis_Inappropriate_Element("Decls.Names_Image");
}

}  // namespace Declarations
