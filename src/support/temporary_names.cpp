/*
 * Creates a uniquely named empty file in the temporary directory and returns its path, leaving it
 * closed for the caller to reopen.
 */
#include "support/temporary_names.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <unistd.h>
#include <vector>

#include "support/unix_support.h"

namespace Temporary_Names {

namespace {

std::string Temporary_Directory() {
  std::string Directory = Unix_Support::Environment_Value("TMPDIR");
  if (Directory.empty() || !Unix_Support::Is_Accessible(Directory)) Directory = "/tmp";
  while (Directory.size() > 1 && Directory.back() == '/') Directory.pop_back();
  return Directory;
}

}  // namespace

std::string Temporary_Name(std::string_view Suffix) {
  // A slash would point into another directory, and a NUL would cut the C string short.
  if (Suffix.find('/') != std::string_view::npos ||
      Suffix.find('\0') != std::string_view::npos || Suffix.size() > INT_MAX) {
    Unix_Support::Raise_Error(EINVAL);
  }
  std::string Template = Temporary_Directory();
  // Only the root still ends in a slash here.
  if (Template != "/") Template += '/';
  Template += "sendrel_XXXXXX";
  Template += Suffix;

  std::vector<char> Name(Template.begin(), Template.end());
  Name.push_back('\0');
  // mkstemps overwrites the six X's in place, so it needs a writable, NUL-terminated buffer.
  const int File = ::mkstemps(Name.data(), static_cast<int>(Suffix.size()));
  if (File < 0) Unix_Support::Raise_Error(errno);
  ::close(File);
  return std::string(Name.data());
}

}  // namespace Temporary_Names
