// Debug images of interface values that never raise: a failure of the
// image itself becomes part of the text. Texts are kept to 5000 characters.
#pragma once

#include <string>
#include <string_view>

#include "asis/library/asis_compilation_units.h"
#include "asis/syntax/tree.h"

namespace Safe_Images {

inline constexpr std::size_t Maximum_Length = 5000;

std::string Image(const Asis_Libraries::Library& Library);
std::string Image(Asis::Compilation_Unit Unit);
std::string Image(Asis::Element Element);
std::string Image(const Asis::Span& Span);

// A text with its bounds, "[First..Last==Length] => ", a line break, Prefix
// and the text in braces: a backslash doubled, a character above 127 as a
// backslash and the character 128 below it, a line feed followed by Prefix
// again.
std::string Image(std::string_view Text, int First, std::string_view Prefix);

}  // namespace Safe_Images
