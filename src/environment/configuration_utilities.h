// Configuration files: a ".cfg" text file that names a set of views, one path
// per line. Lines are trimmed of blanks; a line starting with "#" is a
// comment, an empty line is skipped; every other line is resolved like any
// path (relative to the current directory, not to the file). An entry that
// is itself a ".cfg" file is read in its place; every other entry is a
// member, whether or not it resolves.
#pragma once

#include <string>
#include <vector>

#include "environment/directory_utilities.h"
#include "support/exception_utilities.h"

namespace Directory_Utilities::Configuration_Utilities {

// A configuration (or one it names) that cannot be read, or that names
// itself again through its nested configurations; the message tells which
// file and why.
using Configuration_Open_Failure = Exception_Utilities::Named<
    "DIRECTORY_UTILITIES.CONFIGURATION_UTILITIES.CONFIGURATION_OPEN_FAILURE">;

// Every member, nested configurations expanded where they stand, in file
// order, duplicates and bad members kept; cursor on the first member.
Object_List Members(const Object& Config);
// Appends the members of Config to Sequence.
void Read_Configuration(const Object& Config, std::vector<Object>& Sequence);
// The enclosing subsystem of each member, in member order.
Object_List Subsystems(const Object& Config);
// "GOOD <name>" or "BAD  <name>" and a line feed for each member.
std::string Image(const Object& Config);
// The first member whose enclosing subsystem is Subsystem; Nil_Object when
// none.
Object Member_In_Subsystem(const Object& Config, const Object& Subsystem);

}  // namespace Directory_Utilities::Configuration_Utilities
