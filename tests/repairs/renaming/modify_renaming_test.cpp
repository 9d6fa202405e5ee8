// The Modify_Renaming repair through whole runs of the command on a
// compiled view: each case writes its policy and its main unit, and the
// rewritten view must compile again.
#include <gtest/gtest.h>

#include "fixtures/fixed_clock.h"
#include "repairs/local/compiled_repair_view.h"

namespace {

using Lines = std::vector<std::string>;

// Declares one target for each kind of renaming in the cases: an exception, a nested package and a
// subprogram with parameters. The parameter profile matters where a new renaming has to repeat it.
const char* const kLib =
    "package Lib is\n"
    "   Failure : exception;\n"
    "   package Inner is\n"
    "      procedure Touch;\n"
    "   end Inner;\n"
    "   procedure Proc (A : in Integer; B : out Integer);\n"
    "end Lib;\n";

// Ada requires a body here because the specification declares Touch and Proc; without it the view
// would not be complete.
const char* const kLibBody =
    "package body Lib is\n"
    "   package body Inner is\n"
    "      procedure Touch is\n"
    "      begin\n"
    "         null;\n"
    "      end Touch;\n"
    "   end Inner;\n"
    "   procedure Proc (A : in Integer; B : out Integer) is\n"
    "   begin\n"
    "      B := A;\n"
    "   end Proc;\n"
    "end Lib;\n";

// Holds one renaming for each kind of target in Lib. Its own with clause for Lib does not make Lib
// visible to units that name only Util, which is why main needs a new clause once a reference is
// spelled with Lib. The line of Fail is the one commented out when a policy asks for that.
const char* const kUtil =
    "with Lib;\n"
    "package Util is\n"
    "   Fail : exception renames Lib.Failure;\n"
    "   package In2 renames Lib.Inner;\n"
    "   procedure P2 (A : in Integer; B : out Integer) renames Lib.Proc;\n"
    "end Util;\n";

// One run of the command: what goes in is the policy, options and main unit, what is compared is
// the text of main and util and the messages. The Lib units are the same for all rows.
struct Case {
  const char* Name;
  // A single line of the form "OPERATION declaration => renaming name". The left side is the full
  // name of the renamed declaration, the right side the name that stands for it, whichever
  // direction the operation replaces in.
  std::string Policy;
  std::vector<std::string> Options;
  std::string Source;
  std::string Expected;       // "" when main may not be rewritten
  // Only the operation that comments out the renaming declaration changes util; the other rows
  // expect "" and so also check that it stays untouched.
  std::string Expected_Util;  // "" when util may not be rewritten
  // The prefix tells what happened: "---" for a change made, "+++" for one merely reported under
  // -Effort_Only, "!!!" for a reference left unchanged. Without -Announce_Updates a change is made
  // silently, but the "!!!" line still appears.
  Lines Messages;
};

// The clock is fixed because a commented-out line carries the date and time of the run, and the
// expected text has to match it exactly.
class ModifyRenaming : public Testing::Fixed_Clock_Test {};

TEST_F(ModifyRenaming, Cases) {
  const std::string main_with_util =
      "with Util;\n"
      "procedure Main is\n"
      "   V : Integer := 0;\n"
      "begin\n"
      "   Util.P2 (1, V);\n"
      "   raise Util.Fail;\n"
      "end Main;\n";
  const Case cases[] = {
      {"a reference through the renaming gets the full name and its unit a with clause",
       "REMOVE_RENAMING_REFERENCES Lib.Failure => Util.Fail\n",
       {"-Announce_Updates", "-Modify_Renaming"},
       main_with_util,
       "with Lib;\n"
       "with Util;\n"
       "procedure Main is\n"
       "   V : Integer := 0;\n"
       "begin\n"
       "   Util.P2 (1, V);\n"
       "   raise Lib.Failure;\n"
       "end Main;\n",
       "",
       {"--- Reference \"Util.Fail\", Line 6 will be replaced with is full name",
        "--- New with clause for unit Lib will be added to the current unit."}},
      {"a subprogram renaming is replaced, the with clause added once per unit",
       "REMOVE_FUNCTION_RENAMING_REFERENCES Lib.Proc => Util.P2\n",
       {"-Announce_Updates", "-Modify_Renaming"},
       "with Util;\n"
       "procedure Main is\n"
       "   V : Integer := 0;\n"
       "begin\n"
       "   Util.P2 (1, V);\n"
       "   Util.P2 (2, V);\n"
       "end Main;\n",
       "with Lib;\n"
       "with Util;\n"
       "procedure Main is\n"
       "   V : Integer := 0;\n"
       "begin\n"
       "   Lib.Proc (1, V);\n"
       "   Lib.Proc (2, V);\n"
       "end Main;\n",
       "",
       {"--- Reference \"Util.P2\", Line 5 will be replaced with is full name",
        "--- New with clause for unit Lib will be added to the current unit.",
        "--- Reference \"Util.P2\", Line 6 will be replaced with is full name"}},
      {"the renaming declaration is commented out where it stands",
       "REMOVE_RENAMING_REFERENCES_COMMENT_OUT_DECL Lib.Failure => Util.Fail\n",
       {"-Announce_Updates", "-Modify_Renaming"},
       "with Util;\n"
       "procedure Main is\n"
       "begin\n"
       "   raise Util.Fail;\n"
       "end Main;\n",
       "with Lib;\n"
       "with Util;\n"
       "procedure Main is\n"
       "begin\n"
       "   raise Lib.Failure;\n"
       "end Main;\n",
       "with Lib;\n"
       "package Util is\n"
       " -- Kestrix Update December 16, 2026 at 10:17:03 AM   Fail : exception renames Lib.Failure;\n"
       "   package In2 renames Lib.Inner;\n"
       "   procedure P2 (A : in Integer; B : out Integer) renames Lib.Proc;\n"
       "end Util;\n",
       {"--- Reference \"Util.Fail\", Line 4 will be replaced with is full name",
        "--- New with clause for unit Lib will be added to the current unit.",
        "--- Renaming declaration Util.Fail will be commented out"}},
      {"references to the declaration go through the renaming name; clauses stay",
       "ADD_RENAMING_REFERENCES Lib.Inner => Util.In2\n",
       {"-Announce_Updates", "-Modify_Renaming"},
       "with Lib;\n"
       "with Util;\n"
       "use Lib.Inner;\n"
       "procedure Main is\n"
       "begin\n"
       "   Lib.Inner.Touch;\n"
       "end Main;\n",
       "with Lib;\n"
       "with Util;\n"
       "use Lib.Inner;\n"
       "procedure Main is\n"
       "begin\n"
       "   Util.In2.Touch;\n"
       "end Main;\n",
       "",
       {"--- Reference \"Lib.Inner\", Line 6 will be replaced with the renaming reference \"Util.In2\""}},
      {"a local renaming declaration is added once, before the first declarative item",
       "ADD_RENAMING_REFERENCES_ADD_DECL_TO_LOCAL Lib.Failure => Oops\n",
       {"-Announce_Updates", "-Modify_Renaming"},
       "with Lib;\n"
       "procedure Main is\n"
       "   -- the counter\n"
       "   V : Integer := 0;\n"
       "begin\n"
       "   if V = 0 then\n"
       "      raise Lib.Failure;\n"
       "   end if;\n"
       "   raise Lib.Failure;\n"
       "end Main;\n",
       "with Lib;\n"
       "procedure Main is\n"
       "Oops : exception renames Lib.Failure;\n"
       "   -- the counter\n"
       "   V : Integer := 0;\n"
       "begin\n"
       "   if V = 0 then\n"
       "      raise Oops;\n"
       "   end if;\n"
       "   raise Oops;\n"
       "end Main;\n",
       "",
       {"--- Reference \"Lib.Failure\", Line 7 will be replaced with the renaming reference \"Oops\"",
        "--- New declaration \"Oops : exception renames Lib.Failure;\" will be added the current unit.",
        "--- Reference \"Lib.Failure\", Line 9 will be replaced with the renaming reference \"Oops\""}},
      {"a unit whose declarative part starts on its header's line keeps its references",
       "ADD_RENAMING_REFERENCES_ADD_DECL_TO_LOCAL Lib.Failure => Oops\n",
       {"-Modify_Renaming"},
       "with Lib;\n"
       "procedure Main is V : Integer := 0;\n"
       "begin\n"
       "   if V = 0 then\n"
       "      raise Lib.Failure;\n"
       "   end if;\n"
       "end Main;\n",
       "",
       "",
       {"!!! Reference \"Lib.Failure\", Line 5 will be replaced with the renaming reference \"Oops\". Left "
        "unchanged: the unit has no line before its declarative part for the renaming"}},
      {"a renaming of a subprogram repeats the parameter profile",
       "ADD_RENAMING_REFERENCES_ADD_DECL_TO_LOCAL Util.P2 => Local_P\n",
       {"-Modify_Renaming"},
       main_with_util,
       "with Util;\n"
       "procedure Main is\n"
       "procedure Local_P (A : in Integer; B : out Integer) renames Util.P2;\n"
       "   V : Integer := 0;\n"
       "begin\n"
       "   Local_P (1, V);\n"
       "   raise Util.Fail;\n"
       "end Main;\n",
       "",
       {}},
      {"effort only reports each change once and rewrites nothing",
       "REMOVE_RENAMING_REFERENCES_COMMENT_OUT_DECL Lib.Failure => Util.Fail\n",
       {"-Effort_Only", "-Modify_Renaming"},
       main_with_util,
       "",
       "",
       {"+++ Reference \"Util.Fail\", Line 6 will be replaced with is full name",
        "+++ New with clause for unit Lib will be added to the current unit.",
        "+++ Renaming declaration Util.Fail will be commented out"}},
      {"a reference that does not go through the renaming name is left alone",
       "REMOVE_RENAMING_REFERENCES Lib.Inner => In2\n",
       {"-Announce_Updates", "-Modify_Renaming"},
       "with Util;\n"
       "procedure Main is\n"
       "begin\n"
       "   Util.In2.Touch;\n"
       "end Main;\n",
       "",
       "",
       {}},
  };
  // The rows are turned into the general form of the helper here, so that a case above need not
  // repeat the file names.
  std::vector<Compiled_Repair_View::Files_Case> runs;
  for (const Case& c : cases) {
    // Both main and util are listed as expected in each run, including rows where they must not
    // change; a stray rewrite of either would otherwise go unnoticed. The policy text is stored
    // under the name renaming_modifications.
    runs.push_back({c.Name,
                    c.Options,
                    {{"main.2.ada", c.Source}},
                    {{"main.2.ada", c.Expected}, {"util.1.ada", c.Expected_Util}},
                    c.Messages,
                    {{"renaming_modifications", c.Policy}}});
  }
  // The second argument supplies the units common to all runs. Util is among them and not in the
  // row's sources, yet its result is compared through Expected_Util, so the file name here and in
  // the loop must stay the same.
  Compiled_Repair_View::Check_Files_Cases(runs, {{"lib.1.ada", kLib}, {"lib.2.ada", kLibBody}, {"util.1.ada", kUtil}});
}

}  // namespace
