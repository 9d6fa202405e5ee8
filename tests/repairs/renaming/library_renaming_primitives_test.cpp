// The rename mode on moves of primitive operations and on new names that
// meet a homograph or another declaration made visible by a use clause:
// each refused mapping logs why and writes no file; each accepted one
// compiles after the run.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "repairs/local/compiled_repair_view.h"

namespace {

using Compiled_Repair_View::Compiled_View;
using Files = std::vector<std::pair<std::string, std::string>>;

// Check passes this on every run, so a moved declaration does not stay behind in its old package.
const std::string Remove = "-Remove_Renamed_Declarations";

// One mapping tried on one Ada program. An empty Head marks an accepted mapping; such rows write
// "" for both Head and Part to reach Expected by position. The program is compiled but not run, so
// a row cannot show a change of behaviour that still compiles.
struct Case {
  const char* Name;
  Files Units;
  std::string Policy;
  // A refused mapping: the start of its error line and a part of the rest
  // ("<dir>/" in the line stands for the view's folder). Empty for an
  // accepted mapping.
  std::string Head;
  // Searched for in the same line as Head but anywhere in it, so the text between the two, such as
  // a file's path, is left open.
  std::string Part;
  Files Expected = {};  // rewritten texts of an accepted mapping
};

void Check(const std::vector<Case>& Cases) {
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.Name);
    Compiled_View view;
    view.Env.File("policy/Kestrix/declaration_mapping", c.Policy);
    std::string folder;
    for (const auto& [file, text] : c.Units) {
      const std::string path = view.Unit(file, text);
      folder = path.substr(0, path.rfind('/') + 1);
    }
    const auto log = view.Run({"-Rename_Declarations", Remove});
    if (c.Head.empty()) {
      for (const std::string& line : log) EXPECT_FALSE(line.starts_with("***") || line.starts_with("%%%")) << line;
      for (const auto& [file, text] : c.Expected) EXPECT_EQ(view.Rewritten(folder + file), text) << file;
      EXPECT_TRUE(view.View_Compiles());
      continue;
    }
    // The notes ("---" an overloaded source, "!!!" no mapping left) aside.
    std::vector<std::string> lines;
    for (const std::string& line : log) {
      // A refused row may log notes as well: Trad.Light names two declarations, which gives a
      // "---" line. What is left must be the error and then the closing line, in that order.
      if (!line.starts_with("---") && !line.starts_with("!!!")) lines.push_back(line);
    }
    // An ASSERT, because lines[0] and lines[1] would be out of range on a shorter log. It returns
    // from Check at once, so later rows of the same list are not tried, and it needs Check to
    // return void.
    ASSERT_EQ(lines.size(), 2U) << ::testing::PrintToString(lines);
    EXPECT_TRUE(lines[0].starts_with(c.Head)) << lines[0];
    EXPECT_NE(lines[0].find(c.Part), std::string::npos) << lines[0];
    EXPECT_TRUE(lines[1].ends_with("/Kestrix/declaration_mapping is not consistent.")) << lines[1];
    for (const auto& [file, text] : c.Units) EXPECT_EQ(view.Rewritten(folder + file), "") << file;
  }
}

// Must be defined above Accounts: objects at namespace scope are initialised in the order of their
// definitions within a file, and With_Other reads Other while Accounts is being initialised.
const Files Other = {
    {"other.1.ada", "package Other is\n   procedure Run;\nend Other;\n"},
    {"other.2.ada", "package body Other is\n   procedure Run is\n   begin\n      null;\n   end Run;\nend Other;\n"},
};

// Appends to its own copy of Units. The body of Other ends up as the last entry, so replacing
// back(), as is done with a copy of Plots, would not hit Main in such a list.
Files With_Other(Files Units) {
  Units.insert(Units.end(), Other.begin(), Other.end());
  return Units;
}

