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

#include <array>
#include <climits>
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

class Reader;
struct Stores;

// The strings of the lines below view the file's text store (see
// Ali_File::Text_Store); they stay valid while the Ali_File lives, moved or
// not.
struct Unit_Name {
  std::string_view Name;  // lower case, dotted, without the "%s"/"%b" suffix
  Unit_Part Part = Unit_Part::SPECIFICATION;
};

// W (explicit with), Y (limited with) or Z (implicit with of the runtime).
struct With_Line {
  char Kind = 'W';
  Unit_Name Unit;
  std::string_view Source_File;  // empty when GNAT wrote none (generic or no body)
  std::string_view Ali_File;
  std::vector<std::string_view> Attributes;
};

struct Unit_Line {
  Unit_Name Unit;
  std::string_view Source_File;
  std::string_view Version;  // GNAT's 8-hex-digit unit version
  std::vector<std::string_view> Attributes;
  std::vector<With_Line> Withs;
};

struct Dependency {
  std::string_view Source_File;  // simple name; a configuration file (-gnatec) by its full path
  std::string_view Unit;         // "p%s", "p%b", "p.sub"; empty when absent
  // For a source with a Source_Reference pragma, the file it names; the
  // cross-reference section of that source carries this name.
  std::string_view Reference_File;
  std::string_view Time_Stamp() const { return {time_stamp_.data(), time_stamp_.size()}; }  // YYYYMMDDHHMMSS, UTC
  std::string_view Checksum() const { return {checksum_.data(), checksum_.size()}; }  // 8 hex digits over the tokens

 private:
  friend class Reader;
  // Of fixed length: held in place.
  std::array<char, 14> time_stamp_{};
  std::array<char, 8> checksum_{};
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

// The empty chain, for links and references in no instantiation.
const Instance_Chain& No_Instance();

// An .ali holds fewer entities, references and type links than this.
inline constexpr std::int32_t Max_Entries = INT32_MAX;

// Dependency numbers are held in 15 bits: an .ali has at most this many
// dependency lines.
inline constexpr int Max_Dependencies = (1 << 15) - 1;

// A run keeps every type link of every .ali it reads: a link is sixteen
// bytes, the names of Standard's entities and the rare instantiations held
// by the Ali_File (see Ali_File::Standard_Name and Type_Instance).
struct Type_Link {
  Type_Link_Kind Kind = Type_Link_Kind::TYPE_OF;
  char Entity_Kind = ' ';  // may differ from the target's own kind letter
  std::uint16_t File = 0;  // 1 .. Max_Dependencies; 0 for an entity of Standard
  int Line = 0;
  int Column = 0;
  // For an entity of Standard: 1 + the index of its name among the file's
  // standard names; 0 when the link points at a declaration (File, Line,
  // Column).
  std::uint16_t Standard = 0;
  // Whether the file holds the instantiation the declaration lies in.
  bool Has_Instance = false;
};
static_assert(sizeof(Type_Link) == 16);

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

// Lines and columns of references are held in 23 and 16 bits: GNAT's
// columns stop at 32767; an .ali with a reference beyond either is refused
// as malformed.
inline constexpr int Max_Reference_Line = (1 << 23) - 1;
inline constexpr int Max_Reference_Column = (1 << 16) - 1;

// A run keeps every reference of every .ali it reads: a reference is eight
// bytes, its rare parts apart.
struct Reference {
  int Line : 24 = 0;  // 1 .. Max_Reference_Line
  // b c d e E i k l m p P r R s t w x z, or a formal's mode mark > < = ^
  char Kind : 8 = 'r';
  std::uint16_t Column = 0;  // GNAT column
  std::uint16_t File : 15 = 0;  // 1 .. Max_Dependencies
  // Whether the file holds parts of it (see Ali_File::Reference_Convention
  // and Reference_Instance).
  bool Has_Parts : 1 = false;
};
static_assert(sizeof(Reference) == 8);

// The rare links of an entity.
struct Entity_Links {
  // For an instantiation: where the generic unit is declared.
  Instance_Position Instance_Of;
  // For a renaming of a simple name: where the renamed name stands in the
  // renaming declaration (same file as the entity).
  int Renamed_Line = 0;
  int Renamed_Column = 0;
};

// A run keeps every entity of every .ali it reads: its name, type links,
// references and rare links are held by the Ali_File's stores, one for all
// its entities, and the entity holds where its own begin there (they end
// where the next entity's begin). An entity lives in its file's store and
// is used there, never copied.
class Entity {
 public:
  Entity() = default;
  Entity(Entity&&) noexcept = default;
  Entity& operator=(Entity&&) noexcept = default;
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  ~Entity() = default;

  // Where the defining name stands.
  int File : 24 = 0;
  char Kind : 8 = ' ';  // GNAT's entity letter (K, U, V, E, n, i, ...)
  int Line = 0;
  std::uint16_t Column = 0;  // GNAT column
  bool Library_Level : 1 = false;
  bool Has_Instance_Of : 1 = false;
  bool Has_Renaming : 1 = false;

