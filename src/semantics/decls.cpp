/*
 * Answers structural questions about Ada declarations in the ASIS tree: whether one lies in a
 * private part, what completes it, what a renaming or instantiation refers to, and which class a
 * generic formal has. The queries mostly switch on the declaration kind, because each ASIS query
 * fits only certain kinds; several first climb from the given element with Enclosing_Declaration,
 * while others expect the declaration itself. Body_Of, in its general case, and Type_Specification
 * turn interface exceptions into Nil_Element. Body_Of and Body_Block are used in sequence by
 * callers that look into a function's statements, so a nil body has to be ruled out in between.
 */
#include "semantics/decls.h"

#include <cstdio>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_type_definitions.h"
#include "asis/semantic/semantic_queries.h"
#include "program_model/ada_program.h"
#include "program_model/ada_program_library.h"

namespace Decls {

using Asis::Declaration_Kinds;
using Asis::Element_Kinds;
using Asis::Type_Definition_Kinds;
using DK = Asis::Declaration_Kinds;
using Asis_Declarations::Is_One_Of;

namespace {

// The task or protected definition of the element tree stands between a
// task or protected declaration and its items; the declaration is what the
// private-part search asks about.
Element Owner_Of_Items(Element P) {
  using Asis::Syntax::Node_Kind;
  // One step up is enough, since the definition hangs directly under its declaration. Other
  // parents, packages among them, come back unchanged.
  if (P.kind() == Node_Kind::A_TASK_DEFINITION || P.kind() == Node_Kind::A_PROTECTED_DEFINITION) {
    return Asis_Elements::Enclosing_Element(P);
  }
  return P;
}

}  // namespace

bool Is_Private_Declaration(Element D) {
  // Climbs twice: first to the declaration that D belongs to, so that D may be a name inside it,
  // then to whatever surrounds that declaration.
  const Element P = Owner_Of_Items(Asis_Elements::Enclosing_Element(Enclosing_Declaration(D)));
  switch (Asis_Declarations::Kind(P)) {
    case DK::A_PACKAGE_DECLARATION:
    case DK::A_GENERIC_PACKAGE_DECLARATION:
      return Is_In_Declarative_Items(D, Asis_Declarations::Private_Part_Declarative_Items(P, false), true, true);
    case DK::A_TASK_DECLARATION:
    case DK::A_TASK_TYPE_DECLARATION:
      return Is_In_Declarative_Items(D, Asis_Declarations::Task_Declaration_Private_Items(P, false), true, true);
    case DK::A_PROTECTED_DECLARATION:
    case DK::A_PROTECTED_TYPE_DECLARATION:
      // Only the items after "private" are private; the visible operations
      // of a protected unit are not.
      return Is_In_Declarative_Items(D, Asis_Declarations::Private_Part_Declarative_Items(P, false), true, true);
    // A parent of another kind, such as a package body, has no private part, so the answer is
    // false rather than an exception.
    default:
      return false;
  }
}

Element Body_Of(Element E) {
  const Element D = Enclosing_Declaration(E);
  switch (Asis_Declarations::Kind(D)) {
    // These kinds are settled before the interface is asked for a body. A caller therefore sees an
    // instantiation or a subprogram renaming as having none, and does not go on into expanded or
    // renamed code.
    case DK::A_GENERIC_FORMAL_PROCEDURE_DECLARATION:
    case DK::A_GENERIC_FORMAL_FUNCTION_DECLARATION:
    case DK::A_PACKAGE_INSTANTIATION:
    case DK::A_PROCEDURE_INSTANTIATION:
    case DK::A_FUNCTION_INSTANTIATION:
    case DK::A_PROCEDURE_RENAMING_DECLARATION:
    case DK::A_FUNCTION_RENAMING_DECLARATION:
      return Asis::Nil_Element;
    // A stub only marks the place of a body; the statements are in its subunit, so that is what
    // callers need for Body_Block.
    case DK::A_PROCEDURE_BODY_STUB:
    case DK::A_FUNCTION_BODY_STUB:
    case DK::A_PACKAGE_BODY_STUB:
    case DK::A_TASK_BODY_STUB:
      return Asis_Declarations::Subunit(D);
    default:
      try {
        const Element B = Asis_Declarations::Corresponding_Body(D);
        if (Asis_Elements::Element_Kind(B) == Element_Kinds::A_PRAGMA) return Asis::Nil_Element;
        return B;
      } catch (...) {
        // Whatever the interface raised, the caller gets the same answer as for a missing body and
        // needs a single Is_Nil test.
        return Asis::Nil_Element;
      }
  }
}

Element Corresponding_Type_Declaration(Element E) {
  return Asis_Declarations::Corresponding_Type_Declaration(Enclosing_Declaration(E));
}

Element Renamed_Declaration(Element R) {
  // The renamed entity is an expression, so its name is resolved to a definition first and the
  // declaration is found by climbing from there.
  const Element definition = Ada_Program::Definition_Of(Asis_Declarations::Renamed_Entity(R), true);
  const Element D = Enclosing_Declaration(definition);
  // Climbing from such a definition ends at the whole type, which would lose the part of it that
  // was renamed. A defining name of the type itself still yields the type declaration.
  if (Asis_Declarations::Kind(D) == DK::A_FULL_TYPE_DECLARATION &&
      Asis_Elements::Element_Kind(definition) != Element_Kinds::AN_ENTITY_NAME_DEFINITION) {
    return definition;
  }
  return D;
}

Element Generic_Unit_Of(Element D) {
  // D is not climbed from: it has to be the declaration itself, or the answer is Nil_Element.
  switch (Asis_Declarations::Kind(D)) {
    case DK::A_GENERIC_PACKAGE_DECLARATION:
    case DK::A_GENERIC_PROCEDURE_DECLARATION:
    case DK::A_GENERIC_FUNCTION_DECLARATION:
      return D;
    case DK::A_PACKAGE_INSTANTIATION:
    case DK::A_PROCEDURE_INSTANTIATION:
    case DK::A_FUNCTION_INSTANTIATION:
      // The instantiation holds only the generic's name, so the name is resolved and the
      // declaration around its definition is returned.
      return Enclosing_Declaration(Ada_Program::Definition_Of(Asis_Declarations::Generic_Unit_Name(D), true));
    default:
      return Asis::Nil_Element;
  }
}

Asis::Compilation_Unit Subunit_Unit(Element Stub) {
  return Asis_Compilation_Units::Enclosing_Compilation_Unit(Asis_Declarations::Subunit(Stub));
}

bool Is_Parameter_Specification(Element D) { return Asis_Declarations::Kind(D) == DK::A_PARAMETER_SPECIFICATION; }

bool Is_Incomplete_Type(Element D) { return Asis_Declarations::Kind(D) == DK::AN_INCOMPLETE_TYPE_DECLARATION; }

bool Is_Generic_Declaration(Element D) {
  return Is_One_Of(D, {DK::A_GENERIC_PACKAGE_DECLARATION, DK::A_GENERIC_PROCEDURE_DECLARATION,
                     DK::A_GENERIC_FUNCTION_DECLARATION});
}

Element Body_Block(Element D) {
  // Entry bodies have their own ASIS query, so the kind decides which one is asked. Package and
  // task bodies are refused along with non-bodies.
  switch (Asis_Declarations::Kind(D)) {
    case DK::A_PROCEDURE_BODY_DECLARATION:
    case DK::A_FUNCTION_BODY_DECLARATION:
      return Asis_Declarations::Subprogram_Body_Block(D);
    case DK::AN_ENTRY_BODY_DECLARATION:
      return Asis_Declarations::Entry_Body_Block(D);
    default:
      throw Asis::Asis_Inappropriate_Element("Decls.Body_Block");
  }
}

Element Type_Specification(Element E) {
  // Catching every exception lets Generic_Parameter_Kind_Of classify without a handler of its own:
  // the nil definition matches none of its formal type kinds.
  try {
    return Asis_Declarations::Type_Declaration_Definition(Enclosing_Declaration(E));
  } catch (...) {
    // The status is read inside the handler, before another interface call can replace it.
    const std::string line = "Decls.Type_Specification failed: " + Ada_Program::Asis_Status_Image() + "\n";
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
    return Asis::Nil_Element;
  }
}

Generic_Parameter_Kind Generic_Parameter_Kind_Of(Element D) {
  using G = Generic_Parameter_Kind;
  using TK = Type_Definition_Kinds;
  // Works in two steps. Objects, packages and subprograms are known from the declaration kind
  // alone; formal types need their definition as well. For "type T is mod <>" the declaration says
  // only formal type, and the modular definition then gives INTEGER_TYPE.
  switch (Asis_Declarations::Kind(D)) {
    case DK::A_GENERIC_FORMAL_OBJECT_DECLARATION:
      return G::OBJECT;
    case DK::A_GENERIC_FORMAL_PACKAGE_DECLARATION:
      return G::A_PACKAGE;
    case DK::A_GENERIC_FORMAL_PROCEDURE_DECLARATION:
    case DK::A_GENERIC_FORMAL_FUNCTION_DECLARATION:
      return G::SUBPROGRAM;
    case DK::A_GENERIC_FORMAL_PRIVATE_TYPE_DECLARATION:
      // Limited and non-limited private formals share one declaration kind; only the definition
      // tells them apart.
      switch (Asis_Type_Definitions::Kind(Type_Specification(D))) {
        case TK::A_GENERIC_PRIVATE_TYPE_DEFINITION: return G::PRIVATE_TYPE;
        case TK::A_GENERIC_LIMITED_PRIVATE_TYPE_DEFINITION: return G::LIMITED_PRIVATE_TYPE;
        default: return G::NOT_A_GENERIC_PARAMETER;
      }
    case DK::A_GENERIC_FORMAL_TYPE_DECLARATION:
      switch (Asis_Type_Definitions::Kind(Type_Specification(D))) {
        case TK::A_GENERIC_DISCRETE_SUBTYPE_DEFINITION: return G::DISCRETE_TYPE;
        case TK::A_GENERIC_INTEGER_SUBTYPE_DEFINITION:
        case TK::A_GENERIC_MODULAR_SUBTYPE_DEFINITION: return G::INTEGER_TYPE;
        case TK::A_GENERIC_FLOAT_SUBTYPE_DEFINITION: return G::FLOATING_POINT_TYPE;
        // Ordinary and decimal fixed point fall into one class, just as signed and modular
        // integers do above.
        case TK::A_GENERIC_FIXED_SUBTYPE_DEFINITION:
        case TK::A_GENERIC_DECIMAL_FIXED_SUBTYPE_DEFINITION: return G::FIXED_POINT_TYPE;
        case TK::A_GENERIC_ARRAY_TYPE_DEFINITION: return G::ARRAY_TYPE;
        case TK::A_GENERIC_ACCESS_TYPE_DEFINITION: return G::ACCESS_TYPE;
        default: return G::NOT_A_GENERIC_PARAMETER;
      }
    default:
      return G::NOT_A_GENERIC_PARAMETER;
  }
}

std::vector<Element> Task_Entries(Element T, bool Include_Pragmas) {
  std::vector<Element> result;
  for (const Element& item : Asis_Declarations::Task_Declaration_Declarative_Items(T, Include_Pragmas)) {
    const Element_Kinds kind = Asis_Elements::Element_Kind(item);
    if ((kind == Element_Kinds::A_DECLARATION && Asis_Declarations::Kind(item) == DK::AN_ENTRY_DECLARATION) ||
        (Include_Pragmas && kind == Element_Kinds::A_PRAGMA)) {
      result.push_back(item);
    }
  }
  return result;
}

}  // namespace Decls
