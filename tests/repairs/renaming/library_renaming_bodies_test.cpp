// The rename mode on subprograms moved to another library package: the
// body goes with the declaration into the destination's body, or the
// mapping is refused (no body there, a body that is not in the library, a
// body whose text names what only the old package body sees). Each refused
// mapping logs why and changes no file; each accepted one gives a view that
// compiles and, built and run, prints what it printed before.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "repairs/local/compiled_repair_view.h"
#include "repairs/local/program_output.h"

namespace {

using Compiled_Repair_View::Compiled_View;
using Files = std::vector<std::pair<std::string, std::string>>;
using Lines = std::vector<std::string>;

using Program_Output::Build_And_Run;

// Refusal decides which half of Check_Cases a case goes through. An accepted case may leave
// Expected empty and is then judged by its log, by whether the view compiles and, where there is a
// main program, by its output.
struct Move_Case {
  const char* Name;
  // Pairs of file name and text. A file called main.2.ada has a special role: its presence makes
  // an accepted case build and run the program before and after the rename.
  Files Units;
  // The whole text of the policy file. The helpers that build load-time refusals have line number
  // 1 fixed in their text, so a mapping expected to be refused that way must be on the first line.
  std::string Policy;
  // The refusal's error line ("<dir>/" for the folder of the files); "" for
  // a mapping that is done.
  std::string Refusal;
  // Files listed here are compared in full. A rewritten file that is not listed is not compared,
  // so a case can concentrate on the texts that matter to it.
  Files Expected = {};  // rewritten texts of an accepted mapping
};

// A refused mapping logs its line and the inconsistency and writes no file.
// An accepted one logs no error, writes the expected texts, compiles, and
// the program built from it prints what the old one printed.
void Check_Cases(const std::vector<Move_Case>& Cases) {
  for (const Move_Case& c : Cases) {
    SCOPED_TRACE(c.Name);
    // A new view for each case keeps files rewritten by one case out of the next, which often
    // starts from the same unit list.
    Compiled_View view;
    view.Env.File("policy/Kestrix/declaration_mapping", c.Policy);
    std::string folder;
    for (const auto& [file, text] : c.Units) {
      const std::string path = view.Unit(file, text);
      // The folder is cut from the unit's path with its trailing slash, so that a file name can be
      // appended directly. The last unit's folder wins, which relies on the units of a view
      // sharing one folder.
      folder = path.substr(0, path.rfind('/') + 1);
    }
    const bool refused = !c.Refusal.empty();
    // Unit lists without a main program, such as Without_Bodies, have nothing to run; their
    // accepted cases stop after the compile check.
    const bool runs = std::any_of(c.Units.begin(), c.Units.end(), [](const auto& U) { return U.first == "main.2.ada"; });
    // The old program has to be built before view.Run, since the rename rewrites the sources that
    // this build reads. Refused cases skip it because there is no later output to compare with.
    const std::string before = refused || !runs ? std::string() : Build_And_Run(folder);
    // If the program failed to build both before and after, the two messages could be equal and
    // the output comparison would pass. This check exposes a broken unit list. The empty string of
    // a case that is not run passes it.
    EXPECT_FALSE(before.starts_with("build failed")) << before;
    const Lines log = view.Run({"-Rename_Declarations", "-Remove_Renamed_Declarations"});
    if (refused) {
      // "<dir>/" stands for the folder of the view's files.
      const std::size_t cut = c.Refusal.find("<dir>/");
      const std::string head = c.Refusal.substr(0, cut);
      // The 6 is the length of the placeholder including its slash. Without a placeholder the tail
      // is not used, and the lambda below compares the whole line.
      const std::string tail = cut == std::string::npos ? "" : c.Refusal.substr(cut + 6);
      EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& L) {
        return cut == std::string::npos ? L == c.Refusal : L.starts_with(head) && L.ends_with(tail);
      })) << testing::PrintToString(log);
      // The specific reason is not enough: the line that declares the policy inconsistent must be
      // logged as well, whether the refusal arose from one policy line or from the check of the
      // whole plan.
      EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& L) {
        return L.starts_with("***") && L.ends_with("declaration_mapping is not consistent.");
      })) << testing::PrintToString(log);
      // An empty text is expected for every unit of the case, so a refused plan must not leave
      // even one file rewritten.
      for (const auto& [file, text] : c.Units) EXPECT_EQ(view.Rewritten(folder + file), "") << file;
      continue;
    }
    // Lines starting with either prefix count as failures here. Other lines, such as the +++
    // reports of planned moves, are allowed in the log of an accepted case.
    for (const std::string& line : log) EXPECT_FALSE(line.starts_with("***") || line.starts_with("%%%")) << line;
    for (const auto& [file, text] : c.Expected) EXPECT_EQ(view.Rewritten(folder + file), text) << file;
    EXPECT_TRUE(view.View_Compiles());
    if (runs) {
      // The folder is the same as before, but its sources now carry the rename. Equal output shows
      // that calls still reach the intended subprogram, which the compile check cannot tell.
      EXPECT_EQ(Build_And_Run(folder), before);
    }
  }
}

