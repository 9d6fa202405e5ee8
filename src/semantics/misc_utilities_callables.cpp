// The specification of a callable and whether one declaration refers to
// another.
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/traverse_element.h"
#include "logging/logging.h"
#include "program_model/ada_program.h"
#include "program_model/ada_program_library.h"
#include "semantics/decls.h"
#include "semantics/lrm_utilities.h"
#include "semantics/misc_utilities.h"
#include "support/exception_utilities.h"

namespace Misc_Utilities {

using DK = Asis::Declaration_Kinds;
using SK = Asis::Statement_Kinds;

namespace {

// Resolves a name to the whole declaration around its definition, because the callers here switch
// on declaration kinds and a bare defining name would match none of them. Callable_Specification
// follows its chain with it, and Called_Declaration turns the target of a requeue into an entry
// declaration.
Element Denoted(Element E) { return Decls::Enclosing_Declaration(Ada_Program::Definition_Of(E, true)); }

// A body or stub with no earlier declaration, such as a local procedure written only once, carries
// its own formals, so D itself is the answer then.
Element Specification_Or_Self(Element D) {
  const Element specification = Asis_Declarations::Corresponding_Specification(D);
  return specification.Is_Nil() ? D : specification;
}

}  // namespace

// Rewrites D step by step until it reaches a kind that ends the walk. For a separate body whose
// stub completes an earlier declaration, the first pass moves from the body to the stub and the
// second from the stub to that declaration.
Element Callable_Specification(Element D) {
  // Each step moves along renamings, instances and stubs; the bound keeps a
  // circular chain in a damaged library from looping.
  for (int step = 0; step < 1000; ++step) {
    // A step can end at nothing, so nil is tested at the top of each pass, before any kind is
    // asked.
    if (D.Is_Nil()) return Asis::Nil_Element;
    // A name may be passed in as well as a declaration; it is replaced by what it denotes and
    // examined again.
    if (Asis_Elements::Element_Kind(D) != Asis::Element_Kinds::A_DECLARATION) {
      D = Denoted(D);
      continue;
    }
    switch (Asis_Declarations::Kind(D)) {
      // These kinds carry the profile themselves and end the walk. Formal subprograms of a generic
      // are among them, so inside the generic the answer is the formal, not an actual.
      case DK::A_PROCEDURE_DECLARATION:
      case DK::A_FUNCTION_DECLARATION:
      case DK::AN_ABSTRACT_PROCEDURE_DECLARATION:
      case DK::AN_ABSTRACT_FUNCTION_DECLARATION:
      case DK::A_GENERIC_PROCEDURE_DECLARATION:
      case DK::A_GENERIC_FUNCTION_DECLARATION:
      case DK::AN_ENTRY_DECLARATION:
      case DK::A_GENERIC_FORMAL_PROCEDURE_DECLARATION:
      case DK::A_GENERIC_FORMAL_FUNCTION_DECLARATION:
        return D;
      case DK::A_PROCEDURE_INSTANTIATION:
      case DK::A_FUNCTION_INSTANTIATION:
      case DK::A_PROCEDURE_RENAMING_DECLARATION:
      case DK::A_FUNCTION_RENAMING_DECLARATION:
      case DK::A_GENERIC_PROCEDURE_RENAMING_DECLARATION:
      case DK::A_GENERIC_FUNCTION_RENAMING_DECLARATION: {
        const Element next = Denoted(D);
        // A declaration that leads back to itself offers no further step; without this test the
        // loop would run through all its passes for the same nil.
        if (Asis_Elements::Is_Identical(next, D)) return Asis::Nil_Element;
        D = next;
        continue;
      }
      case DK::A_PROCEDURE_BODY_DECLARATION:
      case DK::A_FUNCTION_BODY_DECLARATION:
      case DK::AN_ENTRY_BODY_DECLARATION:
        // A subunit is tied to its specification through its stub, so the stub has to be visited
        // first.
        if (Asis_Declarations::Is_Subunit(D)) {
          D = Asis_Declarations::Body_Stub(D);
          continue;
        }
        return Specification_Or_Self(D);
      case DK::A_PROCEDURE_BODY_STUB:
      case DK::A_FUNCTION_BODY_STUB:
        return Specification_Or_Self(D);
      default:
        return Asis::Nil_Element;
    }
  }
  return Asis::Nil_Element;
}

// Walks Area and stops at the first match. Target must be a declaration, not a defining name,
// because each identifier is compared by its nearest declaration. The second callback has nothing
// to do on the way out.
bool Has_Dependency(Element Target, Element Area) {
  Element found = Asis::Nil_Element;
  Asis::Traverse_Control control = Asis::Traverse_Control::CONTINUE;
  Asis::Traverse_Element(
      Area, control, found,
      [&Target](Element E, Asis::Traverse_Control& Control, Element& Found) {
        // Set before anything can return or throw, so that an early exit from the callback means
        // going on with the walk.
        Control = Asis::Traverse_Control::CONTINUE;
        try {
          if (Ada_Program::Identifier_Kind(E) != Ada_Program::Identifier_Kinds::AN_IDENTIFIER_REFERENCE) return;
          const Element N = Lrm_Utilities::Nearest_Declaration(Ada_Program::Definition_Of(E, true));
          if (!N.Is_Nil() && Asis_Elements::Is_Identical(N, Target)) {
            Found = E;
            Control = Asis::Traverse_Control::TERMINATE_IMMEDIATELY;
          }
        } catch (const Asis::Asis_Inappropriate_Element&) {
          // Caught inside the callback, so one identifier that fails does not end the walk. A
          // false result can therefore also mean that a reference was not resolved.
          Logging::Report_Exception_At(Exception_Utilities::Current_Exception_Image(), "",
                                       "in Lrm_Miscellaneous.Has_Dependency", Ada_Program::Element_Site(E));
        } catch (const Asis::Asis_Failed&) {
          Logging::Report_Exception_At(Exception_Utilities::Current_Exception_Image(), "",
                                       "in Lrm_Miscellaneous.Has_Dependency", Ada_Program::Element_Site(E));
        }
      },
      [](Element, Asis::Traverse_Control&, Element&) {});
  return !found.Is_Nil();
}

// Statement kinds are tried first; a function call matches none of them and drops through to the
// expression test below.
Element Called_Declaration(Element C) {
  switch (Asis_Statements::Kind(C)) {
    case SK::A_PROCEDURE_CALL_STATEMENT:
    case SK::AN_ENTRY_CALL_STATEMENT:
      return Asis_Statements::Called_Procedure(C);
    case SK::A_CONDITIONAL_ENTRY_CALL_STATEMENT:
    case SK::A_TIMED_ENTRY_CALL_STATEMENT: {
      const std::vector<Element> arms = Asis_Statements::Statement_Paths(C);
      if (arms.empty()) return Asis::Nil_Element;
      const std::vector<Element> statements = Asis_Statements::Select_Arm_Statements(arms.front(), false);
      if (statements.empty()) return Asis::Nil_Element;
      return Asis_Statements::Called_Procedure(statements.front());
    }
    case SK::A_REQUEUE_STATEMENT:
    case SK::A_REQUEUE_WITH_ABORT_STATEMENT:
      return Denoted(Asis_Statements::Requeue_Entry(C));
    default:
      break;
  }
  if (Asis_Expressions::Kind(C) == Asis::Expression_Kinds::A_FUNCTION_CALL) {
    try {
      return Asis_Expressions::Called_Function(C);
    } catch (const Asis::Asis_Failed& failure) {
      // Only an obsolete reference is tolerated; other failures go on to the caller.
      if (failure.Status() != Asis::Error_Kinds::OBSOLETE_REFERENCE_ERROR) throw;
      Logging::Put_Message("Skipping uncompiled construct " + Ada_Program::Element_Image(C),
                           Logging::Message_Kind::WARNING_MSG);
      return Asis::Nil_Element;
    }
  }
  throw Asis::Asis_Inappropriate_Element("Misc_Utilities.Called_Declaration");
}

Element Enclosing_Expression(Element E) {
  // The climb starts at the parent, so E never answers for itself. Elements of other kinds on the
  // way, such as a parameter association, are passed over.
  for (Element X = Asis_Elements::Enclosing_Element(E); !X.Is_Nil(); X = Asis_Elements::Enclosing_Element(X)) {
    if (Asis_Elements::Element_Kind(X) == Asis::Element_Kinds::AN_EXPRESSION) return X;
  }
  return Asis::Nil_Element;
}

Element Enclosing_Statement(Element E) {
  // For a statement inside an if arm this gives the if statement, since the arm is not a
  // statement.
  for (Element X = Asis_Elements::Enclosing_Element(E); !X.Is_Nil(); X = Asis_Elements::Enclosing_Element(X)) {
    if (Asis_Elements::Element_Kind(X) == Asis::Element_Kinds::A_STATEMENT) return X;
  }
  return Asis::Nil_Element;
}

}  // namespace Misc_Utilities
