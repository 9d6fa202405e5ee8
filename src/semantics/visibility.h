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

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "asis/library/asis_compilation_units.h"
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
  // The shortest of the SIMPLE_FIRST text and the relocation policy's
  // (below, which also takes a simple name that a use clause makes
  // visible); the relocation policy's when they are as long (it keeps the
  // declaration's spelling); the SIMPLE_FIRST text for an entity of
  // Standard (whose hiding the relocation policy does not look at). The
  // repairs that write one entity at one kind of place (a literal as an
  // aggregate choice) all write it this way.
  SHORTEST,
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
  Element where_;
  // The place itself; Nil_Element when it is its unit's declaration (every
  // declaration of the unit then comes before it).
  Element point_;
  // The elements around the place in its own unit, innermost first, with
  // the declarations of the bodies among them.
  std::vector<Element> around_;
  bool readable_ = false;
};

// ---- Names written at another place (the relocation policy) -----------------
//
// A name or expression copied from its own place to another (a default
// expression written into a call, an enumeration literal written as an
// aggregate's choice) is written so that it denotes the same entity at the
// new place: as written when the entity is declared in Standard, or in a
// declarative region around the place where no inner declaration of the
// same name hides it, or when a use clause before the place makes it
// visible; otherwise as an expanded name from its library unit (through the
// instance for an entity of a generic), which the place must see through
// its with clauses.

// E opens a declarative region for this policy: a package, generic, body,
// task or protected unit, entry body, block or loop.
bool Opens_Region(Element E);

// Place lies in the region that declares Declaration (or its body).
bool Is_Declared_Around(Element Declaration, Element Place);

// A name for the entity whose defining name is Definition that denotes it
// at Place; As_Written is kept where the simple name does. Instance: the
// instantiation through which Place reaches an entity of a generic unit
// (Nil_Element when none).
Answer Relocated_Name(Element Definition, const std::string& As_Written, Element Place, Element Instance);

// ---- Callables a call may see ------------------------------------------------

// The callable declarations named Name (procedures for Procedure, else
// functions) that a call may see besides its callee: those of the callee's
// declarative region, of every region around the call (a body's
// specification included), and of the packages that use clauses there and
// in the context clauses name (through renamings; an instance's are its
// generic's); in that order. Each list of declarative items is indexed
// once per run.
std::vector<Element> Visible_Callables(Element Call, Element Callee, const std::string& Name, bool Procedure);

// ---- Names without use clauses (the no-use-clause policy) -------------------
//
// Names that a use clause makes visible, written so that they stay legal
// without it: which package holds what a name denotes (the package of an
// implicit declaration is the one of its type; a name of a generic reached
// through an instance is held by that instance), the text that names that
// package at a place without any use clause (through withed units, the
// enclosing units and declarations, or a package renaming that a use
// clause named), whether a unit must first with another unit for that text
// to be legal, and whether a with clause may be added. Asked by the repairs
// that take use clauses out of a unit (qualified references, operator
// renames) through repairs/local/use_visibility.h.

// The declaration that a name denotes, implicit declarations included (a
// predefined operator, an inherited subprogram); Nil when nothing is known.
// An enumeration literal whose context expects a type derived from the
// literal's own type denotes the derived type's literal, which is declared
// with the derived type: its declaration is then that type's declaration.
Element Denoted_Declaration(Element Name);

// The package declaration (or generic package declaration) in whose visible
// or private part Declaration is declared; for an implicit declaration the
// one of its type. Nil when Declaration lies in no package specification.
Element Holding_Package(Element Declaration);

// Declaration is declared immediately in a declarative region that
// contains Place (so it is directly visible there, without a use clause):
// the region's own text, the body of a package, the subunits of a body,
// the children of a library unit.
bool Is_Directly_Visible(Element Declaration, Element Place);

// The problem of a name held by a generic package that no instance of it
// reaches.
inline constexpr const char* No_Instance_Problem = "Could not find appropriate generic instantiation.";

// A text that names an entity at a place, and what it needs.
struct Naming {
  std::string Text;         // e.g. "Ada.Text_Io" or "Main.Second"
  std::string Needed_With;  // a library unit the place's unit must with first; "" when none
  Asis::Compilation_Unit Needed_Unit;  // that unit
  std::string Problem;      // why no text can name it there; "" when Text is good
  // The last line of the declarations of the place's own unit that the text
  // names (0 when none): the text is legal only after that line.
  int Declared_Until = 0;
  bool Found() const { return Problem.empty(); }
};

// The name of the entity Declaration declares (a package, instantiation,
// package renaming or type), legal at Place without any use clause. A name
// whose first identifier a declaration around Place hides starts with
// "Standard.".
Naming Name_At(Element Place, Element Declaration);

// The prefix (without the final ".") that qualifies Reference, which
// denotes Declaration, at Place (Reference's own place when nil): the name
// of the package holding it, through the instances Reference goes through
// when that package lies in a generic (or a formal package of that generic
// around Place); else a package renaming that a use clause around Place
// names.
Naming Prefix_For(Element Reference, Element Declaration, Element Place = Asis::Nil_Element);

// The name at Place of the type whose declaration a name of an operator's
// profile denotes. Reference is the call's operator symbol: a type of a
// generic unit is named through the instances the reference goes through.
Naming Type_Name_For(Element Reference, Element Place, Element Type_Declaration);

// An instantiation in the scope of the use package clause Use_Clause that
// leaves a formal subprogram with a box default (is <>) to be found at the
// instantiation, where a subprogram or enumeration literal of the same
// designator and number of parameters is declared in the visible part of a
// package the clause names: without the clause that default may no longer
// be found. Nil when there is none.
Element Box_Default_Instantiation(Element Use_Clause);

// The actual type that an instantiation that Reference goes through gives
// for the generic formal type Formal; Nil when none is known.
Element Actual_Type(Element Reference, Element Formal);

// Instantiation is a package instantiation of Generic.
bool Is_Instance_Of(Element Instantiation, Element Generic);

// The packages (and package instances) that a use package clause names,
// through package renamings.
std::vector<Element> Clause_Packages(Element Use_Clause);

// The first element of the scope of a use clause that passes Test: in text
// order, first what follows the clause in its declarative region (or, for a
// context clause, in its unit), then the body of a package whose
// specification holds the clause, and for a context clause or a clause of a
// library package the body of the library unit declaration and the
// subunits of a body, whole. Nil when none does.
Element Find_In_Scope(Element Use_Clause, const std::function<bool(Element)>& Test);

// A unit of the scope of a use clause other than its own (the body of a
// library unit declaration, a subunit) whose compile is not current, so that what it
// names cannot be told; Find_In_Scope and Box_Default_Instantiation leave
// such units out. Nil when there is none.
Element Unjudged_Scope_Unit(Element Use_Clause);

// A with clause for Withed may be added to Unit: a body or subunit may with
// any library unit declaration (a private one only from inside the
// hierarchy of its parent); a specification may not with a unit that
// depends on it.
bool Can_Add_With(Asis::Compilation_Unit Unit, Asis::Compilation_Unit Withed);

// The line before which a with clause is added to Unit: the first line of
// its first context item that is not a pragma (the configuration pragmas
// that open the compilation stay first), else of its first token after
// those pragmas.
int With_Insertion_Line(Asis::Compilation_Unit Unit);

}  // namespace Visibility
