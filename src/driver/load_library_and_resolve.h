// Unit resolution: turns the command's designator text and optional
// configuration name into the list of Ada units to repair, and opens the
// program library in which they are compiled (the one view of the units, a
// temporary configuration of their views, or the named configuration).
// Units that the configuration policy excludes are left out.
#pragma once

#include <string>
#include <string_view>

#include "environment/directory_utilities.h"
#include "support/exception_utilities.h"

namespace Load_Library_And_Resolve {

using Directory_Utilities::Object;
using Directory_Utilities::Object_List;

// A refusal that has been logged; handled inside the module.
using Check_Failure = Exception_Utilities::Named<"LOAD_LIBRARY_AND_RESOLVE.CHECK_FAILURE">;

inline constexpr const char* Excluded_Units_File = "/excluded_units";

// Resolves the designators, opens the library and fills Units. Answers
// False, after logging why, when the designators or the configuration are
// refused or the library cannot be opened; Units must not be used then.
// With Quiet the progress and exclusion notes are not written.
bool Load_Library_And_Resolve(std::string_view Units_Text, std::string_view Configuration_Name,
                              Object_List& Units, bool Quiet);

// The steps, visible for their own tests.

// Logs every object of a class that cannot be repaired; True when any was
// refused.
bool Classify_Units(Object_List List);
// The list with each configuration replaced by its member views, each
// object once.
Object_List Expand_Units(Object_List List);
// Each view followed by every view it imports, each once.
Object_List Collect_Views(Object_List Views);
// Raises Check_Failure, after its message, when two views belong to one
// subsystem.
void Check_Duplicate_Views(Object_List Views, std::string_view Prefix);
// Raises Check_Failure, after one message per view, when views are missing
// from the configuration's members.
void Check_Views_In_Configuration(Object_List Members, Object_List Views);

// Start-up, and tear-down, which removes the temporary configuration file.
void Initialize();
void Finalize();

}  // namespace Load_Library_And_Resolve
