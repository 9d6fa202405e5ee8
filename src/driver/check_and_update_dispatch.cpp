/*
 * Offers one element to each enabled repair in turn and merges their answers into one traversal
 * decision. The try block sits inside the loop, so a failing repair costs its own work and not
 * that of the later kinds.
 */
#include "driver/check_and_update.h"
#include "environment/path_names.h"
#include "support/exception_utilities.h"

namespace Check_And_Update {

Traverse_Control Dispatch_Repairs(Element E) {
  Traverse_Control result = Traverse_Control::CONTINUE;
  for (Repair_Kind kind : All_Repair_Kinds()) {
    if (!Repair_Enabled(kind)) continue;
    const Repair_Procedure repair = Repair_Of(kind);
    try {
      // Set anew for each repair, so none sees an earlier conflict; the answer of a repair that
      // throws is lost.
      Traverse_Control control = Traverse_Control::CONTINUE;
      repair(E, control);
      // A conflict stays recorded whatever the later repairs answer.
      if (control == Traverse_Control::ABANDON_CHILDREN) result = Traverse_Control::ABANDON_CHILDREN;
    } catch (...) {
      Logging::Put_Message(
          "Internal Error, " + Exception_Utilities::Current_Exception_Image(true, true) +
              " raised during traversal of unit " +
              Directory_Utilities::Path_Names::Full_Name(Current_Object()) + " at line " +
              Line_Image(E) + ". Current Repair: " + Repair_Kind_Image(kind) +
              " Diagnosis: " + Repair_Services::Library().Status_Image(),
          Logging::Message_Kind::ERROR_MSG);
    }
  }
  return result;
}

}  // namespace Check_And_Update
