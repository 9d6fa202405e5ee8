// The source text of the predefined package Standard, as this library
// presents it: our own text, written from the language reference manual's
// description of the package, in upper case, with the sizes of a 32-bit
// target and without representation clauses. The predefined operators of
// each type are implicit and therefore not written.
#pragma once

#include <string>

namespace Standard_Source {

// The whole compilation unit "package STANDARD is ... end STANDARD;".
const std::string& Text();

}  // namespace Standard_Source
