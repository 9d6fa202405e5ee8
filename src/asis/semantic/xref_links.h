// The semantic links of one compilation unit: GNAT's cross-reference
// information (the .ali that covers the unit's current text) mapped onto the
// unit's tree. Every name element at a position that the .ali lists (a
// reference, or the definition itself) is linked to the .ali entity; the
// forms the parser could not decide alone are settled from what the names
// denote.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "asis/library/asis_compilation_units.h"
#include "asis/xref/ali_files.h"

namespace Xref_Links {

struct Link {
  const Ali_Files::Entity* entity = nullptr;
  // The reference at the node's position; nullptr when the node is the
  // entity's own defining name.
  const Ali_Files::Reference* reference = nullptr;
};

// The links of a unit's name nodes, sorted by node. The run keeps the links
// of every unit it reads, thousands a unit, so a link is held in eight bytes
// with its node, in one array rather than in a hash table's nodes: the index
// of its reference in the .ali (whose entity the .ali finds), or for a
// defining name the index of its entity. A look-up is a binary search.
class Link_Table {
 public:
  // Starts a table of links into ALI, which must outlive the table.
  void Start(const Ali_Files::Ali_File& ali);
  // Adds a link for node N; the first one added for a node is kept. The
  // entity and reference are ALI's own, the reference one of the entity's.
  void Add(std::uint32_t n, Link link);
  // Ends the adding: sorts the links and gives back the room left over.
  void Seal();
  // The link of node N; none when it has none.
  std::optional<Link> Find(std::uint32_t n) const;
  std::size_t Size() const { return entries_.size(); }

 private:
  // Marks the index of an entity (a defining name's link).
  static constexpr std::uint32_t Definition = 1u << 31;
  struct Entry {
    std::uint32_t node;
    std::uint32_t target;  // a reference's index, or Definition | an entity's index
  };
  const Ali_Files::Ali_File* ali_ = nullptr;
  std::vector<Entry> entries_;  // ascending by node once sealed
};

struct Unit_Links {
  std::shared_ptr<const Ali_Files::Ali_File> ali;
  std::string ali_path;
  std::string record_path;  // "" for a runtime unit (no compile record)
  int file_number = 0;  // the unit's source among the .ali's dependencies
  Link_Table links;  // name node -> entity
  // Unique_Type_Named's index, made on its first question: each type
  // entity's name in lower case, with the entity, or nullptr for a name
  // that more than one type entity has.
  mutable std::optional<std::unordered_map<std::string, const Ali_Files::Entity*>> type_names;
};

// Builds the unit's links and settles its provisional forms; called once
// when the unit's tree is first built. A unit whose compile is not current
// gets none (unit.links_error says why).
void Attach(Asis::Unit_Data& unit);

// Fills unit.name_nodes and unit.xref_line_offset from the tree.
void Index_Names(Asis::Unit_Data& unit);

// The single-token name node of the unit at a position of its
// cross-references; No_Node when none.
std::uint32_t Name_Node_At(const Asis::Unit_Data& unit, int line, int gnat_column);

// The one type entity of the .ali named Name (any case); nullptr when there
// is none or more than one. GNAT leaves some names of types derived from
// private types unrecorded; a type cannot be overloaded, so a unique type of
// that name among the compilation's entities is the one they denote.
const Ali_Files::Entity* Unique_Type_Named(const Unit_Links& links, std::string_view name);

// Whether GNAT's entity letter is that of a type or subtype.
bool Is_Type_Letter(char letter);

}  // namespace Xref_Links
