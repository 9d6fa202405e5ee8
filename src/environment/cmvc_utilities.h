// Views and what they import and export.
//
// A view records its imports in two configuration files of its own,
// "Imports/Description.cfg" and "Imports/Mutual_Description.cfg", and
// publishes export sets as "Exports/<set>.exd" files (one unit-file path
// relative to the view per line).
#pragma once

#include <string>
#include <string_view>

#include "environment/directory_utilities.h"

namespace Directory_Utilities::Cmvc_Utilities {

inline constexpr const char* Imports_Description = "Description.cfg";
inline constexpr const char* Mutual_Imports_Description = "Mutual_Description.cfg";

// The views View imports: the mutual imports first (with Include_Mutual),
// then the others, each once. With Transitive, depth first in order of first
// visit over every view reachable through imports (View itself only when an
// import cycle leads back to it). Raises CONFIGURATION_OPEN_FAILURE when a
// visited view has no readable "Imports/Description.cfg" (or, with
// Include_Mutual, "Imports/Mutual_Description.cfg").
Object_List Imports(const Object& View, bool Transitive, bool Include_Mutual);

// The unit files of the export set Set_Name of View; "all_units" (any case)
// stands for every specification file below the view. An empty list that is
// not all good when the view or the set file does not resolve.
Object_List Export_Set(const Object& View, std::string_view Set_Name);

// The most recently modified view of a subsystem (the first in name order
// among equals); Nil_Object when the object is not a subsystem or has none.
Object Latest_View(const Object& Subsystem);
// For each direct import of View, the latest view of its subsystem.
Object_List Latest_Imports(const Object& View);
// For each direct import of View, the member of Config in the import's
// subsystem, when there is one.
Object_List Configured_Imports(const Object& View, const Object& Config);
// The views of List whose View_Kind_Of is Kind, each once.
Object_List Views_Of_Kind(Object_List List, View_Kind Kind);
// The load view of a subsystem, looked up by its ".@'c(load_view)"
// designator; Nil_Object when that designator names no view.
Object Load_View(const Object& Subsystem);

}  // namespace Directory_Utilities::Cmvc_Utilities
