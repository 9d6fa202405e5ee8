// Context clauses and runs of renaming declarations put into alphabetical
// order, through whole runs of the command on a compiled view; every
// rewritten view is compiled.
#include <gtest/gtest.h>

#include "repairs/local/compiled_repair_view.h"
#include "repairs/local/program_output.h"

namespace {

using Case = Compiled_Repair_View::Unit_Case;

// Runs the alphabetizing command on small Ada units and compares its messages and rewritten text
// with exact expectations. The first two tests hand tables of cases to a shared checker, one for
// context clauses and one for runs of renaming declarations. The third drives the view itself,
// because it also builds and runs the program before and after the command to show that reordering
// kept its meaning. This constant is the unit body that ends each context clause source, so those
// cases differ only in what precedes it.
const std::string kBody = "procedure P is\nbegin\n   null;\nend P;\n";

TEST(AlphabeticalOrderRepairs, ContextClauses) {
  // With these options a rewrite is reported by a line starting with "---". The last case swaps
  // the first option for -Effort_Only, which gives "+++" and writes nothing.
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
  // The file name goes with the text: P is a library procedure body, and ".2.ada" is the suffix
  // these tests give to bodies.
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

// A renaming is resolved where it stands: the members of a run that name
// one another keep their order, so that each still denotes what it did,
// and the program still prints what it printed. A run that no other order
// keeps legal is left with a warning.
TEST(AlphabeticalOrderRepairs, RenamingsKeepWhatTheyDenote) {
  struct Run_Case {
    const char* Name;
    // Spliced into the block of Main, these must declare both Sum and Value, since the statement
    // that prints calls them.
    std::string Declarations;
    std::string Expected;  // "" when the run is left as it is
    // Compared whole, so an extra, absent or reordered message fails the case.
    std::vector<std::string> Messages;
  };
  const auto main = [](const std::string& Declarations) {
    return "with Ada.Text_IO;\n"
           "procedure Main is\n"
           "   function Next (X : Integer) return Integer is\n"
           "   begin\n"
           "      return X + 1;\n"
           "   end Next;\n"
           "   function Prev (X : Integer) return Integer is\n"
           "   begin\n"
           "      return X - 1;\n"
           "   end Prev;\n"
           "begin\n"
           "   declare\n" +
           Declarations +
           "   begin\n"
           "      Ada.Text_IO.Put_Line (Integer'Image (Sum (5, 3)) & Integer'Image (Value (5)));\n"
           "   end;\n"
           "end Main;\n";
  };
  // Both targets, Next of Main and the predefined "+", are declared outside the run, so nothing
  // ties these two together and plain name order applies.
  const std::string plain =
      "      function Value (X : Integer) return Integer renames Next;\n"
      "      function Sum (L, R : Integer) return Integer renames \"+\";\n";
  // The expected orders agree with taking, at each place, the lowest name that no earlier member
  // still holds back. In the first case Sum must precede the new "+", so the choice begins between
  // Sum and Value: Sum goes out, which releases "+", and Value comes last. In the second, Value
  // holds back Next, so the result is Show, Sum, Value, Next. The fourth case already stands in
  // the order the first one arrives at, so there is nothing to rewrite and a "!!!" warning takes
  // the place of the "---" line.
  const Run_Case cases[] = {
      {"a renaming of an operator that a later member redeclares stays before it",
       "      function Value (X : Integer) return Integer renames Next;\n"
       "      function Sum (L, R : Integer) return Integer renames \"+\";\n"
       "      function \"+\" (L, R : Integer) return Integer renames \"-\";\n",
       "      function Sum (L, R : Integer) return Integer renames \"+\";\n"
       "      function \"+\" (L, R : Integer) return Integer renames \"-\";\n"
       "      function Value (X : Integer) return Integer renames Next;\n",
       {"--- Rename declarations not alphabetical, line 13"}},
      {"a renaming of a name that a later member redeclares, beside one that may move",
       "      procedure Show (Item : String) renames Ada.Text_IO.Put_Line;\n"
       "      function Value (X : Integer) return Integer renames Next;\n"
       "      function Next (X : Integer) return Integer renames Prev;\n"
       "      function Sum (L, R : Integer) return Integer renames \"+\";\n",
       "      procedure Show (Item : String) renames Ada.Text_IO.Put_Line;\n"
       "      function Sum (L, R : Integer) return Integer renames \"+\";\n"
       "      function Value (X : Integer) return Integer renames Next;\n"
       "      function Next (X : Integer) return Integer renames Prev;\n",
       {"--- Rename declarations not alphabetical, line 13"}},
      {"two pairs, each kept in its order",
       "      function Value (X : Integer) return Integer renames Next;\n"
       "      function Next (X : Integer) return Integer renames Prev;\n"
       "      function Sum (L, R : Integer) return Integer renames \"+\";\n"
       "      function \"+\" (L, R : Integer) return Integer renames \"-\";\n",
       "      function Sum (L, R : Integer) return Integer renames \"+\";\n"
       "      function \"+\" (L, R : Integer) return Integer renames \"-\";\n"
       "      function Value (X : Integer) return Integer renames Next;\n"
       "      function Next (X : Integer) return Integer renames Prev;\n",
       {"--- Rename declarations not alphabetical, line 13"}},
      {"no other order keeps the meaning: left with a warning",
       "      function Sum (L, R : Integer) return Integer renames \"+\";\n"
       "      function \"+\" (L, R : Integer) return Integer renames \"-\";\n"
       "      function Value (X : Integer) return Integer renames Next;\n",
       "",
       {"!!! Rename declarations not alphabetical, line 13. Left unchanged: the renamings name one another, so "
        "their order decides what they denote"}},
      {"members that name nothing of the run are sorted",
       plain,
       "      function Sum (L, R : Integer) return Integer renames \"+\";\n"
       "      function Value (X : Integer) return Integer renames Next;\n",
       {"--- Rename declarations not alphabetical, line 13"}},
  };
  for (const Run_Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new view for each case keeps one case's main unit and program out of the next.
    Compiled_Repair_View::Compiled_View view;
    const std::string file = view.Unit("main.2.ada", main(c.Declarations));
    // Taken before the command runs, so it records what the source prints in its original order.
    const std::string before = Program_Output::Build_And_Run(view.View + "/src");
    EXPECT_EQ(view.Run({"-Announce_Updates", "-Alphabetize_Rename_Declarations"}), c.Messages);
    // An empty Expected must not go through main, which would turn it into a whole program; the
    // empty string itself is the sign that no rewritten text exists.
    EXPECT_EQ(view.Rewritten(file), c.Expected.empty() ? "" : main(c.Expected));
    EXPECT_TRUE(view.View_Compiles());
    EXPECT_EQ(Program_Output::Build_And_Run(view.View + "/src"), before);
  }
  // The fixture tells the orders apart: the sorted text of the first case
  // prints something else.
  Compiled_Repair_View::Compiled_View view;
  // Here "+" comes first, so the "+" that Sum renames is the new one, which stands for "-": 5 - 3
  // gives 2, while Value still gives 6.
  view.Unit("main.2.ada", main("      function \"+\" (L, R : Integer) return Integer renames \"-\";\n"
                               "      function Sum (L, R : Integer) return Integer renames \"+\";\n"
                               "      function Value (X : Integer) return Integer renames Next;\n"));
  // The first case's source prints " 8 6" instead. Integer'Image puts a blank before a number that
  // is not negative, hence the leading space.
  EXPECT_EQ(Program_Output::Build_And_Run(view.View + "/src"), " 2 6\n");
}

}  // namespace
