// The steps every repair takes once it found a violation, and how each
// field of Repair_Contract::Steps changes them: what is reported, whether
// Register runs, and how a refused update is told.
#include "repairs/local/repair_contract.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/check_and_update.h"
#include "fixtures/captured_log.h"
#include "update/object_updates.h"
#include "update/repair_context.h"
#include "update/repair_fakes.h"

namespace {

namespace CU = Check_And_Update;
using Asis::Traverse_Control;

// Filled by position in the table below, inputs first and expectations after Log. The last four
// fields are all bool, so a swapped pair still compiles and merely expects the wrong thing.
struct Case {
  const char* Name;
  Repair_Contract::Steps How;
  CU::Update_Options Options;
  bool Refused;  // Register's update is refused
  // What comes of it:
  std::string Log;
  // Also true for a refused update, since the callback notes its call before it throws.
  bool Registered;  // Register ran
  // True in just those rows where Register ran and was not refused; effort only therefore gives
  // false although nothing failed.
  bool Result;
  // Follows Refused in every row: a refusal keeps the traversal out of the construct's children.
  bool Abandoned;  // Control = ABANDON_CHILDREN
  // Independent of the outcome: a refused update and effort only mark the unit too, and only
  // Mark_Unit = false prevents it.
  bool Marked;     // the unit needs repair
};

TEST(RepairContract, StepsOfARepair) {
  // The default refusal: the message given to Repair, then a fixed sentence. A Refusal of its own
  // replaces the whole text after the "!!! ", the message included.
  const std::string conflict = "!!! found. Update conflicts with other updates\n";
  // Report = false silences the "---" and "+++" lines but not a refusal, so a further part of a
  // repair can still say that it failed. Refusal_Is_Error changes the prefix from "!!!" to "***".
  // Under Effort_Only the two differ: the warning is still written, the error is not, as the rows
  // that register under effort only show.
  const std::vector<Case> cases = {
      {"usual", {}, {}, false, "", true, true, false, true},
      {"announced", {}, {.Announce_Updates = true}, false, "--- found\n", true, true, false, true},
      {"effort only", {}, {.Effort_Only = true}, false, "+++ found\n", false, false, false, true},
      {"refused", {}, {}, true, conflict, true, false, true, true},
      {"announced and refused", {}, {.Announce_Updates = true}, true, "--- found\n" + conflict, true, false, true,
       true},
      {"unit left unmarked", {.Mark_Unit = false}, {}, false, "", true, true, false, false},
      {"a further part", {.Report = false}, {.Announce_Updates = true}, true, conflict, true, false, true, true},
      {"a further part under effort only", {.Report = false}, {.Effort_Only = true}, false, "", false, false, false,
       true},
      {"registered under effort only", {.Register_Under_Effort_Only = true}, {.Effort_Only = true}, true,
       "+++ found\n" + conflict, true, false, true, true},
      {"own refusal", {.Refusal = "Addition not performed"}, {}, true, "!!! Addition not performed\n", true, false,
       true, true},
      {"refusal is an error", {.Refusal_Is_Error = true}, {}, true,
       "*** found. Update conflicts with other updates\n", true, false, true, true},
      // Effort_Only keeps an error quiet.
      {"refusal is an error under effort only", {.Register_Under_Effort_Only = true, .Refusal_Is_Error = true},
       {.Effort_Only = true}, true, "+++ found\n", true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Options and the repair mark are kept outside the test, so every row starts afresh. The row
    // that expects no mark comes after rows that set it and would fail if the mark were carried
    // over.
    CU::Initialize();
    CU::Set_Update_Options(c.Options);
    // A new log for each row, so that Text() holds the lines of this row alone.
    Fixtures::Captured_Log log;
    Traverse_Control control = Traverse_Control::CONTINUE;
    bool registered = false;
    const bool result = Repair_Contract::Repair(
        "found", control,
        [&] {
          // Set before the throw; the other way round a refused row would look as if Register had
          // not run.
          registered = true;
          if (c.Refused) throw Object_Updates::Overlapping_Updates();
        },
        c.How);
    EXPECT_EQ(log.Text(), c.Log);
    EXPECT_EQ(registered, c.Registered);
    EXPECT_EQ(result, c.Result);
    // Control started as CONTINUE, so ABANDON_CHILDREN can only have been set by Repair.
    EXPECT_EQ(control == Traverse_Control::ABANDON_CHILDREN, c.Abandoned);
    EXPECT_EQ(CU::Unit_Needs_Repair(), c.Marked);
  }
  CU::Initialize();
}

// One construct reported as several messages: each is reported, and a
// refusal warns for each, in order.
TEST(RepairContract, SeveralMessagesOfOneRepair) {
  // The Steps argument is left out below, so both rounds use the default steps.
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused" : "registered");
    CU::Initialize();
    CU::Set_Update_Options({.Announce_Updates = true});
    Fixtures::Captured_Log log;
    Traverse_Control control = Traverse_Control::CONTINUE;
    const bool result = Repair_Contract::Repair(std::vector<std::string>{"first", "second"}, control, [&] {
      if (refused) throw Object_Updates::Overlapping_Updates();
    });
    EXPECT_EQ(result, !refused);
    // All announcements come before the first warning; the messages are not handled in pairs of
    // "---" and "!!!". One refusal yields two warnings here, each with its own message.
    EXPECT_EQ(log.Text(), refused ? "--- first\n--- second\n"
                                    "!!! first. Update conflicts with other updates\n"
                                    "!!! second. Update conflicts with other updates\n"
                                  : "--- first\n--- second\n");
  }
  CU::Initialize();
}

}  // namespace
