// Names of nested loops and blocks, "exit when" and loop names on exits,
// each through a whole run of the command, the rewritten unit compiled.
#include <gtest/gtest.h>

#include "repairs/local/compiled_repair_view.h"

namespace {

using Repair_View = Compiled_Repair_View::Compiled_View;
using Lines = std::vector<std::string>;

using Case = Compiled_Repair_View::Unit_Case;

const std::string kNestedLoops =
    "procedure P is\n"
    "   N : Integer := 0;\n"
    "begin\n"
    "   for I in 1 .. 3 loop\n"
    "      -- inner work\n"
    "      for J in 1 .. 3 loop\n"
    "         N := N + J;\n"
    "      end loop;\n"
    "      while N > 100 loop\n"
    "         N := N - 1;\n"
    "      end loop;\n"
    "   end loop;\n"
    "end P;\n";

// Generated loop names start at Loop_Name_2, and loops that get no name use up no number: in the
// case with a loop in a plain block, followed by Outer and its inner loop, the inner one is still
// Loop_Name_2. Block names start at Block_Name_1.
TEST(StatementNameRepairs, Cases) {
  const Case cases[] = {
      {"nested loops get numbered names, the outer loop none",
       {"-Announce_Updates", "-Name_Nested_Loops"},
       kNestedLoops,
       "procedure P is\n"
       "   N : Integer := 0;\n"
       "begin\n"
       "   for I in 1 .. 3 loop\n"
       "      -- inner work\n"
       "      Loop_Name_2:for J in 1 .. 3 loop\n"
       "         N := N + J;\n"
       "      end loop Loop_Name_2;\n"
       "      Loop_Name_3:while N > 100 loop\n"
       "         N := N - 1;\n"
       "      end loop Loop_Name_3;\n"
       "   end loop;\n"
       "end P;\n",
       {"--- Nested loop not named, line 6", "--- Nested loop not named, line 9"}},
      {"effort only reports and changes nothing",
       {"-Effort_Only", "-Name_Nested_Loops"},
       kNestedLoops,
       "",
       {"+++ Nested loop not named, line 6", "+++ Nested loop not named, line 9"}},
      {"without announcing, a repair logs nothing",
       {"-Name_Nested_Loops"},
       "procedure P is\nbegin\n   loop\n      loop\n         null;\n      end loop;\n   end loop;\nend P;\n",
       "procedure P is\nbegin\n   loop\n      Loop_Name_2:loop\n         null;\n      end loop Loop_Name_2;\n"
       "   end loop;\n"
       "end P;\n",
       {}},
      {"a loop inside a block inside a loop is nested; one only in a block is not",
       {"-Announce_Updates", "-Name_Nested_Loops"},
       "procedure P is\nbegin\n   declare\n   begin\n      loop\n         exit;\n      end loop;\n   end;\n"
       "   Outer : loop\n      begin\n         loop\n            exit;\n         end loop;\n      end;\n"
       "      exit;\n   end loop Outer;\nend P;\n",
       "procedure P is\nbegin\n   declare\n   begin\n      loop\n         exit;\n      end loop;\n   end;\n"
       "   Outer : loop\n      begin\n         Loop_Name_2:loop\n            exit;\n         end loop Loop_Name_2;\n"
       "      end;\n"
       "      exit;\n   end loop Outer;\nend P;\n",
       {"--- Nested loop not named, line 11"}},
      {"a loop in a subprogram body inside a loop is not nested",
       {"-Announce_Updates", "-Name_Nested_Loops"},
       "procedure P is\nbegin\n   for I in 1 .. 2 loop\n      declare\n         procedure Q is\n         begin\n"
       "            loop\n               exit;\n            end loop;\n         end Q;\n      begin\n         Q;\n"
       "      end;\n   end loop;\nend P;\n",
       "",
       {}},
      {"nested blocks are named, a block directly in a body is not",
       {"-Announce_Updates", "-Name_Nested_Blocks"},
       "procedure P is\nbegin\n   declare\n      X : Integer := 1;\n   begin\n      begin\n         X := 2;\n"
       "      end;\n      if X > 1 then\n         declare\n         begin\n            null;\n         end;\n"
       "      end if;\n   end;\nend P;\n",
       "procedure P is\nbegin\n   declare\n      X : Integer := 1;\n   begin\n      Block_Name_1:begin\n"
       "         X := 2;\n      end Block_Name_1;\n      if X > 1 then\n         Block_Name_2:declare\n"
       "         begin\n            null;\n         end Block_Name_2;\n      end if;\n   end;\nend P;\n",
       {"--- Nested block not named, line 6", "--- Nested block not named, line 10"}},
      {"an if statement that only exits becomes exit when",
       {"-Announce_Updates", "-Convert_To_Exit_When"},
       "procedure P (N : in out Integer) is\nbegin\n   Outer : loop\n      loop\n         if N > 10 then\n"
       "            exit;\n         end if;\n         if N < 0\n           and then N > -5 then\n"
       "            exit Outer;\n         end if;\n         N := N + 1;\n      end loop;\n   end loop Outer;\n"
       "end P;\n",
       "procedure P (N : in out Integer) is\nbegin\n   Outer : loop\n      loop\n         exit when N > 10;\n\n"
       "         exit Outer when N < 0 and then N > -5;\n\n         N := N + 1;\n      end loop;\n"
       "   end loop Outer;\nend P;\n",
       {"--- Non use of exit when, line 5", "--- Non use of exit when, line 8"}},
      {"if statements with more than an unconditional exit stay",
       {"-Announce_Updates", "-Convert_To_Exit_When"},
       "procedure P (N : in out Integer) is\nbegin\n   loop\n      if N > 10 then\n         exit;\n      else\n"
       "         N := N + 1;\n      end if;\n      if N > 5 then\n         N := 0;\n         exit;\n      end if;\n"
       "      if N > 3 then\n         exit when N > 4;\n      end if;\n   end loop;\nend P;\n",
       "",
       {}},
      {"an exit from a named loop gets its name, with and without condition",
       {"-Announce_Updates", "-Add_Loop_Name_To_Exit"},
       "procedure P (N : in out Integer) is\nbegin\n   Outer : loop\n      N := N + 1;\n      exit when N > 10;\n"
       "      begin\n         exit;\n      end;\n   end loop Outer;\nend P;\n",
       "procedure P (N : in out Integer) is\nbegin\n   Outer : loop\n      N := N + 1;\n"
       "      exit Outer when N > 10;\n      begin\n         exit Outer;\n      end;\n   end loop Outer;\nend P;\n",
       {"--- Exit without loop name, line 5", "--- Exit without loop name, line 7"}},
      {"labels stay in front of the statements",
       {"-Announce_Updates", "-Name_Nested_Loops", "-Convert_To_Exit_When"},
       "procedure P (N : in out Integer) is\nbegin\n   Outer : loop\n      <<Inner>> loop\n"
       "         <<Check>> if N > 3 then\n            exit;\n         end if;\n         N := N + 1;\n"
       "         goto Check;\n      end loop;\n      goto Inner;\n   end loop Outer;\nend P;\n",
       "procedure P (N : in out Integer) is\nbegin\n   Outer : loop\n      <<Inner>> Loop_Name_2:loop\n"
       "         <<Check>> exit when N > 3;\n\n         N := N + 1;\n"
       "         goto Check;\n      end loop Loop_Name_2;\n      goto Inner;\n   end loop Outer;\nend P;\n",
       {"!!! Converting to exit when could conflict with other repairs. Check log for actual conflicts. If "
        "conflicts are present, Kestrix can be run again to perform those conflicting updates.",
        "--- Nested loop not named, line 4", "--- Non use of exit when, line 5"}},
      {"a generated name the body declares already is passed over, its number used up",
       {"-Name_Nested_Loops"},
       "procedure P is\n   Loop_Name_2 : Integer := 0;\nbegin\n   loop\n      loop\n         exit;\n      end loop;\n"
       "      loop\n         exit;\n      end loop;\n      exit;\n   end loop;\nend P;\n",
       "procedure P is\n   Loop_Name_2 : Integer := 0;\nbegin\n   loop\n      loop\n         exit;\n      end loop;\n"
       "      Loop_Name_3:loop\n         exit;\n      end loop Loop_Name_3;\n      exit;\n   end loop;\nend P;\n",
       {"!!! Nested loop not named, line 5. Left unchanged: Loop_Name_2 is declared already"}},
      {"a loop name that a block between the loop and the exit hides stays off the exit",
       {"-Add_Loop_Name_To_Exit"},
       "procedure P (N : in out Integer) is\nbegin\n   Outer : loop\n      declare\n"
       "         Outer : Integer := N;\n      begin\n         exit;\n      end;\n   end loop Outer;\nend P;\n",
       "",
       {"!!! Exit without loop name, line 7. Left unchanged: Outer does not name the loop here"}},
      {"an exit from an unnamed loop inside a named one stays",
       {"-Announce_Updates", "-Add_Loop_Name_To_Exit"},
       "procedure P (N : in out Integer) is\nbegin\n   Outer : loop\n      loop\n         exit;\n      end loop;\n"
       "      exit Outer;\n   end loop Outer;\nend P;\n",
       "",
       {}},
  };
  // Compiling the result matters most for the refusals. If the exit in the block that declares an
  // Integer called Outer became "exit Outer", the name would mean that variable and the unit would
  // be illegal. Likewise a loop called Loop_Name_2 would clash with the variable of that name, so
  // that number is skipped and the next loop gets Loop_Name_3. The sources are procedure bodies
  // called P, hence the one file name p.2.ada for the whole table.
  Compiled_Repair_View::Check_Unit_Cases(cases, "p.2.ada");
}

// The number belongs to the run and not to the unit: two units repaired together must not both get
// Loop_Name_2.
TEST(StatementNameRepairs, NamesAreNumberedAcrossTheUnitsOfARun) {
  Repair_View view;
  // The outer loop is there to make the inner one nested, since a loop that stands alone gets no
  // name. Both procedures share the text, so their results can differ in the number alone.
  const std::string loops = "begin\n   loop\n      loop\n         exit;\n      end loop;\n      exit;\n   end loop;\n";
  const std::string p = view.Unit("p.2.ada", "procedure P is\n" + loops + "end P;\n");
  const std::string q = view.Unit("q.2.ada", "procedure Q is\n" + loops + "end Q;\n");
  // A single run covers both units. Nothing is announced, so a log that is not empty would mean
  // that a repair was refused.
  EXPECT_EQ(view.Run({"-Name_Nested_Loops"}), Lines{});
  // The search text holds the opening and the closing name, because Ada requires the name after
  // "end loop" to repeat the one in front of the loop.
  EXPECT_NE(view.Rewritten(p).find("      Loop_Name_2:loop\n         exit;\n      end loop Loop_Name_2;\n"),
            std::string::npos);
  // Q has one nested loop of its own; a count that started again for it would give Loop_Name_2
  // here and the search would fail.
  EXPECT_NE(view.Rewritten(q).find("      Loop_Name_3:loop\n         exit;\n      end loop Loop_Name_3;\n"),
            std::string::npos);
  EXPECT_TRUE(view.View_Compiles());
}

// Both repairs want the same exit: one replaces the whole if statement around it, the other
// inserts a name into it. The first to register keeps the text.
TEST(StatementNameRepairs, TheLaterRepairOfTheSameTextIsRefused) {
  Repair_View view;
  // The path of the unit is kept because the closing conflict message quotes it.
  const std::string unit = view.Unit(
      "p.2.ada",
      "procedure P (N : Integer) is\nbegin\n   Outer : loop\n      if N > 1 then\n         exit;\n      end if;\n"
      "   end loop Outer;\nend P;\n");
  EXPECT_EQ(view.Run({"-Announce_Updates", "-Add_Loop_Name_To_Exit", "-Convert_To_Exit_When"}),
            (Lines{"!!! Converting to exit when could conflict with other repairs. Check log for actual conflicts. "
                   "If conflicts are present, Kestrix can be run again to perform those conflicting updates.",
                   "--- Non use of exit when, line 4", "--- Exit without loop name, line 5",
                   "!!! Exit without loop name, line 5. Update conflicts with other updates",
                   "!!! A conflict occured while collecting updates to " + unit +
                       " Consult log for details and re-execute."}));
  // The exit has its condition but not the name Outer. The refused repair is not lost for good, as
  // another run can still turn "exit when" into "exit Outer when". The blank line is what remains
  // of the three-line if statement.
  EXPECT_EQ(view.Rewritten(unit),
            "procedure P (N : Integer) is\nbegin\n   Outer : loop\n      exit when N > 1;\n\n"
            "   end loop Outer;\nend P;\n");
  // Refusing one of two repairs must still leave a unit that is legal as it stands.
  EXPECT_TRUE(view.View_Compiles());
}

}  // namespace
