/*
 * Decides what a reference sees of its declaration by comparing the place where the reference
 * stands with the place where its definition lies. The visibility test resolves the definition,
 * finds the compilation units of both sides and compares their unit declarations, with separate
 * rules for subunits and child units. The generic test asks of each side whether it is inside a
 * generic.
 */
#include "semantics/reference_visibility.h"

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/library/asis_compilation_units.h"
#include "program_model/ada_program_library.h"
#include "semantics/decls.h"
#include "semantics/lrm_utilities.h"
#include "semantics/misc_utilities.h"

namespace Reference_Visibility {
namespace {

namespace CU = Asis_Compilation_Units;
using Asis::Compilation_Unit;
using Asis::Declaration_Kinds;

bool Is_Body_Declaration(Element D) {
  switch (Asis_Declarations::Kind(D)) {
    case Declaration_Kinds::A_PACKAGE_BODY_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_BODY_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_BODY_DECLARATION:
    case Declaration_Kinds::A_TASK_BODY_DECLARATION:
    case Declaration_Kinds::A_PROTECTED_BODY_DECLARATION:
      return true;
    default:
      return false;
  }
}

// The body declaration RD is the body of the specification DD.
bool Is_Body_Of(Element RD, Element DD) {
  // The kind is tested first, so Specification_Of is asked of body declarations and nothing else.
  return Is_Body_Declaration(RD) && Asis_Elements::Is_Identical(Decls::Specification_Of(RD), DD);
}

}  // namespace

bool Is_Visible_Without_With(Element Reference, bool Through_Subunit_Parent, bool Through_Parent_Unit) {
  if (Reference.Is_Nil()) return false;
  const Element D = Decls::Enclosing_Declaration(Ada_Program::Definition_Of(Reference, true));
  if (D.Is_Nil()) return false;
  const Compilation_Unit RU = CU::Enclosing_Compilation_Unit(Reference);
  const Compilation_Unit DU = CU::Enclosing_Compilation_Unit(D);
  const Element RD = CU::Unit_Declaration(RU);
  const Element DD = CU::Unit_Declaration(DU);
  if (Asis_Elements::Is_Identical(RD, DD)) return true;
  // A subunit is settled here either way; the body test below is not tried for it.
  if (CU::Is_Subunit(RU)) return Through_Subunit_Parent && Lrm_Utilities::Is_Subunit_Of(DU, RU);
  if (CU::Is_Child_Unit(RU)) {
    // The body of a child unit sees its own specification whatever Through_Parent_Unit says; the
    // flag governs ancestors alone.
    if (Is_Body_Of(RD, DD)) return true;
    return Through_Parent_Unit && Lrm_Utilities::Is_Child_Of(DU, RU);
  }
  return Is_Body_Of(RD, DD);
}

bool Refers_Into_Generic(Element Reference) {
  if (Reference.Is_Nil()) return false;
  // A reference that itself stands in a generic gives false even when it denotes something in
  // another generic.
  if (Misc_Utilities::Is_In_Generic(Reference)) return false;
  return Misc_Utilities::Is_In_Generic(Ada_Program::Definition_Of(Reference, true));
}

}  // namespace Reference_Visibility
