// Static expressions as the language defines them, evaluated exactly:
// numeric literals, named numbers, constants of a static subtype with a
// static initial value, enumeration and character literals, predefined
// operators of static operands (user-defined operators are never static),
// conversions and qualifications to static scalar subtypes, the scalar
// attributes of static subtypes ('First, 'Last, 'Pos, 'Val, 'Succ, 'Pred,
// 'Min, 'Max, 'Modulus, 'Digits, 'Length/'First/'Last of statically
// constrained arrays), membership tests, short circuits and conditional
// expressions whose parts are static, and string literals and their
// concatenations.
//
// Integers are exact at any size (universal_integer has no bounds);
// modular results wrap to their modulus; reals are exact rationals.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "asis/static/big_integer.h"
#include "asis/static/rational.h"
#include "asis/syntax/tree.h"

namespace Static_Evaluation {

using Asis::Element;

struct Value {
  enum class Kind : std::uint8_t { DISCRETE, REAL, STRING };
  Kind kind = Kind::DISCRETE;
  // An integer's value, or an enumeration value's position number.
  Static_Values::Big_Integer discrete;
  Static_Values::Rational real;
  std::string text;  // a string's characters
  // The value's type view (see type_views.h); may be a universal type.
  Element type;
};

// The value of a static expression; nullopt when the expression is not
// static (or not an expression).
std::optional<Value> Evaluate(Element expression);
bool Is_Static(Element expression);

// The image of a static value as the program reads it: an integer in
// decimal ("-2147483648"); an enumeration value by its position number
// ("1" for True); a value of a character type by its literal ("'A'"), the
// control characters of Standard's character types by their names between
// asterisks ("*NUL*" .. "*US*", "*DEL*"); a real by the shortest decimal
// that reads back to its nearest 64-bit float ("1.5", "1.0E-10"); a string
// by its characters between quotation marks.
std::string Image(const Value& value);
// The image of the expression's static value; "" when it is not static.
std::string Static_Value_Image(Element expression);

// The bounds of a static scalar subtype view; nullopt when the subtype is
// not static.
std::optional<std::pair<Value, Value>> Bounds(Element view);

}  // namespace Static_Evaluation
