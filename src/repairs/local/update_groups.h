// Registration steps the association, default and mode repairs share: a
// group of updates that must be registered whole or not at all (the
// declarations of one subprogram, the associations of one call), and the
// warning for a violation that no rewrite can repair at its place.
#pragma once

#include <functional>
#include <string_view>

namespace Update_Groups {

// Runs Register, which registers updates of the current run. When one of
// them is refused as overlapping, the updates Register made before it are
// taken back and the refusal passes on: the group is registered whole or
// not at all.
void Register_Group(const std::function<void()>& Register);

// A violation left as it is because no rewrite keeps its place legal: the
// warning Message, ". Left unchanged: " and Reason.
void Leave_Unchanged(std::string_view Message, std::string_view Reason);

}  // namespace Update_Groups
