// Are_Equivalent: two expressions written alike, part by part, where every
// name denotes the same entity and every numeric literal has the same value.
#include <string>
#include <vector>

#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/asis_text.h"
#include "asis/semantic/semantic_queries.h"
#include "program_model/ada_program_library.h"
#include "semantics/expression_utilities.h"
#include "support/string_utilities.h"

namespace Expression_Utilities {

namespace {

using Asis::Syntax::Node_Kind;

// A name that stands for one entity wherever it is written: a simple name,
// an operator symbol, a literal that names an enumeration value, or an
// expanded name (P.X names what X names). A selected component that picks
// a component of an object is compared part by part.
bool Is_Entity_Name(Element E) {
  switch (E.kind()) {
    case Node_Kind::AN_IDENTIFIER:
    case Node_Kind::AN_OPERATOR_SYMBOL:
    case Node_Kind::AN_ENUMERATION_LITERAL:
    case Node_Kind::A_CHARACTER_LITERAL:
      return true;
    case Node_Kind::A_SELECTED_COMPONENT:
      return Asis_Expressions::Selection_Kind(E) == Asis::Selection_Kinds::AN_EXPANDED_NAME;
    default:
      return false;
  }
}

// The text a name is known by when no declaration stands behind it (a
// predefined operator, an attribute designator): its simple name, without
// the prefix of an expanded name.
std::string Written_Name(Element E) {
  if (E.kind() == Node_Kind::A_SELECTED_COMPONENT) return Written_Name(Asis_Expressions::Selector(E));
  return Asis_Text::Image(E);
}

bool Same_Entity(Element Left, Element Right) {
  const Element left = Ada_Program::Definition_Of(Left, true);
  const Element right = Ada_Program::Definition_Of(Right, true);
  if (!left.Is_Nil() || !right.Is_Nil()) return Asis_Elements::Is_Identical(left, right);
  if (Left.kind() == Node_Kind::AN_OPERATOR_SYMBOL || Right.kind() == Node_Kind::AN_OPERATOR_SYMBOL) {
    return Asis_Expressions::Operator_Kind(Left) == Asis_Expressions::Operator_Kind(Right);
  }
  // A character literal is its character; any other name is read without
  // regard to case.
  const bool characters = Left.kind() == Node_Kind::A_CHARACTER_LITERAL;
  return String_Utilities::Equal(Written_Name(Left), Written_Name(Right), characters ? false : true);
}

// Numeric literals agree when both have the same value (1_000, 1000 and
// 16#3E8# alike), else when they are written alike.
bool Same_Number(Element Left, Element Right) {
  try {
    if (Left.kind() == Node_Kind::AN_INTEGER_LITERAL) {
      return Static_Integer_Value(Left, false) == Static_Integer_Value(Right, false);
    }
    return Static_Real_Value(Left, false) == Static_Real_Value(Right, false);
  } catch (const Not_Static&) {
  } catch (const Language_Exceptions::Constraint_Error&) {
  }
  return String_Utilities::Equal(Asis_Text::Image(Left), Asis_Text::Image(Right), true);
}

bool Same_Part(Element Left, Element Right);

bool Same_Parts(const std::vector<Element>& Left, const std::vector<Element>& Right) {
  if (Left.size() != Right.size()) return false;
  for (std::size_t i = 0; i < Left.size(); ++i) {
    if (!Same_Part(Left[i], Right[i])) return false;
  }
  return true;
}

// Any part of an expression: names and literals by what they denote, every
// other construct (calls, aggregates and their associations and choices,
// conversions, qualified expressions, allocators and their subtype
// indications, attributes, slices and ranges, indexed components,
// membership tests, short circuits, parentheses) by its kind and then its
// parts in order.
bool Same_Part(Element Left, Element Right) {
  if (Left.Is_Nil() || Right.Is_Nil()) return Left.Is_Nil() && Right.Is_Nil();
  const bool left_name = Is_Entity_Name(Left), right_name = Is_Entity_Name(Right);
  if (left_name || right_name) return left_name && right_name && Same_Entity(Left, Right);
  if (Left.kind() != Right.kind()) return false;
  switch (Left.kind()) {
    case Node_Kind::AN_INTEGER_LITERAL:
    case Node_Kind::A_REAL_LITERAL:
      return Same_Number(Left, Right);
    case Node_Kind::A_STRING_LITERAL:
      return Asis_Text::Image(Left) == Asis_Text::Image(Right);
    case Node_Kind::A_FUNCTION_CALL:
      // Called function, then the actuals: an operator written between its
      // operands stands among them in source order.
      return Same_Part(Asis_Expressions::Prefix(Left), Asis_Expressions::Prefix(Right)) &&
             Same_Parts(Asis_Expressions::Function_Call_Parameters(Left),
                        Asis_Expressions::Function_Call_Parameters(Right));
    default:
      return Same_Parts(Asis_Elements::Child_Elements(Left), Asis_Elements::Child_Elements(Right));
  }
}

}  // namespace

bool Are_Equivalent(Element Left, Element Right) { return Same_Part(Left, Right); }

}  // namespace Expression_Utilities
