// Preparing a unit for its walk and deciding its check-out after it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_text.h"
#include "driver/check_and_update.h"
#include "environment/directory_utilities.h"
#include "fixtures/captured_log.h"
#include "fixtures/environment_builder.h"
#include "update/repair_fakes.h"

namespace {

namespace CU = Check_And_Update;
using Directory_Utilities::Make_Object;

// Runs units through the Check_And_Update functions against a faked library and version control,
// using files built for each test. The text tests call one helper per table row and compare its
// result. The check-out tests follow a fixed order: Start_Case, Prepare_Unit, an update added to
// Update_Settings, Finish_Unit and, where the verdict falls at the end of the walk,
// Decide_Check_Outs. They then read table 0 and the captured log. The driver keeps its state
// between these calls, so each table row has to begin with a new Initialize.
class UnitPreparation : public ::testing::Test {
 protected:
  void SetUp() override {
    CU::Initialize();
    File = Env.Unit(Env.View(Env.Subsystem("s.ss"), "v.wrk"), "p.2.ada");
    Unit = Make_Object(File, true);
  }
  void TearDown() override { CU::Finalize(); }

  // A fresh run with Options, the unit under version control in State or
  // not controlled at all.
  void Start_Case(const CU::Update_Options& Options, bool Controlled,
                  const Repair_Fakes::Fake_Version_Control::State& State) {
    // Initialised again for each table row, because the tests look at table 0 and have to find
    // this row's update there, not one left by the row before.
    CU::Initialize();
    // Clears the whole map, not just the entry for File, since a test may have put another file
    // under control in the previous row.
    Control.Controlled.clear();
    if (Controlled) Control.Controlled[File] = State;
    CU::Set_Update_Options(Options);
  }

