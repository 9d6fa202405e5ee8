// References made visible by use clauses qualified, and use and use type
// clauses removed, through whole runs of the command on a compiled view;
// the rewritten view is compiled.
#include <gtest/gtest.h>

#include <utility>

#include "repairs/local/compiled_repair_view.h"

namespace {

using Compiled_Repair_View::Compiled_View;
using Lines = std::vector<std::string>;
using Compiled_Repair_View::Units;

// The one log line, joined from two literals, expected from cases that qualify references and
// remove use clauses in the same run. Cases that pass -Qualify_References without a removal option
// expect no such line, and neither does the removal of use type clauses with operator renames.
// Where it appears it comes first in the expected messages, before those about single clauses or
// operators. The case in Cases that announces updates spells the same text out instead of naming
// this constant, so a change of wording has to be made in both places.
const char* const kConflictWarning =
    "!!! Qualifying references could conflict with other repairs. Check log for actual conflicts. If conflicts are "
    "present, Kestrix can be run again to perform those conflicting updates.";

// Each entry pairs a file name with its source; ".1.ada" holds a specification and ".2.ada" a
// body. Lib offers one name of each kind that qualification must tell apart: a type, enumeration
// literals, a record component, a procedure and a nested package with an object. Left is reached
// through a record object, so P.Left keeps its form while Pair becomes Lib.Pair. G has no generic
// parameters, so two instances of it differ only by their names and a wrong choice of instance
// shows in the prefix. Later cases also declare Lib.Child and rename Lib, so they depend on this
// package as well.
const Units kLib = {
    {"lib.1.ada",
     "package Lib is\n"
     "   type Color is (Red, Green);\n"
     "   type Pair is record\n"
     "      Left : Color := Red;\n"
     "   end record;\n"
     "   procedure Show (C : Color);\n"
     "   package Inner is\n"
     "      Y : Integer := 1;\n"
     "   end Inner;\n"
     "end Lib;\n"},
    {"lib.2.ada",
     "package body Lib is\n"
     "   procedure Show (C : Color) is\n"
     "   begin\n"
     "      null;\n"
     "   end Show;\n"
     "end Lib;\n"},
    {"g.1.ada", "generic\npackage G is\n   procedure Op;\nend G;\n"},
    {"g.2.ada", "package body G is\n   procedure Op is\n   begin\n      null;\n   end Op;\nend G;\n"},
};

using Case = Compiled_Repair_View::Files_Case;

// Runs every case in a view of its own holding the library units, Library
// and the case's sources.
void Check(const std::vector<Case>& cases, const Units& Library = {}) {
  // A copy is extended because kLib is constant and shared by the tests that call this function.
  // The common units come first and the caller's follow in their order; with the default empty
  // Library the copy is just kLib. File names are not compared here, so an extra unit named
  // "lib.1.ada" would stand in the list twice instead of replacing the common one. Tests that need
  // nothing of Lib or G call Check_Files_Cases directly with a library of their own.
  Units library = kLib;
  library.insert(library.end(), Library.begin(), Library.end());
  Compiled_Repair_View::Check_Files_Cases(cases, library);
}

TEST(QualifiedReferences, Cases) {
  const std::vector<Case> cases = {
      {"names visible through a use clause get their prefix; qualified names, components, parameters, "
       "Standard and the unit's own names do not",
       {"-Announce_Updates", "-Qualify_References"},
       {{"main.2.ada",
         "with Lib; use Lib;\n"
         "procedure Main is\n"
         "   P : Pair;\n"
         "   N : Integer := Inner.Y;\n"
         "begin\n"
         "   Show (P.Left);\n"
         "   Lib.Show (Green);\n"
         "   N := N + Lib.Inner.Y;\n"
         "end Main;\n"}},
       {{"main.2.ada",
         "with Lib; use Lib;\n"
         "procedure Main is\n"
         "   P : Lib.Pair;\n"
         "   N : Integer := Lib.Inner.Y;\n"
         "begin\n"
         "   Lib.Show (P.Left);\n"
         "   Lib.Show (Lib.Green);\n"
         "   N := N + Lib.Inner.Y;\n"
         "end Main;\n"}},
       {"--- Qualifying reference Pair, line 3", "--- Qualifying reference Inner, line 4",
        "--- Qualifying reference Show, line 6", "--- Qualifying reference Green, line 7"}},
      {"a reference into a generic package names the last instantiation met",
       {"-Qualify_References"},
       {{"main.2.ada",
         "with G;\n"
         "procedure Main is\n"
         "   package First is new G;\n"
         "   package Second is new G;\n"
         "   use Second;\n"
         "begin\n"
         "   Op;\n"
         "end Main;\n"}},
       {{"main.2.ada",
         "with G;\n"
         "procedure Main is\n"
         "   package First is new G;\n"
         "   package Second is new G;\n"
         "   use Second;\n"
         "begin\n"
         "   Main.Second.Op;\n"
         "end Main;\n"}},
       {}},
      {"a reference names the instance it goes through, also before the walk meets that instance",
       {"-Qualify_References"},
       {{"a.2.ada", "with Inst; use Inst;\nprocedure A is\nbegin\n   Op;\nend A;\n"},
        {"inst.1.ada", "with G;\npackage Inst is new G;\n"},
        {"z.2.ada", "with Inst; use Inst;\nprocedure Z is\nbegin\n   Op;\nend Z;\n"}},
       {{"a.2.ada", "with Inst; use Inst;\nprocedure A is\nbegin\n   Inst.Op;\nend A;\n"},
        {"inst.1.ada", ""},
        {"z.2.ada", "with Inst; use Inst;\nprocedure Z is\nbegin\n   Inst.Op;\nend Z;\n"}},
       {}},
      {"effort only reports and changes nothing",
       {"-Effort_Only", "-Qualify_References"},
       {{"a.2.ada", "with Inst; use Inst;\nprocedure A is\nbegin\n   Op;\nend A;\n"},
        {"inst.1.ada", "with G;\npackage Inst is new G;\n"}},
       {{"a.2.ada", ""}, {"inst.1.ada", ""}},
       {"+++ Qualifying reference Op, line 4"}},
      {"use clauses are removed with qualification, in context clauses and declarative parts alike",
       {"-Announce_Updates", "-Qualify_References", "-Add_Operator_Renames", "-Remove_Use_Clauses"},
       {{"main.2.ada",
         "with Lib;\n"
         "use\n"
         "   Lib;\n"
         "procedure Main is\n"
         "   use Lib.Inner;\n"
         "   N : Integer := Y;\n"
         "begin\n"
         "   Show (Red);\n"
         "end Main;\n"}},
       {{"main.2.ada",
         "with Lib;\n"
         "\n"
         "procedure Main is\n"
         "   \n"
         "   N : Integer := Lib.Inner.Y;\n"
         "begin\n"
         "   Lib.Show (Lib.Red);\n"
         "end Main;\n"}},
       {"!!! Qualifying references could conflict with other repairs. Check log for actual conflicts. If conflicts "
        "are present, Kestrix can be run again to perform those conflicting updates.",
        "--- Use clause, line 2 will be removed", "--- Use clause, line 5 will be removed",
        "--- Qualifying reference Y, line 6", "--- Qualifying reference Show, line 8",
        "--- Qualifying reference Red, line 8"}},
      {"a use clause that may give the box default of an instantiation stays, with a warning; one whose "
       "instantiation writes the actual goes",
       {"-Qualify_References", "-Add_Operator_Renames", "-Remove_Use_Clauses"},
       {{"io.1.ada", "package Io is\n   procedure Put (S : String);\nend Io;\n"},
        {"io.2.ada", "package body Io is\n   procedure Put (S : String) is\n   begin\n      null;\n   end Put;\nend Io;\n"},
        {"say.1.ada", "generic\n   with procedure Put (S : String) is <>;\nprocedure Say (S : String);\n"},
        {"say.2.ada", "procedure Say (S : String) is\nbegin\n   Put (S);\nend Say;\n"},
        {"main.2.ada",
         "with Io; use Io;\n"
         "with Say;\n"
         "procedure Main is\n"
         "   procedure Hello is new Say;\n"
         "begin\n"
         "   Hello (\"x\");\n"
         "   Put (\"y\");\n"
         "end Main;\n"},
        {"other.2.ada",
         "with Io; use Io;\n"
         "with Say;\n"
         "procedure Other is\n"
         "   procedure Hello is new Say (Put);\n"
         "begin\n"
         "   Hello (\"x\");\n"
         "end Other;\n"}},
       {{"io.1.ada", ""},
        {"io.2.ada", ""},
        {"say.1.ada", ""},
        {"say.2.ada", ""},
        {"main.2.ada",
         "with Io; use Io;\n"
         "with Say;\n"
         "procedure Main is\n"
         "   procedure Hello is new Say;\n"
         "begin\n"
         "   Hello (\"x\");\n"
         "   Io.Put (\"y\");\n"
         "end Main;\n"},
        {"other.2.ada",
         "with Io; \n"
         "with Say;\n"
         "procedure Other is\n"
         "   procedure Hello is new Say (Io.Put);\n"
         "begin\n"
         "   Hello (\"x\");\n"
         "end Other;\n"}},
       {kConflictWarning,
        "!!! Use clause, line 1 will be removed. Left unchanged: the instantiation, line 4, may take a default "
        "subprogram from it"}},
      {"use type clauses are removed with operator renames",
       {"-Announce_Updates", "-Add_Operator_Renames", "-Remove_Use_Type_Clauses"},
       {{"main.2.ada",
         "with Lib;\nprocedure Main is\n   use type Lib.Color;\nbegin\n   Lib.Show (Lib.Red);\nend Main;\n"}},
       {{"main.2.ada", "with Lib;\nprocedure Main is\n   \nbegin\n   Lib.Show (Lib.Red);\nend Main;\n"}},
       {"--- Use type clause, line 3 will be removed"}},
  };
  // Lib and G are enough here; Inst, Io and Say come from the cases' own sources. Io and Say show
  // when a clause must stay: Say has a formal procedure with a box default, so "new Say" in
  // main.2.ada takes whichever Put is directly visible at the instantiation. Without "use Io"
  // there would be none and the unit would not compile, even though the later call is already
  // written Io.Put. In other.2.ada the actual is written out and becomes Io.Put, after which
  // nothing needs the clause and it goes.
  Check(cases);
}

// The faults of qualification on real code, each in a few lines: the name
// must be written through the package that really holds the entity at the
// reference, and the result must compile without the use clauses too.
TEST(QualifiedReferences, PrefixesThatReachTheEntity) {
  // Units for the case of derived types. Open_Set and Tint are derived in Io_Sets, so Io_Sets
  // implicitly declares its own Empty_Set and Clear for Open_Set and its own Red and Green for
  // Tint. The prefix Sets would name operations of the parent type, which do not accept or return
  // an Open_Set, and main.2.ada has no with clause for Sets either. Set is private, so a client
  // cannot initialise an object with 0 and has to call Empty_Set; the body may use 0 because it
  // sees the full type, derived from Integer.
  const Units sets = {
      {"sets.1.ada",
       "package Sets is\n"
       "   type Set is private;\n"
       "   type Color is (Red, Green);\n"
       "   function Empty_Set return Set;\n"
       "   procedure Clear (S : in out Set);\n"
       "private\n"
       "   type Set is new Integer;\n"
       "end Sets;\n"},
      {"sets.2.ada",
       "package body Sets is\n"
       "   function Empty_Set return Set is\n"
       "   begin\n"
       "      return 0;\n"
       "   end Empty_Set;\n"
       "   procedure Clear (S : in out Set) is\n"
       "   begin\n"
       "      S := 0;\n"
       "   end Clear;\n"
       "end Sets;\n"},
      {"io_sets.1.ada",
       "with Sets;\n"
       "package Io_Sets is\n"
       "   type Open_Set is new Sets.Set;\n"
       "   type Tint is new Sets.Color;\n"
       "end Io_Sets;\n"},
  };
  // Each prefix is the path by which the unit itself can reach the entity. Op under "use First"
  // becomes Main.First.Op and under "use O.Inst" becomes Main.O.Inst.Op, although both come from
  // the same generic G. A package in an unnamed block has no expanded name through the block, so Y
  // becomes B.Y, while X in the procedure's declarative part becomes Main.Inner.X. Inside Top.Ada
  // the simple name Ada means that package itself, so the library unit is written Standard.Ada.
  // Prefixes that are added read Text_Io and Color_Io, whereas Enumeration_IO keeps the spelling
  // of the source.
  const std::vector<Case> cases = {
      {"the operations and literals a derived type inherits are qualified with the derived type's package",
       {"-Qualify_References", "-Add_Operator_Renames", "-Remove_Use_Clauses"},
       {{"main.2.ada",
         "with Io_Sets; use Io_Sets;\n"
         "procedure Main is\n"
         "   S : Open_Set := Empty_Set;\n"
         "   T : Tint := Green;\n"
         "begin\n"
         "   Clear (S);\n"
         "end Main;\n"}},
       {{"main.2.ada",
         "with Io_Sets; \n"
         "procedure Main is\n"
         "   S : Io_Sets.Open_Set := Io_Sets.Empty_Set;\n"
         "   T : Io_Sets.Tint := Io_Sets.Green;\n"
         "begin\n"
         "   Io_Sets.Clear (S);\n"
         "end Main;\n"}},
       {kConflictWarning}},
      {"a name reached through an instance is written with that instance, wherever it is declared and "
       "whichever the walk met last",
       {"-Qualify_References"},
       {{"outer.1.ada", "with G;\ngeneric\npackage Outer is\n   package Inst is new G;\nend Outer;\n"},
        {"main.2.ada",
         "with G, Outer;\n"
         "procedure Main is\n"
         "   package First is new G;\n"
         "   package Second is new G;\n"
         "   package O is new Outer;\n"
         "   procedure A is\n"
         "      use First;\n"
         "   begin\n"
         "      Op;\n"
         "   end A;\n"
         "   procedure B is\n"
         "      use O.Inst;\n"
         "   begin\n"
         "      Op;\n"
         "   end B;\n"
         "begin\n"
         "   Second.Op;\n"
         "end Main;\n"}},
       {{"outer.1.ada", ""},
        {"main.2.ada",
         "with G, Outer;\n"
         "procedure Main is\n"
         "   package First is new G;\n"
         "   package Second is new G;\n"
         "   package O is new Outer;\n"
         "   procedure A is\n"
         "      use First;\n"
         "   begin\n"
         "      Main.First.Op;\n"
         "   end A;\n"
         "   procedure B is\n"
         "      use O.Inst;\n"
         "   begin\n"
         "      Main.O.Inst.Op;\n"
         "   end B;\n"
         "begin\n"
         "   Second.Op;\n"
         "end Main;\n"}},
       {}},
      {"an instance of a generic child of an instance, and the children of Text_IO through a local renaming",
       {"-Qualify_References", "-Add_Operator_Renames", "-Remove_Use_Clauses"},
       {{"stacks.1.ada",
         "generic\n"
         "   type Item is private;\n"
         "package Stacks is\n"
         "   type Stack is private;\n"
         "   procedure Push (S : in out Stack; X : Item);\n"
         "   function Depth (S : Stack) return Natural;\n"
         "private\n"
         "   type Stack is record\n"
         "      Count : Natural := 0;\n"
         "   end record;\n"
         "end Stacks;\n"},
        {"stacks.2.ada",
         "package body Stacks is\n"
         "   procedure Push (S : in out Stack; X : Item) is\n"
         "   begin\n"
         "      S.Count := S.Count + 1;\n"
         "   end Push;\n"
         "   function Depth (S : Stack) return Natural is\n"
         "   begin\n"
         "      return S.Count;\n"
         "   end Depth;\n"
         "end Stacks;\n"},
        {"stacks.extra.1.ada",
         "generic\npackage Stacks.Extra is\n   function Twice (S : Stack) return Natural;\nend Stacks.Extra;\n"},
        {"stacks.extra.2.ada",
         "package body Stacks.Extra is\n"
         "   function Twice (S : Stack) return Natural is\n"
         "   begin\n"
         "      return 2 * Depth (S);\n"
         "   end Twice;\n"
         "end Stacks.Extra;\n"},
        {"main.2.ada",
         "with Ada.Text_IO;\n"
         "with Stacks, Stacks.Extra;\n"
         "procedure Main is\n"
         "   package IO renames Ada.Text_IO;\n"
         "   use IO;\n"
         "   package Int_Stacks is new Stacks (Integer);\n"
         "   package More is new Int_Stacks.Extra;\n"
         "   use Int_Stacks, More;\n"
         "   S : Stack;\n"
         "   type Color is (Red, Blue);\n"
         "   package Color_IO is new Enumeration_IO (Color);\n"
         "   use Color_IO;\n"
         "begin\n"
         "   Push (S, 1);\n"
         "   Put_Line (Natural'Image (Twice (S) + Depth (S)));\n"
         "   Put (Red);\n"
         "   New_Line;\n"
         "end Main;\n"}},
       {{"stacks.1.ada", ""},
        {"stacks.2.ada", ""},
        {"stacks.extra.1.ada",
         "generic\npackage Stacks.Extra is\n   function Twice (S : Stacks.Stack) return Natural;\nend Stacks.Extra;\n"},
        {"stacks.extra.2.ada",
         "package body Stacks.Extra is\n"
         "   function Twice (S : Stacks.Stack) return Natural is\n"
         "   begin\n"
         "      return 2 * Stacks.Depth (S);\n"
         "   end Twice;\n"
         "end Stacks.Extra;\n"},
        {"main.2.ada",
         "with Ada.Text_IO;\n"
         "with Stacks, Stacks.Extra;\n"
         "procedure Main is\n"
         "   package IO renames Ada.Text_IO;\n"
         "   \n"
         "   package Int_Stacks is new Stacks (Integer);\n"
         "   package More is new Int_Stacks.Extra;\n"
         "   \n"
         "   S : Main.Int_Stacks.Stack;\n"
         "   type Color is (Red, Blue);\n"
         "   package Color_IO is new Ada.Text_Io.Enumeration_IO (Color);\n"
         "   \n"
         "begin\n"
         "   Main.Int_Stacks.Push (S, 1);\n"
         "   Ada.Text_Io.Put_Line (Natural'Image (Main.More.Twice (S) + Main.Int_Stacks.Depth (S)));\n"
         "   Main.Color_Io.Put (Red);\n"
         "   Ada.Text_Io.New_Line;\n"
         "end Main;\n"}},
       {kConflictWarning}},
      {"a package renaming that the use clause names stands for a package the unit does not with",
       {"-Qualify_References"},
       {{"lib_names.1.ada", "with Lib;\npackage Lib_Names renames Lib;\n"},
        {"main.2.ada", "with Lib_Names; use Lib_Names;\nprocedure Main is\nbegin\n   Show (Red);\nend Main;\n"}},
       {{"lib_names.1.ada", ""},
        {"main.2.ada",
         "with Lib_Names; use Lib_Names;\nprocedure Main is\nbegin\n   Lib_Names.Show (Lib_Names.Red);\nend Main;\n"}},
       {}},
      {"a child unit that use of its parent makes visible, and a character literal of a user-defined type",
       {"-Qualify_References", "-Add_Operator_Renames", "-Remove_Use_Clauses"},
       {{"lib.child.1.ada", "package Lib.Child is\n   type Mark is ('a', 'b', Stop);\nend Lib.Child;\n"},
        {"main.2.ada",
         "with Lib.Child; use Lib;\n"
         "procedure Main is\n"
         "   use Lib.Child;\n"
         "   M : Child.Mark := 'a';\n"
         "begin\n"
         "   M := Stop;\n"
         "end Main;\n"}},
       {{"lib.child.1.ada", ""},
        {"main.2.ada",
         "with Lib.Child; \n"
         "procedure Main is\n"
         "   \n"
         "   M : Lib.Child.Mark := Lib.Child.'a';\n"
         "begin\n"
         "   M := Lib.Child.Stop;\n"
         "end Main;\n"}},
       {kConflictWarning}},
      {"a root unit hidden by a declaration around the reference is reached through Standard",
       {"-Qualify_References"},
       {{"top.1.ada", "package Top is\nend Top;\n"},
        {"top.ada.1.ada", "package Top.Ada is\n   function Up (S : String) return String;\nend Top.Ada;\n"},
        {"top.ada.2.ada",
         "with Ada.Characters.Handling; use Ada.Characters.Handling;\n"
         "package body Top.Ada is\n"
         "   function Up (S : String) return String is\n"
         "   begin\n"
         "      return To_Upper (S);\n"
         "   end Up;\n"
         "end Top.Ada;\n"}},
       {{"top.1.ada", ""},
        {"top.ada.1.ada", ""},
        {"top.ada.2.ada",
         "with Ada.Characters.Handling; use Ada.Characters.Handling;\n"
         "package body Top.Ada is\n"
         "   function Up (S : String) return String is\n"
         "   begin\n"
         "      return Standard.Ada.Characters.Handling.To_Upper (S);\n"
         "   end Up;\n"
         "end Top.Ada;\n"}},
       {}},
      {"packages declared in the unit and used there are qualified too: by their expanded name, or in a block "
       "by their simple name",
       {"-Qualify_References", "-Add_Operator_Renames", "-Remove_Use_Clauses"},
       {{"main.2.ada",
         "procedure Main is\n"
         "   package Inner is\n"
         "      X : Integer := 1;\n"
         "   end Inner;\n"
         "   use Inner;\n"
         "   N : Integer := X;\n"
         "begin\n"
         "   declare\n"
         "      package B is\n"
         "         Y : Integer := 2;\n"
         "      end B;\n"
         "      use B;\n"
         "   begin\n"
         "      N := Y;\n"
         "   end;\n"
         "end Main;\n"}},
       {{"main.2.ada",
         "procedure Main is\n"
         "   package Inner is\n"
         "      X : Integer := 1;\n"
         "   end Inner;\n"
         "   \n"
         "   N : Integer := Main.Inner.X;\n"
         "begin\n"
         "   declare\n"
         "      package B is\n"
         "         Y : Integer := 2;\n"
         "      end B;\n"
         "      \n"
         "   begin\n"
         "      N := B.Y;\n"
         "   end;\n"
         "end Main;\n"}},
       {kConflictWarning}},
      {"inside a generic, names of another generic come through its formal package, formal types included",
       {"-Qualify_References", "-Add_Operator_Renames", "-Remove_Use_Clauses"},
       {{"boxes.1.ada",
         "generic\n"
         "   type Item is private;\n"
         "package Boxes is\n"
         "   type Box is record\n"
         "      V : Item;\n"
         "   end record;\n"
         "end Boxes;\n"},
        {"wrap.1.ada",
         "with Boxes;\n"
         "generic\n"
         "   with package B is new Boxes (<>);\n"
         "package Wrap is\n"
         "   use B;\n"
         "   function Get (X : Box) return Item;\n"
         "end Wrap;\n"}},
       {{"boxes.1.ada", ""},
        {"wrap.1.ada",
         "with Boxes;\n"
         "generic\n"
         "   with package B is new Boxes (<>);\n"
         "package Wrap is\n"
         "   \n"
         "   function Get (X : Wrap.B.Box) return Wrap.B.Item;\n"
         "end Wrap;\n"}},
       {kConflictWarning}},
      {"inside a generic, an operation that a formal derived type inherits is declared in the formal part and "
       "stays unqualified",
       {"-Qualify_References", "-Add_Operator_Renames", "-Remove_Use_Clauses"},
       {{"fix.1.ada",
         "package Fix is\n"
         "   type Base is tagged null record;\n"
         "   procedure Prepare (B : in out Base);\n"
         "   type Count is range 0 .. 9;\n"
         "   function Next (C : Count) return Count;\n"
         "end Fix;\n"},
        {"fix.2.ada",
         "package body Fix is\n"
         "   procedure Prepare (B : in out Base) is\n"
         "   begin\n"
         "      null;\n"
         "   end Prepare;\n"
         "   function Next (C : Count) return Count is\n"
         "   begin\n"
         "      return C + 1;\n"
         "   end Next;\n"
         "end Fix;\n"},
        {"runner.1.ada",
         "with Fix;\n"
         "generic\n"
         "   type Item is new Fix.Base with private;\n"
         "   type Step is new Fix.Count;\n"
         "package Runner is\n"
         "   procedure Go (X : in out Item; S : in out Step);\n"
         "end Runner;\n"},
        {"runner.2.ada",
         "with Fix; use Fix;\n"
         "package body Runner is\n"
         "   procedure Go (X : in out Item; S : in out Step) is\n"
         "   begin\n"
         "      Prepare (X);\n"
         "      S := Next (S);\n"
         "   end Go;\n"
         "end Runner;\n"}},
       {{"fix.1.ada", ""},
        {"fix.2.ada", ""},
        {"runner.1.ada", ""},
        {"runner.2.ada",
         "with Fix; \n"
         "package body Runner is\n"
         "   procedure Go (X : in out Item; S : in out Step) is\n"
         "   begin\n"
         "      Prepare (X);\n"
         "      S := Next (S);\n"
         "   end Go;\n"
         "end Runner;\n"}},
       {kConflictWarning}},
  };
  // The cases need the common units as well as sets: Outer instantiates G, Lib.Child is a child of
  // Lib, and Lib_Names renames Lib. In that last case main.2.ada names only Lib_Names in its with
  // clause, so Lib.Show would not compile and the prefix must be Lib_Names. The two generic cases
  // at the end are told apart by where the name is declared: Box and Item come through the formal
  // package B and become Wrap.B.Box and Wrap.B.Item, while Prepare and Next belong to Runner's own
  // formal types Item and Step and stay simple.
  Check(cases, sets);
}

}  // namespace

