/*
 * Turns the outcome of a compile into a small text record of content digests, reads such records
 * back, and decides from them whether a unit file is still compiled and current. Make_Record and
 * Write produce a record. Inconsistency judges one by comparing its digests with those of the
 * files as they are now, and Covering_Ali builds on that verdict to choose an .ali. File digests
 * and parsed records come through two process-wide memos, and a verdict is kept together with the
 * file versions it rests on, so repeated questions need not be worked out again.
 */
#include "asis/library/compile_records.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "asis/library/view_layout.h"
#include "support/file_facts.h"

namespace Compile_Records {

namespace {

// Parse_Record compares the first line with this text exactly. Changing it makes every record
// already on disk unreadable, so those units count as not compiled until they are compiled again.
constexpr const char* Record_Header = "sendrel compile record 1";

std::string_view Simple_Name(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// False means that the file could not be opened or that a read failed part way; bytes may then
// hold only a beginning and must not be used. An empty file succeeds with empty bytes.
bool Read_File(const std::string& path, std::string& bytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bytes.clear();
  char buffer[65536];
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal may interrupt the read before any data arrives; that is no error, so the read is
    // repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return ok;
}

// Lets the interned texts be looked up by a view, without a copy.
struct String_Hash {
  using is_transparent = void;
  // Hashes a stored string and a view of equal text alike. Together with is_transparent and
  // std::equal_to<> this is what lets find take a view.
  std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>()(text); }
};

// The error_code form makes a missing or unreachable path give false instead of an exception.
bool Is_Regular(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// The file name minus its "ada" suffix, plus Suffix: p.2.ada -> p.2.ali.
std::string Library_Name(const std::string& folder, const std::string& unit_file, const char* suffix) {
  std::string name(Simple_Name(unit_file));
  // The dot before the suffix stays: "p.2.ada" becomes "p.2.", and adding "ali" gives "p.2.ali". A
  // name without that ending is kept whole and the suffix is added to it.
  if (name.size() > 3 && name.compare(name.size() - 3, 3, "ada") == 0) name.resize(name.size() - 3);
  return folder + "/" + name + suffix;
}

// Whether a dependency line belongs to the compiled unit itself: its own
// source, or a subunit compiled with it.
bool Is_Own(const Ali_Files::Dependency& d, const std::string& main_unit, const std::string& unit_file) {
  if (d.Source_File == Simple_Name(unit_file)) return true;
  // With main unit "p", the name "p.q" passes, while "p.q%s" fails for its '%' and "pq" for the
  // missing dot.
  return d.Unit.find('%') == std::string::npos && d.Unit.size() > main_unit.size() &&
         d.Unit.compare(0, main_unit.size() + 1, main_unit + ".") == 0;
}

// Strict on purpose of the format: an unknown key, a line without a blank, or a missing unit, ali
// or own entry rejects the whole record. The caller then sees no record, never a partial one.
std::optional<Compile_Record> Parse_Record(const std::string& path) {
  std::string bytes;
  if (!Read_File(path, bytes)) return std::nullopt;
  std::istringstream in(bytes);
  std::string line;
  if (!std::getline(in, line) || line != Record_Header) return std::nullopt;
  Compile_Record record;
  // A run keeps the record of every compiled unit it reads: its lists are
  // made to the size they need.
  std::size_t own = 0, dep = 0;
  // Looks only behind newlines, which misses nothing because the first line is the header. Behind
  // the final newline the position equals the size, which compare still accepts.
  for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1)) {
    own += bytes.compare(at + 1, 4, "own ") == 0;
    dep += bytes.compare(at + 1, 4, "dep ") == 0;
  }
  record.Own_Sources.reserve(own);
  record.Dependencies.reserve(dep);
  bool has_ali = false;
  while (std::getline(in, line)) {
    // Only the first blank separates key and value, so switches and paths may contain blanks
    // themselves.
    size_t blank = line.find(' ');
    if (blank == std::string::npos) return std::nullopt;
    std::string key = line.substr(0, blank);
    std::string value = line.substr(blank + 1);
    if (key == "unit") {
      record.Unit_File = value;
    } else if (key == "switch") {
      record.Switches.push_back(value);
    } else if (key == "ali") {
      record.Ali_Digest = value;
      has_ali = true;
    } else if (key == "own" || key == "dep") {
      size_t second = value.find(' ');
      // The digest ends at the first blank and the rest is the path; neither may be empty.
      if (second == std::string::npos || second == 0 || second + 1 >= value.size()) return std::nullopt;
      // The views point into value, which dies with this pass of the loop. The constructor interns
      // both texts, so the stored views outlive it.
      Source_Digest s{std::string_view(value).substr(0, second), std::string_view(value).substr(second + 1)};
      (key == "own" ? record.Own_Sources : record.Dependencies).push_back(std::move(s));
    } else {
      return std::nullopt;
    }
  }
  if (record.Unit_File.empty() || !has_ali || record.Own_Sources.empty()) return std::nullopt;
  return record;
}

std::optional<std::string> Compute_File_Digest(const std::string& path) {
  std::string bytes;
  if (!Read_File(path, bytes)) return std::nullopt;
  return Digest(bytes);
}

std::shared_ptr<const Compile_Record> Compute_Record(const std::string& path) {
  std::optional<Compile_Record> record = Parse_Record(path);
  return record ? std::make_shared<const Compile_Record>(std::move(*record)) : nullptr;
}

// A run asks for the same sources and records again and again (every unit
// depends on the same runtime units): each is read once per version.
File_Facts::Memo<std::optional<std::string>>& Digests() {
  // Built on first use and shared by all callers, so a source named by many records goes through
  // one memo.
  static File_Facts::Memo<std::optional<std::string>> memo(Compute_File_Digest);
  return memo;
}

File_Facts::Memo<std::shared_ptr<const Compile_Record>>& Records() {
  static File_Facts::Memo<std::shared_ptr<const Compile_Record>> memo(Compute_Record);
  return memo;
}

}  // namespace

