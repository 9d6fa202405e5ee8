// Parameter modes made explicit, through whole runs of the command; every
// rewritten view is compiled.
#include <gtest/gtest.h>

#include "repairs/local/compiled_repair_view.h"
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

TEST(ParameterModeRepairs, InOutParametersOnlyReadOrOnlySet) {
  Compiled_Repair_View::Compiled_View view;
  const std::string spec = view.Unit("p.1.ada",
                                     "package P is\n"
                                     "   procedure Read_Only (N : in out Integer; M : out Integer);\n"
                                     "   procedure Write_Only (N : in out Integer);\n"
                                     "   procedure Both (N : in out Integer);\n"
                                     "   procedure Passed_On (N : in out Integer);\n"
                                     "   procedure Unused (N : in out Integer);\n"
                                     "   procedure Pair (A, B : in out Integer);\n"
                                     "end P;\n");
  const std::string body = view.Unit("p.2.ada",
                                     "package body P is\n"
                                     "   procedure Read_Only (N : in out Integer; M : out Integer) is\n"
                                     "   begin\n"
                                     "      M := N;\n"
                                     "   end Read_Only;\n"
                                     "   procedure Write_Only (N : in out Integer) is\n"
                                     "   begin\n"
                                     "      N := 0;\n"
                                     "   end Write_Only;\n"
                                     "   procedure Both (N : in out Integer) is\n"
                                     "   begin\n"
                                     "      N := N + 1;\n"
                                     "   end Both;\n"
                                     "   procedure Passed_On (N : in out Integer) is\n"
                                     "   begin\n"
                                     "      Both (N);\n"
                                     "   end Passed_On;\n"
                                     "   procedure Unused (N : in out Integer) is\n"
                                     "   begin\n"
                                     "      null;\n"
                                     "   end Unused;\n"
                                     "   procedure Pair (A : in out Integer; B : in out Integer) is\n"
                                     "      procedure Local (X : in out Integer) is\n"
                                     "      begin\n"
                                     "         X := 1;\n"
                                     "      end Local;\n"
                                     "   begin\n"
                                     "      Local (B);\n"
                                     "      B := A + B;\n"
                                     "   end Pair;\n"
                                     "end P;\n");
  EXPECT_EQ(view.Run({"-Announce_Updates", "-Adjust_In_Out_Parameters"}),
            (Lines{"--- In out parameter P.Read_Only.N, line 2 need only be an in mode parameter",
                   "--- In out parameter P.Write_Only.N, line 6 need only be an out mode parameter",
                   "--- In out parameter P.Pair.A, line 22 need only be an in mode parameter",
                   "--- In out parameter P.Pair.Local.X, line 23 need only be an out mode parameter"}));
  EXPECT_EQ(view.Rewritten(spec),
            "package P is\n"
            "   procedure Read_Only (N :  in Integer; M : out Integer);\n"
            "   procedure Write_Only (N :  out Integer);\n"
            "   procedure Both (N : in out Integer);\n"
            "   procedure Passed_On (N : in out Integer);\n"
            "   procedure Unused (N : in out Integer);\n"
            "   procedure Pair (A :  in Integer; B :  in out Integer);\n"
            "end P;\n");
  EXPECT_EQ(view.Rewritten(body),
            "package body P is\n"
            "   procedure Read_Only (N :  in Integer; M : out Integer) is\n"
            "   begin\n"
            "      M := N;\n"
            "   end Read_Only;\n"
            "   procedure Write_Only (N :  out Integer) is\n"
            "   begin\n"
            "      N := 0;\n"
            "   end Write_Only;\n"
            "   procedure Both (N : in out Integer) is\n"
            "   begin\n"
            "      N := N + 1;\n"
            "   end Both;\n"
            "   procedure Passed_On (N : in out Integer) is\n"
            "   begin\n"
            "      Both (N);\n"
            "   end Passed_On;\n"
            "   procedure Unused (N : in out Integer) is\n"
            "   begin\n"
            "      null;\n"
            "   end Unused;\n"
            "   procedure Pair (A :  in Integer; B : in out Integer) is\n"
            "      procedure Local (X :  out Integer) is\n"
            "      begin\n"
            "         X := 1;\n"
            "      end Local;\n"
            "   begin\n"
            "      Local (B);\n"
            "      B := A + B;\n"
            "   end Pair;\n"
            "end P;\n");
  EXPECT_TRUE(view.View_Compiles());
}

}  // namespace