namespace {

// Cell is an access type declared inside a generic, so its predefined "/=" is declared in each
// instance along with it. Comparing a Cell with null in infix form therefore needs that operator
// directly visible, which a use clause or a use type clause for Store.Key_Cells gives. The
// instance is nested in the library package Store, so clients reach it as Store.Key_Cells without
// a with clause for Cells. Get allocates a copy of its argument, which lets a case fill an array
// of cells with "others => Get (K)".
const Units kCells = {
    {"cells.1.ada",
     "generic\n"
     "   type Element is private;\n"
     "package Cells is\n"
     "   type Cell is access Element;\n"
     "   function Get (E : Element) return Cell;\n"
     "end Cells;\n"},
    {"cells.2.ada",
     "package body Cells is\n"
     "   function Get (E : Element) return Cell is\n"
     "   begin\n"
     "      return new Element'(E);\n"
     "   end Get;\n"
     "end Cells;\n"},
    {"store.1.ada",
     "with Cells;\n"
     "package Store is\n"
     "   type Key is new Integer;\n"
     "   package Key_Cells is new Cells (Key);\n"
     "end Store;\n"},
};

// A use clause that an operator needs, where no renaming of the operator
// can be written (its type is named through no instance), stays with a
// warning; its name is qualified when the clauses it needed go. A
// specification's context clause also covers its body.
TEST(QualifiedReferences, UseClausesStayWhereANameNeedsThem) {
  const std::vector<Case> cases = {
      {"a use clause",
       {"-Qualify_References", "-Add_Operator_Renames", "-Remove_Use_Clauses"},
       {{"probe.2.ada",
         "with Store; use Store;\n"
         "function Probe (K : Key) return Boolean is\n"
         "   use Key_Cells;\n"
         "   Cells : array (1 .. 2) of Cell := (others => Get (K));\n"
         "begin\n"
         "   return Cells (1) /= null;\n"
         "end Probe;\n"}},
       {{"probe.2.ada",
         "with Store; \n"
         "function Probe (K : Store.Key) return Boolean is\n"
         "   use Store.Key_Cells;\n"
         "   Cells : array (1 .. 2) of Store.Key_Cells.Cell := (others => Store.Key_Cells.Get (K));\n"
         "begin\n"
         "   return Cells (1) /= null;\n"
         "end Probe;\n"}},
       {kConflictWarning,
        "!!! Use clause, line 3 will be removed. Left unchanged: the operator /=, line 6, cannot be renamed: a type "
        "of its profile cannot be named (Could not find appropriate generic instantiation.)",
        "!!! Could not add rename for operator /=, line 6: a type of its profile cannot be named (Could not find "
        "appropriate generic instantiation.)"}},
      {"a use type clause",
       {"-Add_Operator_Renames", "-Remove_Use_Type_Clauses"},
       {{"probe.2.ada",
         "with Store;\n"
         "function Probe (K : Store.Key) return Boolean is\n"
         "   use type Store.Key_Cells.Cell;\n"
         "   Cells : array (1 .. 2) of Store.Key_Cells.Cell := (others => Store.Key_Cells.Get (K));\n"
         "begin\n"
         "   return Cells (1) /= null;\n"
         "end Probe;\n"}},
       {{"probe.2.ada", ""}},  // not rewritten
       {"!!! Use type clause, line 3 will be removed. Left unchanged: the operator /=, line 6, cannot be renamed: a "
        "type of its profile cannot be named (Could not find appropriate generic instantiation.)",
        "!!! Could not add rename for operator /=, line 6: a type of its profile cannot be named (Could not find "
        "appropriate generic instantiation.)"}},
      {"a use clause of a specification that its body needs",
       {"-Qualify_References", "-Add_Operator_Renames", "-Remove_Use_Clauses"},
       {{"probes.1.ada",
         "with Store; use Store.Key_Cells;\n"
         "package Probes is\n"
         "   function Probe (K : Store.Key) return Boolean;\n"
         "end Probes;\n"},
        {"probes.2.ada",
         "package body Probes is\n"
         "   function Probe (K : Store.Key) return Boolean is\n"
         "      Cells : array (1 .. 2) of Cell := (others => Get (K));\n"
         "   begin\n"
         "      return Cells (1) /= null;\n"
         "   end Probe;\n"
         "end Probes;\n"}},
       {{"probes.1.ada", ""},  // not rewritten: the clause stays
        {"probes.2.ada",
         "package body Probes is\n"
         "   function Probe (K : Store.Key) return Boolean is\n"
         "      Cells : array (1 .. 2) of Store.Key_Cells.Cell := (others => Store.Key_Cells.Get (K));\n"
         "   begin\n"
         "      return Cells (1) /= null;\n"
         "   end Probe;\n"
         "end Probes;\n"}},
       {kConflictWarning,
        "!!! Use clause, line 1 will be removed. Left unchanged: the operator /=, line 5 of probes.2.ada, cannot be "
        "renamed: a type of its profile cannot be named (Could not find appropriate generic instantiation.)",
        "!!! Could not add rename for operator /=, line 5: a type of its profile cannot be named (Could not find "
        "appropriate generic instantiation.)"}},
      {"a use clause of a body that its subunit needs",
       {"-Qualify_References", "-Add_Operator_Renames", "-Remove_Use_Clauses"},
       {{"probes.1.ada",
         "with Store;\n"
         "package Probes is\n"
         "   function Probe (K : Store.Key) return Boolean;\n"
         "end Probes;\n"},
        {"probes.2.ada",
         "with Store; use Store.Key_Cells;\n"
         "package body Probes is\n"
         "   function Probe (K : Store.Key) return Boolean is separate;\n"
         "end Probes;\n"},
        {"probes.probe.2.ada",
         "separate (Probes)\n"
         "function Probe (K : Store.Key) return Boolean is\n"
         "   Cells : array (1 .. 2) of Store.Key_Cells.Cell := (others => Store.Key_Cells.Get (K));\n"
         "begin\n"
         "   return Cells (1) /= null;\n"
         "end Probe;\n"}},
       {{"probes.2.ada", ""}, {"probes.probe.2.ada", ""}},  // not rewritten: the clause stays
       {kConflictWarning,
        "!!! Use clause, line 1 will be removed. Left unchanged: the operator /=, line 5 of probes.probe.2.ada, "
        "cannot be renamed: a type of its profile cannot be named (Could not find appropriate generic "
        "instantiation.)",
        "!!! Could not add rename for operator /=, line 5: a type of its profile cannot be named (Could not find "
        "appropriate generic instantiation.)"}},
  };
  // Called directly, not through Check, because the cases use Store and Cells and nothing of Lib
  // or G. The four cases place the same comparison with null in different spots relative to the
  // clause it needs: in the same unit under a use clause, in the same unit under a use type
  // clause, in the body of a specification, and in a subunit of a body. Since all of them share
  // kCells, a change to Cell or to the instance Key_Cells alters the reason given in every
  // expected warning.
  Compiled_Repair_View::Check_Files_Cases(cases, kCells);
}

}  // namespace

