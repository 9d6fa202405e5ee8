// Calls in prefixed notation (Obj.Op (X), in units that ask for Ada 2005):
// the object before the dot gives the first formal, the written actuals the
// formals after it. Whole runs of the command on a compiled view; the
// rewritten view is compiled.
#include <gtest/gtest.h>

#include "repairs/local/compiled_repair_view.h"

namespace {

const char* const kShapes =
    "pragma Ada_05;\n"
    "package Shapes is\n"
    "   type Shape is tagged record\n"
    "      Size : Integer := 0;\n"
    "   end record;\n"
    "   function Area (S : Shape; Scale : Integer := 1) return Integer;\n"
    "   procedure Grow (S : in out Shape; By : Integer; Times : Integer := 1);\n"
    "   function Scaled (S : Shape'Class; K : Integer) return Integer;\n"
    "   function Get (Size : Integer) return Shape'Class;\n"
    "   type Square is new Shape with null record;\n"
    "end Shapes;\n";

const char* const kShapesBody =
    "pragma Ada_05;\n"
    "package body Shapes is\n"
    "   function Area (S : Shape; Scale : Integer := 1) return Integer is\n"
    "   begin\n"
    "      return S.Size * Scale;\n"
    "   end Area;\n"
    "   procedure Grow (S : in out Shape; By : Integer; Times : Integer := 1) is\n"
    "   begin\n"
    "      S.Size := S.Size + By * Times;\n"
    "   end Grow;\n"
    "   function Scaled (S : Shape'Class; K : Integer) return Integer is\n"
    "   begin\n"
    "      return S.Area * K;\n"
    "   end Scaled;\n"
    "   function Get (Size : Integer) return Shape'Class is\n"
    "   begin\n"
    "      return Shape'(Size => Size);\n"
    "   end Get;\n"
    "end Shapes;\n";

// A unit that asks for Ada 2005, with a protected object of its own (the
// object before the dot of a protected operation's call is no parameter).
std::string Main(const std::string& Statements) {
  return "pragma Ada_05;\n"
         "with Shapes;\n"
         "procedure Main is\n"
         "   S : Shapes.Shape;\n"
         "   Q : Shapes.Square;\n"
         "   N : Integer := 0;\n"
         "   protected Counter is\n"
         "      procedure Add (By : Integer; Times : Integer := 1);\n"
         "   private\n"
         "      Total : Integer := 0;\n"
         "   end Counter;\n"
         "   protected body Counter is\n"
         "      procedure Add (By : Integer; Times : Integer := 1) is\n"
         "      begin\n"
         "         Total := Total + By * Times;\n"
         "      end Add;\n"
         "   end Counter;\n"
         "begin\n" +
         Statements + "end Main;\n";
}

using Case = Compiled_Repair_View::Unit_Case;

TEST(PrefixedCalls, Cases) {
  const std::vector<Case> cases = {
      {"the written actuals of prefixed calls name the formals after the first; a call through the package "
       "and a protected operation's call name all of theirs",
       {"-Name_Parameter_Associations"},
       Main("   S.Grow (2);\n   Q.Grow (N, 3);\n   Counter.Add (N);\n"
            "   N := S.Area (3) + Q.Area + S.Scaled (N) + Shapes.Area (S, 2) + Shapes.Get (1).Area (N);\n"),
       Main("   S.Grow (By => 2);\n   Q.Grow (By => N, Times => 3);\n   Counter.Add (By => N);\n"
            "   N := S.Area (Scale => 3) + Q.Area + S.Scaled (K => N) + Shapes.Area (S => S, Scale => 2)"
            " + Shapes.Get (Size => 1).Area (Scale => N);\n"),
       {}},
      {"defaults are written for the formals that neither the object nor the actuals give",
       {"-Add_Default_Parameters"},
       Main("   S.Grow (2);\n   Q.Grow (N, 3);\n   Counter.Add (N);\n"
            "   N := S.Area (3) + Q.Area + S.Scaled (N) + Shapes.Area (S) + Shapes.Get (1).Area;\n"),
       Main("   S.Grow (2, Times => 1);\n   Q.Grow (N, 3);\n   Counter.Add (N, Times => 1);\n"
            "   N := S.Area (3) + Q.Area(Scale => 1) + S.Scaled (N) + Shapes.Area (S, Scale => 1)"
            " + Shapes.Get (1).Area(Scale => 1);\n"),
       {}},
  };
  Compiled_Repair_View::Check_Unit_Cases(cases, "main.2.ada", {{"shapes.1.ada", kShapes}, {"shapes.2.ada", kShapesBody}});
}

}  // namespace