// Q is fixed as the destination, so this helper fits moves into Q alone. The text has no line
// number because the fault is found when the whole plan is checked, not while a policy line is
// read.
std::string Non_Visible(const std::string& Source) {
  return "*** Source declaration " + Source +
         " is specified to move into Q but this move would result in references to non-visible declarations.";
}

// P's subprograms: bodies that name P's visible declarations, the context
// of P's body (a with and a use clause), declarations of P's body (an
// object, a function, an imported function), and one that imports its own
// function. Q has a body, R has none.
const Files Library = {
    {"p.1.ada",
     "with Interfaces.C;\npackage P is\n   Base : Integer := 10;\n"
     "   function Twice (N : Integer) return Integer;\n   procedure Show (N : Integer);\n"
     "   function Local_Sum (N : Integer) return Integer;\n   function Via_Import (N : Integer) return Integer;\n"
     "   function Own_Import (N : Integer) return Integer;\n"
     "   function C_Abs (N : Interfaces.C.int) return Interfaces.C.int;\n   pragma Import (C, C_Abs, \"abs\");\n"
     "end P;\n"},
    {"p.2.ada",
     "with Ada.Text_IO; use Ada.Text_IO;\npackage body P is\n   Hidden : Integer := 5;\n"
     "   function Helper (N : Integer) return Integer is\n   begin\n      return N + Hidden;\n   end Helper;\n"
     "   function Abs_C (N : Interfaces.C.int) return Interfaces.C.int;\n   pragma Import (C, Abs_C, \"abs\");\n"
     "   function Twice (N : Integer) return Integer is\n   begin\n      return 2 * N + Base;\n   end Twice;\n"
     "   procedure Show (N : Integer) is\n   begin\n      Put_Line (Integer'Image (N));\n   end Show;\n"
     "   function Local_Sum (N : Integer) return Integer is\n   begin\n      return Helper (N);\n   end Local_Sum;\n"
     "   function Via_Import (N : Integer) return Integer is\n   begin\n"
     "      return Integer (Abs_C (Interfaces.C.int (N)));\n   end Via_Import;\n"
     "   function Own_Import (N : Integer) return Integer is\n"
     "      function Abs_Own (N : Interfaces.C.int) return Interfaces.C.int;\n"
     "      pragma Import (C, Abs_Own, \"abs\");\n   begin\n      return Integer (Abs_Own (Interfaces.C.int (N)));\n"
     "   end Own_Import;\nend P;\n"},
    {"q.1.ada", "package Q is\n   procedure Run;\nend Q;\n"},
    {"q.2.ada", "package body Q is\n   procedure Run is\n   begin\n      null;\n   end Run;\nend Q;\n"},
    {"r.1.ada", "package R is\n   Limit : constant Integer := 3;\nend R;\n"},
    {"main.2.ada",
     "with P;\nwith Q;\nprocedure Main is\nbegin\n   P.Show (P.Twice (1));\n   P.Show (P.Local_Sum (1));\n"
     "   P.Show (P.Via_Import (-4));\n   P.Show (P.Own_Import (-5));\n   P.Show (Integer (P.C_Abs (P.C_Abs (6))));\n"
     "   Q.Run;\nend Main;\n"}};