namespace {

// A call of a subprogram that a derived type inherits, through an access
// parameter given X'Access, calls the inherited subprogram, which is
// declared with the derived type: directly visible in the body, it gets no
// prefix (the parent's would not take the actual).
TEST(QualifiedReferences, InheritedSubprogramCalledThroughAccess) {
  // Validator is derived in Validating, so Validating implicitly declares a Fail whose first
  // parameter is "access Validator" next to the one in Readers for "access Reader". The
  // specification also declares Run, which needs a body; that body is left to the cases, since it
  // holds the call under test. Readers has a body here because Fail needs one to be complete.
  // Reader and Validator are tagged with no components, as only the type of the access parameter
  // matters for choosing between the two subprograms.
  const Units library = {
      {"readers.1.ada",
       "package Readers is\n"
       "   type Reader is tagged null record;\n"
       "   procedure Fail (R : access Reader; Message : String);\n"
       "end Readers;\n"},
      {"readers.2.ada",
       "package body Readers is\n"
       "   procedure Fail (R : access Reader; Message : String) is\n"
       "   begin\n"
       "      null;\n"
       "   end Fail;\n"
       "end Readers;\n"},
      {"validating.1.ada",
       "with Readers;\n"
       "package Validating is\n"
       "   type Validator is new Readers.Reader with null record;\n"
       "   procedure Run (V : in out Validator);\n"
       "end Validating;\n"},
  };
  // The cases differ only in the attribute: 'Unchecked_Access is standard Ada,
  // 'Unrestricted_Access is GNAT's own. Neither spells out a type, so the choice of Fail rests on
  // the attribute's prefix: V is a Validator, hence the inherited Fail is meant. It is declared in
  // Validating and is directly visible in the body without any use clause. Nothing else needs "use
  // Readers", so the clause goes and leaves the space that stood before it, which is why the
  // expected first line ends in a blank after the semicolon.
  const std::vector<Case> cases = {
      {"the call keeps its simple name",
       {"-Qualify_References", "-Add_Operator_Renames", "-Remove_Use_Clauses"},
       {{"validating.2.ada",
         "with Readers; use Readers;\n"
         "package body Validating is\n"
         "   procedure Run (V : in out Validator) is\n"
         "   begin\n"
         "      Fail (V'Unchecked_Access, \"no\");\n"
         "   end Run;\n"
         "end Validating;\n"}},
       {{"validating.2.ada",
         "with Readers; \n"
         "package body Validating is\n"
         "   procedure Run (V : in out Validator) is\n"
         "   begin\n"
         "      Fail (V'Unchecked_Access, \"no\");\n"
         "   end Run;\n"
         "end Validating;\n"}},
       {kConflictWarning}},
      {"through the compiler's 'Unrestricted_Access too",
       {"-Qualify_References", "-Add_Operator_Renames", "-Remove_Use_Clauses"},
       {{"validating.2.ada",
         "with Readers; use Readers;\n"
         "package body Validating is\n"
         "   procedure Run (V : in out Validator) is\n"
         "   begin\n"
         "      Fail (V'Unrestricted_Access, \"no\");\n"
         "   end Run;\n"
         "end Validating;\n"}},
       {{"validating.2.ada",
         "with Readers; \n"
         "package body Validating is\n"
         "   procedure Run (V : in out Validator) is\n"
         "   begin\n"
         "      Fail (V'Unrestricted_Access, \"no\");\n"
         "   end Run;\n"
         "end Validating;\n"}},
       {kConflictWarning}},
  };
  // The library holds the specification of Validating but no body, and each case supplies
  // validating.2.ada to complete it. Both cases can use that same file name because each runs in
  // its own view. The removal of the use clause is what makes the result telling: with "use
  // Readers" gone, the simple name Fail can resolve only to the subprogram inherited in
  // Validating. A prefix added by mistake would differ from the expected text.
  Compiled_Repair_View::Check_Files_Cases(cases, library);
}

// What a derived type inherits (its enumeration literals, its parent's
// primitive subprograms) is declared implicitly with it (3.4(17-19)), not
// in the parent's package: a name that denotes it gets the derived type's
// package as its prefix, or none where the derived type is directly
// visible, wherever the context tells the derived type (a literal given to
// an inherited call, the profile of a formal subprogram with the
// instance's actuals, of a renaming); a type derived in a generic is
// reached through the instance that the unit names it by; a private
// extension inherits from the ancestor of its partial view.
TEST(QualifiedReferences, InheritedOperationsAndLiterals) {
  // In Pick, the Integer parameter stays as it is when Color is derived from, while the second
  // parameter and the result take the derived type; so "Pick (1, Blue)" for a Hue fixes both the
  // function and the literal. Gen derives two types in one package, which gives Inst two sets of
  // literals and two versions of Pick and Is_Blue under the same names, told apart only by type.
  // Check has a formal function whose profile depends on its formal type, so the actual's meaning
  // follows from the instance's first actual.
  const Units library = {
      {"base.1.ada",
       "package Base is\n"
       "   type Color is (Red, Green, Blue);\n"
       "   function Is_Blue (C : Color) return Boolean;\n"
       "   function Pick (N : Integer; C : Color) return Color;\n"
       "end Base;\n"},
      {"base.2.ada",
       "package body Base is\n"
       "   function Is_Blue (C : Color) return Boolean is\n"
       "   begin\n"
       "      return C = Blue;\n"
       "   end Is_Blue;\n"
       "   function Pick (N : Integer; C : Color) return Color is\n"
       "   begin\n"
       "      return C;\n"
       "   end Pick;\n"
       "end Base;\n"},
      {"check.1.ada",
       "generic\n"
       "   type T is private;\n"
       "   with function Test (X : T) return Boolean;\n"
       "function Check (X : T) return Boolean;\n"},
      {"check.2.ada", "function Check (X : T) return Boolean is\nbegin\n   return Test (X);\nend Check;\n"},
      {"gen.1.ada",
       "with Base;\n"
       "generic\n"
       "package Gen is\n"
       "   type Hue is new Base.Color;\n"
       "   type Arc is new Base.Color;\n"
       "end Gen;\n"},
      {"inst.1.ada", "with Gen;\npackage Inst is new Gen;\n"},
      {"clocks.1.ada",
       "package Clocks is\n"
       "   type Clock is tagged record\n"
       "      T : Integer := 0;\n"
       "   end record;\n"
       "   procedure Set (C : in out Clock; M : Integer := 1);\n"
       "end Clocks;\n"},
      {"clocks.2.ada",
       "package body Clocks is\n"
       "   procedure Set (C : in out Clock; M : Integer := 1) is\n"
       "   begin\n"
       "      C.T := M;\n"
       "   end Set;\n"
       "end Clocks;\n"},
      {"walls.1.ada",
       "with Clocks;\n"
       "package Walls is\n"
       "   type Wall is new Clocks.Clock with null record;\n"
       "   procedure Set (W : in out Wall; N : Integer := 2);\n"
       "end Walls;\n"},
      {"walls.2.ada",
       "package body Walls is\n"
       "   procedure Set (W : in out Wall; N : Integer := 2) is\n"
       "   begin\n"
       "      W.T := N;\n"
       "   end Set;\n"
       "end Walls;\n"},
      {"alarms.1.ada",
       "with Clocks;\n"
       "with Walls;\n"
       "package Alarms is\n"
       "   type Alarm is new Clocks.Clock with private;\n"
       "private\n"
       "   type Alarm is new Walls.Wall with null record;\n"
       "end Alarms;\n"},
  };
  // Qualification alone. The use clauses stay in the expected text and the expected messages are
  // empty, so what these cases compare is purely which names receive which prefix. As the clauses
  // remain, a name that was wrongly left simple could still compile; the comparison with the
  // expected text is what catches it. This suits the cases where names of the parent and of the
  // derived type stand side by side.
  const std::vector<std::string> qualify = {"-Qualify_References"};
  // Qualification together with removal of the use clauses, which brings the conflict warning as
  // the first expected message. -Add_Operator_Renames goes with it because an operator written in
  // infix form cannot take a prefix; without a clause or a renaming it would no longer be visible.
  // Here a name that is left simple must be directly visible on its own account, since the clause
  // that could have supplied it is gone when the result is compiled.
  const std::vector<std::string> use_set = {"-Qualify_References", "-Add_Operator_Renames", "-Remove_Use_Clauses"};
  // Shared by the first two cases in different roles. In the first it is itself under test: all of
  // Is_Blue, the renamed Is_Blue and Blue belong to Hue, which is declared in this very package,
  // so they stay simple and only "use Base" goes. In the second it is the package that other.2.ada
  // uses. Base.Color is written with its prefix from the start, so the with clause for Base is
  // still needed after the use clause is removed. The expected text of the first case repeats this
  // source and has to follow any change to it.
  const std::string hues =
      "with Base; use Base;\n"
      "with Check;\n"
      "package Hues is\n"
      "   type Hue is new Base.Color;\n"
      "   function Hue_Check is new Check (Hue, Is_Blue);\n"
      "   function Same (C : Hue) return Boolean renames Is_Blue;\n"
      "   H : Hue := Blue;\n"
      "end Hues;\n";
  // In other.2.ada the same simple name takes different prefixes by type. "new Check (Hue,
  // Is_Blue)" requires a function on Hue and gives Hues.Is_Blue; with Color as first actual it
  // gives Base.Is_Blue. X is a Hue, so "Pick (3, Red)" becomes Hues.Pick with Hues.Red. Cc takes a
  // Color, so its argument is Base.Blue, while Same takes a Hue and gets Hues.Green. In
  // "Color'(Red)" the qualified expression settles the type, which makes both the literal and the
  // enclosing Is_Blue those of Base.
  const std::vector<Case> cases = {
      {"in the package of the derived type and in a block: no prefix, and the use clause goes",
       use_set,
       {{"hues.1.ada", hues},
        {"main.2.ada",
         "with Base; use Base;\n"
         "procedure Main is\n"
         "begin\n"
         "   declare\n"
         "      type Tone is new Base.Color;\n"
         "      T : Tone := Pick (1, Blue);\n"
         "   begin\n"
         "      if Is_Blue (T) then\n"
         "         null;\n"
         "      end if;\n"
         "   end;\n"
         "end Main;\n"}},
       {{"hues.1.ada",
         "with Base; \n"
         "with Check;\n"
         "package Hues is\n"
         "   type Hue is new Base.Color;\n"
         "   function Hue_Check is new Check (Hue, Is_Blue);\n"
         "   function Same (C : Hue) return Boolean renames Is_Blue;\n"
         "   H : Hue := Blue;\n"
         "end Hues;\n"},
        {"main.2.ada",
         "with Base; \n"
         "procedure Main is\n"
         "begin\n"
         "   declare\n"
         "      type Tone is new Base.Color;\n"
         "      T : Tone := Pick (1, Blue);\n"
         "   begin\n"
         "      if Is_Blue (T) then\n"
         "         null;\n"
         "      end if;\n"
         "   end;\n"
         "end Main;\n"}},
       {kConflictWarning}},
      {"elsewhere: the derived type's package, beside the parent's own names",
       qualify,
       {{"hues.1.ada", hues},
        {"other.2.ada",
         "with Base; use Base;\n"
         "with Hues; use Hues;\n"
         "with Check;\n"
         "procedure Other is\n"
         "   function Hc is new Check (Hue, Is_Blue);\n"
         "   function Cc is new Check (Color, Is_Blue);\n"
         "   function Same (C : Hue) return Boolean renames Is_Blue;\n"
         "   X : Hue := Pick (3, Red);\n"
         "begin\n"
         "   if Hc (X) and Cc (Blue) and Same (Green) and Is_Blue (Color'(Red)) then\n"
         "      null;\n"
         "   end if;\n"
         "end Other;\n"}},
       {{"other.2.ada",
         "with Base; use Base;\n"
         "with Hues; use Hues;\n"
         "with Check;\n"
         "procedure Other is\n"
         "   function Hc is new Check (Hues.Hue, Hues.Is_Blue);\n"
         "   function Cc is new Check (Base.Color, Base.Is_Blue);\n"
         "   function Same (C : Hues.Hue) return Boolean renames Hues.Is_Blue;\n"
         "   X : Hues.Hue := Hues.Pick (3, Hues.Red);\n"
         "begin\n"
         "   if Hc (X) and Cc (Base.Blue) and Same (Hues.Green) and Base.Is_Blue (Base.Color'(Base.Red)) then\n"
         "      null;\n"
         "   end if;\n"
         "end Other;\n"}},
       {}},
      {"literals of a derived type in every context that tells their type",
       qualify,
       {{"tones.1.ada",
         "with Base;\n"
         "package Tones is\n"
         "   type Tone is new Base.Color;\n"
         "   type Table is array (Tone) of Integer;\n"
         "end Tones;\n"},
        {"main.2.ada",
         "with Tones; use Tones;\n"
         "procedure Main is\n"
         "   H : Tone := Tone'Succ (Red);\n"
         "   T : Table := (Red => 1, others => 0);\n"
         "   N : Integer := 0;\n"
         "begin\n"
         "   case H is\n"
         "      when Green =>\n"
         "         N := 1;\n"
         "      when Red | Blue =>\n"
         "         N := 2;\n"
         "   end case;\n"
         "   if H in Red .. Green or H = Blue then\n"
         "      N := T (Blue) + T (Red .. Green) (Green);\n"
         "   end if;\n"
         "   for C in Tone range Red .. Blue loop\n"
         "      N := N + Tone'Pos (Green);\n"
         "   end loop;\n"
         "end Main;\n"}},
       {{"main.2.ada",
         "with Tones; use Tones;\n"
         "procedure Main is\n"
         "   H : Tones.Tone := Tones.Tone'Succ (Tones.Red);\n"
         "   T : Tones.Table := (Tones.Red => 1, others => 0);\n"
         "   N : Integer := 0;\n"
         "begin\n"
         "   case H is\n"
         "      when Tones.Green =>\n"
         "         N := 1;\n"
         "      when Tones.Red | Tones.Blue =>\n"
         "         N := 2;\n"
         "   end case;\n"
         "   if H in Tones.Red .. Tones.Green or H = Tones.Blue then\n"
         "      N := T (Tones.Blue) + T (Tones.Red .. Tones.Green) (Tones.Green);\n"
         "   end if;\n"
         "   for C in Tones.Tone range Tones.Red .. Tones.Blue loop\n"
         "      N := N + Tones.Tone'Pos (Tones.Green);\n"
         "   end loop;\n"
         "end Main;\n"}},
       {}},
      {"types derived in a generic: through the instance, with no with clause for the parent's package",
       use_set,
       {{"main.2.ada",
         "with Inst; use Inst;\n"
         "procedure Main is\n"
         "   H : Hue := Blue;\n"
         "   A : Arc := Pick (2, Red);\n"
         "begin\n"
         "   if Is_Blue (H) and Is_Blue (A) then\n"
         "      H := Pick (1, Green);\n"
         "   end if;\n"
         "end Main;\n"}},
       {{"main.2.ada",
         "with Inst; \n"
         "procedure Main is\n"
         "   H : Inst.Hue := Inst.Blue;\n"
         "   A : Inst.Arc := Inst.Pick (2, Inst.Red);\n"
         "begin\n"
         "   if Inst.Is_Blue (H) and Inst.Is_Blue (A) then\n"
         "      H := Inst.Pick (1, Inst.Green);\n"
         "   end if;\n"
         "end Main;\n"}},
       {kConflictWarning}},
      {"a private extension whose full view has another parent",
       use_set,
       {{"main.2.ada",
         "with Alarms; use Alarms;\n"
         "procedure Main is\n"
         "   A : Alarm;\n"
         "   procedure Set_It (X : in out Alarm; M : Integer := 1) renames Set;\n"
         "begin\n"
         "   Set (A);\n"
         "   Set_It (A);\n"
         "end Main;\n"}},
       {{"main.2.ada",
         "with Alarms; \n"
         "procedure Main is\n"
         "   A : Alarms.Alarm;\n"
         "   procedure Set_It (X : in out Alarms.Alarm; M : Integer := 1) renames Alarms.Set;\n"
         "begin\n"
         "   Alarms.Set (A);\n"
         "   Set_It (A);\n"
         "end Main;\n"}},
       {kConflictWarning}},
  };
  // The library is complete without Lib or G, so Check is not used. The last case relies on Alarm
  // having two parents: its partial view extends Clocks.Clock, its full view Walls.Wall. Outside
  // Alarms only the partial view counts, so the Set that Main sees has the parameter M of the
  // version in Clocks, not the N of the one in Walls. It is still declared with Alarm, hence
  // Alarms.Set for both the call and the renaming. Main has a with clause only for Alarms, so a
  // prefix of Clocks or Walls would not compile.
  Compiled_Repair_View::Check_Files_Cases(cases, library);
}

}  // namespace
