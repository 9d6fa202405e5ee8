// Parameter modes made explicit, through whole runs of the command; every
// rewritten view is compiled.
#include <gtest/gtest.h>

#include "repairs/local/local_repair_fixture.h"

namespace {

using Local_Repair_Fixture::Repair_View;
using Lines = std::vector<std::string>;

TEST(ParameterModeRepairs, MissingModesBecomeIn) {
  Repair_View view;
  const std::string spec = view.Unit("p.1.ada",
                                     "package P is\n"
                                     "   procedure Q (A : Integer; B : in Integer; C : out Integer;\n"
                                     "                D : in out Integer; E : access Integer);\n"
                                     "   function F (X, Y : Float := 0.0) return Float;\n"
                                     "   type Action is access procedure (Code : Natural);\n"
                                     "   generic\n"
                                     "      with function Less (L : Integer; R : in Integer) return Boolean;\n"
                                     "   procedure G;\n"
                                     "   task T is\n"
                                     "      entry Start (Count : Positive);\n"
                                     "   end T;\n"
                                     "end P;\n");
  EXPECT_EQ(view.Run({"-Announce_Updates", "-Add_Parameter_Modes"}),
            (Lines{"--- Parameter A : Integer has mode missing, line 2",
                   "--- Parameter X, Y : Float := 0.0 has mode missing, line 4",
                   "--- Parameter Code : Natural has mode missing, line 5",
                   "--- Parameter L : Integer has mode missing, line 7",
                   "--- Parameter Count : Positive has mode missing, line 10"}));
  EXPECT_EQ(view.Rewritten(spec),
            "package P is\n"
            "   procedure Q (A :  in Integer; B : in Integer; C : out Integer;\n"
            "                D : in out Integer; E : access Integer);\n"
            "   function F (X, Y :  in Float := 0.0) return Float;\n"
            "   type Action is access procedure (Code :  in Natural);\n"
            "   generic\n"
            "      with function Less (L :  in Integer; R : in Integer) return Boolean;\n"
            "   procedure G;\n"
            "   task T is\n"
            "      entry Start (Count :  in Positive);\n"
            "   end T;\n"
            "end P;\n");
  EXPECT_TRUE(view.View_Compiles());
}

TEST(ParameterModeRepairs, BodyAndSpecificationStayConformant) {
  Repair_View view;
  const std::string spec = view.Unit("p.1.ada", "package P is\n   procedure Q (A : Integer);\nend P;\n");
  const std::string body = view.Unit("p.2.ada",
                                     "package body P is\n"
                                     "   procedure Q (A : Integer) is\n"
                                     "   begin\n"
                                     "      null;\n"
                                     "   end Q;\n"
                                     "end P;\n");
  EXPECT_EQ(view.Run({"-Add_Parameter_Modes"}), Lines{});
  EXPECT_EQ(view.Rewritten(spec), "package P is\n   procedure Q (A :  in Integer);\nend P;\n");
  EXPECT_EQ(view.Rewritten(body),
            "package body P is\n"
            "   procedure Q (A :  in Integer) is\n"
            "   begin\n"
            "      null;\n"
            "   end Q;\n"
            "end P;\n");
  EXPECT_TRUE(view.View_Compiles());
}

}  // namespace
