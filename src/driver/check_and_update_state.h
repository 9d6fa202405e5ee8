// The module state of Check_And_Update's driver part, shared by the files of
// the module: which repairs the run enables. The state the repairs share is
// the repair context's (update/repair_context_state.h).
#pragma once

#include <array>

#include "driver/check_and_update.h"

namespace Check_And_Update::Internal {

struct Module_State {
  std::array<bool, Repair_Kind_Count> Repair_Enabled{};
  int Enabled_Count = 0;
};

Module_State& State();

}  // namespace Check_And_Update::Internal
