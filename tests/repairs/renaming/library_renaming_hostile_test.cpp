// The rename mode under mappings that would break or silently change the
// program: each refused mapping logs why and changes no file; each accepted
// one gives a view that compiles and, built and run, prints what it printed
// before the rename.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

// One mapping tried on one small Ada program. The rows are brace-initialised, so member order
// matters. Logged alone decides the kind of case: an entry starting with "***" makes it a refused
// mapping, while entries starting with "---" or "!!!" are notes that an accepted mapping may log
// as well.
struct Hostile_Case {
  // Does not own its text: a row built from a std::string's c_str() needs that string to live
  // until Check_Cases returns.
  const char* Name;
  Files Units;
  // The whole text of the mapping file, one "old => new" pair to a line. Messages count these
  // lines from 1.
  std::string Policy;
  std::vector<std::string> Options;
  // Parts of the lines the run must log (an error line each, for a refused
  // mapping); none for a mapping that is done.
  std::vector<std::string> Logged;
  // A unit left out here is still covered by the compile and the run; an empty list leaves those
  // two checks to decide.
  Files Expected = {};  // rewritten texts of an accepted mapping
};

bool Logs(const Lines& Log, const std::string& Part) {
  for (const std::string& line : Log) {
    if (line.find(Part) != std::string::npos) return true;
  }
  return false;
}

// A refused mapping (an expected line starting with "***"): the lines are
// logged and no file is written. An accepted one: no error line, the
// expected texts, and the program built from the rewritten view prints what
// the one built from the old view printed.
void Check_Cases(const std::vector<Hostile_Case>& Cases) {
  for (const Hostile_Case& c : Cases) {
    SCOPED_TRACE(c.Name);
    Compiled_View view;
    view.Env.File("policy/Kestrix/declaration_mapping", c.Policy);
    std::string folder;
    for (const auto& [file, text] : c.Units) {
      const std::string path = view.Unit(file, text);
      // Keeps the folder with its slash, so that a file name can be appended: "/v/src/p.1.ada"
      // gives "/v/src/". The last unit decides, so all units must lie in one folder. A path
      // without a slash would give an empty string, because npos + 1 wraps to 0.
      folder = path.substr(0, path.rfind('/') + 1);
    }
    const bool refused =
        std::any_of(c.Logged.begin(), c.Logged.end(), [](const std::string& L) { return L.starts_with("***"); });
    // Has to come before view.Run, since it records what the program printed under the old names.
    // A refused mapping is not built, as its row expects no changed text to compare.
    const std::string before = refused ? std::string() : Build_And_Run(folder);
    // Guards the comparison at the end of the loop: a program that built neither before nor after
    // could yield two equal failure texts and pass as unchanged. For a refused mapping the string
    // is empty and this holds trivially.
    EXPECT_FALSE(before.starts_with("build failed")) << before;
    std::vector<std::string> words = {"-Rename_Declarations"};
    words.insert(words.end(), c.Options.begin(), c.Options.end());
    const Lines log = view.Run(words);
    for (const std::string& part : c.Logged) EXPECT_TRUE(Logs(log, part)) << part << "\n" << testing::PrintToString(log);
    if (refused) {
      // An empty string stands for a file that was not rewritten. All units are asked, not just
      // the one with the declaration, because a rename that went halfway could have changed a
      // client.
      for (const auto& [file, text] : c.Units) EXPECT_EQ(view.Rewritten(folder + file), "") << file;
      continue;
    }
    // Notes starting with "---" or "!!!" pass here, as in the row of the overloaded Put.
    for (const std::string& line : log) EXPECT_FALSE(line.starts_with("***") || line.starts_with("%%%")) << line;
    for (const auto& [file, text] : c.Expected) EXPECT_EQ(view.Rewritten(folder + file), text) << file;
    EXPECT_TRUE(view.View_Compiles());
    // Equal output catches what the compiler cannot: a rename that still compiles but binds a
    // reference to another declaration. Were P.X of Shadowing renamed to Y, Show would print 100
    // twice instead of 2 and 100.
    EXPECT_EQ(Build_And_Run(folder), before);
  }
}

