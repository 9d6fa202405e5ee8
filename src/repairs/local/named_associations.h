// Positional associations made named: the formal's name, the component's
// name or the index literal's expanded name, followed by " => ", in front
// of each positional actual of a call, aggregate or instantiation.
#pragma once

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Check_And_Update {

// Actuals of procedure calls and of function calls in prefix notation.
void Name_Parameter_Associations(Asis::Element E, Asis::Traverse_Control& Control);
// Components of record aggregates and of aggregates of arrays indexed by
// an enumeration type.
void Name_Aggregate_Associations(Asis::Element E, Asis::Traverse_Control& Control);
// Actuals of package, procedure and function instantiations.
void Name_Instance_Associations(Asis::Element E, Asis::Traverse_Control& Control);

}  // namespace Check_And_Update
