// Boolean expressions by their operator: the operator of an expression, the
// kind of Boolean expression it is, its operands and the operator's text.
// The repair Add_Short_Circuits turns a Boolean "and" or "or" into "and
// then" or "or else".
#pragma once

#include <string_view>

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Boolean_Expressions {

using Asis::Element;

enum class Boolean_Operator {
  AND_OP,
  OR_OP,
  XOR_OP,
  AND_THEN_OP,
  OR_ELSE_OP,
  NOT_OP,
  EQUAL,
  NOT_EQUAL,
  LESS_THAN,
  LESS_THAN_OR_EQUAL,
  GREATER_THAN,
  GREATER_THAN_OR_EQUAL,
  IN_OP,
  NOT_IN_OP,
  NOT_A_BOOLEAN_OPERATOR,
};

// FUNCTION_CALL, ATTRIBUTE and MEMBERSHIP_RANGE are never answered by
// Kind_Of.
enum class Boolean_Expression_Kind {
  EXPRESSION,
  RELATION,
  MEMBERSHIP,
  NOT_EXPRESSION,
  IDENTIFIER,
  LITERAL,
  FUNCTION_CALL,
  ATTRIBUTE,
  MEMBERSHIP_RANGE,
  NOT_A_BOOLEAN_EXPRESSION,
};

// The Boolean operator of an operator call or special operation;
// NOT_A_BOOLEAN_OPERATOR for anything else (a call of a named function
// included).
Boolean_Operator Classify(Element Expression);
// The kind of Boolean expression: by the operator, else a name or an
// enumeration literal of a Boolean type.
Boolean_Expression_Kind Kind_Of(Element Expression);
// The left operand (the only one of a unary operator); Nil_Element for a
// special operation of no known kind. Raises ASIS_INAPPROPRIATE_ELEMENT
// for a call of no operator and any other expression.
Element Operand(Element Expression);
// The right operand of a binary operator call, membership test or short
// circuit. Raises ASIS_INAPPROPRIATE_ELEMENT for anything else.
Element Right_Operand(Element Expression);
// The operand of "abs" or "not". Raises ASIS_INAPPROPRIATE_ELEMENT for
// anything else.
Element Unary_Operand(Element Expression);
// " and ", " or else ", " /= ", ...; "<UNKNOWN>" for NOT_A_BOOLEAN_OPERATOR.
std::string_view Operator_Image(Boolean_Operator Operator);

// The type of the expression is a Boolean type (Boolean or a type derived
// from it).
bool Is_Of_Boolean_Type(Element Expression);

}  // namespace Boolean_Expressions

namespace Check_And_Update {

void Add_Short_Circuits(Asis::Element E, Asis::Traverse_Control& Control);

}  // namespace Check_And_Update
