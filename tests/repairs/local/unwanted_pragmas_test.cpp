// The unwanted-pragmas policy and its repair, through whole runs of the
// command with a policy file of the test's, the rewritten unit compiled.
#include <gtest/gtest.h>

#include <filesystem>

#include "fixtures/fixed_clock.h"
#include "repairs/local/compiled_repair_view.h"
#include "repairs/local/local_repair_fixture.h"

namespace {

using Local_Repair_Fixture::Repair_View;
using Lines = std::vector<std::string>;

// Lines that are commented out carry the time of the run. The base class fixes the clock, so that
// the expected text can be compared exactly.
class UnwantedPragmas : public Testing::Fixed_Clock_Test {};

const std::string kUnit =
    "pragma Optimize (Time);\n"
    "procedure P (N : in out Integer) is\n"
    "   pragma OPTIMIZE (Space);\n"
    "   pragma Suppress (Range_Check);\n"
    "   pragma Suppress (Index_Check);\n"
    "   pragma suppress (RANGE_CHECK, On => Integer);\n"
    "   pragma Inline (P);\n"
    "begin\n"
    "   N := N + 1;\n"
    "   pragma Assert (N > 0);\n"
    "end P;\n";

TEST_F(UnwantedPragmas, PolicySelectsThePragmasToDeleteOrCommentOut) {
  struct Case {
    const char* Name;
    std::string Policy;
    std::string Expected;
    Lines Messages;
  };
  const std::string stamp = " -- Kestrix Update December 16, 2026 at 10:17:03 AM";
  const Case cases[] = {
      {"deleted whatever the letter case, commented out when the text matches",
       "-- test policy\n"
       "COMMENT_OUT Suppress => range_check\n"
       "delete   Optimize   =>\n",
       "\n"
       "procedure P (N : in out Integer) is\n"
       "   \n"
       "" + stamp + "   pragma Suppress (Range_Check);\n"
       "   pragma Suppress (Index_Check);\n"
       "" + stamp + "   pragma suppress (RANGE_CHECK, On => Integer);\n"
       "   pragma Inline (P);\n"
       "begin\n"
       "   N := N + 1;\n"
       "   pragma Assert (N > 0);\n"
       "end P;\n",
       {"--- pragma Optimize, Line 1 will be deleted", "--- pragma OPTIMIZE, Line 3 will be deleted",
        "--- pragma Suppress, Line 4 will be commented out",
        "--- pragma suppress, Line 6 will be commented out"}},
      {"the later line for a name wins; NONE leaves its pragmas alone",
       "DELETE Assert =>\nNONE Assert =>\nNONE Inline => P\n",
       "",
       {}},
  };
  // Every case builds its own view, so that neither the policy nor a rewritten unit carries over
  // to the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Repair_View view;
    view.Unwanted_Pragmas(c.Policy);
    const std::string unit = view.Unit("p.2.ada", kUnit);
    EXPECT_EQ(view.Run({"-Announce_Updates", "-Remove_Unwanted_Pragmas"}), c.Messages);
    EXPECT_EQ(view.Rewritten(unit), c.Expected);
    EXPECT_TRUE(view.View_Compiles());
  }
}

// A bad line costs no more than itself: it is reported with its number and its text, and the lines
// after it are still read.
TEST_F(UnwantedPragmas, BadLinesAreReportedAndSkipped) {
  Repair_View view;
  const std::string policy = view.Env.Path("policy/Kestrix/unwanted_pragmas");
  view.Unwanted_Pragmas(
      "-- comments and blank lines count\n"
      "\n"
      "   -- an indented comment\n"
      "DELETE_Optimize=>\n"
      "REMOVE Optimize =>\n"
      "\t-- a tab starts an entry\n"
      "DELETE Optimize\n"
      "DELETE=>Optimize  Inline\n"
      "DELETE Inline =>\n");
  const std::string unit = view.Unit("p.2.ada", kUnit);
  EXPECT_EQ(view.Run({"-Effort_Only", "-Remove_Unwanted_Pragmas"}),
            (Lines{"*** Line 4: \"DELETE_Optimize=>\" of file " + policy + " does not have the correct format.",
                   "*** Line 5: \"REMOVE Optimize =>\" of file " + policy +
                       " does not have the correct format. Operation not Recognized",
                   "*** Line 6: \"\t-- a tab starts an entry\" of file " + policy +
                       " does not have the correct format.",
                   "*** Line 7: \"DELETE Optimize\" of file " + policy + " does not have the correct format.",
                   "*** Line 8: \"DELETE=>Optimize  Inline\" of file " + policy + " does not have the correct format.",
                   "+++ pragma Inline, Line 7 will be deleted"}));
  EXPECT_EQ(view.Rewritten(unit), "");
}

