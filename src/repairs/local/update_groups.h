// Registration steps the association, default and mode repairs share: a
// group of updates that must be registered whole or not at all (the
// declarations of one subprogram, the associations of one call), and the
// warning for a violation that no rewrite can repair at its place.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "asis/asis_kinds.h"

namespace Update_Groups {

// Runs Register, which registers updates of the current run. When one of
// them is refused as overlapping, the updates Register made before it are
// taken back and the refusal passes on: the group is registered whole or
// not at all.
void Register_Group(const std::function<void()>& Register);

// Repair_Contract::Repair for one construct whose repair is reported as
// several messages (one per part: each association of a call) and made by
// one group of updates: the unit is marked and every message reported as
// the options ask; Register runs as a group; a refused update gives the
// conflict warning for every message, Control = ABANDON_CHILDREN and
// False. True when the group was registered.
bool Repair_All(const std::vector<std::string>& Messages, Asis::Traverse_Control& Control,
                const std::function<void()>& Register);

// A violation left as it is because no rewrite keeps its place legal: the
// warning Message, ". Left unchanged: " and Reason.
void Leave_Unchanged(std::string_view Message, std::string_view Reason);

}  // namespace Update_Groups
