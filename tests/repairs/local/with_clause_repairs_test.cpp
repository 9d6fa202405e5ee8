// Unused and repeated with clauses removed and withs that only the body needs
// moved into it, through whole runs of the command on a compiled view; every
// rewritten view is compiled, so a removed with that was needed fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "asis/xref/ada_fixture.h"
#include "repairs/local/compiled_repair_view.h"

namespace {

using Compiled_Repair_View::Compiled_View;
using Lines = std::vector<std::string>;

// Without -Announce_Updates a successful repair logs nothing (the "quiet" case of OneUnit), so a
// table that checks the messages of repairs passes both options. In the expected messages "---"
// starts an announced update, "+++" one that is only reported under -Effort_Only, "!!!" a warning
// and "***" an error.
const std::vector<std::string> kAnnounced = {"-Announce_Updates", "-Repair_With_Clauses"};

// The lines with "UNIT" standing for the unit file's path.
Lines For_Unit(Lines Messages, const std::string& Unit) {
  // Messages is taken by value, so the entries of a case table stay as written and only the copy
  // is changed. The placeholder is needed because a unit's path is known only once the view has
  // written the file, long after the table was built. The search respects case, so the word "unit"
  // in a message is left alone.
  for (std::string& line : Messages) {
    // The 4 is the length of "UNIT", and only the first occurrence in a line is replaced. The test
    // for npos matters: replace at npos would throw std::out_of_range, and lines without the
    // placeholder are the usual ones.
    if (const auto at = line.find("UNIT"); at != std::string::npos) line.replace(at, 4, Unit);
  }
  // The order and number of the lines are kept, as callers compare the result with the whole log.
  return Messages;
}

// Expected after the message of a refused update, when two repairs want to change the same text of
// one file. It is compared as a whole string, character for character, once For_Unit has put the
// path of the file in the place of UNIT.
const std::string kConflict =
    "!!! A conflict occured while collecting updates to UNIT Consult log for details and re-execute.";

// A library procedure with the context clause Context.
std::string Main(const std::string& Context) {
  return Context + "procedure P is\nbegin\n   Ada.Text_IO.Put_Line (\"x\");\nend P;\n";
}

// P is a library procedure given as a body alone, so a with has nowhere to move to: the outcome of
// a case is a removal, a report or nothing. The whole rewritten text is compared, blanks and line
// ends included.
TEST(WithClauseRepairs, OneUnit) {
  struct Case {
    const char* Name;
    std::vector<std::string> Options;
    std::string Source;
    std::string Expected;  // "" when nothing may be rewritten
    // To be written in ascending byte order, because the log is sorted before the comparison and
    // this list is not. "Redundant" thus comes before "Unused", and Ada.Characters before
    // Ada.Strings even where the clause names them the other way round.
    Lines Messages;
  };
  // The expected texts fix what goes along with a name. A last name takes the comma before it:
  // "with Ada.Text_IO, Ada.Calendar;" becomes "with Ada.Text_IO;". A middle name with its comma
  // right behind it leaves the blanks on both sides, hence the two blanks in "with Ada.Characters,
  // Ada.Text_IO;". A clause takes its line end only when it stands alone on the line, so "with
  // Ada.Strings; with Ada.Characters;" loses both clauses and leaves an empty line.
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
      {"a middle name whose comma does not follow at once takes the blank and the comma",
       kAnnounced,
       Main("with Ada.Characters, Ada.Calendar , Ada.Text_IO;\nuse Ada.Characters;\n"),
       Main("with Ada.Characters, Ada.Text_IO;\nuse Ada.Characters;\n"),
       {"--- Unused with of Ada.Calendar, line 1"}},
      {"the last two names unused: each takes the comma before it",
       kAnnounced,
       Main("with Ada.Text_IO, Ada.Calendar,\n     Ada.Strings;\n"),
       Main("with Ada.Text_IO;\n"),
       {"--- Unused with of Ada.Calendar, line 1", "--- Unused with of Ada.Strings, line 2"}},
      {"all names of a clause unused: the clause goes",
       kAnnounced,
       Main("with Ada.Text_IO;\nwith Ada.Calendar, Ada.Strings, Ada.Characters;\n"),
       Main("with Ada.Text_IO;\n"),
       {"--- Unused with of Ada.Calendar, line 2", "--- Unused with of Ada.Characters, line 2",
        "--- Unused with of Ada.Strings, line 2"}},
      {"a clause with another on its line: only the clause and the blanks after it go",
       kAnnounced,
       Main("with Ada.Calendar;with Ada.Text_IO;\nwith Ada.Strings; with Ada.Characters;\n"),
       Main("with Ada.Text_IO;\n\n"),
       {"--- Unused with of Ada.Calendar, line 1", "--- Unused with of Ada.Characters, line 2",
        "--- Unused with of Ada.Strings, line 2"}},
      {"a clause with a comment after it: the comment stays",
       kAnnounced,
       Main("with Ada.Calendar;  -- the clock\nwith Ada.Text_IO;\n"),
       Main("-- the clock\nwith Ada.Text_IO;\n"),
       {"--- Unused with of Ada.Calendar, line 1"}},
      {"a with that a generic of the withed unit's own instantiates stays",
       kAnnounced,
       "with Ada.Text_IO;\nprocedure P is\n   package Real_IO is new Ada.Text_IO.Float_IO (Long_Float);\n"
       "begin\n   Real_IO.Put (1.0);\nend P;\n",
       "",
       {}},
      {"a name alone on its line in a list that goes on: its line goes",
       kAnnounced,
       Main("with Ada.Strings,\n     Ada.Calendar,\n     Ada.Text_IO;\nuse Ada.Strings;\n"),
       Main("with Ada.Strings,\n     Ada.Text_IO;\nuse Ada.Strings;\n"),
       {"--- Unused with of Ada.Calendar, line 2"}},
      {"names alone on their lines after a bare with: their lines go",
       kAnnounced,
       Main("with\n   Ada.Calendar,\n   Ada.Strings,\n   Ada.Text_IO;\n"),
       Main("with\n   Ada.Text_IO;\n"),
       {"--- Unused with of Ada.Calendar, line 2", "--- Unused with of Ada.Strings, line 3"}},
      {"the first name on the with's line and the next alone on its own: the list joins the with",
       kAnnounced,
       Main("with Ada.Calendar,\n     Ada.Strings,\n     Ada.Text_IO;\n"),
       Main("with Ada.Text_IO;\n"),
       {"--- Unused with of Ada.Calendar, line 1", "--- Unused with of Ada.Strings, line 2"}},
      {"a name with a comment after it on its line: the comment stays",
       kAnnounced,
       Main("with Ada.Strings,\n     Ada.Calendar,  -- the clock\n     Ada.Text_IO;\nuse Ada.Strings;\n"),
       Main("with Ada.Strings,\n       -- the clock\n     Ada.Text_IO;\nuse Ada.Strings;\n"),
       {"--- Unused with of Ada.Calendar, line 2"}},
      {"a with of a library unit renaming, used through it and through its use clause",
       kAnnounced,
       "with Text_IO;\nuse Text_IO;\nwith Calendar;\nprocedure P is\nbegin\n   Put_Line (\"x\");\n"
       "   Text_IO.New_Line;\nend P;\n",
       "with Text_IO;\nuse Text_IO;\nprocedure P is\nbegin\n   Put_Line (\"x\");\n   Text_IO.New_Line;\nend P;\n",
       {"--- Unused with of Calendar, line 3"}},
      {"a with of a library unit renaming, used through its use clause alone",
       kAnnounced,
       "with Text_IO;\nuse Text_IO;\nprocedure P is\nbegin\n   Put_Line (\"x\");\nend P;\n",
       "",
       {}},
      {"a with needed only by a pragma Elaborate_All stays",
       kAnnounced,
       Main("with Ada.Text_IO;\nwith Ada.Calendar;\npragma Elaborate_All (Ada.Calendar);\n"),
       "",
       {}},
      {"a with needed only by a pragma Elaborate stays",
       kAnnounced,
       Main("with Ada.Text_IO;\nwith Ada.Calendar;\npragma Elaborate (Ada.Calendar);\n"),
       "",
       {}},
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
    // Failures in the body of the loop are reported with the case's name; without it they would
    // point at the same few lines for the whole table.
    SCOPED_TRACE(c.Name);
    // Each case gets a view of its own, so that a unit written or rewritten by one case cannot be
    // seen by the next, which uses the same file name.
    Compiled_View view;
    // The name p.2.ada marks a body; specifications end in ".1.ada". The returned path is kept
    // because Rewritten is asked about that same file after the run.
    const std::string unit = view.Unit("p.2.ada", c.Source);
    // Names of one unit come in the order of the analysis's lists, which is
    // the hash's.
    Lines messages = view.Run(c.Options);
    // Makes the comparison independent of the order in which the names of a clause are reported.
    // Duplicates survive the sort, so a message logged twice would still fail the test.
    std::sort(messages.begin(), messages.end());
    EXPECT_EQ(messages, For_Unit(c.Messages, unit));
    // Here "" stands for a file that was left alone. This is unambiguous because a source of this
    // table is never reduced to nothing: the procedure itself remains.
    EXPECT_EQ(view.Rewritten(unit), c.Expected);
    // This checks the table as well as the command: an expected text that is not legal Ada could
    // pass the comparison above but would fail here.
    EXPECT_TRUE(view.View_Compiles());
  }
}