// A package whose body reads its X from a procedure with a local Y, a
// client that uses it and declares its own Y, and one that uses another
// package declaring Z.
const Files Shadowing = {
    {"p.1.ada", "package P is\n   X : Integer := 2;\n   procedure Show;\nend P;\n"},
    {"p.2.ada",
     "with Ada.Text_IO; use Ada.Text_IO;\npackage body P is\n   procedure Show is\n      Y : Integer := 100;\n"
     "   begin\n      Put (Integer'Image (X));\n      Put (Integer'Image (Y));\n   end Show;\nend P;\n"},
    {"q.1.ada", "package Q is\n   Z : Integer := 5;\nend Q;\n"},
    {"main.2.ada",
     "with Ada.Text_IO; use Ada.Text_IO;\nwith P; use P;\nwith Other;\nprocedure Main is\n   Y : Integer := 7;\nbegin\n"
     "   Show;\n   Put (Integer'Image (X));\n   Put_Line (Integer'Image (Y));\n   Other;\nend Main;\n"},
    {"other.2.ada",
     "with Ada.Text_IO; use Ada.Text_IO;\nwith P; use P;\nwith Q; use Q;\nprocedure Other is\nbegin\n"
     "   Put_Line (Integer'Image (X + Z));\nend Other;\n"}};

