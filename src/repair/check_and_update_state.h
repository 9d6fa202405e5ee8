// The module state of Check_And_Update, shared by the files of the module.
#pragma once

#include <array>
#include <string>

#include "repair/check_and_update.h"

namespace Check_And_Update::Internal {

struct Module_State {
  Update_Options Options;
  std::array<bool, Repair_Kind_Count> Repair_Enabled{};
  int Enabled_Count = 0;
  Object_Updates::Update_Settings Settings;

  // Prepare_Unit sets these two for each unit. A refused unit clears the flag but leaves the
  // previous object in place.
  Object Current_Object = Directory_Utilities::Nil_Object();
  bool Unit_Needs_Repair = false;

  // Renewed together by Find_Insertion_Point, and only while an enabled repair needs an insertion
  // point.
  Element Insertion_Item = Asis::Nil_Element;
  Asis::Span Insertion_Span = Asis::Nil_Span;
  int Leading_Line_Count = 0;
  std::string Leading_Lines;

  // Emptied for every unit that Prepare_Unit accepts; the maps below are not touched there.
  Literal_Map_Type Literal_Map;
  Operator_Map_Type Operator_Map;
  Instantiation_Map_Type Instantiation_Map;
  Pragma_Mapping_Type Pragma_Mapping;
  Check_Out_Map_Type Check_Out_Map;
};

Module_State& State();

}  // namespace Check_And_Update::Internal
