// Declarations and context clauses with several names, split into one per
// name, each through a whole run of the command, the rewritten unit compiled.
#include <gtest/gtest.h>

#include "repairs/local/compiled_repair_view.h"
#include "repairs/local/local_repair_fixture.h"

namespace {

using Local_Repair_Fixture::Repair_View;
using Lines = std::vector<std::string>;

// Each kind of declaration that can hold several names has a line of its own, apart from the
// procedure, whose line holds two such parameter lists. N1 and R1 differ only in the value, which
// makes one an integer and the other a real named number. H1 and H2 occur twice, as deferred
// constants and as their full declarations, and both places have to be split. D3 and Z have a
// single name and must come through unchanged.
const std::string kDeclarations =
    "package P is\n"
    "   A, B : Integer := 0;  -- counters\n"
    "   C, D : aliased constant Integer := 1;\n"
    "   N1, N2 : constant := 2;\n"
    "   R1, R2 : constant := 2.5;\n"
    "   E1, E2, E3 : exception;\n"
    "   type Rec (D1, D2 : Integer := 0; D3 : Boolean := False) is record\n"
    "      X, Y : aliased Float;\n"
    "   end record;\n"
    "   generic\n"
    "      G1, G2 : in out Integer;\n"
    "   procedure Q (X, Y : in Integer; Z : Float; F1, F2 : access Integer);\n"
    "   H1, H2 : constant Integer;\n"
    "private\n"
    "   H1, H2 : constant Integer := 3;\n"
    "end P;\n";

// The text is compared exactly, blanks included: no blank follows an inserted semicolon, and two
// stand before a written mode, as in "G1 :  in out Integer". The parts stay on one line, so the
// trailing comment appears once, after the last of them. The initial value is repeated for each
// name, which in Ada means the same as the joint declaration.
const std::string kExpanded =
    "package P is\n"
    "   A : Integer := 0;B : Integer := 0;  -- counters\n"
    "   C : aliased constant Integer := 1;D : aliased constant Integer := 1;\n"
    "   N1 : constant := 2;N2 : constant := 2;\n"
    "   R1 : constant := 2.5;R2 : constant := 2.5;\n"
    "   E1 : exception;E2 : exception;E3 : exception;\n"
    "   type Rec (D1 : Integer := 0;D2 : Integer := 0; D3 : Boolean := False) is record\n"
    "      X : aliased Float;Y : aliased Float;\n"
    "   end record;\n"
    "   generic\n"
    "      G1 :  in out Integer;G2 :  in out Integer;\n"
    "   procedure Q (X :  in Integer;Y :  in Integer; Z : Float; F1 : access Integer;F2 : access Integer);\n"
    "   H1 : constant Integer;H2 : constant Integer;\n"
    "private\n"
    "   H1 : constant Integer := 3;H2 : constant Integer := 3;\n"
    "end P;\n";

const Lines kDeclarationMessages = {
    "Var declaration with multiple names, line 2",         "Const declaration with multiple names, line 3",
    "Int num declaration with multiple names, line 4",     "Real num declaration with multiple names, line 5",
    "Exception declaration with multiple names, line 6",   "Discrim declaration with multiple names, line 7",
    "Rec Comp declaration with multiple names, line 8",    "Gen obj param declaration with multiple names, line 11",
    "Parameter declaration with multiple names, line 12",  "Parameter declaration with multiple names, line 12",
    "Deferred const declaration with multiple names, line 13", "Const declaration with multiple names, line 15"};

// The prefix has to bring its own trailing blank, since nothing is put between it and the line.
// Order is kept, and an empty list stays empty.
Lines With_Prefix(const std::string& prefix, const Lines& lines) {
  Lines result;
  for (const std::string& line : lines) result.push_back(prefix + line);
  return result;
}

TEST(MultiNameRepairs, Cases) {
  // The first three cases share one input and differ only in options: announced and silent runs
  // must write the same text, and -Effort_Only gives the same findings but no text. In the case
  // with the initial value on several lines, the comment "-- a message" has to go, because on a
  // joined line it would swallow the rest of the declaration, while the period and blank inside
  // "Wait. Go" must survive.
  const Compiled_Repair_View::Files_Case cases[] = {
      {"every kind of declaration is split, announced",
       {"-Announce_Updates", "-Expand_Multi_Name_Declarations"},
       {{"p.1.ada", kDeclarations}},
       {{"p.1.ada", kExpanded}},
       With_Prefix("--- ", kDeclarationMessages)},
      {"every kind of declaration is split, silent",
       {"-Expand_Multi_Name_Declarations"},
       {{"p.1.ada", kDeclarations}},
       {{"p.1.ada", kExpanded}},
       {}},
      {"effort only reports every declaration and rewrites nothing",
       {"-Effort_Only", "-Expand_Multi_Name_Declarations"},
       {{"p.1.ada", kDeclarations}},
       {{"p.1.ada", ""}},
       With_Prefix("+++ ", kDeclarationMessages)},
      {"context clauses are split",
       {"-Announce_Updates", "-Expand_Multi_Name_Withs", "-Expand_Multi_Name_Declarations"},
       {{"p.2.ada",
         "with Ada.Text_IO, Ada.Calendar; -- output and time\n"
         "use Ada.Text_IO, Ada.Calendar;\n"
         "use type Ada.Calendar.Time, Ada.Text_IO.Count;\n"
         "with Ada.Strings;\n"
         "procedure P is\n"
         "begin\n"
         "   Put_Line (Boolean'Image (Clock = Clock and Col > 0));\n"
         "end P;\n"}},
       {{"p.2.ada",
         "with Ada.Text_IO;with Ada.Calendar; -- output and time\n"
         "use Ada.Text_IO;use Ada.Calendar;\n"
         "use type Ada.Calendar.Time;use type Ada.Text_IO.Count;\n"
         "with Ada.Strings;\n"
         "procedure P is\n"
         "begin\n"
         "   Put_Line (Boolean'Image (Clock = Clock and Col > 0));\n"
         "end P;\n"}},
       {"--- with with multiple names, line 1", "--- use with multiple names, line 2",
        "--- use type with multiple names, line 3"}},
      {"an initial value on several lines is joined as written",
       {"-Expand_Multi_Name_Declarations"},
       {{"p.1.ada",
         "package P is\n"
         "   A, B : String (1 .. 9) :=\n"
         "     \"Wait. Go\" -- a message\n"
         "     & \"!\";\n"
         "end P;\n"}},
       {{"p.1.ada",
         "package P is\n"
         "   A : String (1 .. 9) := \"Wait. Go\" & \"!\";B : String (1 .. 9) := \"Wait. Go\" & \"!\";\n"
         "end P;\n"}},
       {}},
      {"aggregate reordering never acts",
       {"-Announce_Updates", "-Reorder_Aggregate_Associations"},
       {{"p.1.ada", kDeclarations}},
       {{"p.1.ada", ""}},
       {}},
  };
  // Repair_View is named here as the view to run on, and its Run works over the fake program
  // library. Its View_Compiles moves each .new file over its unit, after which Rewritten returns
  // an empty text, so the rewritten text has to be read before the compile.
  Compiled_Repair_View::Check_Files_Cases<Repair_View>(cases);
}

}  // namespace