// A tagged type whose operation a class-wide operand calls, an untagged
// type that a child derives, an untagged type nothing derives, and
// subprograms that are no primitive operation of any type.
const Files Accounts = With_Other({
    {"accounts.1.ada",
     "package Accounts is\n"
     "   type Account is tagged record\n      N : Integer := 0;\n   end record;\n"
     "   function Count (A : Account) return Integer;\n"
     "   procedure Print (A : Account'Class);\n"
     "   type Celsius is new Integer;\n"
     "   procedure Show (C : Celsius);\n"
     "   function Zero return Celsius;\n"
     "   procedure Warm (C : access Celsius);\n"
     "   type Level is range 0 .. 3;\n"
     "   function Top return Level;\n"
     "   function Twice (I : Integer) return Integer;\n"
     "end Accounts;\n"},
    {"accounts.2.ada",
     "package body Accounts is\n"
     "   function Count (A : Account) return Integer is\n   begin\n      return A.N;\n   end Count;\n"
     "   procedure Print (A : Account'Class) is\n   begin\n      null;\n   end Print;\n"
     "   procedure Show (C : Celsius) is\n   begin\n      null;\n   end Show;\n"
     "   function Zero return Celsius is\n   begin\n      return 0;\n   end Zero;\n"
     "   procedure Warm (C : access Celsius) is\n   begin\n      C.all := C.all + 1;\n   end Warm;\n"
     "   function Top return Level is\n   begin\n      return 3;\n   end Top;\n"
     "   function Twice (I : Integer) return Integer is\n   begin\n      return 2 * I;\n   end Twice;\n"
     "end Accounts;\n"},
    {"accounts.rooms.1.ada",
     "package Accounts.Rooms is\n   type Room_Temp is new Celsius;\nend Accounts.Rooms;\n"},
    {"main.2.ada",
     "with Accounts;\nprocedure Main is\n"
     "   A : Accounts.Account;\n   C : constant Accounts.Account'Class := A;\n"
     "   N : Integer := Accounts.Count (C);\n"
     "begin\n   Accounts.Print (C);\n   N := Accounts.Twice (N);\nend Main;\n"},
});

// In Ada a subprogram is a primitive operation of a type when it is declared with the type in the
// same package specification and has an operand or result of it. Moved to Other, Count would not
// be dispatched to for the class-wide C in Main, and Room_Temp in the child package would not
// inherit Show, Zero or Warm. Main names none of these three, so their refusal has to come from
// the derived type and not from a call.
TEST(LibraryRenamingPrimitives, MovesOfPrimitiveOperationsAreRefused) {
  const std::string tagged =
      ": moved, it would no longer be an operation of the type, and a call on an operand of Accounts.Account'Class "
      "would no longer dispatch to it.";
  // Shared by the rows of Show, Zero and Warm, which are tied to Celsius in three ways: by a
  // parameter, by the result and by an access parameter.
  const std::string inherited = ", which the derived types Accounts.Rooms.Room_Temp inherit: moved, it would no "
                                "longer be an operation of the type.";
  // A new name makes no difference: Other.Number is refused in the same words as Other.Count. In
  // the Shapes row 'N(2) picks the second Draw, the one for Box, which overrides the Draw
  // inherited from Shape. Without it Box would fall back on its parent's operation, and the
  // program could still compile.
  Check({
      {"an operation of a tagged type that nothing overrides, called on a class-wide operand",
       Accounts, "Accounts.Count => Other.Count\n",
       "*** Source declaration Accounts.Count is specified to move into Other but it is a primitive operation of the "
       "tagged type Accounts.Account",
       tagged},
      {"moved and renamed",
       Accounts, "Accounts.Count => Other.Number\n",
       "*** Source declaration Accounts.Count is specified to move into Other but it is a primitive operation of the "
       "tagged type Accounts.Account",
       tagged},
      {"an operation of an untagged type that a derived type inherits",
       Accounts, "Accounts.Show => Other.Show\n",
       "*** Source declaration Accounts.Show is specified to move into Other but it is a primitive operation of "
       "Accounts.Celsius",
       inherited},
      {"a function of that type's result",
       Accounts, "Accounts.Zero => Other.Zero\n",
       "*** Source declaration Accounts.Zero is specified to move into Other but it is a primitive operation of "
       "Accounts.Celsius",
       inherited},
      {"an access parameter designating that type",
       Accounts, "Accounts.Warm => Other.Warm\n",
       "*** Source declaration Accounts.Warm is specified to move into Other but it is a primitive operation of "
       "Accounts.Celsius",
       inherited},
      {"an operation of a tagged type that overrides the one of its parent",
       With_Other({{"shapes.1.ada",
         "package Shapes is\n   type Shape is tagged null record;\n   procedure Draw (S : Shape);\n"
         "   type Box is new Shape with null record;\n   procedure Draw (S : Box);\nend Shapes;\n"},
        {"shapes.2.ada",
         "package body Shapes is\n   procedure Draw (S : Shape) is\n   begin\n      null;\n   end Draw;\n"
         "   procedure Draw (S : Box) is\n   begin\n      null;\n   end Draw;\nend Shapes;\n"}}),
       "Shapes.Draw'N(2) => Other.Draw\n",
       "*** Source declaration Shapes.Draw is specified to move into Other but it is a primitive operation that "
       "overrides or is overridden by Shapes.Draw",
       "would change the program."},
  });
}

