// The visibility service: what a name denotes at a place of a unit, whether
// a new declaration of an identifier there would clash with or hide one in
// reach, and how to write an entity there. Every repair that writes a name
// asks here (docs/visibility.md says which query answers what).
//
// What is in reach of a place is the place's own unit and the units whose
// declarative regions enclose it: the specification a body completes, the
// bodies around a subunit's stub, and the parents of a child unit. The
// part of that reach that does not depend on the place (the chain of units,
// the defining names of each, the units they name in with clauses) is built
// once per unit and kept until a library opens or closes: every repair of a
// run that asks about places of one unit shares it.
//
// A declaration of a unit in reach counts when it is declared in a region
// around the place, before or after it (a statement name in the innermost
// block or body around its statement), so the answers err on the side of
// "not certain": a repair then leaves the place alone rather than write a
// name that means something else or nothing. Use clauses need no look for
// hiding: what they make visible never hides what is directly visible.
//
// Every answer is an Answer: the text (or entity) found, or the reason why
// there is none.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "asis/syntax/tree.h"

namespace Visibility {

using Asis::Element;

// ---- Building blocks --------------------------------------------------------

// E lies in the package Standard (an implicit declaration: its type does).
bool Is_In_Standard(Element E);

// Item comes before Place in one text: Item ends before Place starts, by
// token position (a clause on the same line as Place, ending before it,
// counts). False for elements of different texts.
bool Comes_Before(Element Item, Element Place);

// Name is Prefix or the name of a unit below it ("A" for "A.B"), case
// ignored.
bool Names_Or_Below(std::string_view Name, std::string_view Prefix);

// The package a package renaming renames, through further renamings; any
// other declaration as it is. A chain that comes back to a renaming it has
// passed renames nothing: Nil_Element.
Element Renamed_Package(Element Declaration);

// The package (or package instance) that a package name denotes, through
// renamings; Nil_Element when the name denotes nothing known.
Element Denoted_Package(Element Name);

// Declaration lies in a unit that the unit of Place sees as a whole,
// without a with clause: Place's own unit, the declaration of that unit
// (a body's specification), and for a subunit each unit around its stub
// and their declarations.
bool Is_In_Units_Seen_Whole(Element Place, Element Declaration);

// ---- Answers ----------------------------------------------------------------

struct Answer {
  std::string Text;    // the text to write (or the identifier asked about)
  Element Entity;      // the defining name the answer is about, when known
  std::string Reason;  // why there is no answer; "" when there is one
  bool Found() const { return Reason.empty(); }
};

// How to write an entity at a place.
enum class Policy {
  EXPANDED_FIRST,  // the expanded name when it reaches the entity, else the simple name
  SIMPLE_FIRST,    // the simple name when it denotes the entity, else the expanded name
};

// The part of a place's reach that does not depend on the place: built
// once per unit (see above).
struct Unit_Reach;

class Place {
 public:
  explicit Place(Element Where);

  // A text that denotes the entity of Defining_Name here, written under
  // Order:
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
  Answer Name_Of(Element Defining_Name, Policy Order) const;

  // What a name written at another place around this one (a simple name,
  // or an expanded name by its first part) denotes here, when it is the
  // same entity: nothing in scope here but what it denotes bears that
  // identifier, so that no declaration between the two places hides it.
  Answer Denotes(Element Written) const;

  // No declaration in scope here bears Identifier (any case), nor one at
  // the top of the body of a package whose specification holds the place:
  // a new declaration of it here neither clashes with nor hides one. The
  // reason names what it would clash with or hide.
  Answer Is_Free(const std::string& Identifier) const;

  // Whether anything around the place could be read: when not, no answer
  // is certain.
  bool Is_Readable() const { return readable_; }

 private:
  bool Encloses_Place(Element Region) const;
  bool Precedes_Place(Element Declaration) const;
  bool Is_In_Scope(Element Defining_Name) const;
  Element Bearer(const std::string& Identifier) const;
  bool Is_Directly_Visible(Element Declaration) const;
  Element Other_Declaration(Element Defining_Name, bool Literal) const;
  bool Is_Library_Unit_Visible(const std::string& Full_Name) const;
  bool Can_Expand(Element Declaration) const;

  std::shared_ptr<const Unit_Reach> reach_;
  // The place itself; Nil_Element when it is its unit's declaration (every
  // declaration of the unit then comes before it).
  Element point_;
  // The elements around the place in its own unit, innermost first, with
  // the declarations of the bodies among them.
  std::vector<Element> around_;
  bool readable_ = false;
};

}  // namespace Visibility
