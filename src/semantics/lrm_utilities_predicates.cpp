// Where a declaration stands: package level, pragmas that apply to it,
// the nearest declaration, and climbs to generics, packages and bodies.
#include <string>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/kind_groups.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/asis_text.h"
#include "asis/semantic/semantic_queries.h"
#include "program_model/ada_program.h"
#include "program_model/ada_program_library.h"
#include "semantics/decls.h"
#include "semantics/lrm_utilities.h"
#include "semantics/misc_utilities.h"
#include "support/string_utilities.h"

namespace Lrm_Utilities {

using Asis::Element_Kinds;
using DK = Asis::Declaration_Kinds;
using Asis_Declarations::Is_One_Of;

namespace {

// The simple name at the end of a pragma argument (the selector of an
// expanded name).
Element Last_Simple_Name(Element N) {
  while (Asis_Expressions::Kind(N) == Asis::Expression_Kinds::A_SELECTED_COMPONENT) N = Asis_Expressions::Selector(N);
  // In A.B.C the selector of the whole is already C, so the loop runs once; a name without a
  // selection comes back as it is.
  return N;
}

// The pragma's first argument denotes one of the names: through its
// definition when the links know it, else by its text.
bool Names_One_Of(Element Pragma, const std::vector<Element>& Names) {
  const std::vector<Element> arguments = Asis_Elements::Pragma_Argument_Associations(Pragma);
  if (arguments.empty()) return false;
  const Element actual = Last_Simple_Name(Asis_Statements::Actual_Parameter(arguments.front()));
  if (Asis_Expressions::Kind(actual) != Asis::Expression_Kinds::A_SIMPLE_NAME &&
      Asis_Expressions::Kind(actual) != Asis::Expression_Kinds::AN_OPERATOR_SYMBOL) {
    return false;
  }
  Element definition;
  try {
    // A failed lookup is treated like an unknown definition, which leads to the comparison by text
    // below. Other exceptions pass to the caller.
    definition = Asis_Expressions::Corresponding_Name_Definition(actual);
  } catch (const Asis::Asis_Failed&) {
    definition = Asis::Nil_Element;
  }
  for (const Element& name : Names) {
    if (!definition.Is_Nil()) {
      if (Asis_Elements::Is_Identical(definition, name)) return true;
    } else if (String_Utilities::Equal(Name_Text(actual), Name_Text(name), true)) {
      return true;
    }
  }
  return false;
}

bool Has_Pragma(Element E, Asis::Pragma_Kinds Kind) {
  for (const Element& pragma : Associated_Pragmas(E)) {
    if (Asis_Elements::Pragma_Kind(pragma) == Kind) return true;
  }
  return false;
}

}  // namespace

// The nearest enclosing construct decides. A variable declared in a procedure gives false even
// when that procedure stands in a package.
bool Is_Package_Level(Element D) {
  if (Asis_Elements::Element_Kind(D) != Element_Kinds::A_DECLARATION) {
    throw Asis::Asis_Inappropriate_Element("Lrm_Utilities.Is_Package_Level");
  }
  const Element C = Ada_Program::Enclosing_Of_Kind(D);
  // A declaration with nothing around it is not at package level.
  if (C.Is_Nil()) return false;
  return Is_One_Of(Decls::Enclosing_Declaration(C), {DK::A_PACKAGE_DECLARATION, DK::A_PACKAGE_BODY_DECLARATION,
                                                   DK::A_GENERIC_PACKAGE_DECLARATION, DK::A_PACKAGE_BODY_STUB});
}

std::vector<Element> Associated_Pragmas(Element E) {
  std::vector<Element> result;
  if (Asis_Elements::Element_Kind(E) != Element_Kinds::A_DECLARATION) return result;
  const std::vector<Element> names = Asis_Declarations::Names(E);
  for (const Element& item : Misc_Utilities::Enclosing_Sequence(E, false)) {
    if (Asis_Elements::Element_Kind(item) == Element_Kinds::A_PRAGMA && Names_One_Of(item, names)) {
      result.push_back(item);
    }
  }
  return result;
}

bool Is_Packed(Element E) { return Has_Pragma(E, Asis::Pragma_Kinds::A_PACK_PRAGMA); }

bool Has_Inline_Pragma(Element E) { return Has_Pragma(E, Asis::Pragma_Kinds::AN_INLINE_PRAGMA); }

// A declaration is its own nearest declaration. If the climb passes the top of the tree, the
// result is a nil element.
Element Nearest_Declaration(Element E) {
  Element X = E;
  while (!X.Is_Nil() && Asis_Declarations::Kind(X) == DK::NOT_A_DECLARATION) X = Asis_Elements::Enclosing_Element(X);
  return X;
}

// The climb starts at E, so a body counts as being within a body. Package bodies are not among the
// kinds tested: an item directly in a library package body gives false.
bool Is_Within_Body(Element E) {
  for (Element X = E; !X.Is_Nil(); X = Asis_Elements::Enclosing_Element(X)) {
    if (Is_One_Of(X, {DK::A_PROCEDURE_BODY_DECLARATION, DK::A_FUNCTION_BODY_DECLARATION, DK::A_TASK_BODY_DECLARATION,
                    DK::AN_ENTRY_BODY_DECLARATION})) {
      return true;
    }
  }
  return false;
}

// The climb starts above E, so an element does not enclose itself.
bool Is_Enclosed_By(Element Container, Element E) {
  for (Element X = Ada_Program::Enclosing_Of_Kind(E); !X.Is_Nil(); X = Ada_Program::Enclosing_Of_Kind(X)) {
    if (Asis_Elements::Is_Identical(X, Container)) return true;
  }
  return false;
}

bool Is_Followed_By(Element First, Element Second) {
  const std::vector<Element> items = Misc_Utilities::Enclosing_Sequence(First, true);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (Asis_Elements::Is_Identical(items[i], First)) {
      // Second has to be the very next item. The bound is tested first, so a First that ends the
      // list gives false without reading past it.
      return i + 1 < items.size() && Asis_Elements::Is_Identical(items[i + 1], Second);
    }
  }
  return false;
}

