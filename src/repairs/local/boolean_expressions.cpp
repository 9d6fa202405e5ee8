/*
 * Answers questions about an expression through the operator it applies, and uses those answers to
 * rewrite a Boolean "and" or "or" as a short circuit. Classify maps calls of operators and special
 * operations onto one enumeration; Kind_Of groups its answer into broader kinds, and
 * Add_Short_Circuits takes it as the first of its tests. The operand queries look at the
 * expression themselves instead of going through Classify, so they also serve operators that have
 * no Boolean_Operator value. No state is kept between calls. An expression without the requested
 * operand ends in an exception, so callers must know the shape of the expression before they ask.
 */
#include "repairs/local/boolean_expressions.h"

#include <string>
#include <vector>

#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/asis_text.h"
#include "asis/types/expression_types.h"
#include "asis/types/type_queries.h"
#include "asis/types/type_views.h"
#include "program_model/names_and_expressions.h"
#include "repairs/local/repair_contract.h"
#include "update/object_updates.h"
#include "update/repair_context.h"

namespace Boolean_Expressions {
namespace {

using Asis::Expression_Kinds;
using Asis::Operator_Kinds;
using Asis::Special_Operation_Kinds;

// The operator a function call calls; NOT_AN_OPERATOR for a call of a
// named function and for anything that is no function call.
Operator_Kinds Called_Operator(Element Expression) {
  // Only a function call has a prefix to ask for, so the kind is tested before Prefix is read.
  if (Asis_Expressions::Kind(Expression) != Expression_Kinds::A_FUNCTION_CALL) return Operator_Kinds::NOT_AN_OPERATOR;
  return Asis_Expressions::Operator_Kind(Asis_Expressions::Prefix(Expression));
}

// The actual parameters stay in the order of the call's associations. Operand and Right_Operand
// depend on that: they take the first entry as the left operand and the last as the right one.
std::vector<Element> Actuals(Element Call) {
  std::vector<Element> actuals;
  for (const Element association : Asis_Expressions::Function_Call_Parameters(Call)) {
    actuals.push_back(Asis_Statements::Actual_Parameter(association));
  }
  return actuals;
}

// Being noreturn, this can end a function that returns an Element without a return statement after
// it. The operand queries break out of their switches to reach it.
[[noreturn]] void Inappropriate(const char* Query) { throw Asis::Asis_Inappropriate_Element(Query); }

}  // namespace

// Looks at the operator alone, not at the operand types or at who declared the operator. An "and"
// of two Boolean arrays, or a call of a user-defined "and", is therefore also AND_OP; a caller for
// whom this matters has to test further, as Add_Short_Circuits does. An operator such as "+" falls
// to the inner default.
Boolean_Operator Classify(Element Expression) {
  switch (Asis_Expressions::Kind(Expression)) {
    case Expression_Kinds::A_FUNCTION_CALL:
      switch (Called_Operator(Expression)) {
        case Operator_Kinds::AN_AND_OPERATOR: return Boolean_Operator::AND_OP;
        case Operator_Kinds::AN_OR_OPERATOR: return Boolean_Operator::OR_OP;
        case Operator_Kinds::AN_XOR_OPERATOR: return Boolean_Operator::XOR_OP;
        case Operator_Kinds::AN_EQUAL_OPERATOR: return Boolean_Operator::EQUAL;
        case Operator_Kinds::A_NOT_EQUAL_OPERATOR: return Boolean_Operator::NOT_EQUAL;
        case Operator_Kinds::A_LESS_THAN_OPERATOR: return Boolean_Operator::LESS_THAN;
        case Operator_Kinds::A_LESS_THAN_OR_EQUAL_OPERATOR: return Boolean_Operator::LESS_THAN_OR_EQUAL;
        case Operator_Kinds::A_GREATER_THAN_OPERATOR: return Boolean_Operator::GREATER_THAN;
        case Operator_Kinds::A_GREATER_THAN_OR_EQUAL_OPERATOR: return Boolean_Operator::GREATER_THAN_OR_EQUAL;
        case Operator_Kinds::A_NOT_OPERATOR: return Boolean_Operator::NOT_OP;
        default: return Boolean_Operator::NOT_A_BOOLEAN_OPERATOR;
      }
    case Expression_Kinds::A_SPECIAL_OPERATION:
      switch (Asis_Expressions::Special_Operation_Kind(Expression)) {
        // The range and the type form of a membership test share one answer here. Right_Operand
        // needs the difference again and asks for the special operation kind itself.
        case Special_Operation_Kinds::AN_IN_RANGE:
        case Special_Operation_Kinds::AN_IN_TYPE:
          return Boolean_Operator::IN_OP;
        case Special_Operation_Kinds::A_NOT_IN_RANGE:
        case Special_Operation_Kinds::A_NOT_IN_TYPE:
          return Boolean_Operator::NOT_IN_OP;
        case Special_Operation_Kinds::AN_AND_THEN: return Boolean_Operator::AND_THEN_OP;
        case Special_Operation_Kinds::AN_OR_ELSE: return Boolean_Operator::OR_ELSE_OP;
        default: return Boolean_Operator::NOT_A_BOOLEAN_OPERATOR;
      }
    default:
      return Boolean_Operator::NOT_A_BOOLEAN_OPERATOR;
  }
}

bool Is_Of_Boolean_Type(Element Expression) {
  return Type_Views::Category_Of(Expression_Types::Type_Of(Expression)) == Type_Views::Category::BOOLEAN;
}

// Works in two steps: the operator decides first, and only an expression without one is judged by
// its syntactic kind and type. "A < B" is a RELATION whatever the type of A, while a plain name A
// is an IDENTIFIER only if its type is Boolean. A call of a named function fails both steps, even
// when it returns a Boolean.
Boolean_Expression_Kind Kind_Of(Element Expression) {
  switch (Classify(Expression)) {
    case Boolean_Operator::AND_OP:
    case Boolean_Operator::OR_OP:
    case Boolean_Operator::XOR_OP:
    case Boolean_Operator::AND_THEN_OP:
    case Boolean_Operator::OR_ELSE_OP:
      return Boolean_Expression_Kind::EXPRESSION;
    case Boolean_Operator::NOT_OP:
      return Boolean_Expression_Kind::NOT_EXPRESSION;
    case Boolean_Operator::EQUAL:
    case Boolean_Operator::NOT_EQUAL:
    case Boolean_Operator::LESS_THAN:
    case Boolean_Operator::LESS_THAN_OR_EQUAL:
    case Boolean_Operator::GREATER_THAN:
    case Boolean_Operator::GREATER_THAN_OR_EQUAL:
      return Boolean_Expression_Kind::RELATION;
    case Boolean_Operator::IN_OP:
    case Boolean_Operator::NOT_IN_OP:
      return Boolean_Expression_Kind::MEMBERSHIP;
    // Leaves the first switch without an answer, so that the second one can test for names and
    // literals.
    case Boolean_Operator::NOT_A_BOOLEAN_OPERATOR:
      break;
  }
  switch (Asis_Expressions::Kind(Expression)) {
    case Expression_Kinds::A_SIMPLE_NAME:
    case Expression_Kinds::A_SELECTED_COMPONENT:
      return Is_Of_Boolean_Type(Expression) ? Boolean_Expression_Kind::IDENTIFIER
                                            : Boolean_Expression_Kind::NOT_A_BOOLEAN_EXPRESSION;
    case Expression_Kinds::AN_ENUMERATION_LITERAL:
      return Is_Of_Boolean_Type(Expression) ? Boolean_Expression_Kind::LITERAL
                                            : Boolean_Expression_Kind::NOT_A_BOOLEAN_EXPRESSION;
    default:
      return Boolean_Expression_Kind::NOT_A_BOOLEAN_EXPRESSION;
  }
}

// Accepts a call of any operator, not just the Boolean ones: for "A + B" it returns A, and for
// "not A" it returns A as well.
Element Operand(Element Expression) {
  switch (Asis_Expressions::Kind(Expression)) {
    case Expression_Kinds::A_FUNCTION_CALL: {
      if (Called_Operator(Expression) == Operator_Kinds::NOT_AN_OPERATOR) break;
      const std::vector<Element> actuals = Actuals(Expression);
      // Calling front() on an empty vector is undefined, so a call without parameters goes to the
      // exception instead.
      if (actuals.empty()) break;
      return actuals.front();
    }
    case Expression_Kinds::A_SPECIAL_OPERATION:
      if (Asis_Expressions::Special_Operation_Kind(Expression) == Special_Operation_Kinds::NOT_A_SPECIAL_OPERATION) {
        return Asis::Nil_Element;
      }
      return Asis_Expressions::Special_Operation_Left_Hand_Side(Expression);
    default:
      break;
  }
  Inappropriate("Boolean_Expressions.Operand");
}

Element Right_Operand(Element Expression) {
  switch (Asis_Expressions::Kind(Expression)) {
    case Expression_Kinds::A_FUNCTION_CALL: {
      if (Called_Operator(Expression) == Operator_Kinds::NOT_AN_OPERATOR) break;
      const std::vector<Element> actuals = Actuals(Expression);
      // Exactly two are required: in a unary call such as "not A" the last actual is also the
      // first, and would otherwise be returned as a right operand.
      if (actuals.size() != 2) break;
      return actuals.back();
    }
    case Expression_Kinds::A_SPECIAL_OPERATION:
      // Each family of special operation has its own query for the right side, so the query has to
      // be chosen by the exact kind.
      switch (Asis_Expressions::Special_Operation_Kind(Expression)) {
        case Special_Operation_Kinds::AN_IN_RANGE:
        case Special_Operation_Kinds::A_NOT_IN_RANGE:
          return Asis_Expressions::In_Range_Operation_Right_Hand_Side(Expression);
        case Special_Operation_Kinds::AN_IN_TYPE:
        case Special_Operation_Kinds::A_NOT_IN_TYPE:
          return Asis_Expressions::In_Type_Operation_Right_Hand_Side(Expression);
        case Special_Operation_Kinds::AN_AND_THEN:
        case Special_Operation_Kinds::AN_OR_ELSE:
          return Asis_Expressions::Short_Circuit_Operation_Right_Hand_Side(Expression);
        default:
          break;
      }
      break;
    default:
      break;
  }
  Inappropriate("Boolean_Expressions.Right_Operand");
}

// Needs no test of the expression kind, because Called_Operator gives NOT_AN_OPERATOR for whatever
// is no function call. Other unary operators, such as a minus sign, also end in the exception.
Element Unary_Operand(Element Expression) {
  const Operator_Kinds op = Called_Operator(Expression);
  if (op == Operator_Kinds::AN_ABS_OPERATOR || op == Operator_Kinds::A_NOT_OPERATOR) {
    const std::vector<Element> actuals = Actuals(Expression);
    if (!actuals.empty()) return actuals.front();
  }
  Inappropriate("Boolean_Expressions.Unary_Operand");
}

// The blanks on both sides let the image stand directly between two operand texts: "A", " or else
// " and "B" join to "A or else B". The views refer to string literals, so they stay valid for the
// whole run.
std::string_view Operator_Image(Boolean_Operator Operator) {
  switch (Operator) {
    case Boolean_Operator::AND_OP: return " and ";
    case Boolean_Operator::OR_OP: return " or ";
    case Boolean_Operator::XOR_OP: return " xor ";
    case Boolean_Operator::AND_THEN_OP: return " and then ";
    case Boolean_Operator::OR_ELSE_OP: return " or else ";
    case Boolean_Operator::NOT_OP: return " not ";
    case Boolean_Operator::EQUAL: return " = ";
    case Boolean_Operator::NOT_EQUAL: return " /= ";
    case Boolean_Operator::LESS_THAN: return " < ";
    case Boolean_Operator::LESS_THAN_OR_EQUAL: return " <= ";
    case Boolean_Operator::GREATER_THAN: return " > ";
    case Boolean_Operator::GREATER_THAN_OR_EQUAL: return " >= ";
    case Boolean_Operator::IN_OP: return " in ";
    case Boolean_Operator::NOT_IN_OP: return " not in ";
    case Boolean_Operator::NOT_A_BOOLEAN_OPERATOR: break;
  }
  return "<UNKNOWN>";
}

}  // namespace Boolean_Expressions

