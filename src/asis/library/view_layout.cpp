/*
 * Answers questions about views from path strings, folder listings and the first words of Ada
 * sources. Paths are mostly brought to the form given by Absolute first, so that later tests can
 * work on plain text. Two recursive walks gather lists: Import_Walk goes from view to view through
 * configuration files, and Collect goes down through folders; each checks what it has already met,
 * which is what makes it end. Word_Scanner tells whether a source is a subunit, and
 * Library_Body_File uses that answer to climb to the parent body.
 */
#include "asis/library/view_layout.h"

#include "environment/switches.h"
#include "environment/configuration_utilities.h"
#include "environment/directory_utilities.h"
#include "environment/path_names.h"
#include "support/file_facts.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace View_Layout {

namespace {

// Both suffixes are six characters long, and the functions that test or cut unit file names use
// the number 6 directly. A suffix of another length means changing them too.
constexpr const char* Spec_Suffix = ".1.ada";
constexpr const char* Body_Suffix = ".2.ada";

bool Ends_With(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Simple_Name(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The error_code form makes a missing or unreachable path answer false instead of throwing;
// Is_Regular does the same.
bool Is_Directory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool Is_Regular(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// Appends the imports of a view to result, each one followed by its own imports. The starting view
// is not added at first, but a cycle can bring it in: if A imports B and B imports A, the walk
// from A gives B, A.
void Import_Walk(const std::string& view, std::vector<std::string>& result) {
  std::vector<std::string> direct;
  for (const char* file : {"/Imports/Mutual_Description.cfg", "/Imports/Description.cfg"}) {
    std::string config = view + file;
    if (!Is_Regular(config)) continue;
    for (const auto& m : Configuration_Members(config)) {
      if (Is_Directory(m) && std::find(direct.begin(), direct.end(), m) == direct.end()) direct.push_back(m);
    }
  }
  for (const auto& i : direct) {
    // Tested here and not while direct is filled, because walking an earlier import may have added
    // this one meanwhile.
    if (std::find(result.begin(), result.end(), i) != result.end()) continue;
    // Added before the recursion, so that a view which leads back to this one finds it in result
    // and stops.
    result.push_back(i);
    Import_Walk(i, result);
  }
}

// The folders a walk has entered, by device and inode: a folder reached
// again through a symbolic link (a loop, or a second way to it) is not
// walked again, so that every walk ends.
using Entered_Folders = std::set<std::pair<dev_t, ino_t>>;

// True when the folder is met for the first time. stat follows symbolic links, so a link and its
// target give the same device and inode. A folder that stat cannot read counts as new and is not
// recorded.
bool Enter(const std::string& folder, Entered_Folders& entered) {
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0) return true;
  return entered.insert({status.st_dev, status.st_ino}).second;
}

// The folders (or the unit files) below a folder the walk has entered.
void Collect(const std::string& folder, bool directories, std::vector<std::string>& out, Entered_Folders& entered) {
  std::error_code ec;
  std::vector<std::string> entries;
  // An error ends the listing without throwing, and the entries read so far are kept. Names are
  // gathered and sorted before the descent because the file system promises no order.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    // Leaves out hidden files and folders alike, which also keeps a view's library folder out of
    // the walk.
    if (name.empty() || name[0] == '.') continue;
    entries.push_back(it->path().string());
  }
  std::sort(entries.begin(), entries.end());
  for (const auto& e : entries) {
    if (Is_Directory(e)) {
      if (!Enter(e, entered)) continue;
      // A folder goes before the folders below it, so the result is in top-down order.
      if (directories) out.push_back(e);
      Collect(e, directories, out, entered);
    } else if (!directories && Is_Unit_File(e) && Is_Regular(e)) {
      out.push_back(e);
    }
  }
}

// A minimal scan of an Ada source's beginning: words, with comments,
// strings and character literals skipped.
class Word_Scanner {
 public:
  explicit Word_Scanner(std::string text) : text_(std::move(text)) {}

  // The next word (lower case), ";" for a semicolon, "" at the end. Other
  // delimiters are skipped.
  std::string Next() {
    while (i_ < text_.size()) {
      char c = text_[i_];
      if (c == '-' && i_ + 1 < text_.size() && text_[i_ + 1] == '-') {
        while (i_ < text_.size() && text_[i_] != '\n') ++i_;
      } else if (c == '"') {
        // A string also ends at a line end, so an unclosed quote cannot swallow the rest of the
        // source. A doubled quote inside a string reads as two strings side by side, with the same
        // effect.
        ++i_;
        while (i_ < text_.size() && text_[i_] != '"' && text_[i_] != '\n') ++i_;
        ++i_;
      } else if (c == '\'' && i_ + 2 < text_.size() && text_[i_ + 2] == '\'') {
        // Skips all three characters of a literal such as ';', which would otherwise count as a
        // semicolon. The tick in T'Class has no second tick two places on, so it is passed over
        // alone.
        i_ += 3;
      } else if (c == ';') {
        ++i_;
        return ";";
      } else if (std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 128) {
        // Bytes from 128 up count as letters, so an accented identifier stays one word in Latin-1
        // and in UTF-8.
        size_t start = i_;
        while (i_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[i_])) || text_[i_] == '_' ||
                                      static_cast<unsigned char>(text_[i_]) >= 128)) {
          ++i_;
        }
        return Lower(text_.substr(start, i_ - start));
      } else {
        ++i_;
      }
    }
    return "";
  }

 private:
  std::string text_;
  size_t i_ = 0;
};

