// Names written by a repair at one place of a unit: a text that certainly
// denotes a given entity there, and whether a new declaration of a given
// identifier there would clash with, or hide, a declaration in reach.
//
// What is in reach of a place is the place's own unit and the units whose
// declarative regions enclose it: the specification a body completes, the
// bodies around a subunit's stub, and the parents of a child unit. A
// declaration of those units counts when it is declared in a region around
// the place, before or after it (a statement name in the innermost block
// or body around its statement), so the answers err on the side of "not
// certain": a repair then leaves the place alone rather than write a name
// that means something else or nothing. Use clauses need no look: what
// they make visible never hides what is directly visible.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "asis/syntax/tree.h"

namespace Place_Names {

using Asis::Element;

enum class Preference {
  EXPANDED_FIRST,  // the expanded name when it reaches the entity, else the simple name
  SIMPLE_FIRST,    // the simple name when it denotes the entity, else the expanded name
};

class Place {
 public:
  explicit Place(Element Where);

  // A text that denotes the entity of Defining_Name here:
  // - its expanded name (mixed case, through the library unit) when every
  //   construct around the declaration can be named from here (packages
  //   that are no generics, or constructs that enclose this place) and the
  //   library unit is visible here (this unit, an ancestor or a unit withed
  //   by a unit in reach) under a name nothing in scope here hides;
  // - its simple name when the declaration is directly visible here
  //   (declared before this place in a region that encloses it, or in
  //   Standard) and nothing else in scope here bears the identifier (for
  //   an enumeration literal other enumeration literals may);
  // for an entity of Standard the simple name, or "Standard." and it.
  // Nothing when no text is certain.
  std::optional<std::string> Name_Of(Element Defining_Name, Preference Order) const;

  // A name written at another place around this one (a simple name, or an
  // expanded name by its first part) denotes the same entity here: nothing
  // in scope here but what it denotes bears that identifier, so that no
  // declaration between the two places hides it.
  bool Still_Denotes(Element Written) const;

  // No declaration in scope here bears Identifier (any case), nor one at
  // the top of the body of a package whose specification holds the place:
  // a new declaration of it here neither clashes with nor hides one.
  bool Is_Free(const std::string& Identifier) const;

 private:
  void Add_Unit(Element Point);
  bool Encloses_Place(Element Region) const;
  bool Precedes_Place(Element Declaration) const;
  // The declaration of Defining_Name is in a region around the place, so
  // that it is directly visible there or hides one that would be.
  bool Is_In_Scope(Element Defining_Name) const;
  // A declaration in scope at the place bears Identifier (any case).
  bool Bears(const std::string& Identifier) const;
  bool Is_Directly_Visible(Element Declaration) const;
  bool Only_Declaration(Element Defining_Name, bool Literal) const;
  bool Is_Library_Unit_Visible(const std::string& Full_Name) const;
  bool Can_Expand(Element Declaration) const;

  // The elements around the place, innermost first, in every unit in reach.
  std::vector<Element> Around;
  // Per tree in reach, the element up to which its declarations come before
  // the place; Nil_Element when the whole tree does (a specification).
  std::vector<std::pair<const Asis::Syntax::Tree*, Element>> Points;
  // The defining names in reach, by upper-case identifier.
  std::map<std::string, std::vector<Element>> Names;
  // The full names of the units in reach and of the units they with.
  std::vector<std::string> Unit_Names;
  std::vector<std::string> Withed_Names;
};

}  // namespace Place_Names