// Print takes Account'Class, so it is no primitive operation, and Twice has nothing but Integer in
// its profile. Top is declared with Level, but Level is untagged and nothing derives from it, so
// no dispatching or inheritance is lost. Pen and Draw are moved by two lines of one mapping, which
// keeps the operation beside its type. Count stays in its package and changes just its name.
TEST(LibraryRenamingPrimitives, SubprogramsThatAreNoPrimitiveOperationMove) {
  // A moved text has to fit its new place: Account'Class and Level get the prefix Accounts, and
  // Other a with clause for it. Twice needs neither, and Draw can go on saying Pen because the
  // type came along. The moved bodies are not listed; the compile would fail if one were lost.
  Check({
      {"an operation of a class-wide parameter", Accounts, "Accounts.Print => Other.Print\n", "", "",
       {{"other.1.ada",
         "with Accounts;\npackage Other is\n   procedure Run;\n"
         "   procedure Print (A : Accounts.Account'Class);\nend Other;\n"}}},
      {"a subprogram of a type of another package", Accounts, "Accounts.Twice => Other.Twice\n", "", "",
       {{"other.1.ada",
         "package Other is\n   procedure Run;\n   function Twice (I : Integer) return Integer;\nend Other;\n"}}},
      {"an operation of an untagged type that nothing derives", Accounts, "Accounts.Top => Other.Top\n", "", "",
       {{"other.1.ada",
         "with Accounts;\npackage Other is\n   procedure Run;\n"
         "   function Top return Accounts.Level;\nend Other;\n"}}},
      {"an operation moved along with its tagged type",
       With_Other({{"pens.1.ada",
                    "package Pens is\n   type Pen is tagged null record;\n   procedure Draw (P : Pen);\nend Pens;\n"},
                   {"pens.2.ada",
                    "package body Pens is\n   procedure Draw (P : Pen) is\n   begin\n      null;\n   end Draw;\n"
                    "end Pens;\n"},
                   {"main.2.ada",
                    "with Pens;\nprocedure Main is\n   P : Pens.Pen;\nbegin\n   Pens.Draw (Pens.Pen'Class (P));\n"
                    "end Main;\n"}}),
       "Pens.Pen => Other.Pen\nPens.Draw => Other.Draw\n", "", "",
       {{"other.1.ada",
         "package Other is\n   procedure Run;\n   type Pen is tagged null record;\n   procedure Draw (P : Pen);\n"
         "end Other;\n"}}},
      {"a primitive operation renamed in place", Accounts, "Accounts.Count => Accounts.Number\n", "", "",
       {{"main.2.ada",
         "with Accounts;\nprocedure Main is\n"
         "   A : Accounts.Account;\n   C : constant Accounts.Account'Class := A;\n"
         "   N : Integer := Accounts.Number (C);\n"
         "begin\n   Accounts.Print (C);\n   N := Accounts.Twice (N);\nend Main;\n"}}},
  });
}

// Packages used together: a subtype makes two profiles type conformant, and
// two use-visible homographs make a call ambiguous.
const Files Plots = {
    {"thin.1.ada",
     "package Thin is\n   subtype Flt is Long_Float;\n   procedure Light (X : Flt);\n   procedure Glow (X : Flt);\n"
     "end Thin;\n"},
    {"thin.2.ada",
     "package body Thin is\n   procedure Light (X : Flt) is\n   begin\n      null;\n   end Light;\n"
     "   procedure Glow (X : Flt) is\n   begin\n      null;\n   end Glow;\nend Thin;\n"},
    {"aux.1.ada", "package Aux is\n   procedure Reset;\nend Aux;\n"},
    {"aux.2.ada", "package body Aux is\n   procedure Reset is\n   begin\n      null;\n   end Reset;\nend Aux;\n"},
    {"trad.1.ada",
     "package Trad is\n   procedure Light (X : Long_Float);\n   procedure Light (X : Integer);\n"
     "   procedure Shade (X : Long_Float);\nend Trad;\n"},
    {"trad.2.ada",
     "package body Trad is\n   procedure Light (X : Long_Float) is\n   begin\n      null;\n   end Light;\n"
     "   procedure Light (X : Integer) is\n   begin\n      null;\n   end Light;\n"
     "   procedure Shade (X : Long_Float) is\n   begin\n      null;\n   end Shade;\nend Trad;\n"},
    {"main.2.ada",
     "with Thin, Aux, Trad;\nuse Thin, Aux;\nprocedure Main is\nbegin\n   Light (1.0);\n   Reset;\n"
     "   Trad.Shade (2.0);\nend Main;\n"},
};