// Each suffix has four characters, so the length test refuses a folder named just ".wrk".
bool Is_View_Folder_Name(std::string_view name) {
  auto ends = [name](std::string_view suffix) {
    return name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
  };
  return name.size() > 4 && (ends(".wrk") || ends(".rel") || ends(".rss"));
}

// Whether an absolute path is already in its normal form: no empty, "." or
// ".." segment and no "/" at the end. Most paths asked about are.
bool Is_Normal_Absolute(const std::string& path) {
  if (path.size() < 2 || path.front() != '/' || path.back() == '/') return false;
  // Each round looks at the segment between one slash and the next. In "/a/../b" the first segment
  // "a" passes and the second, "..", gives false.
  for (size_t slash = 0; slash != std::string::npos; slash = path.find('/', slash + 1)) {
    size_t next = path.find('/', slash + 1);
    std::string_view segment(path.data() + slash + 1, (next == std::string::npos ? path.size() : next) - slash - 1);
    if (segment.empty() || segment == "." || segment == "..") return false;
  }
  return true;
}

// The first word outside the context clause decides: "with A; use A; separate (P)" gives true,
// while "with A; package P" gives false. An empty source gives false.
bool Scan_Subunit_Source(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  Word_Scanner scan(text.str());
  for (std::string w = scan.Next(); !w.empty(); w = scan.Next()) {
    if (w == "with" || w == "use" || w == "pragma" || w == "limited" || w == "private") {
      // The rest of a context item, up to its semicolon.
      while (!w.empty() && w != ";") w = scan.Next();
      continue;
    }
    return w == "separate";
  }
  return false;
}

}  // namespace

