/*
 * Answers the queries about types, static values and normalized associations by handing them to
 * the modules that compute them. A typical query checks the element's kind, calls Enter to check
 * that its unit is current and to set the library context, then delegates. Type queries first
 * reduce their argument to a view with View_Of, so that a declaration, a definition and a subtype
 * indication can be asked about alike. Queries with a normalized flag share Normalized_Or.
 */
#include "asis/types/type_queries.h"

#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/asis_type_definitions.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/static/static_evaluation.h"
#include "asis/types/expression_types.h"
#include "asis/types/library_oracle.h"
#include "asis/types/normalized_elements.h"
#include "asis/types/type_views.h"
#include "asis/types/universal_types.h"

namespace {

using Asis::Element;
using Asis::Syntax::Node_Class;
using Asis::Syntax::Node_Kind;
using Asis::Syntax::Role;

void Require(bool appropriate, const char* query) {
  if (!appropriate) throw Asis::Asis_Inappropriate_Element(query);
}

// Every query starts here: an element of a library unit whose compile is
// not current fails with OBSOLETE_REFERENCE_ERROR, as the name queries do;
// then the oracle learns which library the question is about.
void Enter(Element e) {
  // An element without an enclosing compilation unit has no compile to be out of date, so it skips
  // the check but still sets the context.
  if (!e.Is_Nil() && !Asis_Compilation_Units::Enclosing_Compilation_Unit(e).Is_Nil()) {
    Semantic_Links::Require_Current(e);
  }
  Library_Oracle::Set_Context(e);
}

bool Is_Expression(Element e) { return !e.Is_Nil() && Asis::Syntax::Class_Of(e.kind()) == Node_Class::Expression; }

bool Is_Declaration(Element e) {
  return !e.Is_Nil() && Asis::Syntax::Class_Of(e.kind()) == Node_Class::Declaration;
}

// The type view that a type definition, subtype indication or type
// declaration stands for.
Element View_Of(Element e) {
  // A declaration is its own view. The caller has already excluded Nil, since the kind is read
  // next.
  if (Is_Declaration(e)) return e;
  if (e.kind() == Node_Kind::A_SUBTYPE_INDICATION || e.kind() == Node_Kind::A_DISCRETE_SUBTYPE_INDICATION) {
    return Type_Views::View_Of_Definition(e);
  }
  if (Asis::Syntax::Class_Of(e.kind()) == Node_Class::Type_Definition) {
    const Element parent = Asis::Enclosing_Element(e);
    // A definition that belongs to a declaration is replaced by it, so the view keeps its name:
    // for type T is range 1 .. 10, the range definition gives the declaration of T. A definition
    // found anywhere else, having no such declaration, stands for itself.
    return Is_Declaration(parent) && Asis::Child(parent, Role::DEFINITION) == e ? parent : e;
  }
  return Asis::Nil_Element;
}

// The Nil test comes first because the class is worked out from the kind. Any declaration passes,
// not just those of types.
bool Is_Type_Thing(Element e) {
  if (e.Is_Nil()) return false;
  const auto c = Asis::Syntax::Class_Of(e.kind());
  return c == Node_Class::Type_Definition || c == Node_Class::Declaration ||
         e.kind() == Node_Kind::A_SUBTYPE_INDICATION || e.kind() == Node_Kind::A_DISCRETE_SUBTYPE_INDICATION ||
         e.kind() == Node_Kind::AN_ACCESS_DEFINITION;
}

// The caller computes the written list before this runs, so a check made by the query for the
// written form applies to the normalized form too. Enter is called only for the normalized form,
// which needs name resolution.
std::vector<Element> Normalized_Or(Element owner, bool normalized, std::vector<Element> written) {
  if (!normalized) return written;
  Enter(owner);
  return Normalized_Elements::Of(owner);
}

}  // namespace

