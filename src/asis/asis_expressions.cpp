/*
 * Answers questions about expressions and names by reading the syntax tree afresh on each call;
 * nothing is stored here. Most queries first pass a kind test to Require together with their own
 * name, then fetch a child or a list of children by its role. The kind queries instead answer with
 * a "not a" literal for elements outside their set, so other queries can use them as tests. Where
 * the tree can hold one construct in two shapes, the query tries one role and falls back to the
 * other. Component associations go through Normalized_Elements.
 */
#include "asis/asis_expressions.h"

#include <initializer_list>

#include "asis/query_support.h"
#include "asis/types/normalized_elements.h"

namespace Asis_Expressions {

namespace {

using Asis::Syntax::Role;
using X = Asis::Expression_Kinds;
using Query_Support::Require;

// Nil_Element has kind NOT_AN_EXPRESSION, so it fails the test for any list that does not name
// that literal.
bool Is_One_Of(Element e, std::initializer_list<X> kinds) { return Asis::Is_One_Of(Asis_Expressions::Kind(e), kinds); }

bool Is_Membership(Element e) {
  return Query_Support::Is_Kind(e, "AN_IN_MEMBERSHIP_TEST") || Query_Support::Is_Kind(e, "A_NOT_IN_MEMBERSHIP_TEST");
}

bool Is_Short_Circuit(Element e) {
  return Query_Support::Is_Kind(e, "AN_AND_THEN_SHORT_CIRCUIT") ||
         Query_Support::Is_Kind(e, "AN_OR_ELSE_SHORT_CIRCUIT");
}

// A membership choice that is a range (a simple range or a range attribute)
// rather than a subtype mark or value.
bool Is_Range_Choice(Element choice) {
  // Must come first, because the class test below reads the node's data.
  if (choice.Is_Nil()) return false;
  const auto cls = Asis::Syntax::Class_Of(choice.data().kind);
  if (cls == Asis::Syntax::Node_Class::Discrete_Range || cls == Asis::Syntax::Node_Class::Constraint) return true;
  // For P'Range the designator "Range" matches the middle part of A_RANGE_ATTRIBUTE, ignoring
  // case, so the choice is a range; T'First gives another kind and is not. Testing for
  // AN_ATTRIBUTE first means the kind check in Attribute_Designator_Name cannot fail here. That
  // matters because Special_Operation_Kind is noexcept and calls this function.
  if (Asis_Expressions::Kind(choice) == X::AN_ATTRIBUTE) {
    return Asis::Attribute_Kind_Of(Asis_Expressions::Name(Asis_Expressions::Attribute_Designator_Name(choice))) ==
           Asis::Attribute_Kinds::A_RANGE_ATTRIBUTE;
  }
  return false;
}

}  // namespace

Asis::Expression_Kinds Kind(Element e) noexcept {
  if (e.Is_Nil()) return X::NOT_AN_EXPRESSION;
  return Node_Kind_Maps::Expression_Kind(e.data().kind);
}

// Makes no kind check, unlike the structural queries below; any element other than Nil_Element
// goes to Name_Image.
std::string Name(Element e) {
  if (e.Is_Nil()) return {};
  return std::string(Asis::Name_Image(e));
}

// Type conversions can also have a child in the PREFIX role but are rejected here; Type_Mark is
// the query for them.
Element Prefix(Element e) {
  Require(Is_One_Of(e, {X::A_FUNCTION_CALL, X::AN_INDEXED_COMPONENT, X::A_SLICE, X::A_SELECTED_COMPONENT,
                        X::AN_ATTRIBUTE}),
          "Asis_Expressions.Prefix");
  return Query_Support::Child(e, Role::PREFIX);
}

Element Selector(Element e) {
  Require(Kind(e) == X::A_SELECTED_COMPONENT, "Asis_Expressions.Selector");
  return Query_Support::Child(e, Role::SELECTOR);
}

bool Is_Explicit_Dereference(Element e) { return Query_Support::Is_Kind(e, "AN_EXPLICIT_DEREFERENCE"); }

std::vector<Element> Index_Expressions(Element e) {
  Require(Kind(e) == X::AN_INDEXED_COMPONENT, "Asis_Expressions.Index_Expressions");
  std::vector<Element> indexes = Query_Support::Children(e, Role::INDEX);
  // For A (I, J) held as two associations, the loop collects the actual of each and returns I, J
  // in that order. With neither index nor association children the result is empty.
  if (indexes.empty()) {
    // Indexes still in the association form of a call.
    for (Element a : Query_Support::Children(e, Role::ASSOCIATION)) {
      indexes.push_back(Query_Support::Child(a, Role::ACTUAL));
    }
  }
  return indexes;
}

Element Slice_Range(Element e) {
  Require(Kind(e) == X::A_SLICE, "Asis_Expressions.Slice_Range");
  return Query_Support::Child(e, Role::SLICE_RANGE);
}

Element Attribute_Designator_Name(Element e) {
  Require(Kind(e) == X::AN_ATTRIBUTE, "Asis_Expressions.Attribute_Designator_Name");
  return Query_Support::Child(e, Role::ATTRIBUTE_DESIGNATOR);
}

// The kind check happens inside Attribute_Designator_Name. A designator that matches no known
// attribute gives AN_IMPLEMENTATION_DEFINED_ATTRIBUTE rather than a failure.
Asis::Attribute_Kinds Attribute_Designator_Kind(Element e) {
  return Asis::Attribute_Kind_Of(Name(Attribute_Designator_Name(e)));
}

std::vector<Element> Attribute_Designator_Arguments(Element e) {
  Require(Kind(e) == X::AN_ATTRIBUTE, "Asis_Expressions.Attribute_Designator_Arguments");
  return Query_Support::Children(e, Role::ATTRIBUTE_ARGUMENT);
}

std::vector<Element> Function_Call_Parameters(Element e) {
  Require(Kind(e) == X::A_FUNCTION_CALL, "Asis_Expressions.Function_Call_Parameters");
  return Query_Support::Children(e, Role::ASSOCIATION);
}

bool Is_Prefix_Call(Element e) {
  Require(Kind(e) == X::A_FUNCTION_CALL, "Asis_Expressions.Is_Prefix_Call");
  // The flag is a single bit among the node's flags, so it is masked out instead of comparing the
  // whole field.
  return (e.data().flags & Asis::Syntax::IS_PREFIX_CALL) != 0;
}

Asis::Operator_Kinds Operator_Kind(Element e) noexcept {
  using O = Asis::Operator_Kinds;
  using Asis::Syntax::Operator;
  // This test guards the cast below: the detail field is read as an Operator only for operator
  // symbols.
  if (!Query_Support::Is_Kind(e, "AN_OPERATOR_SYMBOL") && !Query_Support::Is_Kind(e, "A_DEFINING_OPERATOR_SYMBOL")) {
    return O::NOT_AN_OPERATOR;
  }
  // The stored operator separates unary from binary use, which the symbol's text cannot: "-" is
  // MINUS in A - B but UNARY_MINUS in -A. A new Operator value needs its own case here, or it ends
  // up as NOT_AN_OPERATOR.
  switch (static_cast<Operator>(e.data().detail)) {
    case Operator::AND: return O::AN_AND_OPERATOR;
    case Operator::OR: return O::AN_OR_OPERATOR;
    case Operator::XOR: return O::AN_XOR_OPERATOR;
    case Operator::EQUAL: return O::AN_EQUAL_OPERATOR;
    case Operator::NOT_EQUAL: return O::A_NOT_EQUAL_OPERATOR;
    case Operator::LESS_THAN: return O::A_LESS_THAN_OPERATOR;
    case Operator::LESS_THAN_OR_EQUAL: return O::A_LESS_THAN_OR_EQUAL_OPERATOR;
    case Operator::GREATER_THAN: return O::A_GREATER_THAN_OPERATOR;
    case Operator::GREATER_THAN_OR_EQUAL: return O::A_GREATER_THAN_OR_EQUAL_OPERATOR;
    case Operator::PLUS: return O::A_PLUS_OPERATOR;
    case Operator::MINUS: return O::A_MINUS_OPERATOR;
    case Operator::CONCATENATE: return O::A_CONCATENATE_OPERATOR;
    case Operator::UNARY_PLUS: return O::A_UNARY_PLUS_OPERATOR;
    case Operator::UNARY_MINUS: return O::A_UNARY_MINUS_OPERATOR;
    case Operator::MULTIPLY: return O::A_MULTIPLY_OPERATOR;
    case Operator::DIVIDE: return O::A_DIVIDE_OPERATOR;
    case Operator::MOD: return O::A_MOD_OPERATOR;
    case Operator::REM: return O::A_REM_OPERATOR;
    case Operator::EXPONENTIATE: return O::AN_EXPONENTIATE_OPERATOR;
    case Operator::ABS: return O::AN_ABS_OPERATOR;
    case Operator::NOT: return O::A_NOT_OPERATOR;
    case Operator::NOT_AN_OPERATOR: break;
  }
  return O::NOT_AN_OPERATOR;
}

Element Expression_Parenthesized(Element e) {
  Require(Kind(e) == X::A_PARENTHESIZED_EXPRESSION, "Asis_Expressions.Expression_Parenthesized");
  return Query_Support::Child(e, Role::OPERAND);
}

Element Type_Mark(Element e) {
  Require(Is_One_Of(e, {X::A_TYPE_CONVERSION, X::A_QUALIFIED_EXPRESSION}), "Asis_Expressions.Type_Mark");
  // PREFIX is the role that holds the name in a function call, so this finds the mark of a
  // conversion T (X) kept in call form; TYPE_MARK is the fallback.
  const Element mark = Query_Support::Child(e, Role::PREFIX);
  return mark.Is_Nil() ? Query_Support::Child(e, Role::TYPE_MARK) : mark;
}

Element Converted_Or_Qualified_Expression(Element e) {
  Require(Is_One_Of(e, {X::A_TYPE_CONVERSION, X::A_QUALIFIED_EXPRESSION}),
          "Asis_Expressions.Converted_Or_Qualified_Expression");
  // A direct operand takes precedence. Without one, T (X) is followed in two steps: to the
  // association, then to its actual X.
  const Element operand = Query_Support::Child(e, Role::OPERAND);
  if (!operand.Is_Nil()) return operand;
  // A conversion still in the association form of a call.
  return Query_Support::Child(Query_Support::Child(e, Role::ASSOCIATION), Role::ACTUAL);
}

// Shares the ALLOCATED role with Qualified_Object_Expression. Only the kind check separates new T,
// accepted here, from new T'(X), accepted there.
Element Allocation_Type(Element e) {
  Require(Kind(e) == X::AN_ALLOCATION_FROM_SUBTYPE, "Asis_Expressions.Allocation_Type");
  return Query_Support::Child(e, Role::ALLOCATED);
}

Element Qualified_Object_Expression(Element e) {
  Require(Kind(e) == X::AN_ALLOCATION_FROM_QUALIFIED_EXPRESSION, "Asis_Expressions.Qualified_Object_Expression");
  return Query_Support::Child(e, Role::ALLOCATED);
}

// The ancestor part of an extension aggregate has a role of its own and is not in this list: (P
// with A => 1) gives only A => 1. Extension_Aggregate_Expression returns P.
std::vector<Element> Components(Element aggregate) {
  Require(Is_One_Of(aggregate, {X::A_RECORD_AGGREGATE, X::AN_EXTENSION_AGGREGATE, X::AN_ARRAY_AGGREGATE,
                                X::A_DELTA_AGGREGATE}),
          "Asis_Expressions.Components");
  return Query_Support::Children(aggregate, Role::ASSOCIATION);
}

// The kind test is handed to Formals_Of as a flag instead of to Require, which leaves it to that
// helper to accept or reject the element. Component_Expression does the same with Actual_Of.
std::vector<Element> Component_Choices(Element association) {
  return Normalized_Elements::Formals_Of(
      association, Asis_Elements::Element_Kind(association) == Asis::Element_Kinds::A_COMPONENT_ASSOCIATION,
      Role::CHOICE, "Asis_Expressions.Component_Choices");
}

Element Component_Expression(Element association) {
  return Normalized_Elements::Actual_Of(
      association, Asis_Elements::Element_Kind(association) == Asis::Element_Kinds::A_COMPONENT_ASSOCIATION,
      "Asis_Expressions.Component_Expression");
}

bool Is_Normalized(Element association) {
  // A hit answers before the kind test, so a recorded association is accepted whatever element
  // kind it reports. Anything else must be one of the four association kinds to get the answer
  // false.
  if (Normalized_Elements::Lookup(association) != nullptr) return true;
  const auto kind = Asis_Elements::Element_Kind(association);
  Require(kind == Asis::Element_Kinds::A_COMPONENT_ASSOCIATION || kind == Asis::Element_Kinds::A_PARAMETER_ASSOCIATION ||
              kind == Asis::Element_Kinds::A_DISCRIMINANT_ASSOCIATION ||
              kind == Asis::Element_Kinds::AN_ARGUMENT_ASSOCIATION,
          "Asis_Expressions.Is_Normalized");
  return false;
}

Element Extension_Aggregate_Expression(Element aggregate) {
  Require(Kind(aggregate) == X::AN_EXTENSION_AGGREGATE, "Asis_Expressions.Extension_Aggregate_Expression");
  return Query_Support::Child(aggregate, Role::ANCESTOR);
}

// Combines two independent facts about a membership test: whether it is negated and whether its
// choice is a range. X not in 1 .. 10 gives A_NOT_IN_RANGE and X in Positive gives AN_IN_TYPE. The
// type literals also cover a plain value, so X in 3 is AN_IN_TYPE.
Asis::Special_Operation_Kinds Special_Operation_Kind(Element e) noexcept {
  using S = Asis::Special_Operation_Kinds;
  if (Query_Support::Is_Kind(e, "AN_AND_THEN_SHORT_CIRCUIT")) return S::AN_AND_THEN;
  if (Query_Support::Is_Kind(e, "AN_OR_ELSE_SHORT_CIRCUIT")) return S::AN_OR_ELSE;
  // Other elements get a literal rather than an exception, which lets the two right-hand-side
  // queries below reject them with their own names.
  if (!Is_Membership(e)) return S::NOT_A_SPECIAL_OPERATION;
  const bool negated = Query_Support::Is_Kind(e, "A_NOT_IN_MEMBERSHIP_TEST");
  // A single choice decides the kind even when the test lists several; Membership_Test_Choices
  // returns them all.
  const bool range = Is_Range_Choice(Query_Support::Child(e, Role::MEMBERSHIP_CHOICE));
  if (range) return negated ? S::A_NOT_IN_RANGE : S::AN_IN_RANGE;
  return negated ? S::A_NOT_IN_TYPE : S::AN_IN_TYPE;
}

// Membership tests and short-circuit forms both keep this side as LEFT_OPERAND, so one query
// serves them. Their right sides have different roles and need separate queries.
Element Special_Operation_Left_Hand_Side(Element e) {
  Require(Kind(e) == X::A_SPECIAL_OPERATION, "Asis_Expressions.Special_Operation_Left_Hand_Side");
  return Query_Support::Child(e, Role::LEFT_OPERAND);
}

Element Short_Circuit_Operation_Right_Hand_Side(Element e) {
  Require(Is_Short_Circuit(e), "Asis_Expressions.Short_Circuit_Operation_Right_Hand_Side");
  return Query_Support::Child(e, Role::RIGHT_OPERAND);
}

// Returns the same child that Special_Operation_Kind classified, so the range test and the answer
// agree.
Element In_Range_Operation_Right_Hand_Side(Element e) {
  const auto kind = Special_Operation_Kind(e);
  Require(kind == Asis::Special_Operation_Kinds::AN_IN_RANGE || kind == Asis::Special_Operation_Kinds::A_NOT_IN_RANGE,
          "Asis_Expressions.In_Range_Operation_Right_Hand_Side");
  return Query_Support::Child(e, Role::MEMBERSHIP_CHOICE);
}

Element In_Type_Operation_Right_Hand_Side(Element e) {
  const auto kind = Special_Operation_Kind(e);
  Require(kind == Asis::Special_Operation_Kinds::AN_IN_TYPE || kind == Asis::Special_Operation_Kinds::A_NOT_IN_TYPE,
          "Asis_Expressions.In_Type_Operation_Right_Hand_Side");
  return Query_Support::Child(e, Role::MEMBERSHIP_CHOICE);
}

// Takes both the range and the type forms, and choices may be mixed: X in 1 .. 5 | 9 gives two
// elements.
std::vector<Element> Membership_Test_Choices(Element e) {
  Require(Is_Membership(e), "Asis_Expressions.Membership_Test_Choices");
  return Query_Support::Children(e, Role::MEMBERSHIP_CHOICE);
}

std::vector<Element> Named_Uses(Element clause) {
  // Clauses are not expressions, so the check uses the element kind; Kind would give
  // NOT_AN_EXPRESSION for all three.
  const auto kind = Asis_Elements::Element_Kind(clause);
  Require(kind == Asis::Element_Kinds::A_USE_PACKAGE_CLAUSE || kind == Asis::Element_Kinds::A_USE_TYPE_CLAUSE ||
              kind == Asis::Element_Kinds::A_USE_ALL_TYPE_CLAUSE,
          "Asis_Expressions.Named_Uses");
  return Query_Support::Children(clause, Role::CLAUSE_NAME);
}

}  // namespace Asis_Expressions
