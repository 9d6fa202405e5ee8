// A group of updates is registered whole or not at all.
#include <gtest/gtest.h>

#include "driver/check_and_update.h"
#include "repairs/local/update_groups.h"
#include "update/object_updates.h"

namespace {

namespace OU = Object_Updates;

const OU::Object Spec = Directory_Utilities::Make_Object("/v.wrk/src/p.1.ada", true);
const OU::Object Body = Directory_Utilities::Make_Object("/v.wrk/src/p.2.ada", true);

std::size_t Slots_Of(const OU::Object& O) {
  const OU::Update_Settings& settings = Check_And_Update::Update_Settings();
  const auto found = settings.Object_Map.find(O.Name());
  if (found == settings.Object_Map.end()) return 0;
  return settings.Tables.at(static_cast<std::size_t>(found->second - 1)).Slots.size();
}

TEST(UpdateGroups, ARefusedUpdateTakesBackTheGroup) {
  OU::Testing::Reset_Run_State();
  OU::Update_Settings& settings = Check_And_Update::Update_Settings();
  settings = OU::Update_Settings{};
  OU::Add_Replace_Text("X", 3, 5, 3, 10, Body, settings);
  // The first two updates of the group fit; the third falls inside the
  // replacement registered before: none of the three stays.
  EXPECT_THROW(Update_Groups::Register_Group([&] {
                 OU::Add_Text_Before("A => ", 1, 1, Spec, settings);
                 OU::Add_Text_Before("B => ", 3, 1, Body, settings);
                 OU::Add_Text_Before("C => ", 3, 6, Body, settings);
               }),
               OU::Overlapping_Updates);
  EXPECT_EQ(Slots_Of(Spec), 0u);
  EXPECT_EQ(Slots_Of(Body), 1u);
  // A group that fits is registered whole.
  Update_Groups::Register_Group([&] {
    OU::Add_Text_Before("A => ", 1, 1, Spec, settings);
    OU::Add_Text_Before("B => ", 3, 1, Body, settings);
  });
  EXPECT_EQ(Slots_Of(Spec), 1u);
  EXPECT_EQ(Slots_Of(Body), 2u);
  settings = OU::Update_Settings{};
}

}  // namespace
