// Repairs of parameter modes: a parameter written without a mode gets an
// explicit " in ", and an "in out" parameter that a body only reads or only
// writes becomes "in" or "out" in the body and its separate specification.
#pragma once

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Check_And_Update {

void Add_Parameter_Modes(Asis::Element E, Asis::Traverse_Control& Control);
void Adjust_In_Out_Parameters(Asis::Element E, Asis::Traverse_Control& Control);

}  // namespace Check_And_Update
