// The usage of with clauses: which withed units a compilation unit does not
// need (unused), needs only for constructs that themselves serve nothing
// (redundant: a use clause of the context clause, a pragma Elaborate, a
// renaming no other unit sees) or needs only in its body family (movable);
// which withs repeat another; and whether a unit already withs other units,
// directly or through the context it inherits (a body from its
// specification, a subunit from its parent).
//
// A with clause of a library unit declaration serves the declaration, its
// body family and every unit below it (children at any depth, with their
// bodies and subunits), but not their context clauses: a use clause or
// pragma of a context clause sees only the with clauses of that context
// clause.
//
// What the references of a unit tell is gathered once per unit and kept
// while the unit's tree lives, so that the analyses of a run share it. The
// analysis only reads the program; it changes nothing.
#pragma once

#include <utility>
#include <vector>

#include "asis/asis_ids.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/syntax/tree.h"
#include "program_model/ada_program.h"
#include "semantics/lrm_utilities.h"
#include "support/exception_utilities.h"
#include "support/hash_maps.h"

namespace With_Accounting {

using Asis::Compilation_Unit;
using Asis::Element;
using Ada_Program::Element_List;

// A unit's identity: the persistent Id of its defining name.
using Unit_Identity = Asis_Ids::Id;

// The identity of the unit that E belongs to.
Unit_Identity Identity_Of_Unit(Element E);

namespace Programmatic_Interface {

// A map from unit identities to a flag that marking sets, with the map
// shape's own exceptions under Map_Name ("<name>.ELEMENT_MAP.UNDEFINED",
// "<name>.ELEMENT_NOT_FOUND", ...).
template <Exception_Utilities::Fixed_Name Map_Name, int Bucket_Count>
class Usage_Map {
 public:
  using Element_Map =
      Hash_Maps::Map<Map_Name + Exception_Utilities::Fixed_Name(".ELEMENT_MAP"), Bucket_Count, bool,
                     Lrm_Utilities::Element_Id_Keys>;
  using Multiply_Defined = typename Element_Map::Multiply_Defined;
  using Undefined = typename Element_Map::Undefined;
  using Element_Not_Found =
      Exception_Utilities::Named<Map_Name + Exception_Utilities::Fixed_Name(".ELEMENT_NOT_FOUND")>;

  static constexpr int Buckets() { return Bucket_Count; }

  void Define(const Unit_Identity& Key, bool Value, bool Raise_If_Defined) {
    Map_.Define(Key, Value, Raise_If_Defined);
  }
  // Raises Undefined when the key is absent.
  bool Value(const Unit_Identity& Key) const { return Map_.Find(Key); }
  // Defines the key as not used (replacing an earlier value).
  void Add(const Unit_Identity& Key) { Define(Key, false, false); }
  // Sets the key's flag; raises Element_Not_Found (adding nothing) when the
  // key is absent.
  void Mark(const Unit_Identity& Key) {
    try {
      (void)Value(Key);
    } catch (const Undefined&) {
      throw Element_Not_Found();
    }
    Define(Key, true, false);
  }
  // The key's flag; raises Element_Not_Found when the key is absent.
  bool Is_Used(const Unit_Identity& Key) const {
    try {
      return Value(Key);
    } catch (const Undefined&) {
      throw Element_Not_Found();
    }
  }
  bool Is_Defined(const Unit_Identity& Key) const { return Map_.Is_Defined(Key); }
  int Count() const { return Map_.Count(); }
  bool Is_Empty() const { return Map_.Is_Empty(); }
  // Sets every flag to False.
  void Clear_Usage() {
    for (auto entry : Map_) entry.Value = false;
  }

  // The entries in the map's order: bucket by bucket, newest first.
  auto begin() { return Map_.begin(); }
  auto end() { return Map_.end(); }

