/*
 * Tells whether an association is named or positional, and finds the defining name of the formal
 * it stands for. A named association is resolved from the name it carries. A positional one is
 * resolved in three steps: the enclosing call or instantiation leads to the callee's declaration,
 * the index of the actual is taken from the list of actuals, and that many names are counted off
 * in the callee's profile. No state is kept between calls.
 */
#include "semantics/parameter_associations.h"

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/asis_type_definitions.h"
#include "asis/semantic/semantic_queries.h"
#include "program_model/ada_program_library.h"
#include "semantics/decls.h"
#include "semantics/misc_utilities.h"

namespace Parameter_Associations {

using Asis::Element_Kinds;
using DK = Asis::Declaration_Kinds;

Association_Notation Notation_Of(Element A) {
  switch (Asis_Elements::Element_Kind(A)) {
    case Element_Kinds::A_DISCRIMINANT_ASSOCIATION:
      // The normalized test comes before the name lists are looked at, in this case and the two
      // below, so an empty list is read as positional notation just for associations that are not
      // normalized.
      if (Asis_Expressions::Is_Normalized(A)) return Association_Notation::NAMED_ASSOCIATION;
      return Asis_Type_Definitions::Discriminant_Simple_Names(A).empty() ? Association_Notation::POSITIONAL_ASSOCIATION
                                                                        : Association_Notation::NAMED_ASSOCIATION;
    case Element_Kinds::A_COMPONENT_ASSOCIATION:
      if (Asis_Expressions::Is_Normalized(A)) return Association_Notation::NAMED_ASSOCIATION;
      return Asis_Expressions::Component_Choices(A).empty() ? Association_Notation::POSITIONAL_ASSOCIATION
                                                            : Association_Notation::NAMED_ASSOCIATION;
    case Element_Kinds::AN_ARGUMENT_ASSOCIATION:
    case Element_Kinds::A_PARAMETER_ASSOCIATION:
      if (Asis_Expressions::Is_Normalized(A)) return Association_Notation::NAMED_ASSOCIATION;
      return Asis_Statements::Formal_Parameter(A).Is_Nil() ? Association_Notation::POSITIONAL_ASSOCIATION
                                                           : Association_Notation::NAMED_ASSOCIATION;
    default:
      return Association_Notation::NOT_AN_ASSOCIATION;
  }
}

int Position_In(const std::vector<Element>& L, Element X) {
  for (std::size_t i = 0; i < L.size(); ++i) {
    if (Asis_Elements::Is_Identical(L[i], X)) return static_cast<int>(i) + 1;
  }
  // Zero lies below the first position, so passing it on to Nth_Formal_Name matches no name and
  // ends in that function's exception.
  return 0;
}

// Names are counted rather than declarations, because one declaration can introduce several. For
// the profile (A, B : Integer; C : Float), N = 3 gives C, although C stands in the second
// declaration.
Element Nth_Formal_Name(const std::vector<Element>& P, int N) {
  int count = 0;
  for (const Element& declaration : P) {
    for (const Element& name : Asis_Declarations::Names(declaration)) {
      if (++count == N) return name;
    }
  }
  throw Asis::Asis_Inappropriate_Element("Parameter_Associations.Nth_Formal_Name");
}

namespace {

// The parameters of the generic subprogram that an instantiation K
// instantiates.
std::vector<Element> Generic_Profile(Element K) {
  // Definition_Of leads to the defining name of the generic, and Enclosing_Declaration steps from
  // there to the declaration that holds the profile. The formals returned therefore belong to the
  // generic, not to the instance.
  const Element generic =
      Decls::Enclosing_Declaration(Ada_Program::Definition_Of(Asis_Declarations::Generic_Unit_Name(K), true));
  return Asis_Declarations::Parameters(generic);
}

}  // namespace

Element Formal_Of_Actual(Element A, bool Through_Renamings) {
  switch (Notation_Of(A)) {
    case Association_Notation::NOT_AN_ASSOCIATION:
      throw Asis::Asis_Inappropriate_Element("Parameter_Associations.Formal_Of_Actual");
    case Association_Notation::NAMED_ASSOCIATION:
      return Asis_Expressions::Name_Definition(Asis_Statements::Formal_Parameter(A));
    case Association_Notation::POSITIONAL_ASSOCIATION:
      break;
  }
  const Element C = Asis_Elements::Enclosing_Element(A);
  const Element K = Decls::Enclosing_Declaration(Through_Renamings ? Misc_Utilities::Base_Definition_Of(C)
                                                                    : Ada_Program::Definition_Of(C, true));
  // An unresolved callee ends here with a nil result, so the switch below is left with real
  // declarations.
  if (K.Is_Nil()) return Asis::Nil_Element;
  switch (Asis_Declarations::Kind(K)) {
    case DK::A_PROCEDURE_DECLARATION:
    case DK::A_PROCEDURE_BODY_DECLARATION:
    case DK::A_PROCEDURE_BODY_STUB:
    case DK::A_PROCEDURE_RENAMING_DECLARATION:
    case DK::AN_ENTRY_DECLARATION:
    case DK::A_GENERIC_FORMAL_PROCEDURE_DECLARATION:
      // The callee's kind decides which list of actuals is read: procedures and entries use the
      // statement query, functions the expression query. Position and profile must describe the
      // same call, or the count picks the wrong formal.
      return Nth_Formal_Name(Asis_Declarations::Parameters(K),
                             Position_In(Asis_Statements::Procedure_Call_Parameters(C), A));
    case DK::A_FUNCTION_DECLARATION:
    case DK::A_FUNCTION_BODY_DECLARATION:
    case DK::A_FUNCTION_BODY_STUB:
    case DK::A_FUNCTION_RENAMING_DECLARATION:
    case DK::A_GENERIC_FORMAL_FUNCTION_DECLARATION:
      return Nth_Formal_Name(Asis_Declarations::Parameters(K),
                             Position_In(Asis_Expressions::Function_Call_Parameters(C), A));
    case DK::A_PROCEDURE_INSTANTIATION:
      // The actuals still come from the call C, but the formals are read from the generic that K
      // instantiates.
      return Nth_Formal_Name(Generic_Profile(K), Position_In(Asis_Statements::Procedure_Call_Parameters(C), A));
    case DK::A_FUNCTION_INSTANTIATION:
      return Nth_Formal_Name(Generic_Profile(K), Position_In(Asis_Expressions::Function_Call_Parameters(C), A));
    case DK::A_GENERIC_PACKAGE_DECLARATION:
    case DK::A_GENERIC_PROCEDURE_DECLARATION:
    case DK::A_GENERIC_FUNCTION_DECLARATION:
      // Here C is itself an instantiation and K the generic it names, so positions are counted
      // among the generic actuals and matched with the generic formals, not with call parameters.
      return Nth_Formal_Name(Asis_Declarations::Generic_Formal_Parameters(K, false),
                             Position_In(Asis_Declarations::Generic_Parameters(C), A));
    default:
      throw Asis::Asis_Inappropriate_Element("Parameter_Associations.Formal_Of_Actual");
  }
}

}  // namespace Parameter_Associations
