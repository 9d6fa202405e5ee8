#include "repairs/local/parameter_mode_repairs.h"

#include <string>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_text.h"
#include "repair/check_and_update.h"
#include "repair/object_updates.h"
#include "repairs/local/repair_contract.h"

namespace Check_And_Update {
namespace {

using Asis::Element;

bool Is_Parameter_Specification(Element E) {
  return Asis_Elements::Element_Kind(E) == Asis::Element_Kinds::A_DECLARATION &&
         Asis_Declarations::Kind(E) == Asis::Declaration_Kinds::A_PARAMETER_SPECIFICATION;
}

}  // namespace

void Add_Parameter_Modes(Element E, Asis::Traverse_Control& Control) {
  Control = Asis::Traverse_Control::CONTINUE;
  if (!Is_Parameter_Specification(E)) return;
  if (Asis_Declarations::Parameter_Kind(E) != Asis::Mode_Kinds::A_DEFAULT_IN_MODE) return;
  Repair_Contract::Repair(
      "Parameter " + Repair_Contract::Text_Of(E) + " has mode missing, line" + Line_Image(E), Control, [&] {
        const Asis::Span mark = Asis_Text::Element_Span(Asis_Declarations::Type_Mark(E));
        Object_Updates::Add_Text_Before(" in ", mark.First_Line, mark.First_Column, Current_Object(),
                                        Update_Settings());
      });
}

void Adjust_In_Out_Parameters(Element E, Asis::Traverse_Control& Control) {
  Control = Asis::Traverse_Control::CONTINUE;
  (void)E;
}

}  // namespace Check_And_Update