TEST(LibraryRenamingPrimitives, HomographsMadeUseVisibleTogetherAreRefused) {
  Files local = Plots;
  local.back() = {"main.2.ada",
                  "with Trad; use Trad;\nprocedure Main is\n   procedure Paint (X : Long_Float) is\n   begin\n"
                  "      null;\n   end Paint;\nbegin\n   Shade (1.0);\n   Paint (2.0);\nend Main;\n"};
  // The second row takes the first six entries of Plots, the specifications and bodies of Thin,
  // Aux and Trad, and adds its own Main that uses Thin and Trad. In the last row the literal Red
  // acts like a function without parameters returning Color, so Favourite under the name Red would
  // have the same profile, and Red in Main could mean either.
  Check({
      {"a move into a used package beside a homograph of another used package",
       Plots, "Trad.Light => Aux.Light\n",
       "*** Source declaration Trad.Light is specified to move into Aux but at ",
       "main.2.ada, line 5 the name Light, which denotes Thin'S.Light, would be ambiguous with the renamed declaration."},
      {"a rename in place to the name of a homograph of another used package",
       {Plots[0], Plots[1], Plots[2], Plots[3], Plots[4], Plots[5],
        {"main.2.ada", "with Thin, Trad;\nuse Thin, Trad;\nprocedure Main is\nbegin\n   Shade (1.0);\nend Main;\n"}},
       "Trad.Shade => Trad.Glow\n",
       "*** Source declaration Trad.Shade is specified to be renamed to Glow but at ",
       "main.2.ada, line 5 the name would be ambiguous with Thin'S.Glow."},
      {"a rename in place to the name of an inner homograph",
       local, "Trad.Shade => Trad.Paint\n",
       "*** Source declaration Trad.Shade is specified to be renamed to Paint but at ",
       "main.2.ada, line 8 the name would denote Main'B.Paint instead."},
      {"a parameterless function renamed to a literal of its result type",
       {{"colors.1.ada", "package Colors is\n   type Color is (Red, Green);\nend Colors;\n"},
        {"paints.1.ada", "with Colors;\npackage Paints is\n   function Favourite return Colors.Color;\nend Paints;\n"},
        {"paints.2.ada",
         "package body Paints is\n   function Favourite return Colors.Color is\n   begin\n"
         "      return Colors.Green;\n   end Favourite;\nend Paints;\n"},
        {"main.2.ada",
         "with Colors, Paints;\nuse Colors, Paints;\nprocedure Main is\n   C : Color := Red;\nbegin\n"
         "   C := Favourite;\nend Main;\n"}},
       "Paints.Favourite => Paints.Red\n",
       "*** Source declaration Paints.Favourite is specified to be renamed to Red but at ",
       "would be ambiguous"},
  });
}

TEST(LibraryRenamingPrimitives, OverloadsThatAreNoHomographsAreKept) {
  Check({
      {"a move beside an overload of another profile",
       Plots, "Trad.Light'N(2) => Aux.Light\n", "", "",
       {{"aux.1.ada", "package Aux is\n   procedure Reset;\n   procedure Light (X : Integer);\nend Aux;\n"}}},
  });
}

