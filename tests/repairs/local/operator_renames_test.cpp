// Renamings of operators that only a use clause makes visible, through whole
// runs of the command on a compiled view; the rewritten units are compiled
// again.
#include <gtest/gtest.h>

#include "repairs/local/compiled_repair_view.h"

namespace {

using Compiled_Repair_View::Compiled_View;
using Lines = std::vector<std::string>;

// The operators differ in their profiles: a binary one that hides the predefined "+" of Cents, one
// with mixed operand types, a unary one, and two on an array type. The explicit "=" also declares
// "/=" implicitly, as Ada does for an equality that returns Boolean, so clients can compare Flags
// with /= though no such function is written here.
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

// The operators are directly visible inside their own package, so the initial values of X and Y
// need no renaming although they use "+". The body of "+" adds in Integer to avoid calling itself,
// since Left + Right on Cents would mean this very function.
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

// One run covers the package that declares the operators and two clients that reach them through a
// use clause. A client needs one renaming per operator, however often it calls it, and none for
// the predefined operators of Integer.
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
  // An empty text means that the run left the unit as it was.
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
  // The renamings follow the order of the messages and stand directly after the header, above the
  // blank line and the comment that belongs to S. Types and operators carry the prefix Money, so
  // the declarations do not rely on the use clause; Integer and Boolean come from Standard and
  // need no prefix. Renaming "=" brings a "/=" with it, which is what F /= not F then calls. The
  // statements keep their infix form.
  EXPECT_EQ(view.Rewritten(p),
            "with Money; use Money;\n"
            "procedure P is\n"
            "function \"+\"(Left : in Money.Cents;Right : in Money.Cents) return Money.Cents renames Money.\"+\";\n"
            "function \"<\"(Left : in Money.Cents;Right : in Integer) return Boolean renames Money.\"<\";\n"
            "function \"=\" (Left : in Money.Flags;Right : in Money.Flags) return Boolean renames Money.\"=\";\n"
            "function \"not\"(Right : in Money.Flags) return Money.Flags renames Money.\"not\";\n"
            "function \"-\"(Right : in Money.Cents) return Money.Cents renames Money.\"-\";\n"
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
  // Comparing text would not show a wrong profile or an ambiguous call. The calls stay unambiguous
  // because the local functions hide the operators of the same profile that the use clause, still
  // present here, makes visible.
  EXPECT_TRUE(view.View_Compiles());
}

// Two runs share one view: the first only reports, so the second still finds the source as it was
// added. The unit is a library function with a separate specification and a body whose declarative
// part is empty, so there is no item before which the renaming could go.
TEST(OperatorRenames, UnitsWithoutDeclarativeItemsAndEffortOnly) {
  Compiled_View view;
  view.Unit("money.1.ada", kMoney);
  view.Unit("money.2.ada", kMoneyBody);
  // The specification has the use clause but calls no operator and has no declarative part, so it
  // must stay unchanged.
  const std::string spec = view.Unit("r.1.ada",
                                     "with Money; use Money;\n"
                                     "function R (S : Cents) return Cents;\n");
  const std::string body = view.Unit("r.2.ada",
                                     "with Money; use Money;\n"
                                     "function R (S : Cents) return Cents is\n"
                                     "begin\n"
                                     "   return S + S;\n"
                                     "end R;\n");
  // The +++ lines tell what a real run would change, and they appear although -Announce_Updates is
  // not given.
  EXPECT_EQ(view.Run({"-Effort_Only", "-Add_Operator_Renames"}), Lines{"+++ Adding rename for operator +, line 4"});
  EXPECT_EQ(view.Rewritten(spec), "");
  // This has to be checked before the next run, which does rewrite the body.
  EXPECT_EQ(view.Rewritten(body), "");
  // A successful change stays silent without -Announce_Updates, so the empty list does not tell
  // whether a renaming was made; the text checked next does.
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

namespace {

using Compiled_Repair_View::Units;

using Case = Compiled_Repair_View::Files_Case;  // the repair lines are not checked

// Together these repairs make a use clause unnecessary: names are qualified, operators are renamed
// and the clause is deleted. An infix call cannot carry a package prefix, so once the clause is
// gone only the renamings keep such calls legal. An operator that was missed then shows up as a
// compile error instead of being covered by the remaining clause.
const char* const kUseSet[] = {"-Qualify_References", "-Add_Operator_Renames", "-Remove_Use_Clauses"};

// Turns the array into the strings that the cases take as options; each call builds its own list.
std::vector<std::string> Use_Set() { return {std::begin(kUseSet), std::end(kUseSet)}; }

// The operators a use clause made visible, each a fault of the renaming on
// real code; the units compile before the run and after it, also once the
// use clauses are gone.
TEST(OperatorRenames, EveryOperatorStaysVisible) {
  // Line and Code get their operators implicitly, so Numbers."+" for Line can be renamed though it
  // is written nowhere. Set is private: clients see its declared "+" and the predefined equality,
  // but not the arithmetic of the Integer behind it. Big_Set inherits "+" as an operator of More,
  // not of Numbers, so its renaming needs the other prefix. All_Lines takes no parameters, so
  // All_Lines (2) indexes its result although it looks like a call with an argument.
  const Units numbers = {
      {"numbers.1.ada",
       "package Numbers is\n"
       "   type Line is new Integer;\n"
       "   type Code is mod 256;\n"
       "   type Set is private;\n"
       "   function \"+\" (L, R : Set) return Set;\n"
       "   Empty : constant Set;\n"
       "   type Lines is array (1 .. 3) of Line;\n"
       "   function All_Lines return Lines;\n"
       "private\n"
       "   type Set is new Integer;\n"
       "   Empty : constant Set := 0;\n"
       "end Numbers;\n"},
      {"numbers.2.ada",
       "package body Numbers is\n"
       "   function \"+\" (L, R : Set) return Set is\n"
       "   begin\n"
       "      return L;\n"
       "   end \"+\";\n"
       "   function All_Lines return Lines is\n"
       "   begin\n"
       "      return (others => 0);\n"
       "   end All_Lines;\n"
       "end Numbers;\n"},
      {"more.1.ada", "with Numbers;\npackage More is\n   type Big_Set is new Numbers.Set;\nend More;\n"},
  };
  // Operand types have to be resolved, not read off the text. In L + 1 the literal becomes a Line,
  // so both parameters are Numbers.Line; in Drive the left operand of "&" is a Character and the
  // result a Text, so the string literal is a Text too. A renaming must follow whatever it names,
  // hence its place after Int_Boxes in Main. When a profile mentions Numbers.Line and the unit
  // does not with Numbers, a with clause is added. The blank at the end of some with lines is left
  // by the removed use clause.
  const std::vector<Case> cases = {
      {"the predefined operators of a derived numeric type and the inherited operator of a derived type, "
       "universal operands included",
       Use_Set(),
       {{"main.2.ada",
         "with Numbers, More; use Numbers, More;\n"
         "procedure Main is\n"
         "   L : Line := 1;\n"
         "   C : Code := Character'Pos ('Q') mod 32;\n"
         "   B : Big_Set;\n"
         "begin\n"
         "   L := L + 1;\n"
         "   if L > 2 and then L /= 3 then\n"
         "      L := abs L;\n"
         "   end if;\n"
         "   B := B + B;\n"
         "end Main;\n"}},
       {{"main.2.ada",
         "with Numbers, More; \n"
         "procedure Main is\n"
         "function \"mod\"(Left : in Numbers.Code;Right : in Numbers.Code) return Numbers.Code renames Numbers.\"mod\";\n"
         "function \"+\"(Left : in Numbers.Line;Right : in Numbers.Line) return Numbers.Line renames Numbers.\"+\";\n"
         "function \">\"(Left : in Numbers.Line;Right : in Numbers.Line) return Boolean renames Numbers.\">\";\n"
         "function \"=\" (Left : in Numbers.Line;Right : in Numbers.Line) return Boolean renames Numbers.\"=\";\n"
         "function \"abs\"(Right : in Numbers.Line) return Numbers.Line renames Numbers.\"abs\";\n"
         "function \"+\"(L : in More.Big_Set;R : in More.Big_Set) return More.Big_Set renames More.\"+\";\n"
         "   L : Numbers.Line := 1;\n"
         "   C : Numbers.Code := Character'Pos ('Q') mod 32;\n"
         "   B : More.Big_Set;\n"
         "begin\n"
         "   L := L + 1;\n"
         "   if L > 2 and then L /= 3 then\n"
         "      L := abs L;\n"
         "   end if;\n"
         "   B := B + B;\n"
         "end Main;\n"}}},
      {"an operator of an instance follows the local use clause of the instance; its types are the "
       "instance's, and the unit withs the package that declares a type of the profile",
       {"-Add_Operator_Renames"},
       {{"boxes.1.ada",
         "generic\n"
         "   type Item is private;\n"
         "package Boxes is\n"
         "   type Box is record\n"
         "      V : Item;\n"
         "   end record;\n"
         "   function \"&\" (L : Box; R : Item) return Box;\n"
         "end Boxes;\n"},
        {"boxes.2.ada",
         "package body Boxes is\n"
         "   function \"&\" (L : Box; R : Item) return Box is\n"
         "   begin\n"
         "      return (V => R);\n"
         "   end \"&\";\n"
         "end Boxes;\n"},
        {"line_boxes.1.ada", "with Boxes, Numbers;\npackage Line_Boxes is new Boxes (Numbers.Line);\n"},
        {"main.2.ada",
         "with Boxes, Line_Boxes;\n"
         "procedure Main is\n"
         "   N : Integer := 0;\n"
         "   package Int_Boxes is new Boxes (Integer);\n"
         "   use Int_Boxes;\n"
         "   A : Box;\n"
         "   procedure Lines is\n"
         "      use Line_Boxes;\n"
         "      X : Line_Boxes.Box;\n"
         "   begin\n"
         "      X := X & X.V;\n"
         "   end Lines;\n"
         "begin\n"
         "   A := A & N;\n"
         "   if A = A then\n"
         "      null;\n"
         "   end if;\n"
         "end Main;\n"}},
       {{"main.2.ada",
         "with Numbers;\n"
         "with Boxes, Line_Boxes;\n"
         "procedure Main is\n"
         "   N : Integer := 0;\n"
         "   package Int_Boxes is new Boxes (Integer);\n"
         "   use Int_Boxes;\n"
         "function \"&\"(L : in Main.Int_Boxes.Box;R : in Integer) return Main.Int_Boxes.Box renames "
         "Main.Int_Boxes.\"&\";\n"
         "function \"=\" (Left : in Main.Int_Boxes.Box;Right : in Main.Int_Boxes.Box) return Boolean renames "
         "Main.Int_Boxes.\"=\";\n"
         "   A : Box;\n"
         "   procedure Lines is\n"
         "      use Line_Boxes;\n"
         "function \"&\"(L : in Line_Boxes.Box;R : in Numbers.Line) return Line_Boxes.Box renames "
         "Line_Boxes.\"&\";\n"
         "      X : Line_Boxes.Box;\n"
         "   begin\n"
         "      X := X & X.V;\n"
         "   end Lines;\n"
         "begin\n"
         "   A := A & N;\n"
         "   if A = A then\n"
         "      null;\n"
         "   end if;\n"
         "end Main;\n"}}},
      {"an operator called in prefix form, and one whose operand indexes the result of a function without "
       "parameters",
       Use_Set(),
       {{"main.2.ada",
         "with Numbers; use Numbers;\n"
         "procedure Main is\n"
         "   L : Line := \"-\" (All_Lines (2));\n"
         "begin\n"
         "   L := All_Lines (1) * 2;\n"
         "end Main;\n"}},
       {{"main.2.ada",
         "with Numbers; \n"
         "procedure Main is\n"
         "function \"-\"(Right : in Numbers.Line) return Numbers.Line renames Numbers.\"-\";\n"
         "function \"*\"(Left : in Numbers.Line;Right : in Numbers.Line) return Numbers.Line renames "
         "Numbers.\"*\";\n"
         "   L : Numbers.Line := \"-\" (Numbers.All_Lines (2));\n"
         "begin\n"
         "   L := Numbers.All_Lines (1) * 2;\n"
         "end Main;\n"}}},
      {"an operator that a renaming renames or a generic actual names",
       Use_Set(),
       {{"apply.1.ada",
         "generic\n"
         "   type T is private;\n"
         "   with function Op (L, R : T) return T;\n"
         "function Apply (L, R : T) return T;\n"},
        {"apply.2.ada", "function Apply (L, R : T) return T is\nbegin\n   return Op (L, R);\nend Apply;\n"},
        {"main.2.ada",
         "with Numbers, Apply; use Numbers;\n"
         "procedure Main is\n"
         "   function Plus (L, R : Line) return Line renames \"+\";\n"
         "   function Add is new Apply (Set, \"+\");\n"
         "begin\n"
         "   null;\n"
         "end Main;\n"}},
       {{"main.2.ada",
         "with Numbers, Apply; \n"
         "procedure Main is\n"
         "function \"+\"(Left : in Numbers.Line;Right : in Numbers.Line) return Numbers.Line renames "
         "Numbers.\"+\";\n"
         "function \"+\"(L : in Numbers.Set;R : in Numbers.Set) return Numbers.Set renames "
         "Numbers.\"+\";\n"
         "   function Plus (L, R : Numbers.Line) return Numbers.Line renames \"+\";\n"
         "   function Add is new Apply (Numbers.Set, \"+\");\n"
         "begin\n"
         "   null;\n"
         "end Main;\n"}}},
      {"a package body shares its specification's renaming; a call in the private part only gets its renaming "
       "in the private part, which clients do not see",
       Use_Set(),
       {{"user.1.ada",
         "with Numbers; use Numbers;\n"
         "package User is\n"
         "   procedure Step;\n"
         "private\n"
         "   Start : constant Line := 1 + 1;\n"
         "end User;\n"},
        {"user.2.ada",
         "package body User is\n"
         "   procedure Step is\n"
         "      L : Line := Start;\n"
         "   begin\n"
         "      L := L + 1;\n"
         "   end Step;\n"
         "end User;\n"}},
       {{"user.1.ada",
         "with Numbers; \n"
         "package User is\n"
         "   procedure Step;\n"
         "private\n"
         "function \"+\"(Left : in Numbers.Line;Right : in Numbers.Line) return Numbers.Line renames "
         "Numbers.\"+\";\n"
         "   Start : constant Numbers.Line := 1 + 1;\n"
         "end User;\n"},
        {"user.2.ada",
         "package body User is\n"
         "   procedure Step is\n"
         "      L : Numbers.Line := Start;\n"
         "   begin\n"
         "      L := L + 1;\n"
         "   end Step;\n"
         "end User;\n"}}},
      {"a string literal operand of \"&\" is of the array type of its context, never String; an operator "
       "given as a generic actual is renamed with the instance's types",
       Use_Set(),
       {{"texts.1.ada",
         "package Texts is\n"
         "   type Text is new String;\n"
         "   type Text_Access is access all Text;\n"
         "end Texts;\n"},
        {"sets.1.ada",
         "generic\n"
         "   type Element is private;\n"
         "   with function \"=\" (L, R : Element) return Boolean is <>;\n"
         "package Sets is\n"
         "end Sets;\n"},
        {"drive.2.ada",
         "with Sets, Texts; use Texts;\n"
         "function Drive (T : Text) return Text is\n"
         "   package Access_Sets is new Sets (Text_Access, \"=\");\n"
         "begin\n"
         "   return T (T'First) & \":\\\";\n"
         "end Drive;\n"},
        {"store.1.ada",
         "with Sets, Texts; use Texts;\n"
         "package Store is\n"
         "   procedure Put;\n"
         "private\n"
         "   package Access_Sets is new Sets (Element => Text_Access, \"=\" => \"=\");\n"
         "end Store;\n"}},
       {{"store.1.ada",
         "with Sets, Texts; \n"
         "package Store is\n"
         "   procedure Put;\n"
         "private\n"
         "function \"=\" (Left : in Texts.Text_Access;Right : in Texts.Text_Access) return Boolean renames "
         "Texts.\"=\";\n"
         "   package Access_Sets is new Sets (Element => Texts.Text_Access, \"=\" => \"=\");\n"
         "end Store;\n"},
        {"drive.2.ada",
         "with Sets, Texts; \n"
         "function Drive (T : Texts.Text) return Texts.Text is\n"
         "function \"=\" (Left : in Texts.Text_Access;Right : in Texts.Text_Access) return Boolean renames "
         "Texts.\"=\";\n"
         "function \"&\"(Left : in Character;Right : in Texts.Text) return Texts.Text renames Texts.\"&\";\n"
         "   package Access_Sets is new Sets (Texts.Text_Access, \"=\");\n"
         "begin\n"
         "   return T (T'First) & \":\\\";\n"
         "end Drive;\n"}}},
      {"an operator given as a generic actual takes its types' names from the actual of its own type, not "
       "from an earlier actual of another instance",
       Use_Set(),
       {{"cells.1.ada",
         "generic\n"
         "   type T is private;\n"
         "package Cells is\n"
         "   type Cell is record\n"
         "      V : T;\n"
         "   end record;\n"
         "   type Ref is access all Cell;\n"
         "end Cells;\n"},
        {"keys.1.ada",
         "with Cells;\n"
         "package Keys is\n"
         "   package Int_Cells is new Cells (Integer);\n"
         "   package Flag_Cells is new Cells (Boolean);\n"
         "end Keys;\n"},
        {"pairs.1.ada",
         "generic\n"
         "   type Key is private;\n"
         "   type Element is private;\n"
         "   with function \"=\" (L, R : Element) return Boolean is <>;\n"
         "package Pairs is\n"
         "end Pairs;\n"},
        {"duo.1.ada",
         "with Keys, Pairs;\n"
         "package Duo is\n"
         "   use Keys.Flag_Cells;\n"
         "   package Ref_Pairs is new Pairs (Keys.Int_Cells.Cell, Keys.Flag_Cells.Ref, \"=\");\n"
         "end Duo;\n"}},
       {{"duo.1.ada",
         "with Keys, Pairs;\n"
         "package Duo is\n"
         "   \n"
         "function \"=\" (Left : in Keys.Flag_Cells.Ref;Right : in Keys.Flag_Cells.Ref) return Boolean renames "
         "Keys.Flag_Cells.\"=\";\n"
         "   package Ref_Pairs is new Pairs (Keys.Int_Cells.Cell, Keys.Flag_Cells.Ref, \"=\");\n"
         "end Duo;\n"}}},
  };
  // The cases carry no expected messages, hence NOT_CHECKED. The units of numbers are supplied
  // beside those of each case, so a case lists only what it adds.
  Compiled_Repair_View::Check_Files_Cases(cases, numbers, Compiled_Repair_View::Messages::NOT_CHECKED);
}

// A predefined operator of a type declared in an instance, whose operand
// is a call of a function of that instance: the renaming names the type
// through the instance.
TEST(OperatorRenames, OperandCallsAFunctionOfAnInstance) {
  // Cell is an access type, so its equality is predefined and belongs to the place where the type
  // is declared, which differs for each instance. For Key_Cells it is Store.Key_Cells."=", a name
  // that the source of Cells alone cannot give. The instance sits inside Store, so the short form
  // use Key_Cells in a client works only after use Store.
  const Units library = {
      {"cells.1.ada",
       "generic\n"
       "   type Element is private;\n"
       "package Cells is\n"
       "   type Cell is access Element;\n"
       "   function Get (E : Element) return Cell;\n"
       "   function Value (C : Cell) return Element;\n"
       "end Cells;\n"},
      {"cells.2.ada",
       "package body Cells is\n"
       "   function Get (E : Element) return Cell is\n"
       "   begin\n"
       "      return new Element'(E);\n"
       "   end Get;\n"
       "   function Value (C : Cell) return Element is\n"
       "   begin\n"
       "      return C.all;\n"
       "   end Value;\n"
       "end Cells;\n"},
      {"store.1.ada",
       "with Cells;\n"
       "package Store is\n"
       "   type Key is new Integer;\n"
       "   package Key_Cells is new Cells (Key);\n"
       "end Store;\n"},
  };
  // null has no type of its own, so the operand type has to come from Get, whose declared result
  // is the Cell of the generic. Written as Cells.Cell it would not compile, because a generic
  // package cannot serve as a prefix outside itself; the instance that Get belongs to gives
  // Store.Key_Cells.Cell. The "/=" is again served by renaming "=". The new line goes after the
  // place of the removed inner use clause, whose indentation stays behind as a line of blanks.
  const std::vector<Case> cases = {
      {"a function of the instance returns a type of the instance",
       Use_Set(),
       {{"probe.2.ada",
         "with Store; use Store;\n"
         "function Probe (K : Key) return Boolean is\n"
         "   use Key_Cells;\n"
         "begin\n"
         "   return Get (K) /= null;\n"
         "end Probe;\n"}},
       {{"probe.2.ada",
         "with Store; \n"
         "function Probe (K : Store.Key) return Boolean is\n"
         "   \n"
         "function \"=\" (Left : in Store.Key_Cells.Cell;Right : in Store.Key_Cells.Cell) return Boolean renames "
         "Store.Key_Cells.\"=\";\n"
         "begin\n"
         "   return Store.Key_Cells.Get (K) /= null;\n"
         "end Probe;\n"}}},
  };
  // The case lists only Probe; Cells and Store come from library, where each unit stands after
  // those it depends on.
  Compiled_Repair_View::Check_Files_Cases(cases, library, Compiled_Repair_View::Messages::NOT_CHECKED);
}

}  // namespace