// A package whose specification withs units that only its body uses.
TEST(WithClauseRepairs, SpecificationAndBody) {
  // Context clauses are held apart from the package text because they are the part that the repair
  // changes. The declarations are the same in every case, and of the body only the statement in
  // Run varies.
  struct Case {
    const char* Name;
    std::vector<std::string> Options;
    std::string Spec_Context;
    std::string Body_Context;
    // It decides what the body needs: "Ada.Text_IO.Put_Line" needs the with alone, while a bare
    // "Put_Line" also needs a use clause that reaches the body.
    std::string Body_Statement;
    // The empty string cannot mean "not rewritten" here as it does in OneUnit: it is the right
    // result when the last clause of the specification goes. Hence the separate mark "-".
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
      {"a move and a removal from the same clause: the clause goes",
       kAnnounced,
       "with Ada.Calendar, Ada.Text_IO;\n",
       "",
       "Ada.Text_IO.Put_Line (\"x\");",
       "",
       "with Ada.Text_IO;\n",
       {"--- Unused with of Ada.Calendar, line 1", "--- with of Ada.Text_IO, line 1 will be moved to the body"}},
      {"a move refused in the specification is an error; the body's new with is harmless",
       {"-Announce_Updates", "-Expand_Multi_Name_Withs", "-Repair_With_Clauses"},
       "with Ada.Calendar, Ada.Text_IO;\npragma Elaborate_All (Ada.Calendar);\n",
       "",
       "Ada.Text_IO.Put_Line (\"x\");",
       "with Ada.Calendar;with Ada.Text_IO;\npragma Elaborate_All (Ada.Calendar);\n",
       "with Ada.Text_IO;\n",
       {"--- with with multiple names, line 1", "--- with of Ada.Text_IO, line 1 will be moved to the body",
        "*** with of Ada.Text_IO, line 1 will be moved to the body. Update conflicts with other updates", kConflict}},
      {"an unused with refused in the specification is a warning, also when its use clause goes along",
       {"-Announce_Updates", "-Expand_Multi_Name_Withs", "-Repair_With_Clauses"},
       "with Ada.Calendar, Ada.Text_IO;\nuse Ada.Text_IO;\npragma Elaborate_All (Ada.Calendar);\n",
       "with Ada.Text_IO;\n",
       "Put_Line (\"x\");",
       "with Ada.Calendar;with Ada.Text_IO;\npragma Elaborate_All (Ada.Calendar);\n",
       "with Ada.Text_IO;\nuse Ada.Text_IO;\n",
       {"--- with with multiple names, line 1", "--- Unused with of Ada.Text_IO, line 1",
        "!!! Unused with of Ada.Text_IO, line 1. Update conflicts with other updates", kConflict}},
      {"a pragma of the specification's context clause keeps the with there",
       kAnnounced,
       "with Ada.Text_IO;\npragma Elaborate (Ada.Text_IO);\n",
       "",
       "Ada.Text_IO.Put_Line (\"x\");",
       "-",
       "-",
       {"!!! with of Ada.Text_IO, line 1 is not moved to the body: a use clause or pragma of the context clause "
        "needs it"}},
      {"a use clause of its unit would go along, but a use type clause keeps the with",
       kAnnounced,
       "with Ada.Text_IO;\nuse Ada.Text_IO;\nuse type Ada.Text_IO.Count;\n",
       "",
       "Put_Line (\"x\");",
       "-",
       "-",
       {"!!! with of Ada.Text_IO, line 1 is not moved to the body: a use clause or pragma of the context clause "
        "needs it"}},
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
    // The path of the specification is also the one put into the expected messages below, because
    // the conflicts of this table arise in the specification.
    const std::string spec = view.Unit("q.1.ada", c.Spec_Context + spec_tail);
    const std::string body = view.Unit("q.2.ada", c.Body_Context + body_tail);
    // Unlike in OneUnit the log is not sorted, so the order of the messages is part of what is
    // tested: the announcements come first, then the refusal, then the conflict message for the
    // file.
    EXPECT_EQ(view.Run(c.Options), For_Unit(c.Messages, spec));
    // The conditional binds more loosely than "+", so the package text is appended only when a
    // rewrite is expected. With "-" the result is "", meaning no rewrite; with "" it is the bare
    // package text, meaning that the whole context clause went.
    EXPECT_EQ(view.Rewritten(spec), c.Expected_Spec_Context == "-" ? "" : c.Expected_Spec_Context + spec_tail);
    EXPECT_EQ(view.Rewritten(body), c.Expected_Body_Context == "-" ? "" : c.Expected_Body_Context + body_tail);
    EXPECT_TRUE(view.View_Compiles());
  }
}