std::string Digest(const std::string& Bytes) {
  std::uint64_t hash = 14695981039346656037ULL;
  // The bytes must be taken as unsigned: a negative char would be sign-extended and flip the upper
  // bits of the hash. Empty input leaves the start value, giving "cbf29ce484222325-0". Records
  // store this text, so another form would make them all mismatch.
  for (unsigned char c : Bytes) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return std::string(text) + "-" + std::to_string(Bytes.size());
}

std::optional<std::string> File_Digest(const std::string& Path) { return Digests().Get(Path); }

// The returned view stays valid because nothing is erased from the set and its elements do not
// move when it grows. The lock covers both the look-up and the insertion.
std::string_view Interned(std::string_view Text) {
  static std::mutex guard;
  static std::unordered_set<std::string, String_Hash, std::equal_to<>> texts;
  std::lock_guard<std::mutex> lock(guard);
  auto found = texts.find(Text);
  if (found == texts.end()) found = texts.emplace(Text).first;
  return *found;
}

Compile_Record Make_Record(const std::string& Unit_File, const std::vector<std::string>& Switches,
                           const Ali_Files::Ali_File& Ali, const std::string& Ali_Digest,
                           const std::vector<std::string>& Search_Directories) {
  Compile_Record record;
  record.Unit_File = View_Layout::Absolute(Unit_File);
  record.Switches = Switches;
  record.Ali_Digest = Ali_Digest;
  // Empty when the .ali lists no units; Is_Own then recognises the unit file by its file name.
  const std::string main_unit = Ali.Units.empty() ? "" : std::string(Ali.Units.front().Unit.Name);
  auto own_digest = File_Digest(record.Unit_File);
  if (!own_digest) throw std::runtime_error("cannot read " + record.Unit_File);
  record.Own_Sources.push_back({*own_digest, record.Unit_File});
  for (const auto& d : Ali.Dependencies) {
    bool own = Is_Own(d, main_unit, record.Unit_File);
    const std::string source_file(d.Source_File);
    if (own && source_file == Simple_Name(record.Unit_File)) continue;  // already first
    std::string found;
    // A configuration file given by its full path (the naming file).
    if (!source_file.empty() && source_file.front() == '/' && Is_Regular(source_file)) {
      found = View_Layout::Absolute(source_file);
    }
    // Runs over an empty list when the full path was already found. Otherwise the first directory
    // holding the name wins, so the order of the directories decides between sources of the same
    // name.
    for (const auto& dir : found.empty() ? Search_Directories : std::vector<std::string>{}) {
      if (Is_Regular(dir + "/" + source_file)) {
        found = View_Layout::Absolute(dir + "/" + source_file);
        break;
      }
    }
    // A record without this source could not reveal a later change to it, so no record is made at
    // all.
    if (found.empty()) throw std::runtime_error("cannot find the source " + source_file);
    auto digest = File_Digest(found);
    if (!digest) throw std::runtime_error("cannot read " + found);
    (own ? record.Own_Sources : record.Dependencies).push_back({*digest, found});
  }
  return record;
}

