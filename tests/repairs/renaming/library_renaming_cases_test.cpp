// The rename mode on the shapes real libraries have: each case is a small
// compiled view, a policy and the options of one run; the case checks the
// rewritten texts (and files written under a new name), that the run logs
// no error, and that the rewritten view compiles again.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fixtures/fixed_clock.h"
#include "repairs/local/compiled_repair_view.h"

namespace {

using Compiled_Repair_View::Compiled_View;
using Files = std::vector<std::pair<std::string, std::string>>;

// One run of the rename mode as plain data, so that a new case needs only texts and no code. A
// case passes when the listed files match exactly and the whole view compiles; the two checks
// cover different files.
struct Rename_Case {
  const char* Name;
  // File name and source text of each unit. The names follow the unit names: the specification of
  // P.C is p.c.1.ada and its body p.c.2.ada, and a body without a specification of its own, such
  // as Main or a subunit, also ends in .2.ada.
  Files Units;
  // One mapping a line, "old => new", with both names written in full from the library unit down.
  // P'BODY.Node names a declaration inside the body of P. The same package on both sides is a
  // rename in place, a different one is a move.
  std::string Policy;
  // Words added after the mode's own word. With an empty list the old declaration stays and the
  // renamed copy is put after it.
  std::vector<std::string> Options;
  // File names here carry no folder. A file left out of the list is not compared, even if the run
  // changes it, so list each file whose exact layout matters to the case.
  Files Expected;  // rewritten texts; "" for a file the run must not write
};

// Runs each case in a view of its own and reports mismatches without stopping, so one broken case
// does not hide the next. It suits only runs that should succeed, since a line starting with "***"
// fails it; refused moves have their own test further down.
void Check_Rename_Cases(const std::vector<Rename_Case>& Cases) {
  for (const Rename_Case& c : Cases) {
    // The checks below sit on the same source lines for every case, so the case name in the trace
    // is what tells a reader which one failed.
    SCOPED_TRACE(c.Name);
    // Declared inside the loop so that neither the units nor the policy of one case can reach the
    // next; nearly all cases define a P and a Main.
    Compiled_View view;
    view.Env.File("policy/Kestrix/declaration_mapping", c.Policy);
    std::string folder;
    for (const auto& [file, text] : c.Units) {
      const std::string path = view.Unit(file, text);
      // Keeps the path up to and including the last slash: "a/b/p.1.ada" gives "a/b/". The value
      // from the last unit wins, so the units of a case must share one folder for the lookups of
      // expected files to work.
      folder = path.substr(0, path.rfind('/') + 1);
    }
    // The mode word comes first and the options of the case follow it, so a case with no options
    // still runs the rename mode.
    std::vector<std::string> words = {"-Rename_Declarations"};
    words.insert(words.end(), c.Options.begin(), c.Options.end());
    // The run takes place once, when the loop evaluates its range, and its log lines are then
    // checked one by one. The policy and the units must therefore be in place before this point,
    // and the rewritten texts can only be read after it.
    for (const std::string& line : view.Run(words)) {
      EXPECT_FALSE(line.starts_with("***") || line.starts_with("%%%")) << line;
    }
    // Compares whole texts, so indentation, blank space and the order of declarations count too.
    // The file name is printed because one case often lists several files.
    for (const auto& [file, text] : c.Expected) EXPECT_EQ(view.Rewritten(folder + file), text) << file;
    // Covers the files that a case does not list. In the child unit case with Socket_FD, for
    // instance, only main.2.ada is compared, and a reference left behind in s.stream_io.2.ada
    // would show up here as a name that no longer exists.
    EXPECT_TRUE(view.View_Compiles());
  }
}

// With this option the old declaration gives way to the new one; without it both remain. It works
// on declarations, not on files: when a unit or subunit gets a new file name, the cases expect the
// old file to keep its text.
const std::string Remove = "-Remove_Renamed_Declarations";

// Both sides of each mapping name the same package, so no with clause has to change. What varies
// is where the name occurs: in direct and qualified references, in both views of a private or
// incomplete type, after the "end" of a body, and in units that reach the package only through a
// child.
TEST(LibraryRenamingCases, RenamesInPlace) {
  // Where declarations share a line, only the mapped one is copied. "A : Integer := 1; B : Integer
  // := 2;" with P.B => P.C and no options stays as it is, and "C : Integer := 2;" follows on a
  // line of its own. The procedure body in that case is copied whole, with its end name changed to
  // Run, while the old body keeps Proc.
  Check_Rename_Cases({
      {"a declaration of a child unit",
       {{"p.1.ada", "package P is\nend P;\n"},
        {"p.c.1.ada", "package P.C is\n   type Position is new Integer;\nend P.C;\n"},
        {"main.2.ada",
         "with P.C; use P.C;\nprocedure Main is\n   X : Position := 1;\n   Y : P.C.Position := X;\nbegin\n"
         "   null;\nend Main;\n"}},
       "P.C.Position => P.C.Coordinate\n",
       {Remove},
       {{"p.c.1.ada", "package P.C is\n   type Coordinate is new Integer;\nend P.C;\n"},
        {"main.2.ada",
         "with P.C; use P.C;\nprocedure Main is\n   X : Coordinate := 1;\n   Y : P.C.Coordinate := X;\nbegin\n"
         "   null;\nend Main;\n"}}},
      {"a unit that sees the declaration through a with clause of a child unit",
       {{"s.1.ada", "package S is\n   type Socket_FD is new Integer;\nend S;\n"},
        {"s.stream_io.1.ada", "package S.Stream_IO is\n   procedure Put (X : Socket_FD);\nend S.Stream_IO;\n"},
        {"s.stream_io.2.ada",
         "package body S.Stream_IO is\n   procedure Put (X : Socket_FD) is\n   begin\n      null;\n   end Put;\n"
         "end S.Stream_IO;\n"},
        {"main.2.ada",
         "with S.Stream_IO; use S, S.Stream_IO;\nprocedure Main is\n   F : Socket_FD := 0;\nbegin\n   Put (F);\n"
         "end Main;\n"}},
       "S.Socket_FD => S.Socket_Handle\n",
       {Remove},
       {{"main.2.ada",
         "with S.Stream_IO; use S, S.Stream_IO;\nprocedure Main is\n   F : Socket_Handle := 0;\nbegin\n   Put (F);\n"
         "end Main;\n"}}},
      {"both views of private types and deferred constants, removed",
       {{"p.1.ada",
         "package P is\n"
         "   type Root is tagged null record;\n"
         "   type T is tagged private;\n"
         "   type E is new Root with private;\n"
         "   C : constant T;\n"
         "private\n"
         "   type T is tagged record\n      X : Integer;\n   end record;\n"
         "   type E is new Root with null record;\n"
         "   C : constant T := (X => 1);\n"
         "end P;\n"},
        {"main.2.ada", "with P;\nprocedure Main is\n   V : P.T := P.C;\n   W : P.E;\nbegin\n   null;\nend Main;\n"}},
       "P.T => P.U\nP.E => P.F\nP.C => P.D\n",
       {Remove},
       {{"p.1.ada",
         "package P is\n   type Root is tagged null record;\n   type U is tagged private;\n"
         "   type F is new Root with private;\n   D : constant U;\nprivate\n"
         "   type U is tagged record\n      X : Integer;\n   end record;\n"
         "   type F is new Root with null record;\n   D : constant U := (X => 1);\nend P;\n"},
        {"main.2.ada", "with P;\nprocedure Main is\n   V : P.U := P.D;\n   W : P.F;\nbegin\n   null;\nend Main;\n"}}},
      {"both views of a limited private type, kept beside the renamed copies",
       {{"p.1.ada",
         "package P is\n   type L (N : Natural) is limited private;\nprivate\n"
         "   type L (N : Natural) is limited record\n      S : String (1 .. N);\n   end record;\nend P;\n"},
        {"main.2.ada", "with P;\nprocedure Main is\n   V : P.L (3);\nbegin\n   null;\nend Main;\n"}},
       "P.L => P.M\n",
       {},
       {{"p.1.ada",
         "package P is\n   type L (N : Natural) is limited private;\n"
         "   type M (N : Natural) is limited private;\nprivate\n"
         "   type L (N : Natural) is limited record\n      S : String (1 .. N);\n   end record;\n"
         "   type M (N : Natural) is limited record\n      S : String (1 .. N);\n   end record;\n"
         "end P;\n"},
        {"main.2.ada", "with P;\nprocedure Main is\n   V : P.M (3);\nbegin\n   null;\nend Main;\n"}}},
      {"an incomplete type of a body, which sees the body's declarations",
       {{"p.1.ada", "package P is\n   procedure Op;\nend P;\n"},
        {"p.2.ada",
         "package body P is\n   type Node;\n   type Node_Ptr is access Node;\n"
         "   type Node is record\n      Next : Node_Ptr;\n   end record;\n"
         "   procedure Op is\n      N : Node_Ptr := new Node;\n   begin\n      N.Next := null;\n   end Op;\nend P;\n"}},
       "P'BODY.Node => P'BODY.Cell\n",
       {Remove},
       {{"p.2.ada",
         "package body P is\n   type Cell;\n   type Node_Ptr is access Cell;\n"
         "   type Cell is record\n      Next : Node_Ptr;\n   end record;\n   procedure Op is\n"
         "      N : Node_Ptr := new Cell;\n   begin\n      N.Next := null;\n   end Op;\nend P;\n"}}},
      {"a body's end name, and a declaration that shares its line",
       {{"p.1.ada", "package P is\n   procedure Proc (X : Integer);\n   A : Integer := 1; B : Integer := 2;\nend P;\n"},
        {"p.2.ada", "package body P is\n   procedure Proc (X : Integer) is\n   begin\n      A := X;\n   end Proc;\nend P;\n"},
        {"main.2.ada", "with P;\nprocedure Main is\nbegin\n   P.Proc (P.B);\nend Main;\n"}},
       "P.Proc => P.Run\nP.B => P.C\n",
       {},
       {{"p.1.ada",
         "package P is\n   procedure Proc (X : Integer);\n   procedure Run (X : Integer);\n"
         "   A : Integer := 1; B : Integer := 2;\n   C : Integer := 2;\nend P;\n"},
        {"p.2.ada",
         "package body P is\n   procedure Proc (X : Integer) is\n   begin\n      A := X;\n"
         "   end Proc;\n   procedure Run (X : Integer) is\n   begin\n      A := X;\n   end Run;\n"
         "end P;\n"},
        {"main.2.ada", "with P;\nprocedure Main is\nbegin\n   P.Run (P.C);\nend Main;\n"}}},
  });
}

// The moved procedure's own parameters and locals, the selectors of its
// record components, and the unit of its destination without declarative
// items.
const Files Moving_Library = {
    {"p.1.ada",
     "package P is\n"
     "   type Rec is record\n      Field : Integer;\n   end record;\n"
     "   Obj : Rec := (Field => 1);\n"
     "   Base : constant Integer := 3;\n"
     "   procedure Proc (X : in out Integer);\n"
     "   function F return Integer;\n"
     "end P;\n"},
    {"p.2.ada",
     "package body P is\n"
     "   procedure Proc (X : in out Integer) is\n      Local : Integer := X + Base;\n   begin\n"
     "      X := Local + Obj.Field + P.Obj.Field;\n   end Proc;\n"
     "   function F return Integer is separate;\n"
     "end P;\n"},
    {"p.f.2.ada", "separate (P)\nfunction F return Integer is\nbegin\n   return Base;\nend F;\n"},
    {"q.1.ada", "package Q is\n   pragma Elaborate_Body;\nend Q;\n"},
    {"q.2.ada", "package body Q is\nbegin\n   null;\nend Q;\n"},
    {"main.2.ada", "with P; use P;\nprocedure Main is\n   V : Integer := F;\nbegin\n   Proc (V);\nend Main;\n"}};

// A move changes what is visible around the text, so references are requalified. When Proc goes
// from P to Q, "X + Base" becomes "X + P.Base" and "Obj.Field" becomes "P.Obj.Field", while the
// parameter X, the local Local and the selector Field stay. Q's body gains "with P;" but its
// specification does not, because the declaration names nothing from P. Main gains "with Q;" and
// calls Q.Proc.
TEST(LibraryRenamingCases, Moves) {
  Check_Rename_Cases({
      {"a procedure into a package whose parts have no declarative item",
       Moving_Library,
       "P.Proc => Q.Proc\n",
       {Remove},
       {{"q.1.ada",
         "package Q is\n   pragma Elaborate_Body;\n   procedure Proc (X : in out Integer);\nend Q;\n"}, {"q.2.ada", "with P;\npackage body Q is\n   procedure Proc (X : in out Integer) is\n"
         "      Local : Integer := X + P.Base;\n   begin\n"
         "      X := Local + P.Obj.Field + P.Obj.Field;\n   end Proc;\nbegin\n   null;\nend Q;\n"}, {"p.2.ada", "package body P is\n   function F return Integer is separate;\nend P;\n"}, {"main.2.ada", "with P; use P;\nwith Q;\nprocedure Main is\n   V : Integer := F;\nbegin\n   Q.Proc (V);\nend Main;\n"}}},
      {"a subunit, to a file of its own",
       Moving_Library,
       "P.F => Q.F\n",
       {Remove},
       {{"q.2.ada", "with P;\npackage body Q is\n   function F return Integer is separate;\nbegin\n   null;\n"
                    "end Q;\n"}, {"q.f.2.ada", "separate (Q)\nfunction F return Integer is\nbegin\n   return P.Base;\nend F;\n"}, {"p.f.2.ada", "separate (P)\nfunction F return Integer is\nbegin\n   return Base;\nend F;\n"}, {"main.2.ada", "with P; use P;\nwith Q;\nprocedure Main is\n   V : Integer := Q.F;\nbegin\n   Proc (V);\nend Main;\n"}}},
      {"a subunit renamed in place",
       Moving_Library,
       "P.F => P.G\n",
       {Remove},
       {{"p.2.ada",
         "package body P is\n   procedure Proc (X : in out Integer) is\n      Local : Integer := X + Base;\n   begin\n"
         "      X := Local + Obj.Field + P.Obj.Field;\n   end Proc;\n   function G return Integer is separate;\nend P;\n"}, {"p.g.2.ada", "separate (P)\nfunction G return Integer is\nbegin\n   return Base;\nend G;\n"}, {"p.f.2.ada", "separate (P)\nfunction F return Integer is\nbegin\n   return Base;\nend F;\n"}, {"main.2.ada", "with P; use P;\nprocedure Main is\n   V : Integer := G;\nbegin\n   Proc (V);\nend Main;\n"}}},
      {"an enumeration type with its literals",
       {{"p.1.ada", "package P is\n   type Color is (Red, Green);\n   Default : constant Color := Red;\nend P;\n"},
        {"q.1.ada", "package Q is\nend Q;\n"},
        {"main.2.ada",
         "with P; use P;\nprocedure Main is\n   C : Color := Green;\nbegin\n   case C is\n      when Red => null;\n"
         "      when P.Green => C := Default;\n   end case;\n   if C = Default then\n      null;\n   end if;\n"
         "end Main;\n"}},
       "P.Color => Q.Color\n",
       {Remove},
       {{"p.1.ada", "with Q;\npackage P is\n   Default : constant Q.Color := Q.Red;\nend P;\n"}, {"q.1.ada", "package Q is\n   type Color is (Red, Green);\nend Q;\n"}, {"main.2.ada",
         "with P; use P;\nwith Q;\nuse type Q.Color;\nprocedure Main is\n   C : Q.Color := Q.Green;\nbegin\n"
         "   case C is\n      when Q.Red => null;\n      when Q.Green => C := Default;\n   end case;\n"
         "   if C = Default then\n      null;\n   end if;\nend Main;\n"}}},
      {"a function that uses an operator of a type that stays, the last one that needed a body",
       {{"p.1.ada", "package P is\n   type Money is new Integer;\n   function Double (M : Money) return Money;\nend P;\n"},
        {"p.2.ada",
         "package body P is\n   function Double (M : Money) return Money is\n   begin\n      return M + M;\n"
         "   end Double;\nend P;\n"},
        {"q.1.ada", "package Q is\n   procedure Nothing;\nend Q;\n"},
        {"q.2.ada", "package body Q is\n   procedure Nothing is\n   begin\n      null;\n   end Nothing;\nend Q;\n"}},
       "P.Double => Q.Double\n",
       {Remove},
       // P's body stays, and with nothing left that needs it, only under
       // pragma Elaborate_Body.
       {{"p.1.ada", "package P is\n   pragma Elaborate_Body;\n   type Money is new Integer;\nend P;\n"},
        {"q.1.ada", "with P;\npackage Q is\n   procedure Nothing;\n"
                    "   function Double (M : P.Money) return P.Money;\nend Q;\n"},
        {"q.2.ada",
         "with P;\nuse type P.Money;\npackage body Q is\n   procedure Nothing is\n   begin\n"
         "      null;\n   end Nothing;\n   function Double (M : P.Money) return P.Money is\n"
         "   begin\n      return M + M;\n   end Double;\nend Q;\n"}}},
      {"a type and a procedure with the pragma and the clause that name them",
       {{"p.1.ada",
         "package P is\n   type Small is range 0 .. 255;\n   for Small'Size use 8;\n   procedure Tick;\n"
         "   pragma Inline (Tick);\nend P;\n"},
        {"p.2.ada", "package body P is\n   procedure Tick is\n   begin\n      null;\n   end Tick;\nend P;\n"},
        {"q.1.ada", "package Q is\n   pragma Elaborate_Body;\n   Count : Integer := 0;\nend Q;\n"},
        {"q.2.ada", "package body Q is\nend Q;\n"},
        {"main.2.ada", "with P;\nprocedure Main is\n   S : P.Small := 1;\nbegin\n   P.Tick;\nend Main;\n"}},
       "P.Small => Q.Small\nP.Tick => Q.Tick\n",
       {Remove},
       {{"p.1.ada", "package P is\n   pragma Elaborate_Body;\nend P;\n"}, {"q.1.ada", "package Q is\n   pragma Elaborate_Body;\n   Count : Integer := 0;\n"
         "   type Small is range 0 .. 255;\n   for Small'Size use 8;\n   procedure Tick;\n"
         "   pragma Inline (Tick);\nend Q;\n"}, {"main.2.ada", "with P;\nwith Q;\nprocedure Main is\n   S : Q.Small := 1;\nbegin\n   Q.Tick;\nend Main;\n"}}},
      {"a function that sees a name through a use clause",
       {{"u.1.ada", "package U is\n   Limit : constant Integer := 10;\nend U;\n"},
        {"p.1.ada", "with U; use U;\npackage P is\n   function Capped (X : Integer) return Integer;\nend P;\n"},
        {"p.2.ada",
         "package body P is\n   function Capped (X : Integer) return Integer is\n   begin\n"
         "      return Integer'Min (X, Limit);\n   end Capped;\nend P;\n"},
        {"q.1.ada", "package Q is\n   pragma Elaborate_Body;\nend Q;\n"},
        {"q.2.ada", "package body Q is\nend Q;\n"}},
       "P.Capped => Q.Capped\n",
       {Remove},
       {{"q.2.ada", "with U;\nuse U;\npackage body Q is\n   function Capped (X : Integer) return Integer is\n"
                    "   begin\n      return Integer'Min (X, Limit);\n   end Capped;\nend Q;\n"}}},
  });
}

// Here a mapping names a whole library unit, so the result is written to new files whose names
// come from the new unit name: P.C => P.D yields p.d.1.ada and p.d.2.ada. Old files keep their
// text even under the remove option.
TEST(LibraryRenamingCases, LibraryUnits) {
  // Renaming a root unit takes its children along without an entry of their own: P => R also turns
  // P.C into R.C, in the file r.c.1.ada. Inside the child "Y : Integer := X" needs no change,
  // since a child sees its parent's declarations directly, but Main must change both P.X and
  // P.C.Y.
  Check_Rename_Cases({
      {"a child unit with its body; its old files stay as they were",
       {{"p.1.ada", "package P is\nend P;\n"},
        {"p.c.1.ada", "package P.C is\n   procedure Run;\nend P.C;\n"},
        {"p.c.2.ada", "package body P.C is\n   procedure Run is\n   begin\n      null;\n   end Run;\nend P.C;\n"},
        {"main.2.ada", "with P.C;\nprocedure Main is\nbegin\n   P.C.Run;\nend Main;\n"}},
       "P.C => P.D\n",
       {Remove},
       {{"p.d.1.ada", "package P.D is\n   procedure Run;\nend P.D;\n"}, {"p.d.2.ada", "package body P.D is\n   procedure Run is\n   begin\n      null;\n   end Run;\nend P.D;\n"}, {"p.c.1.ada", "package P.C is\n   procedure Run;\nend P.C;\n"}, {"main.2.ada", "with P.D;\nprocedure Main is\nbegin\n   P.D.Run;\nend Main;\n"}}},
      {"a root unit with a child",
       {{"p.1.ada", "package P is\n   X : Integer := 0;\nend P;\n"},
        {"p.c.1.ada", "package P.C is\n   Y : Integer := X;\nend P.C;\n"},
        {"main.2.ada", "with P.C;\nprocedure Main is\nbegin\n   P.X := P.C.Y;\nend Main;\n"}},
       "P => R\n",
       {Remove},
       {{"r.1.ada", "package R is\n   X : Integer := 0;\nend R;\n"}, {"r.c.1.ada", "package R.C is\n   Y : Integer := X;\nend R.C;\n"}, {"main.2.ada", "with R.C;\nprocedure Main is\nbegin\n   R.X := R.C.Y;\nend Main;\n"}}},
  });
}

TEST(LibraryRenamingCases, LongNamesAndManyEntries) {
  // A name as long as a line allows, and more mappings (with their bodies)
  // than a fixed store of a hundred would hold.
  const std::string long_name = "Name_" + std::string(95, 'x');
  // The specification and the body are left open here; "end P;" is added to both when the case is
  // built, after the loop has filled them.
  std::string spec = "package P is\n   Old : Integer := 0;\n";
  std::string body = "package body P is\n";
  // The new name is 100 characters long, 5 from "Name_" and 95 from the repeated letter. This is
  // the first of 61 policy lines.
  std::string policy = "P.Old => P." + long_name + "\n";
  // The three texts grow in step, so each procedure has a declaration, a body and a mapping under
  // the same number. One variable, 60 procedures and their 60 bodies make the 121 entries in the
  // case name.
  for (int i = 1; i <= 60; ++i) {
    const std::string n = std::to_string(i);
    spec += "   procedure Proc_" + n + ";\n";
    // Each body assigns to Old, so the long name has to be put into 60 places in this file as
    // well. The old variable is removed, so a single missed reference would stop the view from
    // compiling.
    body += "   procedure Proc_" + n + " is\n   begin\n      Old := " + n + ";\n   end Proc_" + n + ";\n";
    policy += "P.Proc_" + n + " => P.Run_" + n + "\n";
  }
  // Only Main is compared, and it uses both ends of the policy: the first mapping, Old, and the
  // last, Proc_60. An entry lost at the end of a full table would leave P.Proc_60 unchanged here.
  // The long specification and body are left to the compile check.
  Check_Rename_Cases({
      {"a long name and 121 entries",
       {{"p.1.ada", spec + "end P;\n"},
        {"p.2.ada", body + "end P;\n"},
        {"main.2.ada", "with P;\nprocedure Main is\nbegin\n   P.Proc_60;\n   P.Old := 1;\nend Main;\n"}},
       policy,
       {Remove},
       {{"main.2.ada", "with P;\nprocedure Main is\nbegin\n   P.Run_60;\n   P." + long_name + " := 1;\nend Main;\n"}}},
  });
}

// A refused move is reported by a "***" line, which the shared check counts as a failure, so this
// test drives the view itself and looks only at the log.
TEST(LibraryRenamingCases, MovesThatCannotBeDoneAreRefused) {
  // Has no options and no expected texts, because each refusal runs with the same words and is
  // judged by its messages alone.
  struct Refusal {
    const char* Name;
    Files Units;
    std::string Policy;
    // The complete first log line, compared for equality, so a change in the wording of the
    // message has to be made here too.
    std::string Message;
  };
  // In the first case the body of Set uses I.N, but Info shows its components only in the private
  // part of P, which Q cannot see. In the second, Home stays in P and needs Position, so P would
  // have to name P.C in a with clause while P.C, as a child, already depends on P.
  const Refusal refusals[] = {
      {"the moved body reaches a component of a private type",
       {{"p.1.ada",
         "package P is\n   type Info is private;\n   procedure Set (I : in out Info);\nprivate\n"
         "   type Info is record\n      N : Integer := 0;\n   end record;\nend P;\n"},
        {"p.2.ada", "package body P is\n   procedure Set (I : in out Info) is\n   begin\n      I.N := 1;\n   end Set;\nend P;\n"},
        {"q.1.ada", "package Q is\n   pragma Elaborate_Body;\nend Q;\n"},
        {"q.2.ada", "package body Q is\nend Q;\n"}},
       "P.Set => Q.Set\n",
       "*** Source declaration P.Set is specified to move into Q but this move would result in references to "
       "non-visible declarations."},
      {"the package it leaves names it, and the destination depends on that package",
       {{"p.1.ada", "package P is\n   type Position is new Integer;\n   Home : constant Position := 0;\nend P;\n"},
        {"p.c.1.ada", "package P.C is\n   Count : Integer := 0;\nend P.C;\n"}},
       "P.Position => P.C.Position\n",
       "*** Source declaration P.Position is specified to move into P.C but this move would create a cross with."},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.Name);
    Compiled_View view;
    view.Env.File("policy/Kestrix/declaration_mapping", r.Policy);
    // The returned path is not kept, since no rewritten file is read back.
    for (const auto& [file, text] : r.Units) view.Unit(file, text);
    const auto lines = view.Run({"-Rename_Declarations", Remove});
    ASSERT_EQ(lines.size(), 2U) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], r.Message);
    // Only the end of the line is fixed, as the policy path begins with a folder that belongs to
    // the view. The ending matches the policy file written above for this case.
    EXPECT_TRUE(lines[1].ends_with("/Kestrix/declaration_mapping is not consistent.")) << lines[1];
  }
}