// A policy file that is missing, or that cannot be read as a file, is
// reported once, and the run goes on without entries.
TEST_F(UnwantedPragmas, AMissingPolicyIsReportedOncePerRun) {
  // The two rounds must log the same message: a path that exists but is a directory counts as a
  // missing file.
  for (const bool directory : {false, true}) {
    SCOPED_TRACE(directory ? "a directory in its place" : "no file");
    Repair_View view;
    view.No_Unwanted_Pragmas();
    if (directory) std::filesystem::create_directories(view.Env.Path("policy/Kestrix/unwanted_pragmas"));
    // Two units are needed to tell one report per run from one report per unit.
    view.Unit("p.1.ada", "package P is\nend P;\n");
    view.Unit("q.1.ada", "package Q is\n   pragma Pure;\nend Q;\n");
    EXPECT_EQ(view.Run({"-Remove_Unwanted_Pragmas"}),
              Lines{"*** Configuration policy file " + view.Env.Path("policy/Kestrix/unwanted_pragmas") +
                    " does not exist in your current configuration. Use the Configuration Policy:Check_Consistency "
                    "command to add this file from the default configuration of most current release."});
  }
}

// A pragma that its unit or the units depending on it need stays, with a
// warning, whatever the policy says: an Import completes a declaration, an
// Elaborate_Body is what allows a body that nothing else requires, a Pack is
// what lets a size clause fit. A pragma that shares its line with other text
// cannot be commented out alone.
TEST_F(UnwantedPragmas, PragmasTheUnitNeedsStay) {
  Compiled_Repair_View::Compiled_View view;
  view.Unwanted_Pragmas("DELETE Import =>\nDELETE Elaborate_Body =>\nDELETE Pack =>\nCOMMENT_OUT Inline =>\n");
  // Bits has eight components and a size of 8 bits, which fits only when it is packed. Flags has
  // no size clause, so its Pack may go.
  const std::string q = view.Unit("q.1.ada",
                                  "package Q is\n"
                                  "   pragma Elaborate_Body;\n"
                                  "   type Bits is array (1 .. 8) of Boolean;\n"
                                  "   pragma Pack (Bits);\n"
                                  "   for Bits'Size use 8;\n"
                                  "   type Flags is array (1 .. 8) of Boolean;\n"
                                  "   pragma Pack (Flags);\n"
                                  "   function F (N : Integer) return Integer;\n"
                                  "   pragma Import (C, F, \"abs\");\n"
                                  "   function G return Integer; pragma Inline (G);\n"
                                  "end Q;\n");
  // The body completes G but not F: the Import is the completion of F, and deleting it would leave
  // F without one.
  view.Unit("q.2.ada", "package body Q is\n   function G return Integer is\n   begin\n      return 1;\n   end G;\nend Q;\n");
  const std::string r = view.Unit("r.1.ada", "package R is\n   pragma Elaborate_Body;\n   procedure P;\nend R;\n");
  view.Unit("r.2.ada", "package body R is\n   procedure P is\n   begin\n      null;\n   end P;\nend R;\n");
  EXPECT_EQ(view.Run({"-Remove_Unwanted_Pragmas"}),
            (Lines{"!!! pragma Elaborate_Body, Line 2 will be deleted. Left unchanged: the package body needs it",
                   "!!! pragma Pack, Line 4 will be deleted. Left unchanged: a representation clause of the type "
                   "needs it",
                   "!!! pragma Import, Line 9 will be deleted. Left unchanged: it completes a declaration",
                   "!!! pragma Inline, Line 10 will be commented out. Left unchanged: other text shares its lines"}));
  EXPECT_EQ(view.Rewritten(q),
            "package Q is\n"
            "   pragma Elaborate_Body;\n"
            "   type Bits is array (1 .. 8) of Boolean;\n"
            "   pragma Pack (Bits);\n"
            "   for Bits'Size use 8;\n"
            "   type Flags is array (1 .. 8) of Boolean;\n"
            "   \n"
            "   function F (N : Integer) return Integer;\n"
            "   pragma Import (C, F, \"abs\");\n"
            "   function G return Integer; pragma Inline (G);\n"
            "end Q;\n");
  EXPECT_EQ(view.Rewritten(r), "package R is\n   \n   procedure P;\nend R;\n");
  EXPECT_TRUE(view.View_Compiles());
}

}  // namespace
