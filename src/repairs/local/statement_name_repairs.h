// Repairs of loops, blocks and exits: names for nested loops and blocks
// (Loop_Name_N, Block_Name_N, numbered across the run), "exit when" in place
// of an if statement that only exits, and the loop name on an exit from a
// named loop.
#pragma once

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Check_And_Update {

// An unnamed loop inside another loop gets the label "Loop_Name_N:".
void Name_Nested_Loops(Asis::Element E, Asis::Traverse_Control& Control);
// An unnamed block inside another block gets the label "Block_Name_N:".
void Name_Nested_Blocks(Asis::Element E, Asis::Traverse_Control& Control);
// "if C then exit; end if;" becomes "exit when C;".
void Convert_To_Exit_When(Asis::Element E, Asis::Traverse_Control& Control);
// An exit without a loop name inside a named loop names that loop.
void Add_Loop_Name_To_Exit(Asis::Element E, Asis::Traverse_Control& Control);

}  // namespace Check_And_Update
