// Names of the predefined package Standard. GNAT's cross-references never
// record Standard's entities, so a name that no reference covers and that
// Standard declares is looked up in our own Standard tree.
#pragma once

#include <string_view>
#include <vector>

#include "asis/library/library_state.h"
#include "asis/syntax/tree.h"

namespace Standard_Lookup {

// The defining names that Standard declares under Name (any case; a
// character literal with its quotes, case kept; "ASCII.NUL" for the
// constants of package ASCII; "Standard" for the package itself), in
// declaration order. Empty when none.
std::vector<Asis::Element> Definitions(Asis_Libraries::Library_State& library, std::string_view name);

// GNAT's entity letter for what Standard declares under Name: 'I' a type or
// subtype, 'n' an enumeration literal, 'X' an exception, 'K' a package, 'c'
// a constant; 0 when Standard declares nothing of that name.
char Letter(Asis_Libraries::Library_State& library, std::string_view name);

}  // namespace Standard_Lookup
