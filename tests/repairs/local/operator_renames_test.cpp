// Renamings of operators that only a use clause makes visible, through whole
// runs of the command on a compiled view; the rewritten units are compiled
// again.
#include <gtest/gtest.h>

#include "repairs/local/compiled_repair_view.h"

namespace {

using Compiled_Repair_View::Compiled_View;
using Lines = std::vector<std::string>;

const char* const kMoney =
    "package Money is\n"
    "   type Cents is range 0 .. 1_000_000;\n"
    "   type Flags is array (1 .. 4) of Boolean;\n"
    "   function \"+\" (Left, Right : Cents) return Cents;\n"
    "   function \"<\" (Left : Cents; Right : Integer) return Boolean;\n"
    "   function \"-\" (Right : Cents) return Cents;\n"
    "   function \"not\" (Right : Flags) return Flags;\n"
    "   function \"=\" (Left, Right : Flags) return Boolean;\n"
    "end Money;\n";

const char* const kMoneyBody =
    "package body Money is\n"
    "   function \"+\" (Left, Right : Cents) return Cents is\n"
    "   begin\n"
    "      return Cents (Integer (Left) + Integer (Right));\n"
    "   end \"+\";\n"
    "   function \"<\" (Left : Cents; Right : Integer) return Boolean is\n"
    "   begin\n"
    "      return Integer (Left) < Right;\n"
    "   end \"<\";\n"
    "   function \"-\" (Right : Cents) return Cents is\n"
    "   begin\n"
    "      return Right;\n"
    "   end \"-\";\n"
    "   function \"not\" (Right : Flags) return Flags is\n"
    "   begin\n"
    "      return Right;\n"
    "   end \"not\";\n"
    "   function \"=\" (Left, Right : Flags) return Boolean is\n"
    "   begin\n"
    "      return Left (1) = Right (1);\n"
    "   end \"=\";\n"
    "   X : Cents := 1 + 2;\n"
    "   Y : Cents := X + X;\n"
    "end Money;\n";

TEST(OperatorRenames, OperatorsOfOtherUnitsAreRenamedOncePerUnit) {
  Compiled_View view;
  view.Unit("money.1.ada", kMoney);
  const std::string body = view.Unit("money.2.ada", kMoneyBody);
  const std::string p = view.Unit("p.2.ada",
                                  "with Money; use Money;\n"
                                  "procedure P is\n"
                                  "\n"
                                  "   -- the sum\n"
                                  "   S : Cents := 0;\n"
                                  "   F : Flags := (others => False);\n"
                                  "   N : Integer := 1;\n"
                                  "begin\n"
                                  "   S := S + S;\n"
                                  "   S := S + (S + S);\n"
                                  "   S := \"+\" (S, S);\n"
                                  "   if S < N and then F /= not F then\n"
                                  "      S := -S;\n"
                                  "   end if;\n"
                                  "   N := N + 1;\n"
                                  "end P;\n");
  const std::string q = view.Unit("q.2.ada",
                                  "with Money; use Money;\n"
                                  "procedure Q is\n"
                                  "   S : Cents := 5;\n"
                                  "begin\n"
                                  "   S := S + S;\n"
                                  "end Q;\n");
  EXPECT_EQ(view.Run({"-Announce_Updates", "-Add_Operator_Renames"}),
            (Lines{"--- Adding rename for operator +, line 9", "--- Adding rename for operator <, line 12",
                   "--- Adding rename for operator /=, line 12", "--- Adding rename for operator not, line 12",
                   "--- Adding rename for operator -, line 13", "--- Adding rename for operator +, line 5"}));
  EXPECT_EQ(view.Rewritten(body), "");
  // Every unit that calls the operator gets its own renaming.
  EXPECT_EQ(view.Rewritten(q),
            "with Money; use Money;\n"
            "procedure Q is\n"
            "function \"+\"(Left : in Money.Cents;Right : in Money.Cents) return Money.Cents renames Money.\"+\";\n"
            "   S : Cents := 5;\n"
            "begin\n"
            "   S := S + S;\n"
            "end Q;\n");
  EXPECT_EQ(view.Rewritten(p),
            "with Money; use Money;\n"
            "procedure P is\n"
            "function \"+\"(Left : in Money.Cents;Right : in Money.Cents) return Money.Cents renames Money.\"+\";\n"
            "function \"<\"(Left : in Money.Cents;Right : in Integer) return Boolean renames Money.\"<\";\n"
            "function \"=\" (Left : in Money.Flags;Right : in Money.Flags) return Boolean renames Money.\"=\";\n"
            "function \"not\"(Right : in Money.Flags) return Money.Flags renames Money.\"not\";\n"
            "function \"-\"(Left : in Money.Cents) return Money.Cents renames Money.\"-\";\n"
            "\n"
            "   -- the sum\n"
            "   S : Cents := 0;\n"
            "   F : Flags := (others => False);\n"
            "   N : Integer := 1;\n"
            "begin\n"
            "   S := S + S;\n"
            "   S := S + (S + S);\n"
            "   S := \"+\" (S, S);\n"
            "   if S < N and then F /= not F then\n"
            "      S := -S;\n"
            "   end if;\n"
            "   N := N + 1;\n"
            "end P;\n");
  EXPECT_TRUE(view.View_Compiles());
}

TEST(OperatorRenames, UnitsWithoutDeclarativeItemsAndEffortOnly) {
  Compiled_View view;
  view.Unit("money.1.ada", kMoney);
  view.Unit("money.2.ada", kMoneyBody);
  const std::string spec = view.Unit("r.1.ada",
                                     "with Money; use Money;\n"
                                     "function R (S : Cents) return Cents;\n");
  const std::string body = view.Unit("r.2.ada",
                                     "with Money; use Money;\n"
                                     "function R (S : Cents) return Cents is\n"
                                     "begin\n"
                                     "   return S + S;\n"
                                     "end R;\n");
  EXPECT_EQ(view.Run({"-Effort_Only", "-Add_Operator_Renames"}), Lines{"+++ Adding rename for operator +, line 4"});
  EXPECT_EQ(view.Rewritten(spec), "");
  EXPECT_EQ(view.Rewritten(body), "");
  EXPECT_EQ(view.Run({"-Add_Operator_Renames"}), Lines{});
  EXPECT_EQ(view.Rewritten(body),
            "with Money; use Money;\n"
            "function R (S : Cents) return Cents is\n"
            "function \"+\"(Left : in Money.Cents;Right : in Money.Cents) return Money.Cents renames Money.\"+\";\n"
            "begin\n"
            "   return S + S;\n"
            "end R;\n");
  EXPECT_TRUE(view.View_Compiles());
}

}  // namespace
