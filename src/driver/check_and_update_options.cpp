/*
 * Turns the command's option flags into the set of repairs a run performs. Set_Repair_Options
 * enables the ordinary kinds first, then gives the conflict warnings from that result and the raw
 * flags. The two use-clause repairs come last: each is enabled only when its companion options are
 * set and no option outside its list is, else a warning is given and it stays off. The flags and
 * their count live in one module state that Initialize resets and the dispatcher reads through
 * Repair_Enabled.
 */
#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>

#include "driver/check_and_update.h"
#include "driver/check_and_update_state.h"
#include "support/string_utilities.h"

namespace Check_And_Update {

using Sendrel::Repair_Option;

namespace {

// Appended to the configuration policy directory, so the leading slash is the separator.
inline constexpr const char* Renaming_Modifications_File = "/Kestrix/renaming_modifications";

// Warnings of the option rules.
inline constexpr const char* Exit_When_Warning =
    "Converting to exit when could conflict with other repairs. Check log for actual conflicts. "
    "If conflicts are present, Kestrix can be run again to perform those conflicting updates.";
inline constexpr const char* Qualify_Warning =
    "Qualifying references could conflict with other repairs. Check log for actual conflicts. "
    "If conflicts are present, Kestrix can be run again to perform those conflicting updates.";
inline constexpr const char* With_Clauses_Warning =
    "Moving and alphabatizing with clauses could conflict with each other. Check log for actual "
    "conflicts. If conflicts are present, Kestrix can be run again to perform those conflicting "
    "updates.";
inline constexpr const char* Use_Clauses_Others_Warning =
    "In order to remove use clauses, no options other than the Qualify_References and option "
    "Add_Operator_Renames can be enabled.";
inline constexpr const char* Use_Clauses_Need_Renames_Warning =
    "In order to remove use clauses the Add_Operator_Renames option must also be enabled.";
inline constexpr const char* Use_Clauses_Need_Qualify_Warning =
    "In order to remove use clauses the Qualify_References option must also be enabled.";
inline constexpr const char* Use_Clauses_Need_Both_Warning =
    "In order to remove use clauses the Qualify_References  and Add_Operator_Renames options "
    "must also be enabled.";
inline constexpr const char* Use_Type_Clauses_Others_Warning =
    "In order to remove use type clauses, no options other than the option Add_Operator_Renames "
    "can be enabled.";
inline constexpr const char* Use_Type_Clauses_Need_Renames_Warning =
    "In order to remove use type clauses the Add_Operator_Renames option must also be enabled.";

void Warn(std::string_view text) { Logging::Put_Message(text, Logging::Message_Kind::WARNING_MSG); }

// Some repair option other than the allowed ones is set.
bool Other_Repair_Option_Set(const Sendrel::Option_Flags& options,
                             std::initializer_list<Repair_Kind> allowed) {
  for (Repair_Kind kind : All_Repair_Kinds()) {
    // Works on the flags as given, not on the repairs enabled, so an option that was refused still
    // counts as set.
    if (options[Option_Of(kind)] && std::find(allowed.begin(), allowed.end(), kind) == allowed.end()) {
      return true;
    }
  }
  return false;
}

}  // namespace

const std::vector<Repair_Kind>& All_Repair_Kinds() {
  static const std::vector<Repair_Kind> kinds = [] {
    std::vector<Repair_Kind> all;
    // The enumerators carry no explicit values, so they run from 0 in list order and a counter
    // yields each; Repair_Kind_Count must equal the number of repairs in repair_kinds.def.
    for (std::size_t i = 0; i < Repair_Kind_Count; ++i) all.push_back(static_cast<Repair_Kind>(i));
    return all;
  }();
  return kinds;
}

std::string Repair_Kind_Image(Repair_Kind Kind) {
  // Drops the three characters of DO_: DO_NAME_LITERALS becomes NAME_LITERALS, then Name_Literals.
  return String_Utilities::Capitalize(std::string(Image(Kind).substr(3)));
}

namespace {

// The option that asks for each kind, in dispatch order: the option of
// the kind's line in repair_kinds.def.
constexpr std::array<Repair_Option, Repair_Kind_Count> kKindOptions = {{
#define REPAIR(Option, Procedure, Header_Position, Needs_Anchor) Repair_Option::Option,
#include "driver/repair_kinds.def"
#undef REPAIR
}};

}  // namespace

// The table and the enumeration are expanded from the same list, so a kind's value is its index in
// the table.
Sendrel::Repair_Option Option_Of(Repair_Kind Kind) { return kKindOptions[static_cast<std::size_t>(Kind)]; }

namespace Internal {
Module_State& State() {
  static Module_State state;
  return state;
}
}  // namespace Internal

void Initialize() {
  // Assigning a fresh value clears the flags and the count together, so the two cannot drift
  // apart.
  Internal::State() = Internal::Module_State{};
  Reset_Context();
}

void Finalize() {
  Internal::State() = Internal::Module_State{};
  Reset_Context();
}

// Only adds to the state: no flag is cleared and the count goes on from its present value, so
// Initialize must come before a new set of options.
void Set_Repair_Options(const Sendrel::Option_Flags& Options) {
  auto& state = Internal::State();
  const auto set = [&](Repair_Kind kind) { return Options[Option_Of(kind)]; };
  const auto enable = [&](Repair_Kind kind) {
    state.Repair_Enabled[static_cast<std::size_t>(kind)] = true;
    ++state.Enabled_Count;
  };

  for (Repair_Kind kind : All_Repair_Kinds()) {
    // These two have conditions of their own and are decided at the end, so they are not in the
    // count the warnings below look at.
    if (kind == Repair_Kind::DO_REMOVE_USE_CLAUSES || kind == Repair_Kind::DO_REMOVE_USE_TYPE_CLAUSES) continue;
    if (set(kind)) enable(kind);
  }

  // The repair itself makes up 1 of the count, so above 1 means at least one other is enabled.
  if (set(Repair_Kind::DO_CONVERT_TO_EXIT_WHEN) && state.Enabled_Count > 1) Warn(Exit_When_Warning);
  if (set(Repair_Kind::DO_QUALIFY_REFERENCES) && state.Enabled_Count > 1) Warn(Qualify_Warning);
  if (set(Repair_Kind::DO_REPAIR_WITH_CLAUSES) && set(Repair_Kind::DO_ALPHABETIZE_CONTEXT_CLAUSES)) {
    Warn(With_Clauses_Warning);
  }

  if (set(Repair_Kind::DO_MODIFY_RENAMING)) {
    Repair_Services::Load_Renaming_Modifications(Repair_Services::Configuration_Policy_Directory() +
                                                 Renaming_Modifications_File);
  }

  if (set(Repair_Kind::DO_REMOVE_USE_CLAUSES)) {
    const bool qualify = set(Repair_Kind::DO_QUALIFY_REFERENCES);
    const bool renames = set(Repair_Kind::DO_ADD_OPERATOR_RENAMES);
    // Options in this list do not block the repair; Modify_Renaming and Remove_Use_Type_Clauses
    // may be set but are not required.
    if (Other_Repair_Option_Set(Options, {Repair_Kind::DO_QUALIFY_REFERENCES, Repair_Kind::DO_ADD_OPERATOR_RENAMES,
                                          Repair_Kind::DO_MODIFY_RENAMING, Repair_Kind::DO_REMOVE_USE_CLAUSES,
                                          Repair_Kind::DO_REMOVE_USE_TYPE_CLAUSES})) {
      Warn(Use_Clauses_Others_Warning);
    } else if (qualify && renames) {
      enable(Repair_Kind::DO_REMOVE_USE_CLAUSES);
    } else if (qualify) {
      Warn(Use_Clauses_Need_Renames_Warning);
    } else if (renames) {
      Warn(Use_Clauses_Need_Qualify_Warning);
    } else {
      Warn(Use_Clauses_Need_Both_Warning);
    }
  }

  if (set(Repair_Kind::DO_REMOVE_USE_TYPE_CLAUSES)) {
    // Unlike in the rule above, Qualify_References counts as another option here. With it,
    // Add_Operator_Renames and both use-clause options set and nothing else, the use-clause repair
    // is enabled and this one is refused with a warning.
    if (Other_Repair_Option_Set(Options, {Repair_Kind::DO_ADD_OPERATOR_RENAMES, Repair_Kind::DO_MODIFY_RENAMING,
                                          Repair_Kind::DO_REMOVE_USE_CLAUSES,
                                          Repair_Kind::DO_REMOVE_USE_TYPE_CLAUSES})) {
      Warn(Use_Type_Clauses_Others_Warning);
    } else if (set(Repair_Kind::DO_ADD_OPERATOR_RENAMES)) {
      // Not counted: Add_Operator_Renames is enabled with it, so the count
      // is already above 0.
      state.Repair_Enabled[static_cast<std::size_t>(Repair_Kind::DO_REMOVE_USE_TYPE_CLAUSES)] = true;
    } else {
      Warn(Use_Type_Clauses_Need_Renames_Warning);
    }
  }
}

int Enabled_Repair_Count() { return Internal::State().Enabled_Count; }

bool Repair_Enabled(Repair_Kind Kind) { return Internal::State().Repair_Enabled[static_cast<std::size_t>(Kind)]; }

}  // namespace Check_And_Update
