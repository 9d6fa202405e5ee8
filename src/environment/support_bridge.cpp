#include "environment/support_bridge.h"

#include <dirent.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <memory>

namespace Directory_Utilities::Support_Bridge {

namespace {

// Latin-1 case maps: letters are the characters whose upper and lower
// mappings differ.
unsigned char Upper_Char(unsigned char C) {
  if ((C >= 'a' && C <= 'z') || (C >= 0xE0 && C <= 0xFE && C != 0xF7)) return C - 0x20;
  return C;
}

unsigned char Lower_Char(unsigned char C) {
  if ((C >= 'A' && C <= 'Z') || (C >= 0xC0 && C <= 0xDE && C != 0xD7)) return C + 0x20;
  return C;
}

}  // namespace

std::string Trim(std::string_view Text, char Blank) {
  std::size_t First = 0;
  std::size_t Last = Text.size();
  while (First < Last && Text[First] == Blank) ++First;
  while (Last > First && Text[Last - 1] == Blank) --Last;
  return std::string(Text.substr(First, Last - First));
}

std::string Upper_Case(std::string_view Text) {
  std::string Result(Text);
  for (char& C : Result) C = static_cast<char>(Upper_Char(static_cast<unsigned char>(C)));
  return Result;
}

std::string Lower_Case(std::string_view Text) {
  std::string Result(Text);
  for (char& C : Result) C = static_cast<char>(Lower_Char(static_cast<unsigned char>(C)));
  return Result;
}

std::string Capitalize(std::string_view Text) {
  std::string Result(Text);
  bool Word_Start = true;
  for (char& C : Result) {
    const auto U = static_cast<unsigned char>(C);
    C = static_cast<char>(Word_Start ? Upper_Char(U) : Lower_Char(U));
    const auto N = static_cast<unsigned char>(C);
    Word_Start = Upper_Char(N) == Lower_Char(N);
  }
  return Result;
}

bool Equal_Ignoring_Case(std::string_view Left, std::string_view Right) {
  if (Left.size() != Right.size()) return false;
  for (std::size_t I = 0; I < Left.size(); ++I) {
    if (Upper_Char(static_cast<unsigned char>(Left[I])) !=
        Upper_Char(static_cast<unsigned char>(Right[I])))
      return false;
  }
  return true;
}

bool Contains_Ignoring_Case(std::string_view Pattern, std::string_view Source) {
  return Upper_Case(Source).find(Upper_Case(Pattern)) != std::string::npos;
}

long long Hash(std::string_view Text) {
  long long H = 0;
  long long Group = 0;
  int In_Group = 0;
  for (char C : Text) {
    Group = Group * 256 + static_cast<unsigned char>(C);
    if (++In_Group == 3) {
      H = (H * 211 + Group) % 10098131;
      Group = 0;
      In_Group = 0;
    }
  }
  return H * 211 + Group;
}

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
  if (!In) throw Io_Error(Name);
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

Io_Error::Io_Error(const std::string& File) : std::runtime_error("NAME_ERROR"), File_(File) {}

Unix_Error::Unix_Error() : std::runtime_error("UNIX_SUPPORT.ERROR") {}

}  // namespace Directory_Utilities::Support_Bridge
