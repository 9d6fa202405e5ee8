// Whole runs over units whose expression types depend on themselves: an
// operand of "&" whose type is asked of the other operands, which ask it
// back, around a call of a subprogram that a derived type of a generic
// instance inherits (whose type is told by the type its context expects);
// and a call of a user-defined operator of a nested subprogram with an
// instance's operators made visible by a use clause. Every run ends, and
// its rewriting still compiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "repairs/local/compiled_repair_view.h"

namespace {

using Compiled_Repair_View::Files_Case;
using Compiled_Repair_View::Units;

// Bags is a generic child of a generic, so it can only be instantiated through the instance of its
// parent: Containers.Bags, not Cont.Bags. In Support the formal Item is Character, which makes
// Current_Item return a Character there. Cont needs no body, as both of its functions are
// abstract; Bag inherits from Container and overrides Count, so that a Count exists at both
// levels.
const Units kContainers = {
    {"cont.1.ada",
     "generic\n"
     "   type Item is private;\n"
     "package Cont is\n"
     "   type Container is abstract tagged null record;\n"
     "   type Iterator is abstract tagged null record;\n"
     "   function Current_Item (It : Iterator) return Item is abstract;\n"
     "   function Count (C : Container; I : Item) return Natural is abstract;\n"
     "end Cont;\n"},
    {"cont.bags.1.ada",
     "generic\n"
     "package Cont.Bags is\n"
     "   type Bag is abstract new Container with null record;\n"
     "   function Count (C : Bag; I : Item) return Natural;\n"
     "   function Total (C : Bag) return Natural;\n"
     "end Cont.Bags;\n"},
    {"cont.bags.2.ada",
     "package body Cont.Bags is\n"
     "   function Count (C : Bag; I : Item) return Natural is\n"
     "   begin\n"
     "      return 0;\n"
     "   end Count;\n"
     "   function Total (C : Bag) return Natural is\n"
     "   begin\n"
     "      return 0;\n"
     "   end Total;\n"
     "end Cont.Bags;\n"},
    {"support.1.ada",
     "with Cont.Bags;\n"
     "package Support is\n"
     "   package Containers is new Cont (Character);\n"
     "   package Bags is new Containers.Bags;\n"
     "end Support;\n"},
};

// Here "&" takes a String or a Character on either side, so the literals around the call do not
// settle which one the call returns, and the call's type is in turn needed to choose the "&". Iter
// is of a class-wide type, which makes the call of the abstract function a legal, dispatching one.
const char* const kProbe =
    "with Ada.Text_IO; use Ada.Text_IO;\n"
    "with Support; use Support;\n"
    "procedure Probe is\n"
    "   procedure Show (B : Bags.Bag'Class; Iter : Containers.Iterator'Class) is\n"
    "      use Containers; use Bags;\n"
    "   begin\n"
    "      Put_Line (\"x\" & Containers.Current_Item (Iter) & \"y\");\n"
    "   end Show;\n"
    "begin\n"
    "   null;\n"
    "end Probe;\n";

// The call inside an attribute's argument, in a named association, in
// aggregates (of a record, and of an array as an operand of "&"), and
// several such calls in one chain.
const char* const kVariants =
    "with Ada.Text_IO; use Ada.Text_IO;\n"
    "with Support; use Support;\n"
    "procedure Probe_Variants is\n"
    "   type Pair is record\n"
    "      First, Second : Character;\n"
    "   end record;\n"
    "   procedure Show (B : Bags.Bag'Class; Iter : Containers.Iterator'Class) is\n"
    "      use Containers; use Bags;\n"
    "      P : Pair;\n"
    "   begin\n"
    "      Put_Line (\"x\" & Positive'Image (Bags.Count (B, Current_Item (Iter)) + 1) & \"y\");\n"
    "      Put_Line (Item => \"x\" & Containers.Current_Item (It => Iter) & \"y\");\n"
    "      P := (First => Current_Item (Iter), Second => 'y');\n"
    "      Put_Line ((1 => Current_Item (Iter), 2 => 'y') & \"x\" & Current_Item (Iter));\n"
    "      Put_Line (\"x\" & Current_Item (Iter) & Current_Item (Iter) & \"y\" & P.First);\n"
    "   end Show;\n"
    "begin\n"
    "   null;\n"
    "end Probe_Variants;\n";

// In Flux two operators have to be chosen. The exponent 0.483 is not an integer, so "**" has to
// come from EF, visible only through the use clause. For "*" there is the predefined one on Real
// and the one above that takes a Vector on the right; the choice depends on the type of the "**"
// operand and on Q being a Real. X inside F is F's own parameter and hides that of Outer.
const char* const kOperators =
    "with Ada.Numerics.Generic_Elementary_Functions;\n"
    "procedure P is\n"
    "   type Real is digits 15;\n"
    "   package EF is new Ada.Numerics.Generic_Elementary_Functions (Real);\n"
    "   type Vector is array (1 .. 2) of Real;\n"
    "   function \"*\" (L : Real; V : Vector) return Vector is begin return V; end \"*\";\n"
    "   function Sign (I : Real) return Real is begin return I; end Sign;\n"
    "   procedure Outer (X : in out Vector) is\n"
    "      function F (X : Vector) return Real is\n"
    "         Q : Real;\n"
    "         procedure Flux is\n"
    "            use EF;\n"
    "         begin\n"
    "            Q := Sign (X (1) - X (2)) * 15.2 * ((abs (X (1) - X (2))) ** 0.483);\n"
    "         end Flux;\n"
    "      begin\n"
    "         Flux;\n"
    "         return Q;\n"
    "      end F;\n"
    "   begin\n"
    "      X (1) := F (X);\n"
    "   end Outer;\n"
    "   V : Vector := (1.0, 2.0);\n"
    "begin\n"
    "   Outer (V);\n"
    "end P;\n";

// Replaces the first occurrence of From in Text by To.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // Only the first match is changed, and a text without From comes back as it was. The From
  // strings below therefore have to match the sources letter for letter, and be long enough not to
  // hit an earlier place: "F (X);" skips the declaration of F, where a colon follows X.
  const auto at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Run one by one and then all together, since one repair may change the expressions that the next
// has to type.
const std::vector<std::string> kRepairsThatTypeExpressions = {
    "-Qualify_References", "-Name_Parameter_Associations", "-Adjust_In_Out_Parameters", "-Add_Operator_Renames",
    "-Repair_With_Clauses"};

// Makes eight cases over the same three sources: one for each of the five options, one for all of
// them, and two that also state rewritten texts. The first six are about the run ending and its
// result compiling, not about the wording.
TEST(SelfDependentTypes, EveryRepairRunEnds) {
  const Units sources = {{"probe.2.ada", kProbe}, {"probe_variants.2.ada", kVariants}, {"p.2.ada", kOperators}};
  std::vector<Files_Case> cases;
  for (const std::string& option : kRepairsThatTypeExpressions) cases.push_back({"one repair", {option}, sources, {}});
  cases.push_back({"the repairs together", kRepairsThatTypeExpressions, sources, {}});
  // Only calls in prefix form get names; the operands of "&" and "*" stay as they are. In p.2.ada
  // three calls change: Sign gets I, F gets X and Outer gets X, the last two being formals of
  // different subprograms.
  cases.push_back({"every call's parameters named",
                   {"-Name_Parameter_Associations"},
                   sources,
                   {{"probe.2.ada", Replaced(kProbe, "Put_Line (\"x\" & Containers.Current_Item (Iter)",
                                             "Put_Line (Item => \"x\" & Containers.Current_Item (It => Iter)")},
                    {"p.2.ada", Replaced(Replaced(Replaced(kOperators, "Sign (X (1)", "Sign (I => X (1)"), "F (X);",
                                                  "F (X => X);"),
                                         "Outer (V);", "Outer (X => V);")}}});
  // The prefix Support is added to names that are already partly qualified, such as
  // Containers.Current_Item. The package is written Ada.Text_Io in the result, unlike the source;
  // to Ada this is the same name, but the expected text has to spell it so.
  cases.push_back(
      {"the references that use clauses make visible qualified",
       {"-Qualify_References"},
       sources,
       {{"probe.2.ada",
         Replaced(Replaced(kProbe, "(B : Bags.Bag'Class; Iter : Containers.Iterator'Class)",
                           "(B : Support.Bags.Bag'Class; Iter : Support.Containers.Iterator'Class)"),
                  "Put_Line (\"x\" & Containers.Current_Item",
                  "Ada.Text_Io.Put_Line (\"x\" & Support.Containers.Current_Item")},
        {"p.2.ada", ""}}});
  // Done last so that it reaches every case, and by reference, because a copy would leave the
  // cases unchanged. The announcements are written but not compared: NOT_CHECKED below leaves them
  // out.
  for (auto& c : cases) c.Options.insert(c.Options.begin(), "-Announce_Updates");
  Compiled_Repair_View::Check_Files_Cases(cases, kContainers, Compiled_Repair_View::Messages::NOT_CHECKED);
}

// p.2.ada is left out because it uses neither Cont nor Support, so none of the mappings could
// touch it.
TEST(SelfDependentTypes, EveryRenameRunEnds) {
  const Units sources = {{"probe.2.ada", kProbe}, {"probe_variants.2.ada", kVariants}};
  // The mappings cover both generics, the inherited and the overriding operations, and the two
  // instances in Support. Renaming Cont.Current_Item, for example, has to reach the calls written
  // through the instance as Containers.Current_Item.
  const char* const mappings[] = {
      "Cont.Iterator => Cont.Cursor",         "Cont.Current_Item => Cont.Item_At",
      "Support.Containers => Support.Holders", "Support.Bags => Support.Sacks",
      "Cont.Bags.Bag => Cont.Bags.Sack",       "Cont.Bags.Count => Cont.Bags.Tally",
      "Cont.Bags.Total => Cont.Bags.Sum",      "Cont.Count => Cont.Tally",
      "Cont.Container => Cont.Holder"};
  std::vector<Files_Case> cases;
  for (const char* mapping : mappings) {
    // Each mapping is a run of its own, with the mapping as the case's name, so that a failure
    // tells which renaming caused it. The command gets it as the content of a file
    // declaration_mapping, one line closed by a line break.
    cases.push_back({mapping,
                     {"-Rename_Declarations", "-Remove_Renamed_Declarations"},
                     sources,
                     {},
                     {},
                     {{"declaration_mapping", std::string(mapping) + "\n"}}});
  }
  Compiled_Repair_View::Check_Files_Cases(cases, kContainers, Compiled_Repair_View::Messages::NOT_CHECKED);
}

}  // namespace