TEST(LibraryRenamingHostile, NewNamesThatChangeWhatANameDenotesAreRefused) {
  // In the row that moves P.X into Q as Y, Q's body would find its own package's Y before the
  // use-visible one of R, and Show would print 2 instead of 9. The accepted row with many inner Y
  // lists no expected text, so its output is the proof: Show (1) computes 1 + 3 + 6 = 10 and Show
  // (P.W) computes 2 + 3 + 6 = 11. A Y of Show bound to the renamed declaration, which holds 2,
  // would give other sums.
  Check_Cases({
      {"the new name is declared closer to a reference (a local of the body, a client's own)",
       Shadowing,
       "P.X => P.Y\n",
       {"-Remove_Renamed_Declarations"},
       {"*** Source declaration P.X is specified to be renamed to Y but at ", "the name would denote ",
        "declaration_mapping is not consistent."}},
      {"the renamed local would hide the package's declaration that its procedure reads",
       Shadowing,
       "P.Show.Y => P.Show.X\n",
       {"-Remove_Renamed_Declarations"},
       {"*** Source declaration P.Show.Y is specified to be renamed to X but at ", "p.2.ada, line 6 the name X, "
        "which denotes P'S.X, would denote the renamed declaration instead."}},
      {"another package made use-visible at a reference declares the new name",
       Shadowing,
       "P.X => P.Z\n",
       {"-Remove_Renamed_Declarations"},
       {"*** Source declaration P.X is specified to be renamed to Z but at ", "other.2.ada, line 6 the name would "
        "be ambiguous with Q'S.Z."}},
      {"a library unit named like the new name is withed where the old one is used",
       {{"p.1.ada", "package P is\n   X : Integer := 2;\nend P;\n"},
        {"w.1.ada", "package W is\n   V : Integer := 1;\nend W;\n"},
        {"main.2.ada", "with P; use P;\nwith W;\nprocedure Main is\n   I : Integer := X + W.V;\nbegin\n   null;\nend Main;\n"}},
       "P.X => P.W\n",
       {"-Remove_Renamed_Declarations"},
       {"*** Source declaration P.X is specified to be renamed to W but at ",
        "main.2.ada, line 4 the name would denote the library unit W instead."}},
      {"a declaration moved into a package whose body reads another declaration of its new name",
       {{"p.1.ada", "package P is\n   X : Integer := 2;\nend P;\n"},
        {"q.1.ada", "package Q is\n   procedure Show;\nend Q;\n"},
        {"q.2.ada",
         "with Ada.Text_IO; use Ada.Text_IO;\nwith R; use R;\npackage body Q is\n   procedure Show is\n   begin\n"
         "      Put_Line (Integer'Image (Y));\n   end Show;\nend Q;\n"},
        {"r.1.ada", "package R is\n   Y : Integer := 9;\nend R;\n"},
        {"main.2.ada", "with P; with Q;\nprocedure Main is\nbegin\n   Q.Show;\n   P.X := 3;\nend Main;\n"}},
       "P.X => Q.Y\n",
       {"-Remove_Renamed_Declarations"},
       {"*** Source declaration P.X is specified to move into Q and be renamed to Y but at ",
        "q.2.ada, line 6 the name Y, which denotes R'S.Y, would denote the renamed declaration instead."}},
      {"the root of a withed unit's name",
       {{"p.1.ada", "package P is\n   X : Integer := 2;\nend P;\n"},
        {"main.2.ada",
         "with Ada.Text_IO;\nwith P; use P;\nprocedure Main is\nbegin\n   Ada.Text_IO.Put_Line (Integer'Image (X));\n"
         "end Main;\n"}},
       "P.X => P.Ada\n",
       {"-Remove_Renamed_Declarations"},
       {"*** Source declaration P.X is specified to be renamed to Ada but at ",
        "main.2.ada, line 5 the name would denote the library unit Ada instead."}},
      {"a new name that nothing else uses is done, and the program computes the same",
       Shadowing,
       "P.X => P.Amount\n",
       {"-Remove_Renamed_Declarations"},
       {},
       {{"p.1.ada", "package P is\n   Amount : Integer := 2;\n   procedure Show;\nend P;\n"}}},
      {"inner declarations of the new name (parameters of entries and accept statements, loop parameters, "
       "discriminants, generic formals, block locals, choice parameters) keep their references",
       {{"p.1.ada",
         "package P is\n   W : Integer := 1;\n   task T is\n      entry E (Y : Integer);\n      entry F (1 .. 2);\n"
         "   end T;\n   type R (Y : Integer) is record\n      C : Integer := Y;\n   end record;\n   generic\n"
         "      Y : Integer;\n   package G is\n      Z : Integer := Y;\n   end G;\n   procedure Show (Y : Integer);\n"
         "end P;\n"},
        {"p.2.ada",
         "with Ada.Text_IO;\npackage body P is\n   Q : Integer := 0;\n   task body T is\n   begin\n"
         "      accept E (Y : Integer) do\n         Q := Y;\n      end E;\n      for Y in 1 .. 2 loop\n"
         "         accept F (Y);\n      end loop;\n   end T;\n   procedure Show (Y : Integer) is\n   begin\n"
         "      Q := Y;\n      declare\n         Y : Integer := 3;\n      begin\n         Q := Q + Y;\n      end;\n"
         "      for Y in 1 .. 3 loop\n         Q := Q + Y;\n      end loop;\n"
         "      Ada.Text_IO.Put_Line (Integer'Image (Q));\n   exception\n"
         "      when Y : others =>\n         Q := 0;\n   end Show;\nend P;\n"},
        {"main.2.ada",
         "with P;\nprocedure Main is\n   V : P.R (Y => 2);\n   A : P.R := (Y => 1, C => 2);\n"
         "   package I is new P.G (Y => 4);\nbegin\n   P.W := 2;\n   P.Show (Y => 1);\n   P.T.E (Y => 2);\n"
         "   P.T.F (1);\n   P.T.F (2);\n   P.Show (P.W);\nend Main;\n"}},
       "P.W => P.Y\n",
       {"-Remove_Renamed_Declarations"},
       {}},
      {"a local given a name that no reference in its scope uses",
       Shadowing,
       "P.Show.Y => P.Show.Local_Y\n",
       {"-Remove_Renamed_Declarations"},
       {}},
  });
}

