// Boolean "and" and "or" turned into "and then" and "or else", through
// whole runs of the command on a compiled view; the rewritten view is
// compiled.
#include <gtest/gtest.h>

#include "repairs/local/compiled_repair_view.h"

namespace {

using Case = Compiled_Repair_View::Unit_Case;

// A procedure with operands of every kind and the statements Statements.
std::string Unit(const std::string& Statements) {
  return "procedure P (A, B, C : in out Boolean) is\n"
         "   type Word is mod 256;\n"
         "   type Bits is array (1 .. 4) of Boolean;\n"
         "   type Flag is new Boolean;\n"
         "   W : Word := 7;\n"
         "   X, Y : Bits := (others => True);\n"
         "   F : Flag := True;\n"
         "begin\n" +
         Statements + "end P;\n";
}

// A procedure declaring a user-defined "or" that overrides a derived
// Boolean type's and an "and" for Boolean itself, and calling both, then
// the statements Statements.
std::string User_Operators(const std::string& Statements) {
  return "procedure P (A, B : in out Boolean) is\n"
         "   type Vote is new Boolean;\n"
         "   V, W : Vote := True;\n"
         "   function \"or\" (L, R : Vote) return Vote is\n"
         "   begin\n"
         "      return Vote'Val (Vote'Pos (L) * Vote'Pos (R));\n"
         "   end \"or\";\n"
         "   function \"and\" (L, R : Boolean) return Boolean is\n"
         "   begin\n"
         "      return L = R;\n"
         "   end \"and\";\n"
         "begin\n"
         "   V := V or W;\n"
         "   A := A and B;\n" +
         Statements + "end P;\n";
}

TEST(ShortCircuits, Cases) {
  const Case cases[] = {
      {"and and or of Boolean operands get their short-circuit forms; operands and blanks stay",
       {"-Announce_Updates", "-Add_Short_Circuits"},
       Unit("   if A and B then\n      C := A   or (B);\n   end if;\n"),
       Unit("   if A and then B then\n      C := A   or else (B);\n   end if;\n"),
       {"--- AND operator not short curcuit, line 9", "--- OR operator not short curcuit, line 10"}},
      {"a chain is visited twice, outer call first",
       {"-Announce_Updates", "-Add_Short_Circuits"},
       Unit("   C := A and B and C;\n"),
       Unit("   C := A and then B and then C;\n"),
       {"--- AND operator not short curcuit, line 9", "--- AND operator not short curcuit, line 9"}},
      {"a type derived from Boolean is Boolean too",
       {"-Add_Short_Circuits"},
       Unit("   F := F or Flag (A);\n"),
       Unit("   F := F or else Flag (A);\n"),
       {}},
      {"xor, not, modular and array operands and existing short circuits are left alone",
       {"-Announce_Updates", "-Add_Short_Circuits"},
       Unit("   C := A xor B;\n   C := not A;\n   W := W and 3;\n   X := X or Y;\n   C := A and then (B or else C);\n"
            "   C := \"and\" (A, B);\n"),
       "",
       {}},
      {"effort only reports and changes nothing",
       {"-Effort_Only", "-Add_Short_Circuits"},
       Unit("   C := A or B;\n"),
       "",
       {"+++ OR operator not short curcuit, line 9"}},
      // The short circuit forms always mean the predefined operations: a
      // call of a user-defined "and" or "or" is no violation.
      {"user-defined operators are left alone",
       {"-Announce_Updates", "-Add_Short_Circuits"},
       User_Operators("   A := A or B;\n"),
       User_Operators("   A := A or else B;\n"),
       {"--- OR operator not short curcuit, line 15"}},
  };
  Compiled_Repair_View::Check_Unit_Cases(cases, "p.2.ada");
}

}  // namespace
