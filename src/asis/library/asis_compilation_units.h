// Compilation units of an opened library and the queries about them.
//
// A library (Asis_Libraries) is opened on a view folder or on a configuration
// file naming views. Its compilation units are the unit files of those views
// (".1.ada" declarations, ".2.ada" bodies and subunits, one unit per file),
// the predefined package Standard (our own source text) and the compiler's
// runtime units, which are read only when asked for by name or reached
// through a cross-reference. A unit's Unique_Name is the full path of its
// source file; predefined units are presented as files below
// $ZUVE_BASE/ada ("standard.1.ada", "ada.text_io.1.ada", ...).
//
// Units are parsed lazily, once per run, each into its own tree. A unit whose
// compile is current also gets its semantic links (see
// asis/semantic/xref_links.h) when its tree is first built, so that every
// element handed out already has its settled form.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Asis_Libraries {
class Library;
struct Library_State;
}  // namespace Asis_Libraries

namespace Xref_Links {
struct Unit_Links;
}

namespace Asis {

// The classes of compilation units.
enum class Unit_Classes : std::uint8_t {
  A_PUBLIC_DECLARATION,
  A_PUBLIC_BODY,
  A_PUBLIC_DECLARATION_AND_BODY,
  A_PRIVATE_DECLARATION,
  A_PRIVATE_BODY,
  A_SEPARATE_BODY,
  NOT_A_CLASS,
};
std::string_view Image(Unit_Classes c) noexcept;

// Which relation Related_Compilation_Units follows.
enum class Relation_Kinds : std::uint8_t {
  ANCESTORS,     // parents of a child unit, up to the root library unit
  DESCENDANTS,   // child units, at any depth
  SUPPORTERS,    // units the unit depends on semantically (transitively)
  DEPENDENTS,    // units that depend on the unit semantically (transitively)
  FAMILY,        // declaration, body and subunits, at any depth
  NEEDED_UNITS,  // supporters with their bodies and subunits: a whole program
};

// What the library knows of one unit. Compilation_Unit values point at these;
// the library keeps them for as long as it is open.
struct Unit_Data {
  Asis_Libraries::Library_State* library = nullptr;
  std::string unique_name;  // full path of the source file as presented
  std::string source_path;  // the file read; "" for Standard and nonexistent units
  std::string key;          // lower-case expanded name ("p.q" for p.q.2.ada)
  bool declaration_file = true;  // a ".1.ada" unit (or a runtime ".ads")
  bool predefined = false;       // Standard or a runtime unit
  bool standard = false;
  // Units that the library knows only by name (a body or subunit that a
  // unit calls for but that does not exist) have this kind preset.
  Compilation_Unit_Kinds preset_kind = Compilation_Unit_Kinds::NOT_A_COMPILATION_UNIT;

  // Filled when the tree is first needed.
  bool loaded = false;
  std::string load_error;  // why the unit could not be read or parsed
  std::shared_ptr<Syntax::Tree> tree;
  // The single-token name nodes of the tree (identifier, operator symbol,
  // character literal, defining name), one for each token that forms one,
  // in the order of their tokens. Built with the tree; only a few tokens
  // are names, so a look-up by token is a binary search here rather than
  // a table over all tokens.
  std::vector<std::uint32_t> name_nodes;
  // Physical line = cross-reference line + this; not 0 only for a source
  // with pragma Source_Reference, whose references count the lines of the
  // file it names.
  int xref_line_offset = 0;
  std::string text_digest;  // Compile_Records::Digest of the text parsed; "" until needed
  std::shared_ptr<Xref_Links::Unit_Links> links;  // nullptr: no current compile
  std::string links_error;                        // why there are no links
  // The unit of each file number of the links' .ali (index File - 1), kept
  // once found: nullptr when the library holds none. The semantic queries
  // follow every cross-reference through it.
  std::vector<std::optional<Unit_Data*>> units_of_files;
};

// A compilation unit of an opened library (a small value); Nil when null.
struct Compilation_Unit {
  Unit_Data* data = nullptr;
  bool Is_Nil() const { return data == nullptr; }
  friend bool operator==(const Compilation_Unit&, const Compilation_Unit&) = default;
};
inline constexpr Compilation_Unit Nil_Compilation_Unit{};

}  // namespace Asis

namespace Asis_Libraries {

// The library object: associated with a name (a view folder or a
// configuration file), then opened. Not copyable; the units it hands out
// live until it is closed.
class Library {
 public:
  Library();
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  Library_State* State() const { return state_.get(); }

 private:
  friend void Associate(Library&, const std::string&, const std::string&);
  friend void Open(Library&);
  friend void Close(Library&);
  friend void Dissociate(Library&);
  std::unique_ptr<Library_State> state_;
};

// Associates the library with a view folder or configuration file.
void Associate(Library& library, const std::string& name, const std::string& parameters = "");
// Opens the associated library: finds its views and their unit files.
// Raises ASIS_FAILED (ENVIRONMENT_ERROR) when the name is neither a view nor
// a readable configuration, and ASIS_INAPPROPRIATE_LIBRARY when the library
// is not associated or already open.
void Open(Library& library);
// Closes the library; its units and elements are no longer valid.
void Close(Library& library);
void Dissociate(Library& library);
bool Is_Open(const Library& library);
// The name the library was associated with.
std::string Name(const Library& library);

// Counts the openings and closings of libraries. An element (a tree and a
// node) stands for the same construct only while this count stays: a closed
// library's trees are freed and their addresses taken again. What is kept
// per element is dropped when the count moves (Asis::Element_Memo).
std::uint64_t Generation();
// Whether the tree is that of a unit of an open library (not one made on
// the side, such as an implicit declaration's or a test's own).
bool Is_Library_Tree(const Asis::Syntax::Tree* tree);

}  // namespace Asis_Libraries

