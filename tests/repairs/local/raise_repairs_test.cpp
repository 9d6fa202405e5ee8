// Re-raise statements in handlers of one named exception, through a whole
// run of the command, the rewritten unit compiled.
#include <gtest/gtest.h>

#include "repairs/local/compiled_repair_view.h"

namespace {

using Repair_View = Compiled_Repair_View::Compiled_View;
using Lines = std::vector<std::string>;

TEST(RaiseRepairs, ReRaisesNameTheirHandlersOnlyException) {
  Repair_View view;
  const std::string unit = view.Unit(
      "p.2.ada",
      "with Ada.IO_Exceptions;\n"
      "procedure P (N : in out Integer) is\n"
      "begin\n"
      "   N := N + 1;\n"
      "exception\n"
      "   when Constraint_Error =>\n"
      "      N := 0;\n"
      "      raise;\n"
      "   when Ada.IO_Exceptions.End_Error =>\n"
      "      begin\n"
      "         raise;\n"
      "      end;\n"
      "   when Program_Error | Storage_Error =>\n"
      "      raise;\n"
      "   when Tasking_Error =>\n"
      "      <<Again>> raise;\n"
      "      declare\n"
      "         procedure Q is\n"
      "         begin\n"
      "            N := 1;\n"
      "         exception\n"
      "            when others =>\n"
      "               raise;\n"
      "         end Q;\n"
      "      begin\n"
      "         Q;\n"
      "         raise Program_Error;\n"
      "      end;\n"
      "   when others =>\n"
      "      raise;\n"
      "end P;\n");
  EXPECT_EQ(view.Run({"-Announce_Updates", "-Make_Raises_Explicit"}),
            (Lines{"--- Non-explicit raise statement, line 8", "--- Non-explicit raise statement, line 11",
                   "--- Non-explicit raise statement, line 16"}));
  EXPECT_EQ(view.Rewritten(unit),
            "with Ada.IO_Exceptions;\n"
            "procedure P (N : in out Integer) is\n"
            "begin\n"
            "   N := N + 1;\n"
            "exception\n"
            "   when Constraint_Error =>\n"
            "      N := 0;\n"
            "      raise Constraint_Error;\n"
            "\n"
            "   when Ada.IO_Exceptions.End_Error =>\n"
            "      begin\n"
            "         raise Ada.IO_Exceptions.End_Error;\n"
            "\n"
            "      end;\n"
            "   when Program_Error | Storage_Error =>\n"
            "      raise;\n"
            "   when Tasking_Error =>\n"
            "      <<Again>> raise Tasking_Error;\n"
            "\n"
            "      declare\n"
            "         procedure Q is\n"
            "         begin\n"
            "            N := 1;\n"
            "         exception\n"
            "            when others =>\n"
            "               raise;\n"
            "         end Q;\n"
            "      begin\n"
            "         Q;\n"
            "         raise Program_Error;\n"
            "      end;\n"
            "   when others =>\n"
            "      raise;\n"
            "end P;\n");
  EXPECT_TRUE(view.View_Compiles());
}

TEST(RaiseRepairs, EffortOnlyReportsAndWritesNothing) {
  Repair_View view;
  const std::string unit = view.Unit(
      "p.2.ada", "procedure P is\nbegin\n   null;\nexception\n   when Constraint_Error =>\n      raise;\nend P;\n");
  EXPECT_EQ(view.Run({"-Effort_Only", "-Make_Raises_Explicit"}), Lines{"+++ Non-explicit raise statement, line 6"});
  EXPECT_EQ(view.Rewritten(unit), "");
}

// A re-raise inside a block of the handler that declares an exception of
// the same name would raise that one instead: it stays a re-raise.
TEST(RaiseRepairs, AHiddenExceptionNameIsNotWritten) {
  Repair_View view;
  const std::string unit = view.Unit("p.2.ada",
                                     "procedure P is\n"
                                     "   Error : exception;\n"
                                     "begin\n"
                                     "   raise Error;\n"
                                     "exception\n"
                                     "   when Error =>\n"
                                     "      declare\n"
                                     "         Error : exception;\n"
                                     "      begin\n"
                                     "         raise;\n"
                                     "      end;\n"
                                     "end P;\n");
  EXPECT_EQ(view.Run({"-Make_Raises_Explicit"}),
            Lines{"!!! Non-explicit raise statement, line 10. Left unchanged: Error does not name the handled "
                  "exception here"});
  EXPECT_EQ(view.Rewritten(unit), "");
}

}  // namespace
