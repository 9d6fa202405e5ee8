// Reading the files and folders of the environment: every line of a text
// file, and the entry names of a directory.
#pragma once

#include <string>
#include <vector>

namespace Directory_Utilities::Environment_Files {

// Every line of a text file (Line_Reader lines), without line feeds. The
// language's I/O exceptions pass (NAME_ERROR for a missing file, USE_ERROR
// for a folder).
std::vector<std::string> Lines_Of(const std::string& File);

// The entry names of a directory as the host lists them ("." and ".."
// included). Raises UNIX_SUPPORT.ERROR when it cannot be read.
std::vector<std::string> Directory_Entries(const std::string& Path);

}  // namespace Directory_Utilities::Environment_Files
