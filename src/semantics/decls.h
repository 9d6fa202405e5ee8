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

// The declaration that acts as the specification of the declaration around
// E: for a subunit that of its stub (or the stub itself); for a body its
// separate specification, or the body itself for a subprogram body or stub
// without one; Nil_Element otherwise and when the library query fails.
Element Specification_Of(Element E);

// The declaration can be seen from other units: a declaration of Standard,
// a library unit declaration, or one that lies, through visible parts of
// nested packages, in the visible part of a library package, generic package
// or protected unit.
bool Is_Visible_Outside_Unit(Element Declaration);

}  // namespace Decls
