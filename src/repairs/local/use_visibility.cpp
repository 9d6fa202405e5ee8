/*
 * Turns a request for a with clause into one inserted text line, after asking the run's records
 * whether that unit already has it.
 */
#include "repairs/local/use_visibility.h"

#include <string>

#include "support/string_utilities.h"
#include "update/object_updates.h"
#include "update/repair_context.h"

namespace Use_Visibility {

namespace CU = Asis_Compilation_Units;
using Asis::Compilation_Unit;

void Add_With_Clause(Element Place, const std::string& Unit_Name) {
  const Compilation_Unit unit = CU::Enclosing_Compilation_Unit(Place);
  // Only this key is lower-cased, so "Ada.Text_IO" and "ADA.TEXT_IO" count as one with for the
  // unit; the inserted line keeps the caller's spelling.
  if (Check_And_Update::Run_Records::Record_With({CU::Unique_Name(unit), String_Utilities::Lower_Case(Unit_Name)})) {
    return;
  }
  Object_Updates::Add_Line_Before("with " + Unit_Name + ";\n", With_Insertion_Line(unit),
                                  Check_And_Update::Current_Object(), Check_And_Update::Update_Settings());
}

}  // namespace Use_Visibility