  // As cased at its definition; operators keep their quotes ("\"+\""),
  // character literals are the three bytes of the literal ("'x'").
  std::string_view Name() const;
  std::span<const Type_Link> Types() const;
  std::span<const Reference> References() const;
  // For an instantiation (Has_Instance_Of): where the generic unit is declared.
  Instance_Position Instance_Of() const;
  // For a renaming of a simple name (Has_Renaming): where the renamed name
  // stands in the renaming declaration (same file as the entity).
  int Renamed_Line() const;
  int Renamed_Column() const;

 private:
  friend class Reader;
  friend struct Ali_File;
  const Entity* Next() const;  // nullptr for the last of the file
  const Entity_Links& Links() const;
  std::uint32_t name_ = 0;
  std::uint32_t types_ = 0;
  std::uint32_t references_ = 0;
  const Stores* stores_ = nullptr;
};
static_assert(sizeof(Entity) == 32);

struct Xref_Section {
  int File = 0;  // the dependency whose declarations follow
  std::string_view File_Name;
  std::span<const Entity> Entities;  // a part of Ali_File::Entities
};

// What the entities view; held apart from the Ali_File so that moving the
// file leaves it where it is.
struct Stores {
  std::vector<Entity> Entities;  // of all sections, in the order of the file
  std::vector<char> Names;       // the entities' names
  std::vector<Type_Link> Types;
  std::vector<Reference> References;
  // The rare links of entities, by the entity's index in Entities,
  // ascending.
  std::vector<std::pair<std::uint32_t, Entity_Links>> Links;
  // The rare parts of references, by the reference's index in References,
  // ascending.
  std::vector<std::pair<std::uint32_t, Reference_Parts>> Parts;
  // The instantiations of type links, by the link's index in Types,
  // ascending.
  std::vector<std::pair<std::uint32_t, Instance_Chain>> Type_Instances;
  // The distinct names of Standard's entities that type links name.
  std::vector<std::string_view> Standard_Names;
  // The text of the unit, with and dependency lines' strings, section file
  // names and standard names.
  std::vector<char> Text;
};

inline const Entity* Entity::Next() const {
  const Entity* next = this + 1;
  return next == stores_->Entities.data() + stores_->Entities.size() ? nullptr : next;
}
inline std::string_view Entity::Name() const {
  const Entity* next = Next();
  return {stores_->Names.data() + name_, (next ? next->name_ : stores_->Names.size()) - name_};
}
inline std::span<const Type_Link> Entity::Types() const {
  const Entity* next = Next();
  return std::span<const Type_Link>(stores_->Types).subspan(types_, (next ? next->types_ : stores_->Types.size()) - types_);
}
inline std::span<const Reference> Entity::References() const {
  const Entity* next = Next();
  return std::span<const Reference>(stores_->References)
      .subspan(references_, (next ? next->references_ : stores_->References.size()) - references_);
}
inline Instance_Position Entity::Instance_Of() const { return Links().Instance_Of; }
inline int Entity::Renamed_Line() const { return Links().Renamed_Line; }
inline int Entity::Renamed_Column() const { return Links().Renamed_Column; }

// Moved, never copied: its lines and entities view its stores.
struct Ali_File {
  Ali_File() : stores_(std::make_unique<Stores>()) {}
  Ali_File(Ali_File&&) noexcept = default;
  Ali_File& operator=(Ali_File&&) noexcept = default;
  Ali_File(const Ali_File&) = delete;
  Ali_File& operator=(const Ali_File&) = delete;

  std::string Name;  // the name it was read under, for diagnoses
  std::string Version;  // the V line's text, e.g. "GNAT Lib v12"
  std::vector<std::string_view> Arguments;  // A lines
  bool Compile_Errors = false;         // "CE" on the P line
  std::vector<Unit_Line> Units;  // body first when the ali covers both parts
  std::vector<Dependency> Dependencies;
  std::vector<Xref_Section> Sections;

  // The entities of all sections, in the order of the file.
  std::span<const Entity> Entities() const { return stores_->Entities; }
  // The references of all entities, each entity's in one run.
  std::span<const Reference> References() const { return stores_->References; }

  // Source file name of dependency number File (1-based).
  std::string_view Source_Of(int File) const;
  // The convention and external name of a reference of pragma Import or
  // Export; nullptr for any other reference. R is one of this file's.
  const Convention_Names* Reference_Convention(const Reference& R) const;
  // The instantiation a reference of this file lies in; empty for most.
  const Instance_Chain& Reference_Instance(const Reference& R) const;
  // The dependency number of a source file name, 0 when absent.
  int File_Number_Of(std::string_view Source_File) const;
  // The entity whose reference R (one of this file's) is.
  const Entity& Entity_Of(const Reference& R) const;
  // The lower-case name of the entity of Standard that a type link of this
  // file names ("integer", "any type"); empty when it names a declaration.
  std::string_view Standard_Name(const Type_Link& T) const;
  // The instantiation that the declaration a type link of this file names
  // lies in; empty for most.
  const Instance_Chain& Type_Instance(const Type_Link& T) const;

 private:
  friend class Reader;
  const Reference_Parts* Parts_Of(const Reference& R) const;
  std::unique_ptr<Stores> stores_;
};

// Parses the text of an .ali; Name is used in diagnoses only.
Ali_File Parse(std::string_view Text, const std::string& Name);

// Reads and parses the .ali at Path.
Ali_File Read(const std::string& Path);

}  // namespace Ali_Files
