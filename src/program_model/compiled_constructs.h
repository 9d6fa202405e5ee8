// Representation clauses read through the program library, for the size
// computations and the repairs that look at the type a clause applies to.
// A clause whose construct is no longer compiled is warned about and
// answered with Nil_Element.
#pragma once

#include <string>

#include "asis/syntax/tree.h"

namespace Compiled_Constructs {

using Asis::Element;

// The type declaration an attribute, enumeration representation or record
// representation clause applies to; Nil_Element for an address clause and
// for anything else. An uncompiled construct writes the warning "Skipping
// uncompiled construct " and the clause's image and gives Nil_Element.
Element Associated_Type_Of(Element Clause);
// The same question under the name some callers use.
inline Element Representation_Value(Element Clause) { return Associated_Type_Of(Clause); }

// The expression of the first size clause (storage-size or storage-pool
// clause) that applies to the type declaration; Nil_Element when none.
Element Size_Clause_Expression(Element Type_Declaration);
Element Storage_Size_Clause_Expression(Element Type_Declaration);

// The representation value of an enumeration literal (a reference to it or
// its defining name): the value its type's enumeration representation
// clause gives it, its position number when the type has none. Raises
// ASIS_INAPPROPRIATE_ELEMENT for anything else.
int Enumeration_Representation_Value(Element Literal);

// False only for pragmas (among the component clauses of a record
// representation clause).
bool Is_Not_A_Pragma(Element E);
inline bool Component_Clause_Name(Element E) { return Is_Not_A_Pragma(E); }

// The component name of a component clause as written.
std::string Component_Clause_Name_Image(Element Component_Clause);

}  // namespace Compiled_Constructs