  // Declared first, so the environment exists before the fakes are constructed and is destroyed
  // after them.
  Fixtures::Environment_Builder Env;
  Repair_Fakes::Fake_Library Library;
  Repair_Fakes::Fake_Version_Control Control;
  std::string File;
  Directory_Utilities::Object Unit;
};

TEST_F(UnitPreparation, BlankAndCommentLines) {
  struct Case {
    std::string Line;
    bool Expected;
  };
  // Only spaces may come before the two dashes: a tab in front makes the line count as code, and
  // so does a comment that follows a statement.
  const std::vector<Case> cases = {
      {"", true},        {"    ", true},   {"--", true},      {"   -- note", true},
      {"\t-- tab", false}, {"-", false},    {"x := 1; -- c", false}, {"- -", false},
  };
  for (const Case& c : cases) EXPECT_EQ(CU::Is_Blank_Or_Comment(c.Line), c.Expected) << '"' << c.Line << '"';
}

TEST_F(UnitPreparation, LeadingLinesAreTheBlankAndCommentLinesRightAbove) {
  struct Case {
    const char* Name;
    std::vector<std::string> Above;
    std::string Lines;
    int Count;
  };
  // The search runs upwards from the last line of Above and stops at the first code line, yet the
  // text comes out in source order. In the fourth row the comment and the empty line above it are
  // taken, giving a count of 2, while "-- head" stays out because the package line lies between. A
  // tab before a comment, which Is_Blank_Or_Comment would refuse, is accepted here and is kept in
  // the text.
  const std::vector<Case> cases = {
      {"first line of the unit", {}, "", 0},
      {"code right above", {"package P is", "   X : Integer;"}, "", 0},
      {"comment block and a blank line",
       {"package P is", "   -- one", "   -- two", "   -- three", ""},
       "   -- one\n   -- two\n   -- three\n\n",
       4},
      {"stops at the first code line", {"-- head", "package P is", "", "  -- c"}, "\n  -- c\n", 2},
      {"leading tabs are stripped first", {"package P is", "\t-- tabbed"}, "\t-- tabbed\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Starting from text and a count that are not empty shows that the function adds to both: the
    // row with four leading lines must end at 5, with "kept" still in front.
    std::string lines = "kept\n";
    int count = 1;
    CU::Element_Source_Lines(c.Above, lines, count);
    EXPECT_EQ(lines, "kept\n" + c.Lines);
    EXPECT_EQ(count, 1 + c.Count);
  }
}

TEST_F(UnitPreparation, InsertionPointIsFoundOnlyForTheRepairsThatUseIt) {
  Env.File(File, "package body P is\n   -- counter\n\n   N : Integer := 0;\nend P;\n");
  // With no repair chosen the unit is still accepted, as false means that it is not to be skipped,
  // but no insertion item is looked up.
  CU::Set_Repair_Options({});
  EXPECT_FALSE(CU::Prepare_Unit(Unit));
  EXPECT_TRUE(CU::Insertion_Item().Is_Nil());

  Sendrel::Option_Flags flags;
  flags.Set(Sendrel::Repair_Option::NAME_LITERALS);
  CU::Set_Repair_Options(flags);
  EXPECT_FALSE(CU::Prepare_Unit(Unit));
  EXPECT_EQ(CU::Current_Object().Name(), File);
  EXPECT_FALSE(CU::Insertion_Item().Is_Nil());
  EXPECT_EQ(CU::Insertion_Span(), (Asis::Span{4, 4, 4, 20}));
  EXPECT_EQ(CU::Leading_Lines(), "   -- counter\n\n");
  // The comment and the blank line below it both count; the package line above them ends the
  // search.
  EXPECT_EQ(CU::Leading_Line_Count(), 2);

  // A unit without a declarative item has no insertion point of its own and
  // keeps nothing of the previous unit's.
  const std::string other = Env.Unit(Env.Path("s.ss/v.wrk"), "q.1.ada", "package Q is\nend Q;\n");
  EXPECT_FALSE(CU::Prepare_Unit(Make_Object(other, true)));
  EXPECT_TRUE(CU::Insertion_Item().Is_Nil());
  EXPECT_EQ(CU::Insertion_Span(), Asis::Nil_Span);
  EXPECT_EQ(CU::Leading_Lines(), "");
  EXPECT_EQ(CU::Leading_Line_Count(), 0);
}

TEST_F(UnitPreparation, DeclarativeItemsOfEachKindOfUnit) {
  using CU::Item_Position;
  struct Case {
    const char* Name;
    std::string Text;
    Item_Position Position;
    int Line;  // of the item found; 0 for none, -1 for the body's block
  };
  const std::vector<Case> cases = {
      {"package, first visible", "package P is\n  A : Integer;\n  B : Integer;\nprivate\n  C : Integer;\n  D : Integer;\nend P;\n",
       Item_Position::FIRST_VISIBLE, 2},
      {"package, last visible", "package P is\n  A : Integer;\n  B : Integer;\nprivate\n  C : Integer;\n  D : Integer;\nend P;\n",
       Item_Position::LAST_VISIBLE, 3},
      {"package, first private", "package P is\n  A : Integer;\nprivate\n  C : Integer;\n  D : Integer;\nend P;\n",
       Item_Position::FIRST_PRIVATE, 4},
      {"package, last private", "package P is\n  A : Integer;\nprivate\n  C : Integer;\n  D : Integer;\nend P;\n",
       Item_Position::LAST_PRIVATE, 5},
      {"package with an empty visible part", "package P is\nend P;\n", Item_Position::FIRST_VISIBLE, 0},
      {"package body with an empty declarative part", "package body P is\nbegin\n  null;\nend P;\n",
       Item_Position::FIRST_VISIBLE, -1},
      {"procedure body", "procedure Q is\n  X : Integer;\nbegin\n  null;\nend Q;\n", Item_Position::FIRST_VISIBLE, 2},
      {"procedure body, private position", "procedure Q is\n  X : Integer;\nbegin\n  null;\nend Q;\n",
       Item_Position::FIRST_PRIVATE, 0},
      {"procedure declaration", "procedure Q;\n", Item_Position::FIRST_VISIBLE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const Repair_Fakes::Parsed_Unit unit(c.Text);
    const CU::Element item = CU::Declarative_Items_Of(unit.Declaration(), c.Position);
    if (c.Line < 0) {
      EXPECT_EQ(item, Asis_Declarations::Package_Body_Block(unit.Declaration()));
    } else {
      // Nil is tested first, so that a line number is asked only of an element that exists.
      EXPECT_EQ(item.Is_Nil() ? 0 : Asis_Text::First_Line_Number(item), c.Line);
    }
  }
}

TEST_F(UnitPreparation, StaleControlledUnitIsRefusedWhenReplacing) {
  struct Case {
    const char* Name;
    CU::Update_Options Options;
    bool Controlled;
    Repair_Fakes::Fake_Version_Control::State State;
    bool Skip;
    std::string Prefix;
  };
  // A unit is refused only if it is controlled, not the latest version, not checked out and about
  // to be replaced; each of the last four rows lifts one of these conditions and passes.
  // Effort_Only does not lift the refusal, it only changes the prefix of the message from "*** "
  // to "!!! ".
  const std::vector<Case> cases = {
      {"stale, replacing", {.Replace_Existing_Units = true}, true, {.Latest = false}, true, "*** "},
      {"stale, replacing, effort only", {.Effort_Only = true, .Replace_Existing_Units = true}, true,
       {.Latest = false}, true, "!!! "},
      {"stale but checked out", {.Replace_Existing_Units = true}, true, {.Checked_Out = true, .Latest = false},
       false, ""},
      {"latest", {.Replace_Existing_Units = true}, true, {}, false, ""},
      {"stale, new files", {}, true, {.Latest = false}, false, ""},
      {"not controlled", {.Replace_Existing_Units = true}, false, {}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new capture for each row, made before the driver is started, so the comparison covers this
    // row's messages alone.
    Fixtures::Captured_Log log;
    Start_Case(c.Options, c.Controlled, c.State);
    EXPECT_EQ(CU::Prepare_Unit(Unit), c.Skip);
    EXPECT_EQ(log.Text(), c.Skip ? c.Prefix + File +
                                       " is not the latest version. Automatic check out will change the "
                                       "unit. You must first manually check this unit out and recompile "
                                       "before repairs can be made\n"
                                 : "");
  }
}

TEST_F(UnitPreparation, CheckOutDecision) {
  // KEPT means that neither flag is set on the table: the updates stay and no check-out is asked
  // for.
  enum Outcome { KEPT, MARKED, DROPPED };
  struct Case {
    const char* Name;
    CU::Update_Options Options;
    bool Needs_Repair;
    bool Controlled;
    Repair_Fakes::Fake_Version_Control::State State;
    Outcome Expected;
    std::string Message;  // after "*** " and the file's name
    bool Read_Only = false;
  };
  const CU::Update_Options replace{.Replace_Existing_Units = true};
  const CU::Update_Options replace_allowed{.Replace_Existing_Units = true, .Allow_Check_Out = true};
  const std::string not_allowed =
      " requires check out and that is not allowed. No updates to this object will be made";
  // The last row has the same options and state as "checked in, not allowed", which is dropped. It
  // is kept only because Set_Unit_Needs_Repair is not called, so the decision depends on that call
  // as well as on the updates.
  const std::vector<Case> cases = {
      {"checked in, allowed", replace_allowed, true, true, {}, MARKED, ""},
      {"checked in, not allowed", replace, true, true, {}, DROPPED, not_allowed},
      {"checked in, new files", {.Allow_Check_Out = true}, true, true, {}, KEPT, ""},
      {"checked out here", replace, true, true, {.Checked_Out = true}, KEPT, ""},
      // Writing it would change a controlled file this view has not checked out.
      {"checked out elsewhere", replace_allowed, true, true, {.In_Another_View = true},
       DROPPED, " is checked out in the view /s.ss/w.wrk. No updates to this object will be made"},
      {"checked out in an unknown view", replace, true, true, {.In_Another_View = true}, DROPPED,
       " is checked out in another view. No updates to this object will be made"},
      {"not controlled", replace, true, false, {}, KEPT, ""},
      {"not controlled, read only", replace_allowed, true, false, {}, DROPPED,
       " is read only and not under version control. No updates to this object will be made", true},
      {"nothing to repair", replace, false, true, {}, KEPT, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Fixtures::Captured_Log log;
    Start_Case(c.Options, c.Controlled, c.State);
    // Set in every row because Start_Case leaves Other_Views alone. An empty name leads to the
    // wording "in another view". The std::string makes this a comparison of characters instead of
    // pointers.
    Control.Other_Views[File] = c.Name == std::string("checked out elsewhere") ? "/s.ss/w.wrk" : "";
    ::chmod(File.c_str(), c.Read_Only ? 0444 : 0644);
    ASSERT_FALSE(CU::Prepare_Unit(Unit));
    // Gives Tables the entry that the checks below read, and it is a change of text, which a copy
    // is not.
    Object_Updates::Add_Replace_Text("X", 1, 1, 1, 3, Unit, CU::Update_Settings());
    if (c.Needs_Repair) CU::Set_Unit_Needs_Repair();
    CU::Finish_Unit(Unit);
    const auto& table = CU::Update_Settings().Tables.at(0);
    EXPECT_EQ(table.Marked_For_Check_Out, c.Expected == MARKED);
    EXPECT_EQ(table.Discarded, c.Expected == DROPPED);
    EXPECT_EQ(log.Text(), c.Message.empty() ? "" : "*** " + File + c.Message + "\n");
  }
  ::chmod(File.c_str(), 0644);
}

// Updates that leave the text as it is (copies only) need no check-out.
TEST_F(UnitPreparation, NoCheckOutDecisionForCopiesOnly) {
  Fixtures::Captured_Log log;
  Start_Case({.Replace_Existing_Units = true}, true, {});
  ASSERT_FALSE(CU::Prepare_Unit(Unit));
  // With these options and this state a text change would be discarded with a message. A copy
  // leaves both flags unset and the log empty, even after Finish_Unit and Decide_Check_Outs have
  // both run.
  Object_Updates::Add_Copy(1, 1, 2, 5, Unit, CU::Update_Settings());
  CU::Set_Unit_Needs_Repair();
  CU::Finish_Unit(Unit);
  CU::Decide_Check_Outs();
  const auto& table = CU::Update_Settings().Tables.at(0);
  EXPECT_FALSE(table.Marked_For_Check_Out);
  EXPECT_FALSE(table.Discarded);
  EXPECT_EQ(log.Text(), "");
}

// The decision at the end of the walk takes every file with updates, also
// one that only another unit's repairs changed.
TEST_F(UnitPreparation, CheckOutDecisionForEveryChangedFile) {
  const std::string other = Env.Unit(Env.Path("s.ss/v.wrk"), "p.1.ada", "package P is\nend P;\n");
  const std::string stale_not_allowed =
      " is not the latest version. Automatic check out will change the unit. You must first manually "
      "check this unit out and recompile before repairs can be made";
  struct Case {
    const char* Name;
    bool Allow;
    Repair_Fakes::Fake_Version_Control::State State;
    bool Marked;
    bool Discarded;
    std::string Message;
  };
  // Being stale outweighs the permission to check out: the third row allows it and the updates are
  // discarded all the same.
  const std::vector<Case> cases = {
      {"checked in, allowed", true, {}, true, false, ""},
      {"checked in, not allowed", false, {}, false, true,
       " requires check out and that is not allowed. No updates to this object will be made"},
      {"stale", true, {.Latest = false}, false, true, stale_not_allowed},
      {"checked out here", false, {.Checked_Out = true}, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Fixtures::Captured_Log log;
    // The body itself is not under version control, so any flag or message comes from the
    // specification.
    Start_Case({.Replace_Existing_Units = true, .Allow_Check_Out = c.Allow}, false, {});
    Control.Controlled[other] = c.State;
    // Passes in the stale row too, since only the body is prepared here; the state of the
    // specification comes up when the check-outs are decided.
    ASSERT_FALSE(CU::Prepare_Unit(Unit));
    // The body's walk changes the specification only.
    Object_Updates::Add_Replace_Text("X", 1, 1, 1, 3, Make_Object(other, true), CU::Update_Settings());
    CU::Finish_Unit(Unit);
    CU::Decide_Check_Outs();
    // The specification has the only update, so table 0 is its table although the body was the
    // unit walked.
    const auto& table = CU::Update_Settings().Tables.at(0);
    EXPECT_EQ(table.Marked_For_Check_Out, c.Marked);
    EXPECT_EQ(table.Discarded, c.Discarded);
    EXPECT_EQ(log.Text(), c.Message.empty() ? "" : "*** " + other + c.Message + "\n");
  }
}

}  // namespace
