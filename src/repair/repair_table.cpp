// The repairs of the command, one per repair kind, in dispatch order. A kind
// whose repair is not built yet has no procedure; the dispatcher skips it.
#include <array>

#include "repair/check_and_update.h"
#include "repairs/local/alphabetical_order_repairs.h"
#include "repairs/local/boolean_expressions.h"
#include "repairs/local/choice_repairs.h"
#include "repairs/local/default_parameters.h"
#include "repairs/local/explicit_type_repairs.h"
#include "repairs/local/multi_name_repairs.h"
#include "repairs/local/named_associations.h"
#include "repairs/local/named_literals.h"
#include "repairs/local/operator_renames.h"
#include "repairs/local/parameter_mode_repairs.h"
#include "repairs/local/qualified_references.h"
#include "repairs/local/raise_repairs.h"
#include "repairs/local/rename_aliases.h"
#include "repairs/local/representation_clause_repairs.h"
#include "repairs/local/statement_name_repairs.h"
#include "repairs/renaming/modify_renaming.h"
#include "repairs/local/unwanted_pragmas.h"
#include "repairs/local/with_clause_repairs.h"

namespace Check_And_Update {
namespace {

struct Repair_Entry {
  Repair_Kind Kind;
  std::string_view Name;
  Repair_Procedure Repair;
};

constexpr std::array<Repair_Entry, Repair_Kind_Count> kRepairs = {{
    {Repair_Kind::DO_ADJUST_IN_OUT_PARAMETERS, "DO_ADJUST_IN_OUT_PARAMETERS", Adjust_In_Out_Parameters},
    {Repair_Kind::DO_REORDER_AGGREGATE_ASSOCIATIONS, "DO_REORDER_AGGREGATE_ASSOCIATIONS", Reorder_Aggregate_Associations},
    {Repair_Kind::DO_EXPAND_MULTI_NAME_DECLARATIONS, "DO_EXPAND_MULTI_NAME_DECLARATIONS", Expand_Multi_Name_Declarations},
    {Repair_Kind::DO_EXPAND_MULTI_NAME_WITHS, "DO_EXPAND_MULTI_NAME_WITHS", Expand_Multi_Name_Withs},
    {Repair_Kind::DO_MOVE_REPRESENTATION_CLAUSES, "DO_MOVE_REPRESENTATION_CLAUSES", Move_Representation_Clauses},
    {Repair_Kind::DO_MODIFY_RENAMING, "DO_MODIFY_RENAMING", Modify_Renaming},
    {Repair_Kind::DO_NAME_LITERALS, "DO_NAME_LITERALS", Name_Literals},
    {Repair_Kind::DO_NAME_NESTED_LOOPS, "DO_NAME_NESTED_LOOPS", Name_Nested_Loops},
    {Repair_Kind::DO_NAME_NESTED_BLOCKS, "DO_NAME_NESTED_BLOCKS", Name_Nested_Blocks},
    {Repair_Kind::DO_NAME_PARAMETER_ASSOCIATIONS, "DO_NAME_PARAMETER_ASSOCIATIONS", Name_Parameter_Associations},
    {Repair_Kind::DO_NAME_AGGREGATE_ASSOCIATIONS, "DO_NAME_AGGREGATE_ASSOCIATIONS", Name_Aggregate_Associations},
    {Repair_Kind::DO_NAME_INSTANCE_ASSOCIATIONS, "DO_NAME_INSTANCE_ASSOCIATIONS", Name_Instance_Associations},
    {Repair_Kind::DO_ADD_DEFAULT_PARAMETERS, "DO_ADD_DEFAULT_PARAMETERS", Add_Default_Parameters},
    {Repair_Kind::DO_ADD_PARAMETER_MODES, "DO_ADD_PARAMETER_MODES", Add_Parameter_Modes},
    {Repair_Kind::DO_ADD_SHORT_CIRCUITS, "DO_ADD_SHORT_CIRCUITS", Add_Short_Circuits},
    {Repair_Kind::DO_ADD_OPERATOR_RENAMES, "DO_ADD_OPERATOR_RENAMES", Add_Operator_Renames},
    {Repair_Kind::DO_REPLACE_CASE_OTHERS, "DO_REPLACE_CASE_OTHERS", Replace_Case_Others},
    {Repair_Kind::DO_REPLACE_CASE_RANGES, "DO_REPLACE_CASE_RANGES", Replace_Case_Ranges},
    {Repair_Kind::DO_REPLACE_AGGREGATE_OTHERS, "DO_REPLACE_AGGREGATE_OTHERS", Replace_Aggregate_Others},
    {Repair_Kind::DO_CONVERT_TO_EXIT_WHEN, "DO_CONVERT_TO_EXIT_WHEN", Convert_To_Exit_When},
    {Repair_Kind::DO_ADD_LOOP_NAME_TO_EXIT, "DO_ADD_LOOP_NAME_TO_EXIT", Add_Loop_Name_To_Exit},
    {Repair_Kind::DO_QUALIFY_REFERENCES, "DO_QUALIFY_REFERENCES", Qualify_References},
    {Repair_Kind::DO_MAKE_ANONYMOUS_ARRAY_TYPES_EXPLICIT, "DO_MAKE_ANONYMOUS_ARRAY_TYPES_EXPLICIT", Make_Anonymous_Array_Types_Explicit},
    {Repair_Kind::DO_ADD_EXPLICIT_INDEX_TYPES, "DO_ADD_EXPLICIT_INDEX_TYPES", Add_Explicit_Index_Types},
    {Repair_Kind::DO_MAKE_RAISES_EXPLICIT, "DO_MAKE_RAISES_EXPLICIT", Make_Raises_Explicit},
    {Repair_Kind::DO_REPLACE_RENAME_ALIASES, "DO_REPLACE_RENAME_ALIASES", Replace_Rename_Aliases},
    {Repair_Kind::DO_REPAIR_WITH_CLAUSES, "DO_REPAIR_WITH_CLAUSES", Repair_With_Clauses},
    {Repair_Kind::DO_ALPHABETIZE_CONTEXT_CLAUSES, "DO_ALPHABETIZE_CONTEXT_CLAUSES", Alphabetize_Context_Clauses},
    {Repair_Kind::DO_ALPHABETIZE_RENAME_DECLARATIONS, "DO_ALPHABETIZE_RENAME_DECLARATIONS", Alphabetize_Rename_Declarations},
    {Repair_Kind::DO_REMOVE_USE_CLAUSES, "DO_REMOVE_USE_CLAUSES", Remove_Use_Clauses},
    {Repair_Kind::DO_REMOVE_USE_TYPE_CLAUSES, "DO_REMOVE_USE_TYPE_CLAUSES", Remove_Use_Type_Clauses},
    {Repair_Kind::DO_REMOVE_UNWANTED_PRAGMAS, "DO_REMOVE_UNWANTED_PRAGMAS", Remove_Unwanted_Pragmas},
}};

constexpr bool Table_In_Dispatch_Order() {
  for (std::size_t i = 0; i < kRepairs.size(); ++i) {
    if (static_cast<std::size_t>(kRepairs[i].Kind) != i) return false;
  }
  return true;
}
static_assert(Table_In_Dispatch_Order());

// The repairs in force: the table's, or a test's in their place.
std::array<Repair_Procedure, Repair_Kind_Count>& Registry() {
  static std::array<Repair_Procedure, Repair_Kind_Count> registry = [] {
    std::array<Repair_Procedure, Repair_Kind_Count> initial{};
    for (const Repair_Entry& entry : kRepairs) initial[static_cast<std::size_t>(entry.Kind)] = entry.Repair;
    return initial;
  }();
  return registry;
}

}  // namespace

std::string_view Image(Repair_Kind Kind) { return kRepairs[static_cast<std::size_t>(Kind)].Name; }

Repair_Procedure Repair_Of(Repair_Kind Kind) { return Registry()[static_cast<std::size_t>(Kind)]; }

namespace Testing {

Scoped_Repair::Scoped_Repair(Repair_Kind Kind, Repair_Procedure Repair)
    : Kind_(Kind), Previous_(Repair_Of(Kind)) {
  Registry()[static_cast<std::size_t>(Kind)] = Repair;
}

Scoped_Repair::~Scoped_Repair() { Registry()[static_cast<std::size_t>(Kind_)] = Previous_; }

}  // namespace Testing

}  // namespace Check_And_Update
