// Repairs that put a list into alphabetical order by rewriting it whole:
// the context clause of a unit (one clause per name, pragmas sorted by their
// text) and each run of adjacent package, subprogram and generic renaming
// declarations.
#pragma once

#include <string>

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Check_And_Update {

void Alphabetize_Context_Clauses(Asis::Element E, Asis::Traverse_Control& Control);
void Alphabetize_Rename_Declarations(Asis::Element E, Asis::Traverse_Control& Control);

// The text after E on E's last line when it is only blanks and a comment
// (trailing blanks removed); "" otherwise.
std::string Trailing_Comment(Asis::Element E);

}  // namespace Check_And_Update
