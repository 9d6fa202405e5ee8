// Context clauses and runs of renaming declarations put into alphabetical
// order, through whole runs of the command on a compiled view; every
// rewritten view is compiled.
#include <gtest/gtest.h>

#include "repairs/local/compiled_repair_view.h"

namespace {

using Case = Compiled_Repair_View::Unit_Case;

const std::string kBody = "procedure P is\nbegin\n   null;\nend P;\n";

TEST(AlphabeticalOrderRepairs, ContextClauses) {
  const std::vector<std::string> announced = {"-Announce_Updates", "-Alphabetize_Context_Clauses"};
  const Case cases[] = {
      {"clauses sorted one per name, comments travelling with the clause below them",
       announced,
       "-- the context\n"
       "with Ada.Text_IO, Ada.Calendar;  -- two units\n"
       "use Ada.Text_IO;\n"
       "\n"
       "-- strings too\n"
       "with Ada.Strings;\n"
       "pragma Elaborate (Ada.Strings);\n"
       "with Ada.Characters; -- last\n"
       "-- the unit\n" +
           kBody,
       "-- the context\n"
       "with Ada.Calendar;\n"
       "with Ada.Characters; -- last\n"
       "\n"
       "-- strings too\n"
       "with Ada.Strings;\n"
       "with Ada.Text_IO;  -- two units\n"
       "use Ada.Text_IO;\n"
       "pragma Elaborate (Ada.Strings);\n"
       "-- the unit\n" +
           kBody,
       {"--- Context clauses are not in alphabetical order"}},
      {"upper case before lower case",
       announced,
       "with ada.Calendar;\nwith Ada.Text_IO;\n" + kBody,
       "with Ada.Text_IO;\nwith ada.Calendar;\n" + kBody,
       {"--- Context clauses are not in alphabetical order"}},
      {"clauses in order, pragmas out of place: nothing",
       announced,
       "with Ada.Calendar;\npragma Elaborate (Ada.Calendar);\nuse Ada.Calendar;\nwith Ada.Text_IO;\n" + kBody,
       "",
       {}},
      {"no context clause", announced, kBody, "", {}},
      {"a use clause stays after the with that makes its name visible",
       announced,
       "with Interfaces.C; use Interfaces.C;\nuse Interfaces;\nwith Ada.Calendar;\n" + kBody,
       "with Ada.Calendar;\nwith Interfaces.C;\nuse Interfaces;\nuse Interfaces.C;\n" + kBody,
       {"--- Context clauses are not in alphabetical order"}},
      {"a pragma stays after the with of the unit it names",
       announced,
       "with system;\npragma Elaborate_All (system);\nwith Ada.Calendar;\n" + kBody,
       "with Ada.Calendar;\nwith system;\npragma Elaborate_All (system);\n" + kBody,
       {"--- Context clauses are not in alphabetical order"}},
      {"out of order only where the clauses must stay so: nothing",
       announced,
       "with Interfaces.C;\nuse Interfaces;\n" + kBody,
       "",
       {}},
      {"effort only",
       {"-Effort_Only", "-Alphabetize_Context_Clauses"},
       "with Ada.Text_IO;\nwith Ada.Calendar;\n" + kBody,
       "",
       {"+++ Context clauses are not in alphabetical order"}},
  };
  Compiled_Repair_View::Check_Unit_Cases(cases, "p.2.ada");
}

TEST(AlphabeticalOrderRepairs, RenamingDeclarations) {
  const std::vector<std::string> announced = {"-Announce_Updates", "-Alphabetize_Rename_Declarations"};
  const Case cases[] = {
      {"runs sorted by name, with the comments above each declaration",
       announced,
       "with Ada.Text_IO;\n"
       "procedure P is\n"
       "   -- output\n"
       "   procedure B_Put (Item : String) renames Ada.Text_IO.Put;\n"
       "   procedure A_New_Line (Spacing : Ada.Text_IO.Positive_Count := 1)\n"
       "     renames Ada.Text_IO.New_Line;  -- a line\n"
       "   package IO renames Ada.Text_IO;\n"
       "   Ended : exception renames Ada.Text_IO.End_Error;\n"
       "   procedure Z_Put (Item : String) renames Ada.Text_IO.Put_Line;\n"
       "   procedure Y_Put (Item : String) renames Ada.Text_IO.Put;\n"
       "begin\n"
       "   B_Put (\"x\");\n"
       "end P;\n",
       "with Ada.Text_IO;\n"
       "procedure P is\n"
       "   procedure A_New_Line (Spacing : Ada.Text_IO.Positive_Count := 1)\n"
       "     renames Ada.Text_IO.New_Line;  -- a line\n"
       "   -- output\n"
       "   procedure B_Put (Item : String) renames Ada.Text_IO.Put;\n"
       "   package IO renames Ada.Text_IO;\n"
       "   Ended : exception renames Ada.Text_IO.End_Error;\n"
       "   procedure Y_Put (Item : String) renames Ada.Text_IO.Put;\n"
       "   procedure Z_Put (Item : String) renames Ada.Text_IO.Put_Line;\n"
       "begin\n"
       "   B_Put (\"x\");\n"
       "end P;\n",
       {"--- Rename declarations not alphabetical, line 4", "--- Rename declarations not alphabetical, line 9"}},
      {"names in order but texts not: reported and written in the same order",
       announced,
       "with Ada.Text_IO;\n"
       "procedure P is\n"
       "   procedure A (Item : String) renames Ada.Text_IO.Put;\n"
       "   function B return Ada.Text_IO.Count renames Ada.Text_IO.Col;\n"
       "begin\n"
       "   A (Ada.Text_IO.Count'Image (B));\n"
       "end P;\n",
       "with Ada.Text_IO;\n"
       "procedure P is\n"
       "   procedure A (Item : String) renames Ada.Text_IO.Put;\n"
       "   function B return Ada.Text_IO.Count renames Ada.Text_IO.Col;\n"
       "begin\n"
       "   A (Ada.Text_IO.Count'Image (B));\n"
       "end P;\n",
       {"--- Rename declarations not alphabetical, line 3"}},
      {"a renaming stays after the renaming it names",
       announced,
       "with Ada.Text_IO;\n"
       "procedure P is\n"
       "   package IO renames Ada.Text_IO;\n"
       "   procedure Put (Item : String) renames IO.Put;\n"
       "   procedure A_Line (Spacing : IO.Positive_Count := 1) renames IO.New_Line;\n"
       "   function \"+\" (L, R : IO.Count) return IO.Count renames IO.\"+\";\n"
       "   function B_Next (C : IO.Count) return IO.Count renames IO.Count'Succ;\n"
       "begin\n"
       "   Put (\"x\");\n"
       "   A_Line;\n"
       "end P;\n",
       "with Ada.Text_IO;\n"
       "procedure P is\n"
       "   package IO renames Ada.Text_IO;\n"
       "   function \"+\" (L, R : IO.Count) return IO.Count renames IO.\"+\";\n"
       "   procedure A_Line (Spacing : IO.Positive_Count := 1) renames IO.New_Line;\n"
       "   function B_Next (C : IO.Count) return IO.Count renames IO.Count'Succ;\n"
       "   procedure Put (Item : String) renames IO.Put;\n"
       "begin\n"
       "   Put (\"x\");\n"
       "   A_Line;\n"
       "end P;\n",
       {"--- Rename declarations not alphabetical, line 3"}},
  };
  Compiled_Repair_View::Check_Unit_Cases(cases, "p.2.ada");
}

}  // namespace
