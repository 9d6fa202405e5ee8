// Compile-time values of expressions: the language's static evaluation,
// made more lenient (constants, 'First and 'Last of constrained array
// objects, calls of parameterless functions whose body begins with a
// return statement). An expression that cannot be reduced raises
// Not_Static, which callers catch by name and fall back. A query of the
// interface that does not apply to an element on the way (no value of that
// kind, an element of another kind) counts as "cannot be reduced"; any other
// failure (a unit that is not compiled and current, a fault) is no answer
// about the expression and propagates unchanged.
#pragma once

#include <string>

#include "asis/syntax/tree.h"
#include "support/exception_utilities.h"

namespace Expression_Utilities {

using Asis::Element;

using Not_Static = Exception_Utilities::Named<"EXPRESSION_UTILITIES.NOT_STATIC">;

// The operator of a function-call expression.
enum class Operator_Kind {
  CONCATENATE,
  PLUS,
  MINUS,
  TIMES,
  DIVIDE,
  UNARY_MINUS,
  UNARY_PLUS,
  MODULO,
  REMAINDER,
  POWER,
  ABSOLUTE_VALUE,
  OTHER_OPERATOR,
  NOT_AN_OPERATOR_EXPRESSION,
};

Operator_Kind Operator_Of(Element E);

// The call calls an operator that the user declared (not predefined, not
// inherited by a derived type, not implicit).
bool Is_User_Defined_Operator(Element Call);

// The first actual of an operator call (every operator but not);
// Nil_Element otherwise.
Element Left_Operand(Element Call);
// The last actual of a binary operator call; Nil_Element otherwise.
Element Right_Operand(Element Call);

bool Is_Expression(Element E);

// The value of an integer, character or enumeration expression (positions
// for the last two). Raises Not_Static when the expression cannot be
// reduced, and Language_Exceptions::Constraint_Error on an overflow, a
// division by zero or a negative exponent in a reducible expression.
// Accept_User_Defined_Operators evaluates calls of user-declared operators
// as the predefined operator of the same symbol.
int Static_Integer_Value(Element E, bool Accept_User_Defined_Operators);

// The value of a real expression; Not_Static also for an overflow, a
// division by zero or an exponent out of range.
double Static_Real_Value(Element E, bool Accept_User_Defined_Operators);

// The value of a string or character expression as text: literals,
// constants, concatenations of string and character operands, parameterless
// functions beginning with a return statement, the control characters of
// package ASCII. Raises Not_Static otherwise.
std::string Static_String_Value(Element E, bool Accept_User_Defined_Operators);

// The static value of an expression as text, by the class of its type: an
// integer or modular value as the language images an integer (" 5", "-3"),
// a float or fixed value as it images a 64-bit real ("
// 1.50000000000000E+00"), a string's characters as they are; for a name of
// another type, the staticness of a constant's initial expression or the
// value of a named number. An expression that cannot be reduced (or whose
// value lies beyond the evaluator's integers) gives its source text when
// Text_When_Not_Static, else "NS". Nil_Element gives "".
std::string Staticness_Of(Element E, bool Text_When_Not_Static, bool Accept_User_Defined_Operators);

// The expression is parenthesized.
bool Is_Parenthesized(Element E);

// The two expressions are written alike part by part (a call in prefix form
// like the same call written with its operator), every name denoting the
// same entity (a simple name and an expanded name of it agree), numeric
// literals having the same value and string literals the same text. Two
// Nil_Elements are equivalent.
bool Are_Equivalent(Element Left, Element Right);

}  // namespace Expression_Utilities
