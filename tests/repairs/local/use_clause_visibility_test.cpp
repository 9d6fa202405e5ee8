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

// Logged once at the start of a run that combines -Qualify_References with the other repairs,
// whether or not a conflict follows. Where a case expects it, it is therefore the first message.
const char* const kConflictWarning =
    "!!! Qualifying references could conflict with other repairs. Check log for actual conflicts. If conflicts are "
    "present, Kestrix can be run again to perform those conflicting updates.";

// The three repairs work as a set. Names get their package prefix, operators get a renaming, and
// after that nothing should need the use clause any more, so it can go; where one of the first two
// fails, the clause has to stay. The set has no -Announce_Updates, so the cases that use it expect
// the conflict warning and refusals, but no lines that start with ---.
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
  // A case holds its name, the options, the files before the run, the files expected after it and,
  // in some cases, the messages. An empty expected text, as for sets.2.ada, means that the unit is
  // not rewritten. In the first case the body calls "=" for Node and "/=" for Ptr. Both are served
  // by renamings of "=", because Ada supplies the matching "/=" with it, and the two can stand
  // side by side since their parameter types differ. The messages name the line of the call in the
  // body, while the text is added to the specification.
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
      {"a generic package: the same",
       Use_Set(),
       {{"store_g.1.ada",
         "with Nodes_G;\n"
         "generic\n"
         "   type Item is private;\n"
         "package Store_G is\n"
         "   function Same (A, B : Item) return Boolean;\n"
         "private\n"
         "   package Nodes is new Nodes_G (Item);\n"
         "   use Nodes;\n"
         "end Store_G;\n"},
        {"store_g.2.ada",
         "package body Store_G is\n"
         "   function Same (A, B : Item) return Boolean is\n"
         "      X : Nodes.Node := (V => A);\n"
         "   begin\n"
         "      return X = (V => B);\n"
         "   end Same;\n"
         "end Store_G;\n"},
        {"store.1.ada", "with Store_G;\npackage Store is new Store_G (Integer);\n"}},
       {{"store_g.1.ada", "with Nodes_G;\n"
         "generic\n"
         "   type Item is private;\n"
         "package Store_G is\n"
         "   function Same (A, B : Item) return Boolean;\n"
         "private\n"
         "   package Nodes is new Nodes_G (Item);\n"
         "   \n"
         "function \"=\" (Left : in Store_G.Nodes.Node;Right : in Store_G.Nodes.Node) return Boolean renames Store_G.Nodes.\"=\";\n"
         "end Store_G;\n"}, {"store_g.2.ada", ""}},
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
      {"a use type clause in the specification of another nested package, the operators called in its body",
       {"-Add_Operator_Renames", "-Remove_Use_Type_Clauses"},
       {{"main.2.ada",
         "procedure Main is\n"
         "   package Counters is\n"
         "      type Count is range 0 .. 10;\n"
         "   end Counters;\n"
         "   package Users is\n"
         "      use type Counters.Count;\n"
         "      function Same (A, B : Counters.Count) return Boolean;\n"
         "   end Users;\n"
         "   package body Users is\n"
         "      function Same (A, B : Counters.Count) return Boolean is\n"
         "      begin\n"
         "         return A = B and A < B + 1;\n"
         "      end Same;\n"
         "   end Users;\n"
         "begin\n"
         "   null;\n"
         "end Main;\n"}},
       {{"main.2.ada",
         "procedure Main is\n"
         "   package Counters is\n"
         "      type Count is range 0 .. 10;\n"
         "   end Counters;\n"
         "   package Users is\n"
         "      \n"
         "function \"=\" (Left : in Main.Counters.Count;Right : in Main.Counters.Count) return Boolean renames "
         "Main.Counters.\"=\";\n"
         "function \"<\"(Left : in Main.Counters.Count;Right : in Main.Counters.Count) return Boolean renames "
         "Main.Counters.\"<\";\n"
         "function \"+\"(Left : in Main.Counters.Count;Right : in Main.Counters.Count) return Main.Counters.Count "
         "renames Main.Counters.\"+\";\n"
         "      function Same (A, B : Counters.Count) return Boolean;\n"
         "   end Users;\n"
         "   package body Users is\n"
         "      function Same (A, B : Counters.Count) return Boolean is\n"
         "      begin\n"
         "         return A = B and A < B + 1;\n"
         "      end Same;\n"
         "   end Users;\n"
         "begin\n"
         "   null;\n"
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
  // The cases use Nodes_G without listing it, so it has to come in through kNodes. Renamings
  // follow the order of the calls, outer call first: "A = B and A < B + 1" gives "=", "<" and "+",
  // and none for the "and", which joins two plain Booleans. An operator called in several places
  // gets one renaming, as "=" does in the second case, where the specification and the body both
  // call it. A removed clause leaves its line behind, blank but for the indentation.
  Compiled_Repair_View::Check_Files_Cases(cases, kNodes, Compiled_Repair_View::Messages::CHECKED);
}

}  // namespace

namespace {
// A renaming declares the formals of the operator it renames, by their
// names: once it hides that operator, a call that names a formal stays
// legal. A predefined operator's formals are Left and Right (Right alone
// for a unary one).
TEST(UseClauseVisibility, RenamingsDeclareTheRenamedFormals) {
  // Main calls its operators in prefix form with named parameters, so a renaming with other formal
  // names would no longer compile once it hides the original. X comes from the explicit "-" of
  // Bit. Low and High come from the "&" of Level, which Step inherits, so that renaming is taken
  // from More with Step as its type. The clause stands in front of the procedure, where no
  // declaration can follow it, so the renamings open the declarative part. The texts are compared
  // exactly: "=" has a blank before its parenthesis, the other operators have none.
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
  // False is qualified as Logic.False, because the literals of Bit are declared where Bit is
  // derived from Boolean. One clause names both packages here, so it can go only when what it
  // shows from Logic and from More is covered. No shared units are passed, as the case brings all
  // four files itself.
  Compiled_Repair_View::Check_Files_Cases(cases);
}

// Every operator of a type that a unit calls needs its renaming, whatever
// its operands: an operator whose operands are all universal takes the
// type its context gives it (the other operand's, the target's, the
// parameter type of an attribute function). One whose context gives none
// stays universal and gets none.
TEST(UseClauseVisibility, OperatorsTypedByTheirContext) {
  // A modular, a signed and a floating point type, so that literals of each kind have to find
  // their type through the context.
  const Units bytes = {
      {"bytes.1.ada",
       "package Bytes is\n"
       "   type Word is mod 2**32;\n"
       "   type Symbol is range -10 .. 10;\n"
       "   type Ratio is digits 6;\n"
       "end Bytes;\n"},
  };
  // In "V * 2**8" the left operand is a Word, which makes the power a Word too, and "**" needs a
  // renaming beside "*"; its right operand is Natural, as for any predefined integer power. In
  // Symbol'Image (-1) and Symbol'Max (-2, 1) the attribute's parameter gives the minus its type,
  // and the two calls share one renaming. The target of R does the same for "/". Max is a named
  // number, so its "**" and "-" stay universal, and the power assigned to N belongs to Integer,
  // whose operators are visible without any use clause.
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
  // The rewritten unit is compiled without the use clause, so a renaming that was forgotten shows
  // up as an operator that is not visible. A needless one would still compile; the exact
  // comparison of the text is what catches it.
  Compiled_Repair_View::Check_Files_Cases(cases, bytes);
}

}  // namespace

namespace {
// A loop whose range bounds are both universal has an Integer parameter;
// a directly visible renaming of an operator of another numeric type that
// its bounds call takes the range for that type (or leaves a nested
// operator of it invisible), where the use clause left it universal. Such
// a renaming is not written and the use clause stays; other universal
// expressions, and a loop with a typed bound, are no obstacle. A unit that
// already declares a renaming (an earlier run) gets no second one.
TEST(UseClauseVisibility, UniversalExpressionsStayUniversal) {
  // One modular type is enough: the loops below ask whether a "-" written for Word also takes hold
  // of a range that has nothing to do with Word.
  const Units bytes = {{"bytes.1.ada", "package Bytes is\n   type Word is mod 2**32;\nend Bytes;\n"}};
  const std::vector<Case> cases = {
      {"a universal loop range calls the operator",
       {"-Announce_Updates", "-Qualify_References", "-Add_Operator_Renames", "-Remove_Use_Clauses"},
       {{"main.2.ada",
         "with Bytes; use Bytes;\n"
         "procedure Main is\n"
         "   V : Word := 3;\n"
         "   Size : constant := 8;\n"
         "begin\n"
         "   for I in reverse 0 .. 256 / Size - 1 loop\n"
         "      V := V * 2;\n"
         "   end loop;\n"
         "   if V - 1 > 0 then\n"
         "      null;\n"
         "   end if;\n"
         "end Main;\n"}},
       {{"main.2.ada", "with Bytes; use Bytes;\n"
         "procedure Main is\n"
         "function \"*\"(Left : in Bytes.Word;Right : in Bytes.Word) return Bytes.Word renames Bytes.\"*\";\n"
         "function \">\"(Left : in Bytes.Word;Right : in Bytes.Word) return Boolean renames Bytes.\">\";\n"
         "   V : Bytes.Word := 3;\n"
         "   Size : constant := 8;\n"
         "begin\n"
         "   for I in reverse 0 .. 256 / Size - 1 loop\n"
         "      V := V * 2;\n"
         "   end loop;\n"
         "   if V - 1 > 0 then\n"
         "      null;\n"
         "   end if;\n"
         "end Main;\n"}},
       {kConflictWarning,
        "!!! Use clause, line 1 will be removed. Left unchanged: the operator -, line 9, cannot be renamed: the universal range, line 6, would resolve to it",
        "--- Qualifying reference Word, line 3",
        "--- Adding rename for operator *, line 7",
        "--- Adding rename for operator >, line 9",
        "!!! Could not add rename for operator -, line 9: the universal range, line 6, would resolve to it"}},
      {"a loop whose range is universal through a named number alone",
       Use_Set(),
       {{"main.2.ada",
         "with Bytes; use Bytes;\n"
         "procedure Main is\n"
         "   V : Word := 3;\n"
         "   Size : constant := 8;\n"
         "begin\n"
         "   for I in 0 .. Size - 1 loop\n"
         "      V := V - Word (I);\n"
         "   end loop;\n"
         "end Main;\n"}},
       {{"main.2.ada", "with Bytes; use Bytes;\n"
         "procedure Main is\n"
         "   V : Bytes.Word := 3;\n"
         "   Size : constant := 8;\n"
         "begin\n"
         "   for I in 0 .. Size - 1 loop\n"
         "      V := V - Bytes.Word (I);\n"
         "   end loop;\n"
         "end Main;\n"}},
       {kConflictWarning,
        "!!! Use clause, line 1 will be removed. Left unchanged: the operator -, line 7, cannot be renamed: the universal range, line 6, would resolve to it",
        "!!! Could not add rename for operator -, line 7: the universal range, line 6, would resolve to it"}},
      {"universal expressions outside loop ranges, and a loop range of the type",
       Use_Set(),
       {{"main.2.ada",
         "with Bytes; use Bytes;\n"
         "procedure Main is\n"
         "   V : Word := 3;\n"
         "   Size : constant := 8;\n"
         "   Last : constant := 256 / Size - 1;\n"
         "   type Table is array (0 .. 256 / Size - 1) of Word;\n"
         "begin\n"
         "   for I in V - 1 .. V loop\n"
         "      V := V - I;\n"
         "   end loop;\n"
         "   if V in 0 .. 256 / Size - 1 then\n"
         "      null;\n"
         "   end if;\n"
         "end Main;\n"}},
       {{"main.2.ada", "with Bytes; \n"
         "procedure Main is\n"
         "function \"-\"(Left : in Bytes.Word;Right : in Bytes.Word) return Bytes.Word renames Bytes.\"-\";\n"
         "function \"/\"(Left : in Bytes.Word;Right : in Bytes.Word) return Bytes.Word renames Bytes.\"/\";\n"
         "   V : Bytes.Word := 3;\n"
         "   Size : constant := 8;\n"
         "   Last : constant := 256 / Size - 1;\n"
         "   type Table is array (0 .. 256 / Size - 1) of Bytes.Word;\n"
         "begin\n"
         "   for I in V - 1 .. V loop\n"
         "      V := V - I;\n"
         "   end loop;\n"
         "   if V in 0 .. 256 / Size - 1 then\n"
         "      null;\n"
         "   end if;\n"
         "end Main;\n"}},
       {kConflictWarning}},
      {"a membership test of a universal value in a universal range",
       Use_Set(),
       {{"main.2.ada",
         "with Bytes; use Bytes;\n"
         "procedure Main is\n"
         "   V : Word := 3;\n"
         "   Size : constant := 8;\n"
         "   Last : constant := 256 / Size - 1;\n"
         "begin\n"
         "   if Last not in 1 .. 256 / Size - 1 then\n"
         "      V := V - 1;\n"
         "   end if;\n"
         "end Main;\n"}},
       {{"main.2.ada", "with Bytes; use Bytes;\n"
         "procedure Main is\n"
         "   V : Bytes.Word := 3;\n"
         "   Size : constant := 8;\n"
         "   Last : constant := 256 / Size - 1;\n"
         "begin\n"
         "   if Last not in 1 .. 256 / Size - 1 then\n"
         "      V := V - 1;\n"
         "   end if;\n"
         "end Main;\n"}},
       {kConflictWarning,
        "!!! Use clause, line 1 will be removed. Left unchanged: the operator -, line 8, cannot be renamed: the universal range, line 7, would resolve to it",
        "!!! Could not add rename for operator -, line 8: the universal range, line 7, would resolve to it"}},
      {"the renamings of an earlier run are not added again",
       {"-Announce_Updates", "-Add_Operator_Renames"},
       {{"main.2.ada",
         "with Bytes; use Bytes;\n"
         "procedure Main is\n"
         "function \"-\"(Left : in Bytes.Word;Right : in Bytes.Word) return Bytes.Word renames Bytes.\"-\";\n"
         "function \"*\"(Left : in Bytes.Word;Right : in Bytes.Word) return Bytes.Word renames Bytes.\"*\";\n"
         "   V : Word := 3;\n"
         "   Size : constant := 8;\n"
         "begin\n"
         "   for I in reverse 0 .. 256 * Size - 1 loop\n"
         "      null;\n"
         "   end loop;\n"
         "   V := V - 1;\n"
         "   V := V * 2;\n"
         "end Main;\n"}},
       {{"main.2.ada", ""}},
       {}},
  };
  // In the third case the loop is no obstacle, because its bound "V - 1" is a Word already.
  // Neither are the named number and the array index, though both are universal. The "/" is
  // renamed for the membership test alone, where V gives the range its type. In the fourth case
  // the tested value Last is universal too, nothing gives the range a type, and the test blocks
  // the renaming just as a loop would. The last case runs with announcements on and still logs
  // nothing: both operators have their renaming from before.
  Compiled_Repair_View::Check_Files_Cases(cases, bytes);
}

// A use clause stays, with a warning, where a name it makes visible can be
// neither qualified nor renamed, and where part of its scope cannot be
// looked at.
TEST(UseClauseVisibility, ClausesThatStay) {
  // Arc is derived inside the generic Arcs_G, so its Item is inherited there and has no
  // declaration of its own in the instance. The call cannot be given a prefix, and the use clause
  // stays for its sake. The other repairs go on: the type mark Arc is qualified in the same unit,
  // and the result is legal because the clause still shows Item. Main reaches the instance as a
  // library unit, Local declares one itself, which is why its prefix is Local.Arcs.
  const std::vector<Case> cases = {
      {"a subprogram inherited by a type derived in a generic, called through an instance",
       {"-Announce_Updates", "-Qualify_References", "-Add_Operator_Renames", "-Remove_Use_Clauses"},
       {{"base_arcs.1.ada",
         "package Base_Arcs is\n"
         "   type Base_Arc is record\n"
         "      V : Integer;\n"
         "   end record;\n"
         "   function Item (A : Base_Arc) return Integer;\n"
         "end Base_Arcs;\n"},
        {"base_arcs.2.ada",
         "package body Base_Arcs is\n"
         "   function Item (A : Base_Arc) return Integer is\n"
         "   begin\n"
         "      return A.V;\n"
         "   end Item;\n"
         "end Base_Arcs;\n"},
        {"arcs_g.1.ada", "with Base_Arcs;\ngeneric\npackage Arcs_G is\n   type Arc is new Base_Arcs.Base_Arc;\nend Arcs_G;\n"},
        {"arcs.1.ada", "with Arcs_G;\npackage Arcs is new Arcs_G;\n"},
        {"main.2.ada",
         "with Arcs; use Arcs;\n"
         "procedure Main is\n"
         "   A : Arc := (V => 1);\n"
         "   N : Integer;\n"
         "begin\n"
         "   N := Item (A);\n"
         "end Main;\n"},
        {"local.2.ada",
         "with Arcs_G;\n"
         "procedure Local is\n"
         "   package Arcs is new Arcs_G;\n"
         "   use Arcs;\n"
         "   A : Arc := (V => 1);\n"
         "begin\n"
         "   A.V := Item (A);\n"
         "end Local;\n"}},
       {{"main.2.ada", "with Arcs; use Arcs;\n"
         "procedure Main is\n"
         "   A : Arcs.Arc := (V => 1);\n"
         "   N : Integer;\n"
         "begin\n"
         "   N := Item (A);\n"
         "end Main;\n"}, {"local.2.ada", "with Arcs_G;\n"
         "procedure Local is\n"
         "   package Arcs is new Arcs_G;\n"
         "   use Arcs;\n"
         "   A : Local.Arcs.Arc := (V => 1);\n"
         "begin\n"
         "   A.V := Item (A);\n"
         "end Local;\n"}},
       {kConflictWarning,
        "!!! Use clause, line 4 will be removed. Left unchanged: the reference Item, line 7, cannot be qualified: Could not find appropriate generic instantiation.",
        "--- Qualifying reference Arc, line 5",
        "!!! Could not qualify reference \"Item\", line 7: Could not find appropriate generic instantiation.",
        "!!! Use clause, line 1 will be removed. Left unchanged: the reference Item, line 6, cannot be qualified: Could not find appropriate generic instantiation.",
        "--- Qualifying reference Arc, line 3",
        "!!! Could not qualify reference \"Item\", line 6: Could not find appropriate generic instantiation."}},
  };
  // The refusal appears at the clause and again at the call, with the same reason, so a reader can
  // get from either to the other. The messages of Local come before those of Main although the
  // case lists Main first; the list is compared in the order in which the units are handled, not
  // in the order in which they are written here.
  Compiled_Repair_View::Check_Files_Cases(cases);
}

// The predefined operators of a generic formal type (an access type, a
// private type), called outside the generic through an instance, are
// those of the actual type: renamed from the actual type's package, whose
// use clause then goes.
TEST(UseClauseVisibility, OperatorsOfAFormalAccessType) {
  const std::vector<Case> cases = {
      {"equality with null and inequality of two results; equality and ordering of a private formal type",
       Use_Set(),
       {{"lists_g.1.ada",
         "generic\n"
         "   type Item is private;\n"
         "   type Item_Ptr is access all Item;\n"
         "package Lists_G is\n"
         "   function First return Item_Ptr;\n"
         "   function Last return Item;\n"
         "end Lists_G;\n"},
        {"lists_g.2.ada",
         "package body Lists_G is\n"
         "   function First return Item_Ptr is\n"
         "   begin\n"
         "      return null;\n"
         "   end First;\n"
         "   function Last return Item is\n"
         "      X : Item;\n"
         "   begin\n"
         "      return X;\n"
         "   end Last;\n"
         "end Lists_G;\n"},
        {"cells.1.ada",
         "with Lists_G;\n"
         "package Cells is\n"
         "   type Cell is new Integer;\n"
         "   type Cell_Ptr is access all Cell;\n"
         "   package Cell_Lists is new Lists_G (Cell, Cell_Ptr);\n"
         "end Cells;\n"},
        {"main.2.ada",
         "with Cells; use Cells;\n"
         "procedure Main is\n"
         "   use Cell_Lists;\n"
         "   Found : Boolean := False;\n"
         "begin\n"
         "   if First = null then\n"
         "      Found := First /= First;\n"
         "   end if;\n"
         "   Found := Last = Cell'(3) or else Last < 4;\n"
         "end Main;\n"}},
       {{"main.2.ada", "with Cells; \n"
         "procedure Main is\n"
         "function \"=\" (Left : in Cells.Cell_Ptr;Right : in Cells.Cell_Ptr) return Boolean renames Cells.\"=\";\n"
         "function \"=\" (Left : in Cells.Cell;Right : in Cells.Cell) return Boolean renames Cells.\"=\";\n"
         "function \"<\"(Left : in Cells.Cell;Right : in Cells.Cell) return Boolean renames Cells.\"<\";\n"
         "   \n"
         "   Found : Boolean := False;\n"
         "begin\n"
         "   if Cells.Cell_Lists.First = null then\n"
         "      Found := Cells.Cell_Lists.First /= Cells.Cell_Lists.First;\n"
         "   end if;\n"
         "   Found := Cells.Cell_Lists.Last = Cells.Cell'(3) or else Cells.Cell_Lists.Last < 4;\n"
         "end Main;\n"}},
       {kConflictWarning}},
  };
  Compiled_Repair_View::Check_Files_Cases(cases);
}

}  // namespace

namespace {

// A view whose units are compiled once, then changed: the run opens the
// compile, in which the changed units are not current.
class Stale_View : public Compiled_Repair_View::Compiled_View {
 public:
  // The second argument turns off the compile that the normal Run does first. Without this a
  // changed unit would be compiled again before the repair looks at it, and the stale state under
  // test could not arise.
  Lines Run_Without_Compile(std::vector<std::string> Words) { return Run_Command(std::move(Words), false); }
};

// A body in the scope of a use clause of its specification whose compile
// is not current cannot be looked at: it is left alone (no error), the
// use clause that it may need stays, and its operators get no renaming.
TEST(UseClauseVisibility, ABodyThatIsNotCompiledKeepsTheClause) {
  // The steps below depend on their order: write the units, compile them once, change the body,
  // then run without compiling.
  Stale_View view;
  // Both things that a use clause of Lib can show to P are here: a procedure, and a type with its
  // operators.
  view.Unit("lib.1.ada",
            "package Lib is\n"
            "   type Count is range 0 .. 10;\n"
            "   procedure Show (C : Count);\n"
            "end Lib;\n");
  view.Unit("lib.2.ada",
            "package body Lib is\n"
            "   procedure Show (C : Count) is\n"
            "   begin\n"
            "      null;\n"
            "   end Show;\n"
            "end Lib;\n");
  const std::string spec = view.Unit("p.1.ada",
                                     "with Lib; use Lib;\n"
                                     "package P is\n"
                                     "   use type Lib.Count;\n"
                                     "   procedure Run;\n"
                                     "private\n"
                                     "   use Lib;\n"
                                     "end P;\n");
  // The body calls Show without a prefix, so it does depend on a use clause of the specification;
  // removing both would make it illegal. The path is kept for the messages and for the checks on
  // the result.
  const std::string body = view.Unit("p.2.ada",
                                     "package body P is\n"
                                     "   procedure Run is\n"
                                     "   begin\n"
                                     "      Show (1);\n"
                                     "   end Run;\n"
                                     "end P;\n");
  // The result is ignored, because the run is here for its compile alone. With effort only no unit
  // is rewritten, so the text under test stays as it was written.
  view.Run({"-Effort_Only", "-Qualify_References"});  // compiles the view
  // Writing the unit under the same name replaces its text, and the compiled state now belongs to
  // the old one. The new text adds a "+" on Count, an operator that would need a renaming if the
  // body could be read.
  view.Unit("p.2.ada",
            "package body P is\n"
            "   procedure Run is\n"
            "   begin\n"
            "      Show (1 + 1);\n"
            "   end Run;\n"
            "end P;\n");
  // Both runs end with this line, which gives the full path of the body, while the refusals at the
  // clauses give its file name alone.
  const std::string not_installed = "!!! " + body + " is not installed";
  EXPECT_EQ(view.Run_Without_Compile(Use_Set()),
            (Lines{kConflictWarning,
                   "!!! Use clause, line 1 will be removed. Left unchanged: p.2.ada is not compiled and current",
                   "!!! Use clause, line 6 will be removed. Left unchanged: p.2.ada is not compiled and current",
                   not_installed}));
  // An empty text means that the unit was not rewritten. For the specification this shows that the
  // refusal was acted on and not just logged.
  EXPECT_EQ(view.Rewritten(spec), "");
  EXPECT_EQ(view.Rewritten(body), "");
  EXPECT_EQ(view.Run_Without_Compile({"-Add_Operator_Renames", "-Remove_Use_Type_Clauses"}),
            (Lines{"!!! Use type clause, line 3 will be removed. Left unchanged: p.2.ada is not compiled and current",
                   not_installed}));
  // No renaming may appear in the specification either, where one for the "+" of the body would
  // otherwise go, after the use type clause.
  EXPECT_EQ(view.Rewritten(spec), "");
  EXPECT_EQ(view.Rewritten(body), "");
}

}  // namespace