std::string Source_Path(const Compile_Record& Record, const std::string& Simple_File_Name) {
  // Asked for every cross-reference followed: the path's end is compared in
  // place.
  if (Simple_File_Name.find('/') != std::string::npos) return "";
  const std::size_t n = Simple_File_Name.size();
  for (const auto* list : {&Record.Own_Sources, &Record.Dependencies}) {
    for (const auto& s : *list) {
      const std::string_view p = s.Path;
      // The match must begin at a path component: "p.1.ada" fits the end of "/v/pp.1.ada", but the
      // character before it is not a slash, so that path is passed over. Own sources are searched
      // before dependencies.
      if (p.size() < n || p.compare(p.size() - n, n, Simple_File_Name) != 0) continue;
      if (p.size() == n || p[p.size() - n - 1] == '/') return std::string(p);
    }
  }
  return "";
}

std::string Ali_Path(const std::string& Library_Folder, const std::string& Unit_File) {
  return Library_Name(Library_Folder, Unit_File, "ali");
}

std::string Record_Path(const std::string& Library_Folder, const std::string& Unit_File) {
  return Library_Name(Library_Folder, Unit_File, "rec");
}

void Write(const std::string& Path, const Compile_Record& Record) {
  std::ostringstream text;
  // Parse_Record relies on this layout: the header, then on each line a key, one blank and the
  // value up to the line's end.
  text << Record_Header << "\n";
  text << "unit " << Record.Unit_File << "\n";
  for (const auto& s : Record.Switches) text << "switch " << s << "\n";
  text << "ali " << Record.Ali_Digest << "\n";
  for (const auto& s : Record.Own_Sources) text << "own " << s.Digest << " " << s.Path << "\n";
  for (const auto& s : Record.Dependencies) text << "dep " << s.Digest << " " << s.Path << "\n";
  const std::string bytes = text.str();

  // The temporary file lies in the target's own folder, so the rename stays within one file system
  // and replaces the old record in one step.
  std::string temp = Path + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) throw std::runtime_error("cannot create a file beside " + Path + ": " + std::strerror(errno));
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write may take only part of the bytes; the loop goes on from done. Stopping early leaves
    // done short, which the test after the loop treats as failure.
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // The contents are forced to disk before the rename gives them the final name.
  bool ok = done == bytes.size() && ::fsync(fd) == 0;
  // Close stands first so that the descriptor is released even when an earlier step failed.
  ok = (::close(fd) == 0) && ok;
  if (!ok || std::rename(temp.c_str(), Path.c_str()) != 0) {
    // Taken before the removal, which may set errno anew.
    std::string why = std::strerror(errno);
    std::remove(temp.c_str());
    throw std::runtime_error("cannot write " + Path + ": " + why);
  }
}

