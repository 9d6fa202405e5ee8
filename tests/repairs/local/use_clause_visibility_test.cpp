// What use clauses made visible stays legal, and means what it meant, once
// operators are renamed, references qualified and the clauses removed:
// where a renaming goes, the profile it declares, which operator calls
// need one, and which use clauses must stay. Whole runs of the command on
// compiled views; the rewritten units are compiled again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "repairs/local/compiled_repair_view.h"

namespace {

using Compiled_Repair_View::Units;
using Case = Compiled_Repair_View::Files_Case;
using Lines = std::vector<std::string>;

const char* const kConflictWarning =
    "!!! Qualifying references could conflict with other repairs. Check log for actual conflicts. If conflicts are "
    "present, Kestrix can be run again to perform those conflicting updates.";

std::vector<std::string> Use_Set() { return {"-Qualify_References", "-Add_Operator_Renames", "-Remove_Use_Clauses"}; }

// A generic whose instances declare a record type (predefined "="), an
// access type and a type derived from the formal.
const Units kNodes = {
    {"nodes_g.1.ada",
     "generic\n"
     "   type T is private;\n"
     "package Nodes_G is\n"
     "   type Node is record\n"
     "      V : T;\n"
     "   end record;\n"
     "   type Ptr is access all Node;\n"
     "end Nodes_G;\n"},
};

// A renaming goes after the use clause that it replaces, in the region
// that clause belongs to: a use clause of a package specification serves
// the package body too (one declarative region), so the calls of the body
// get their renaming after the clause, in the specification, and none in
// the body, where a second one would make the calls ambiguous.
TEST(UseClauseVisibility, RenamingsFollowTheClauseTheyReplace) {
  const std::vector<Case> cases = {
      {"a use clause of an instance in the private part, the operator called in the body only",
       {"-Announce_Updates", "-Add_Operator_Renames"},
       {{"sets.1.ada",
         "with Nodes_G;\n"
         "package Sets is\n"
         "   type Set is private;\n"
         "   function Same (Left, Right : Set) return Boolean;\n"
         "private\n"
         "   package Nodes is new Nodes_G (Integer);\n"
         "   use Nodes;\n"
         "   type Set is record\n"
         "      Rep : Node;\n"
         "      Next : Ptr;\n"
         "   end record;\n"
         "end Sets;\n"},
        {"sets.2.ada",
         "package body Sets is\n"
         "   function Same (Left, Right : Set) return Boolean is\n"
         "   begin\n"
         "      return Left.Rep = Right.Rep and then Left.Next /= Right.Next;\n"
         "   end Same;\n"
         "end Sets;\n"}},
       {{"sets.1.ada", "with Nodes_G;\n"
         "package Sets is\n"
         "   type Set is private;\n"
         "   function Same (Left, Right : Set) return Boolean;\n"
         "private\n"
         "   package Nodes is new Nodes_G (Integer);\n"
         "   use Nodes;\n"
         "function \"=\" (Left : in Sets.Nodes.Node;Right : in Sets.Nodes.Node) return Boolean renames Sets.Nodes.\"=\";\n"
         "function \"=\" (Left : in Sets.Nodes.Ptr;Right : in Sets.Nodes.Ptr) return Boolean renames Sets.Nodes.\"=\";\n"
         "   type Set is record\n"
         "      Rep : Node;\n"
         "      Next : Ptr;\n"
         "   end record;\n"
         "end Sets;\n"},
        {"sets.2.ada", ""}},
       {"--- Adding rename for operator =, line 4 of sets.2.ada", "--- Adding rename for operator /=, line 4 of sets.2.ada"}},
      {"the same with the use clause in the visible part, the operator called in the specification and the body, "
       "and the clauses removed",
       Use_Set(),
       {{"sets.1.ada",
         "with Nodes_G;\n"
         "package Sets is\n"
         "   package Nodes is new Nodes_G (Integer);\n"
         "   use Nodes;\n"
         "   type Set is record\n"
         "      Rep : Node;\n"
         "   end record;\n"
         "   function Same (Left, Right : Set) return Boolean;\n"
         "   Empty : constant Boolean := Node'(V => 0) = Node'(V => 1);\n"
         "end Sets;\n"},
        {"sets.2.ada",
         "package body Sets is\n"
         "   function Same (Left, Right : Set) return Boolean is\n"
         "   begin\n"
         "      return Left.Rep = Right.Rep;\n"
         "   end Same;\n"
         "end Sets;\n"}},
       {{"sets.1.ada", "with Nodes_G;\n"
         "package Sets is\n"
         "   package Nodes is new Nodes_G (Integer);\n"
         "   \n"
         "function \"=\" (Left : in Sets.Nodes.Node;Right : in Sets.Nodes.Node) return Boolean renames Sets.Nodes.\"=\";\n"
         "   type Set is record\n"
         "      Rep : Sets.Nodes.Node;\n"
         "   end record;\n"
         "   function Same (Left, Right : Set) return Boolean;\n"
         "   Empty : constant Boolean := Sets.Nodes.Node'(V => 0) = Sets.Nodes.Node'(V => 1);\n"
         "end Sets;\n"}, {"sets.2.ada", ""}},
       {kConflictWarning}},
      {"a nested package: the use clause of its specification serves its body",
       Use_Set(),
       {{"main.2.ada",
         "with Nodes_G;\n"
         "procedure Main is\n"
         "   package Nodes is new Nodes_G (Integer);\n"
         "   package Inner is\n"
         "      function Same (A, B : Nodes.Node) return Boolean;\n"
         "   private\n"
         "      use Nodes;\n"
         "   end Inner;\n"
         "   package body Inner is\n"
         "      function Same (A, B : Nodes.Node) return Boolean is\n"
         "      begin\n"
         "         return A = B;\n"
         "      end Same;\n"
         "   end Inner;\n"
         "begin\n"
         "   null;\n"
         "end Main;\n"}},
       {{"main.2.ada", "with Nodes_G;\n"
         "procedure Main is\n"
         "   package Nodes is new Nodes_G (Integer);\n"
         "   package Inner is\n"
         "      function Same (A, B : Nodes.Node) return Boolean;\n"
         "   private\n"
         "      \n"
         "function \"=\" (Left : in Main.Nodes.Node;Right : in Main.Nodes.Node) return Boolean renames Main.Nodes.\"=\";\n"
         "   end Inner;\n"
         "   package body Inner is\n"
         "      function Same (A, B : Nodes.Node) return Boolean is\n"
         "      begin\n"
         "         return A = B;\n"
         "      end Same;\n"
         "   end Inner;\n"
         "begin\n"
         "   null;\n"
         "end Main;\n"}},
       {kConflictWarning}},
      {"a use type clause in a nested procedure, of a type of a package declared in the enclosing one: after the "
       "clause, not above the package",
       {"-Add_Operator_Renames", "-Remove_Use_Type_Clauses"},
       {{"main.2.ada",
         "procedure Main is\n"
         "   package Counters is\n"
         "      type Count is range 0 .. 10;\n"
         "   end Counters;\n"
         "   procedure Inner is\n"
         "      use type Counters.Count;\n"
         "      C : Counters.Count := 1;\n"
         "   begin\n"
         "      if C = 2 then\n"
         "         C := C + 1;\n"
         "      end if;\n"
         "   end Inner;\n"
         "begin\n"
         "   Inner;\n"
         "end Main;\n"}},
       {{"main.2.ada", "procedure Main is\n"
         "   package Counters is\n"
         "      type Count is range 0 .. 10;\n"
         "   end Counters;\n"
         "   procedure Inner is\n"
         "      \n"
         "function \"=\" (Left : in Main.Counters.Count;Right : in Main.Counters.Count) return Boolean renames Main.Counters.\"=\";\n"
         "function \"+\"(Left : in Main.Counters.Count;Right : in Main.Counters.Count) return Main.Counters.Count renames Main.Counters.\"+\";\n"
         "      C : Counters.Count := 1;\n"
         "   begin\n"
         "      if C = 2 then\n"
         "         C := C + 1;\n"
         "      end if;\n"
         "   end Inner;\n"
         "begin\n"
         "   Inner;\n"
         "end Main;\n"}}},
      {"a use type clause of the same declarative part, after the package",
       {"-Add_Operator_Renames", "-Remove_Use_Type_Clauses"},
       {{"main.2.ada",
         "procedure Main is\n"
         "   N : Integer := 0;\n"
         "   package Counters is\n"
         "      type Count is range 0 .. 10;\n"
         "   end Counters;\n"
         "   use type Counters.Count;\n"
         "   C : Counters.Count := 1;\n"
         "begin\n"
         "   if C > 2 then\n"
         "      N := 1;\n"
         "   end if;\n"
         "end Main;\n"}},
       {{"main.2.ada", "procedure Main is\n"
         "   N : Integer := 0;\n"
         "   package Counters is\n"
         "      type Count is range 0 .. 10;\n"
         "   end Counters;\n"
         "   \n"
         "function \">\"(Left : in Main.Counters.Count;Right : in Main.Counters.Count) return Boolean renames Main.Counters.\">\";\n"
         "   C : Counters.Count := 1;\n"
         "begin\n"
         "   if C > 2 then\n"
         "      N := 1;\n"
         "   end if;\n"
         "end Main;\n"}}},
  };
  Compiled_Repair_View::Check_Files_Cases(cases, kNodes, Compiled_Repair_View::Messages::CHECKED);
}

}  // namespace

