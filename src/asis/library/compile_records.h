// The compile record kept beside each compiled unit's .ali in its view's
// library folder, and the test of whether a unit is compiled and current.
//
// A record names the unit file that was compiled, the switches used, a
// digest of the .ali written, and a content digest of every source the
// compilation read: its own sources (the unit file and, for a body, the
// subunits compiled with it) and the sources of the units it depends on.
//
// A unit is consistent when its record and .ali are there, its own sources
// still have the recorded contents, and every unit it depends on still holds
// the record it was compiled against: a dependency that has a record of its
// own must have been compiled from the very contents recorded here; one that
// has none (the runtime, a unit never compiled) must still have them.
// Timestamps play no part (their resolution is one second) and GNAT's
// checksums neither (they ignore layout, which moves every position).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "asis/xref/ali_files.h"

namespace Compile_Records {

// Content digest: 64-bit FNV-1a of the bytes, as 16 lower-case hex digits,
// followed by "-" and the length in bytes.
std::string Digest(const std::string& Bytes);
// The digest of a file's contents; nullopt when it cannot be read.
std::optional<std::string> File_Digest(const std::string& Path);

// A text held once for the life of the process, however often it is
// interned: the records of a library name the same sources and digests
// again and again (every unit depends on the same runtime units).
std::string_view Interned(std::string_view Text);

struct Source_Digest {
  Source_Digest(std::string_view Of_Digest, std::string_view Of_Path)
      : Digest(Interned(Of_Digest)), Path(Interned(Of_Path)) {}
  // Both interned.
  std::string_view Digest;
  std::string_view Path;  // absolute
};

struct Compile_Record {
  std::string Unit_File;  // absolute path of the compiled unit file
  std::vector<std::string> Switches;
  std::string Ali_Digest;
  std::vector<Source_Digest> Own_Sources;   // the unit file first
  std::vector<Source_Digest> Dependencies;  // sources of other units
};

// The record of a successful compile of Unit_File with Switches, which
// wrote Ali (whose contents have the digest Ali_Digest). Each dependency
// line's source is looked up in Search_Directories, in the compiler's order
// (the unit file's own folder first). Throws std::runtime_error when a
// source cannot be found or read.
Compile_Record Make_Record(const std::string& Unit_File, const std::vector<std::string>& Switches,
                           const Ali_Files::Ali_File& Ali, const std::string& Ali_Digest,
                           const std::vector<std::string>& Search_Directories);

// The full path of the source that the compile recorded under the simple
// name an .ali's dependency line gives; "" when it recorded none.
std::string Source_Path(const Compile_Record& Record, const std::string& Simple_File_Name);

// File names in a library folder for a unit file: "p.2.ada" gives
// Folder/p.2.ali and Folder/p.2.rec.
std::string Ali_Path(const std::string& Library_Folder, const std::string& Unit_File);
std::string Record_Path(const std::string& Library_Folder, const std::string& Unit_File);

// Writes the record through a temporary file and a rename, so that a
// reader never sees half a record. Throws std::runtime_error on failure.
void Write(const std::string& Path, const Compile_Record& Record);
// nullopt when the file is missing or not a well-formed record.
std::optional<Compile_Record> Read(const std::string& Path);
// The same record without a copy: the one a run keeps for the file's
// current version; nullptr when Read gives nullopt.
std::shared_ptr<const Compile_Record> Read_Shared(const std::string& Path);

// Where the compiled unit of a unit file is kept: the .ali and record of
// the file itself, or for a subunit those of its library unit's body.
// Empty strings when the file is in no view or a subunit's parent is missing.
struct Compiled_Files {
  std::string Compiled_Unit_File;  // the file whose compile covers it
  std::string Ali;
  std::string Record;
};
Compiled_Files Compiled_Files_Of(const std::string& Unit_File);

// The .ali whose cross-references describe the unit file's current text
// best: for a consistent specification whose body is compiled and
// consistent too, the body's (it covers the specification, the body and its
// subunits); otherwise the file's own (for a subunit, its library body's).
// "" when the file is not consistent.
std::string Covering_Ali(const std::string& Unit_File);

// "" when the unit file is compiled and current; otherwise why not.
std::string Inconsistency(const std::string& Unit_File);
inline bool Is_Consistent(const std::string& Unit_File) { return Inconsistency(Unit_File).empty(); }

}  // namespace Compile_Records
