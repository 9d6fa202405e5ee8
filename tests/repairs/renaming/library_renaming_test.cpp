// The rename mode through whole runs of the command on a compiled view: the
// mapped declarations are renamed or moved, every reference follows, and
// the rewritten view compiles again.
#include "repairs/renaming/library_renaming.h"

#include <gtest/gtest.h>

#include "fixtures/fixed_clock.h"
#include "repairs/local/compiled_repair_view.h"

namespace {

using Compiled_Repair_View::Compiled_View;
using Lines = std::vector<std::string>;

// These helpers take plain numbers and strings and are called directly, so no library has to be
// compiled for them.
TEST(LibraryRenamingParts, NamesAndTexts) {
  // The four calls sit on both sides of the two limits. 100 still gives 10 and 1000 still gives
  // 25, so both limits are inclusive, and 101 and 1001 are the first values of the next steps.
  EXPECT_EQ(Library_Renaming::Progress_Interval(100), 10);
  EXPECT_EQ(Library_Renaming::Progress_Interval(101), 25);
  EXPECT_EQ(Library_Renaming::Progress_Interval(1000), 25);
  EXPECT_EQ(Library_Renaming::Progress_Interval(1001), 50);
  // The old unit name is looked up in lower case in the file name and only that part is exchanged;
  // the directory and the ".2.ada" ending are kept.
  EXPECT_EQ(Library_Renaming::Subunit_File_Name("/v/p.proc.2.ada", "P.Proc", "q.proc"), "/v/q.proc.2.ada");
  // A file whose name does not contain the old unit name keeps its path, so "x.2.ada" comes back
  // as it went in.
  EXPECT_EQ(Library_Renaming::Subunit_File_Name("/v/x.2.ada", "P.Proc", "q.proc"), "/v/x.2.ada");
  // The parent is matched without regard to case: "p" finds "(P)". The new parent is written as it
  // was passed, and the text after the clause stays.
  EXPECT_EQ(Library_Renaming::Retarget_Separate("separate (P)\nprocedure S is", "p", "Q"), "separate (Q)\nprocedure S is");
  // The whole parent name must match. P.C merely begins with P, so the clause is left as it is.
  EXPECT_EQ(Library_Renaming::Retarget_Separate("SEPARATE (P.C) procedure S", "P", "Q"), "SEPARATE (P.C) procedure S");
  EXPECT_TRUE(Library_Renaming::Is_Comment_Line("   -- note"));
  // Leading blanks are skipped, but a single hyphen is not yet a comment; an empty line is none
  // either.
  EXPECT_FALSE(Library_Renaming::Is_Comment_Line(" - "));
  EXPECT_FALSE(Library_Renaming::Is_Comment_Line(""));
}

}  // namespace

namespace {

TEST(LibraryRenaming, AnInconsistentPolicyChangesNothing) {
  Compiled_View view;
  view.Env.File("policy/Kestrix/declaration_mapping", "P.Old => P.Old2\nP.Missing => P.Found\n");
  const std::string p = view.Unit("p.1.ada", "package P is\n   Old : Integer := 0;\nend P;\n");
  const Lines lines = view.Run({"-Rename_Declarations", "-Announce_Updates"});
  // Exactly two lines also means that no update was announced for P.Old. The assertion ends the
  // test here before the lines are indexed.
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[0], "*** On Line number 2 Source declaration P.Missing not found.");
  // Only the end of the message is compared, which leaves the directory of the policy file open.
  EXPECT_TRUE(lines[1].ends_with("/Kestrix/declaration_mapping is not consistent.")) << lines[1];
  EXPECT_EQ(view.Rewritten(p), "");
}

}  // namespace

