// A group of updates that must be registered whole or not at all (the
// declarations of one subprogram, the associations of one call), for the
// association, default and mode repairs.
#pragma once

#include <functional>

namespace Update_Groups {

// Runs Register, which registers updates of the current run. When one of
// them is refused as overlapping, the updates Register made before it are
// taken back and the refusal passes on: the group is registered whole or
// not at all.
void Register_Group(const std::function<void()>& Register);

}  // namespace Update_Groups
