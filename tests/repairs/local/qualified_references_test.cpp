// References made visible by use clauses qualified, and use and use type
// clauses removed, through whole runs of the command on a compiled view;
// the rewritten view is compiled.
#include <gtest/gtest.h>

#include <utility>

#include "repairs/local/compiled_repair_view.h"

namespace {

using Compiled_Repair_View::Compiled_View;
using Lines = std::vector<std::string>;
using Units = std::vector<std::pair<std::string, std::string>>;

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

struct Case {
  const char* Name;
  std::vector<std::string> Options;
  Units Sources;        // besides the library units
  Units Expected;       // rewritten texts by file; "" when not rewritten
  Lines Messages;
};

TEST(QualifiedReferences, Cases) {
  const Case cases[] = {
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
      {"use type clauses are removed with operator renames",
       {"-Announce_Updates", "-Add_Operator_Renames", "-Remove_Use_Type_Clauses"},
       {{"main.2.ada",
         "with Lib;\nprocedure Main is\n   use type Lib.Color;\nbegin\n   Lib.Show (Lib.Red);\nend Main;\n"}},
       {{"main.2.ada", "with Lib;\nprocedure Main is\n   \nbegin\n   Lib.Show (Lib.Red);\nend Main;\n"}},
       {"--- Use type clause, line 3 will be removed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Compiled_View view;
    for (const auto& [file, text] : kLib) view.Unit(file, text);
    std::vector<std::string> paths;
    for (const auto& [file, text] : c.Sources) paths.push_back(view.Unit(file, text));
    EXPECT_EQ(view.Run(c.Options), c.Messages);
    for (std::size_t i = 0; i < c.Expected.size(); ++i) {
      EXPECT_EQ(view.Rewritten(paths[i]), c.Expected[i].second) << c.Expected[i].first;
    }
    EXPECT_TRUE(view.View_Compiles());
  }
}

}  // namespace