namespace {

// Whole runs under a fixed clock, for the dates of commented-out lines.
class LibraryRenamingRuns : public Testing::Fixed_Clock_Test {};

TEST_F(LibraryRenamingRuns, Cases) {
  // P declares Old and Fresh side by side because these runs leave declarations alone: main
  // compiles with P.Old before the run and with P.Fresh after it.
  const Compiled_Repair_View::Units references_only = {
      {"p.1.ada", "package P is\n   Old : Integer := 0;\n   Fresh : Integer := 0;\nend P;\n"},
      {"main.2.ada", "with P;\nprocedure Main is\nbegin\n   P.Old := 1;\nend Main;\n"}};
  // A row gives the name, options, source units, expected units, messages and policy files; an
  // expected text of "" means the unit is not rewritten. In the second row Limit leaves P while
  // Base stays, so its initializer becomes P.Base * 2 and Q gains a with clause for P, just as
  // main gains one for Q. That row lacks -Announce_Updates and therefore expects no "Replacing"
  // lines. The unit counts cover the whole view: 3 for p, q and main, 2 where there is no q.
  const Compiled_Repair_View::Files_Case cases[] = {
      // The old declarations are deleted; the renamed one follows its old
      // place, the moved one comes after the last item of its new package.
      {"renames and moves with their references",
       {"-Rename_Declarations", "-Remove_Renamed_Declarations", "-Announce_Updates"},
       {{"p.1.ada",
         "package P is\n"
         "   Old : Integer := 0;\n"
         "   Moved : Integer := 1;\n"
         "end P;\n"},
        {"q.1.ada", "package Q is\n   X : Integer := 0;\nend Q;\n"},
        {"main.2.ada",
         "with P;\n"
         "procedure Main is\n"
         "begin\n"
         "   P.Old := P.Moved;\n"
         "end Main;\n"}},
       {{"p.1.ada", "package P is\n   Fresh : Integer := 0;\nend P;\n"},
        {"q.1.ada", "package Q is\n   X : Integer := 0;\n   Moved : Integer := 1;\nend Q;\n"},
        {"main.2.ada", "with P;\nwith Q;\nprocedure Main is\nbegin\n   P.Fresh := Q.Moved;\nend Main;\n"}},
       {"+++ Source declaration P'S.Old will be renamed to Fresh",
        "+++ Source declaration P'S.Moved will be moved into Q'S",
        "--- Updating references in 3 units in the library", "--- Replacing Old, line 4 with Fresh",
        "--- Replacing P.Moved, line 4 with Q.Moved"},
       {{"declaration_mapping", "P.Old => P.Fresh\nP.Moved => Q.Moved\n"}}},
      {"a moved declaration takes its references along",
       {"-Rename_Declarations", "-Comment_Out_Renamed_Declarations", "-Copy_Preceeding_Attached_Comments"},
       {{"p.1.ada",
         "package P is\n"
         "   Base : constant Integer := 3;\n"
         "   -- twice the base\n"
         "   Limit : constant Integer := Base * 2;\n"
         "end P;\n"},
        {"q.1.ada", "package Q is\n   X : Integer := 0;\nend Q;\n"},
        {"main.2.ada",
         "with P;\n"
         "procedure Main is\n"
         "   V : Integer := P.Limit;\n"
         "begin\n"
         "   V := V + 1;\n"
         "end Main;\n"}},
       {{"p.1.ada",
         "package P is\n"
         "   Base : constant Integer := 3;\n"
         " -- Kestrix Update December 16, 2026 at 10:17:03 AM   -- twice the base\n"
         " -- Kestrix Update December 16, 2026 at 10:17:03 AM   Limit : constant Integer := Base * 2;\n"
         "end P;\n"},
        {"q.1.ada",
         "with P;\npackage Q is\n   X : Integer := 0;\n   -- twice the base\n"
         "   Limit : constant Integer := P.Base * 2;\nend Q;\n"},
        {"main.2.ada",
         "with P;\nwith Q;\nprocedure Main is\n   V : Integer := Q.Limit;\nbegin\n   V := V + 1;\nend Main;\n"}},
       {"+++ Source declaration P'S.Limit will be moved into Q'S", "--- Updating references in 3 units in the library"},
       {{"declaration_mapping", "P.Limit => Q.Limit\n"}}},
      {"replacing references only: effort only reports and writes nothing",
       {"-Rename_Declarations", "-Replace_References_Only", "-Effort_Only"},
       references_only,
       {{"main.2.ada", ""}},
       {"--- Updating references in 2 units in the library", "+++ Replacing Old, line 4 with Fresh"},
       {{"declaration_mapping", "P.Old => P.Fresh\n"}}},
      {"replacing references only leaves the declarations",
       {"-Rename_Declarations", "-Replace_References_Only"},
       references_only,
       {{"p.1.ada", ""}, {"main.2.ada", "with P;\nprocedure Main is\nbegin\n   P.Fresh := 1;\nend Main;\n"}},
       {"--- Updating references in 2 units in the library"},
       {{"declaration_mapping", "P.Old => P.Fresh\n"}}},
  };
  Compiled_Repair_View::Check_Files_Cases(cases);
}

}  // namespace

