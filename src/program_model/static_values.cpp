// Static values of expressions, as the interface images them, and the
// element forms of the static readings of Names_And_Expressions.
//
// The cross-references do not record values, so the image is computed here
// from the tree and the resolved names: literals, named numbers and
// constants with static initial values, parenthesized expressions, the
// predefined arithmetic operators on integers and reals, and 'First and
// 'Last of integer subtypes with static bounds. Anything else is not static
// here and images as "".

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/asis_text.h"
#include "asis/asis_type_definitions.h"
#include "asis/semantic/semantic_queries.h"
#include "program_model/names_and_expressions.h"
#include "support/ada_attributes.h"
#include "support/exception_utilities.h"

namespace Names_And_Expressions {
namespace {

using Asis::Declaration_Kinds;
using Asis_Kinds = Asis::Expression_Kinds;
using Asis::Operator_Kinds;

struct Value {
  bool Is_Real = false;
  std::int64_t Integer = 0;
  double Real = 0.0;
};

// Integer literals as the language writes them (underscores, bases and
// exponents); reals in decimal notation.
std::optional<Value> Literal_Value(const std::string& text, bool real) {
  Value v;
  if (!real) {
    try {
      v.Integer = Ada_Attributes::Integer_Value(text);
      return v;
    } catch (const Language_Exceptions::Constraint_Error&) {
      return std::nullopt;
    }
  }
  std::string digits;
  for (char c : text) {
    if (c != '_') digits += c;
  }
  char* end = nullptr;
  v.Is_Real = true;
  v.Real = std::strtod(digits.c_str(), &end);
  if (end != digits.c_str() + digits.size()) return std::nullopt;
  return v;
}

constexpr int kDepthLimit = 64;

std::optional<Value> Evaluate(Element e, int depth);

// The value of a static scalar bound of the subtype a name denotes.
std::optional<Value> Subtype_Bound(Element declaration, bool first, int depth) {
  Element range = Asis::Nil_Element;
  switch (Asis_Declarations::Kind(declaration)) {
    case Declaration_Kinds::A_SUBTYPE_DECLARATION: {
      const Element indication =
          Asis_Type_Definitions::Subtype_Definition_Subtype_Indication(
              Asis_Declarations::Type_Declaration_Definition(declaration));
      range = Asis_Type_Definitions::Subtype_Constraint(indication);
      if (range.Is_Nil()) {
        const Element mark = Asis_Type_Definitions::Type_Mark(indication);
        return Subtype_Bound(Asis_Expressions::Corresponding_Name_Declaration(
                                 Asis_Expressions::Kind(mark) == Asis_Kinds::A_SELECTED_COMPONENT
                                     ? Asis_Expressions::Selector(mark)
                                     : mark),
                             first, depth + 1);
      }
      break;
    }
    case Declaration_Kinds::A_FULL_TYPE_DECLARATION: {
      const Element definition = Asis_Declarations::Type_Declaration_Definition(declaration);
      if (Asis_Type_Definitions::Kind(definition) != Asis::Type_Definition_Kinds::AN_INTEGER_TYPE_DEFINITION) {
        return std::nullopt;
      }
      range = Asis_Type_Definitions::Integer_Constraint(definition);
      break;
    }
    default:
      return std::nullopt;
  }
  if (Asis_Type_Definitions::Constraint_Kind(range) != Asis::Constraint_Kinds::A_SIMPLE_RANGE) return std::nullopt;
  return Evaluate(first ? Asis_Type_Definitions::Lower_Bound(range) : Asis_Type_Definitions::Upper_Bound(range),
                  depth + 1);
}

std::optional<Value> Named_Value(Element name, int depth) {
  const Element declaration = Asis_Expressions::Corresponding_Name_Declaration(name);
  switch (Asis_Declarations::Kind(declaration)) {
    case Declaration_Kinds::AN_INTEGER_NUMBER_DECLARATION:
    case Declaration_Kinds::A_REAL_NUMBER_DECLARATION:
    case Declaration_Kinds::A_CONSTANT_DECLARATION:
      return Evaluate(Asis_Declarations::Initial_Value(declaration), depth + 1);
    default:
      return std::nullopt;
  }
}

std::optional<Value> Operate(Operator_Kinds op, const std::vector<Value>& operands) {
  const bool real = !operands.empty() && operands.front().Is_Real;
  for (const Value& v : operands) {
    if (v.Is_Real != real) return std::nullopt;
  }
  Value r;
  r.Is_Real = real;
  if (operands.size() == 1) {
    const Value& a = operands.front();
    switch (op) {
      case Operator_Kinds::A_UNARY_PLUS_OPERATOR: return a;
      case Operator_Kinds::A_UNARY_MINUS_OPERATOR:
        r.Integer = -a.Integer;
        r.Real = -a.Real;
        return r;
      case Operator_Kinds::AN_ABS_OPERATOR:
        r.Integer = a.Integer < 0 ? -a.Integer : a.Integer;
        r.Real = std::fabs(a.Real);
        return r;
      default: return std::nullopt;
    }
  }
  if (operands.size() != 2) return std::nullopt;
  const Value& a = operands[0];
  const Value& b = operands[1];
  if (real) {
    switch (op) {
      case Operator_Kinds::A_PLUS_OPERATOR: r.Real = a.Real + b.Real; return r;
      case Operator_Kinds::A_MINUS_OPERATOR: r.Real = a.Real - b.Real; return r;
      case Operator_Kinds::A_MULTIPLY_OPERATOR: r.Real = a.Real * b.Real; return r;
      case Operator_Kinds::A_DIVIDE_OPERATOR:
        if (b.Real == 0.0) return std::nullopt;
        r.Real = a.Real / b.Real;
        return r;
      default: return std::nullopt;
    }
  }
  __int128 x = a.Integer;
  const __int128 y = b.Integer;
  switch (op) {
    case Operator_Kinds::A_PLUS_OPERATOR: x = x + y; break;
    case Operator_Kinds::A_MINUS_OPERATOR: x = x - y; break;
    case Operator_Kinds::A_MULTIPLY_OPERATOR: x = x * y; break;
    case Operator_Kinds::A_DIVIDE_OPERATOR:
      if (y == 0) return std::nullopt;
      x = x / y;
      break;
    case Operator_Kinds::A_REM_OPERATOR:
      if (y == 0) return std::nullopt;
      x = x % y;
      break;
    case Operator_Kinds::A_MOD_OPERATOR:
      if (y == 0) return std::nullopt;
      x = x % y;
      if (x != 0 && ((x < 0) != (y < 0))) x += y;
      break;
    case Operator_Kinds::AN_EXPONENTIATE_OPERATOR: {
      if (y < 0 || y > 128) return std::nullopt;
      __int128 p = 1;
      for (int i = 0; i < static_cast<int>(y); ++i) {
        p *= x;
        if (p > INT64_MAX || p < INT64_MIN) return std::nullopt;
      }
      x = p;
      break;
    }
    default: return std::nullopt;
  }
  if (x > INT64_MAX || x < INT64_MIN) return std::nullopt;
  r.Integer = static_cast<std::int64_t>(x);
  return r;
}

std::optional<Value> Evaluate(Element e, int depth) {
  if (e.Is_Nil() || depth > kDepthLimit) return std::nullopt;
  switch (Asis_Expressions::Kind(e)) {
    case Asis_Kinds::AN_INTEGER_LITERAL:
      return Literal_Value(Asis_Text::Image(e), false);
    case Asis_Kinds::A_REAL_LITERAL:
      return Literal_Value(Asis_Text::Image(e), true);
    case Asis_Kinds::A_PARENTHESIZED_EXPRESSION:
      return Evaluate(Asis_Expressions::Expression_Parenthesized(e), depth + 1);
    case Asis_Kinds::A_SIMPLE_NAME:
      return Named_Value(e, depth);
    case Asis_Kinds::A_SELECTED_COMPONENT:
      return Named_Value(Asis_Expressions::Selector(e), depth);
    case Asis_Kinds::AN_ATTRIBUTE: {
      const Asis::Attribute_Kinds kind = Asis_Expressions::Attribute_Designator_Kind(e);
      if (kind != Asis::Attribute_Kinds::A_FIRST_ATTRIBUTE && kind != Asis::Attribute_Kinds::A_LAST_ATTRIBUTE) {
        return std::nullopt;
      }
      if (!Asis_Expressions::Attribute_Designator_Arguments(e).empty()) return std::nullopt;
      Element prefix = Asis_Expressions::Prefix(e);
      if (Asis_Expressions::Kind(prefix) == Asis_Kinds::A_SELECTED_COMPONENT) {
        prefix = Asis_Expressions::Selector(prefix);
      }
      if (Asis_Expressions::Kind(prefix) != Asis_Kinds::A_SIMPLE_NAME) return std::nullopt;
      return Subtype_Bound(Asis_Expressions::Corresponding_Name_Declaration(prefix),
                           kind == Asis::Attribute_Kinds::A_FIRST_ATTRIBUTE, depth);
    }
    case Asis_Kinds::A_FUNCTION_CALL: {
      const Element prefix = Asis_Expressions::Prefix(e);
      if (Asis_Expressions::Kind(prefix) != Asis_Kinds::AN_OPERATOR_SYMBOL) return std::nullopt;
      // A user-defined operator is no static operation.
      if (!Asis_Expressions::Corresponding_Name_Definition(prefix).Is_Nil()) return std::nullopt;
      std::vector<Value> operands;
      for (const Element& association : Asis_Expressions::Function_Call_Parameters(e)) {
        const std::optional<Value> v = Evaluate(Asis_Statements::Actual_Parameter(association), depth + 1);
        if (!v) return std::nullopt;
        operands.push_back(*v);
      }
      return Operate(Asis_Expressions::Operator_Kind(prefix), operands);
    }
    default:
      return std::nullopt;
  }
}

std::string Image_Of(const Value& v) {
  if (!v.Is_Real) return std::to_string(v.Integer);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", v.Real);
  std::string text = buffer;
  if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
  return text;
}

}  // namespace

std::string Static_Value(Element E) {
  switch (Asis_Expressions::Kind(E)) {
    case Asis_Kinds::A_CHARACTER_LITERAL:
    case Asis_Kinds::A_STRING_LITERAL:
      return Asis_Text::Image(E);
    default:
      break;
  }
  const std::optional<Value> v = Evaluate(E, 0);
  return v ? Image_Of(*v) : std::string();
}

int Static_Integer(Element E) { return Static_Value_Images::Integer_Of(Static_Value(E)); }

char Static_Character(Element E) { return Static_Value_Images::Character_Of(Static_Value(E)); }

double Static_Real(Element E) { return Static_Value_Images::Real_Of(Static_Value(E)); }

std::string Static_String(Element E) { return Static_Value_Images::String_Of(Static_Value(E)); }

}  // namespace Names_And_Expressions
