// A representation clause (attribute, enumeration or record representation
// clause) that does not directly follow the declaration of the entity it
// applies to, or other such clauses there, is moved after that declaration
// with the comment lines right above it.
#pragma once

#include <vector>

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Check_And_Update {

void Move_Representation_Clauses(Asis::Element E, Asis::Traverse_Control& Control);

// The list of items (pragmas included) that holds E: E's siblings that
// stand in the same list of their parent, E among them.
std::vector<Asis::Element> Enclosing_Item_Sequence(Asis::Element E);

}  // namespace Check_And_Update