// Offers targets for bad destinations: the literal Red as a name that exists, the procedure Show
// and the record type Rec as containers that are no packages, and the instance Int_G, which does
// not count as a package here. Main stores 3 + 0 in P.X and prints 3.
const Files Plain = {
    {"p.1.ada",
     "package P is\n   type Color is (Red, Green);\n   X : Integer := 2;\n   W : Integer := 3;\n"
     "   type Rec is record\n      C : Integer;\n   end record;\n   procedure Show;\nend P;\n"},
    {"p.2.ada", "package body P is\n   procedure Show is\n   begin\n      null;\n   end Show;\nend P;\n"},
    {"g.1.ada", "generic\npackage G is\n   Z : Integer := 0;\nend G;\n"},
    {"inst.1.ada", "with G;\npackage Inst is\n   package Int_G is new G;\nend Inst;\n"},
    {"main.2.ada",
     "with Ada.Text_IO;\nwith P;\nwith Inst;\nprocedure Main is\nbegin\n   P.X := P.W + Inst.Int_G.Z;\n"
     "   Ada.Text_IO.Put_Line (Integer'Image (P.X));\nend Main;\n"}};

TEST(LibraryRenamingHostile, DestinationsThatCanOnlyBreakTheCodeAreRefused) {
  // Pairs of a mapping text and the line it must log. The text with bytes outside ASCII is split
  // into two literals because b and e are hexadecimal digits: written as one, the escape before
  // them would swallow them.
  const std::vector<std::pair<std::string, std::string>> refusals = {
      {"P.X => P.Begin\n", "*** On Line number 1 Destination declaration P.Begin ends with a reserved word."},
      {"P.X => P.record\n", "*** On Line number 1 Destination declaration P.record ends with a reserved word."},
      {"P.X => P.1X\n", "*** On Line number 1 Destination declaration P.1X is not a name made of identifiers."},
      {"P.X => P.X__Y\n", "*** On Line number 1 Destination declaration P.X__Y is not a name made of identifiers."},
      {"P.X => P.X_\n", "*** On Line number 1 Destination declaration P.X_ is not a name made of identifiers."},
      {"P.X => P.X-Y\n", "*** On Line number 1 Destination declaration P.X-Y is not a name made of identifiers."},
      {"P.X => P.X Y\n", "*** On Line number 1 Destination declaration P.X Y is not a name made of identifiers."},
      {"P.X => P..Y\n", "*** On Line number 1 Destination declaration P..Y is not a name made of identifiers."},
      {"P.X => P.\xC3\x9C" "ber\n",
       "*** On Line number 1 Destination declaration P.\xC3\x9C" "ber is not a name made of identifiers."},
      {"P.X => P.\"+\"\n", "*** On Line number 1 Destination declaration P.\"+\" ends with an operator symbol, which "
                           "only a function can have."},
      {"P.X => P.Red\n", "*** On Line number 1 Destination declaration P.Red already exists."},
      {"P.X => P.Integer\n",
       "*** On Line number 1 Destination declaration P.Integer would hide the predefined declaration of that name."},
      {"P.X => P.Z\nP.W => P.Z\n", "*** On Line number 2 Destination declaration P.Z specified twice."},
      {"P.X => P.Show.X\n",
       "*** On Line number 1 Destination container declaration P.Show.X is not a package or generic package."},
      {"P.X => P.Rec.X\n",
       "*** On Line number 1 Destination container declaration P.Rec.X is not a package or generic package."},
      {"P.X => Inst.Int_G.X\n",
       "*** On Line number 1 Destination container declaration Inst.Int_G.X is not a package or generic package."},
      {"P.X => Ada.Text_IO.X\n",
       "*** On Line number 1 Destination container declaration Ada.Text_IO.X is not a package or generic package."},
      {"Ada.Text_IO.Put_Line => Ada.Text_IO.Say\n",
       "*** On Line number 1 Source declaration Ada.Text_IO.Put_Line is predefined and cannot be changed."},
      {"Standard.Integer => Standard.Int\n",
       "*** On Line number 1 Source declaration Standard.Integer is predefined and cannot be changed."},
  };
  std::vector<Hostile_Case> cases;
  // Name points into the policy string held by refusals, which outlives the call below. The loop
  // must go on binding by reference: a copy would die with each round and leave the pointer
  // dangling. Each line starts with "***", so Check_Cases takes every row as refused.
  for (const auto& [policy, line] : refusals) cases.push_back({policy.c_str(), Plain, policy, {}, {line}});
  Check_Cases(cases);
}

