// The state of the repair context, shared by its files and by the driver,
// which sets up the current unit.
#pragma once

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "update/repair_context.h"

namespace Check_And_Update::Internal {

// The order of the run's records: Ids by their words, then the texts.
struct Record_Order {
  static auto Words(const Asis_Ids::Id& Id) {
    return std::tie(Id.Unit, Id.Node, Id.Kind, Id.Reserved, Id.First_Line, Id.First_Column, Id.Last_Line,
                    Id.Last_Column);
  }
  bool operator()(const Asis_Ids::Id& Left, const Asis_Ids::Id& Right) const { return Words(Left) < Words(Right); }
  bool operator()(const Added_With& Left, const Added_With& Right) const {
    return std::tie(Left.Unit, Left.Withed) < std::tie(Right.Unit, Right.Withed);
  }
  bool operator()(const Region_Operator& Left, const Region_Operator& Right) const;
};

struct Run_Record_State {
  std::set<Added_With, Record_Order> Added_Withs;
  std::set<Region_Operator, Record_Order> Region_Operators;
  std::set<Asis_Ids::Id, Record_Order> Kept_Use_Clauses;
};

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
  Run_Record_State Run_Records;
  Pragma_Mapping_Type Pragma_Mapping;
  Check_Out_Map_Type Check_Out_Map;
};

Context_State& Context();

}  // namespace Check_And_Update::Internal
