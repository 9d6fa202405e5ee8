#include "repairs/local/update_groups.h"

#include <cstddef>
#include <string>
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

bool Repair_All(const std::vector<std::string>& Messages, Asis::Traverse_Control& Control,
                const std::function<void()>& Register) {
  Check_And_Update::Set_Unit_Needs_Repair();
  if (Check_And_Update::Effort_Only()) {
    for (const std::string& message : Messages) Check_And_Update::Report_Repair(message);
    return false;
  }
  if (Check_And_Update::Announce_Updates()) {
    for (const std::string& message : Messages) Check_And_Update::Report_Repair(message);
  }
  try {
    Register_Group(Register);
  } catch (const Object_Updates::Overlapping_Updates&) {
    for (const std::string& message : Messages) {
      Check_And_Update::Report_Conflict(message + ". Update conflicts with other updates");
    }
    Control = Asis::Traverse_Control::ABANDON_CHILDREN;
    return false;
  }
  return true;
}

void Leave_Unchanged(std::string_view Message, std::string_view Reason) {
  Check_And_Update::Report_Conflict(std::string(Message) + ". Left unchanged: " + std::string(Reason));
}

}  // namespace Update_Groups