// If the mark stayed in front of "-- plan", that line would no longer begin as a comment; if the
// tab and carriage return stayed behind P.Amount, the destination would not be a name made of
// identifiers. In the expected Main both references to P.X are renamed and P.W is left alone, and
// the program prints 3 before and after.
TEST(LibraryRenamingHostile, MappingFilesAsUsersWriteThem) {
  // Carriage returns, tabs and a byte order mark are no part of the names.
  Check_Cases({{"a file with a byte order mark, CRLF lines and tabs",
                Plain,
                "\xEF\xBB\xBF-- plan\r\nP.X =>\tP.Amount\t\r\n",
                {"-Remove_Renamed_Declarations"},
                {},
                {{"main.2.ada",
                  "with Ada.Text_IO;\nwith P;\nwith Inst;\nprocedure Main is\nbegin\n   P.Amount := P.W + Inst.Int_G.Z;\n"
                  "   Ada.Text_IO.Put_Line (Integer'Image (P.Amount));\nend Main;\n"}}}});
  // A missing file, or a folder in its place: a message, not an exception.
  for (const bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "a folder" : "a missing file");
    Compiled_View view;
    const std::string p = view.Unit("p.1.ada", "package P is\n   X : Integer := 0;\nend P;\n");
    const std::string policy = view.Env.Path("policy/Kestrix/declaration_mapping");
    // std::filesystem::remove returns false for a path that does not exist instead of throwing, so
    // both rounds start without a mapping file whether or not the view came with one.
    std::filesystem::remove(policy);
    // The path now exists but is no file, so a mere test of existence would let it through.
    if (folder) std::filesystem::create_directories(policy);
    const Lines log = view.Run({"-Rename_Declarations"});
    EXPECT_TRUE(Logs(log, folder ? "*** Configuration policy file " + policy + " is a folder, not a file."
                                 : "*** Configuration policy file " + policy + " does not exist"))
        << testing::PrintToString(log);
    EXPECT_FALSE(Logs(log, "%%%")) << testing::PrintToString(log);
    EXPECT_EQ(view.Rewritten(p), "");
  }
}