// What decides between a move and a refusal is where the names in a body are declared. Base is
// visible in P's specification, so it can be written P.Base from Q. Helper and Abs_C exist only in
// P's body, so bodies that call them are refused. Own_Import declares its imported function inside
// itself and takes it along.
TEST(LibraryRenamingBodies, MovedSubprogramsTakeTheirBodies) {
  // Main prints 12, 6, 4, 5 and 6 for this library: Twice (1) is 2 * 1 + 10, Local_Sum (1) is 1 +
  // 5, and the rest are absolute values. In the moved texts Q's body gains a with clause for P
  // when it names P.Base, and both the with and the use clause of Ada.Text_IO when Display calls
  // Put_Line by its simple name.
  Check_Cases({
      {"a function into a package with a body", Library, "P.Twice => Q.Twice\n", "",
       {{"q.1.ada", "package Q is\n   procedure Run;\n   function Twice (N : Integer) return Integer;\nend Q;\n"},
        {"q.2.ada",
         "with P;\npackage body Q is\n   procedure Run is\n   begin\n      null;\n   end Run;\n"
         "   function Twice (N : Integer) return Integer is\n   begin\n      return 2 * N + P.Base;\n   end Twice;\n"
         "end Q;\n"}}},
      {"a procedure moved and renamed", Library, "P.Show => Q.Display\n", "",
       {{"q.2.ada",
         "with Ada.Text_IO;\nuse Ada.Text_Io;\npackage body Q is\n   procedure Run is\n   begin\n      null;\n"
         "   end Run;\n   procedure Display (N : Integer) is\n   begin\n      Put_Line (Integer'Image (N));\n"
         "   end Display;\nend Q;\n"}}},
      {"a function that imports its own local function", Library, "P.Own_Import => Q.Own_Import\n", ""},
      {"a function completed by pragma Import", Library, "P.C_Abs => Q.C_Abs\n", ""},
      {"a function into a package without a body", Library, "P.Twice => R.Twice\n",
       "*** On Line number 1 Source declaration P.Twice is a two part declaration. No body for destination R.Twice "
       "found."},
      {"a body that calls a function of the old package body", Library, "P.Local_Sum => Q.Local_Sum\n",
       Non_Visible("P.Local_Sum")},
      {"a body that calls a function the old package body imports", Library, "P.Via_Import => Q.Via_Import\n",
       Non_Visible("P.Via_Import")},
  });
}

// A library that holds P's specification but not its body (left out, as a
// library of specifications only, or one whose bodies another compiler
// mode rejects), and S, whose Double is completed by a renaming-as-body
// (which moves with it).
const Files Without_Bodies = {
    {"p.1.ada",
     "package P is\n   function Width return Integer;\n   procedure Reset;\n"
     "   function C_Abs (N : Integer) return Integer;\n   pragma Import (C, C_Abs, \"abs\");\n"
     "   package Inner is\n      procedure Go;\n   end Inner;\n   package Consts is\n      Max : constant := 3;\n"
     "   end Consts;\n   generic\n   procedure Visit;\nend P;\n"},
    {"q.1.ada", "package Q is\n   procedure Run;\nend Q;\n"},
    {"q.2.ada", "package body Q is\n   procedure Run is\n   begin\n      null;\n   end Run;\nend Q;\n"},
    {"r.1.ada", "package R is\n   Limit : constant Integer := 3;\nend R;\n"},
    {"s.1.ada", "package S is\n   function Twice (N : Integer) return Integer;\n"
     "   function Double (N : Integer) return Integer;\nend S;\n"},
    {"s.2.ada", "package body S is\n   function Twice (N : Integer) return Integer is\n   begin\n      return 2 * N;\n"
     "   end Twice;\n   function Double (N : Integer) return Integer renames Twice;\nend S;\n"},
    {"user.2.ada", "with P;\nprocedure User is\nbegin\n   P.Reset;\n   P.Inner.Go;\nend User;\n"}};