// A client that uses two packages and names a declaration of each: a new
// name that the other package declares, whatever kind of declaration that
// is, cancels both use-visible declarations (or makes a call ambiguous).
TEST(LibraryRenamingPrimitives, NewNamesOfAnyUseVisibleKindAreRefused) {
  // The texts are pasted unchanged into the Ada units, so they end with a newline. Declaration
  // must declare the type Menu besides Taken, because each client has a variable M of that type.
  struct Kind {
    const char* Name;
    const char* Declaration;  // in Menus, called Taken
    const char* Use;          // a statement of Main naming it
  };
  // Ten kinds, each tried with two clients, give twenty runs. Each statement names Taken in a way
  // its kind allows: as a value, in a raise statement, as a call, as a prefix, or in a qualified
  // expression such as Taken'(1).
  const std::vector<Kind> kinds = {
      {"a deferred constant", "   type Menu is private;\n   Taken : constant Menu;\n", "M := Taken;\n"},
      {"a variable", "   type Menu is new Integer;\n   Taken : Menu := 0;\n", "M := Taken;\n"},
      {"an object renaming", "   type Menu is new Integer;\n   Base : Menu := 0;\n   Taken : Menu renames Base;\n",
       "M := Taken;\n"},
      {"a named number", "   type Menu is new Integer;\n   Taken : constant := 4;\n", "M := Taken;\n"},
      {"an exception", "   type Menu is new Integer;\n   Taken : exception;\n", "raise Taken;\n"},
      {"a type", "   type Menu is new Integer;\n   type Taken is new Integer;\n", "M := Menu (Taken'(1));\n"},
      {"a subtype", "   type Menu is new Integer;\n   subtype Taken is Menu;\n", "M := Taken'(1);\n"},
      {"an enumeration literal", "   type Menu is (Taken, Free);\n", "M := Taken;\n"},
      {"a procedure", "   type Menu is new Integer;\n   procedure Taken;\n", "Taken;\n"},
      {"a package", "   type Menu is new Integer;\n   package Taken is\n      Size : Integer := 1;\n   end Taken;\n",
       "M := Menu (Taken.Size);\n"},
  };
  for (const Kind& k : kinds) {
    // A private type and its deferred constant need full declarations, so the word private in
    // Declaration adds a private part that completes both. The whole text is searched, so a new
    // entry holding that word for another reason would get this part too.
    const std::string spec = std::string("package Menus is\n") + k.Declaration +
                             (std::string(k.Declaration).find("private") != std::string::npos
                                  ? "private\n   type Menu is new Integer;\n   Taken : constant Menu := 0;\n"
                                  : "") +
                             "end Menus;\n";
    // The client names the other package's declaration, or only the
    // renamed one.
    for (const char* use : {k.Use, "null;\n"}) {
      SCOPED_TRACE(use);
      // Limit is read in the declaration of L, so both clients refer to the renamed declaration.
      // With k.Use Main also refers to Taken of Menus; with "null;" the clash can show at Limit
      // alone.
      Files units = {
          {"curses.1.ada", "package Curses is\n   Limit : constant Integer := 3;\nend Curses;\n"},
          {"menus.1.ada", spec},
          {"main.2.ada", std::string("with Curses, Menus;\nuse Curses, Menus;\nprocedure Main is\n   M : Menu;\n"
                                     "   L : Integer := Limit;\nbegin\n   ") +
                             use + "end Main;\n"},
      };
      // Ada allows a library package a body only if its specification requires one. The procedure
      // does; the other kinds do not, so giving Menus a body each time would break their programs.
      if (std::string(k.Declaration).find("procedure") != std::string::npos) {
        units.push_back({"menus.2.ada", "package body Menus is\n   procedure Taken is\n   begin\n      null;\n"
                                        "   end Taken;\nend Menus;\n"});
      }
      // Just the word ambiguous is asked of the rest of the line, as the message may be about the
      // reference to Limit or the one to Taken.
      Check({{k.Name, units, "Curses.Limit => Curses.Taken\n",
              "*** Source declaration Curses.Limit is specified to be renamed to Taken but at ", "ambiguous"}});
    }
  }
}

