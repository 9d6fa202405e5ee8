// The repairs of the command, one per repair kind, in dispatch order, from
// repair_kinds.def.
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

// One row of the table generated from repair_kinds.def; the macro drops Header_Position, which has
// no field here.
struct Repair_Entry {
  Repair_Kind Kind;
  std::string_view Name;
  Repair_Procedure Repair;
  bool Needs_Anchor;
};

// Rows must stand in the order of the Repair_Kind values, because Image and Needs_Insertion_Point
// use the kind as an index without checking the row's Kind.
constexpr std::array<Repair_Entry, Repair_Kind_Count> kRepairs = {{
#define REPAIR(Option, Procedure, Header_Position, Needs_Anchor) \
  {Repair_Kind::DO_##Option, "DO_" #Option, Procedure, Needs_Anchor},
#include "repair/repair_kinds.def"
#undef REPAIR
}};

// The repairs in force: the table's, or a test's in their place.
std::array<Repair_Procedure, Repair_Kind_Count>& Registry() {
  // A function-local static is filled on the first call, so the registry is ready even if
  // something asks for a repair during static initialisation. Later calls return the same array,
  // changes included.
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

// Read from the constant table, so replacing a procedure through Scoped_Repair alters neither this
// answer nor the name.
bool Needs_Insertion_Point(Repair_Kind Kind) { return kRepairs[static_cast<std::size_t>(Kind)].Needs_Anchor; }

namespace Testing {

// Previous_ is read before the body overwrites the slot. Nested replacements of one kind must end
// in reverse order, or an older procedure comes back too early.
Scoped_Repair::Scoped_Repair(Repair_Kind Kind, Repair_Procedure Repair)
    : Kind_(Kind), Previous_(Repair_Of(Kind)) {
  Registry()[static_cast<std::size_t>(Kind)] = Repair;
}

Scoped_Repair::~Scoped_Repair() { Registry()[static_cast<std::size_t>(Kind_)] = Previous_; }

}  // namespace Testing

}  // namespace Check_And_Update
