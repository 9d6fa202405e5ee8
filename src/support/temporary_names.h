// Temporary_Names: fresh temporary files.
#pragma once

#include <string>
#include <string_view>

namespace Temporary_Names {

// Creates a new, empty file readable and writable by its owner only, under
// $TMPDIR (or /tmp), whose name ends with Suffix (for instance ".cfg"), and
// returns its path. The name is chosen and the file created in one step, so
// no other process can take the name in between: callers write to the file
// that this call created. Raises UNIX_SUPPORT.ERROR when no file can be made.
std::string Temporary_Name(std::string_view Suffix = "");

}  // namespace Temporary_Names
