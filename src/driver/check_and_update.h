// The repair module's driver part: the repair kinds and the one enabled
// flag per kind of a run, the dispatcher that runs the enabled repairs on
// every element, and the preparation and check-out decision of each unit.
// What the repairs themselves share (update options, the current unit,
// messages, maps) is the repair context of the update layer
// (update/repair_context.h), which this header includes.
//
// Files: check_and_update_options.cpp (kinds and option rules),
// check_and_update_dispatch.cpp (dispatcher), repair_kinds.def (the one
// list of the repairs), repair_table.cpp (the repair of each kind),
// check_and_update_units.cpp (unit preparation, check-out decision,
// applying updates).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "driver/sendrel.h"
#include "logging/logging.h"
#include "support/exception_utilities.h"
#include "update/object_updates.h"
#include "update/repair_context.h"
#include "update/repair_services.h"

namespace Check_And_Update {

// The repair kinds in dispatch order: DO_ and the option of each line of
// repair_kinds.def.
enum class Repair_Kind : std::uint8_t {
#define REPAIR(Option, Procedure, Header_Position, Needs_Anchor) DO_##Option,
#include "driver/repair_kinds.def"
#undef REPAIR
};

inline constexpr std::size_t Repair_Kind_Count = Sendrel::Repair_Count;

// Every kind, in dispatch order (made once: the dispatch asks for every
// element).
const std::vector<Repair_Kind>& All_Repair_Kinds();
// The literal's name ("DO_NAME_LITERALS").
std::string_view Image(Repair_Kind Kind);
// The name without "DO_", capitalised ("Name_Literals").
std::string Repair_Kind_Image(Repair_Kind Kind);
// The command option that asks for the kind: the option of the same name
// without "DO_".
Sendrel::Repair_Option Option_Of(Repair_Kind Kind);

// Start-up: every option off, no repair enabled and the repair context
// reset.
void Initialize();
void Finalize();

// ---- Repair options --------------------------------------------------------

// Enables one repair kind per repair option set in Options (the other
// flags are not looked at), warns about combinations that may conflict,
// applies the rules of the two use-clause repairs and loads the
// renaming-modifications policy when that repair is asked for.
void Set_Repair_Options(const Sendrel::Option_Flags& Options);

int Enabled_Repair_Count();
bool Repair_Enabled(Repair_Kind Kind);

// ---- Dispatcher ------------------------------------------------------------

// A repair: looks at one element and registers the updates that repair it.
// Control is CONTINUE on entry; a repair sets ABANDON_CHILDREN after an
// update of its was refused as overlapping, and nothing else.
using Repair_Procedure = void (*)(Element E, Traverse_Control& Control);

// The repair of a kind.
Repair_Procedure Repair_Of(Repair_Kind Kind);
// The repair inserts declarations at the unit's first declarative item.
bool Needs_Insertion_Point(Repair_Kind Kind);

// Runs every enabled repair on E in dispatch order. The result is
// ABANDON_CHILDREN when any of them reported a conflict, else CONTINUE. An
// exception inside a repair is logged and the next kind runs.
Traverse_Control Dispatch_Repairs(Element E);

// ---- Units -----------------------------------------------------------------

// Raised when a unit must not be processed; handled by Prepare_Unit.
using Conditions_Failure = Exception_Utilities::Named<"CHECK_AND_UPDATE.CONDITIONS_FAILURE">;

inline constexpr const char* Not_Latest_Version_Message =
    " is not the latest version. Automatic check out will change the unit. You must first "
    "manually check this unit out and recompile before repairs can be made";
inline constexpr const char* Check_Out_Not_Allowed_Message =
    " requires check out and that is not allowed. No updates to this object will be made";
inline constexpr const char* Checked_Out_Elsewhere_Message_1 = " is checked out in the view ";
inline constexpr const char* Checked_Out_Elsewhere_Message_2 =
    ". No updates to this object will be made";
inline constexpr const char* Read_Only_Uncontrolled_Message =
    " is read only and not under version control. No updates to this object will be made";

// Makes Unit the current unit: clears Unit_Needs_Repair, refuses a stale
// controlled unit when units are replaced, finds the insertion point when a
// repair needs it and empties the literal map. Answers True (skip the unit)
// when the unit was refused.
bool Prepare_Unit(const Object& Unit);
// Raises Conditions_Failure (after its message) for a controlled unit that
// is neither checked out nor the latest version.
void Check_Latest_Version(const Object& Unit);
// After the walk: the check-out decision, when the unit needs repair and
// units are replaced.
void Finish_Unit(const Object& Unit);
void Decide_Check_Out(const Object& Unit);
// At the end of the walk, when units are replaced: the check-out decision
// for every file that has updates, whichever unit registered them, that was
// not decided yet. A controlled file that is not the latest version, or is
// checked out in another view, and a read-only file that is not controlled,
// are refused (their updates dropped, with a message).
void Decide_Check_Outs();
bool Is_Marked_For_Check_Out(const Object& Unit);
// Neither checked out in this view nor in another.
bool Needs_Check_Out(const Object& Unit);

// Applies the collected updates, unless Effort_Only.
void Apply_Updates();

// ---- Test support ----------------------------------------------------------

namespace Testing {
// Puts Repair in the place of the kind's repair until the object goes out
// of scope.
class Scoped_Repair {
 public:
  Scoped_Repair(Repair_Kind Kind, Repair_Procedure Repair);
  ~Scoped_Repair();
  Scoped_Repair(const Scoped_Repair&) = delete;
  Scoped_Repair& operator=(const Scoped_Repair&) = delete;

 private:
  Repair_Kind Kind_;
  Repair_Procedure Previous_;
};
}  // namespace Testing

}  // namespace Check_And_Update
