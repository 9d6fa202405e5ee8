/*
 * Walks the tree of compilation units in both directions. Downwards, Unit_Family and
 * Append_Families call each other to flatten a unit, its body, subunits and children into one
 * list, with each unit placed before its own dependents. Upwards, Is_Ancestor_Unit follows one
 * link at a time from a unit towards the root, choosing the link by the unit's kind. Nothing is
 * kept between calls.
 */
#include "semantics/misc_utilities.h"

#include <cstdio>
#include <string>

#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/kind_groups.h"
#include "program_model/ada_program.h"
#include "semantics/decls.h"

namespace Misc_Utilities {

using Asis::Compilation_Unit_Kinds;
namespace CU = Asis_Compilation_Units;

namespace {

void Append_Families(std::vector<Compilation_Unit>& Result, const std::vector<Compilation_Unit>& Units) {
  for (const Compilation_Unit& unit : Units) {
    const std::vector<Compilation_Unit> family = Unit_Family(unit);
    Result.insert(Result.end(), family.begin(), family.end());
  }
}

}  // namespace

// For a package P with a separate body, a subunit P.S and a child P.C, the order is P's
// declaration, P's body, P.S, then P.C. Kinds not listed in the switch give an empty list and so
// add nothing to a caller's result.
std::vector<Compilation_Unit> Unit_Family(Compilation_Unit U) {
  const std::vector<Compilation_Unit> children = CU::Children(U);
  std::vector<Compilation_Unit> result;
  switch (CU::Unit_Kind(U)) {
    case Compilation_Unit_Kinds::A_SUBPROGRAM_DECLARATION:
    case Compilation_Unit_Kinds::A_PACKAGE_DECLARATION:
    case Compilation_Unit_Kinds::A_GENERIC_DECLARATION: {
      const Asis::Element declaration = CU::Unit_Declaration(U);
      const Asis::Element B = Decls::Body_Of(declaration);
      result.push_back(U);
      if (B.Is_Nil()) {
        // No body.
      } else if (Asis_Elements::Is_Identical(B, declaration)) {
        // Here the declaration is its own body. Expanding the body's enclosing unit would come
        // back to U and recurse without end, so its subunits are added directly.
        Append_Families(result, CU::Subunits(U));
      } else {
        Append_Families(result, {CU::Enclosing_Compilation_Unit(B)});
      }
      Append_Families(result, children);
      return result;
    }
    case Compilation_Unit_Kinds::A_GENERIC_INSTANTIATION:
    case Compilation_Unit_Kinds::A_PACKAGE_RENAMING_DECLARATION:
    case Compilation_Unit_Kinds::A_GENERIC_RENAMING_DECLARATION:
    case Compilation_Unit_Kinds::A_SUBPROGRAM_RENAMING_DECLARATION:
      return {U};
    case Compilation_Unit_Kinds::A_SUBPROGRAM_BODY:
    case Compilation_Unit_Kinds::A_PACKAGE_BODY:
    case Compilation_Unit_Kinds::A_SUBPROGRAM_SUBUNIT:
    case Compilation_Unit_Kinds::A_PACKAGE_SUBUNIT:
    case Compilation_Unit_Kinds::A_TASK_SUBUNIT:
    case Compilation_Unit_Kinds::A_PROTECTED_SUBUNIT:
      result.push_back(U);
      // If expanding the subunits fails, the partly filled result is dropped and the unit is
      // returned alone.
      try {
        Append_Families(result, CU::Subunits(U));
      } catch (const Asis::Asis_Failed&) {
        return {U};
      }
      return result;
    default:
      return {};
  }
}

// A unit is its own ancestor. With A as P's declaration and B as a subunit of P's body, the climb
// goes from subunit to body to declaration and returns true.
bool Is_Ancestor_Unit(Compilation_Unit A, Compilation_Unit B) {
  Compilation_Unit current = B;
  while (true) {
    if (CU::Is_Identical(A, current)) return true;
    const Compilation_Unit_Kinds kind = CU::Unit_Kind(current);
    Compilation_Unit next;
    if (Asis::Kind_Groups::Is_Library_Unit_Declaration(kind)) {
      if (!CU::Is_Child_Unit(current)) return false;
      next = CU::Child_Parent(current);
    } else if (Asis::Kind_Groups::Is_Library_Unit_Body(kind)) {
      next = CU::Corresponding_Library_Unit(current);
    } else if (Asis::Kind_Groups::Is_Subunit(kind)) {
      next = CU::Subunit_Parent(current);
    } else {
      return false;
    }
    // A subprogram body without a separate declaration is its own library
    // unit: the climb ends there.
    if (next.Is_Nil() || CU::Is_Identical(next, current)) return false;
    current = next;
  }
}

// An empty list gives false.
bool Is_Ancestor_Of_Any(const std::vector<Compilation_Unit>& L, Compilation_Unit B) {
  for (const Compilation_Unit& unit : L) {
    if (Is_Ancestor_Unit(unit, B)) return true;
  }
  return false;
}

}  // namespace Misc_Utilities