std::optional<Compile_Record> Read(const std::string& Path) {
  std::shared_ptr<const Compile_Record> record = Records().Get(Path);
  if (!record) return std::nullopt;
  return *record;
}

std::shared_ptr<const Compile_Record> Read_Shared(const std::string& Path) { return Records().Get(Path); }

Compiled_Files Compiled_Files_Of(const std::string& Unit_File) {
  Compiled_Files result;
  std::string file = View_Layout::Absolute(Unit_File);
  std::string view = View_Layout::Enclosing_View(file);
  if (view.empty()) return result;
  std::string compiled = View_Layout::Library_Body_File(file);
  if (compiled.empty()) return result;
  std::string folder = View_Layout::Library_Folder(view);
  result.Compiled_Unit_File = compiled;
  result.Ali = Ali_Path(folder, compiled);
  result.Record = Record_Path(folder, compiled);
  return result;
}

namespace {

// The files an answer of Inconsistency rests on, each with the version it
// was read in (none for a file that had no status). The answer holds for as
// long as each file keeps that version; one that rests on a file changed
// within the last tick is not kept (see File_Facts).
struct Reads {
  std::vector<std::pair<std::string, std::optional<File_Facts::Identity>>> Files;
  bool Keep = true;

  void Note(const std::string& Path, const std::optional<File_Facts::Version>& Version) {
    if (Version && !Version->Settled) Keep = false;
    // A file without a status is noted too, so that its later appearance ends the kept answer.
    Files.emplace_back(Path, Version ? std::optional<File_Facts::Identity>(Version->Id) : std::nullopt);
  }
  void Note(const std::string& Path) { Note(Path, File_Facts::Current_Version(Path)); }

  bool Still_Hold() const {
    for (const auto& [path, id] : Files) {
      // Absent then and absent now counts as unchanged. Presence is compared first, so id is
      // dereferenced only when it holds a value.
      const std::optional<File_Facts::Version> now = File_Facts::Current_Version(path);
      if (now.has_value() != id.has_value() || (now && !(now->Id == *id))) return false;
    }
    return true;
  }
};

// Compiled_Files_Of, noting what it read: for a file that is not a
// specification, the file itself (whether it holds a subunit); an answer
// that went up to a subunit's parents (which it finds by their presence) is
// not kept.
Compiled_Files Compiled_Files_Noted(const std::string& File, Reads& Read) {
  if (!View_Layout::Is_Specification_File(File)) Read.Note(File);
  Compiled_Files result = Compiled_Files_Of(File);
  // This also covers the empty answer, whose Compiled_Unit_File is "" and so differs from File.
  if (result.Compiled_Unit_File != File) Read.Keep = false;
  return result;
}

// The tests run from the record to the .ali, the own sources and the dependencies, and the first
// that fails gives the reason. Every file consulted goes into read, since the caller keeps the
// answer only on the strength of that list.
std::string Work_Out_Inconsistency(const std::string& file, Reads& read) {
  Compiled_Files where = Compiled_Files_Noted(file, read);
  if (where.Record.empty()) return file + " is not a unit file of a view";
  std::optional<File_Facts::Version> seen;
  // The version noted is the one that came with the record, not one asked for afterwards, which
  // could belong to newer contents than those judged here.
  std::shared_ptr<const Compile_Record> record = Records().Get(where.Record, seen);
  read.Note(where.Record, seen);
  if (!record) return file + " is not compiled";
  // The record's file name comes from the folder and the simple file name alone, so the full path
  // inside it must be compared as well.
  if (record->Unit_File != where.Compiled_Unit_File) {
    return file + " is compiled from another file, " + record->Unit_File;
  }
  auto ali = Digests().Get(where.Ali, seen);
  read.Note(where.Ali, seen);
  // Catches an .ali and a record that stem from different compiles.
  if (!ali || *ali != record->Ali_Digest) return file + " has no library information of its last compile";

  bool covered = false;
  for (const auto& own : record->Own_Sources) {
    if (own.Path == file) covered = true;
    const std::string own_path(own.Path);
    auto now = Digests().Get(own_path, seen);
    read.Note(own_path, seen);
    // An own source that can no longer be read has no digest and counts as changed.
    if (!now || *now != own.Digest) return own_path + " has changed since it was compiled";
  }
  // Reached, for example, by a subunit added after its body was compiled: the body's record is
  // found and its sources are unchanged, but the subunit is not among them.
  if (!covered) return file + " was not part of the compile of " + record->Unit_File;

  for (const auto& dep : record->Dependencies) {
    // A unit with a record of its own counts by that record: its source may
    // change freely until it is compiled again.
    std::optional<std::string> holds;
    // Suppose p was compiled against q.1.ada with digest D1. If q.1.ada is edited but not
    // compiled, its record still says D1 and p stays current; once it is compiled with D2, p is
    // reported. Only the dependency's record is read, not its own consistency, so there is no
    // recursion.
    const std::string dep_path(dep.Path);
    std::string dep_view = View_Layout::Enclosing_View(dep_path);
    if (!dep_view.empty() && View_Layout::Is_Unit_File(dep_path)) {
      auto dep_files = Compiled_Files_Noted(dep_path, read);
      if (!dep_files.Record.empty()) {
        std::shared_ptr<const Compile_Record> dep_record = Records().Get(dep_files.Record, seen);
        read.Note(dep_files.Record, seen);
        if (dep_record) {
          for (const auto& own : dep_record->Own_Sources) {
            if (own.Path == dep.Path) holds = std::string(own.Digest);
          }
        }
      }
    }
    // Also reached when the dependency's record does not list this source; its present contents
    // then decide.
    if (!holds) {
      holds = Digests().Get(dep_path, seen);
      read.Note(dep_path, seen);
    }
    if (!holds || *holds != dep.Digest) {
      return file + " depends on " + dep_path + ", which has been compiled or changed since";
    }
  }
  return "";
}

}  // namespace

