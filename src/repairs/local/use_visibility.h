// Names that a use clause makes visible, written so that they stay legal
// without it: the visibility service's no-use-clause policy
// (semantics/visibility.h, "Names without use clauses"), and the run state
// of the repairs that use it.
//
// Shared by the repairs that take use clauses out of a unit: qualified
// references and operator renames.
#pragma once

#include <string>

#include "semantics/visibility.h"

namespace Use_Visibility {

using Asis::Element;
using Visibility::Actual_Type;
using Visibility::Box_Default_Instantiation;
using Visibility::Can_Add_With;
using Visibility::Clause_Packages;
using Visibility::Denoted_Declaration;
using Visibility::Find_In_Scope;
using Visibility::Holding_Package;
using Visibility::Is_Directly_Visible;
using Visibility::Is_Instance_Of;
using Visibility::Name_At;
using Visibility::Naming;
using Visibility::No_Instance_Problem;
using Visibility::Prefix_For;
using Visibility::Type_Name_For;
using Visibility::Unjudged_Scope_Unit;
using Visibility::With_Insertion_Line;

// ---------------------------------------------------------------------------
// Run state of the repairs that use these names

// Registers the line "with Unit_Name;" above the context clause of Place's
// unit (Check_And_Update's current object), once per unit and run. Raises
// Object_Updates' overlapping-update error when the engine refuses it.
void Add_With_Clause(Element Place, const std::string& Unit_Name);

}  // namespace Use_Visibility
