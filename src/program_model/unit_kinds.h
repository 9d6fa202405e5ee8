// The context of a compilation unit: kinds of context clauses, the names a
// clause lists, the body stub of a subunit, main programs.
#pragma once

#include <string_view>
#include <vector>

#include "asis/library/asis_compilation_units.h"
#include "asis/syntax/tree.h"

namespace Unit_Kinds {

using Asis::Element;

// Named in the plural so that the query keeps its name.
enum class Context_Clause_Kinds { A_WITH_CLAUSE, A_USE_PACKAGE_CLAUSE, A_USE_TYPE_CLAUSE, NOT_A_CONTEXT_CLAUSE };

std::string_view Image(Context_Clause_Kinds Kind);

// With, use and use type clauses by their element kind, wherever they stand;
// private and limited withs are no context clauses here.
Context_Clause_Kinds Context_Clause_Kind(Element E);

// The names a with or use clause lists.
std::vector<Element> Clause_Names(Element E);

// The body stub in the parent body of a subunit.
Element Body_Stub_Of(Asis::Compilation_Unit Unit);

// A compilation pragma of the unit is named "main" (case counts).
bool Is_Main_Program(const Asis::Syntax::Tree& Unit);
bool Is_Main_Program(Asis::Compilation_Unit Unit);

}  // namespace Unit_Kinds
