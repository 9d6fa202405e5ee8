// Positional associations of calls, aggregates and instantiations made
// named, through whole runs of the command on a compiled view; the
// rewritten view is compiled.
#include <gtest/gtest.h>

#include "repairs/local/call_library.h"
#include "repairs/local/compiled_repair_view.h"

namespace {

using Compiled_Repair_View::Compiled_View;
using Lines = std::vector<std::string>;

using Case = Compiled_Repair_View::Unit_Case;

std::string Main(const std::string& Declarations, const std::string& Statements) {
  return "with Lib; use Lib;\nprocedure Main is\n   N : Integer := 0;\n" + Declarations + "begin\n" + Statements +
         "end Main;\n";
}

TEST(NamedAssociations, Cases) {
  const std::vector<Case> cases = {
      {"each positional actual of a procedure call gets its formal; a named call is left alone",
       {"-Announce_Updates", "-Name_Parameter_Associations"},
       Main("", "   P (1, N);\n   P (A => 1, C => 2);\n"),
       Main("", "   P (A => 1, B => N);\n   P (A => 1, C => 2);\n"),
       {"--- Adding parameter association to 1, line 5", "--- Adding parameter association to N, line 5"}},
      {"a function call in prefix notation is named; operators, attributes and pragmas are not",
       {"-Announce_Updates", "-Name_Parameter_Associations"},
       Main("", "   N := F (N) + 1;\n   pragma Assert (F (N) > 0);\n   N := Integer'Value (Integer'Image (N));\n"),
       Main("", "   N := F (X => N) + 1;\n   pragma Assert (F (N) > 0);\n"
                "   N := Integer'Value (Integer'Image (N));\n"),
       {"--- Adding parameter association to N, line 5"}},
      {"a record aggregate names its discriminant first, then its components",
       {"-Announce_Updates", "-Name_Aggregate_Associations"},
       Main("   R : Rec := (1, 2, 3);\n", "   N := R.A;\n"),
       Main("   R : Rec := (D => 1, A => 2, B => 3);\n", "   N := R.A;\n"),
       {"--- Adding name associate to aggregate component 1, line 4",
        "--- Adding name associate to aggregate component 2, line 4",
        "--- Adding name associate to aggregate component 3, line 4"}},
      {"an array indexed by an enumeration type gets the literals from the index range's first value; "
       "one indexed by integers is left alone",
       {"-Name_Aggregate_Associations"},
       Main("   T : Table := (1, 2, 3);\n   W : Warm := (4, 5);\n   V : Vector := (6, 7);\n",
            "   N := T (Red) + W (Blue) + V (1);\n"),
       Main("   T : Table := (Red => 1, Green => 2, Blue => 3);\n"
            "   W : Warm := (Green => 4, Blue => 5);\n   V : Vector := (6, 7);\n",
            "   N := T (Red) + W (Blue) + V (1);\n"),
       {}},
      {"a call through an access value names the formals of the access type's profile",
       {"-Name_Parameter_Associations"},
       Main("   type Action is access procedure (Item : Integer; Level : Natural);\n"
            "   procedure Show (Item : Integer; Level : Natural) is\n   begin\n      null;\n   end Show;\n"
            "   A : Action := Show'Access;\n",
            "   A.all (N, 2);\n   A (3, Level => 4);\n"),
       Main("   type Action is access procedure (Item : Integer; Level : Natural);\n"
            "   procedure Show (Item : Integer; Level : Natural) is\n   begin\n      null;\n   end Show;\n"
            "   A : Action := Show'Access;\n",
            "   A.all (Item => N, Level => 2);\n   A (Item => 3, Level => 4);\n"),
       {}},
      {"an attribute procedure call has no formal names; a call among its actuals is named",
       {"-Announce_Updates", "-Name_Parameter_Associations"},
       "with Ada.Text_IO.Text_Streams;\nprocedure Main is\nbegin\n"
       "   Character'Write (Ada.Text_IO.Text_Streams.Stream (Ada.Text_IO.Current_Output), 'x');\nend Main;\n",
       "with Ada.Text_IO.Text_Streams;\nprocedure Main is\nbegin\n"
       "   Character'Write (Ada.Text_IO.Text_Streams.Stream (File => Ada.Text_IO.Current_Output), 'x');\n"
       "end Main;\n",
       {"--- Adding parameter association to Ada.Text_IO.Current_Output, line 4"}},
      {"a package instantiation names its generic formals",
       {"-Announce_Updates", "-Name_Instance_Associations"},
       Main("   package I is new G (Integer, 7);\n", "   N := I.Size;\n"),
       Main("   package I is new G (T => Integer, N => 7);\n", "   N := I.Size;\n"),
       {"--- Adding name association to instantiation actual Integer, line 4",
        "--- Adding name association to instantiation actual 7, line 4"}},
      {"effort only reports and changes nothing",
       {"-Effort_Only", "-Name_Parameter_Associations", "-Name_Instance_Associations"},
       Main("   package I is new G (Integer);\n", "   P (1);\n"),
       "",
       {"+++ Adding name association to instantiation actual Integer, line 4",
        "+++ Adding parameter association to 1, line 6"}},
  };
  Compiled_Repair_View::Check_Unit_Cases(cases, "main.2.ada", Call_Library::kUnits);
}

// Names that would change what a call or an aggregate means are not
// written. A call stays positional, whole, where its named form could also
// call another visible subprogram (one with defaults where the positional
// form puts a type apart); overloads whose formals stand at the same
// positions are told apart by the same types either way. An index value is
// written as the literal itself (False, not the name of its type), as a
// simple name inside its type's region, and not at all where the unit of
// the index type cannot be named.
TEST(NamedAssociations, NamesKeepTheMeaning) {
  Compiled_View view;
  view.Unit("lib.1.ada",
            "with Kinds;\n"
            "package Lib is\n"
            "   type Line_Position is range 0 .. 100;\n"
            "   procedure Change (Win : Integer := 0; Count : Integer := -1);\n"
            "   procedure Change (Win : Integer := 0; Line : Line_Position := 0; Count : Integer := -1);\n"
            "   procedure Append (Source : in out Integer; New_Item : Integer);\n"
            "   procedure Append (Source : in out Integer; New_Item : Float);\n"
            "   function Append (Source : Integer; New_Item : Integer) return Integer;\n"
            "   type Flags is array (Boolean) of Integer;\n"
            "   subtype Kind_Table is Kinds.Table;\n"
            "end Lib;\n");
  view.Unit("lib.2.ada",
            "package body Lib is\n"
            "   procedure Change (Win : Integer := 0; Count : Integer := -1) is\n"
            "   begin\n"
            "      null;\n"
            "   end Change;\n"
            "   procedure Change (Win : Integer := 0; Line : Line_Position := 0; Count : Integer := -1) is\n"
            "   begin\n"
            "      null;\n"
            "   end Change;\n"
            "   procedure Append (Source : in out Integer; New_Item : Integer) is\n"
            "   begin\n"
            "      Source := Source + New_Item;\n"
            "   end Append;\n"
            "   procedure Append (Source : in out Integer; New_Item : Float) is\n"
            "   begin\n"
            "      Source := Source + Integer (New_Item);\n"
            "   end Append;\n"
            "   function Append (Source : Integer; New_Item : Integer) return Integer is\n"
            "   begin\n"
            "      return Source + New_Item;\n"
            "   end Append;\n"
            "end Lib;\n");
  view.Unit("kinds.1.ada",
            "package Kinds is\n"
            "   type Kind is (Small, Large);\n"
            "   type Table is array (Kind) of Integer;\n"
            "end Kinds;\n");
  const std::string main = view.Unit("main.2.ada",
                                     "with Lib; use Lib;\n"
                                     "procedure Main is\n"
                                     "   N : Integer := 0;\n"
                                     "   F : Flags := (1, 2);\n"
                                     "   type Local is (A, B);\n"
                                     "   type Local_Table is array (Local) of Integer;\n"
                                     "   L : Local_Table := (3, 4);\n"
                                     "   K : Kind_Table := (5, 6);\n"
                                     "begin\n"
                                     "   Change (N, N);\n"
                                     "   Append (N, 1);\n"
                                     "   N := Append (N, 2);\n"
                                     "end Main;\n");
  EXPECT_EQ(view.Run({"-Name_Parameter_Associations", "-Name_Aggregate_Associations"}),
            (Lines{"!!! Adding name associate to aggregate component 5, line 8. Left unchanged: no name of a "
                   "component or index value can be written for it here",
                   "!!! Adding parameter association to N, line 10. Left unchanged: named associations would let "
                   "the call also mean Change, line 5 of Lib"}));
  EXPECT_EQ(view.Rewritten(main),
            "with Lib; use Lib;\n"
            "procedure Main is\n"
            "   N : Integer := 0;\n"
            "   F : Flags := (False => 1, True => 2);\n"
            "   type Local is (A, B);\n"
            "   type Local_Table is array (Local) of Integer;\n"
            "   L : Local_Table := (A => 3, B => 4);\n"
            "   K : Kind_Table := (5, 6);\n"
            "begin\n"
            "   Change (N, N);\n"
            "   Append (Source => N, New_Item => 1);\n"
            "   N := Append (Source => N, New_Item => 2);\n"
            "end Main;\n");
  EXPECT_TRUE(view.View_Compiles());
}

}  // namespace