// The body's repeat of a with its specification needs goes; the
// specification keeps its own.
TEST(WithClauseRepairs, BodyRepeatingAWithTheSpecificationNeeds) {
  // The with cannot move out of the specification, since the subtype T is declared with
  // Ada.Calendar.Time. The body sees the context clause of its specification, so its call of
  // Ada.Calendar.Clock still compiles once its own with is gone.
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
  // There is no field for options, as the cases run with the announced repair. Source is the unit
  // under test, and Parent decides both whether a second file is written and what the unit's file
  // is called.
  struct Case {
    const char* Name;
    std::string Parent;  // a parent package's specification, when any
    std::string Source;
    std::string Expected;
    Lines Messages;
  };
  // In the second case Q.C sees its parent Q without a with clause, so Q.X still resolves after
  // "with Q;" is gone. That makes the with redundant rather than unused, although the unit does
  // name Q.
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
    // The file name has to follow the unit's name: with a parent Q the source must declare the
    // child Q.C, without one it must declare Q itself. The parent's path is not kept, so its text
    // is not compared.
    const std::string spec = view.Unit(c.Parent.empty() ? "q.1.ada" : "q.c.1.ada", c.Source);
    EXPECT_EQ(view.Run(kAnnounced), c.Messages);
    EXPECT_EQ(view.Rewritten(spec), c.Expected);
    EXPECT_TRUE(view.View_Compiles());
  }
}

