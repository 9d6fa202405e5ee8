// The language's 'Image and 'Value of integers, as log lines and policy
// readers use them.
//
// Image (12) is " 12" (a leading blank stands where a minus sign would go),
// Image (-12) is "-12". Integer_Value reads an integer literal the way the
// language's Integer'Value does: leading and trailing blanks, an optional
// sign, underscores between digits, based literals (16#FF#, 2#1010#) and an
// exponent (1E3); anything else ("3abc", "", "1__0") and any value outside
// the 32-bit range raise CONSTRAINT_ERROR.
#pragma once

#include <cstdint>
#include <string>

#include "support/texts.h"

namespace Ada_Attributes {

std::string Image(std::int64_t Value);

int Integer_Value(Ada_String_View Text);

}  // namespace Ada_Attributes
