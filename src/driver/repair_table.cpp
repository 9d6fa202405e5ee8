// The repairs of the command, one per repair kind, in dispatch order, from
// repair_kinds.def. The list declares the procedures itself, so that the
// driver names no repair file: a procedure of another profile, or one that
// is not defined, fails the link.
#include <array>

#include "driver/check_and_update.h"

namespace Check_And_Update {

#define REPAIR(Option, Procedure, Header_Position, Needs_Anchor) void Procedure(Element E, Traverse_Control& Control);
#include "driver/repair_kinds.def"
#undef REPAIR

namespace {

struct Repair_Entry {
  Repair_Kind Kind;
  std::string_view Name;
  Repair_Procedure Repair;
  bool Needs_Anchor;
};

constexpr std::array<Repair_Entry, Repair_Kind_Count> kRepairs = {{
#define REPAIR(Option, Procedure, Header_Position, Needs_Anchor) \
  {Repair_Kind::DO_##Option, "DO_" #Option, Procedure, Needs_Anchor},
#include "driver/repair_kinds.def"
#undef REPAIR
}};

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

bool Needs_Insertion_Point(Repair_Kind Kind) { return kRepairs[static_cast<std::size_t>(Kind)].Needs_Anchor; }

namespace Testing {

Scoped_Repair::Scoped_Repair(Repair_Kind Kind, Repair_Procedure Repair)
    : Kind_(Kind), Previous_(Repair_Of(Kind)) {
  Registry()[static_cast<std::size_t>(Kind)] = Repair;
}

Scoped_Repair::~Scoped_Repair() { Registry()[static_cast<std::size_t>(Kind_)] = Previous_; }

}  // namespace Testing

}  // namespace Check_And_Update
