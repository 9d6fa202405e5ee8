// Defaulted parameters of calls and instantiations written out, through
// whole runs of the command on a compiled view; the rewritten view is
// compiled.
#include <gtest/gtest.h>

#include "repairs/local/compiled_repair_view.h"

namespace {

using Compiled_Repair_View::Compiled_View;
using Lines = std::vector<std::string>;

// The subprograms, entries and generics the calls of the cases use.
const char* const kLib =
    "package Lib is\n"
    "   procedure P (A : Integer; B : Integer := 2; C : Integer := 3);\n"
    "   procedure Q (X : Integer := 0);\n"
    "   function F (X : Integer; Y : Integer := 5) return Integer;\n"
    "   generic\n"
    "      type T is private;\n"
    "      N : Integer := 4;\n"
    "   package G is\n"
    "      Size : constant Integer := N;\n"
    "   end G;\n"
    "   task Server is\n"
    "      entry E (V : Integer; W : Boolean := False);\n"
    "   end Server;\n"
    "end Lib;\n";

const char* const kLibBody =
    "package body Lib is\n"
    "   procedure P (A : Integer; B : Integer := 2; C : Integer := 3) is\n"
    "   begin\n"
    "      null;\n"
    "   end P;\n"
    "   procedure Q (X : Integer := 0) is\n"
    "   begin\n"
    "      null;\n"
    "   end Q;\n"
    "   function F (X : Integer; Y : Integer := 5) return Integer is\n"
    "   begin\n"
    "      return X + Y;\n"
    "   end F;\n"
    "   task body Server is\n"
    "   begin\n"
    "      accept E (V : Integer; W : Boolean := False);\n"
    "   end Server;\n"
    "end Lib;\n";

using Case = Compiled_Repair_View::Main_Case;

std::string Main(const std::string& Statements) {
  return "with Lib; use Lib;\nprocedure Main is\n   N : Integer := 0;\nbegin\n" + Statements + "end Main;\n";
}

TEST(DefaultParameters, Cases) {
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
  Compiled_Repair_View::Check_Main_Cases(cases, {{"lib.1.ada", kLib}, {"lib.2.ada", kLibBody}});
}

}  // namespace