// Each kind of body has its own query for its block. Specifications, stubs and other declarations
// have no block and give a nil element.
Element Body_Block_Of(Element D) {
  switch (Asis_Declarations::Kind(D)) {
    case DK::A_PROCEDURE_BODY_DECLARATION:
    case DK::A_FUNCTION_BODY_DECLARATION:
      return Asis_Declarations::Subprogram_Body_Block(D);
    case DK::A_PACKAGE_BODY_DECLARATION:
      return Asis_Declarations::Package_Body_Block(D);
    case DK::A_TASK_BODY_DECLARATION:
      return Asis_Declarations::Task_Body_Block(D);
    case DK::AN_ENTRY_BODY_DECLARATION:
      return Asis_Declarations::Entry_Body_Block(D);
    default:
      return Asis::Nil_Element;
  }
}

// Finds the innermost generic around E, with E's own declaration tested first.
Element Enclosing_Generic(Element E) {
  if (E.Is_Nil()) return Asis::Nil_Element;
  Element D = Decls::Enclosing_Declaration(E);
  while (!D.Is_Nil()) {
    if (Decls::Is_Generic_Declaration(D)) return D;
    if (Is_One_Of(D, {DK::A_PACKAGE_BODY_DECLARATION, DK::A_PROCEDURE_BODY_DECLARATION, DK::A_FUNCTION_BODY_DECLARATION})) {
      // A body does not itself show that it is generic, so its specification is asked, and that
      // specification is the result.
      const Element S = Decls::Specification_Of(D);
      if (Decls::Is_Generic_Declaration(S)) return S;
    }
    // Stepping out with Enclosing_Of_Kind first makes the next turn look at a declaration further
    // out rather than at D again.
    D = Decls::Enclosing_Declaration(Ada_Program::Enclosing_Of_Kind(D));
  }
  return Asis::Nil_Element;
}

// The climb starts at the parent, so a package passed in gives the package or task around it, not
// itself.
Element Enclosing_Package_Or_Task(Element E) {
  for (Element X = Asis_Elements::Enclosing_Element(E); !X.Is_Nil(); X = Asis_Elements::Enclosing_Element(X)) {
    if (Is_One_Of(X, {DK::A_PACKAGE_DECLARATION, DK::A_GENERIC_PACKAGE_DECLARATION, DK::A_PACKAGE_BODY_DECLARATION,
                    DK::A_TASK_DECLARATION, DK::A_TASK_BODY_DECLARATION})) {
      return X;
    }
  }
  return Asis::Nil_Element;
}

// Being a full type is not enough: the last test drops a type that has no other declaration to
// complete.
bool Completes_Private_Type(Element D) {
  return Asis_Declarations::Kind(D) == DK::A_FULL_TYPE_DECLARATION && Decls::Is_Private_Declaration(D) &&
         !Asis_Declarations::Corresponding_Type_Declaration(D).Is_Nil();
}

// Follows renamings to the body that does the work. When the body found is itself a renaming, the
// next turn takes the body of the entity it renames.
Element Effective_Body(Element D) {
  Element B = Decls::Body_Of(D);
  for (int step = 0; step < 1000; ++step) {
    if (!Asis::Kind_Groups::Is_Unit_Renaming(Asis_Declarations::Kind(B))) return B;
    B = Decls::Body_Of(Decls::Enclosing_Declaration(
        Ada_Program::Definition_Of(Asis_Declarations::Renamed_Base_Entity(B), true)));
  }
  // The step limit ends a chain of renamings that never reaches a real body.
  return Asis::Nil_Element;
}

}  // namespace Lrm_Utilities