std::string Absolute(const std::string& Path) {
  // An empty path stays empty instead of becoming the current directory.
  if (Path.empty() || Is_Normal_Absolute(Path)) return Path;
  std::error_code ec;
  fs::path p = fs::absolute(Path, ec);
  if (ec) p = Path;
  // Normalizing keeps a final slash: "/a/./b/../c/" becomes "/a/c/", and the loop then leaves
  // "/a/c". The root "/" keeps its slash.
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

bool Is_View_Name(const std::string& Path) { return Is_View_Folder_Name(Simple_Name(Absolute(Path))); }

std::string Enclosing_View(const std::string& Path) {
  const std::string path = Absolute(Path);
  // The folders above, innermost first: each ends before a "/".
  for (size_t end = path.rfind('/'); end != std::string::npos && end > 0; end = path.rfind('/', end - 1)) {
    // For "/p/v.wrk/sub/a.1.ada" the folders tried are "/p/v.wrk/sub" and then "/p/v.wrk", which
    // is returned. Path itself is not tried, even when it names a view.
    std::string_view folder(path.data(), end);
    size_t slash = folder.rfind('/');
    if (Is_View_Folder_Name(slash == std::string_view::npos ? folder : folder.substr(slash + 1))) {
      return std::string(folder);
    }
  }
  return "";
}

std::string Library_Folder(const std::string& View) { return View + "/" + Library_Folder_Name; }

std::vector<std::string> Configuration_Members(const std::string& Config) {
  namespace DU = Directory_Utilities;
  std::vector<std::string> members;
  for (const DU::Object& o : DU::To_Vector(DU::Configuration_Utilities::Members(DU::Path_Names::Resolve(Config)))) {
    members.push_back(Absolute(DU::Name(o)));
  }
  return members;
}

std::vector<std::string> Imports(const std::string& View) {
  std::vector<std::string> result;
  Import_Walk(Absolute(View), result);
  return result;
}

// Value is left unchanged when the result is false. Exceptions other than the two caught here pass
// on to the caller.
bool Switch_Value(const std::string& View, const std::string& Name, std::string& Value) {
  try {
    Value = Switches::Value(Name, Directory_Utilities::Path_Names::Resolve(View));
    return true;
  } catch (const Switches::No_Switch_File&) {
  } catch (const Switches::No_Value&) {
  }
  return false;
}

bool Is_Ada95_View(const std::string& View) {
  std::string value;
  if (!Switch_Value(View, "COMPILER_KEY", value)) return true;
  return Lower(value).find("ada95") != std::string::npos;
}

std::vector<std::string> Source_Directories(const std::string& View) {
  std::vector<std::string> dirs{Absolute(View)};
  Entered_Folders entered;
  // The top folder is recorded before the walk, so a link below that leads back to it is not
  // listed as a second source folder.
  Enter(dirs.front(), entered);
  // The first argument refers into dirs, which Collect also extends. This holds because Collect
  // reads its folder argument only before its first push_back, which may move the strings.
  Collect(dirs.front(), true, dirs, entered);
  return dirs;
}

std::vector<std::string> Unit_Files(const std::string& Folder) {
  std::vector<std::string> files;
  Entered_Folders entered;
  Enter(Absolute(Folder), entered);
  Collect(Absolute(Folder), false, files, entered);
  return files;
}

bool Is_Specification_File(const std::string& Path) {
  std::string name = Simple_Name(Path);
  // More than six characters means at least one stands before the suffix, so ".1.ada" alone is no
  // specification file.
  return name.size() > 6 && Ends_With(name, Spec_Suffix);
}

bool Is_Unit_File(const std::string& Path) {
  std::string name = Simple_Name(Path);
  return name.size() > 6 && (Ends_With(name, Spec_Suffix) || Ends_With(name, Body_Suffix));
}

std::string Unit_Name_Of(const std::string& Path) {
  std::string name = Simple_Name(Path);
  return Is_Unit_File(Path) ? name.substr(0, name.size() - 6) : "";
}

bool Is_Subunit_Source(const std::string& Path) {
  // Asked for every dependency of every unit whose consistency is checked.
  static File_Facts::Memo<bool> memo(Scan_Subunit_Source);
  return memo.Get(Path);
}

std::string Library_Body_File(const std::string& Path) {
  // Example: if "a.b.c.2.ada" is a subunit, the next file is "a.b.2.ada" in the same folder; if
  // that is a subunit too, "a.2.ada" follows and is returned once it proves to be none. A
  // specification ends the loop before its source is scanned.
  std::string file = Absolute(Path);
  // Each step drops one name segment, so the walk ends.
  while (!Is_Specification_File(file) && Is_Subunit_Source(file)) {
    std::string unit = Unit_Name_Of(file);
    size_t dot = unit.rfind('.');
    // A subunit whose file name has no dot names no parent, so there is nowhere to climb.
    if (dot == std::string::npos) return "";
    std::string parent = fs::path(file).parent_path().string() + "/" + unit.substr(0, dot) + Body_Suffix;
    if (!Is_Regular(parent)) return "";
    file = parent;
  }
  return file;
}

}  // namespace View_Layout
