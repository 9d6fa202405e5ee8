// The declaration-mapping policy of the rename mode: which declarations of
// the program library are renamed in place, moved into another package, or
// both, and which library units are renamed. Load reads the policy file and
// enters each accepted line (with the declarations that must change with it:
// bodies, stubs, full views, body parameters); the queries answer what
// happens to a declaration and which units will need new with clauses; the
// checks refuse plans that would break references.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "asis/library/asis_compilation_units.h"
#include "asis/syntax/tree.h"
#include "semantics/lrm_utilities.h"
#include "support/hash_maps.h"

namespace Declaration_Map {

using Asis::Compilation_Unit;
using Asis::Element;

enum class Mapping_Kind { RENAMED_LOCALLY, MOVED_TO_ANOTHER_CONTAINER, MOVED_AND_RENAMED, COMP_UNIT_RENAME, NO_MAPPING };

enum class Mapping_Status {
  OK,
  SOURCE_DECL_NOT_FOUND,
  SOURCE_DECL_NOT_ALLOWED,
  SOURCE_DECL_HAS_MULTIPLE_NAMES,
  SOURCE_DECLARATION_IS_DUPLICATE,
  DESTINATION_DECLARATION_ALREADY_EXISTS,
  DESTINATION_DECLARATION_NOT_FOUND,
  DESTINATION_DECLARATION_NOT_QUALIFIED_NAME,
  DESTINATION_CONTAINER_NOT_FOUND,
  DESTINATION_CONTAINER_BODY_NOT_FOUND,
  DESTINATION_DECLARATION_NOT_ALLOWED,
  MAPPING_IS_IDENTICAL,
  // Refusals of destinations that can only give illegal or different code.
  DESTINATION_NAME_NOT_IDENTIFIER,
  DESTINATION_NAME_IS_RESERVED_WORD,
  DESTINATION_NAME_IS_OPERATOR_SYMBOL,
  DESTINATION_NAME_IS_PREDEFINED,
  DESTINATION_DECLARATION_IS_DUPLICATE,
  SOURCE_DECL_IS_PREDEFINED,
  SOURCE_DECL_BODY_NOT_FOUND,
  SOURCE_DECL_IN_GENERIC_UNIT,
};

// The sorted iteration visits at least this many slots (empty ones last).
inline constexpr int Iterator_Slots = 100;

struct Mapping {
  std::string New_Name;
  Element Source_Decl = Asis::Nil_Element;
  Element Container = Asis::Nil_Element;
  Mapping_Kind Kind = Mapping_Kind::NO_MAPPING;
};

// ("", Nil, Nil, NO_MAPPING).
Mapping No_Mapping();

struct Needed_Withs {
  std::vector<Compilation_Unit> Units;
  Element Client_Decl = Asis::Nil_Element;
};

using Decl_Map_Type = Hash_Maps::Map<"DECLARATION_MAP.DECL_MAP", 50, Mapping, Lrm_Utilities::Element_Id_Keys>;
using Destination_Map_Type =
    Hash_Maps::Map<"DECLARATION_MAP.DESTINATION_MAP", 50, Needed_Withs, Lrm_Utilities::Element_Id_Keys>;

struct Map_State {
  bool Created = false;
  std::shared_ptr<Decl_Map_Type> Decl_Map;
  std::shared_ptr<Destination_Map_Type> Destination_Map;
};

// ---- Policy lines ----------------------------------------------------------

// Reads the policy file and enters its accepted lines; every refused line is
// logged. True when every entry line was accepted and at least one was. A
// file that cannot be opened raises the language's Name_Error or Use_Error.
bool Load(const std::string& File_Name, Map_State& State, bool Replace_References_Only);
// The text of a mapping field: without the white space around it (blanks,
// tabs, carriage returns, form feeds).
std::string Trimmed_Field(const std::string& Field);
// What is wrong with New_Name as the simple name of Source after the
// rename (OK when nothing): not an identifier (letters, digits and single
// underlines between them, ASCII only), a reserved word, an operator symbol
// for anything but a function, the name of a declaration of Standard.
Mapping_Status Check_New_Name(const std::string& New_Name, Element Source);
// Resolves, classifies and (for OK and the two destination statuses) enters
// one line.
Mapping_Status Check_Mapping(const std::string& Source, const std::string& Destination, Map_State& State);
// The text the loader writes after "On Line number" and the line number.
std::string Status_Text(Mapping_Status Status, const std::string& Source, const std::string& Destination);

// RENAMED_LOCALLY when the prefixes before the last "." are equal (NO_MAPPING
// when the last segments are equal too), else MOVED_TO_ANOTHER_CONTAINER when
// the last segments are equal and MOVED_AND_RENAMED when they differ.
Mapping_Kind Kind_Of_Names(const std::string& Source, const std::string& Destination);
bool Is_Allowed_Source(Element Declaration, Mapping_Kind Kind);
bool Is_Allowed_Destination(Element Source, Element Container, Mapping_Kind Kind);
bool Has_Needed_Body(Element Source, Element Container);
// The source must be completed by a body (a subprogram not completed by
// pragma Import, a generic subprogram, a task or protected unit, a package
// that declares one or has pragma Elaborate_Body) and the library holds no
// body of it that could move with it: the body was left out of the
// library, or the completion is a renaming-as-body or a stub without its
// subunit.
bool Lacks_Body_To_Move(Element Source);
// The element itself or the nearest enclosing package declaration, generic
// package declaration or package body; the element itself when no package
// encloses it.
Element Enclosing_Package(Element E);

// ---- Store and queries -----------------------------------------------------

Mapping Mapping_Of(Element Declaration, const Map_State& State);
Element Destination_Of(Element Declaration, const Map_State& State);
std::string New_Name_Of(Element Declaration, const Map_State& State);
Mapping_Kind Mapping_Kind_Of(Element Declaration, const Map_State& State);

void Record_Needed_With(Compilation_Unit Needed, Compilation_Unit Client, Map_State& State);
void Record_Units_Needing_With(const Mapping& M, Map_State& State);
std::vector<Compilation_Unit> Source_Units(const Map_State& State);
std::vector<Compilation_Unit> Needed_Units(Element Client_Declaration, const Map_State& State);

// Components, discriminants, parameters, generic formal objects and the five
// generic formal type, package and subprogram declarations.
bool Is_Part_Declaration(Element Declaration);
Compilation_Unit Library_Unit_Of(Compilation_Unit Unit);
bool Is_Secondary_Unit(Compilation_Unit Unit);

// A sorted snapshot of the store: one slot per entry and at least 100,
// entries for the same container in dependency order, others by new name,
// empty slots last.
struct Mapping_Iterator {
  std::vector<Mapping> Slots;
  int Current = 1;
  int Last = 1;
};
void Initialize_Iterator(Mapping_Iterator& Iterator);
Mapping_Iterator Start_Mappings(const Map_State& State);
bool Mappings_Done(const Mapping_Iterator& Iterator);
const Mapping& Current_Mapping(const Mapping_Iterator& Iterator);
Element Current_Source(const Mapping_Iterator& Iterator);
void Next_Mapping(Mapping_Iterator& Iterator);
bool Precedes(const Mapping& Left, const Mapping& Right);

// The clients of the destination map, in the map's order.
std::vector<Element> Clients(const Map_State& State);

// ---- Checks and report -----------------------------------------------------

// Logs every problem of the plan; True when there was one.
bool Check_Mappings(const Map_State& State, bool Replace_References_Only);
void Report_Mappings(const Map_State& State);
bool Move_Breaks_References(Element Source, const Map_State& State);
// The source is seen outside its unit and some specification that the
// destination's unit depends on (its own unit's, or one of a unit that
// depends on it) names it: that specification would have to with the
// destination, which depends on it.
bool Move_Makes_Circular_Withs(Element Source, const Map_State& State);
// The first name in the destination of a move that denotes the moved
// declaration before the end of the destination's visible part (of a
// package body's declarative part), where the moved text goes by default;
// Nil_Element when there is none.
Element Used_Before_Insertion(Element Source, Element Destination);
// The declarative item of the destination that holds that name: the moved
// text goes right before it. Nil_Element when there is none.
Element Insertion_Item(Element Source, Element Destination);
// A name in the specification Destination of a move that calls Source, a
// subprogram with a body, while that specification is elaborated (outside
// default expressions, renamings, pragmas and generic units); Nil_Element
// when there is none.
Element Called_While_Elaborated(Element Source, Element Destination);
bool Parent_Is_Mapped(Element Declaration, const Map_State& State);

}  // namespace Declaration_Map
