// A small compiled program in a view, for the library and semantic tests:
// a package with a body, a subunit and a child unit, a generic and its
// instances, overloaded subprograms, a derived type that inherits
// operations, renamings, a private type and its full view, a deferred
// constant, user-defined and predefined operators, a task entry and the
// ambiguous forms F (X), bare names and call statements (an entry family
// among them).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "asis/xref/ada_fixture.h"
#include "fixtures/compiled_units.h"

namespace Program_View {

// (file name, text) of every unit file of the view.
inline const std::vector<std::pair<std::string, std::string>>& Units() {
  static const std::vector<std::pair<std::string, std::string>> units = {
      {"shapes.1.ada",
       "package Shapes is\n"
       "   type Color is (Red, Green, Blue);\n"
       "   type Point is record\n"
       "      X, Y : Integer := 0;\n"
       "   end record;\n"
       "   function \"+\" (L, R : Point) return Point;\n"
       "   function Area (P : Point) return Integer;\n"
       "   function Area (C : Color) return Integer;\n"
       "   procedure Move (P : in out Point; D : Integer);\n"
       "   function Origin return Point;\n"
       "   type Grid is array (1 .. 10) of Color;\n"
       "   type Counter is private;\n"
       "   Zero : constant Counter;\n"
       "private\n"
       "   type Counter is new Integer;\n"
       "   Zero : constant Counter := 0;\n"
       "end Shapes;\n"},
      {"shapes.2.ada",
       "package body Shapes is\n"
       "   function \"+\" (L, R : Point) return Point is\n"
       "   begin\n"
       "      return (L.X + R.X, L.Y + R.Y);\n"
       "   end \"+\";\n"
       "   function Area (P : Point) return Integer is\n"
       "   begin\n"
       "      return P.X * P.Y;\n"
       "   end Area;\n"
       "   function Area (C : Color) return Integer is\n"
       "   begin\n"
       "      return Color'Pos (C);\n"
       "   end Area;\n"
       "   procedure Move (P : in out Point; D : Integer) is separate;\n"
       "   function Origin return Point is\n"
       "   begin\n"
       "      return (0, 0);\n"
       "   end Origin;\n"
       "end Shapes;\n"},
      {"shapes.move.2.ada",
       "separate (Shapes)\n"
       "procedure Move (P : in out Point; D : Integer) is\n"
       "begin\n"
       "   P.X := P.X + D;\n"
       "end Move;\n"},
      {"shapes.extra.1.ada",
       "package Shapes.Extra is\n"
       "   type Point3 is new Point;\n"
       "   function Twice (P : Point3) return Point3;\n"
       "end Shapes.Extra;\n"},
      {"shapes.extra.2.ada",
       "package body Shapes.Extra is\n"
       "   function Twice (P : Point3) return Point3 is\n"
       "   begin\n"
       "      return P + P;\n"
       "   end Twice;\n"
       "end Shapes.Extra;\n"},
      {"stacks.1.ada",
       "generic\n"
       "   type Item is private;\n"
       "package Stacks is\n"
       "   procedure Push (X : Item);\n"
       "   function Depth return Natural;\n"
       "end Stacks;\n"},
      {"stacks.2.ada",
       "package body Stacks is\n"
       "   Count : Natural := 0;\n"
       "   procedure Push (X : Item) is\n"
       "      pragma Unreferenced (X);\n"
       "   begin\n"
       "      Count := Count + 1;\n"
       "   end Push;\n"
       "   function Depth return Natural is\n"
       "   begin\n"
       "      return Count;\n"
       "   end Depth;\n"
       "end Stacks;\n"},
      {"user.2.ada",
       "with Shapes; use Shapes;\n"
       "with Shapes.Extra;\n"
       "with Stacks;\n"
       "with Ada.Text_IO;\n"
       "procedure User is\n"
       "   package Int_Stacks is new Stacks (Integer);\n"
       "   package IO renames Ada.Text_IO;\n"
       "   subtype Small is Integer range 1 .. 2;\n"
       "   P : Point := Origin;\n"
       "   Q : Shapes.Extra.Point3;\n"
       "   G : Grid := (others => Red);\n"
       "   C : Color := Green;\n"
       "   N : Integer := Int_Stacks.Depth;\n"
       "   R : Point renames P;\n"
       "   F : Float := Float (N);\n"
       "   Ch : Character := 'A';\n"
       "   procedure Go (X : Integer) renames Int_Stacks.Push;\n"
       "   procedure Again (X : Integer) renames Go;\n"
       "   task T is\n"
       "      entry E (X : Integer);\n"
       "   end T;\n"
       "   task body T is\n"
       "   begin\n"
       "      accept E (X : Integer) do\n"
       "         N := X;\n"
       "      end E;\n"
       "   end T;\n"
       "begin\n"
       "   P := P + R;\n"
       "   N := N + Area (P) + Area (C);\n"
       "   Move (R, 2);\n"
       "   Q := Shapes.Extra.Twice (Q);\n"
       "   Shapes.Extra.Move (Q, 1);\n"
       "   C := G (3);\n"
       "   G (Small) := G (3 .. 4);\n"
       "   Int_Stacks.Push (N);\n"
       "   Again (N);\n"
       "   T.E (N);\n"
       "   IO.Put_Line (Integer'Image (N) & Ch);\n"
       "   if C = Blue and then N > Integer (F) then\n"
       "      C := Color'Succ (Red);\n"
       "   end if;\n"
       "   N := Shapes.Area (Origin);\n"
       "end User;\n"},
      {"families.2.ada",
       "procedure Families is\n"
       "   type Level is (Low, High);\n"
       "   task Server is\n"
       "      entry Serve (Level) (Code : Integer);\n"
       "   end Server;\n"
       "   task body Server is\n"
       "   begin\n"
       "      accept Serve (High) (Code : Integer) do\n"
       "         null;\n"
       "      end Serve;\n"
       "   end Server;\n"
       "begin\n"
       "   Server.Serve (High) (1);\n"
       "end Families;\n"},
  };
  return units;
}

// Writes the view "prog.wrk" into Dir and compiles it with the compile
// command (or, with Compile false, only writes it); sets View to the view's
// path. The compiler's output when the compile fails.
inline ::testing::AssertionResult Build(const Ada_Fixture::Temp_Dir& Dir, std::string& View, bool Compile = true) {
  View = Dir / "prog.wrk";
  if (Compile) return Compiled_Units::Compile(View, Units());
  for (const auto& [name, text] : Units()) Ada_Fixture::Write(View + "/" + name, text);
  return ::testing::AssertionSuccess();
}

// The view compiled once for a whole suite and opened as a library of the
// suite's own (see fixtures/compiled_units.h).
template <typename Test_Suite>
class Suite : public Compiled_Units::Library_Suite<Test_Suite> {
 public:
  static Compiled_Units::Units Sources() { return Units(); }
};

}  // namespace Program_View
