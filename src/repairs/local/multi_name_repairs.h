// Repairs that split a construct naming several entities into one construct
// per name: declarations ("A, B : Integer;") and with, use and use type
// clauses ("with A, B;"). The aggregate-reordering kind is offered to the
// dispatcher but never acts.
#pragma once

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Check_And_Update {

void Expand_Multi_Name_Declarations(Asis::Element E, Asis::Traverse_Control& Control);
void Expand_Multi_Name_Withs(Asis::Element E, Asis::Traverse_Control& Control);
// Finds nothing, for every element.
void Reorder_Aggregate_Associations(Asis::Element E, Asis::Traverse_Control& Control);

}  // namespace Check_And_Update
