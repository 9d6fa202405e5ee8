// Re-raise statements in handlers of one named exception, through a whole
// run of the command, the rewritten unit compiled.
#include <gtest/gtest.h>

#include "repairs/local/compiled_repair_view.h"

namespace {

using Case = Compiled_Repair_View::Unit_Case;

TEST(RaiseRepairs, Cases) {
  const Case cases[] = {
      {"re-raises name their handler's only exception; handlers of several exceptions, others and nested "
       "bodies stay",
       {"-Announce_Updates", "-Make_Raises_Explicit"},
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
       "end P;\n",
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
       "end P;\n",
       {"--- Non-explicit raise statement, line 8", "--- Non-explicit raise statement, line 11",
        "--- Non-explicit raise statement, line 16"}},
      {"effort only reports and writes nothing",
       {"-Effort_Only", "-Make_Raises_Explicit"},
       "procedure P is\nbegin\n   null;\nexception\n   when Constraint_Error =>\n      raise;\nend P;\n",
       "",
       {"+++ Non-explicit raise statement, line 6"}},
      // A re-raise inside a block of the handler that declares an exception
      // of the same name would raise that one instead: it stays a re-raise.
      {"a hidden exception name is not written",
       {"-Make_Raises_Explicit"},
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
       "end P;\n",
       "",
       {"!!! Non-explicit raise statement, line 10. Left unchanged: Error does not name the handled "
        "exception here"}},
  };
  // Each source is a procedure body P, hence the one unit name for all cases; a new case has to
  // define P as well.
  Compiled_Repair_View::Check_Unit_Cases(cases, "p.2.ada");
}

}  // namespace
