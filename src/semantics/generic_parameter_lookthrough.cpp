/*
 * Pairs the formal parameters of a generic with the actuals of one of its instances and looks up a
 * single formal in that pair. Callers build an Association_Pair with Associations_Of or
 * Instance_Associations and pass it to Actual_Of, which finds the formal by identity and takes the
 * actual at the same position. In Associations_Of the generic comes from climbing the enclosing
 * declarations, the instance from following the name as written. When either is not found the pair
 * is empty, and Actual_Of then raises Formal_Not_Found. Nothing is kept between calls.
 */
#include "semantics/generic_parameter_lookthrough.h"

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/kind_groups.h"
#include "asis/asis_statements.h"
#include "asis/asis_type_definitions.h"
#include "asis/types/type_queries.h"
#include "program_model/ada_program_library.h"
#include "program_model/names_and_expressions.h"
#include "semantics/constraint_utilities.h"
#include "semantics/decls.h"
#include "semantics/lrm_utilities.h"

namespace Generic_Parameter_Lookthrough {

using DK = Asis::Declaration_Kinds;
using Asis_Declarations::Is_One_Of;
using Decls::Generic_Parameter_Kind;
using Lrm_Utilities::Type_Class;

namespace {

// A renaming of a package, subprogram or generic unit (not of an object or
// exception).
bool Is_Unit_Renaming(Element D) { return Asis::Kind_Groups::Is_Unit_Renaming(Asis_Declarations::Kind(D)); }

bool Is_Instantiation(Element D) {
  return Is_One_Of(D, {DK::A_PACKAGE_INSTANTIATION, DK::A_PROCEDURE_INSTANTIATION, DK::A_FUNCTION_INSTANTIATION});
}

// The kind tests here work on declarations, so the definition a name leads to is widened to the
// declaration around it.
Element Denoted(Element Name) { return Decls::Enclosing_Declaration(Ada_Program::Definition_Of(Name, true)); }

Association_Pair Pair_Of(Element Generic, Element Instance) {
  if (Generic.Is_Nil() || Instance.Is_Nil()) return {};
  // Both lists are asked for in normalized form because Actual_Of matches them by index alone.
  return {Asis_Declarations::Generic_Formal_Parameters(Generic, true),
          Asis_Declarations::Generic_Actual_Part(Instance, true)};
}

}  // namespace

Element Strip_Renamings(Element D) {
  // The step limit ends the loop even if renamings lead back to each other; D may then still be a
  // renaming.
  for (int step = 0; step < 1000 && Is_Unit_Renaming(D); ++step) D = Decls::Renamed_Declaration(D);
  return D;
}

Element Generic_Declaration_Of(Element E) {
  Element D = Decls::Enclosing_Declaration(E);
  // Each round either jumps from a generic renaming to the generic it names or climbs one
  // declaration outwards. Running out of declarations gives Nil_Element.
  for (int step = 0; step < 10000 && !D.Is_Nil(); ++step) {
    if (Decls::Is_Generic_Declaration(D)) return D;
    if (Asis::Kind_Groups::Is_Generic_Renaming(Asis_Declarations::Kind(D))) {
      D = Denoted(Asis_Declarations::Renamed_Entity(D));
    } else {
      D = Decls::Enclosing_Declaration(Asis_Elements::Enclosing_Element(D));
    }
  }
  return Asis::Nil_Element;
}

Element Instance_Of(Element N) {
  try {
    for (int step = 0; step < 1000; ++step) {
      const Element P = Names_And_Expressions::Simple_Name_Of(N);
      // Getting nothing, or N itself, back means the name cannot be reduced further, so the search
      // ends. N as passed in is not looked up itself, only the names it reduces to.
      if (P.Is_Nil() || Asis_Elements::Is_Identical(P, N)) return Asis::Nil_Element;
      const Element D = Denoted(P);
      if (Is_Instantiation(D)) return D;
      if (Is_Unit_Renaming(D)) return Strip_Renamings(D);
      N = P;
    }
  } catch (...) {
    // No instance can be told.
  }
  return Asis::Nil_Element;
}

Association_Pair Instance_Associations(Element N) {
  if (N.Is_Nil()) return {};
  const Element instance = Is_Instantiation(N) ? N : Denoted(N);
  // The unit name of the instantiation may denote a generic renaming; Generic_Declaration_Of
  // follows it to the real generic, whose formals are needed.
  return Pair_Of(Generic_Declaration_Of(Denoted(Asis_Declarations::Generic_Unit_Name(instance))), instance);
}

Association_Pair Associations_Of(Element E) {
  const Element D = Denoted(E);
  if (Is_Instantiation(D)) return Instance_Associations(D);
  const Element G = Generic_Declaration_Of(D);
  Element instance;
  // An array definition or subtype definition is no name, so the instance is sought through its
  // type mark (for an array, that of the component subtype). Anything else is first widened to its
  // outermost name, so that every prefix is seen.
  if (Asis_Type_Definitions::Kind(E) == Asis::Type_Definition_Kinds::AN_ARRAY_TYPE_DEFINITION) {
    instance = Instance_Of(Constraint_Utilities::Type_Mark_Of(Asis_Type_Definitions::Component_Subtype_Indication(E)));
  } else if (Constraint_Utilities::Is_Subtype_Definition(E)) {
    instance = Instance_Of(Constraint_Utilities::Type_Mark_Of(E));
  } else {
    instance = Instance_Of(Lrm_Utilities::Outermost_Name(E));
  }
  return Pair_Of(G, instance);
}

Element Actual_Of(Element F, const Association_Pair& Pair) {
  try {
    // With formals (T, X) and associations (a0, a1), looking for X stops at index 1 and takes the
    // actual of a1. The double bound keeps the index valid in both lists.
    for (std::size_t i = 0; i < Pair.Formals.size() && i < Pair.Associations.size(); ++i) {
      if (!Asis_Elements::Is_Identical(Pair.Formals[i], F)) continue;
      const Element actual = Denoted(Asis_Statements::Actual_Parameter(Pair.Associations[i]));
      if (Actual_Matches(F, actual)) return actual;
      break;
    }
  } catch (...) {
    // Whatever fails on the way, the formal has no actual here.
  }
  // Thrown outside the try block, so callers see this one exception whether the formal is absent,
  // the actual does not fit or a query failed.
  throw Formal_Not_Found();
}

bool Actual_Matches(Element F, Element A) {
  const Generic_Parameter_Kind K = Decls::Generic_Parameter_Kind_Of(F);
  // An actual may itself be a formal of a surrounding generic. It has no concrete type to
  // classify, so the two parameter kinds must be equal.
  if (Is_One_Of(A, {DK::A_GENERIC_FORMAL_OBJECT_DECLARATION, DK::A_GENERIC_FORMAL_TYPE_DECLARATION,
                  DK::A_GENERIC_FORMAL_PRIVATE_TYPE_DECLARATION, DK::A_GENERIC_FORMAL_PACKAGE_DECLARATION,
                  DK::A_GENERIC_FORMAL_PROCEDURE_DECLARATION, DK::A_GENERIC_FORMAL_FUNCTION_DECLARATION})) {
    return Decls::Generic_Parameter_Kind_Of(A) == K;
  }
  switch (K) {
    case Generic_Parameter_Kind::A_PACKAGE:
      return Is_One_Of(A, {DK::A_PACKAGE_DECLARATION});
    case Generic_Parameter_Kind::SUBPROGRAM:
      return Is_One_Of(A, {DK::A_PROCEDURE_DECLARATION, DK::A_FUNCTION_DECLARATION});
    case Generic_Parameter_Kind::OBJECT:
      return Is_One_Of(A, {DK::A_VARIABLE_DECLARATION, DK::A_PARAMETER_SPECIFICATION});
    default:
      break;
  }
  if (!Is_One_Of(A, {DK::A_FULL_TYPE_DECLARATION, DK::A_PRIVATE_TYPE_DECLARATION, DK::A_SUBTYPE_DECLARATION})) {
    return false;
  }
  // Classify_Type does not look through subtypes or derivations, so the ground type is taken
  // first; a subtype of an integer type would otherwise match none of the classes below.
  const Type_Class c =
      Lrm_Utilities::Classify_Type(Constraint_Utilities::Ground_Type(Lrm_Utilities::Type_Declaration_Of(A)));
  switch (K) {
    case Generic_Parameter_Kind::DISCRETE_TYPE:
      return c == Type_Class::AN_INTEGER_TYPE || c == Type_Class::A_MODULAR_TYPE || c == Type_Class::AN_ENUMERATION ||
             c == Type_Class::A_BOOLEAN_TYPE || c == Type_Class::A_CHARACTER_TYPE;
    case Generic_Parameter_Kind::INTEGER_TYPE:
      return c == Type_Class::AN_INTEGER_TYPE;
    case Generic_Parameter_Kind::FLOATING_POINT_TYPE:
      return c == Type_Class::A_FLOAT_TYPE;
    case Generic_Parameter_Kind::FIXED_POINT_TYPE:
      return c == Type_Class::A_FIXED_TYPE || c == Type_Class::A_DECIMAL_FIXED_TYPE;
    // Classify_Type reports an unconstrained one-dimensional array of characters as a string type,
    // so that class has to be listed for array formals too.
    case Generic_Parameter_Kind::ARRAY_TYPE:
      return c == Type_Class::AN_ARRAY_TYPE || c == Type_Class::A_STRING_TYPE ||
             c == Type_Class::AN_UNCONSTRAINED_ARRAY_TYPE;
    case Generic_Parameter_Kind::ACCESS_TYPE:
      return c == Type_Class::AN_ACCESS_TYPE;
    case Generic_Parameter_Kind::PRIVATE_TYPE:
    case Generic_Parameter_Kind::LIMITED_PRIVATE_TYPE:
      // A limited private formal takes any type, as a private one does.
      return true;
    default:
      return false;
  }
}

}  // namespace Generic_Parameter_Lookthrough