 private:
  Element_Map Map_;
};

using With_Usage = Usage_Map<"WITH_ACCOUNTING.PROGRAMMATIC_INTERFACE.WITH_USAGE", 255>;
using Unit_Decl_To_With_Map = Hash_Maps::Map<"WITH_ACCOUNTING.PROGRAMMATIC_INTERFACE.UNIT_DECL_TO_WITH_MAP", 255,
                                             Element, Lrm_Utilities::Element_Id_Keys>;

}  // namespace Programmatic_Interface

// The duplicate search's map: unit identity to "seen again".
using Unit_Withs = Programmatic_Interface::Usage_Map<"WITH_ACCOUNTING.UNIT_WITHS", 512>;

// The state of one analysis, carried across all its walks.
struct Usage_State {
  // The defining name of the analysed unit.
  Element Unit_Name;
  // Per withed unit: a reference needs the with.
  Programmatic_Interface::With_Usage Used;
  // Per withed unit: a reference that does not need the with on its own.
  Programmatic_Interface::With_Usage Use_Only;
  // Per withed unit: the name in the with clause.
  Programmatic_Interface::Unit_Decl_To_With_Map With_Names;
  // Per referenced unit: its defining name.
  Programmatic_Interface::Unit_Decl_To_With_Map Referenced_Units;
  // The withed library unit renamings: the unit each renames (through a
  // chain of renamings) and the renaming's own identity, whose with makes
  // the renamed unit's declarations visible.
  std::vector<std::pair<Unit_Identity, Unit_Identity>> Renamings;
};

// Judges the with clauses of Unit. Appends to Unused, Redundant, Movable and
// Duplicates the names that stand in with clauses (one per withed unit);
// with Find_Missing, Missing becomes a new list of the defining names of the
// units that Unit references without withing them. Unused, Redundant and
// Movable come back with their cursors at the first element. A with that a
// use clause or pragma of Unit's context clause needs is never unused, nor
// a duplicate unless Unit repeats it. When a unit the withs may serve
// exists but its compile is not current, nothing is unused or movable.
void Unused_Withs(Compilation_Unit Unit, bool Find_Duplicates, bool Find_Missing, Element_List& Unused,
                  Element_List& Redundant, Element_List& Movable, Element_List& Duplicates, Element_List& Missing);

// Marks, in the state, the with clause that supplies the declaration the
// reference Name denotes (see the analysis): the with of the supplying unit,
// or, when Name's unit reaches that unit through no with of its own or of
// its inherited context, a with of one of its descendants (a with of a child
// makes its ancestors visible) or the with of its nearest withed ancestor. Raises
// what the queries raise and the maps' Element_Not_Found for a unit the
// analysed unit does not with.
void Mark_Reference(Element Name, Usage_State& State);

// The names in the use clauses (each name) and the pragmas (the pragma) of
// Unit's context clause that need the with whose name is With_Name: names
// that denote its unit, one of the unit's ancestors or something declared
// in them; a name whose meaning is not known counts when its text is the
// with's name, a prefix of it, or extends it.
std::vector<Element> Context_Uses_Of(Compilation_Unit Unit, Element With_Name);

// The declaration that makes a reference depend on a library unit: the
// declaration it denotes, through renamings of its own unit; for a
// predefined operator, the declaration of its operand's type when that is
// not a type of Standard; Nil_Element when none.
Element Supplying_Declaration(Element Name);

// The first Address attribute in an address clause or Address attribute
// clause within Declaration; Nil_Element when none.
Element Find_Address_Clause(Element Declaration);

// Name is "system" (any case) and the unit declaration of its own unit holds
// an address clause.
bool Is_Needed_System_With(Element Name);

// The names among Removed, with names of Unit's own context clause that a
// repair means to remove, whose removal can leave out of the partitions
// that hold Unit a unit whose elaboration (or finalization) has effects:
// the withed unit is not otherwise in Unit's closure (the units that Unit,
// its other withs, its specification, body, subunits and ancestors bring
// in, transitively), and it or a unit that only it brings in may have
// such effects. The units of the predefined environment have none that a
// program sees without calling them. A unit that cannot be judged counts
// as having effects.
std::vector<Element> Withs_Holding_Elaboration(Compilation_Unit Unit, const std::vector<Element>& Removed);

// The elaboration of Unit (a library unit declaration, body or subunit)
// may have effects: statements of a package body, a task, a call of a
// function that the program declares, an allocator, an object whose
// creation or finalization may run code of the program (controlled parts,
// tasks, default values computed by calls), the instance of a generic that
// has such effects. Nothing for a subprogram, generic or renaming unit, nor
// for a unit of the predefined environment.
bool May_Have_Elaboration_Effects(Compilation_Unit Unit);

// In_Unit, or the specification of that body, or the parent of that subunit
// (recursively), withs Target.
bool Is_Withed(Compilation_Unit Target, Compilation_Unit In_Unit);
// One of Targets is withed that way.
bool Is_Any_Withed(const std::vector<Compilation_Unit>& Targets, Compilation_Unit In_Unit);
// The members of Targets that are not withed that way, in order.
std::vector<Compilation_Unit> Withs_Needed(const std::vector<Compilation_Unit>& Targets, Compilation_Unit In_Unit);

}  // namespace With_Accounting
