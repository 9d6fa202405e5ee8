// Numeric literals in statements replaced by named numbers: each literal
// becomes Integer_Literal_<text> or Real_Literal_<text>, declared once per
// unit above the unit's first declarative item. A literal whose name the
// unit already declares as something else, or whose unit has no place for
// the declaration, is left as written with a warning.
#pragma once

#include <string>
#include <string_view>

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Check_And_Update {

void Name_Literals(Asis::Element E, Asis::Traverse_Control& Control);

}  // namespace Check_And_Update

namespace Named_Literals {

// The name a literal written Text gets: "Integer_Literal_" or
// "Real_Literal_" followed by the text, with "." written as "_". Characters
// an identifier cannot hold (the "#" of a based literal, the sign of an
// exponent) are written as "_" or dropped, so that the name compiles.
std::string Generated_Name(std::string_view Text, bool Is_Real);

// The text of a literal as its value's key: upper case, without blanks and
// without the "+" of an exponent, so that 1.0E+3 and 1.0e3 are one text.
std::string Normalized_Text(std::string_view Text);

}  // namespace Named_Literals
