// Anonymous array types and plain index ranges given names, through whole
// runs of the command on a compiled view; the rewritten units are compiled
// again.
#include <gtest/gtest.h>

#include "repairs/local/compiled_repair_view.h"

namespace {

using Case = Compiled_Repair_View::Files_Case;

// The start of a message tells what happened: "---" a change that was made and announced, "+++" a
// finding under -Effort_Only, "!!!" a declaration left unchanged, which is reported even without
// -Announce_Updates. New declarations go onto the line of the declaration they serve, before its
// indentation, so no later line moves and the line in a message fits both texts. Where another
// declaration comes first on that line, the new one goes after it: in "N : Integer := 3; V : array
// (1 .. N)" the array type needs N to be declared already.
TEST(ExplicitTypeRepairs, Cases) {
  // Explicit_Array numbers run on through all units of a run, so p.2.ada takes 1 and q.2.ada takes
  // 2, while an index subtype is numbered by its position: Grid gets Grid_Index_2 because its
  // first index, Color, already has a name. In the bounds case Small is 1 .. 10 and Top is 5: 2 ..
  // Top fits into Small, but 0 .. Top does not, and a subtype with that range would raise
  // Constraint_Error. Inside Q the local Integer hides the predefined one, so only
  // Standard.Integer keeps L (K) legal for the outer K.
  const Case cases[] = {
      {"anonymous arrays of variables get numbered types across units",
       {"-Announce_Updates", "-Make_Anonymous_Array_Types_Explicit"},
       {{"p.2.ada",
         "procedure P is\n"
         "   V : array (1 .. 10) of Integer; -- counts\n"
         "   C : constant array (1 .. 2) of Integer := (1, 2);\n"
         "begin\n"
         "   V (1) := C (2);\n"
         "end P;\n"},
        {"q.2.ada",
         "procedure Q is\n"
         "   A, B : array (Boolean) of Character;\n"
         "begin\n"
         "   A (True) := 'x';\n"
         "   B (False) := A (True);\n"
         "end Q;\n"}},
       {{"p.2.ada",
         "procedure P is\n"
         "type Explicit_Array_1 is array (1 .. 10) of Integer;   V : Explicit_Array_1; -- counts\n"
         "   C : constant array (1 .. 2) of Integer := (1, 2);\n"
         "begin\n"
         "   V (1) := C (2);\n"
         "end P;\n"},
        {"q.2.ada",
         "procedure Q is\n"
         "type Explicit_Array_2 is array (Boolean) of Character;   A, B : Explicit_Array_2;\n"
         "begin\n"
         "   A (True) := 'x';\n"
         "   B (False) := A (True);\n"
         "end Q;\n"}},
       {"--- array type decl is anonymouns in V, line 2", "--- array type decl is anonymouns in A, B, line 2"}},
      {"effort only reports every finding and uses up its number",
       {"-Effort_Only", "-Add_Explicit_Index_Types", "-Make_Anonymous_Array_Types_Explicit"},
       {{"p.2.ada",
         "procedure P is\n"
         "   V : array (1 .. 3) of Integer;\n"
         "   W : array (1 .. 4) of Integer;\n"
         "   type T is array (1 .. 2) of Integer;\n"
         "begin\n"
         "   null;\n"
         "end P;\n"}},
       {{"p.2.ada", ""}},
       {"+++ array type decl is anonymouns in V, line 2", "+++ array type decl is anonymouns in W, line 3",
        "+++ Index constraints in array type decl T are not explicit, line 4"}},
      {"plain index ranges get declared index types",
       {"-Announce_Updates", "-Add_Explicit_Index_Types"},
       {{"colors.1.ada",
         "package Colors is\n"
         "   type Color is (Red, Orange, Yellow, Green, Blue);\n"
         "end Colors;\n"},
        {"p.2.ada",
         "with Colors; use Colors;\n"
         "procedure P (N : Integer) is\n"
         "   type Table is array (1 .. 10) of Integer;\n"
         "   type Grid is array (Color, 1 .. 5) of Boolean;\n"
         "   type Paint is array (Red .. Yellow, Color range Red .. Blue) of Integer;\n"
         "   type Dynamic is array (1 .. N) of Integer;\n"
         "   type Mixed is array (Orange .. Colors.Color'Pred (Colors.Blue), 1 .. N) of Integer;\n"
         "   subtype Row is Table;\n"
         "   type Open is array (Integer range <>) of Integer;\n"
         "   type Two is array (1 .. 3, Red .. Blue) of Integer;\n"
         "begin\n"
         "   null;\n"
         "end P;\n"}},
       {{"p.2.ada",
         "with Colors; use Colors;\n"
         "procedure P (N : Integer) is\n"
         "subtype Table_Index_1 is Integer range 1 .. 10;   type Table is array (Table_Index_1) of Integer;\n"
         "subtype Grid_Index_2 is Integer range 1 .. 5;   type Grid is array (Color, Grid_Index_2) of Boolean;\n"
         "subtype Paint_Index_1 is Colors.Color range Red .. Yellow;   type Paint is array (Paint_Index_1, "
         "Color range Red .. Blue) of Integer;\n"
         "   type Dynamic is array (1 .. N) of Integer;\n"
         "subtype Mixed_Index_1 is Colors.Color range Orange .. Colors.Color'Pred (Colors.Blue);subtype "
         "Mixed_Index_2 is Integer range 1 .. N;   type Mixed is array (Mixed_Index_1, Mixed_Index_2) of Integer;\n"
         "   subtype Row is Table;\n"
         "   type Open is array (Integer range <>) of Integer;\n"
         "subtype Two_Index_1 is Integer range 1 .. 3;subtype Two_Index_2 is Colors.Color range Red .. Blue;   "
         "type Two is array (Two_Index_1, Two_Index_2) of Integer;\n"
         "begin\n"
         "   null;\n"
         "end P;\n"}},
       {"--- Index constraints in array type decl Table are not explicit, line 3",
        "--- Index constraints in array type decl Grid are not explicit, line 4",
        "--- Index constraints in array type decl Paint are not explicit, line 5",
        "--- Index constraints in array type decl Mixed are not explicit, line 7",
        "--- Index constraints in array type decl Two are not explicit, line 10"}},
      // The index subtype keeps the index's own type, so that every index
      // expression of that type still fits: a universal range is a range of
      // Integer (written Standard.Integer where the unit declares an Integer
      // of its own). A range that may lie outside its type's first subtype, a
      // name the unit declares already and a type that cannot be named here
      // are left alone with a warning; a declaration that shares its line
      // with the one before gets its index subtype right before it on that
      // line.
      {"index subtypes keep the index type and are declared where they compile",
       {"-Add_Explicit_Index_Types"},
       {{"g.1.ada", "generic\npackage G is\n   type Mode is (On, Off, Idle);\nend G;\n"},
        {"i.1.ada", "with G;\npackage I is new G;\n"},
        {"p.2.ada",
         "with I;\n"
         "procedure P (K : Integer) is\n"
         "   type Pair is array (1 .. 2) of Integer;\n"
         "   X : Pair := (0, 0); type Three is array (1 .. 3) of Integer;\n"
         "   type Small is range 1 .. 10;\n"
         "   Top : constant Small := 5;\n"
         "   type Low is array (0 .. Top) of Integer;\n"
         "   type Fits is array (2 .. Top) of Integer;\n"
         "   Taken_Index_1 : Integer := 0;\n"
         "   type Taken is array (1 .. 4) of Integer;\n"
         "   type Modes is array (I.On .. I.Off) of Integer;\n"
         "   procedure Q is\n"
         "      type Integer is range 0 .. 9;\n"
         "      type Local is array (1 .. 5) of Boolean;\n"
         "      L : Local := (others => False);\n"
         "   begin\n"
         "      L (K) := True;\n"
         "   end Q;\n"
         "begin\n"
         "   X (K) := Three'Length;\n"
         "end P;\n"}},
       {{"p.2.ada",
         "with I;\n"
         "procedure P (K : Integer) is\n"
         "subtype Pair_Index_1 is Integer range 1 .. 2;   type Pair is array (Pair_Index_1) of Integer;\n"
         "   X : Pair := (0, 0); subtype Three_Index_1 is Integer range 1 .. 3; type Three is array "
         "(Three_Index_1) of Integer;\n"
         "   type Small is range 1 .. 10;\n"
         "   Top : constant Small := 5;\n"
         "   type Low is array (0 .. Top) of Integer;\n"
         "subtype Fits_Index_1 is P.Small range 2 .. Top;   type Fits is array (Fits_Index_1) of Integer;\n"
         "   Taken_Index_1 : Integer := 0;\n"
         "   type Taken is array (1 .. 4) of Integer;\n"
         "   type Modes is array (I.On .. I.Off) of Integer;\n"
         "   procedure Q is\n"
         "      type Integer is range 0 .. 9;\n"
         "subtype Local_Index_1 is Standard.Integer range 1 .. 5;      type Local is array (Local_Index_1) of "
         "Boolean;\n"
         "      L : Local := (others => False);\n"
         "   begin\n"
         "      L (K) := True;\n"
         "   end Q;\n"
         "begin\n"
         "   X (K) := Three'Length;\n"
         "end P;\n"}},
       {"!!! Index constraints in array type decl Low are not explicit, line 7. Left unchanged: the range "
        "0 .. Top may lie outside its type's first subtype",
        "!!! Index constraints in array type decl Taken are not explicit, line 10. Left unchanged: "
        "Taken_Index_1 is declared already",
        "!!! Index constraints in array type decl Modes are not explicit, line 11. Left unchanged: the "
        "type of I.On .. I.Off cannot be named at this place"}},
      // A variable that shares its line with the declaration before it gets
      // its array type right before it on that line, after what it may
      // depend on; a generated name the unit declares already leaves the
      // variable alone.
      {"array types are declared after what shares their line and never twice",
       {"-Make_Anonymous_Array_Types_Explicit"},
       {{"p.2.ada",
         "procedure P is\n"
         "   N : Integer := 3; V : array (1 .. N) of Integer;\n"
         "   Explicit_Array_2 : Integer := 0;\n"
         "   W : array (1 .. 2) of Integer;\n"
         "begin\n"
         "   V (1) := W (2) + Explicit_Array_2;\n"
         "end P;\n"}},
       {{"p.2.ada",
         "procedure P is\n"
         "   N : Integer := 3; type Explicit_Array_1 is array (1 .. N) of Integer; V : Explicit_Array_1;\n"
         "   Explicit_Array_2 : Integer := 0;\n"
         "   W : array (1 .. 2) of Integer;\n"
         "begin\n"
         "   V (1) := W (2) + Explicit_Array_2;\n"
         "end P;\n"}},
       {"!!! array type decl is anonymouns in W, line 4. Left unchanged: Explicit_Array_2 is declared "
        "already"}},
      // A declaration added to a package specification shares its region
      // with the package body: a name the body declares is not free there.
      {"names the package body declares are not free in the specification",
       {"-Add_Explicit_Index_Types", "-Make_Anonymous_Array_Types_Explicit"},
       {{"q.1.ada",
         "package Q is\n"
         "   pragma Elaborate_Body;\n"
         "   type T is array (1 .. 3) of Integer;\n"
         "   V : array (1 .. 2) of Integer;\n"
         "end Q;\n"},
        {"q.2.ada",
         "package body Q is\n"
         "   T_Index_1 : Integer := 0;\n"
         "   Explicit_Array_1 : Integer := 0;\n"
         "begin\n"
         "   V (1) := T_Index_1 + Explicit_Array_1;\n"
         "end Q;\n"}},
       {{"q.1.ada", ""}},
       {"!!! Index constraints in array type decl T are not explicit, line 3. Left unchanged: T_Index_1 is "
        "declared already",
        "!!! array type decl is anonymouns in V, line 4. Left unchanged: Explicit_Array_1 is declared "
        "already"}},
  };
  // Each case gives its title, the options, the unit files, the expected texts and the expected
  // messages, in that order. An empty expected text means that the unit is not rewritten, as under
  // -Effort_Only or where each finding ends in a warning. Units such as colors.1.ada, g.1.ada and
  // i.1.ada only supply types to the unit under test and have no expected text. The order of the
  // messages counts as well: it follows the declarations through the units.
  Compiled_Repair_View::Check_Files_Cases(cases);
}

}  // namespace