TEST(LibraryRenamingHostile, OverloadsEntriesAndPlaces) {
  // The first row does not list the body of P, nor the second Main. The compile covers them: a
  // body or an entry call left with the old name would no longer fit the renamed specification.
  Check_Cases({
      {"an overloaded source: the note names the declaration taken",
       {{"p.1.ada", "package P is\n   procedure Put (A : Integer);\n   procedure Put (A : Float);\nend P;\n"},
        {"p.2.ada",
         "with Ada.Text_IO;\npackage body P is\n   procedure Put (A : Integer) is\n   begin\n"
         "      Ada.Text_IO.Put_Line (\"I\" & Integer'Image (A));\n   end Put;\n   procedure Put (A : Float) is\n"
         "   begin\n      Ada.Text_IO.Put_Line (\"F\");\n   end Put;\nend P;\n"},
        {"main.2.ada", "with P;\nprocedure Main is\nbegin\n   P.Put (1);\n   P.Put (1.0);\nend Main;\n"}},
       "P.Put => P.Print\n",
       {"-Remove_Renamed_Declarations"},
       {"--- Source declaration P.Put names 2 declarations; the one at ", "p.1.ada, line 2 is taken"},
       {{"p.1.ada", "package P is\n   procedure Print (A : Integer);\n   procedure Put (A : Float);\nend P;\n"},
        {"main.2.ada", "with P;\nprocedure Main is\nbegin\n   P.Print (1);\n   P.Put (1.0);\nend Main;\n"}}},
      {"a task entry: its declaration, its accept statements and their end names",
       {{"p.1.ada",
         "package P is\n   task Worker is\n      entry Start (N : Integer);\n      entry Stop;\n   end Worker;\nend P;\n"},
        {"p.2.ada",
         "with Ada.Text_IO;\npackage body P is\n   task body Worker is\n   begin\n      accept Start (N : Integer) do\n"
         "         Ada.Text_IO.Put_Line (Integer'Image (N));\n      end Start;\n      select\n         accept Stop;\n"
         "      or\n         accept Start (N : Integer) do\n            null;\n         end Start;\n      end select;\n"
         "   end Worker;\nend P;\n"},
        {"main.2.ada", "with P;\nprocedure Main is\nbegin\n   P.Worker.Start (1);\n   P.Worker.Stop;\nend Main;\n"}},
       "P.Worker.Start => P.Worker.Begin_Work\n",
       {"-Remove_Renamed_Declarations"},
       {},
       {{"p.1.ada",
         "package P is\n   task Worker is\n      entry Begin_Work (N : Integer);\n      entry Stop;\n   end Worker;\n"
         "end P;\n"},
        {"p.2.ada",
         "with Ada.Text_IO;\npackage body P is\n   task body Worker is\n   begin\n      accept Begin_Work (N : Integer) do\n"
         "         Ada.Text_IO.Put_Line (Integer'Image (N));\n      end Begin_Work;\n      select\n         accept Stop;\n"
         "      or\n         accept Begin_Work (N : Integer) do\n            null;\n         end Begin_Work;\n"
         "      end select;\n   end Worker;\nend P;\n"}}},
  });
}

// Two declarations on one line whose initial values come from a counter:
// their order decides what each gets.
const Files Counter = {
    {"seq.1.ada", "package Seq is\n   function Next return Integer;\nend Seq;\n"},
    {"seq.2.ada",
     "package body Seq is\n   N : Integer := 0;\n   function Next return Integer is\n   begin\n      N := N + 1;\n"
     "      return N;\n   end Next;\nend Seq;\n"},
    {"p.1.ada",
     "with Seq;\npackage P is\n   A : Integer := Seq.Next; B : Integer := Seq.Next;  -- two values\n"
     "   C : Integer := 3;  -- the third\n   -- more about C\n\n   -- D's own comment\n   D : Integer := 4;\n"
     "   -- E's own comment\n   E : Integer := 5;\nend P;\n"},
    {"main.2.ada",
     "with Ada.Text_IO; use Ada.Text_IO;\nwith P;\nprocedure Main is\nbegin\n"
     "   Put_Line (\"A=\" & Integer'Image (P.A) & \" B=\" & Integer'Image (P.B) & Integer'Image (P.C + P.D + P.E));\n"
     "end Main;\n"}};

