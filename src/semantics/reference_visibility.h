// What a reference sees of the declaration it denotes: whether that
// declaration is seen from the reference's unit without a with clause, and
// whether the reference reaches into a generic unit from outside.
#pragma once

#include "asis/syntax/tree.h"

namespace Reference_Visibility {

using Asis::Element;

// The declaration the reference denotes is seen from the reference's unit
// without a with clause: it lies in that unit, in the specification of that
// body, in the parent or an ancestor of that subunit (Through_Subunit_Parent),
// or in an ancestor of that child unit (Through_Parent_Unit). False for a nil
// reference and for one that denotes nothing.
bool Is_Visible_Without_With(Element Reference, bool Through_Subunit_Parent, bool Through_Parent_Unit);

// The reference lies outside every generic unit and denotes something
// declared inside one.
bool Refers_Into_Generic(Element Reference);

}  // namespace Reference_Visibility