namespace Asis_Compilation_Units {

using Asis::Compilation_Unit;
using Asis::Compilation_Unit_Kinds;
using Asis::Element;
using Asis_Libraries::Library;

// All units of the library's views, in view order and file-name order within
// a view. Standard and the runtime units are not among them.
std::vector<Compilation_Unit> Compilation_Units(const Library& library);

// The library unit (declaration, or a subprogram body that is its own
// declaration) of an expanded name, any case; Standard and the runtime units
// are found too. Nil when there is none.
Compilation_Unit Library_Unit(const std::string& name, const Library& library);
// The body of an expanded name; for a subunit name ("p.q" of separate (P)
// procedure Q) the subunit. Nil when there is none.
Compilation_Unit Secondary_Unit(const std::string& name, const Library& library);

Compilation_Unit_Kinds Unit_Kind(Compilation_Unit unit);
Asis::Unit_Classes Unit_Class(Compilation_Unit unit);
// The unit's expanded name as its source writes it ("Ada.Text_IO");
// "Standard" for Standard.
std::string Unit_Full_Name(Compilation_Unit unit);
inline std::string Name(Compilation_Unit unit) { return Unit_Full_Name(unit); }
// Full path of the unit's source file.
std::string Unique_Name(Compilation_Unit unit);
std::string Text_Name(Compilation_Unit unit);

bool Is_Nil(Compilation_Unit unit);
bool Is_Identical(Compilation_Unit left, Compilation_Unit right);
bool Is_Subunit(Compilation_Unit unit);
bool Is_Child_Unit(Compilation_Unit unit);
bool Is_Predefined(Compilation_Unit unit);
bool Exists(Compilation_Unit unit);

// The declaration of a body (A_NONEXISTENT_LIBRARY_UNIT when it is missing;
// the body itself for a subprogram body without declaration); a
// declaration gives itself.
Compilation_Unit Corresponding_Declaration(Compilation_Unit unit);
Compilation_Unit Corresponding_Library_Unit(Compilation_Unit unit);
// The body of a declaration (A_NONEXISTENT_SECONDARY_UNIT when a body is
// required but missing, Nil when none is required); a body gives itself.
Compilation_Unit Corresponding_Body(Compilation_Unit unit);
// The subunits of a body or subunit, in the order of its stubs; a stub
// without subunit gives an A_NONEXISTENT_SUBUNIT unit.
std::vector<Compilation_Unit> Subunits(Compilation_Unit unit);
// The body (or subunit) that a subunit's separate clause names.
Compilation_Unit Corresponding_Subunit_Parent_Body(Compilation_Unit unit);
inline Compilation_Unit Subunit_Parent(Compilation_Unit unit) { return Corresponding_Subunit_Parent_Body(unit); }
// The parent library unit of a child unit; Standard for a root library unit.
Compilation_Unit Corresponding_Parent_Declaration(Compilation_Unit unit);
// For a child unit its parent declaration, Nil otherwise.
Compilation_Unit Child_Parent(Compilation_Unit unit);
// The child units (declarations, and bodies without declaration) of a
// library package declaration.
std::vector<Compilation_Unit> Corresponding_Children(Compilation_Unit unit);
inline std::vector<Compilation_Unit> Children(Compilation_Unit unit) { return Corresponding_Children(unit); }

// The compile of the unit is current (see Compile_Records). Standard and the
// runtime units are always consistent; nonexistent units never.
bool Is_Consistent(Compilation_Unit unit);
// Why the semantic information of a unit whose text parsed is missing (its
// compile is not current, or its .ali cannot be read); "" when it is there.
std::string Semantic_Information_Error(Compilation_Unit unit);

// Units that depend semantically on the unit (its .ali dependency lines name
// the unit's source), directly or not, in library order.
std::vector<Compilation_Unit> Dependents(Compilation_Unit unit);
// Units the unit depends on, directly or not.
std::vector<Compilation_Unit> Supporters(Compilation_Unit unit);
// The library units that the unit's with clauses name, in order (a name
// that is no unit of the library is left out).
std::vector<Compilation_Unit> Referenced_Units(Compilation_Unit unit);
std::vector<Compilation_Unit> Related_Compilation_Units(const std::vector<Compilation_Unit>& units,
                                                       Asis::Relation_Kinds relation);

// The syntax tree of the unit (parsed on first use); raises ASIS_FAILED
// (USE_ERROR) when the unit has no text or its text does not parse.
const Asis::Syntax::Tree& Tree_Of(Compilation_Unit unit);
Element Unit_Declaration(Compilation_Unit unit);
std::vector<Element> Context_Clause_Elements(Compilation_Unit unit, bool include_pragmas = false);
std::vector<Element> Compilation_Pragmas(Compilation_Unit unit);

// The unit whose tree holds the element; Nil for Nil_Element or an element
// of a tree that no open library holds.
Compilation_Unit Enclosing_Compilation_Unit(Element element);

}  // namespace Asis_Compilation_Units
