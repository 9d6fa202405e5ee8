// View switch files: "<view>/Policy/Switches" holds named settings of a view
// (for instance COMPILER_KEY).
//
// A line with a colon is an entry: the key is the text before the first ":"
// exactly as written (a blank before the colon is part of the key), the value
// the text after it with blanks trimmed. Keys match regardless of case.
// Lines without a colon are ignored. "INCLUDE" and "INCLUDE_OPTIONAL" entries
// name a further switch file, searched where the line stands; "<view>" in
// their path stands for the view. An include that does not resolve is
// skipped, and so is one that names a file already being searched (a file
// that includes itself, directly or through others).
#pragma once

#include <string>
#include <string_view>

#include "environment/directory_utilities.h"
#include "support/exception_utilities.h"

namespace Switches {

// The view did not resolve or has no switch file.
using No_Switch_File = Exception_Utilities::Named<"SWITCHES.NO_SWITCH_FILE">;
// No entry for the name in the file and its includes.
using No_Value = Exception_Utilities::Named<"SWITCHES.NO_VALUE">;

// The value of switch Name in the switch file of View.
std::string Value(std::string_view Name, const Directory_Utilities::Object& View);
// Searches one switch file and what it includes.
std::string Search_File(std::string_view Name, const Directory_Utilities::Object& File,
                        const Directory_Utilities::Object& View);
// Path with its first "<view>" (any case) and everything before it replaced
// by the view's full name; Path itself when it holds no marker.
std::string Expand_View(std::string_view Path, const Directory_Utilities::Object& View);
// The value of an environment variable, "" when it is not set.
std::string Environment_Value(std::string_view Name);

}  // namespace Switches
