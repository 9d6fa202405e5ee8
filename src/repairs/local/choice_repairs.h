// Choices that stand for values the text does not name: "when others" and a
// range of literals in a case statement over an enumeration subtype, and
// "others" in an aggregate, are replaced by the list of the values.
#pragma once

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Check_And_Update {

void Replace_Case_Others(Asis::Element E, Asis::Traverse_Control& Control);
void Replace_Case_Ranges(Asis::Element E, Asis::Traverse_Control& Control);
void Replace_Aggregate_Others(Asis::Element E, Asis::Traverse_Control& Control);

}  // namespace Check_And_Update
