/*
 * Reads text files into lines and directories into entry names, both complete in memory before
 * returning. Failures leave as exceptions, so callers never receive a partial result.
 */
#include "environment/environment_files.h"

#include <dirent.h>

#include <cerrno>
#include <memory>

#include "support/line_reader.h"
#include "support/text_io.h"
#include "support/unix_support.h"

namespace Directory_Utilities::Environment_Files {

std::vector<std::string> Lines_Of(const std::string& File) {
  Text_Io::File_Type Input;
  Text_Io::Open(Input, File);
  std::vector<std::string> Lines;
  while (!Text_Io::End_Of_File(Input)) Lines.push_back(Line_Reader::Get_Line(Input));
  Text_Io::Close(Input);
  return Lines;
}

std::vector<std::string> Directory_Entries(const std::string& Path) {
  // Owning the handle this way closes the directory on the exception paths too.
  struct Closer {
    void operator()(DIR* D) const { ::closedir(D); }
  };
  std::unique_ptr<DIR, Closer> Directory(::opendir(Path.c_str()));
  if (!Directory) Unix_Support::Raise_Error(errno);
  std::vector<std::string> Names;
  // readdir returns null both at the end and on failure, and only errno tells them apart. It is
  // cleared before each call because storing a name may itself change it.
  errno = 0;
  while (const dirent* Entry = ::readdir(Directory.get())) {
    Names.emplace_back(Entry->d_name);
    errno = 0;
  }
  if (errno != 0) Unix_Support::Raise_Error(errno);
  return Names;
}

}  // namespace Directory_Utilities::Environment_Files