TEST(LibraryRenamingHostile, RenamedDeclarationsKeepTheirPlaceAndTheirText) {
  // The last row passes no option that gets rid of the old declaration, so C and D stay and their
  // copies follow them directly. Both have literal initial values; a copied call of Seq.Next would
  // draw another number and shift the values after it. The comment above E is not taken for one
  // that trails D.
  Check_Cases({
      {"removed: renamed where it stands, so the elaboration order stays",
       Counter,
       "P.A => P.First_Value\nP.C => P.Third\n",
       {"-Remove_Renamed_Declarations"},
       {},
       {{"p.1.ada",
         "with Seq;\npackage P is\n   First_Value : Integer := Seq.Next; B : Integer := Seq.Next;  -- two values\n"
         "   Third : Integer := 3;  -- the third\n   -- more about C\n\n   -- D's own comment\n   D : Integer := 4;\n"
         "   -- E's own comment\n   E : Integer := 5;\nend P;\n"}}},
      {"commented out: a line shared with another declaration is left as it is, with a warning",
       Counter,
       "P.A => P.First_Value\n",
       {"-Comment_Out_Renamed_Declarations"},
       {"!!! Line 3: the declaration shares its line with other text and is left as it is, renamed where it stands"},
       {{"p.1.ada",
         "with Seq;\npackage P is\n   First_Value : Integer := Seq.Next; B : Integer := Seq.Next;  -- two values\n"
         "   C : Integer := 3;  -- the third\n   -- more about C\n\n   -- D's own comment\n   D : Integer := 4;\n"
         "   -- E's own comment\n   E : Integer := 5;\nend P;\n"}}},
      {"kept: the copy follows at once, with its own comments and not the next declaration's",
       Counter,
       "P.C => P.Third\nP.D => P.Fourth\n",
       {"-Copy_Succeeding_Attached_Comments", "-Copy_Preceeding_Attached_Comments"},
       {},
       {{"p.1.ada",
         "with Seq;\npackage P is\n   A : Integer := Seq.Next; B : Integer := Seq.Next;  -- two values\n"
         "   C : Integer := 3;  -- the third\n   -- more about C\n   Third : Integer := 3;  -- the third\n"
         "   -- more about C\n\n   -- D's own comment\n   D : Integer := 4;\n   -- D's own comment\n"
         "   Fourth : Integer := 4;\n   -- E's own comment\n   E : Integer := 5;\nend P;\n"}}},
  });
}

// A move gives every unit that names the declaration a with clause of the
// destination, which brings the destination and the units it needs into
// that unit's partitions: their elaboration becomes part of the program.
// Log's body prints when it is elaborated; Fmt's body and Stats with Log;
// Calc, which no unit withs, elaborates nothing.
const Files Elaboration = {
    {"tools.1.ada", "package Tools is\n   function Twice (N : Integer) return Integer;\nend Tools;\n"},
    {"tools.2.ada", "package body Tools is\n   function Twice (N : Integer) return Integer is\n   begin\n"
     "      return 2 * N;\n   end Twice;\nend Tools;\n"},
    {"log.1.ada", "package Log is\n   Count : Integer := 0;\n   procedure Note;\nend Log;\n"},
    {"log.2.ada", "with Ada.Text_IO;\npackage body Log is\n   procedure Note is\n   begin\n      Count := Count + 1;\n"
     "   end Note;\nbegin\n   Ada.Text_IO.Put_Line (\"log ready\");\nend Log;\n"},
    {"stats.1.ada", "with Log;\npackage Stats is\n   Start : constant Integer := Log.Count;\nend Stats;\n"},
    {"fmt.1.ada", "package Fmt is\n   procedure Show (N : Integer);\nend Fmt;\n"},
    {"fmt.2.ada", "with Ada.Text_IO;\nwith Log;\npackage body Fmt is\n   procedure Show (N : Integer) is\n   begin\n"
     "      Log.Note;\n      Ada.Text_IO.Put_Line (Integer'Image (N));\n   end Show;\nend Fmt;\n"},
    {"calc.1.ada", "package Calc is\n   Zero : constant Integer := 0;\n   function Half (N : Integer) return Integer;\n"
     "end Calc;\n"},
    {"calc.2.ada", "package body Calc is\n   function Half (N : Integer) return Integer is\n   begin\n"
     "      return N / 2;\n   end Half;\nend Calc;\n"},
    {"main.2.ada", "with Ada.Text_IO;\nwith Tools;\nprocedure Main is\nbegin\n"
     "   Ada.Text_IO.Put_Line (Integer'Image (Tools.Twice (21)));\nend Main;\n"}};