namespace {
// A renaming declares the formals of the operator it renames, by their
// names: once it hides that operator, a call that names a formal stays
// legal. A predefined operator's formals are Left and Right (Right alone
// for a unary one).
TEST(UseClauseVisibility, RenamingsDeclareTheRenamedFormals) {
  const std::vector<Case> cases = {
      {"an explicit unary operator, an inherited binary one, predefined ones of a derived type",
       Use_Set(),
       {{"logic.1.ada",
         "package Logic is\n"
         "   type Bit is new Boolean;\n"
         "   function \"-\" (X : Bit) return Bit;\n"
         "   type Level is range 0 .. 9;\n"
         "   function \"&\" (Low, High : Level) return Level;\n"
         "end Logic;\n"},
        {"logic.2.ada",
         "package body Logic is\n"
         "   function \"-\" (X : Bit) return Bit is\n"
         "   begin\n"
         "      return not X;\n"
         "   end \"-\";\n"
         "   function \"&\" (Low, High : Level) return Level is\n"
         "   begin\n"
         "      return Low;\n"
         "   end \"&\";\n"
         "end Logic;\n"},
        {"more.1.ada", "with Logic;\npackage More is\n   type Step is new Logic.Level;\nend More;\n"},
        {"main.2.ada",
         "with Logic, More; use Logic, More;\n"
         "procedure Main is\n"
         "   B : Bit := \"-\" (X => False);\n"
         "   C : Bit := \"not\" (Right => B);\n"
         "   S : Step := \"&\" (Low => 1, High => 2);\n"
         "   L : Level := \"+\" (Left => 1, Right => 2);\n"
         "   M : Level := \"abs\" (Right => L);\n"
         "begin\n"
         "   null;\n"
         "end Main;\n"}},
       {{"main.2.ada", "with Logic, More; \n"
         "procedure Main is\n"
         "function \"-\"(X : in Logic.Bit) return Logic.Bit renames Logic.\"-\";\n"
         "function \"not\"(Right : in Logic.Bit) return Logic.Bit renames Logic.\"not\";\n"
         "function \"&\"(Low : in More.Step;High : in More.Step) return More.Step renames More.\"&\";\n"
         "function \"+\"(Left : in Logic.Level;Right : in Logic.Level) return Logic.Level renames Logic.\"+\";\n"
         "function \"abs\"(Right : in Logic.Level) return Logic.Level renames Logic.\"abs\";\n"
         "   B : Logic.Bit := \"-\" (X => Logic.False);\n"
         "   C : Logic.Bit := \"not\" (Right => B);\n"
         "   S : More.Step := \"&\" (Low => 1, High => 2);\n"
         "   L : Logic.Level := \"+\" (Left => 1, Right => 2);\n"
         "   M : Logic.Level := \"abs\" (Right => L);\n"
         "begin\n"
         "   null;\n"
         "end Main;\n"}},
       {kConflictWarning}},
  };
  Compiled_Repair_View::Check_Files_Cases(cases);
}

// Every operator of a type that a unit calls needs its renaming, whatever
// its operands: an operator whose operands are all universal takes the
// type its context gives it (the other operand's, the target's, the
// parameter type of an attribute function). One whose context gives none
// stays universal and gets none.
TEST(UseClauseVisibility, OperatorsTypedByTheirContext) {
  const Units bytes = {
      {"bytes.1.ada",
       "package Bytes is\n"
       "   type Word is mod 2**32;\n"
       "   type Symbol is range -10 .. 10;\n"
       "   type Ratio is digits 6;\n"
       "end Bytes;\n"},
  };
  const std::vector<Case> cases = {
      {"exponentiation and mod of literals, the unary minus of an attribute's parameter",
       Use_Set(),
       {{"main.2.ada",
         "with Bytes; use Bytes;\n"
         "procedure Main is\n"
         "   V : Word := 3;\n"
         "   Total : Word := 7;\n"
         "   S : String := Symbol'Image (-1);\n"
         "   T : Symbol := Symbol'Max (-2, 1);\n"
         "   R : Ratio := 2.0 / 3.0;\n"
         "   Max : constant := 2**8 - 1;\n"
         "   N : Integer := 2**4;\n"
         "begin\n"
         "   V := V * 2**8;\n"
         "   Total := Total mod (2**16);\n"
         "end Main;\n"}},
       {{"main.2.ada", "with Bytes; \n"
         "procedure Main is\n"
         "function \"-\"(Right : in Bytes.Symbol) return Bytes.Symbol renames Bytes.\"-\";\n"
         "function \"/\"(Left : in Bytes.Ratio;Right : in Bytes.Ratio) return Bytes.Ratio renames Bytes.\"/\";\n"
         "function \"*\"(Left : in Bytes.Word;Right : in Bytes.Word) return Bytes.Word renames Bytes.\"*\";\n"
         "function \"**\"(Left : in Bytes.Word;Right : in Natural) return Bytes.Word renames Bytes.\"**\";\n"
         "function \"mod\"(Left : in Bytes.Word;Right : in Bytes.Word) return Bytes.Word renames Bytes.\"mod\";\n"
         "   V : Bytes.Word := 3;\n"
         "   Total : Bytes.Word := 7;\n"
         "   S : String := Bytes.Symbol'Image (-1);\n"
         "   T : Bytes.Symbol := Bytes.Symbol'Max (-2, 1);\n"
         "   R : Bytes.Ratio := 2.0 / 3.0;\n"
         "   Max : constant := 2**8 - 1;\n"
         "   N : Integer := 2**4;\n"
         "begin\n"
         "   V := V * 2**8;\n"
         "   Total := Total mod (2**16);\n"
         "end Main;\n"}},
       {kConflictWarning}},
  };
  Compiled_Repair_View::Check_Files_Cases(cases, bytes);
}

}  // namespace