// This refusal concerns the source: its body is not in the library. It differs from the message
// for P.Twice => R.Twice above, where the source has a body and the destination package has none.
std::string No_Body(const std::string& Source) {
  return "*** On Line number 1 Source declaration " + Source +
         " is a two part declaration. No body of it found in the library to move with it.";
}

TEST(LibraryRenamingBodies, DeclarationsWhoseBodyCannotMoveAreRefused) {
  // P.Width => R.Width lacks a body on both sides, and the expected message is the one about the
  // source. Inner needs a body because it declares the procedure Go; Consts holds just a named
  // number and can go into R, which has no body. When Double moves, the Twice it renames has to be
  // written S.Twice, and Q's body gains a with clause for S.
  Check_Cases({
      {"a function into a package with a body", Without_Bodies, "P.Width => Q.Width\n", No_Body("P.Width")},
      {"a procedure moved and renamed", Without_Bodies, "P.Reset => Q.Restart\n", No_Body("P.Reset")},
      {"a function into a package without a body", Without_Bodies, "P.Width => R.Width\n", No_Body("P.Width")},
      {"a package that needs a body", Without_Bodies, "P.Inner => Q.Inner\n", No_Body("P.Inner")},
      {"a generic procedure", Without_Bodies, "P.Visit => Q.Visit\n", No_Body("P.Visit")},
      {"a function completed by a renaming-as-body moves with it", Without_Bodies, "S.Double => Q.Double\n", "",
       {{"q.1.ada", "package Q is\n   procedure Run;\n   function Double (N : Integer) return Integer;\nend Q;\n"},
        {"q.2.ada",
         "with S;\npackage body Q is\n   procedure Run is\n   begin\n      null;\n   end Run;\n"
         "   function Double (N : Integer) return Integer renames S.Twice;\nend Q;\n"}}},
      {"a function completed by pragma Import moves with the pragma", Without_Bodies, "P.C_Abs => Q.C_Abs\n", "",
       {{"q.1.ada",
         "package Q is\n   procedure Run;\n   function C_Abs (N : Integer) return Integer;\n"
         "   pragma Import (C, C_Abs, \"abs\");\nend Q;\n"}}},
      {"a package that needs no body", Without_Bodies, "P.Consts => R.Consts\n", ""},
      {"a declaration renamed in place keeps its body wherever that is", Without_Bodies, "P.Reset => P.Restart\n",
       ""},
  });
}

// Get reads Hidden and Value reads the component V, both known only through P's private part, so
// neither body can move to Q. Twice names nothing of P, but P's body calls Twice (3) in its own
// statements. After the move Q's body must be elaborated before that call, or Ada raises
// Program_Error. Main prints 8, which is 4 + 2 + 2.
const Files Private_Part = {
    {"p.1.ada",
     "package P is\n   type Cell is private;\n   function Get return Integer;\n   function Value (C : Cell) return Integer;\n"
     "   function Twice (N : Integer) return Integer;\nprivate\n   Hidden : Integer := 4;\n"
     "   type Cell is record\n      V : Integer := 2;\n   end record;\nend P;\n"},
    {"p.2.ada",
     "package body P is\n   Start : Integer;\n   function Get return Integer is\n   begin\n      return Hidden;\n   end Get;\n"
     "   function Value (C : Cell) return Integer is\n   begin\n      return C.V;\n   end Value;\n"
     "   function Twice (N : Integer) return Integer is\n   begin\n      return 2 * N;\n   end Twice;\n"
     "begin\n   Start := Twice (3);\nend P;\n"},
    {"q.1.ada", "package Q is\n   procedure Run;\nend Q;\n"},
    {"q.2.ada", "with P;\npackage body Q is\n   procedure Run is\n   begin\n      null;\n   end Run;\nend Q;\n"},
    {"main.2.ada",
     "with Ada.Text_IO;\nwith P;\nwith Q;\nprocedure Main is\n   C : P.Cell;\nbegin\n"
     "   Ada.Text_IO.Put_Line (Integer'Image (P.Get + P.Value (C) + P.Twice (1)));\n   Q.Run;\nend Main;\n"}};

