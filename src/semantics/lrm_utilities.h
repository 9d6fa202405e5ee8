// Language-rule questions about elements: the program unit around an
// element, whether an element is its unit's declaration, the text of a name.
//
// Only the queries that the program model needs so far live here.
#pragma once

#include <string>

#include "asis/syntax/tree.h"

namespace Lrm_Utilities {

using Asis::Element;

// The innermost program unit (package, subprogram, generic, task, entry or
// protected declaration or body) around E; the unit declaration of E's unit
// when no major element encloses E.
Element Is_Within_Program_Unit(Element E);

// E is the unit declaration of its own compilation unit.
bool Is_Unit_Declaration(Element E);

// The text of a simple name, operator symbol or character literal; for a
// selected component the prefix's text, "." and the selector's text.
std::string Name_Text(Element E);

// Neither element is nil and both lie in the same compilation unit.
bool In_Same_Compilation_Unit(Element Left, Element Right);

}  // namespace Lrm_Utilities
