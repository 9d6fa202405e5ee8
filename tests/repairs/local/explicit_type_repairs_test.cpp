// Anonymous array types and plain index ranges given names, through whole
// runs of the command on a compiled view; the rewritten units are compiled
// again.
#include <gtest/gtest.h>

#include "repairs/local/compiled_repair_view.h"

namespace {

using Compiled_Repair_View::Compiled_View;
using Lines = std::vector<std::string>;

TEST(ExplicitTypeRepairs, AnonymousArraysOfVariablesGetNumberedTypesAcrossUnits) {
  Compiled_View view;
  const std::string p = view.Unit("p.2.ada",
                                  "procedure P is\n"
                                  "   V : array (1 .. 10) of Integer; -- counts\n"
                                  "   C : constant array (1 .. 2) of Integer := (1, 2);\n"
                                  "begin\n"
                                  "   V (1) := C (2);\n"
                                  "end P;\n");
  const std::string q = view.Unit("q.2.ada",
                                  "procedure Q is\n"
                                  "   A, B : array (Boolean) of Character;\n"
                                  "begin\n"
                                  "   A (True) := 'x';\n"
                                  "   B (False) := A (True);\n"
                                  "end Q;\n");
  EXPECT_EQ(view.Run({"-Announce_Updates", "-Make_Anonymous_Array_Types_Explicit"}),
            (Lines{"--- array type decl is anonymouns in V, line 2", "--- array type decl is anonymouns in A, B, line 2"}));
  EXPECT_EQ(view.Rewritten(p),
            "procedure P is\n"
            "type Explicit_Array_1 is array (1 .. 10) of Integer;   V : Explicit_Array_1; -- counts\n"
            "   C : constant array (1 .. 2) of Integer := (1, 2);\n"
            "begin\n"
            "   V (1) := C (2);\n"
            "end P;\n");
  EXPECT_EQ(view.Rewritten(q),
            "procedure Q is\n"
            "type Explicit_Array_2 is array (Boolean) of Character;   A, B : Explicit_Array_2;\n"
            "begin\n"
            "   A (True) := 'x';\n"
            "   B (False) := A (True);\n"
            "end Q;\n");
  EXPECT_TRUE(view.View_Compiles());
}

TEST(ExplicitTypeRepairs, EffortOnlyReportsEveryFindingAndUsesUpItsNumber) {
  Compiled_View view;
  const std::string p = view.Unit("p.2.ada",
                                  "procedure P is\n"
                                  "   V : array (1 .. 3) of Integer;\n"
                                  "   W : array (1 .. 4) of Integer;\n"
                                  "   type T is array (1 .. 2) of Integer;\n"
                                  "begin\n"
                                  "   null;\n"
                                  "end P;\n");
  EXPECT_EQ(view.Run({"-Effort_Only", "-Add_Explicit_Index_Types", "-Make_Anonymous_Array_Types_Explicit"}),
            (Lines{"+++ array type decl is anonymouns in V, line 2", "+++ array type decl is anonymouns in W, line 3",
                   "+++ Index constraints in array type decl T are not explicit, line 4"}));
  EXPECT_EQ(view.Rewritten(p), "");
}

TEST(ExplicitTypeRepairs, PlainIndexRangesGetDeclaredIndexTypes) {
  Compiled_View view;
  view.Unit("colors.1.ada",
            "package Colors is\n"
            "   type Color is (Red, Orange, Yellow, Green, Blue);\n"
            "end Colors;\n");
  const std::string unit = view.Unit("p.2.ada",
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
                                     "end P;\n");
  EXPECT_EQ(view.Run({"-Announce_Updates", "-Add_Explicit_Index_Types"}),
            (Lines{"--- Index constraints in array type decl Table are not explicit, line 3",
                   "--- Index constraints in array type decl Grid are not explicit, line 4",
                   "--- Index constraints in array type decl Paint are not explicit, line 5",
                   "--- Index constraints in array type decl Mixed are not explicit, line 7",
                   "--- Index constraints in array type decl Two are not explicit, line 10"}));
  EXPECT_EQ(view.Rewritten(unit),
            "with Colors; use Colors;\n"
            "procedure P (N : Integer) is\n"
            "type Table_Index_1 is range 1 .. 10;   type Table is array (Table_Index_1) of Integer;\n"
            "type Grid_Index_2 is range 1 .. 5;   type Grid is array (Color, Grid_Index_2) of Boolean;\n"
            "subtype Paint_Index_1 is Colors.Color range Red .. Yellow;   type Paint is array (Paint_Index_1, "
            "Color range Red .. Blue) of Integer;\n"
            "   type Dynamic is array (1 .. N) of Integer;\n"
            "subtype Mixed_Index_1 is Colors.Color range Orange .. Colors.Color'Pred (Colors.Blue);   type Mixed is "
            "array (Mixed_Index_1, 1 .. N) of Integer;\n"
            "   subtype Row is Table;\n"
            "   type Open is array (Integer range <>) of Integer;\n"
            "type Two_Index_1 is range 1 .. 3;subtype Two_Index_2 is Colors.Color range Red .. Blue;   type Two is "
            "array (Two_Index_1, Two_Index_2) of Integer;\n"
            "begin\n"
            "   null;\n"
            "end P;\n");
  EXPECT_TRUE(view.View_Compiles());
}

}  // namespace