// A subprogram completed by a renaming-as-body in its package's body: the
// renaming is its body and changes with it.
TEST(LibraryRenamingPrimitives, RenamingsAsBodiesFollowTheirDeclarations) {
  // Three completions in different settings: To_Host for Integer renames Swap, which is declared
  // in the body alone; To_Host for Float is completed in the private part; Floor_Of is completed
  // in the body by Float'Floor, which can be named from any unit. Bare has no body that could take
  // a renaming.
  const Files units = With_Other({
      {"swaps.1.ada",
       "package Swaps is\n   function To_Host (I : Integer) return Integer;\n"
       "   function To_Host (F : Float) return Float;\n   function Floor_Of (F : Float) return Float;\nprivate\n"
       "   function To_Host (F : Float) return Float renames Float'Floor;\nend Swaps;\n"},
      {"swaps.2.ada",
       "package body Swaps is\n   function Swap (I : Integer) return Integer;\n"
       "   function To_Host (I : Integer) return Integer renames Swap;\n"
       "   function Swap (I : Integer) return Integer is\n   begin\n      return -I;\n   end Swap;\n"
       "   function Floor_Of (F : Float) return Float renames Float'Floor;\nend Swaps;\n"},
      {"bare.1.ada", "package Bare is\n   Count : Integer := 0;\nend Bare;\n"},
      {"main.2.ada",
       "with Swaps;\nprocedure Main is\n   I : Integer := Swaps.To_Host (1);\n   F : Float := Swaps.To_Host (1.5);\n"
       "begin\n   null;\nend Main;\n"},
  });
  // Without 'N, To_Host means the first overload, the Integer one, and the Float one is untouched;
  // with 'N(2) it is the other way round. Declaration and completion must change together, or the
  // renamed function would have no body. Moving To_Host fails because Other cannot see Swap, while
  // Floor_Of can go to Other, whose body gets the renaming after Run.
  Check({
      {"renamed in place, the renaming in the body", units, "Swaps.To_Host => Swaps.Network_To_Host\n", "", "",
       {{"swaps.2.ada",
         "package body Swaps is\n   function Swap (I : Integer) return Integer;\n"
         "   function Network_To_Host (I : Integer) return Integer renames Swap;\n"
         "   function Swap (I : Integer) return Integer is\n   begin\n      return -I;\n   end Swap;\n"
         "   function Floor_Of (F : Float) return Float renames Float'Floor;\nend Swaps;\n"}}},
      {"renamed in place, the renaming in the private part", units,
       "Swaps.To_Host'N(2) => Swaps.Network_To_Host\n", "", "",
       {{"swaps.1.ada",
         "package Swaps is\n   function To_Host (I : Integer) return Integer;\n"
         "   function Network_To_Host (F : Float) return Float;\n   function Floor_Of (F : Float) return Float;\n"
         "private\n"
         "   function Network_To_Host (F : Float) return Float renames Float'Floor;\nend Swaps;\n"}}},
      {"moved, the renaming naming a declaration of the body", units, "Swaps.To_Host => Other.To_Host\n",
       "*** Source declaration Swaps.To_Host is specified to move into Other", "non-visible declarations"},
      {"moved into a package without a body", units, "Swaps.Floor_Of => Bare.Floor_Of\n",
       "*** On Line number 1 Source declaration Swaps.Floor_Of is a two part declaration.",
       "No body for destination Bare.Floor_Of found."},
      {"moved into a package with a body", units, "Swaps.Floor_Of => Other.Floor_Of\n", "", "",
       {{"other.2.ada",
         "package body Other is\n   procedure Run is\n   begin\n      null;\n   end Run;\n"
         "   function Floor_Of (F : Float) return Float renames Float'Floor;\nend Other;\n"}}},
  });
}

// The use clauses of a parent's specification are in force in its child
// units, their bodies and subunits.
TEST(LibraryRenamingPrimitives, UseClausesOfAParentCountInItsChildren) {
  // No main procedure is needed, as both mappings are refused and nothing is compiled. The use
  // clause for Clock and Results stands on Top alone, while the references stand in Run, a subunit
  // of the body of Top.Report. Looking at the subunit's own context would find no use clause at
  // all.
  const Files units = {
      {"clock.1.ada", "package Clock is\n   function Measure (T : Integer) return Integer;\nend Clock;\n"},
      {"clock.2.ada",
       "package body Clock is\n   function Measure (T : Integer) return Integer is\n   begin\n      return T;\n"
       "   end Measure;\nend Clock;\n"},
      {"results.1.ada", "package Results is\n   type Error_Access is access all Integer;\nend Results;\n"},
      {"top.1.ada", "with Clock, Results;\nuse Clock, Results;\npackage Top is\nend Top;\n"},
      {"top.report.1.ada", "package Top.Report is\n   procedure Run;\nend Top.Report;\n"},
      {"top.report.2.ada",
       "package body Top.Report is\n   procedure Run is separate;\nend Top.Report;\n"},
      {"top.report.run.2.ada",
       "separate (Top.Report)\nprocedure Run is\n   E : Error_Access;\n   N : Integer := Measure (1);\nbegin\n"
       "   null;\nend Run;\n"},
  };
  Check({
      {"a name of the other package", units, "Clock.Measure => Clock.Error_Access\n",
       "*** Source declaration Clock.Measure is specified to be renamed to Error_Access but at ",
       "top.report.run.2.ada, line 3 the name Error_Access, which denotes Results'S.Error_Access, would be ambiguous "
       "with the renamed declaration."},
      {"a name of the parent's withed unit", units, "Clock.Measure => Clock.Results\n",
       "*** Source declaration Clock.Measure is specified to be renamed to Results but at ",
       "top.report.run.2.ada, line 4 the name would denote the library unit Results instead."},
  });
}

}  // namespace