// Withs that other units of the library need: the units below a library
// unit declaration see its with clauses, a subunit sees its parent's, and a
// context clause sees only its own. Each case is a view of its own; the
// files not listed among the expected texts must not be rewritten.
TEST(WithClauseRepairs, WhatOtherUnitsNeed) {
  using Files = std::vector<std::pair<std::string, std::string>>;
  // A case is a small library. Units lists its files, and the repair runs over them together,
  // since whether a with may go depends on the children, bodies and subunits that inherit it.
  struct Case {
    const char* Name;
    Files Units;
    // Files left out here are expected to stay as they are. A name must be spelt exactly as in
    // Units, because an entry that matches no unit is never looked at.
    Files Expected;  // file and rewritten text
    Lines Messages;
  };
  const std::string parent = "package Q is\n   X : Integer := 0;\nend Q;\n";
  // This child names Ada.Calendar without a with of its own, so it compiles only while the
  // specification of Q has that with. It is what makes the with needed in the cases where Q itself
  // does not name the unit.
  const std::string clock_child = "package Q.C is\n   T : Ada.Calendar.Time := Ada.Calendar.Clock;\nend Q.C;\n";
  // A with is judged by where it is visible and not just by the unit it stands in. In the subunit
  // case Run names Ada.Text_IO, but the with moves from the specification into the body of Q,
  // whose context clause the subunit sees; the subunit's file does not change. In the last case
  // the body's with is both unused and a repeat, yet it yields one "Unused" message. The second,
  // identical line belongs to the specification.
  const Case cases[] = {
      {"a with of a specification without body that only a child needs",
       {{"q.1.ada", "with Ada.Calendar;\n" + parent}, {"q.c.1.ada", clock_child}},
       {},
       {}},
      {"a with that the body and a child need stays in the specification",
       {{"q.1.ada", "with Ada.Calendar;\npackage Q is\n   procedure Run;\nend Q;\n"},
        {"q.2.ada",
         "package body Q is\n   procedure Run is\n      T : Ada.Calendar.Time := Ada.Calendar.Clock;\n   begin\n"
         "      null;\n   end Run;\nend Q;\n"},
        {"q.c.1.ada", clock_child}},
       {},
       {}},
      {"a with that only a grandchild's body needs",
       {{"q.1.ada", "with Ada.Calendar;\npackage Q is\n   procedure Run;\nend Q;\n"},
        {"q.2.ada", "package body Q is\n   procedure Run is\n   begin\n      null;\n   end Run;\nend Q;\n"},
        {"q.c.1.ada", "package Q.C is\nend Q.C;\n"},
        {"q.c.d.1.ada", "package Q.C.D is\n   procedure Run;\nend Q.C.D;\n"},
        {"q.c.d.2.ada",
         "package body Q.C.D is\n   procedure Run is\n      T : Ada.Calendar.Time := Ada.Calendar.Clock;\n   begin\n"
         "      null;\n   end Run;\nend Q.C.D;\n"}},
       {},
       {}},
      {"a child's repeat of its parent's with goes; the parent keeps its own",
       {{"q.1.ada", "with Ada.Calendar;\n" + parent}, {"q.c.1.ada", "with Ada.Calendar;\n" + clock_child}},
       {{"q.c.1.ada", clock_child}},
       {"--- Redundant with of Ada.Calendar, line 1"}},
      {"a with of the parent that a use clause of the child's body needs",
       {{"q.1.ada", parent},
        {"q.c.1.ada", "package Q.C is\n   procedure Run;\nend Q.C;\n"},
        {"q.c.2.ada",
         "with Q;\nuse Q;\npackage body Q.C is\n   procedure Run is\n   begin\n      X := 1;\n   end Run;\nend Q.C;\n"}},
       {},
       {}},
      {"a with of its own parent in a child's specification goes, and only there",
       {{"q.1.ada", parent},
        {"q.c.1.ada", "with Q;\npackage Q.C is\nend Q.C;\n"},
        {"q.c.d.1.ada", "package Q.C.D is\n   procedure Run;\nend Q.C.D;\n"},
        {"q.c.d.2.ada",
         "package body Q.C.D is\n   procedure Run is\n   begin\n      Q.X := 1;\n   end Run;\nend Q.C.D;\n"}},
       {{"q.c.1.ada", "package Q.C is\nend Q.C;\n"}},
       {"--- Redundant with of Q, line 1"}},
      {"a body's repeat of its specification's with that a use type clause of the body needs",
       {{"q.1.ada", "with Ada.Text_IO;\npackage Q is\n   C : Ada.Text_IO.Count := 1;\n   procedure Run;\nend Q;\n"},
        {"q.2.ada",
         "with Ada.Text_IO;\nuse type Ada.Text_IO.Count;\npackage body Q is\n   procedure Run is\n   begin\n"
         "      C := C + 1;\n   end Run;\nend Q;\n"}},
       {},
       {}},
      {"a body's repeat of its specification's with that a pragma Elaborate_All of the body needs",
       {{"q.1.ada", "with Ada.Text_IO;\npackage Q is\n   C : Ada.Text_IO.Count := 1;\n   procedure Run;\nend Q;\n"},
        {"q.2.ada",
         "with Ada.Text_IO;\npragma Elaborate_All (Ada.Text_IO);\npackage body Q is\n   procedure Run is\n   begin\n"
         "      null;\n   end Run;\nend Q;\n"}},
       {},
       {}},
      {"a with that a renaming in the specification's private part needs stays there",
       {{"q.1.ada", "with Ada.Text_IO;\npackage Q is\n   procedure Run;\nprivate\n   package IO renames Ada.Text_IO;\nend Q;\n"},
        {"q.2.ada", "package body Q is\n   procedure Run is\n   begin\n      Ada.Text_IO.Put_Line (\"x\");\n"
                    "   end Run;\nend Q;\n"}},
       {},
       {}},
      {"a with that only a subunit needs moves into the body that the subunit sees",
       {{"q.1.ada", "with Ada.Text_IO;\npackage Q is\n   procedure Run;\nend Q;\n"},
        {"q.2.ada", "package body Q is\n   procedure Run is separate;\nend Q;\n"},
        {"q.run.2.ada", "separate (Q)\nprocedure Run is\nbegin\n   Ada.Text_IO.Put_Line (\"x\");\nend Run;\n"}},
       {{"q.1.ada", "package Q is\n   procedure Run;\nend Q;\n"},
        {"q.2.ada", "with Ada.Text_IO;\npackage body Q is\n   procedure Run is separate;\nend Q;\n"}},
       {"--- with of Ada.Text_IO, line 1 will be moved to the body"}},
      {"a with that a subunit needs through a renaming of the body",
       {{"q.1.ada", "package Q is\n   procedure Run;\nend Q;\n"},
        {"q.2.ada",
         "with Ada.Text_IO;\npackage body Q is\n   package IO renames Ada.Text_IO;\n   procedure Run is separate;\n"
         "end Q;\n"},
        {"q.run.2.ada", "separate (Q)\nprocedure Run is\nbegin\n   IO.Put_Line (\"x\");\nend Run;\n"}},
       {},
       {}},
      {"a body's with that is unused and repeats its specification's is removed once",
       {{"q.1.ada", "with Ada.Calendar;\npackage Q is\n   procedure Run;\nend Q;\n"},
        {"q.2.ada", "with Ada.Calendar;\npackage body Q is\n   procedure Run is\n   begin\n      null;\n"
                    "   end Run;\nend Q;\n"}},
       {{"q.1.ada", "package Q is\n   procedure Run;\nend Q;\n"},
        {"q.2.ada", "package body Q is\n   procedure Run is\n   begin\n      null;\n   end Run;\nend Q;\n"}},
       {"--- Unused with of Ada.Calendar, line 1", "--- Unused with of Ada.Calendar, line 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Compiled_View view;
    std::vector<std::string> paths;
    // The paths are stored in the order of Units, so paths[i] belongs to c.Units[i] in the check
    // below.
    for (const auto& [file, text] : c.Units) paths.push_back(view.Unit(file, text));
    Lines messages = view.Run(kAnnounced);
    // The log covers several files here, so the sort also removes any dependence on the order in
    // which the units are handled. The lists in the table must be written in sorted order.
    std::sort(messages.begin(), messages.end());
    EXPECT_EQ(messages, c.Messages);
    for (std::size_t i = 0; i < c.Units.size(); ++i) {
      // Stays empty when the search finds no entry for the file, which is how a unit missing from
      // Expected is required to be left alone.
      std::string expected;
      for (const auto& [file, text] : c.Expected) {
        if (file == c.Units[i].first) expected = text;
      }
      EXPECT_EQ(view.Rewritten(paths[i]), expected) << c.Units[i].first;
    }
    EXPECT_TRUE(view.View_Compiles());
  }
}

// A with of a library unit renaming serves what the renamed unit declares:
// a specification that needs the renamed unit's declarations through the
// renaming's use clause keeps the with and the use clause, even when the
// body names the renaming too. A specification that needs nothing of it
// still gives the with to its body.
TEST(WithClauseRepairs, WithsOfLibraryUnitRenamings) {
  // Count and Zero are declared in Base and nowhere else. A unit that names them after "use
  // Short;" therefore depends on the renamed package although its context clause never mentions
  // Base.
  const std::string base = "package Base is\n   type Count is range 0 .. 10;\n   Zero : constant Count := 0;\nend Base;\n";
  const std::string short_unit = "with Base;\npackage Short renames Base;\n";
  const std::string shorter_unit = "with Short;\npackage Shorter renames Short;\n";
  // It names Short in full and takes C from the specification, so the body needs the with as well.
  // A repair that looked only at uses of the name Short would see one in the body and none in the
  // specification, and would move the with wrongly.
  const std::string run_body =
      "package body Q is\n   procedure Run is\n   begin\n      C := Short.Zero;\n   end Run;\nend Q;\n";
  // The first three specifications declare an object whose type they see only through the use
  // clause, so with and use clause must stay. In the last case only the body names Count and Zero,
  // and both clauses move. There "with Short; use Short;" share a line, so its line end stays and
  // the new specification begins with an empty line. The first case writes text_io in the
  // specification and Text_IO in the body, which are the same name in Ada.
  const Compiled_Repair_View::Files_Case cases[] = {
      {"a predefined renaming, the spec declaring an object of its type",
       kAnnounced,
       {{"t.1.ada", "with text_io; use text_io;\npackage T is\n   Log : File_Type;\n   procedure Open;\nend T;\n"},
        {"t.2.ada",
         "package body T is\n   procedure Open is\n   begin\n      Text_IO.Create (Log, Out_File, \"x\");\n"
         "   end Open;\nend T;\n"}},
       {{"t.1.ada", ""}, {"t.2.ada", ""}},
       {}},
      {"a renaming of the program's own package, its type named through the use clause",
       kAnnounced,
       {{"base.1.ada", base},
        {"short.1.ada", short_unit},
        {"q.1.ada", "with Short; use Short;\npackage Q is\n   C : Count := 1;\n   procedure Run;\nend Q;\n"},
        {"q.2.ada", run_body}},
       {{"q.1.ada", ""}, {"q.2.ada", ""}},
       {}},
      {"a renaming of a renaming",
       kAnnounced,
       {{"base.1.ada", base},
        {"short.1.ada", short_unit},
        {"shorter.1.ada", shorter_unit},
        {"q.1.ada", "with Shorter; use Shorter;\npackage Q is\n   C : Count := Zero;\n   procedure Run;\nend Q;\n"},
        {"q.2.ada",
         "package body Q is\n   procedure Run is\n   begin\n      C := Shorter.Zero;\n   end Run;\nend Q;\n"}},
       {{"q.1.ada", ""}, {"q.2.ada", ""}},
       {}},
      {"a specification that needs nothing of the renamed unit gives the with to its body",
       kAnnounced,
       {{"base.1.ada", base},
        {"short.1.ada", short_unit},
        {"q.1.ada", "with Short; use Short;\npackage Q is\n   procedure Run;\nend Q;\n"},
        {"q.2.ada",
         "package body Q is\n   procedure Run is\n      C : Count := Zero;\n   begin\n      C := Short.Zero;\n"
         "   end Run;\nend Q;\n"}},
       {{"q.1.ada", "\npackage Q is\n   procedure Run;\nend Q;\n"},
        {"q.2.ada",
         "with Short;\nuse Short;\npackage body Q is\n   procedure Run is\n      C : Count := Zero;\n   begin\n"
         "      C := Short.Zero;\n   end Run;\nend Q;\n"}},
       {"--- with of Short, line 1 will be moved to the body"}},
  };
  Compiled_Repair_View::Check_Files_Cases(cases);
}

// A specification's with that its body repeats goes from the
// specification; the use clauses of the specification's context clause
// that name the unit go too, and, as their scope took in the body, the body
// gets a use clause of its own right after its with (a use clause of a
// context clause sees only the withs before it there). A pragma of the
// specification's context clause that names the unit keeps the with.
TEST(WithClauseRepairs, SpecificationWithThatTheBodyRepeats) {
  // P is not declared in the files of the cases themselves; it reaches them as the second argument
  // of Check_Files_Cases.
  const Compiled_Repair_View::Units library = {{"p.1.ada", "package P is\n   X : Integer := 1;\nend P;\n"}};
  const std::string spec_tail = "package Q is\n   procedure Run;\nend Q;\n";
  // X is written without its package, so this body compiles only while a use clause of P reaches
  // it. Removing the specification's use clause without giving the body one would break it.
  const std::string body_tail = "package body Q is\n   procedure Run is\n   begin\n      X := 2;\n   end Run;\nend Q;\n";
  // The new use clause is put directly behind the semicolon of the body's with, on a line of its
  // own: "with P; with Ada.Text_IO;" becomes "with P;", then "use P; with Ada.Text_IO;". A comment
  // behind the with stays on the with's line. In the case of two units F is of type File_Type, so
  // "use P, Ada.Text_IO;" has to keep its second name, and the with keeps Ada.Text_IO likewise.
  // Where the body already has "use P;" nothing is added.
  const Compiled_Repair_View::Files_Case cases[] = {
      {"the body withs the unit without a use clause: it gets one",
       kAnnounced,
       {{"q.1.ada", "with P; use P;\n" + spec_tail}, {"q.2.ada", "with P;\n" + body_tail}},
       {{"q.1.ada", "\n" + spec_tail}, {"q.2.ada", "with P;\nuse P;\n" + body_tail}},
       {"--- Unused with of P, line 1"}},
      {"the body's with has a comment after it: the use clause goes on the next line",
       kAnnounced,
       {{"q.1.ada", "with P;\nuse P;\n" + spec_tail}, {"q.2.ada", "with P;  -- the data\n" + body_tail}},
       {{"q.1.ada", spec_tail}, {"q.2.ada", "with P;  -- the data\nuse P;\n" + body_tail}},
       {"--- Unused with of P, line 1"}},
      {"another clause follows the body's with on its line: the use clause goes right after the with",
       kAnnounced,
       {{"q.1.ada", "with P;\nuse P;\n" + spec_tail},
        {"q.2.ada", "with P; with Ada.Text_IO;\npackage body Q is\n   procedure Run is\n   begin\n      X := 2;\n"
                    "      Ada.Text_IO.Put_Line (\"x\");\n   end Run;\nend Q;\n"}},
       {{"q.1.ada", spec_tail},
        {"q.2.ada", "with P;\nuse P; with Ada.Text_IO;\npackage body Q is\n   procedure Run is\n   begin\n      X := 2;\n"
                    "      Ada.Text_IO.Put_Line (\"x\");\n   end Run;\nend Q;\n"}},
       {"--- Unused with of P, line 1"}},
      {"the body has its own use clause: only the specification changes",
       kAnnounced,
       {{"q.1.ada", "with P; use P;\n" + spec_tail}, {"q.2.ada", "with P; use P;\n" + body_tail}},
       {{"q.1.ada", "\n" + spec_tail}, {"q.2.ada", ""}},
       {"--- Unused with of P, line 1"}},
      {"a use clause of two units: only the name of the withed unit goes",
       kAnnounced,
       {{"q.1.ada", "with P, Ada.Text_IO;\nuse P, Ada.Text_IO;\npackage Q is\n   procedure Run;\n"
                    "   F : File_Type;\nend Q;\n"},
        {"q.2.ada", "with P;\n" + body_tail}},
       {{"q.1.ada", "with Ada.Text_IO;\nuse Ada.Text_IO;\npackage Q is\n   procedure Run;\n   F : File_Type;\nend Q;\n"},
        {"q.2.ada", "with P;\nuse P;\n" + body_tail}},
       {"--- Unused with of P, line 1"}},
      {"a pragma Elaborate of the specification keeps the with",
       kAnnounced,
       {{"q.1.ada", "with P;\npragma Elaborate (P);\n" + spec_tail}, {"q.2.ada", "with P; use P;\n" + body_tail}},
       {{"q.1.ada", ""}, {"q.2.ada", ""}},
       {"!!! with of P, line 1 is not moved to the body: a use clause or pragma of the context clause needs it"}},
  };
  Compiled_Repair_View::Check_Files_Cases(cases, library);
}

// A with of a child unit makes its ancestors visible too: it is needed
// where the unit names an ancestor that no other with clause applying there
// gives (the unit's own context clause, the one it inherits, its parents'),
// and one such with is enough.
TEST(WithClauseRepairs, WithsOfChildUnitsServeTheirAncestors) {
  // A has the children A.B and A.C, and A.B has the child A.B.D. A with of A.B.D thus makes A and
  // A.B visible too, while A.B and A.C give only A in common. Each package declares one integer,
  // so an expression shows at once which packages it needs.
  const Compiled_Repair_View::Units family = {
      {"a.1.ada", "package A is\n   X : Integer := 1;\nend A;\n"},
      {"a.b.1.ada", "package A.B is\n   Y : Integer := 2;\nend A.B;\n"},
      {"a.c.1.ada", "package A.C is\n   Z : Integer := 3;\nend A.C;\n"},
      {"a.b.d.1.ada", "package A.B.D is\n   W : Integer := 4;\nend A.B.D;\n"},
  };
  // A main procedure with the context clause Context that names Names.
  const auto main = [](const std::string& Context, const std::string& Names) {
    // Names is an Integer expression that becomes the initial value of V. For example, "A.X +
    // A.B.Y" makes the procedure need A and A.B but not A.B.D, even when A.B.D is the unit in the
    // with clause.
    return Context + "procedure Main is\n   V : Integer := " + Names + ";\nbegin\n   null;\nend Main;\n";
  };
  const std::string spec_tail = "package Q is\n   procedure Run;\nend Q;\n";
  // The body names A alone and has no with of it, so it depends on some with of A or of a child
  // that applies to it: its own or the specification's.
  const std::string body_tail =
      "package body Q is\n   procedure Run is\n      V : Integer := A.X;\n   begin\n      null;\n   end Run;\nend Q;\n";
  // When several withs could give an ancestor, one needed for itself is preferred: with "A.X +
  // A.C.Z" the with of A.C is needed anyway and gives A, so A.B goes although it comes first. With
  // "A.X" alone neither is needed for itself and the first, A.B, stays. A with of A itself wins
  // over that of A.B. A.E is a child of A and sees its parent without help, so its with of A.B is
  // unused.
  const Compiled_Repair_View::Files_Case cases[] = {
      {"a predefined child serves its parent",
       kAnnounced,
       {{"p.1.ada", "with Interfaces.C.Pointers;\npackage P is\n   subtype U is Interfaces.C.unsigned;\nend P;\n"}},
       {{"p.1.ada", ""}},
       {}},
      {"a predefined child serves its grandparent",
       kAnnounced,
       {{"p.1.ada", "with Interfaces.C.Strings;\npackage P is\n   subtype U is Interfaces.Unsigned_8;\nend P;\n"}},
       {{"p.1.ada", ""}},
       {}},
      {"a grandchild serves its parent and its grandparent",
       kAnnounced,
       {{"main.2.ada", main("with A.B.D;\n", "A.X + A.B.Y")}},
       {{"main.2.ada", ""}},
       {}},
      {"in a list of two names",
       kAnnounced,
       {{"main.2.ada", main("with A.B, Ada.Calendar;\n", "A.X + Ada.Calendar.Year (Ada.Calendar.Clock)")}},
       {{"main.2.ada", ""}},
       {}},
      {"in a list of two names, the other unused",
       kAnnounced,
       {{"main.2.ada", main("with A.B, Ada.Calendar;\n", "A.X")}},
       {{"main.2.ada", main("with A.B;\n", "A.X")}},
       {"--- Unused with of Ada.Calendar, line 1"}},
      {"two children of one parent, one needed for itself: it serves the parent, named first",
       kAnnounced,
       {{"main.2.ada", main("with A.B;\nwith A.C;\n", "A.X + A.C.Z")}},
       {{"main.2.ada", main("with A.C;\n", "A.X + A.C.Z")}},
       {"--- Unused with of A.B, line 1"}},
      {"two children of one parent, only the parent named: the first with serves it",
       kAnnounced,
       {{"main.2.ada", main("with A.B;\nwith A.C;\n", "A.X")}},
       {{"main.2.ada", main("with A.B;\n", "A.X")}},
       {"--- Unused with of A.C, line 2"}},
      {"a with of the parent itself serves it",
       kAnnounced,
       {{"main.2.ada", main("with A;\nwith A.B;\n", "A.X")}},
       {{"main.2.ada", main("with A;\n", "A.X")}},
       {"--- Unused with of A.B, line 2"}},
      {"a child of the parent sees it without a with",
       kAnnounced,
       {{"a.e.1.ada", "with A.B;\npackage A.E is\n   V : Integer := A.X;\nend A.E;\n"}},
       {{"a.e.1.ada", "package A.E is\n   V : Integer := A.X;\nend A.E;\n"}},
       {"--- Unused with of A.B, line 1"}},
      {"the specification's with of a child serves the body, whose own goes",
       kAnnounced,
       {{"q.1.ada", "with A.B;\npackage Q is\n   V : Integer := A.X;\n   procedure Run;\nend Q;\n"},
        {"q.2.ada", "with A.C;\n" + body_tail}},
       {{"q.1.ada", ""}, {"q.2.ada", body_tail}},
       {"--- Unused with of A.C, line 1"}},
      {"a with of a child that only the body needs moves to the body",
       kAnnounced,
       {{"q.1.ada", "with A.B;\n" + spec_tail}, {"q.2.ada", body_tail}},
       {{"q.1.ada", spec_tail}, {"q.2.ada", "with A.B;\n" + body_tail}},
       {"--- with of A.B, line 1 will be moved to the body"}},
      {"a parent's with of a child serves the parent's own children",
       kAnnounced,
       {{"p.1.ada", "with A.B;\npackage P is\n   N : Integer := 0;\nend P;\n"},
        {"p.r.1.ada", "package P.R is\n   V : Integer := A.X;\nend P.R;\n"}},
       {{"p.1.ada", ""}, {"p.r.1.ada", ""}},
       {}},
  };
  Compiled_Repair_View::Check_Files_Cases(cases, family);
}

// The program that the unit files of Source_Folder make, built by gnatmake
// in a folder of its own (the files under GNAT's default names) with Main
// as its main subprogram, and run: its output and exit status, or the
// builder's output when the build fails.
std::string Build_And_Run(const std::string& Source_Folder, const std::string& Main) {
  // The sources are copied under other names, so the build needs a folder apart from the view; the
  // objects and the executable land there too and leave the view's source folder unchanged.
  Ada_Fixture::Temp_Dir build;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Source_Folder)) {
    const std::string name = entry.path().filename().string();
    const bool spec = name.ends_with(".1.ada");
    // Files that are neither specifications nor bodies by their ending are left out, since only
    // unit files have a name that can be translated.
    if (!spec && !name.ends_with(".2.ada")) continue;
    // Both endings, ".1.ada" and ".2.ada", are 6 characters long. For "q.c.1.ada" the first 9 - 6
    // = 3 characters remain, "q.c", which becomes "q-c" and then "q-c.ads".
    std::string unit = name.substr(0, name.size() - 6);
    // GNAT looks for the unit Q.C in a file q-c by default, with a hyphen for each dot. This must
    // come after the ending has been cut off, or the dots of the ending would be changed as well.
    std::replace(unit.begin(), unit.end(), '.', '-');
    Ada_Fixture::Write(build / (unit + (spec ? ".ads" : ".adb")), Ada_Fixture::Read(entry.path().string()));
  }
  // The build is told to be quiet and to take the sources as Ada 95. Main is the unit's name in
  // lower case, as it serves both for the source file and for the executable started below.
  const Ada_Fixture::Run_Result made =
      Ada_Fixture::Run_Program({"gnatmake", "-q", "-gnat95", Main + ".adb"}, build.Path());
  // A failed build is returned as text and not raised, so a caller comparing two results sees the
  // compiler's messages in the failure report.
  if (made.Status != 0) return "build failed:\n" + made.Output;
  const Ada_Fixture::Run_Result ran = Ada_Fixture::Run_Program({build / Main}, build.Path());
  // The exit status is part of the result because a unit may affect it without printing anything,
  // as the task in Work does when it sets the status to 3.
  return ran.Output + "exit status " + std::to_string(ran.Status) + "\n";
}

