// Declarations around elements and the names they declare.
//
// Only the queries that the program model needs so far live here.
#pragma once

#include <string>

#include "asis/syntax/tree.h"

namespace Decls {

using Asis::Element;

// E itself when it is a declaration other than an enumeration literal or
// loop parameter specification; otherwise the nearest such declaration
// around it; Nil_Element at the top (and for Nil_Element).
Element Enclosing_Declaration(Element E);

// The texts of a declaration's defining names joined by ", "; a defining
// name's text; a selected component's selector text; "UNKNOWN" otherwise.
std::string Names_Image(Element E);

}  // namespace Decls
