// What the choice and index repairs can tell for certain about the subtype
// of a name: the declaration a subtype mark denotes, and the enumeration
// subtype of an object or of a subtype indication, with its bounds as
// literal positions. Whatever these functions cannot settle for sure (a
// derived type, a bound that is not a literal of the type, an expression
// that is not a plain object name) answers "unknown", so that a repair
// that depends on it leaves the text alone.
#pragma once

#include <optional>

#include "asis/syntax/tree.h"

namespace Known_Types {

using Asis::Element;

// The type or subtype declaration that a subtype mark (a simple name or an
// expanded name) denotes; Nil_Element for anything else.
Element Declaration_Of_Mark(Element Mark);

// An enumeration subtype: the full type declaration whose definition lists
// the literals, and the positions of the subtype's first and last values.
struct Enumeration_Subtype {
  Element Type_Declaration;
  int Low = 0;
  int High = 0;
};

// The enumeration subtype of a subtype indication (a discrete one
// included), a subtype mark, or a type or subtype declaration. Subtypes and their range constraints are
// followed; a derived type, a constraint other than a range of literals of
// the type, or a type of Standard with character literals (Character)
// gives no answer.
std::optional<Enumeration_Subtype> Enumeration_Of(Element Subtype);

// The enumeration subtype of a name that denotes a variable, constant,
// parameter, component, discriminant or loop parameter (of a loop over a
// subtype) whose nominal subtype is an enumeration subtype; no answer for
// any other expression.
std::optional<Enumeration_Subtype> Enumeration_Of_Object(Element Name);

// The position of the literal that Name (a simple or expanded name)
// denotes, when it is a literal of Type_Declaration.
std::optional<int> Literal_Position(Element Name, Element Type_Declaration);

// The defining name of the literal at Position of the enumeration type
// Type_Declaration; Nil_Element when there is none.
Element Literal_At(Element Type_Declaration, int Position);

// The bounds of a discrete range or of a discrete subtype given as a mark,
// as positions of literals of Type_Declaration; no answer when they are not
// both literals (or the bounds of a subtype) of that type.
std::optional<std::pair<int, int>> Range_Positions(Element Discrete_Range, Element Type_Declaration);

}  // namespace Known_Types
