// Reader of the library information files (.ali) that GNAT 12 writes for a
// compiled unit: the units of the compilation with their with clauses, the
// source files the compilation depended on (with GNAT's checksums), and the
// cross-reference section, which tells for every name that GNAT resolved the
// declaration it denotes.
//
// File numbers in an .ali are local to that file: number N is the N-th
// dependency (D) line. Every position below carries such a number; use
// `Ali_File::Source_Of` to turn it into a source file name.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/exception_utilities.h"

namespace Ali_Files {

// A malformed or unreadable .ali. The diagnosis names the file and the line.
class Format_Error : public Exception_Utilities::Ada_Exception {
 public:
  static constexpr std::string_view Full_Name = "ALI_FILES.FORMAT_ERROR";
  explicit Format_Error(std::string diagnosis) : Ada_Exception(Full_Name, std::move(diagnosis)) {}
  const std::string& Diagnosis() const noexcept { return Message(); }
};

// A unit named in a U, W, Y or Z line: "p.q%s" is the specification of P.Q,
// "p.q%b" its body; a name without "%" is a subunit.
enum class Unit_Part { SPECIFICATION, BODY, SUBUNIT };

struct Unit_Name {
  std::string Name;  // lower case, dotted, without the "%s"/"%b" suffix
  Unit_Part Part = Unit_Part::SPECIFICATION;
};

// W (explicit with), Y (limited with) or Z (implicit with of the runtime).
struct With_Line {
  char Kind = 'W';
  Unit_Name Unit;
  std::string Source_File;  // empty when GNAT wrote none (generic or no body)
  std::string Ali_File;
  std::vector<std::string> Attributes;
};

struct Unit_Line {
  Unit_Name Unit;
  std::string Source_File;
  std::string Version;  // GNAT's 8-hex-digit unit version
  std::vector<std::string> Attributes;
  std::vector<With_Line> Withs;
};

struct Dependency {
  std::string Source_File;  // simple name; a configuration file (-gnatec) by its full path
  std::string Time_Stamp;   // YYYYMMDDHHMMSS, UTC
  std::string Checksum;     // 8 hex digits over the tokens of the source
  std::string Unit;         // "p%s", "p%b", "p.sub"; empty when absent
  // For a source with a Source_Reference pragma, the file it names; the
  // cross-reference section of that source carries this name.
  std::string Reference_File;
};

// One level of a generic instantiation: the instantiation at (File, Line).
struct Instance_Position {
  int File = 0;
  int Line = 0;
};
// In the order GNAT writes the brackets: the innermost instantiation first,
// each one lying in an instance of the next.
using Instance_Chain = std::vector<Instance_Position>;

// What a type link in {} <> () says about the entity.
enum class Type_Link_Kind : std::uint8_t {
  TYPE_OF,     // {T}: type of an object, parent of a subtype, result type
  PARENT,      // <T>: parent of a derived type, progenitor, or the
               //      subprogram that an overriding subprogram overrides
  DESIGNATED,  // (T): designated type of an access type, component type
};

// A run keeps every reference and type link of every .ali it reads, and
// only a few lie in an instantiation or name a convention: those parts are
// held apart, behind a pointer that is null for all the others.
template <class Parts>
class Rare {
 public:
  Rare() = default;
  Rare(const Rare& other) : parts_(other.parts_ ? std::make_unique<Parts>(*other.parts_) : nullptr) {}
  Rare(Rare&&) noexcept = default;
  Rare& operator=(const Rare& other) {
    if (this != &other) parts_ = other.parts_ ? std::make_unique<Parts>(*other.parts_) : nullptr;
    return *this;
  }
  Rare& operator=(Rare&&) noexcept = default;
  ~Rare() = default;

  const Parts* Get() const { return parts_.get(); }
  Parts& Make() {
    if (!parts_) parts_ = std::make_unique<Parts>();
    return *parts_;
  }

 private:
  std::unique_ptr<Parts> parts_;
};

// The empty chain, for links and references in no instantiation.
const Instance_Chain& No_Instance();

struct Type_Link {
  Type_Link_Kind Kind = Type_Link_Kind::TYPE_OF;
  char Entity_Kind = ' ';  // may differ from the target's own kind letter
  int File = 0;
  int Line = 0;
  int Column = 0;
  // A predefined entity of Standard, by its lower-case name ("integer");
  // empty when the link points at a declaration (File, Line, Column).
  std::string Standard_Name;

