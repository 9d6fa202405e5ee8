// The inside of an opened library, shared by the library's queries and the
// semantic links: its units, the maps that find them and the caches of
// compiled-unit files.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "asis/library/asis_compilation_units.h"
#include "asis/library/compile_records.h"
#include "asis/xref/ali_files.h"

namespace Asis_Libraries {

struct Library_State {
  std::string name;  // as associated
  std::string parameters;
  bool associated = false;
  bool open = false;

  std::vector<std::string> views;           // the library's own views
  std::vector<std::string> imported_views;  // views they import (units known, not listed)
  std::vector<std::unique_ptr<Asis::Unit_Data>> units;  // every unit record, stable addresses
  std::vector<Asis::Unit_Data*> listed;     // Compilation_Units, in order
  std::map<std::string, Asis::Unit_Data*> by_path;       // source path -> unit
  std::map<std::string, Asis::Unit_Data*> declarations;  // key -> declaration unit
  std::map<std::string, Asis::Unit_Data*> bodies;        // key -> body or subunit
  std::map<std::string, Asis::Unit_Data*> nonexistent;   // kind image + key -> unit
  Asis::Unit_Data* standard = nullptr;

  // The compiler's runtime source folder and, once scanned, its units: the
  // files whose first lines name each unit (in name order), and the file of
  // each unit asked for, once read whole (Runtime_Source).
  bool runtime_scanned = false;
  // (key, simple file name) of every runtime file that names a unit, sorted;
  // the folder has a thousand and more, so they are held without it.
  std::vector<std::pair<std::string, std::string>> runtime_declaration_files;
  std::vector<std::pair<std::string, std::string>> runtime_body_files;
  std::map<std::string, std::string> runtime_declarations;  // key -> path
  std::map<std::string, std::string> runtime_bodies;

  // Caches of compiled-unit files, by path.
  std::map<std::string, std::shared_ptr<const Ali_Files::Ali_File>> alis;
  // Why an .ali of alis could not be read (its reader's message).
  std::map<std::string, std::string> ali_errors;
  std::map<std::string, std::shared_ptr<const Compile_Records::Compile_Record>> records;
};

// The runtime file of the unit of a key: the first file, in name order,
// that holds the unit and lexes; nullptr when there is none or the runtime
// has not been scanned yet (this does not scan it).
const std::string* Runtime_Source(Library_State& state, const std::string& key, bool declaration);

// The .ali at Path (read once); nullptr when it cannot be read.
std::shared_ptr<const Ali_Files::Ali_File> Ali(Library_State& state, const std::string& path);
// Why the .ali at Path could not be read; "" when it was, or was never tried.
std::string Ali_Error(const Library_State& state, const std::string& path);
// The compile record at Path (read once); nullptr when missing.
const Compile_Records::Compile_Record* Record(Library_State& state, const std::string& path);

// The unit whose source is the file at Path: a unit file of the library's
// views or imports, or a runtime source (which becomes a unit of the library
// then). Nil when the file is none of these.
Asis::Compilation_Unit Unit_Of_Source(Library_State& state, const std::string& path);

// The compiler's runtime source folder; "" when the compiler cannot say.
const std::string& Runtime_Directory();
// The folder of the runtime's compiled units (.ali files) beside it.
std::string Runtime_Library_Directory();
// $ZUVE_BASE, or the build's own zuve_base folder when it is unset.
std::string Environment_Base();

}  // namespace Asis_Libraries
