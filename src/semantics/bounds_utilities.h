// Bounds of scalar types, array index types and ranges: which expressions
// they are, and their static values. Operations that answer values raise
// Expression_Utilities::Not_Static when a bound is missing or not static;
// those that answer expressions give Nil_Element. Values are computed with
// the analysis switch ACCEPT_USER_DEFINED_ARITHMETIC_OPERATORS.
#pragma once

#include <utility>

#include "asis/syntax/tree.h"

namespace Bounds_Utilities {

using Asis::Element;

// The bound expressions of a type definition or subtype indication; for an
// array, of its index range number Dimension (from 1). A modular type gives
// no lower bound and its modulus as upper bound. A failure is logged and
// gives Nil_Element for both.
void Get_Constraints(Element E, Element& Low, Element& High, int Dimension = 1);

// The first and last literal names of an enumeration type definition (or
// the bounds of a subtype definition); Nil_Element when the interface
// fails. Raises ASIS_INAPPROPRIATE_ELEMENT for other definitions.
void Enumeration_Bounds(Element T, Element& Low, Element& High);

// The bound expressions of a discrete range, range attribute, discrete
// subtype indication or range constraint.
void Discrete_Range_Bounds(Element R, Element& Low, Element& High);

// Positions of the first and last literals of an enumeration type or
// subtype.
std::pair<int, int> Enumeration_Positions(Element T);

// The bounds of an integer, modular (0 .. modulus - 1, capped at
// 2147483647) or enumeration type (positions).
std::pair<int, int> Integer_Type_Bounds(Element T);

// The values of a range's bounds, conversions and parentheses looked through.
std::pair<int, int> Range_Bounds(Element R);

// The bounds of a fixed point type as multiples of its small.
std::pair<int, int> Fixed_Type_Bounds(Element T);

// The bounds of a floating point type; without a range, those of the
// predefined floating point type the sizing parameters select for its digits.
std::pair<double, double> Float_Type_Bounds(Element T);

Element Lower_Bound(Element E);
Element Upper_Bound(Element E);

}  // namespace Bounds_Utilities