// A specification's unused with of a package with elaboration effects goes
// when another of its withs, moved to the body, still brings the package
// into the program.
TEST(WithClauseRepairs, UnusedWithOfAUnitThatAMovedWithBringsIn) {
  // Loud's body assigns Y when it is elaborated, so Loud must not drop out of the program. Q's
  // specification withs A and Loud, and its body needs only A. The first message is about A, whose
  // specification hands its with of Loud to its body. Afterwards Q's body withs A and A's body
  // withs Loud, so the chain still holds and Q's own with of Loud can go.
  const Compiled_Repair_View::Files_Case cases[] = {
      {"the moved with's unit withs the package",
       kAnnounced,
       {{"loud.1.ada", "package Loud is\n   pragma Elaborate_Body;\n   Y : Integer;\nend Loud;\n"},
        {"loud.2.ada", "package body Loud is\nbegin\n   Y := 1;\nend Loud;\n"},
        {"a.1.ada", "with Loud;\npackage A is\n   function X return Integer;\nend A;\n"},
        {"a.2.ada", "package body A is\n   function X return Integer is\n   begin\n      return Loud.Y;\n   end X;\nend A;\n"},
        {"q.1.ada", "with A;\nwith Loud;\npackage Q is\n   procedure Run;\nend Q;\n"},
        {"q.2.ada", "package body Q is\n   procedure Run is\n      V : Integer := A.X;\n   begin\n      null;\n"
                    "   end Run;\nend Q;\n"}},
       {{"q.1.ada", "package Q is\n   procedure Run;\nend Q;\n"},
        {"q.2.ada", "with A;\npackage body Q is\n   procedure Run is\n      V : Integer := A.X;\n   begin\n      null;\n"
                    "   end Run;\nend Q;\n"}},
       {"--- with of Loud, line 1 will be moved to the body", "--- Unused with of Loud, line 2",
        "--- with of A, line 1 will be moved to the body"}},
  };
  Compiled_Repair_View::Check_Files_Cases(cases);
}