// The commented-out lines carry the date and time of the run, and the expected texts hold one
// fixed moment. They can match only under a clock that stands still, so this case has a fixture
// and is kept apart from the plain tests above.
class LibraryRenamingCommentedOut : public Testing::Fixed_Clock_Test {};

// Each old line gets its own stamp in front and keeps its indentation after it, so the record type
// T, three lines long, yields three stamped lines. The new declaration follows directly below the
// old one, and this holds separately for the partial and the full view.
TEST_F(LibraryRenamingCommentedOut, BothViewsOfATypeAreCommentedOutFromColumnOne) {
  // References outside the old declarations are renamed as usual: Op takes a U in both files and
  // Ptr gives access to Cell. The commented-out text keeps the old names, so it still shows what
  // was there before. Both mappings meet in p.2.ada, where one changes the parameter of Op and the
  // other the node type.
  Check_Rename_Cases({
      {"a private type and an incomplete type, commented out",
       {{"p.1.ada",
         "package P is\n   type T is private;\n   procedure Op (X : T);\nprivate\n   type T is record\n"
         "      X : Integer;\n   end record;\nend P;\n"},
        {"p.2.ada",
         "package body P is\n   type Node;\n   type Ptr is access Node;\n   type Node is record\n"
         "      Next : Ptr;\n   end record;\n   procedure Op (X : T) is\n   begin\n      null;\n   end Op;\nend P;\n"}},
       "P.T => P.U\nP'BODY.Node => P'BODY.Cell\n",
       {"-Comment_Out_Renamed_Declarations"},
       {{"p.1.ada",
         "package P is\n -- Kestrix Update December 16, 2026 at 10:17:03 AM   type T is private;\n"
         "   type U is private;\n   procedure Op (X : U);\nprivate\n"
         " -- Kestrix Update December 16, 2026 at 10:17:03 AM   type T is record\n"
         " -- Kestrix Update December 16, 2026 at 10:17:03 AM      X : Integer;\n"
         " -- Kestrix Update December 16, 2026 at 10:17:03 AM   end record;\n   type U is record\n"
         "      X : Integer;\n   end record;\nend P;\n"},
        {"p.2.ada",
         "package body P is\n -- Kestrix Update December 16, 2026 at 10:17:03 AM   type Node;\n"
         "   type Cell;\n   type Ptr is access Cell;\n"
         " -- Kestrix Update December 16, 2026 at 10:17:03 AM   type Node is record\n"
         " -- Kestrix Update December 16, 2026 at 10:17:03 AM      Next : Ptr;\n"
         " -- Kestrix Update December 16, 2026 at 10:17:03 AM   end record;\n"
         "   type Cell is record\n      Next : Ptr;\n   end record;\n   procedure Op (X : U) is\n"
         "   begin\n      null;\n   end Op;\nend P;\n"}}},
  });
}

}  // namespace