namespace Check_And_Update {

// Each test rules out a call for which the short circuit form would be impossible or would mean
// something else; the source is touched only after the last one. An early return leaves Control as
// the caller set it.
void Add_Short_Circuits(Asis::Element E, Asis::Traverse_Control& Control) {
  using Boolean_Expressions::Boolean_Operator;
  const Boolean_Operator op = Boolean_Expressions::Classify(E);
  if (op != Boolean_Operator::AND_OP && op != Boolean_Operator::OR_OP) return;
  if (Names_And_Expressions::Expression_Kind(E) != Names_And_Expressions::Expression_Kinds::A_FUNCTION_CALL) return;
  // A call written in prefix notation ("and" (A, B)) has no operator
  // between its operands to replace.
  if (Asis_Expressions::Is_Prefix_Call(E)) return;
  // A short circuit form always means the predefined operation: replacing
  // a call of a user-defined "and" or "or" would change what it does.
  if (!Asis_Expressions::Is_Predefined_Operator_Call(E)) return;
  // "and" and "or" are also predefined for arrays of Booleans, which have no short circuit form.
  // Testing the left operand is enough, since the predefined operators take two operands of the
  // same type. Operand cannot raise for lack of an operator here, as the expression is already
  // known to be a call of "and" or "or".
  if (!Boolean_Expressions::Is_Of_Boolean_Type(Boolean_Expressions::Operand(E))) return;
  const bool is_and = op == Boolean_Operator::AND_OP;
  const std::string message =
      std::string(is_and ? "AND" : "OR") + " operator not short curcuit, line" + Line_Image(E);
  Repair_Contract::Repair(message, Control, [&] {
    // Replaces just the operator symbol, so both operands keep their text and layout: "A and B"
    // becomes "A and then B". The new text carries no blanks, unlike Operator_Image, because those
    // around the old operator remain.
    Repair_Contract::Replace(Asis_Expressions::Prefix(E), is_and ? "and then" : "or else");
  });
}

}  // namespace Check_And_Update