// The key is the absolute path, so different spellings of one file share an answer.
std::string Inconsistency(const std::string& Unit_File) {
  // Asked several times for each unit of a run (its links, the compiles it
  // covers, the analyses): an answer is kept while the files it read keep
  // their versions.
  static std::mutex guard;
  static std::unordered_map<std::string, std::pair<Reads, std::string>> known;
  const std::string file = View_Layout::Absolute(Unit_File);
  {
    std::lock_guard<std::mutex> lock(guard);
    const auto found = known.find(file);
    if (found != known.end() && found->second.first.Still_Hold()) return found->second.second;
  }
  // The lock is not held while the answer is worked out. Two threads may therefore do the same
  // work, and the later one's result is kept.
  Reads read;
  std::string answer = Work_Out_Inconsistency(file, read);
  std::lock_guard<std::mutex> lock(guard);
  if (read.Keep) {
    known.insert_or_assign(file, std::make_pair(std::move(read), answer));
  } else {
    // Drops an older answer that no longer holds, since the new one may not replace it.
    known.erase(file);
  }
  return answer;
}

std::string Covering_Ali(const std::string& Unit_File) {
  const std::string file = View_Layout::Absolute(Unit_File);
  if (!Is_Consistent(file)) return "";
  if (View_Layout::Is_Specification_File(file)) {
    // Six is the length of ".1.ada": "/v/p.1.ada" becomes "/v/p.2.ada".
    std::string body = file.substr(0, file.size() - 6) + ".2.ada";
    std::error_code ec;
    // A body that is missing or not current is passed over, because its cross-references might
    // describe older text; the specification's own .ali then serves.
    if (std::filesystem::is_regular_file(body, ec) && Is_Consistent(body)) return Compiled_Files_Of(body).Ali;
  }
  return Compiled_Files_Of(file).Ali;
}

}  // namespace Compile_Records