// The same program where Main already has Log in its closure.
Files With_Log_In_Main() {
  // Relies on main.2.ada being the last entry of Elaboration. Main now reaches Log through the
  // body of Fmt, so "log ready" is printed before the move too, followed by 1 and 42. Moving Twice
  // into Fmt adds no elaboration and is accepted.
  Files units = Elaboration;
  units.back().second =
      "with Ada.Text_IO;\nwith Fmt;\nwith Tools;\nprocedure Main is\nbegin\n   Fmt.Show (1);\n"
      "   Ada.Text_IO.Put_Line (Integer'Image (Tools.Twice (21)));\nend Main;\n";
  return units;
}

// The same program where Tools withs Log: the body of Twice names only its
// own parameters, so Calc needs no with of Tools (nor of Log).
Files With_Log_In_Tools() {
  // Relies on tools.1.ada being the first entry; the body of Tools still fits, as Twice keeps its
  // profile. Start reads Log.Count, so "log ready" is printed ahead of 42. The output after the
  // move must show both, so Log's elaboration must not get lost when Twice leaves Tools.
  Files units = Elaboration;
  units.front().second = "with Log;\npackage Tools is\n   Start : Integer := Log.Count;\n"
                         "   function Twice (N : Integer) return Integer;\nend Tools;\n";
  return units;
}

// With the units as given, Main prints just 42. A with of Log would add the line "log ready"
// though no statement changed, and a with of Fmt would do the same through Fmt's body. For
// Stats.Start the initial value names Log.Count, so the unit needing the new with is the
// destination Calc, and the move is refused even though Main names neither.
TEST(LibraryRenamingHostile, MovesThatBringElaborationIntoAPartitionAreRefused) {
  // Calc elaborates without effects: Zero gets a literal and the package body has no statements of
  // its own. In the row that starts from With_Log_In_Tools, the expected calc.1.ada has no with
  // clause, which shows that the needs are taken from the moved text and not from the unit it
  // leaves.
  Check_Cases({
      {"a client would with a destination whose body has effects",
       Elaboration,
       "Tools.Twice => Log.Twice\n",
       {"-Remove_Renamed_Declarations"},
       {"*** Source declaration Tools.Twice is specified to move into Log but Main names it and would need a with of "
        "Log, which would bring into its partitions the elaboration of the body of Log, which may have effects.",
        "declaration_mapping is not consistent."}},
      {"a client would with a destination whose body withs a unit with effects",
       Elaboration,
       "Tools.Twice => Fmt.Twice\n",
       {"-Remove_Renamed_Declarations"},
       {"*** Source declaration Tools.Twice is specified to move into Fmt but Main names it and would need a with of "
        "Fmt, which would bring into its partitions the elaboration of the body of Log, which may have effects."}},
      {"the destination would with a unit with effects that the moved text names",
       Elaboration,
       "Stats.Start => Calc.Start\n",
       {"-Remove_Renamed_Declarations"},
       {"*** Source declaration Stats.Start is specified to move into Calc but Calc would need a with of Log, which "
        "would bring into its partitions the elaboration of the body of Log, which may have effects."}},
      {"the destination has no effects",
       Elaboration,
       "Tools.Twice => Calc.Twice\n",
       {"-Remove_Renamed_Declarations"},
       {}},
      {"a subprogram whose source has effects, into a unit without",
       With_Log_In_Tools(),
       "Tools.Twice => Calc.Twice\n",
       {"-Remove_Renamed_Declarations"},
       {},
       {{"calc.1.ada", "package Calc is\n   Zero : constant Integer := 0;\n   function Half (N : Integer) return Integer;\n"
         "   function Twice (N : Integer) return Integer;\nend Calc;\n"}}},
      {"the client has the destination in its closure already",
       With_Log_In_Main(),
       "Tools.Twice => Fmt.Twice\n",
       {"-Remove_Renamed_Declarations"},
       {}},
  });
}

}  // namespace
