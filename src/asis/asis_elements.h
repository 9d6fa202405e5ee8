// Queries on any element: its kind, its place in the element tree, identity.
//
// The interface shows the element tree without the syntax tree's grouping
// nodes (see Node_Kind_Maps::Is_Transparent): their children count as
// children of the node above them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Asis_Elements {

using Asis::Element;
using Asis::Nil_Element;

// The element kind; NOT_AN_ELEMENT for Nil_Element.
Asis::Element_Kinds Element_Kind(Element e) noexcept;

bool Is_Nil(Element e) noexcept;

// The same element of the same compilation unit.
bool Is_Identical(Element left, Element right) noexcept;
// The same element; with one library open per run this is Is_Identical.
bool Is_Equal(Element left, Element right) noexcept;

// The element that directly encloses E; Nil_Element for Nil_Element and for
// the top elements of a unit (context clause items, the unit declaration,
// compilation pragmas).
Element Enclosing_Element(Element e);

// The children of E in the interface's order: what Traverse_Element visits
// below E.
std::vector<Element> Child_Elements(Element e);

// The pragma kind of a pragma from its name; NOT_A_PRAGMA for any other
// element.
Asis::Pragma_Kinds Pragma_Kind(Element e);

// The name of a pragma as written (its identifier). Raises
// ASIS_INAPPROPRIATE_ELEMENT for any other element.
std::string Name(Element pragma);

// The argument associations of a pragma, in order. Raises
// ASIS_INAPPROPRIATE_ELEMENT for any other element.
std::vector<Element> Pragma_Argument_Associations(Element pragma);

// The element hash: the hash of the element's persistent Id
// (Asis_Ids::Hash (Asis_Ids::Create_Id (E))).
std::int32_t Hash(Element e) noexcept;

}  // namespace Asis_Elements
