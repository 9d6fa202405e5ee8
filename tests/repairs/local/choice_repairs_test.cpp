// "when others", ranges of literals and aggregate "others" spelt out,
// through whole runs of the command on a compiled view; the rewritten units
// are compiled again.
#include <gtest/gtest.h>

#include "repairs/local/compiled_repair_view.h"

namespace {

using Compiled_Repair_View::Compiled_View;
using Lines = std::vector<std::string>;

// Checks that choices standing for several values are replaced by the values themselves. The
// parameterized test wraps a few statements in a procedure P and runs the two case statement
// repairs together; the table test gives whole sets of files, each with its own options. Both
// compare the messages and the rewritten text. The literals written are those no other alternative
// covers, in the order of their declaration, so this type's order of colours shows directly in the
// expected texts. Warm holds its first three, Red, Orange and Yellow.
const char* const kColors =
    "package Colors is\n"
    "   type Color is (Red, Orange, Yellow, Green, Blue);\n"
    "   subtype Warm is Color range Red .. Yellow;\n"
    "end Colors;\n";

struct Case_Case {
  // Also the suffix of the generated test name, so it must be unique in the table and consist of
  // letters and digits without spaces.
  const char* Name;
  const char* Body;  // the statements of P, X being a Colors.Color and W a Colors.Warm
  // The messages in the order they are expected, empty when the command should find nothing to
  // replace.
  Lines Log;
  const char* Rewritten;  // "" when nothing is rewritten
};

// Holds no state of its own: each case opens its own view inside the test body.
class CaseRepairs : public ::testing::TestWithParam<Case_Case> {};

TEST_P(CaseRepairs, RewriteCompiles) {
  const Case_Case& c = GetParam();
  Compiled_View view;
  // P names this package in its with clause, so it has to be in the view for P to compile.
  view.Unit("colors.1.ada", kColors);
  const std::string head =
      "with Colors;\n"
      "procedure P (X : Colors.Color; W : Colors.Warm; N : Integer) is\n"
      "   Y : Integer := 0;\n"
      "begin\n";
  const std::string unit = view.Unit("p.2.ada", head + c.Body + "end P;\n");
  // Both repairs run at once, so their effects on the same case statement are tested together: a
  // range and the others choice below it can each be spelt out in one pass.
  EXPECT_EQ(view.Run({"-Announce_Updates", "-Replace_Case_Others", "-Replace_Case_Ranges"}), c.Log);
  // The test is on the first character, so an empty Rewritten means no output is expected at all,
  // not a procedure with an empty body. Otherwise the same head is put back, which also checks
  // that the declarations were left as they were.
  EXPECT_EQ(view.Rewritten(unit), *c.Rewritten ? head + c.Rewritten + "end P;\n" : "");
  // Ada demands that a case statement cover each value of its type exactly once, so a literal left
  // out or listed twice by the repair would fail this compile.
  EXPECT_TRUE(view.View_Compiles());
}

// Values covered through a range or subtype name count as used: Orange .. Green leaves Red and
// Blue for others. The bounds must be static, so a subtype ending in Color'Val (N) is left alone.
// When Warm already covers the whole of W, nothing remains for others; the word stays, but the
// choice is still reported and written with doubled spaces. A loop over Colors.Warm has its
// choices expanded, while in one over Red .. Blue both the range and others stay. Subtype names
// and integer choices are kept as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaseRepairs,
    ::testing::Values(
        Case_Case{"OthersListsTheLiteralsNoAlternativeNames",
                  "   case X is\n"
                  "      when Colors.Red => Y := 1;\n"
                  "      when Colors.Yellow => Y := 2; -- kept\n"
                  "      when others => Y := 3;\n"
                  "   end case;\n",
                  {"--- Replacing case \"when others =>\", line 8"},
                  "   case X is\n"
                  "      when Colors.Red => Y := 1;\n"
                  "      when Colors.Yellow => Y := 2; -- kept\n"
                  "      when Colors.Orange | Colors.Green | Colors.Blue => Y := 3;\n"
                  "   end case;\n"},
        Case_Case{"RangeChoicesAreSpeltOutAndOthersSkipsThem",
                  "   case X is\n"
                  "      when Colors.Orange .. Colors.Green => Y := 1;\n"
                  "      when others => null;\n"
                  "   end case;\n",
                  {"--- Replacing case \"when <range>\" (Colors.Orange .. Colors.Green), line 6",
                   "--- Replacing case \"when others =>\", line 7"},
                  "   case X is\n"
                  "      when Colors.Orange | Colors.Yellow | Colors.Green => Y := 1;\n"
                  "      when Colors.Red | Colors.Blue => null;\n"
                  "   end case;\n"},
        Case_Case{"OthersOfAConstrainedSubtypeStaysWithinIt",
                  "   case W is\n"
                  "      when Colors.Orange => Y := 1;\n"
                  "      when others => null;\n"
                  "   end case;\n",
                  {"--- Replacing case \"when others =>\", line 7"},
                  "   case W is\n"
                  "      when Colors.Orange => Y := 1;\n"
                  "      when Colors.Red | Colors.Yellow => null;\n"
                  "   end case;\n"},
        Case_Case{"OthersOfASubtypeWithDynamicBoundsIsLeftAlone",
                  "   declare\n"
                  "      subtype Dynamic is Colors.Color range Colors.Red .. Colors.Color'Val (N);\n"
                  "      D : Dynamic := Colors.Red;\n"
                  "   begin\n"
                  "      case D is\n"
                  "         when Colors.Red => Y := 1;\n"
                  "         when others => null;\n"
                  "      end case;\n"
                  "   end;\n",
                  {},
                  ""},
        Case_Case{"OthersWithNothingLeftKeepsTheWord",
                  "   case W is\n"
                  "      when Colors.Warm => Y := 1;\n"
                  "      when others => null;\n"
                  "   end case;\n",
                  {"--- Replacing case \"when others =>\", line 7"},
                  "   case W is\n"
                  "      when Colors.Warm => Y := 1;\n"
                  "      when  others  => null;\n"
                  "   end case;\n"},
        Case_Case{"LoopParametersOfSubtypes",
                  "   for C in Colors.Warm loop\n"
                  "      case C is\n"
                  "         when Colors.Red => Y := 1;\n"
                  "         when others => null;\n"
                  "      end case;\n"
                  "   end loop;\n"
                  "   for C in Colors.Red .. Colors.Blue loop\n"
                  "      case C is\n"
                  "         when Colors.Red .. Colors.Green => Y := 1;\n"
                  "         when others => null;\n"
                  "      end case;\n"
                  "   end loop;\n",
                  {"--- Replacing case \"when others =>\", line 8"},
                  "   for C in Colors.Warm loop\n"
                  "      case C is\n"
                  "         when Colors.Red => Y := 1;\n"
                  "         when Colors.Orange | Colors.Yellow => null;\n"
                  "      end case;\n"
                  "   end loop;\n"
                  "   for C in Colors.Red .. Colors.Blue loop\n"
                  "      case C is\n"
                  "         when Colors.Red .. Colors.Green => Y := 1;\n"
                  "         when others => null;\n"
                  "      end case;\n"
                  "   end loop;\n"},
        Case_Case{"SubtypeNamesAndIntegerCasesAreLeftAlone",
                  "   case X is\n"
                  "      when Colors.Warm => Y := 1;\n"
                  "      when Colors.Green .. Colors.Blue => Y := 2;\n"
                  "   end case;\n"
                  "   case N is\n"
                  "      when 1 .. 3 => Y := 1;\n"
                  "      when others => null;\n"
                  "   end case;\n",
                  {"--- Replacing case \"when <range>\" (Colors.Green .. Colors.Blue), line 7"},
                  "   case X is\n"
                  "      when Colors.Warm => Y := 1;\n"
                  "      when Colors.Green | Colors.Blue => Y := 2;\n"
                  "   end case;\n"
                  "   case N is\n"
                  "      when 1 .. 3 => Y := 1;\n"
                  "      when others => null;\n"
                  "   end case;\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

using Compiled_Repair_View::Files_Case;

// Whole units: the rewritten text, the repair lines and the compile of the
// rewritten view.
TEST(ChoiceRepairs, Units) {
  const char* const local_literals =
      "procedure P is\n"
      "   type Step is (A, B, C, D);\n"
      "   type Copy is new Step;\n"
      "   S : Step := B;\n"
      "   K : Copy := A;\n"
      "begin\n"
      "   case S is\n"
      "      when A | C => null;\n"
      "      when others => S := A;\n"
      "   end case;\n"
      "   case K is\n"
      "      when A => null;\n"
      "      when others => K := B;\n"
      "   end case;\n"
      "end P;\n";
  // Cases without -Announce_Updates list no "---" lines, but the "!!!" warnings of the last case
  // appear even so. Others is expanded for the Boolean object B, not for the expression N > 0. In
  // aggregates, positional values use up components first: (1, 2, others => 0) fills X and Y,
  // leaving Z and W. Array E stays, since Ada does not let positional and named associations mix
  // in an array aggregate, apart from a final others. F, with nothing but others at both levels,
  // stays too. G's range is kept because only the aggregate repair is on; it still leaves just
  // Blue.
  const Files_Case cases[] = {
      {"Boolean objects get the literals of Standard",
       {"-Replace_Case_Others"},
       {{"p.2.ada",
         "procedure P (B : Boolean; N : in out Integer) is\n"
         "begin\n"
         "   case B is\n"
         "      when True => N := 1;\n"
         "      when others => null;\n"
         "   end case;\n"
         "   case N > 0 is\n"
         "      when False => N := 1;\n"
         "      when others => null;\n"
         "   end case;\n"
         "end P;\n"}},
       {{"p.2.ada",
         "procedure P (B : Boolean; N : in out Integer) is\n"
         "begin\n"
         "   case B is\n"
         "      when True => N := 1;\n"
         "      when False => null;\n"
         "   end case;\n"
         "   case N > 0 is\n"
         "      when False => N := 1;\n"
         "      when others => null;\n"
         "   end case;\n"
         "end P;\n"}}},
      {"effort only: local literals are reported and nothing is written",
       {"-Effort_Only", "-Replace_Case_Others"},
       {{"p.2.ada", local_literals}},
       {{"p.2.ada", ""}},
       {"+++ Replacing case \"when others =>\", line 9"}},
      {"local literals are expanded and derived types left alone",
       {"-Replace_Case_Others"},
       {{"p.2.ada", local_literals}},
       {{"p.2.ada",
         "procedure P is\n"
         "   type Step is (A, B, C, D);\n"
         "   type Copy is new Step;\n"
         "   S : Step := B;\n"
         "   K : Copy := A;\n"
         "begin\n"
         "   case S is\n"
         "      when A | C => null;\n"
         "      when P.B | P.D => S := A;\n"
         "   end case;\n"
         "   case K is\n"
         "      when A => null;\n"
         "      when others => K := B;\n"
         "   end case;\n"
         "end P;\n"}}},
      {"record and enumeration indexed aggregates name what others covers",
       {"-Announce_Updates", "-Replace_Aggregate_Others"},
       {{"colors.1.ada", kColors},
        {"p.2.ada",
         "with Colors; use Colors;\n"
         "procedure P is\n"
         "   type Point is record\n"
         "      X, Y : Integer;\n"
         "      Z, W : Integer;\n"
         "   end record;\n"
         "   type Shade is array (Color) of Integer;\n"
         "   type Warmth is array (Warm) of Integer;\n"
         "   type Grid is array (Color, Color) of Integer;\n"
         "   type Size is (Small, Large);\n"
         "   for Size use (Small => 1, Large => 2);\n"
         "   A : Point := (X => 1, Z => 2, others => 0);\n"
         "   B : Point := (1, 2, others => 0);\n"
         "   C : Shade := (Orange | Blue => 1, others => 0);\n"
         "   D : Warmth := (Red => 1, others => 0);\n"
         "   E : Shade := (1, 2, others => 0);\n"
         "   F : Grid := (others => (others => 0));\n"
         "   G : Shade := (Red .. Green => 1, others => 0);\n"
         "begin\n"
         "   A := B;\n"
         "   C := E;\n"
         "   D (Red) := F (Red, Red) + G (Blue);\n"
         "end P;\n"}},
       {{"p.2.ada",
         "with Colors; use Colors;\n"
         "procedure P is\n"
         "   type Point is record\n"
         "      X, Y : Integer;\n"
         "      Z, W : Integer;\n"
         "   end record;\n"
         "   type Shade is array (Color) of Integer;\n"
         "   type Warmth is array (Warm) of Integer;\n"
         "   type Grid is array (Color, Color) of Integer;\n"
         "   type Size is (Small, Large);\n"
         "   for Size use (Small => 1, Large => 2);\n"
         "   A : Point := (X => 1, Z => 2, Y | W => 0);\n"
         "   B : Point := (1, 2, Z | W => 0);\n"
         // The use clause makes the literals visible: an aggregate's choice
         // is written by the shortest name that denotes the literal.
         "   C : Shade := (Orange | Blue => 1, Red | Yellow | Green => 0);\n"
         "   D : Warmth := (Red => 1, Orange | Yellow => 0);\n"
         "   E : Shade := (1, 2, others => 0);\n"
         "   F : Grid := (others => (others => 0));\n"
         "   G : Shade := (Red .. Green => 1, Blue => 0);\n"
         "begin\n"
         "   A := B;\n"
         "   C := E;\n"
         "   D (Red) := F (Red, Red) + G (Blue);\n"
         "end P;\n"}},
       {"--- Replacing aggregate \"others\" choice, line 12", "--- Replacing aggregate \"others\" choice, line 13",
        "--- Replacing aggregate \"others\" choice, line 14", "--- Replacing aggregate \"others\" choice, line 15",
        "--- Replacing aggregate \"others\" choice, line 18"}},
      // A literal is written by a name that reaches it from the choice: the
      // expanded name through the library unit goes only through packages
      // and the constructs around the choice; a type declared in a block is
      // named by its literals' simple names; where neither name is certain
      // (the package's name hidden, a type of a generic's instance) the
      // choice stays "others" with a warning.
      {"literals are named by a name that reaches them",
       {"-Replace_Case_Others"},
       {{"colors.1.ada", kColors},
        {"g.1.ada", "generic\npackage G is\n   type Mode is (On, Off);\nend G;\n"},
        {"i.1.ada", "with G;\npackage I is new G;\n"},
        {"p.2.ada",
         "with Colors, I;\n"
         "procedure P (X : Colors.Color; M : I.Mode; N : out Integer) is\n"
         "   procedure Q is\n"
         "      type Shade is (Light, Dark);\n"
         "      S : Shade := Dark;\n"
         "      Colors : Integer := 0;\n"
         "   begin\n"
         "      case S is\n"
         "         when Light => N := 1;\n"
         "         when others => N := 2;\n"
         "      end case;\n"
         "      case X is\n"
         "         when others => N := Colors;\n"
         "      end case;\n"
         "   end Q;\n"
         "begin\n"
         "   declare\n"
         "      type Fruit is (Apple, Pear, Plum);\n"
         "      F : Fruit := Pear;\n"
         "   begin\n"
         "      case F is\n"
         "         when Apple => N := 1;\n"
         "         when others => N := 2;\n"
         "      end case;\n"
         "   end;\n"
         "   case M is\n"
         "      when I.On => N := 1;\n"
         "      when others => N := 2;\n"
         "   end case;\n"
         "   Q;\n"
         "end P;\n"}},
       {{"p.2.ada",
         "with Colors, I;\n"
         "procedure P (X : Colors.Color; M : I.Mode; N : out Integer) is\n"
         "   procedure Q is\n"
         "      type Shade is (Light, Dark);\n"
         "      S : Shade := Dark;\n"
         "      Colors : Integer := 0;\n"
         "   begin\n"
         "      case S is\n"
         "         when Light => N := 1;\n"
         "         when P.Q.Dark => N := 2;\n"
         "      end case;\n"
         "      case X is\n"
         "         when others => N := Colors;\n"
         "      end case;\n"
         "   end Q;\n"
         "begin\n"
         "   declare\n"
         "      type Fruit is (Apple, Pear, Plum);\n"
         "      F : Fruit := Pear;\n"
         "   begin\n"
         "      case F is\n"
         "         when Apple => N := 1;\n"
         "         when Pear | Plum => N := 2;\n"
         "      end case;\n"
         "   end;\n"
         "   case M is\n"
         "      when I.On => N := 1;\n"
         "      when others => N := 2;\n"
         "   end case;\n"
         "   Q;\n"
         "end P;\n"}},
       {"!!! Replacing case \"when others =>\", line 13. Left unchanged: a value of the choice cannot be named "
        "at this place",
        "!!! Replacing case \"when others =>\", line 28. Left unchanged: a value of the choice cannot be named "
        "at this place"}},
  };
  // Unlike the parameterized test, this passes no common option or file name: each case carries
  // its own options, source files and expected texts. Where Colors is used it is listed only among
  // the sources, since the repairs are expected to change P alone.
  Compiled_Repair_View::Check_Files_Cases(cases);
}

}  // namespace
