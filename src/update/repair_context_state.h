// The state of the repair context, shared by its files and by the driver,
// which sets up the current unit.
#pragma once

#include <string>

#include "update/repair_context.h"

namespace Check_And_Update::Internal {

struct Context_State {
  Update_Options Options;
  Object_Updates::Update_Settings Settings;

  Object Current_Object = Directory_Utilities::Nil_Object();
  bool Unit_Needs_Repair = false;

  Element Insertion_Item = Asis::Nil_Element;
  Asis::Span Insertion_Span = Asis::Nil_Span;
  int Leading_Line_Count = 0;
  std::string Leading_Lines;

  Literal_Map_Type Literal_Map;
  Operator_Map_Type Operator_Map;
  Instantiation_Map_Type Instantiation_Map;
  Pragma_Mapping_Type Pragma_Mapping;
  Check_Out_Map_Type Check_Out_Map;
};

Context_State& Context();

}  // namespace Check_And_Update::Internal