  const Instance_Chain& Instance() const { return In_Instance.Get() ? *In_Instance.Get() : No_Instance(); }
  Rare<Instance_Chain> In_Instance;
};

// What a pragma Import or Export gives at its reference: <c,ext_name>.
struct Convention_Names {
  std::string Language;       // the convention, e.g. "c"
  std::string External_Name;  // the external name
};

// The rare parts of a reference, held by the Ali_File (see
// Ali_File::Reference_Convention and Reference_Instance).
struct Reference_Parts {
  std::optional<Convention_Names> Convention;
  Instance_Chain Instance;
};

// Dependency numbers are held in 24 bits: an .ali has at most this many
// dependency lines.
inline constexpr int Max_Dependencies = (1 << 23) - 1;

// A run keeps every reference of every .ali it reads: a reference is sixteen
// bytes, its rare parts apart.
struct Reference {
  int Line = 0;
  int Column = 0;    // GNAT column
  int File : 24 = 0;  // 1 .. Max_Dependencies
  // b c d e E i k l m p P r R s t w x z, or a formal's mode mark > < = ^
  char Kind : 8 = 'r';
  // 1 + the index of its parts in the file's Reference_Parts_Store; 0 when
  // it has none.
  std::uint32_t Parts = 0;
};

struct Entity {
  // Where the defining name stands.
  int File = 0;
  int Line = 0;
  int Column = 0;
  char Kind = ' ';  // GNAT's entity letter (K, U, V, E, n, i, ...)
  bool Library_Level = false;
  // For an instantiation: where the generic unit is declared.
  bool Has_Instance_Of = false;
  // For a renaming of a simple name: where the renamed name stands in the
  // renaming declaration (same file as the entity).
  bool Has_Renaming = false;
  Instance_Position Instance_Of;
  int Renamed_Line = 0;
  int Renamed_Column = 0;
  // As cased at its definition; operators keep their quotes ("\"+\""),
  // character literals are the three bytes of the literal ("'x'").
  // The name, type links and references are held by the Ali_File, one
  // store each for all its entities, and viewed from here.
  std::string_view Name;
  std::span<const Type_Link> Types;
  std::span<const Reference> References;
};

struct Xref_Section {
  int File = 0;  // the dependency whose declarations follow
  std::string File_Name;
  std::vector<Entity> Entities;
};

// Moved, never copied: its entities view its stores.
struct Ali_File {
  Ali_File() = default;
  Ali_File(Ali_File&&) noexcept = default;
  Ali_File& operator=(Ali_File&&) noexcept = default;
  Ali_File(const Ali_File&) = delete;
  Ali_File& operator=(const Ali_File&) = delete;

  std::string Name;  // the name it was read under, for diagnoses
  std::string Version;  // the V line's text, e.g. "GNAT Lib v12"
  std::vector<std::string> Arguments;  // A lines
  bool Compile_Errors = false;         // "CE" on the P line
  std::vector<Unit_Line> Units;  // body first when the ali covers both parts
  std::vector<Dependency> Dependencies;
  std::vector<Xref_Section> Sections;
  // What the entities of the sections view (the names in a vector, whose
  // bytes stay where they are when the file is moved).
  std::vector<char> Name_Store;
  std::vector<Type_Link> Type_Store;
  std::vector<Reference> Reference_Store;

  std::vector<Reference_Parts> Reference_Parts_Store;

  // Source file name of dependency number File (1-based).
  const std::string& Source_Of(int File) const;
  // The convention and external name of a reference of pragma Import or
  // Export; nullptr for any other reference.
  const Convention_Names* Reference_Convention(const Reference& R) const;
  // The instantiation a reference lies in; empty for most.
  const Instance_Chain& Reference_Instance(const Reference& R) const;
  // The dependency number of a source file name, 0 when absent.
  int File_Number_Of(std::string_view Source_File) const;
};

// Parses the text of an .ali; Name is used in diagnoses only.
Ali_File Parse(std::string_view Text, const std::string& Name);

// Reads and parses the .ali at Path.
Ali_File Read(const std::string& Path);

}  // namespace Ali_Files
