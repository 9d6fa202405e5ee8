/*
 * Supplies the helpers behind the element walks: one turns the exception that stopped a walk into
 * a log report, one tells walks which elements they need not enter, and one is a ready-made
 * operation for walks with a flag as state. Guarded_Walk calls the reporter from its catch-all
 * handler and then returns normally, so the caller keeps what was gathered. The helpers hold no
 * state of their own.
 */
#include "program_model/ada_traversal.h"

#include "asis/asis_declarations.h"
#include "asis/asis_statements.h"

namespace Ada_Traversal {

using Asis::Declaration_Kinds;
using Asis::Element_Kinds;
using Asis::Statement_Kinds;

void Clear_Flag(Element, Traverse_Control&, bool& Flag) { Flag = false; }

void Report_Walk_Failure(Element E) {
  // Built outside the try block, so an exception raised here goes to the caller instead of being
  // reported.
  const Ada_Program::Element_Site site(E);
  try {
    // Rethrows the exception being handled so that the clauses below can sort it by type. With no
    // exception in flight, this would end the program through std::terminate.
    throw;
  } catch (const Asis::Asis_Failed& failure) {
    switch (failure.Status()) {
      case Asis::Error_Kinds::OBSOLETE_REFERENCE_ERROR:
        // An inconsistent unit is the one case whose advice is to recompile; the other reports
        // warn of partial results.
        Logging::Report_Asis_Failure(site, Inconsistent_Unit_Message, Recompile_Advice);
        break;
      case Asis::Error_Kinds::STORAGE_ERROR:
        Logging::Report_Asis_Failure(site, Storage_Error_Message, Partial_Results_Advice);
        break;
      case Asis::Error_Kinds::UNHANDLED_EXCEPTION_ERROR:
        Logging::Report_Asis_Failure(site, Unhandled_Exception_Message, Partial_Results_Advice);
        break;
      default:
        Logging::Report_Asis_Failure(site, std::string(Asis_Failed_Message) + std::string(Asis::Image(failure.Status())),
                                     Partial_Results_Advice);
        break;
    }
  } catch (const std::bad_alloc&) {
    // Running out of memory in C++ gives the same report as the ASIS storage error status.
    Logging::Report_Asis_Failure(site, Storage_Error_Message, Partial_Results_Advice);
  } catch (...) {
    Logging::Report_Asis_Failure(
        site, std::string(Other_Exception_Message) + Exception_Utilities::Current_Exception_Image(true, false),
        Partial_Results_Advice);
  }
}

// False lets a walk skip everything below E, so a wrong false loses declarations or statements,
// while a wrong true costs only time.
bool May_Contain_Declarations_Or_Statements(Element E) {
  switch (Asis_Elements::Element_Kind(E)) {
    case Element_Kinds::A_PRAGMA:
    case Element_Kinds::AN_ARGUMENT_ASSOCIATION:
    case Element_Kinds::AN_ENTITY_NAME_DEFINITION:
    case Element_Kinds::A_TYPE_DEFINITION:
    case Element_Kinds::A_SUBTYPE_INDICATION:
    case Element_Kinds::A_CONSTRAINT:
    case Element_Kinds::A_DISCRETE_RANGE:
    case Element_Kinds::A_DISCRIMINANT_ASSOCIATION:
    case Element_Kinds::AN_UNKNOWN_DISCRIMINANT_PART:
    case Element_Kinds::A_VARIANT_PART:
    case Element_Kinds::A_NULL_COMPONENT:
    case Element_Kinds::A_VARIANT:
    case Element_Kinds::A_CHOICE:
    case Element_Kinds::A_COMPONENT_ASSOCIATION:
    case Element_Kinds::AN_EXPRESSION:
    case Element_Kinds::A_PARAMETER_ASSOCIATION:
    case Element_Kinds::A_USE_PACKAGE_CLAUSE:
    case Element_Kinds::A_USE_TYPE_CLAUSE:
    case Element_Kinds::A_WITH_CLAUSE:
    case Element_Kinds::A_REPRESENTATION_CLAUSE:
    case Element_Kinds::A_COMPONENT_CLAUSE:
      return false;
    case Element_Kinds::A_DECLARATION:
      // Here the containers are listed and the default is false, so a new declaration kind is
      // skipped until it is added.
      switch (Asis_Declarations::Kind(E)) {
        case Declaration_Kinds::AN_INTERFACE_TYPE_DECLARATION:
        case Declaration_Kinds::AN_INCOMPLETE_TAGGED_TYPE_DECLARATION:
        case Declaration_Kinds::A_PACKAGE_DECLARATION:
        case Declaration_Kinds::A_PACKAGE_BODY_DECLARATION:
        case Declaration_Kinds::A_PROCEDURE_BODY_DECLARATION:
        case Declaration_Kinds::AN_ABSTRACT_PROCEDURE_DECLARATION:
        case Declaration_Kinds::A_NULL_PROCEDURE_DECLARATION:
        case Declaration_Kinds::A_FUNCTION_BODY_DECLARATION:
        case Declaration_Kinds::AN_ABSTRACT_FUNCTION_DECLARATION:
        case Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION:
        case Declaration_Kinds::A_TASK_DECLARATION:
        case Declaration_Kinds::A_TASK_BODY_DECLARATION:
        case Declaration_Kinds::A_TASK_TYPE_DECLARATION:
        case Declaration_Kinds::AN_ENTRY_BODY_DECLARATION:
        case Declaration_Kinds::A_PROTECTED_DECLARATION:
        case Declaration_Kinds::A_PROTECTED_TYPE_DECLARATION:
        case Declaration_Kinds::A_PROTECTED_BODY_DECLARATION:
        case Declaration_Kinds::NOT_A_DECLARATION:
          return true;
        default:
          return false;
      }
    case Element_Kinds::A_STATEMENT:
      // Statements work the other way round: the simple ones are listed and the rest, such as
      // blocks, loops and if statements, are entered.
      switch (Asis_Statements::Kind(E)) {
        case Statement_Kinds::A_NULL_STATEMENT:
        case Statement_Kinds::AN_ASSIGNMENT_STATEMENT:
        case Statement_Kinds::A_PROCEDURE_CALL_STATEMENT:
        case Statement_Kinds::AN_EXIT_STATEMENT:
        case Statement_Kinds::A_RETURN_STATEMENT:
        case Statement_Kinds::A_GOTO_STATEMENT:
        case Statement_Kinds::AN_ENTRY_CALL_STATEMENT:
        case Statement_Kinds::A_DELAY_RELATIVE_STATEMENT:
        case Statement_Kinds::A_DELAY_UNTIL_STATEMENT:
        case Statement_Kinds::AN_ABORT_STATEMENT:
        case Statement_Kinds::A_RAISE_STATEMENT:
        case Statement_Kinds::A_CODE_STATEMENT:
          return false;
        default:
          return true;
      }
    // Element kinds not named above are entered rather than skipped.
    default:
      return true;
  }
}

}  // namespace Ada_Traversal
