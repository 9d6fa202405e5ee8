// The relations between compilation units and their with clauses.
#include "asis/kind_groups.h"
#include "asis/library/asis_compilation_units.h"
#include "program_model/ada_program.h"
#include "program_model/unit_kinds.h"
#include "semantics/lrm_utilities.h"
#include "semantics/misc_utilities.h"
#include "support/string_utilities.h"

namespace Lrm_Utilities {

namespace CU = Asis_Compilation_Units;

// Is_Ancestor_Unit counts a unit as its own ancestor, so a subunit passed as both arguments also
// gives true.
bool Is_Subunit_Of(Compilation_Unit Parent, Compilation_Unit Unit) {
  return CU::Is_Subunit(Unit) && Misc_Utilities::Is_Ancestor_Unit(Parent, Unit);
}

// Compares Parent with the parents of Unit, not with Unit itself, so a unit is not its own child.
// For A.B.C with Parent A, the first pass sees A.B and the second finds A. A nil parent ends the
// search with false.
bool Is_Child_Of(Compilation_Unit Parent, Compilation_Unit Unit) {
  Compilation_Unit current = Unit;
  while (CU::Is_Child_Unit(current)) {
    const Compilation_Unit P = CU::Child_Parent(current);
    if (P.Is_Nil()) return false;
    if (CU::Is_Identical(P, Parent)) return true;
    current = P;
  }
  return false;
}

bool Is_Direct_Child_Of(Compilation_Unit Parent, Compilation_Unit Unit) {
  if (!CU::Is_Child_Unit(Unit)) return false;
  for (const Compilation_Unit& child : CU::Children(Parent)) {
    if (CU::Is_Identical(child, Unit)) return true;
  }
  return false;
}

bool Is_Library_Unit_Declaration(Compilation_Unit Unit) {
  return Asis::Kind_Groups::Is_Library_Unit_Declaration(CU::Unit_Kind(Unit));
}

bool Withs_Unit_Named(Compilation_Unit Unit, const std::string& Name) {
  for (const Element& clause : CU::Context_Clause_Elements(Unit, false)) {
    if (Unit_Kinds::Context_Clause_Kind(clause) != Unit_Kinds::Context_Clause_Kinds::A_WITH_CLAUSE) continue;
    for (const Element& name : Unit_Kinds::Clause_Names(clause)) {
      if (String_Utilities::Equal(Ada_Program::Element_Image(name), Name, true)) return true;
    }
  }
  return false;
}

// Without Recursive, or on a library unit declaration, the unit's own with clauses decide the
// result, so a child declaration does not climb to its parent. A subunit first tries its own
// clauses, then those of its parent body, and so on upwards.
bool Is_In_Unit_Ancestry(Compilation_Unit Unit, const std::string& Name, bool Recursive) {
  if (!Recursive || Is_Library_Unit_Declaration(Unit)) return Withs_Unit_Named(Unit, Name);
  if (Withs_Unit_Named(Unit, Name)) return true;
  Compilation_Unit next;
  if (CU::Is_Subunit(Unit)) {
    next = CU::Subunit_Parent(Unit);
  } else if (CU::Is_Child_Unit(Unit)) {
    next = CU::Child_Parent(Unit);
  } else {
    next = CU::Corresponding_Library_Unit(Unit);
  }
  // A body without a separate declaration (or whose declaration does not
  // exist) ends the climb.
  if (next.Is_Nil() || CU::Is_Identical(next, Unit) || !CU::Exists(next)) return false;
  // Reached just when Recursive is true, so passing true keeps the climb going until a declaration
  // or a missing unit stops it.
  return Is_In_Unit_Ancestry(next, Name, true);
}

}  // namespace Lrm_Utilities
