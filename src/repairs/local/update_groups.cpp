#include "repairs/local/update_groups.h"

#include <cstddef>
#include <vector>

#include "update/object_updates.h"
#include "update/repair_context.h"

namespace Update_Groups {

void Register_Group(const std::function<void()>& Register) {
  Object_Updates::Update_Settings& settings = Check_And_Update::Update_Settings();
  // The tables only grow while Register runs: a table keeps its number and
  // its slots are appended, so the sizes before are enough to undo.
  std::vector<std::size_t> sizes;
  sizes.reserve(settings.Tables.size());
  for (const Object_Updates::Update_Table& table : settings.Tables) sizes.push_back(table.Slots.size());
  try {
    Register();
  } catch (const Object_Updates::Overlapping_Updates&) {
    for (std::size_t i = 0; i < settings.Tables.size(); ++i) {
      std::vector<Object_Updates::Update_Record>& slots = settings.Tables[i].Slots;
      slots.resize(i < sizes.size() ? sizes[i] : 0);
    }
    throw;
  }
}

}  // namespace Update_Groups
