// The Modify_Renaming repair: applies the renaming-modifications policy
// (Rename_Map) to every simple name that leads, directly or through a chain
// of renaming declarations, to a listed declaration. It rewrites the
// reference (through the renamed entity's full name, or through the renaming
// name), and as the listed operation asks adds a renaming declaration and a
// with clause to the unit or comments out the renaming declaration.
#pragma once

#include <string>

#include "asis/asis_declarations.h"
#include "asis/asis_kinds.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/syntax/tree.h"

namespace Check_And_Update {

void Modify_Renaming(Asis::Element E, Asis::Traverse_Control& Control);

}  // namespace Check_And_Update

namespace Modify_Renaming_Parts {

using Asis::Element;

// Any renaming declaration.
using Asis_Declarations::Is_Renaming_Declaration;
// The name stands in a with, use or use type clause (directly or as part of
// a selected component there).
bool In_Context_Clause(Element Name);
// The name is part of the renamed entity of the renaming declaration around it.
bool In_Renamed_Entity_Name(Element Name);
// The selected component whose selector is the name; else the name.
Element Full_Reference(Element Name);
// The area holds a renaming declaration of the declaration whose names are
// the renaming name (without regard to case).
bool Has_Renaming_Declaration(Element Area, Element Declaration, const std::string& Renaming_Name);
// The text of a renaming declaration named Renaming_Name for the
// declaration ("package Io renames Ada.Text_Io;").
std::string Renaming_Declaration_Text(Element Declaration, const std::string& Renaming_Name);
// The line before which a new with clause of the unit goes.
int With_Insertion_Line(Asis::Compilation_Unit Unit);

}  // namespace Modify_Renaming_Parts
