// The few support-library services the environment objects rely on, reached
// through one place so that every module of this folder uses them alike.
// Internal to src/environment/; other subsystems call the support library
// directly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/exception_utilities.h"
#include "support/unix_support.h"

namespace Directory_Utilities::Support_Bridge {

// Texts.
std::string Trim(std::string_view Text, char Blank = ' ');
std::string Upper_Case(std::string_view Text);
std::string Lower_Case(std::string_view Text);
std::string Capitalize(std::string_view Text);
bool Equal_Ignoring_Case(std::string_view Left, std::string_view Right);
bool Contains_Ignoring_Case(std::string_view Pattern, std::string_view Source);
long long Hash(std::string_view Text);
bool Ends_With(std::string_view Suffix, std::string_view Source);
bool Starts_With(std::string_view Prefix, std::string_view Source);

// Whole-file reading: kept lines, each followed by Separator; "--" comments
// cut when Remove_Comments, blank lines dropped when Skip_Empty_Lines.
// Raises NAME_ERROR when the file cannot be opened.
std::string Read_File(const std::string& Name, bool Remove_Comments, bool Skip_Empty_Lines,
                      char Separator);

// Every line of a text file, without line terminators. Raises NAME_ERROR
// when the file cannot be opened.
std::vector<std::string> Read_Lines(const std::string& Name);

// Host services.
std::string Environment_Value(const std::string& Name);
bool Is_Accessible(const std::string& Path);
bool Is_Directory(const std::string& Path);  // raises UNIX_SUPPORT.ERROR when Path has no status
bool Is_File(const std::string& Path);       // raises UNIX_SUPPORT.ERROR when Path has no status
long long Modification_Seconds(const std::string& Path);
std::string Current_Directory();
std::string Home_Directory();
std::string Temporary_Name(std::string_view Suffix);
std::string Zuve_Base();
std::vector<std::string> Directory_Entries(const std::string& Path);  // raises UNIX_SUPPORT.ERROR

// A failed POSIX service.
using Unix_Error = Unix_Support::Error;

}  // namespace Directory_Utilities::Support_Bridge