const Files Pragmas = {
    {"p.1.ada", "package P is\n   function Twice (N : Integer) return Integer;\n"
     "   function Thrice (N : Integer) return Integer;\nend P;\n"},
    {"p.2.ada",
     "package body P is\n   function Twice (N : Integer) return Integer is\n   begin\n      return 2 * N;\n   end Twice;\n"
     "   pragma Inline (Twice);\n"
     "   function Thrice (N : Integer) return Integer is\n      Unused : Integer;\n      pragma Warnings (Off, Unused);\n"
     "   begin\n      return 3 * N;\n   end Thrice;\nend P;\n"},
    {"q.1.ada", "package Q is\n   procedure Run;\nend Q;\n"},
    {"q.2.ada", "package body Q is\n   procedure Run is\n   begin\n      null;\n   end Run;\nend Q;\n"},
    {"main.2.ada",
     "with Ada.Text_IO;\nwith P;\nwith Q;\nprocedure Main is\nbegin\n"
     "   Ada.Text_IO.Put_Line (Integer'Image (P.Twice (1) + P.Thrice (1)));\n   Q.Run;\nend Main;\n"}};

// Q's body calls P.Twice while it is elaborated (in an initial value, in
// the statements of a nested package body) and later (in Run's body).
const Files Early_Call = {
    {"p.1.ada", "package P is\n   Base : Integer := 1;\n   function Twice (N : Integer) return Integer;\nend P;\n"},
    {"p.2.ada",
     "package body P is\n   function Twice (N : Integer) return Integer is\n   begin\n      return 2 * N + Base;\n"
     "   end Twice;\nend P;\n"},
    {"q.1.ada", "package Q is\n   procedure Run;\nend Q;\n"},
    {"q.2.ada",
     "with Ada.Text_IO;\nwith P;\npackage body Q is\n   procedure Run is\n   begin\n"
     "      Ada.Text_IO.Put_Line (Integer'Image (P.Twice (3)));\n   end Run;\n"
     "   -- the first value\n   V : Integer := P.Twice (2);\n   package Inner is\n      W : Integer;\n   end Inner;\n"
     "   package body Inner is\n   begin\n      W := P.Twice (V);\n   end Inner;\nbegin\n"
     "   Ada.Text_IO.Put_Line (Integer'Image (V + Inner.W));\nend Q;\n"},
    {"main.2.ada", "with Q;\nprocedure Main is\nbegin\n   Q.Run;\nend Main;\n"}};

// S's specification calls P.Twice while it is elaborated (an initial
// value), and names it in a default expression, evaluated at each call.
const Files Spec_Call = {
    {"p.1.ada", "package P is\n   function Twice (N : Integer) return Integer;\nend P;\n"},
    {"p.2.ada",
     "package body P is\n   function Twice (N : Integer) return Integer is\n   begin\n      return 2 * N;\n   end Twice;\n"
     "end P;\n"},
    {"s.1.ada",
     "with P;\npackage S is\n   procedure Show (N : Integer := P.Twice (1));\n   First : Integer := P.Twice (4);\n"
     "end S;\n"},
    {"s.2.ada",
     "with Ada.Text_IO;\npackage body S is\n   procedure Show (N : Integer := P.Twice (1)) is\n   begin\n"
     "      Ada.Text_IO.Put_Line (Integer'Image (N + First));\n   end Show;\nend S;\n"},
    {"main.2.ada", "with S;\nprocedure Main is\nbegin\n   S.Show;\nend Main;\n"}};

