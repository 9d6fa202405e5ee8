// Static values of expressions, as the interface images them (see
// Asis_Expressions::Static_Value), and the element forms of the static
// readings of Names_And_Expressions.

#include <string>

#include "asis/asis_expressions.h"
#include "asis/types/type_queries.h"
#include "program_model/names_and_expressions.h"

namespace Names_And_Expressions {

std::string Static_Value(Element E) {
  // Only expressions have values; the interface refuses anything else, and
  // callers here ask of elements of any kind (a Nil default, a range).
  if (Asis_Expressions::Kind(E) == Asis::Expression_Kinds::NOT_AN_EXPRESSION) return std::string();
  return Asis_Expressions::Static_Value(E);
}

int Static_Integer(Element E) { return Static_Value_Images::Integer_Of(Static_Value(E)); }

char Static_Character(Element E) { return Static_Value_Images::Character_Of(Static_Value(E)); }

double Static_Real(Element E) { return Static_Value_Images::Real_Of(Static_Value(E)); }

std::string Static_String(Element E) { return Static_Value_Images::String_Of(Static_Value(E)); }

}  // namespace Names_And_Expressions