// A main subprogram withs packages of which it names nothing. A package
// whose elaboration or finalization has effects is part of the program's
// behaviour (RM 10.2): its with stays, with a warning, unless another unit
// of the closure brings the package in; the withs of packages without such
// effects go. Every program is built and run before and after the repair
// and prints the same.
TEST(WithClauseRepairs, WithsOfUnitsWithElaborationEffects) {
  // The main subprogram is put together from Withs, while Units holds the packages it pulls in.
  // Messages covers the whole view, so a kept with inside one of those packages is listed too.
  struct Case {
    const char* Name;
    Compiled_Repair_View::Units Units;  // besides main.2.ada
    std::string Withs;                  // the main subprogram's with clauses besides Ada.Text_IO's
    // An empty string means that these withs all go while the one of Ada.Text_IO remains, which is
    // why "-" is needed for an untouched file.
    std::string Expected_Withs;         // "-" when the main subprogram may not be rewritten
    Lines Messages;
  };
  // The_Tracer is a library-level object, so it is finalized after the main subprogram has ended:
  // the program prints "main" and then "finalized". Without the package in the program the second
  // line would be missing, although no statement of the main subprogram refers to it.
  const std::string noisy_spec =
      "with Ada.Finalization;\npackage Noisy is\n"
      "   type Tracer is new Ada.Finalization.Limited_Controlled with null record;\n"
      "   procedure Finalize (T : in out Tracer);\n   The_Tracer : Tracer;\nend Noisy;\n";
  const std::string noisy_body =
      "with Ada.Text_IO;\npackage body Noisy is\n   procedure Finalize (T : in out Tracer) is\n   begin\n"
      "      Ada.Text_IO.Put_Line (\"finalized\");\n   end Finalize;\nend Noisy;\n";
  const std::string loud_spec = "package Loud is\n   pragma Elaborate_Body;\nend Loud;\n";
  const std::string loud_body =
      "with Ada.Text_IO;\npackage body Loud is\nbegin\n   Ada.Text_IO.Put_Line (\"elaborated\");\nend Loud;\n";
  const std::string kept = " is kept: without it a unit whose elaboration may have effects could leave the program";
  // What counts is whether the unit with effects stays in the program. Wrap has none itself, but
  // its body alone brings in Loud, so Loud's with in Wrap and Wrap's with in the main subprogram
  // both stay. Help's body keeps its with of Noisy, so the main subprogram's own with of Noisy can
  // go. Count calls Source.Next while it is elaborated, and its Elaborate_All has Source's body
  // elaborated before that call. Calm is a generic that nobody instantiates, so its body never
  // runs.
  const Case cases[] = {
      {"a library-level controlled object whose Finalize prints",
       {{"noisy.1.ada", noisy_spec}, {"noisy.2.ada", noisy_body}},
       "with Noisy;\n",
       "-",
       {"!!! with of Noisy, line 2" + kept}},
      {"a package body with statements",
       {{"loud.1.ada", loud_spec}, {"loud.2.ada", loud_body}},
       "with Loud;\n",
       "-",
       {"!!! with of Loud, line 2" + kept}},
      {"an object initialised by a call of the program's function",
       {{"source.1.ada", "package Source is\n   function Next return Integer;\nend Source;\n"},
        {"source.2.ada",
         "with Ada.Text_IO;\npackage body Source is\n   function Next return Integer is\n   begin\n"
         "      Ada.Text_IO.Put_Line (\"next\");\n      return 1;\n   end Next;\nend Source;\n"},
        {"count.1.ada",
         "with Source;\npragma Elaborate_All (Source);\npackage Count is\n   First : Integer := Source.Next;\nend Count;\n"}},
       "with Count;\n",
       "-",
       {"!!! with of Count, line 2" + kept}},
      {"a task object (that sets the exit status)",
       {{"work.1.ada", "package Work is\n   task Worker;\nend Work;\n"},
        {"work.2.ada",
         "with Ada.Command_Line;\npackage body Work is\n   task body Worker is\n   begin\n"
         "      Ada.Command_Line.Set_Exit_Status (3);\n   end Worker;\nend Work;\n"}},
       "with Work;\n",
       "-",
       {"!!! with of Work, line 2" + kept}},
      {"a library instance of a generic whose body has statements",
       {{"gen.1.ada", "generic\npackage Gen is\n   pragma Elaborate_Body;\nend Gen;\n"},
        {"gen.2.ada", "with Ada.Text_IO;\npackage body Gen is\nbegin\n   Ada.Text_IO.Put_Line (\"instance\");\nend Gen;\n"},
        {"inst.1.ada", "with Gen;\npackage Inst is new Gen;\n"}},
       "with Inst;\n",
       "-",
       {"!!! with of Inst, line 2" + kept}},
      {"a package without effects that alone brings in one with effects",
       {{"loud.1.ada", loud_spec},
        {"loud.2.ada", loud_body},
        {"wrap.1.ada", "package Wrap is\n   procedure Run;\nend Wrap;\n"},
        {"wrap.2.ada", "with Loud;\npackage body Wrap is\n   procedure Run is\n   begin\n      null;\n   end Run;\nend Wrap;\n"}},
       "with Wrap;\n",
       "-",
       {"!!! with of Loud, line 1" + kept, "!!! with of Wrap, line 2" + kept}},
      {"a package with effects that another with of the main subprogram brings in",
       {{"noisy.1.ada", noisy_spec},
        {"noisy.2.ada", noisy_body},
        {"help.1.ada", "package Help is\n   procedure Run;\nend Help;\n"},
        {"help.2.ada", "with Noisy;\npackage body Help is\n   procedure Run is\n   begin\n      null;\n   end Run;\nend Help;\n"}},
       "with Noisy;\nwith Help;\n",
       "with Help;\n",
       {"!!! with of Noisy, line 1" + kept, "--- Unused with of Noisy, line 2"}},
      {"packages without effects: static values, a record with static defaults, a string",
       {{"quiet.1.ada",
         "package Quiet is\n   X : Integer := 3 + 4;\n   Y : String (1 .. 4) := \"abcd\";\n"
         "   type R is record\n      A : Integer := 0;\n   end record;\n   Z : R;\n   type Table is array (1 .. 3) of R;\n"
         "   T : Table;\n   procedure P;\nend Quiet;\n"},
        {"quiet.2.ada", "package body Quiet is\n   procedure P is\n   begin\n      null;\n   end P;\nend Quiet;\n"},
        {"calm.1.ada", "generic\npackage Calm is\n   procedure P;\nend Calm;\n"},
        {"calm.2.ada", "with Ada.Text_IO;\npackage body Calm is\n   procedure P is\n   begin\n"
                       "      Ada.Text_IO.Put_Line (\"p\");\n   end P;\nend Calm;\n"},
        {"tool.2.ada", "with Ada.Text_IO;\nprocedure Tool is\nbegin\n   Ada.Text_IO.Put_Line (\"tool\");\nend Tool;\n"}},
       "with Quiet;\nwith Calm;\nwith Tool;\nwith Ada.Calendar;\n",
       "",
       {"--- Unused with of Ada.Calendar, line 5", "--- Unused with of Calm, line 3", "--- Unused with of Quiet, line 2",
        "--- Unused with of Tool, line 4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The call of Help.Run makes the with of Help a needed one, so that the case tests Noisy
    // alone. It may be written only when Help is withed, as the program would not compile
    // otherwise.
    const bool calls_help = c.Withs.find("Help") != std::string::npos;
    const std::string main_tail = std::string("procedure Main is\nbegin\n") + (calls_help ? "   Help.Run;\n" : "") +
                                  "   Ada.Text_IO.Put_Line (\"main\");\nend Main;\n";
    Compiled_View view;
    for (const auto& [file, text] : c.Units) view.Unit(file, text);
    // The main subprogram is written last and its path kept, because it is the only file whose
    // text is compared; the other units are covered by the messages, the compile check and the two
    // builds.
    const std::string main = view.Unit("main.2.ada", "with Ada.Text_IO;\n" + c.Withs + main_tail);
    // Has to be taken before the run: the second build reads the same folder, which by then holds
    // the repaired sources.
    const std::string before = Build_And_Run(view.View + "/src", "main");
    Lines messages = view.Run(kAnnounced);
    // In sorted order "!!!" comes before "---", so the kept withs stand first in the expected
    // lists, whatever their files and lines.
    std::sort(messages.begin(), messages.end());
    EXPECT_EQ(messages, c.Messages);
    EXPECT_EQ(view.Rewritten(main), c.Expected_Withs == "-" ? "" : "with Ada.Text_IO;\n" + c.Expected_Withs + main_tail);
    EXPECT_TRUE(view.View_Compiles());
    // Compares output and exit status together. A with removed wrongly could leave a program that
    // compiles and still lacks a line such as "elaborated", which the compile check above cannot
    // notice.
    EXPECT_EQ(Build_And_Run(view.View + "/src", "main"), before);
    EXPECT_NE(before.find("main"), std::string::npos) << before;
  }
}

}  // namespace
