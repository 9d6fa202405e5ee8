// Names that a use clause makes visible, written so that they stay legal
// without it: which package holds what a name denotes (the package of an
// implicit declaration is the one of its type; a name of a generic reached
// through an instance is held by that instance), the text that names that
// package at a place without any use clause (through withed units, the
// enclosing units and declarations, or a package renaming that a use
// clause named), whether a unit must first with another unit for that text
// to be legal, and whether a with clause may be added.
//
// Shared by the repairs that take use clauses out of a unit: qualified
// references and operator renames.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "asis/library/asis_compilation_units.h"
#include "asis/syntax/tree.h"

namespace Use_Visibility {

using Asis::Element;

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

// ---------------------------------------------------------------------------
// Run state of the repairs that use these names

// Registers the line "with Unit_Name;" above the context clause of Place's
// unit (Check_And_Update's current object), once per unit and run. Raises
// Object_Updates' overlapping-update error when the engine refuses it.
void Add_With_Clause(Element Place, const std::string& Unit_Name);

}  // namespace Use_Visibility
