// Configuration files: a ".cfg" text file that names a set of views, one path
// per line. Lines are trimmed of blanks; a line starting with "#" is a
// comment, an empty line is skipped; every other line is resolved like any
// path (relative to the current directory, not to the file). An entry that
// is itself a ".cfg" file is read in its place; every other entry is a
// member, whether or not it resolves.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "environment/directory_utilities.h"

namespace Directory_Utilities::Configuration_Utilities {

// A configuration (or one it names) that cannot be read, or that names
// itself again through its nested configurations. what() is the full name;
// File() tells which file failed and Reason() why.
class Configuration_Open_Failure : public std::runtime_error {
 public:
  Configuration_Open_Failure(std::string File, std::string Reason);
  const std::string& File() const { return File_; }
  const std::string& Reason() const { return Reason_; }

 private:
  std::string File_;
  std::string Reason_;
};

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
