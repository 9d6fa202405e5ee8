// Defaulted parameters of calls and instantiations written out, through
// whole runs of the command on a compiled view; the rewritten view is
// compiled.
#include <gtest/gtest.h>

#include "repairs/local/call_library.h"
#include "repairs/local/compiled_repair_view.h"
#include "repairs/local/program_output.h"

namespace {

using Compiled_Repair_View::Compiled_View;
using Lines = std::vector<std::string>;

using Case = Compiled_Repair_View::Unit_Case;

// The first of the Statements lands on the fifth line of the unit and the second on the sixth; the
// positions in the expected repair lines depend on that, so a line added to this header would
// shift them all. Statements must end with a newline, because the end of the procedure is appended
// directly to it.
std::string Main(const std::string& Statements) {
  return "with Lib; use Lib;\nprocedure Main is\n   N : Integer := 0;\nbegin\n" + Statements + "end Main;\n";
}

// The expected texts fix the layout of an insertion. New associations join an existing actual part
// after a comma, while a call without one gets its parentheses directly after the name, as in Q(X
// => 0). They are written in named form, so they may follow named actuals in any order: P (C =>
// 30, A => 1) takes B => 2 at its end.
TEST(DefaultParameters, Cases) {
  // The log depends on the options. With -Announce_Updates each completed call gives a line
  // starting with ---, without it the third case is rewritten and logs nothing, and -Effort_Only
  // gives +++ lines and leaves the file alone. An empty expected text means that the file may not
  // be rewritten, which differs from being rewritten to the same text.
  const std::vector<Case> cases = {
      {"the omitted formals follow the last written actual",
       {"-Announce_Updates", "-Add_Default_Parameters"},
       Main("   P (1);\n"),
       Main("   P (1, B => 2, C => 3);\n"),
       {"--- Default parameter missing in call P (1);, line 5"}},
      {"a call without actuals gets a whole actual part after the called name",
       {"-Announce_Updates", "-Add_Default_Parameters"},
       Main("   Q;\n"),
       Main("   Q(X => 0);\n"),
       {"--- Default parameter missing in call Q;, line 5"}},
      {"named actuals out of order: the one in the middle goes after the last written",
       {"-Add_Default_Parameters"},
       Main("   P (C => 30, A => 1);\n"),
       Main("   P (C => 30, A => 1, B => 2);\n"),
       {}},
      {"calls that give every formal are left alone",
       {"-Announce_Updates", "-Add_Default_Parameters"},
       Main("   P (1, 2, 3);\n   P (A => 1, C => 3, B => 2);\n   Q (1);\n"),
       "",
       {}},
      {"a function call in prefix notation and an entry call",
       {"-Announce_Updates", "-Add_Default_Parameters"},
       Main("   N := F (1) + N;\n   Server.E (N);\n"),
       Main("   N := F (1, Y => 5) + N;\n   Server.E (N, W => False);\n"),
       {"--- Default parameter missing in call F (1), line 5",
        "--- Default parameter missing in call Server.E (N);, line 6"}},
      {"an instantiation gets its defaulted generic formal",
       {"-Announce_Updates", "-Add_Default_Parameters"},
       "with Lib;\nprocedure Main is\n   package I is new Lib.G (Integer);\nbegin\n   null;\nend Main;\n",
       "with Lib;\nprocedure Main is\n   package I is new Lib.G (Integer, N => 4);\nbegin\n   null;\nend Main;\n",
       {"--- Default parameter missing in call package I is new Lib.G (Integer);, line 3"}},
      {"effort only reports and changes nothing",
       {"-Effort_Only", "-Add_Default_Parameters"},
       Main("   P (1);\n"),
       "",
       {"+++ Default parameter missing in call P (1);, line 5"}},
  };
  // The same file name serves all cases because each one runs in a fresh view. In these tests the
  // names ending in .1.ada hold package specifications and those ending in .2.ada hold bodies and
  // main procedures.
  Compiled_Repair_View::Check_Unit_Cases(cases, "main.2.ada", Call_Library::kUnits);
}

// A default expression is written so that it denotes at the call what it
// denotes at the formal: a name hidden at the call is expanded, a variable
// of an instance is reached through that instance (two instances are used,
// so the simple name would be ambiguous); a name the call cannot see (a
// unit it does not name, a generic formal type) leaves the call alone with
// a warning; the default of a generic formal subprogram is not copied.
TEST(DefaultParameters, DefaultsDenoteTheSameEntitiesAtTheCall) {
  // One unit holds all the situations, so the messages also show that a call left alone does not
  // stop the calls after it from being completed. Default_Mode is redeclared here as an Integer:
  // copied as it stands, the default would denote that constant and not fit the formal of type
  // Mode, hence Lib.Default_Mode. In the instantiation just Width is added; the omitted formal
  // function Image gets neither text nor a warning.
  const std::vector<Case> cases = {
      {"hidden, ambiguous and invisible names in defaults",
       {"-Announce_Updates", "-Add_Default_Parameters"},
       "with Lib; use Lib;\n"
       "procedure Main is\n"
       "   type Color is (Red, Green);\n"
       "   package Color_IO is new Item_IO (Color);\n"
       "   package Bool_IO is new Item_IO (Boolean);\n"
       "   use Color_IO, Bool_IO;\n"
       "   package Img is new Images;\n"
       "   Default_Mode : constant Integer := 0;\n"
       "begin\n"
       "   P (1);\n"
       "   Trunc (2);\n"
       "   Put (Red);\n"
       "   Put (True);\n"
       "   Pad (Green);\n"
       "end Main;\n",
       "with Lib; use Lib;\n"
       "procedure Main is\n"
       "   type Color is (Red, Green);\n"
       "   package Color_IO is new Item_IO (Color);\n"
       "   package Bool_IO is new Item_IO (Boolean);\n"
       "   use Color_IO, Bool_IO;\n"
       "   package Img is new Images(Width => 3);\n"
       "   Default_Mode : constant Integer := 0;\n"
       "begin\n"
       "   P (1, M => Lib.Default_Mode);\n"
       "   Trunc (2);\n"
       "   Put (Red, Width => Color_IO.Default_Width);\n"
       "   Put (True, Width => Bool_IO.Default_Width);\n"
       "   Pad (Green);\n"
       "end Main;\n",
       {"--- Default parameter missing in call package Img is new Images;, line 7",
        "--- Default parameter missing in call P (1);, line 10",
        "!!! Default parameter missing in call Trunc (2);, line 11. Left unchanged: the default of Drop, "
        "Ada.Strings.Error, cannot be written so that it means the same at the call",
        "--- Default parameter missing in call Put (Red);, line 12",
        "--- Default parameter missing in call Put (True);, line 13",
        "!!! Default parameter missing in call Pad (Green);, line 14. Left unchanged: the default of Width, "
        "Item'Width, cannot be written so that it means the same at the call"}},
  };
  // Default_Width is a variable in the specification of the generic, so each instance has an
  // object of its own and the call has to name the right one instead of a value. Put and Pad
  // differ in one point: Put's default goes through that variable, which Main can reach, while
  // Pad's uses the formal type Item, which has no name outside the generic. The bodies repeat the
  // defaults because Ada requires the two profiles to conform.
  Compiled_Repair_View::Check_Unit_Cases(cases, "main.2.ada",
                                         {{"lib.1.ada",
                                           "with Ada.Strings;\n"
                                           "package Lib is\n"
                                           "   type Mode is (Fast, Slow);\n"
                                           "   Default_Mode : constant Mode := Fast;\n"
                                           "   procedure P (A : Integer; M : Mode := Default_Mode);\n"
                                           "   procedure Trunc (A : Integer; Drop : Ada.Strings.Truncation := Ada.Strings.Error);\n"
                                           "   generic\n"
                                           "      type Item is (<>);\n"
                                           "   package Item_IO is\n"
                                           "      Default_Width : Natural := Item'Width;\n"
                                           "      procedure Put (X : Item; Width : Natural := Default_Width);\n"
                                           "      procedure Pad (X : Item; Width : Natural := Item'Width);\n"
                                           "   end Item_IO;\n"
                                           "   generic\n"
                                           "      with function Image (X : Integer) return String is Integer'Image;\n"
                                           "      Width : Natural := 3;\n"
                                           "   package Images is\n"
                                           "      function Show (X : Integer) return String;\n"
                                           "   end Images;\n"
                                           "end Lib;\n"},
                                         {"lib.2.ada",
                                           "package body Lib is\n"
                                           "   procedure P (A : Integer; M : Mode := Default_Mode) is\n"
                                           "   begin\n"
                                           "      null;\n"
                                           "   end P;\n"
                                           "   procedure Trunc (A : Integer; Drop : Ada.Strings.Truncation := Ada.Strings.Error) is\n"
                                           "   begin\n"
                                           "      null;\n"
                                           "   end Trunc;\n"
                                           "   package body Item_IO is\n"
                                           "      procedure Put (X : Item; Width : Natural := Default_Width) is\n"
                                           "      begin\n"
                                           "         null;\n"
                                           "      end Put;\n"
                                           "      procedure Pad (X : Item; Width : Natural := Item'Width) is\n"
                                           "      begin\n"
                                           "         null;\n"
                                           "      end Pad;\n"
                                           "   end Item_IO;\n"
                                           "   package body Images is\n"
                                           "      function Show (X : Integer) return String is\n"
                                           "      begin\n"
                                           "         return Image (X);\n"
                                           "      end Show;\n"
                                           "   end Images;\n"
                                           "end Lib;\n"}});
}

// Literals, attributes and aggregates are copied as written; names and
// operators that a use clause makes visible at the call too; an operator
// the call cannot see otherwise is called by its expanded name; a name
// hidden by a declaration around the call is expanded, and a call where
// the expanded name's first name is hidden too is left alone.
TEST(DefaultParameters, OperatorsAndHiddenNames) {
  // The view is filled by hand here because several callers of one library are compared after a
  // single run. Each Unit call returns the path that Rewritten needs later, and all units have to
  // be written before Run, which compiles the view first.
  Compiled_View view;
  // P has a formal for each form of default. Those for C to R use literals, attributes of Integer,
  // a sign, a Boolean value and an aggregate, which need nothing from Lib at the call. Z, N and K
  // name Zero, Start and Small, and the "+" in N's default is the operator of Small, declared
  // implicitly in Lib, so a caller without a use clause cannot write it infix.
  view.Unit("lib.1.ada",
            "package Lib is\n"
            "   type Rec is record\n"
            "      A, B : Integer;\n"
            "   end record;\n"
            "   Zero : constant Rec := (A => 0, B => 0);\n"
            "   type Small is range 0 .. 10;\n"
            "   Start : constant Small := 1;\n"
            "   procedure P (C : Character := ' ';\n"
            "                S : String := \"\";\n"
            "                F : Float := 1.0;\n"
            "                L : Integer := Integer'Last;\n"
            "                M : Integer := -1;\n"
            "                B : Boolean := True;\n"
            "                R : Rec := (A => 1, B => 2);\n"
            "                Z : Integer := Zero.A;\n"
            "                N : Small := Start + 1;\n"
            "                K : Small := Small'First);\n"
            "   Limit : constant Integer := 9;\n"
            "   procedure Q (Y : Integer := Limit);\n"
            "   procedure User;\n"
            "end Lib;\n");
  // Q is called twice inside its own package, once where the local variable Limit of User hides
  // the constant and once in the statements of the package body, where nothing hides it. Both
  // calls see Lib without any with or use clause.
  const std::string body = view.Unit("lib.2.ada",
            "package body Lib is\n"
            "   procedure P (C : Character := ' ';\n"
            "                S : String := \"\";\n"
            "                F : Float := 1.0;\n"
            "                L : Integer := Integer'Last;\n"
            "                M : Integer := -1;\n"
            "                B : Boolean := True;\n"
            "                R : Rec := (A => 1, B => 2);\n"
            "                Z : Integer := Zero.A;\n"
            "                N : Small := Start + 1;\n"
            "                K : Small := Small'First) is\n"
            "   begin\n"
            "      null;\n"
            "   end P;\n"
            "   procedure Q (Y : Integer := Limit) is\n"
            "   begin\n"
            "      null;\n"
            "   end Q;\n"
            "   procedure User is\n"
            "      Limit : Integer := 5;\n"
            "   begin\n"
            "      Q;\n"
            "      Limit := Limit + 1;\n"
            "   end User;\n"
            "begin\n"
            "   Q;\n"
            "end Lib;\n");
  // There is no use clause and no actual, so every default must be written and each name from Lib
  // has to be expanded.
  const std::string main = view.Unit("main.2.ada",
            "with Lib;\n"
            "procedure Main is\n"
            "begin\n"
            "   Lib.P;\n"
            "end Main;\n");
  // The use clause makes the names of Lib and the operator of Small directly visible. The first
  // formal is given, so the other nine are to be added after 'x'.
  const std::string inside = view.Unit("inside.2.ada",
            "with Lib; use Lib;\n"
            "procedure Inside is\n"
            "begin\n"
            "   P ('x');\n"
            "end Inside;\n");
  // Inside Inner the name Lib denotes an Integer variable, which is why the call itself starts
  // from Standard. An expanded default such as Lib.Zero.A would begin with that variable and could
  // not denote the constant.
  const std::string hides = view.Unit("hides.2.ada",
            "with Lib;\n"
            "procedure Hides is\n"
            "   Lib_Copy : Integer := 0;\n"
            "   procedure Inner is\n"
            "      Lib : Integer := 1;\n"
            "   begin\n"
            "      Standard.Lib.P ('y');\n"
            "   end Inner;\n"
            "begin\n"
            "   Inner;\n"
            "end Hides;\n");
  // A use clause counts from where it stands.
  const std::string late = view.Unit("late.2.ada",
                                     "with Lib;\n"
                                     "procedure Late is\n"
                                     "   procedure Inner is\n"
                                     "   begin\n"
                                     "      Lib.Q;\n"
                                     "   end Inner;\n"
                                     "   use Lib;\n"
                                     "begin\n"
                                     "   Inner;\n"
                                     "   Q;\n"
                                     "end Late;\n");
  // One run handles all the units. Without -Announce_Updates the completed calls log nothing, so
  // the single line expected is the warning. It names Z because that is the first formal whose
  // default needs a name from Lib; the defaults of C to R could have been written.
  EXPECT_EQ(view.Run({"-Add_Default_Parameters"}),
            (Lines{"!!! Default parameter missing in call Standard.Lib.P ('y');, line 7. Left unchanged: the "
                   "default of Z, Zero.A, cannot be written so that it means the same at the call"}));
  // Start + 1 becomes a function call with the operator as its name, because an expanded operator
  // cannot stand between its operands. The literal 1 and True need no prefix, while Start, Zero
  // and Small each get one.
  EXPECT_EQ(view.Rewritten(main),
            "with Lib;\n"
            "procedure Main is\n"
            "begin\n"
            "   Lib.P(C => ' ', S => \"\", F => 1.0, L => Integer'Last, M => -1, B => True, R => (A => 1, B => 2), Z => Lib.Zero.A, N => Lib.\"+\" (Lib.Start, 1), K => Lib.Small'First);\n"
            "end Main;\n");
  // The same defaults stay in their short form here, including the infix Start + 1. Together with
  // the text expected for Main this shows that names are expanded by what is visible at the call,
  // not as a matter of course.
  EXPECT_EQ(view.Rewritten(inside),
            "with Lib; use Lib;\n"
            "procedure Inside is\n"
            "begin\n"
            "   P ('x', S => \"\", F => 1.0, L => Integer'Last, M => -1, B => True, R => (A => 1, B => 2), Z => Zero.A, N => Start + 1, K => Small'First);\n"
            "end Inside;\n");
  // An empty result means the unit was not rewritten at all: one default that cannot be expressed
  // keeps the whole call as it was, even though several others could have been added.
  EXPECT_EQ(view.Rewritten(hides), "");
  // The body of Inner stands before the use clause, so Limit is not directly visible there and is
  // expanded. The call after the clause can use the simple name, although both calls are in the
  // same procedure.
  EXPECT_EQ(view.Rewritten(late),
            "with Lib;\n"
            "procedure Late is\n"
            "   procedure Inner is\n"
            "   begin\n"
            "      Lib.Q(Y => Lib.Limit);\n"
            "   end Inner;\n"
            "   use Lib;\n"
            "begin\n"
            "   Inner;\n"
            "   Q(Y => Limit);\n"
            "end Late;\n");
  // Two fragments of the body are compared instead of the whole text, and the full text is printed
  // if one of them is absent.
  const std::string text = view.Rewritten(body);
  // The prefix matters for the value and not just for compiling: the local Limit is an Integer
  // too, so a plain Limit would be accepted and would pass 5 instead of the constant's 9.
  EXPECT_NE(text.find("      Q(Y => Lib.Limit);\n"), std::string::npos) << text;
  // The statements of the package body are outside User, so its variable has no effect here and
  // the simple name denotes the constant.
  EXPECT_NE(text.find("   Q(Y => Limit);\n"), std::string::npos) << text;
  // Compiling after the run covers what the text comparisons cannot, namely that the expanded
  // names and the operator call are legal where they were put.
  EXPECT_TRUE(view.View_Compiles());
}

// The parenthesised value of a call of an entry of a family given alone is
// the family index (9.5.3): the defaults make an actual part of their own
// after it.
TEST(DefaultParameters, EntryFamilyIndex) {
  // The entries differ in how much follows the index: E has one defaulted formal, G has two so
  // that one can be given and the other omitted, and F has none, so nothing may be added to its
  // calls. The protected object repeats E to cover both kinds of entry owner.
  const Compiled_Repair_View::Units library = {
      {"servers.1.ada",
       "package Servers is\n"
       "   task type Server is\n"
       "      entry E (Boolean) (B : Integer := 2);\n"
       "      entry G (1 .. 3) (B : Integer := 2; C : Integer := 3);\n"
       "      entry F (Boolean);\n"
       "   end Server;\n"
       "   S : Server;\n"
       "   protected P is\n"
       "      entry E (Boolean) (B : Integer := 2);\n"
       "   end P;\n"
       "end Servers;\n"},
      {"servers.2.ada",
       "package body Servers is\n"
       "   task body Server is\n"
       "   begin\n"
       "      select\n"
       "         accept E (True) (B : Integer := 2);\n"
       "      or\n"
       "         accept G (2) (B : Integer := 2; C : Integer := 3);\n"
       "      or\n"
       "         accept F (False);\n"
       "      or\n"
       "         terminate;\n"
       "      end select;\n"
       "   end Server;\n"
       "   protected body P is\n"
       "      entry E (for I in Boolean) (B : Integer := 2) when True is\n"
       "      begin\n"
       "         null;\n"
       "      end E;\n"
       "   end P;\n"
       "end Servers;\n"},
  };
  // The use clause lets a call start with the object, as in S.E, and the expanded form Servers.S.G
  // still works beside it.
  const auto main = [](const std::string& Statements) {
    return "with Servers; use Servers;\nprocedure Main is\nbegin\n" + Statements + "end Main;\n";
  };
  // In S.E (True) the parentheses hold the index, so adding B inside them would be wrong and a
  // second pair is opened: S.E (True) (B => 2). Servers.S.G (2) (5) already has that second pair,
  // so C => 3 goes inside it after the 5. The call in the select statement shows that an entry
  // call used as a trigger with a delay alternative is completed in the same way.
  const Case cases[] = {
      {"index alone, index with actuals, an entry of no parameters, a protected entry, a timed call",
       {"-Add_Default_Parameters"},
       main("   S.E (True);\n   Servers.S.G (2) (5);\n   S.G (2);\n   S.F (False);\n   P.E (False);\n"
            "   select\n      S.E (False);\n   or\n      delay 1.0;\n   end select;\n"),
       main("   S.E (True) (B => 2);\n   Servers.S.G (2) (5, C => 3);\n   S.G (2) (B => 2, C => 3);\n"
            "   S.F (False);\n   P.E (False) (B => 2);\n"
            "   select\n      S.E (False) (B => 2);\n   or\n      delay 1.0;\n   end select;\n"),
       {}},
  };
  Compiled_Repair_View::Check_Unit_Cases(cases, "main.2.ada", library);
}

// A private extension inherits the operations of the ancestor its partial
// view names, with that ancestor's formal names and defaults, even where
// the full view derives from another parent whose overriding operation the
// call executes (3.4, 7.3.1): inside the package too. An operation that
// only the full view's parent has keeps its own. The program prints what
// it printed.
TEST(DefaultParameters, PrivateExtensionsTakeTheVisibleAncestorsProfile) {
  // The packages form a chain from Clock through Timer to Wall, with Alarm on top. Formal names,
  // default values and arithmetic differ from one level to the next, so the rewritten text shows
  // whose profile was used and the printed numbers show whose body ran.
  Compiled_View view;
  // This profile of Set, with the formals C and M and the default 1, is the one that calls for an
  // Alarm are expected to show.
  view.Unit("clocks.1.ada",
            "package Clocks is\n"
            "   type Clock is tagged record\n"
            "      T : Integer := 0;\n"
            "   end record;\n"
            "   procedure Set (C : in out Clock; M : Integer := 1);\n"
            "   function Get (C : Clock; Scale : Integer := 1) return Integer;\n"
            "end Clocks;\n");
  // Set stores ten times M here, so a call with the default that ran this body would leave 10 in
  // T.
  view.Unit("clocks.2.ada",
            "package body Clocks is\n"
            "   procedure Set (C : in out Clock; M : Integer := 1) is\n"
            "   begin\n"
            "      C.T := M * 10;\n"
            "   end Set;\n"
            "   function Get (C : Clock; Scale : Integer := 1) return Integer is\n"
            "   begin\n"
            "      return C.T * Scale;\n"
            "   end Get;\n"
            "end Clocks;\n");
  // Timer overrides Get, with the formal T and a default Scale of 2, but not Set, which it
  // inherits with Clock's formal names and default.
  view.Unit("timers.1.ada",
            "with Clocks;\n"
            "package Timers is\n"
            "   type Timer is new Clocks.Clock with null record;\n"
            "   function Get (T : Timer; Scale : Integer := 2) return Integer;\n"
            "end Timers;\n");
  // The added 1 tells this Get from Clock's, which returns the bare product.
  view.Unit("timers.2.ada",
            "package body Timers is\n"
            "   function Get (T : Timer; Scale : Integer := 2) return Integer is\n"
            "   begin\n"
            "      return T.T * Scale + 1;\n"
            "   end Get;\n"
            "end Timers;\n");
  // Wall overrides Set with other formal names and the default 2, and adds Bump, which Timer does
  // not have. These are the two situations the full view of Alarm brings in.
  view.Unit("walls.1.ada",
            "with Timers;\n"
            "package Walls is\n"
            "   type Wall is new Timers.Timer with null record;\n"
            "   procedure Set (W : in out Wall; N : Integer := 2);\n"
            "   procedure Bump (W : in out Wall; By : Integer := 5);\n"
            "end Walls;\n");
  // Set stores a hundred times N: 100 for an argument of 1, and 200 if Wall's own default of 2
  // were used.
  view.Unit("walls.2.ada",
            "package body Walls is\n"
            "   procedure Set (W : in out Wall; N : Integer := 2) is\n"
            "   begin\n"
            "      W.T := N * 100;\n"
            "   end Set;\n"
            "   procedure Bump (W : in out Wall; By : Integer := 5) is\n"
            "   begin\n"
            "      W.T := W.T + By;\n"
            "   end Bump;\n"
            "end Walls;\n");
  // The visible part derives Alarm from Timer and the private part from Wall. Ada allows this
  // because Wall is itself descended from Timer. Clients therefore see the Set that came through
  // Timer, while the body executed is Wall's.
  view.Unit("alarms.1.ada",
            "with Timers;\n"
            "with Walls;\n"
            "package Alarms is\n"
            "   type Alarm is new Timers.Timer with private;\n"
            "   procedure Reset (A : in out Alarm);\n"
            "private\n"
            "   type Alarm is new Walls.Wall with null record;\n"
            "end Alarms;\n");
  // The full view is visible in this body, so Bump can be called here although clients of Alarms
  // cannot see it. Set is called beside it to show that seeing the full view does not switch its
  // profile to Wall's.
  const std::string body = view.Unit("alarms.2.ada",
                                     "package body Alarms is\n"
                                     "   procedure Reset (A : in out Alarm) is\n"
                                     "   begin\n"
                                     "      Set (A);\n"
                                     "      Bump (A);\n"
                                     "   end Reset;\n"
                                     "end Alarms;\n");
  // Set is called once with a positional actual and once with a named one. The name C in the last
  // call compiles only because the visible profile is the one inherited through Timer; nothing is
  // printed after that call, so it is checked by its text alone.
  const std::string main = view.Unit("main.2.ada",
                                     "with Ada.Text_IO;\n"
                                     "with Alarms;\n"
                                     "procedure Main is\n"
                                     "   A : Alarms.Alarm;\n"
                                     "begin\n"
                                     "   Alarms.Set (A);\n"
                                     "   Ada.Text_IO.Put_Line (Integer'Image (A.T));\n"
                                     "   Alarms.Reset (A);\n"
                                     "   Ada.Text_IO.Put_Line (Integer'Image (Alarms.Get (A)));\n"
                                     "   Alarms.Set (C => A);\n"
                                     "end Main;\n");
  // The program is built and run before the repairs so that its output can serve as the reference
  // for the rewritten program.
  const std::string before = Program_Output::Build_And_Run(view.View + "/src");
  // Set (A) passes M = 1 and runs Wall's body, so T is 100. Reset sets it to 100 again and Bump
  // adds 5, giving 105; Timer's Get then returns 105 * 2 + 1 = 211. The leading spaces come from
  // Integer'Image, which keeps a place for the sign.
  EXPECT_EQ(before, " 100\n 211\n");
  // Naming the associations as well puts a formal name on the actuals already written, so the text
  // reveals the chosen profile even where no default is missing. The returned lines are not
  // compared; a view that does not compile already fails the test inside Run.
  view.Run({"-Add_Default_Parameters", "-Name_Parameter_Associations"});
  // Get shows T and Scale => 2 because Timer's version is the nearest one visible, while Set shows
  // Clock's C and M => 1. The argument of Integer'Image stays positional, since an attribute
  // function takes no named association.
  EXPECT_EQ(view.Rewritten(main),
            "with Ada.Text_IO;\n"
            "with Alarms;\n"
            "procedure Main is\n"
            "   A : Alarms.Alarm;\n"
            "begin\n"
            "   Alarms.Set (C => A, M => 1);\n"
            "   Ada.Text_IO.Put_Line (Item => Integer'Image (A.T));\n"
            "   Alarms.Reset (A => A);\n"
            "   Ada.Text_IO.Put_Line (Item => Integer'Image (Alarms.Get (T => A, Scale => 2)));\n"
            "   Alarms.Set (C => A, M => 1);\n"
            "end Main;\n");
  // Set keeps C and M => 1 although Wall's W and N are the names on the body that runs. Writing
  // N's default of 2 instead would set T to 200 and make the program print 411 rather than 211.
  // Bump exists just through Wall, so it takes W and By => 5 from there.
  EXPECT_EQ(view.Rewritten(body),
            "package body Alarms is\n"
            "   procedure Reset (A : in out Alarm) is\n"
            "   begin\n"
            "      Set (C => A, M => 1);\n"
            "      Bump (W => A, By => 5);\n"
            "   end Reset;\n"
            "end Alarms;\n");
  // A formal name or default taken from the wrong ancestor would often be rejected here, as in
  // Alarms.Set (W => A), which has no such formal.
  EXPECT_TRUE(view.View_Compiles());
  // Compiling alone would not notice a default of the right type with the wrong value, so the
  // output has to match the reference too.
  EXPECT_EQ(Program_Output::Build_And_Run(view.View + "/src"), before);
}

// A subprogram that a derived type inherits has the derived type in place
// of each parent type of its profile (3.4(18)), and its defaults are
// converted to it (3.4(27)): a default of the parent type is written
// converted to the derived type, found from an actual, from the prefix of
// an expanded name or from the region around the call. A formal of
// another type keeps its default as it is. The program prints what it
// printed.
TEST(DefaultParameters, InheritedDefaultsAreOfTheDerivedType) {
  // Each initialization in Main gives its own number, so one printed line checks the value passed
  // by every call.
  Compiled_View view;
  // The positions of the literals are Red 0, Green 1 and Blue 2. Default is a constant and not a
  // literal: a derived type gets its own copies of the literals but not of this constant, so its
  // value can be passed on just by converting it.
  view.Unit("base.1.ada",
            "package Base is\n"
            "   type Color is (Red, Green, Blue);\n"
            "   Default : constant Color := Green;\n"
            "   function Paint (C : Color := Blue; N : Integer := 1) return Integer;\n"
            "   function Tint (C : Color := Default) return Integer;\n"
            "   function Mix (A : Color; B : Color := Red) return Integer;\n"
            "end Base;\n");
  // The functions compute with 'Pos, which a conversion between these derived types keeps, so the
  // results do not depend on which of the types the call is made for.
  view.Unit("base.2.ada",
            "package body Base is\n"
            "   function Paint (C : Color := Blue; N : Integer := 1) return Integer is\n"
            "   begin\n"
            "      return Color'Pos (C) * N;\n"
            "   end Paint;\n"
            "   function Tint (C : Color := Default) return Integer is\n"
            "   begin\n"
            "      return Color'Pos (C) + 10;\n"
            "   end Tint;\n"
            "   function Mix (A : Color; B : Color := Red) return Integer is\n"
            "   begin\n"
            "      return Color'Pos (A) * 3 + Color'Pos (B);\n"
            "   end Mix;\n"
            "end Base;\n");
  // Hue inherits Paint, Tint and Mix with Hue in place of Color. Shade is declared with a second
  // formal that is explicitly of type Base.Color, and that type is not replaced when another type
  // is derived from Hue.
  view.Unit("hues.1.ada",
            "with Base;\n"
            "package Hues is\n"
            "   type Hue is new Base.Color;\n"
            "   function Shade (H : Hue; C : Base.Color := Base.Blue) return Integer;\n"
            "end Hues;\n");
  // The hundreds of the result come from C and the rest from H, so both arguments can be read off
  // the printed number.
  view.Unit("hues.2.ada",
            "package body Hues is\n"
            "   function Shade (H : Hue; C : Base.Color := Base.Blue) return Integer is\n"
            "   begin\n"
            "      return Hue'Pos (H) + Base.Color'Pos (C) * 100;\n"
            "   end Shade;\n"
            "end Hues;\n");
  // Tone is two derivations away from Color. It inherits all four functions, three of them through
  // Hue, and in Shade just H changes to Tone.
  view.Unit("tones.1.ada", "with Hues;\npackage Tones is\n   type Tone is new Hues.Hue;\nend Tones;\n");
  // The calls of Paint and Tint without a prefix have no actual of the enumeration type; they
  // resolve to the functions derived for Tint_Type, declared in this procedure. Hues.Paint and
  // Hues.Tint have the package prefix to go by, and Mix and Shade have the actual X.
  const std::string main = view.Unit("main.2.ada",
                                     "with Base;\n"
                                     "with Hues;\n"
                                     "with Tones;\n"
                                     "with Ada.Text_IO;\n"
                                     "procedure Main is\n"
                                     "   type Tint_Type is new Base.Color;\n"
                                     "   X : Tones.Tone := Tones.Green;\n"
                                     "   N : Integer := Paint (N => 2);\n"
                                     "   O : Integer := Hues.Paint (N => 3);\n"
                                     "   M : Integer := Tint;\n"
                                     "   P : Integer := Hues.Tint;\n"
                                     "   K : Integer := Tones.Mix (X);\n"
                                     "   L : Integer := Tones.Shade (X);\n"
                                     "begin\n"
                                     "   Ada.Text_IO.Put_Line (Integer'Image (N) & Integer'Image (O) & Integer'Image (M) &\n"
                                     "                         Integer'Image (P) & Integer'Image (K) & Integer'Image (L));\n"
                                     "end Main;\n");
  const std::string before = Program_Output::Build_And_Run(view.View + "/src");
  // In order: Blue gives 2 * 2 = 4 and 2 * 3 = 6, Default is Green and gives 1 + 10 = 11 twice,
  // Mix gives 1 * 3 + 0 = 3, and Shade gives 1 + 2 * 100 = 201.
  EXPECT_EQ(before, " 4 6 11 11 3 201\n");
  // Association naming is not requested this time, so X stays positional and just the added
  // defaults carry names.
  view.Run({"-Add_Default_Parameters"});
  // Main has no use clause, so the operands are expanded from Base and then converted. Tones.Tone
  // (Base.Red) converts in one step across both derivations, which Ada permits for types with a
  // common ancestor. Shade's default stays Base.Blue: its formal is still of type Base.Color, and
  // a converted value would not match it.
  EXPECT_EQ(view.Rewritten(main),
            "with Base;\n"
            "with Hues;\n"
            "with Tones;\n"
            "with Ada.Text_IO;\n"
            "procedure Main is\n"
            "   type Tint_Type is new Base.Color;\n"
            "   X : Tones.Tone := Tones.Green;\n"
            "   N : Integer := Paint (N => 2, C => Tint_Type (Base.Blue));\n"
            "   O : Integer := Hues.Paint (N => 3, C => Hues.Hue (Base.Blue));\n"
            "   M : Integer := Tint(C => Tint_Type (Base.Default));\n"
            "   P : Integer := Hues.Tint(C => Hues.Hue (Base.Default));\n"
            "   K : Integer := Tones.Mix (X, B => Tones.Tone (Base.Red));\n"
            "   L : Integer := Tones.Shade (X, C => Base.Blue);\n"
            "begin\n"
            "   Ada.Text_IO.Put_Line (Integer'Image (N) & Integer'Image (O) & Integer'Image (M) &\n"
            "                         Integer'Image (P) & Integer'Image (K) & Integer'Image (L));\n"
            "end Main;\n");
  // Derived types are distinct in Ada, so a plain Base.Blue passed to a formal of type Tint_Type
  // or Hue would not compile.
  EXPECT_TRUE(view.View_Compiles());
  // Equal output shows that each converted default still has the position it had when it was left
  // out.
  EXPECT_EQ(Program_Output::Build_And_Run(view.View + "/src"), before);
}

}  // namespace
