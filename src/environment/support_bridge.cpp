/*
 * Passes text, file and host services of the support library on to the environment modules, mostly
 * as single calls that add nothing or fix an option. Two functions do work of their own: one reads
 * a text file into lines, the other lists a directory through the POSIX calls. Nothing is kept
 * between calls, so they may come in any order, and no error is caught here, so a failure in the
 * library reaches the caller as it was raised.
 */
#include "environment/support_bridge.h"

#include "support/environment_locations.h"
#include "support/string_utilities.h"
#include "support/temporary_names.h"
#include "support/unix_support.h"
#include "support/line_reader.h"
#include "support/text_files.h"
#include "support/text_io.h"
#include "support/text_utilities.h"

#include <dirent.h>

#include <cerrno>
#include <memory>

namespace Directory_Utilities::Support_Bridge {

std::string Trim(std::string_view Text, char Blank) {
  return String_Utilities::Trim(Text, Blank);
}

std::string Upper_Case(std::string_view Text) { return String_Utilities::Upper_Case(Text); }

std::string Lower_Case(std::string_view Text) { return String_Utilities::Lower_Case(Text); }

std::string Capitalize(std::string_view Text) { return String_Utilities::Capitalize(Text); }

bool Equal_Ignoring_Case(std::string_view Left, std::string_view Right) {
  return String_Utilities::Equal(Left, Right, true);
}

bool Contains_Ignoring_Case(std::string_view Pattern, std::string_view Source) {
  return Text_Utilities::Contains(Pattern, Source);
}

long long Hash(std::string_view Text) { return String_Utilities::Hash(Text); }

bool Ends_With(std::string_view Suffix, std::string_view Source) {
  return Text_Utilities::Ends_With(Suffix, Source);
}

bool Starts_With(std::string_view Prefix, std::string_view Source) {
  return Text_Utilities::Starts_With(Prefix, Source);
}

// The end of the file is tested before each read, so an empty file gives an empty vector and
// Get_Line is not asked for a line past the end.
std::vector<std::string> Read_Lines(const std::string& Name) {
  Text_Io::File_Type File;
  Text_Io::Open(File, Name);
  std::vector<std::string> Lines;
  while (!Text_Io::End_Of_File(File)) Lines.push_back(Line_Reader::Get_Line(File));
  Text_Io::Close(File);
  return Lines;
}

std::string Read_File(const std::string& Name, bool Remove_Comments, bool Skip_Empty_Lines,
                      char Separator) {
  return Text_Files::Read_File(Name, Remove_Comments, Skip_Empty_Lines, Separator);
}

std::string Environment_Value(const std::string& Name) {
  return Unix_Support::Environment_Value(Name);
}

bool Is_Accessible(const std::string& Path) { return Unix_Support::Is_Accessible(Path); }

bool Is_Directory(const std::string& Path) { return Unix_Support::Is_Directory(Path); }

bool Is_File(const std::string& Path) { return Unix_Support::Is_File(Path); }

long long Modification_Seconds(const std::string& Path) {
  return Unix_Support::Modification_Seconds(Path);
}

std::string Current_Directory() { return Unix_Support::Current_Directory(); }

std::string Home_Directory() { return Unix_Support::Home_Directory(); }

std::string Temporary_Name(std::string_view Suffix) {
  return Temporary_Names::Temporary_Name(Suffix);
}

std::string Zuve_Base() { return Environment_Locations::Environment_Base(); }

std::vector<std::string> Directory_Entries(const std::string& Path) {
  // Lets unique_ptr close the directory stream on every way out, including the raise after a
  // failed read.
  struct Closer {
    void operator()(DIR* D) const { ::closedir(D); }
  };
  std::unique_ptr<DIR, Closer> Directory(::opendir(Path.c_str()));
  // A null stream means opendir failed. The unique_ptr does not call Closer for null, and errno
  // still holds the reason.
  if (!Directory) Unix_Support::Raise_Error(errno);
  std::vector<std::string> Names;
  // readdir returns null both at the end and on failure, and only a failure sets errno. It is
  // therefore cleared before every call, here and at the foot of the loop, so that a value left by
  // other work is not taken for a read error.
  errno = 0;
  while (const dirent* Entry = ::readdir(Directory.get())) {
    Names.emplace_back(Entry->d_name);
    errno = 0;
  }
  if (errno != 0) Unix_Support::Raise_Error(errno);
  // The names come in the host's order and include "." and "..", which callers must drop
  // themselves.
  return Names;
}

}  // namespace Directory_Utilities::Support_Bridge
