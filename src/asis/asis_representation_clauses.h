// Syntactic queries on representation clauses and component clauses.
//
// A query given an element of a kind it does not accept raises
// ASIS_INAPPROPRIATE_ELEMENT.
#pragma once

#include <vector>

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Asis_Representation_Clauses {

using Asis::Element;

// The representation-clause kind; NOT_A_REPRESENTATION_CLAUSE for any other
// element.
Asis::Representation_Clause_Kinds Kind(Element e) noexcept;

// The name the clause is for: the type of an enumeration or record
// representation clause, the attribute reference (T'Size) of an attribute
// clause, the object of an address clause.
Element Representation_Clause_Name(Element clause);
// The expression after "use" (the aggregate of an enumeration
// representation clause, the address of an address clause).
Element Representation_Clause_Expression(Element clause);

// Attribute clauses: the attribute reference, the attribute it specifies,
// and the expression.
Element Attribute_Clause_Attribute(Element clause);
Asis::Attribute_Clause_Attribute_Kinds Attribute_Clause_Attribute_Kind(Element clause);
Element Attribute_Clause_Expression(Element clause);

// Address clauses (for X use at A): the name and the address.
Element Address_Clause_Simple_Name(Element clause);
Element Address_Clause_Expression(Element clause);

// Record representation clauses: the mod clause expression (Nil_Element when
// none) and the component clauses (with their pragmas when asked).
Element Mod_Clause_Expression(Element clause);
std::vector<Element> Component_Clauses(Element clause, bool include_pragmas = true);

// Component clauses: the component name, the position and the bits.
Element Component_Clause_Component_Name(Element clause);
Element Component_Clause_Relative_Address(Element clause);
Element Component_Clause_First_Bit(Element clause);
Element Component_Clause_Last_Bit(Element clause);

}  // namespace Asis_Representation_Clauses