// The same, with the default expression alone.
Files Default_Only() {
  // This is a copy, so Spec_Call stays as it is for the case that uses it directly.
  Files units = Spec_Call;
  // Entries 2 and 3 are s.1.ada and s.2.ada by their position in Spec_Call, so reordering that
  // list would replace the wrong units. Dropping First removes the one call of P.Twice made while
  // S's specification is elaborated.
  units[2].second = "with P;\npackage S is\n   procedure Show (N : Integer := P.Twice (1));\nend S;\n";
  // The body has to change together with the specification because it added First to what it
  // prints. Show now prints 2, from Twice (1), where the full Spec_Call prints 10, from 2 + 8.
  units[3].second =
      "with Ada.Text_IO;\npackage body S is\n   procedure Show (N : Integer := P.Twice (1)) is\n   begin\n"
      "      Ada.Text_IO.Put_Line (Integer'Image (N));\n   end Show;\nend S;\n";
  return units;
}

// The refusal applies to a move out of the generic unit whether or not the subprogram names a
// formal: both Last and Count get it. Count => G.Tally, a rename in place, does not.
std::string In_Generic(const std::string& Source) {
  return "*** On Line number 1 Source declaration " + Source +
         " is declared in a generic unit, where each instance has its own; one declaration elsewhere cannot stand "
         "for them.";
}

// P's body reaches other units in three ways: Say writes the full name Ada.Text_IO.Put_Line, Tell
// relies on a use clause among the body's declarations, and Next relies on the use clause for W in
// the context. Both calls Next, which may move with it or stay. Main prints 5, 11, 3 and 7; the
// second is Both (2), that is 6 + 5.
const Files Contexts = {
    {"w.1.ada", "package W is\n   function Step return Integer;\nend W;\n"},
    {"w.2.ada", "package body W is\n   function Step return Integer is\n   begin\n      return 4;\n   end Step;\nend W;\n"},
    {"p.1.ada", "package P is\n   procedure Say (N : Integer);\n   procedure Tell (N : Integer);\n"
     "   function Next (N : Integer) return Integer;\n   function Both (N : Integer) return Integer;\nend P;\n"},
    {"p.2.ada",
     "with Ada.Text_IO;\nwith W; use W;\npackage body P is\n   use Ada.Text_IO;\n"
     "   procedure Say (N : Integer) is\n   begin\n      Ada.Text_IO.Put_Line (Integer'Image (N));\n   end Say;\n"
     "   procedure Tell (N : Integer) is\n   begin\n      Put_Line (Integer'Image (N));\n   end Tell;\n"
     "   function Next (N : Integer) return Integer is\n   begin\n      return N + Step;\n   end Next;\n"
     "   function Both (N : Integer) return Integer is\n   begin\n      return Next (N) + Next (1);\n   end Both;\n"
     "end P;\n"},
    {"one.1.ada", "package One is\n   function Only (N : Integer) return Integer;\n   Count : Integer := 0;\nend One;\n"},
    {"one.2.ada", "package body One is\n   function Only (N : Integer) return Integer is\n   begin\n      return N;\n"
     "   end Only;\nend One;\n"},
    {"g.1.ada", "generic\n   type T is range <>;\npackage G is\n   function Last return T;\n"
     "   function Count return Integer;\nend G;\n"},
    {"g.2.ada", "package body G is\n   function Last return T is\n   begin\n      return T'Last;\n   end Last;\n"
     "   function Count return Integer is\n   begin\n      return 7;\n   end Count;\nend G;\n"},
    {"q.1.ada", "package Q is\n   procedure Run;\nend Q;\n"},
    {"q.2.ada", "package body Q is\n   procedure Run is\n   begin\n      null;\n   end Run;\nend Q;\n"},
    {"main.2.ada",
     "with P;\nwith One;\nwith Q;\nwith G;\nprocedure Main is\n   package I is new G (Integer);\nbegin\n"
     "   P.Say (P.Next (1));\n   P.Tell (P.Both (2));\n   P.Say (One.Only (3));\n   P.Say (I.Count);\n   Q.Run;\n"
     "end Main;\n"}};