namespace Asis_Expressions {

Element Corresponding_Expression_Type(Element expression) {
  Require(Is_Expression(expression), "Asis_Expressions.Corresponding_Expression_Type");
  Enter(expression);
  const Element view = Expression_Types::Type_Of(expression);
  // The view can be a bare definition, when the type is anonymous; there is then no declaration to
  // return and the answer is Nil. Expression_Type gives the definition in both cases.
  return Is_Declaration(view) ? view : Asis::Nil_Element;
}

Element Expression_Type(Element expression) {
  Require(Is_Expression(expression), "Asis_Expressions.Expression_Type");
  Enter(expression);
  return Type_Views::Definition_Of_View(Expression_Types::Type_Of(expression));
}

std::string Static_Value(Element expression) {
  Require(Is_Expression(expression), "Asis_Expressions.Static_Value");
  Enter(expression);
  return Static_Evaluation::Static_Value_Image(expression);
}

bool Is_Static(Element expression) {
  Require(Is_Expression(expression), "Asis_Expressions.Is_Static");
  Enter(expression);
  return Static_Evaluation::Is_Static(expression);
}

std::string Position_Number_Image(Element literal) {
  // Here the currency check precedes the kind check, so an element of an outdated unit fails for
  // that reason even when its kind is wrong too.
  Enter(literal);
  switch (literal.kind()) {
    case Node_Kind::A_DEFINING_ENUMERATION_LITERAL:
    case Node_Kind::A_DEFINING_CHARACTER_LITERAL: {
      // The position belongs to the declaration around the defining name, hence the step outwards.
      // An unknown position gives an empty string.
      const auto position = Type_Views::Position_Of(Asis::Enclosing_Element(literal));
      return position ? std::to_string(*position) : std::string();
    }
    case Node_Kind::AN_ENUMERATION_LITERAL:
    case Node_Kind::A_CHARACTER_LITERAL:
    case Node_Kind::AN_IDENTIFIER: {
      // A use of a literal is evaluated like any static expression, which also lets an identifier
      // through that names something else with a discrete value. No value, or one that is not
      // discrete, gives an empty string.
      const auto value = Static_Evaluation::Evaluate(literal);
      return value && value->kind == Static_Evaluation::Value::Kind::DISCRETE ? value->discrete.Image()
                                                                             : std::string();
    }
    default:
      throw Asis::Asis_Inappropriate_Element("Asis_Expressions.Position_Number_Image");
  }
}

std::vector<Element> Function_Call_Parameters(Element call, bool normalized) {
  // The call with one argument selects the overload for the written form; it is not a recursion.
  return Normalized_Or(call, normalized, Function_Call_Parameters(call));
}

std::vector<Element> Components(Element aggregate, bool normalized) {
  return Normalized_Or(aggregate, normalized, Components(aggregate));
}

bool Is_Predefined_Operator_Call(Element call) {
  Require(call.kind() == Node_Kind::A_FUNCTION_CALL, "Asis_Expressions.Is_Predefined_Operator_Call");
  Enter(call);
  return Expression_Types::Calls_Predefined_Operator(call);
}

}  // namespace Asis_Expressions

namespace Asis_Statements {

std::vector<Element> Procedure_Call_Parameters(Element statement, bool normalized) {
  return Normalized_Or(statement, normalized, Procedure_Call_Parameters(statement));
}

}  // namespace Asis_Statements

namespace Asis_Declarations {

std::vector<Element> Generic_Actual_Part(Element instantiation, bool normalized) {
  // The kinds are checked here because the written list is read directly from the children, not
  // through another query of this interface.
  switch (instantiation.kind()) {
    case Node_Kind::A_PACKAGE_INSTANTIATION:
    case Node_Kind::A_PROCEDURE_INSTANTIATION:
    case Node_Kind::A_FUNCTION_INSTANTIATION:
    case Node_Kind::A_GENERIC_FORMAL_PACKAGE_DECLARATION:
      break;
    default:
      throw Asis::Asis_Inappropriate_Element("Asis_Declarations.Generic_Actual_Part");
  }
  return Normalized_Or(instantiation, normalized, Asis::Children(instantiation, Role::ASSOCIATION));
}

}  // namespace Asis_Declarations

namespace Asis_Type_Definitions {

std::vector<Element> Discriminant_Associations(Element constraint, bool normalized) {
  return Normalized_Or(constraint, normalized, Discriminant_Associations(constraint));
}

Element Ground_Type(Element definition) {
  Require(Is_Type_Thing(definition), "Asis_Type_Definitions.Ground_Type");
  Enter(definition);
  return Type_Views::Ground_Definition(View_Of(definition));
}

Element Base_Type(Element definition) {
  Require(Is_Type_Thing(definition), "Asis_Type_Definitions.Base_Type");
  Enter(definition);
  // First_Subtype comes before the conversion to a definition, so a subtype S of T is answered
  // with the definition of T, not with the indication in S.
  return Type_Views::Definition_Of_View(Type_Views::First_Subtype(View_Of(definition)));
}

Element Last_Constraint(Element definition) {
  Require(Is_Type_Thing(definition), "Asis_Type_Definitions.Last_Constraint");
  Enter(definition);
  // A constraint written in the indication itself is the last one: T range 1 .. 5 answers with
  // that range at once, while a plain T goes on to the constraints behind its view.
  const Element own = definition.kind() == Node_Kind::A_SUBTYPE_INDICATION
                          ? Asis::Child(definition, Role::CONSTRAINT)
                          : Asis::Nil_Element;
  return own.Is_Nil() ? Type_Views::Last_Constraint(View_Of(definition)) : own;
}

bool Is_Predefined(Element definition_or_call) {
  Enter(definition_or_call);
  // Calls are handled before the type check, which would reject them as expressions.
  if (definition_or_call.kind() == Node_Kind::A_FUNCTION_CALL) {
    return Expression_Types::Calls_Predefined_Operator(definition_or_call);
  }
  Require(Is_Type_Thing(definition_or_call), "Asis_Type_Definitions.Is_Predefined");
  // The test is made on the first subtype, so a user's subtype of Integer counts as predefined.
  return Type_Views::Is_Of_Standard(Type_Views::First_Subtype(View_Of(definition_or_call)));
}

bool Is_Derived(Element call) {
  Require(call.kind() == Node_Kind::A_FUNCTION_CALL, "Asis_Type_Definitions.Is_Derived");
  Enter(call);
  // The call is derived when the lookup finds something that its function was inherited through;
  // Nil means that it was not.
  return !Expression_Types::Inherited_Through(call).Is_Nil();
}

std::vector<Element> Implicit_Variant_Components(Element variant) {
  Require(variant.kind() == Node_Kind::A_VARIANT, "Asis_Type_Definitions.Implicit_Variant_Components");
  return {};
}

}  // namespace Asis_Type_Definitions
