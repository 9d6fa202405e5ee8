// The top elements of one compilation unit's tree: its context clause, its
// unit declaration and its compilation pragmas. The compilation-unit queries
// of the library answer with these for the unit's tree.
#pragma once

#include <vector>

#include "asis/syntax/tree.h"

namespace Unit_Elements {

using Asis::Element;

// The library item or proper body of the unit; Nil_Element for a unit
// without one.
Element Unit_Declaration(const Asis::Syntax::Tree& unit);

// The with, use and use type clauses of the context clause in order, and its
// pragmas when Include_Pragmas.
std::vector<Element> Context_Clause_Elements(const Asis::Syntax::Tree& unit, bool include_pragmas = false);

// The pragmas written after the unit (pragmas that apply to the whole
// compilation).
std::vector<Element> Compilation_Pragmas(const Asis::Syntax::Tree& unit);

// The names that a with clause or a use clause of a context clause lists.
// Raises ASIS_INAPPROPRIATE_ELEMENT for any other element.
std::vector<Element> Referenced_Uses(Element clause);

}  // namespace Unit_Elements