// A moved body must denote the same things from its new place, and the units it leaves and enters
// must remain legal and elaborate in a workable order. Cases without expected texts rest on the
// compile check and on equal output, so they do not fix how a name is rewritten.
TEST(LibraryRenamingBodies, MovedBodiesKeepWhatTheirNamesDenote) {
  Check_Cases({
      {"a body that names a unit the old body withs", Contexts, "P.Say => Q.Say\n", ""},
      {"a body that names a declaration through a use clause of the old body", Contexts, "P.Tell => Q.Tell\n", ""},
      {"a body that names a declaration through a use clause of the old body's context", Contexts,
       "P.Next => Q.Next\n", ""},
      {"a body that calls a subprogram moved with it", Contexts, "P.Next => Q.Next\nP.Both => Q.Both\n", ""},
      {"a body that calls a subprogram left behind", Contexts, "P.Both => Q.Both\n", ""},
      {"the last subprogram of a package: its body stays legal", Contexts, "One.Only => Q.Only\n", "",
       {{"one.1.ada", "package One is\n   pragma Elaborate_Body;\n   Count : Integer := 0;\nend One;\n"},
        {"one.2.ada", "package body One is\nend One;\n"}}},
      // Each instance of G has its own Last and Count; Last's profile and
      // body name the formal T, which nothing outside G sees.
      {"a generic package's subprogram that names its formal", Contexts, "G.Last => Q.Last\n",
       In_Generic("G.Last")},
      {"a generic package's subprogram that names no formal", Contexts, "G.Count => Q.Tally\n",
       In_Generic("G.Count")},
      {"a generic package's subprogram renamed in place", Contexts, "G.Count => G.Tally\n", ""},
      {"a body that names the old package's private part", Private_Part, "P.Get => Q.Get\n",
       Non_Visible("P.Get")},
      {"a body that names a component of a private type", Private_Part, "P.Value => Q.Value\n",
       Non_Visible("P.Value")},
      {"a body that the old package body calls while it is elaborated", Private_Part, "P.Twice => Q.Twice\n", ""},
      {"a pragma beside the body goes with it", Pragmas, "P.Twice => Q.Twice\n", "",
       {{"p.2.ada",
         "package body P is\n   function Thrice (N : Integer) return Integer is\n      Unused : Integer;\n"
         "      pragma Warnings (Off, Unused);\n   begin\n      return 3 * N;\n   end Thrice;\nend P;\n"},
        {"q.2.ada",
         "package body Q is\n   procedure Run is\n   begin\n      null;\n   end Run;\n"
         "   function Twice (N : Integer) return Integer is\n   begin\n      return 2 * N;\n   end Twice;\n"
         "   pragma Inline (Twice);\nend Q;\n"}}},
      {"a pragma inside the body goes with its text", Pragmas, "P.Thrice => Q.Thrice\n", ""},
      {"a body that the destination body calls while it is elaborated goes before the first item naming it",
       Early_Call, "P.Twice => Q.Twice\n", "",
       {{"q.2.ada",
         "with Ada.Text_IO;\nwith P;\npackage body Q is\n   function Twice (N : Integer) return Integer is\n   begin\n"
         "      return 2 * N + P.Base;\n   end Twice;\n   procedure Run is\n   begin\n"
         "      Ada.Text_IO.Put_Line (Integer'Image (Q.Twice (3)));\n   end Run;\n"
         "   -- the first value\n   V : Integer := Q.Twice (2);\n   package Inner is\n      W : Integer;\n   end Inner;\n"
         "   package body Inner is\n   begin\n      W := Q.Twice (V);\n   end Inner;\nbegin\n"
         "   Ada.Text_IO.Put_Line (Integer'Image (V + Inner.W));\nend Q;\n"}}},
      {"and so does it when what it names moves into the destination's specification", Early_Call,
       "P.Base => Q.Base\nP.Twice => Q.Twice\n", ""},
      {"a subprogram that the destination's specification calls while it is elaborated", Spec_Call,
       "P.Twice => S.Twice\n",
       "*** Source declaration P.Twice is specified to move into S but S calls it while its specification is "
       "elaborated, at <dir>/s.1.ada, line 4, before the body could be elaborated."},
      {"a subprogram that the destination's specification names only in a default expression", Default_Only(),
       "P.Twice => S.Twice\n", ""},
  });
}

}  // namespace
