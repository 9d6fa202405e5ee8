#include "environment/support_bridge.h"

#include "support/string_utilities.h"

#include <dirent.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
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
  return Pattern.empty() || String_Utilities::Index(Pattern, Source, true) > 0;
}

long long Hash(std::string_view Text) { return String_Utilities::Hash(Text); }

bool Ends_With(std::string_view Suffix, std::string_view Source) {
  return !Suffix.empty() && Suffix.size() <= Source.size() &&
         Source.substr(Source.size() - Suffix.size()) == Suffix;
}

bool Starts_With(std::string_view Prefix, std::string_view Source) {
  return !Prefix.empty() && Prefix.size() <= Source.size() &&
         Source.substr(0, Prefix.size()) == Prefix;
}

std::vector<std::string> Read_Lines(const std::string& Name) {
  std::ifstream In(Name);
  if (!In) throw Language_Exceptions::Name_Error(Name);
  std::vector<std::string> Lines;
  std::string Line;
  while (std::getline(In, Line)) Lines.push_back(Line);
  return Lines;
}

std::string Read_File(const std::string& Name, bool Remove_Comments, bool Skip_Empty_Lines,
                      char Separator) {
  std::string Result;
  for (const std::string& Raw : Read_Lines(Name)) {
    const std::string Trimmed = Trim(Raw);
    const std::size_t P = Raw.find("--");
    if (Skip_Empty_Lines && Trimmed.empty()) continue;
    if (Remove_Comments && P != std::string::npos) {
      if (P == 0) continue;
      const std::string Kept = Trim(std::string_view(Raw).substr(0, P));
      if (Kept.empty()) continue;
      Result += Kept;
    } else {
      Result += Raw;
    }
    Result += Separator;
  }
  return Result;
}

std::string Environment_Value(const std::string& Name) {
  const char* Value = std::getenv(Name.c_str());
  return Value == nullptr ? std::string() : std::string(Value);
}

bool Is_Accessible(const std::string& Path) { return ::access(Path.c_str(), F_OK) == 0; }

bool Is_Directory(const std::string& Path) {
  struct stat Status {};
  if (::stat(Path.c_str(), &Status) != 0) throw Unix_Error();
  return S_ISDIR(Status.st_mode);
}

bool Is_File(const std::string& Path) {
  struct stat Status {};
  if (::stat(Path.c_str(), &Status) != 0) throw Unix_Error();
  return S_ISREG(Status.st_mode);
}

long long Modification_Seconds(const std::string& Path) {
  struct stat Status {};
  if (::stat(Path.c_str(), &Status) != 0) return 0;
  return static_cast<long long>(Status.st_mtime);
}

std::string Current_Directory() {
  std::unique_ptr<char, decltype(&std::free)> Name(::getcwd(nullptr, 0), &std::free);
  if (!Name) throw Unix_Error();
  return Name.get();
}

std::string Home_Directory() {
  const passwd* Entry = ::getpwuid(::getuid());
  if (Entry == nullptr || Entry->pw_dir == nullptr) throw Unix_Error();
  return Entry->pw_dir;
}

std::string Temporary_Name() {
  std::string Directory = Environment_Value("TMPDIR");
  if (Directory.empty()) Directory = "/tmp";
  std::string Template = Directory + "/sendrel_XXXXXX";
  const int Descriptor = ::mkstemp(Template.data());
  if (Descriptor < 0) throw Unix_Error();
  ::close(Descriptor);
  return Template;
}

std::string Zuve_Base() { return Environment_Value("ZUVE_BASE"); }

std::vector<std::string> Directory_Entries(const std::string& Path) {
  struct Closer {
    void operator()(DIR* D) const { ::closedir(D); }
  };
  std::unique_ptr<DIR, Closer> Directory(::opendir(Path.c_str()));
  if (!Directory) throw Unix_Error();
  std::vector<std::string> Names;
  errno = 0;
  while (const dirent* Entry = ::readdir(Directory.get())) {
    Names.emplace_back(Entry->d_name);
    errno = 0;
  }
  if (errno != 0) throw Unix_Error();
  return Names;
}

}  // namespace Directory_Utilities::Support_Bridge
