// Defaulted parameters made explicit: every formal that a call or
// instantiation leaves to its default is appended to the actual part as
// "Name => default expression".
#pragma once

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Check_And_Update {

void Add_Default_Parameters(Asis::Element E, Asis::Traverse_Control& Control);

}  // namespace Check_And_Update
