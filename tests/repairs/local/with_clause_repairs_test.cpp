// Unused and repeated with clauses removed and withs that only the body needs
// moved into it, through whole runs of the command on a compiled view; every
// rewritten view is compiled, so a removed with that was needed fails.
#include <gtest/gtest.h>

#include <algorithm>

#include "repairs/local/compiled_repair_view.h"

namespace {

using Compiled_Repair_View::Compiled_View;
using Lines = std::vector<std::string>;

const std::vector<std::string> kAnnounced = {"-Announce_Updates", "-Repair_With_Clauses"};

// The lines with "UNIT" standing for the unit file's path.
Lines For_Unit(Lines Messages, const std::string& Unit) {
  for (std::string& line : Messages) {
    if (const auto at = line.find("UNIT"); at != std::string::npos) line.replace(at, 4, Unit);
  }
  return Messages;
}

const std::string kConflict =
    "!!! A conflict occured while collecting updates to UNIT Consult log for details and re-execute.";

// A library procedure with the context clause Context.
std::string Main(const std::string& Context) {
  return Context + "procedure P is\nbegin\n   Ada.Text_IO.Put_Line (\"x\");\nend P;\n";
}

TEST(WithClauseRepairs, OneUnit) {
  struct Case {
    const char* Name;
    std::vector<std::string> Options;
    std::string Source;
    std::string Expected;  // "" when nothing may be rewritten
    Lines Messages;
  };
  const Case cases[] = {
      {"first of two names unused, comment kept",
       kAnnounced,
       Main("with Ada.Calendar, Ada.Text_IO;  -- the clock\n"),
       Main("with Ada.Text_IO;  -- the clock\n"),
       {"--- Unused with of Ada.Calendar, line 1"}},
      {"last of two names unused",
       kAnnounced,
       Main("with Ada.Text_IO, Ada.Calendar;\n"),
       Main("with Ada.Text_IO;\n"),
       {"--- Unused with of Ada.Calendar, line 1"}},
      {"middle of three names unused",
       kAnnounced,
       Main("with Ada.Characters, Ada.Calendar, Ada.Text_IO;\nuse Ada.Characters;\n"),
       Main("with Ada.Characters,  Ada.Text_IO;\nuse Ada.Characters;\n"),
       {"--- Unused with of Ada.Calendar, line 1"}},
      {"the only name: the clause and its line go",
       kAnnounced,
       Main("with Ada.Text_IO;\nwith Ada.Calendar;\n"),
       Main("with Ada.Text_IO;\n"),
       {"--- Unused with of Ada.Calendar, line 2"}},
      {"a repeated with",
       kAnnounced,
       Main("with Ada.Text_IO;\nwith Ada.Text_IO;\n"),
       Main("with Ada.Text_IO;\n"),
       {"--- Redundant with of Ada.Text_IO, line 2"}},
      {"a with needed only by a use clause stays",
       kAnnounced,
       Main("with Ada.Text_IO;\nwith Ada.Calendar;\nuse Ada.Calendar;\n"),
       "",
       {}},
      {"nothing to repair", kAnnounced, Main("with Ada.Text_IO;\n"), "", {}},
      {"quiet: a successful repair logs nothing",
       {"-Repair_With_Clauses"},
       Main("with Ada.Calendar;\nwith Ada.Text_IO;\n"),
       Main("with Ada.Text_IO;\n"),
       {}},
      {"effort only: the message and no update",
       {"-Effort_Only", "-Repair_With_Clauses"},
       Main("with Ada.Calendar;\nwith Ada.Text_IO;\n"),
       "",
       {"+++ Unused with of Ada.Calendar, line 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Compiled_View view;
    const std::string unit = view.Unit("p.2.ada", c.Source);
    EXPECT_EQ(view.Run(c.Options), For_Unit(c.Messages, unit));
    EXPECT_EQ(view.Rewritten(unit), c.Expected);
    EXPECT_TRUE(view.View_Compiles());
  }
}

// Neighbouring names both removed meet at their comma: of the middle and the
// last name, the one registered second is refused and stays. Which one that
// is follows the analysis's list, whose order is the hash's.
TEST(WithClauseRepairs, NeighbouringRemovalsOverlap) {
  Compiled_View view;
  const std::string unit =
      view.Unit("p.2.ada", Main("with Ada.Text_IO;\nwith Ada.Calendar, Ada.Strings, Ada.Characters;\n"));
  Lines messages = view.Run(kAnnounced);
  std::sort(messages.begin(), messages.end());
  ASSERT_EQ(messages.size(), 5u);
  EXPECT_EQ(messages[0],
            "!!! A conflict occured while collecting updates to " + unit + " Consult log for details and re-execute.");
  const bool last_kept =
      messages[1] == "!!! Unused with of Ada.Characters, line 2. Update conflicts with other updates";
  if (!last_kept) {
    EXPECT_EQ(messages[1], "!!! Unused with of Ada.Strings, line 2. Update conflicts with other updates");
  }
  EXPECT_EQ(Lines(messages.begin() + 2, messages.end()),
            (Lines{"--- Unused with of Ada.Calendar, line 2", "--- Unused with of Ada.Characters, line 2",
                   "--- Unused with of Ada.Strings, line 2"}));
  EXPECT_EQ(view.Rewritten(unit),
            Main(last_kept ? "with Ada.Text_IO;\nwith  Ada.Characters;\n" : "with Ada.Text_IO;\nwith Ada.Strings;\n"));
  EXPECT_TRUE(view.View_Compiles());
}

// A package whose specification withs units that only its body uses.
TEST(WithClauseRepairs, SpecificationAndBody) {
  struct Case {
    const char* Name;
    std::vector<std::string> Options;
    std::string Spec_Context;
    std::string Body_Context;
    std::string Body_Statement;
    std::string Expected_Spec_Context;  // "-" when the specification may not be rewritten
    std::string Expected_Body_Context;  // "-" when the body may not be rewritten
    Lines Messages;
  };
  const Case cases[] = {
      {"moved to the body",
       kAnnounced,
       "with Ada.Text_IO;\n",
       "",
       "Ada.Text_IO.Put_Line (\"x\");",
       "",
       "with Ada.Text_IO;\n",
       {"--- with of Ada.Text_IO, line 1 will be moved to the body"}},
      {"moved with its use clause",
       kAnnounced,
       "with Ada.Text_IO;\nuse Ada.Text_IO;\n",
       "",
       "Put_Line (\"x\");",
       "",
       "with Ada.Text_IO;\nuse Ada.Text_IO;\n",
       {"--- with of Ada.Text_IO, line 1 will be moved to the body"}},
      {"the body withs the unit already",
       kAnnounced,
       "with Ada.Text_IO;\n",
       "with Ada.Text_IO;\n",
       "Ada.Text_IO.Put_Line (\"x\");",
       "",
       "-",
       {"--- Unused with of Ada.Text_IO, line 1"}},
      {"a move that overlaps a removal is an error and adds nothing to the body",
       kAnnounced,
       "with Ada.Calendar, Ada.Text_IO;\n",
       "",
       "Ada.Text_IO.Put_Line (\"x\");",
       "with Ada.Text_IO;\n",
       "-",
       {"--- Unused with of Ada.Calendar, line 1", "--- with of Ada.Text_IO, line 1 will be moved to the body",
        "*** with of Ada.Text_IO, line 1 will be moved to the body. Update conflicts with other updates", kConflict}},
      {"effort only: the move is only reported",
       {"-Effort_Only", "-Repair_With_Clauses"},
       "with Ada.Text_IO;\n",
       "",
       "Ada.Text_IO.Put_Line (\"x\");",
       "-",
       "-",
       {"+++ with of Ada.Text_IO, line 1 will be moved to the body"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Compiled_View view;
    const std::string spec_tail = "package Q is\n   procedure Run;\nend Q;\n";
    const std::string body_tail =
        "package body Q is\n   procedure Run is\n   begin\n      " + c.Body_Statement + "\n   end Run;\nend Q;\n";
    const std::string spec = view.Unit("q.1.ada", c.Spec_Context + spec_tail);
    const std::string body = view.Unit("q.2.ada", c.Body_Context + body_tail);
    EXPECT_EQ(view.Run(c.Options), For_Unit(c.Messages, spec));
    EXPECT_EQ(view.Rewritten(spec), c.Expected_Spec_Context == "-" ? "" : c.Expected_Spec_Context + spec_tail);
    EXPECT_EQ(view.Rewritten(body), c.Expected_Body_Context == "-" ? "" : c.Expected_Body_Context + body_tail);
    EXPECT_TRUE(view.View_Compiles());
  }
}

// The body's repeat of a with its specification needs goes; the
// specification keeps its own.
TEST(WithClauseRepairs, BodyRepeatingAWithTheSpecificationNeeds) {
  Compiled_View view;
  const std::string spec_text =
      "with Ada.Calendar;\npackage Q is\n   subtype T is Ada.Calendar.Time;\n   function Now return T;\nend Q;\n";
  const std::string body_tail =
      "package body Q is\n   function Now return T is\n   begin\n      return Ada.Calendar.Clock;\n   end Now;\nend "
      "Q;\n";
  const std::string spec = view.Unit("q.1.ada", spec_text);
  const std::string body = view.Unit("q.2.ada", "with Ada.Calendar;\n" + body_tail);
  EXPECT_EQ(view.Run(kAnnounced), Lines{"--- Redundant with of Ada.Calendar, line 1"});
  EXPECT_EQ(view.Rewritten(spec), "");
  EXPECT_EQ(view.Rewritten(body), body_tail);
  EXPECT_TRUE(view.View_Compiles());
}

// Specifications without a body: nothing is movable, the rest is repaired.
TEST(WithClauseRepairs, SpecificationsWithoutBody) {
  struct Case {
    const char* Name;
    std::string Parent;  // a parent package's specification, when any
    std::string Source;
    std::string Expected;
    Lines Messages;
  };
  const Case cases[] = {
      {"an unused with",
       "",
       "with Ada.Calendar;\npackage Q is\n   X : Integer := 0;\nend Q;\n",
       "package Q is\n   X : Integer := 0;\nend Q;\n",
       {"--- Unused with of Ada.Calendar, line 1"}},
      {"a with of the unit's own parent",
       "package Q is\n   X : Integer := 0;\nend Q;\n",
       "with Q;\npackage Q.C is\n   Y : Integer := Q.X;\nend Q.C;\n",
       "package Q.C is\n   Y : Integer := Q.X;\nend Q.C;\n",
       {"--- Redundant with of Q, line 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Compiled_View view;
    if (!c.Parent.empty()) view.Unit("q.1.ada", c.Parent);
    const std::string spec = view.Unit(c.Parent.empty() ? "q.1.ada" : "q.c.1.ada", c.Source);
    EXPECT_EQ(view.Run(kAnnounced), c.Messages);
    EXPECT_EQ(view.Rewritten(spec), c.Expected);
    EXPECT_TRUE(view.View_Compiles());
  }
}

}  // namespace
