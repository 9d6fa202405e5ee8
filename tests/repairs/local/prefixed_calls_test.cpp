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
    "   function Default return Shape'Class;\n"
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
    "   function Default return Shape'Class is\n"
    "   begin\n"
    "      return Shape'(Size => 1);\n"
    "   end Default;\n"
    "end Shapes;\n";

// A unit that asks for Ada 2005, with a protected object of its own (the
// object before the dot of a protected operation's call is no parameter)
// and Declarations.
std::string Main(const std::string& Declarations, const std::string& Statements) {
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
         "   end Counter;\n" +
         Declarations + "begin\n" +
         Statements + "end Main;\n";
}

// A function whose body calls a function of its own through an expanded
// name, and the same with the actual named.
const char* const kTotal =
    "   function Total (Base : Integer) return Integer is\n"
    "      function Part (K : Integer) return Integer is\n"
    "      begin\n"
    "         return K + Base;\n"
    "      end Part;\n"
    "   begin\n"
    "      return Total.Part (Base);\n"
    "   end Total;\n";
const char* const kTotalNamed =
    "   function Total (Base : Integer) return Integer is\n"
    "      function Part (K : Integer) return Integer is\n"
    "      begin\n"
    "         return K + Base;\n"
    "      end Part;\n"
    "   begin\n"
    "      return Total.Part (K => Base);\n"
    "   end Total;\n";

using Case = Compiled_Repair_View::Unit_Case;

TEST(PrefixedCalls, Cases) {
  const std::vector<Case> cases = {
      {"the written actuals of prefixed calls name the formals after the first; a call through the package "
       "and a protected operation's call name all of theirs",
       {"-Name_Parameter_Associations"},
       Main("", "   S.Grow (2);\n   Q.Grow (N, 3);\n   Counter.Add (N);\n"
                "   N := S.Area (3) + Q.Area + S.Scaled (N) + Shapes.Area (S, 2) + Shapes.Get (1).Area (N);\n"
                "   N := Shapes.Default.Area (2);\n"),
       Main("", "   S.Grow (By => 2);\n   Q.Grow (By => N, Times => 3);\n   Counter.Add (By => N);\n"
                "   N := S.Area (Scale => 3) + Q.Area + S.Scaled (K => N) + Shapes.Area (S => S, Scale => 2)"
                " + Shapes.Get (Size => 1).Area (Scale => N);\n"
                "   N := Shapes.Default.Area (Scale => 2);\n"),
       {}},
      {"the name of an enclosing function before the dot makes an expanded name",
       {"-Name_Parameter_Associations"},
       Main(kTotal, "   N := Total (1);\n"),
       Main(kTotalNamed, "   N := Total (Base => 1);\n"),
       {}},
      {"defaults are written for the formals that neither the object nor the actuals give",
       {"-Add_Default_Parameters"},
       Main("", "   S.Grow (2);\n   Q.Grow (N, 3);\n   Counter.Add (N);\n"
                "   N := S.Area (3) + Q.Area + S.Scaled (N) + Shapes.Area (S) + Shapes.Get (1).Area;\n"),
       Main("", "   S.Grow (2, Times => 1);\n   Q.Grow (N, 3);\n   Counter.Add (N, Times => 1);\n"
                "   N := S.Area (3) + Q.Area(Scale => 1) + S.Scaled (N) + Shapes.Area (S, Scale => 1)"
                " + Shapes.Get (1).Area(Scale => 1);\n"),
       {}},
  };
  Compiled_Repair_View::Check_Unit_Cases(cases, "main.2.ada",
                                         {{"shapes.1.ada", kShapes}, {"shapes.2.ada", kShapesBody}});
}

// The object before the dot is passed to the first formal: an in out
// parameter used there is set when that formal is in out, and only read
// when it is in.
TEST(PrefixedCalls, ObjectModes) {
  const Compiled_Repair_View::Files_Case cases[] = {
      {"a parameter given to an in out formal by the dot stays in out",
       {"-Adjust_In_Out_Parameters"},
       {{"use_shapes.1.ada",
         "pragma Ada_05;\n"
         "with Shapes;\n"
         "package Use_Shapes is\n"
         "   procedure Touch (S : in out Shapes.Shape);\n"
         "   procedure Look (S : in out Shapes.Shape; N : out Integer);\n"
         "end Use_Shapes;\n"},
        {"use_shapes.2.ada",
         "pragma Ada_05;\n"
         "package body Use_Shapes is\n"
         "   procedure Touch (S : in out Shapes.Shape) is\n"
         "   begin\n"
         "      S.Grow (1);\n"
         "   end Touch;\n"
         "   procedure Look (S : in out Shapes.Shape; N : out Integer) is\n"
         "   begin\n"
         "      N := S.Area;\n"
         "   end Look;\n"
         "end Use_Shapes;\n"}},
       {{"use_shapes.1.ada",
         "pragma Ada_05;\n"
         "with Shapes;\n"
         "package Use_Shapes is\n"
         "   procedure Touch (S : in out Shapes.Shape);\n"
         "   procedure Look (S :  in Shapes.Shape; N : out Integer);\n"
         "end Use_Shapes;\n"}}},
  };
  Compiled_Repair_View::Check_Files_Cases(cases, {{"shapes.1.ada", kShapes}, {"shapes.2.ada", kShapesBody}});
}

// A call of an operation that a derived type inherits, with X'Access of
// an object of the derived type for the parent's access parameter: the
// call means the derived type's operation, so no prefix of the parent's
// package is written for it (the parent's would not take the actual).
TEST(PrefixedCalls, InheritedThroughAccessParameter) {
  const std::vector<Case> cases = {
      {"an inherited operation called with X'Access keeps its derived type's meaning",
       {"-Qualify_References"},
       "pragma Ada_05;\n"
       "package body Derived is\n"
       "   procedure Run (X : in out D) is\n"
       "   begin\n"
       "      Report (X'Access, \"m\");\n"
       "      X.Report (\"n\");\n"
       "   end Run;\n"
       "end Derived;\n",
       "",
       {}},
  };
  Compiled_Repair_View::Check_Unit_Cases(cases, "derived.2.ada",
                                         {{"base.1.ada",
                                           "package Base is\n"
                                           "   type T is tagged null record;\n"
                                           "   procedure Report (R : access T; Msg : String);\n"
                                           "end Base;\n"},
                                          {"base.2.ada",
                                           "package body Base is\n"
                                           "   procedure Report (R : access T; Msg : String) is\n"
                                           "   begin\n"
                                           "      null;\n"
                                           "   end Report;\n"
                                           "end Base;\n"},
                                          {"derived.1.ada",
                                           "pragma Ada_05;\n"
                                           "with Base; use Base;\n"
                                           "package Derived is\n"
                                           "   type D is new T with null record;\n"
                                           "   procedure Run (X : in out D);\n"
                                           "end Derived;\n"}});
}

}  // namespace
