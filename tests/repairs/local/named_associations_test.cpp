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
  // The expected texts and messages concern main.2.ada; the library units only give it something
  // to call, fill and instantiate.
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
  // This view is filled by hand: the units have to be written before Run, and the rewritten text
  // exists only after it.
  Compiled_View view;
  // Change (N, N) can only mean the first Change, because an Integer does not fit Line_Position.
  // With Win => N, Count => N the second Change fits as well, since Line has a default, and the
  // call would be ambiguous. The two Append procedures have their formals in the same places, so
  // Integer and Float tell them apart with or without names, and the function is told apart by
  // being used as a value.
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
  // Lib declares subprograms, so the package needs this body before the view can compile.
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
  // Main reaches the array type only through the subtype Lib.Kind_Table and has no with clause for
  // Kinds. The aggregate (5, 6) is legal there, but Small and Large cannot be named.
  view.Unit("kinds.1.ada",
            "package Kinds is\n"
            "   type Kind is (Small, Large);\n"
            "   type Table is array (Kind) of Integer;\n"
            "end Kinds;\n");
  // The three aggregates cover the ways to name an index value: F needs the predefined literals
  // False and True, L the literals A and B of a type declared in Main itself, and K literals that
  // are out of reach.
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
  // Nothing is named in part: K keeps (5, 6) and Change keeps (N, N) whole, while the aggregates
  // and calls around them are still rewritten.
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
  // Comparing texts cannot show that a call still resolves. The compiler has to accept Append with
  // the same two names once as a procedure and once as a function.
  EXPECT_TRUE(view.View_Compiles());
}

// Through an instance the types of the generic stand for the instance's
// actuals: overloads that the named form cannot tell apart are found there
// too, whether the callee or an actual's type comes from an instance.
TEST(NamedAssociations, OverloadsSeenThroughInstances) {
  // Both Attach procedures have the formals Element and L in opposite order, so only position
  // tells them apart. The Detach pair keeps the order, and its second formal differs in type:
  // Other_List is derived from List and is therefore a distinct type. Coord and Shift repeat the
  // two situations without a generic: Coord swaps its Integer and Float pairs, while Shift differs
  // in the type of X alone.
  const Compiled_Repair_View::Units library = {
      {"lists.1.ada",
       "generic\n"
       "   type Item is private;\n"
       "package Lists is\n"
       "   type List is record\n"
       "      Count : Natural := 0;\n"
       "   end record;\n"
       "   type Other_List is new List;\n"
       "   procedure Attach (Element : Item; L : in out List);\n"
       "   procedure Attach (L : in out List; Element : Item);\n"
       "   procedure Detach (Element : Item; L : in out List);\n"
       "   procedure Detach (Element : Item; L : in out Other_List);\n"
       "end Lists;\n"},
      {"lists.2.ada",
       "package body Lists is\n"
       "   procedure Attach (Element : Item; L : in out List) is\n"
       "   begin\n"
       "      L.Count := L.Count + 1;\n"
       "   end Attach;\n"
       "   procedure Attach (L : in out List; Element : Item) is\n"
       "   begin\n"
       "      L.Count := L.Count + 2;\n"
       "   end Attach;\n"
       "   procedure Detach (Element : Item; L : in out List) is\n"
       "   begin\n"
       "      L.Count := L.Count - 1;\n"
       "   end Detach;\n"
       "   procedure Detach (Element : Item; L : in out Other_List) is\n"
       "   begin\n"
       "      L.Count := L.Count - 2;\n"
       "   end Detach;\n"
       "end Lists;\n"},
      {"char_lists.1.ada", "with Lists;\npackage Char_Lists is new Lists (Character);\n"},
      {"coords.1.ada",
       "package Coords is\n"
       "   procedure Coord (A, B : Integer; X, Y : Float);\n"
       "   procedure Coord (X, Y : Float; A, B : Integer);\n"
       "   procedure Shift (A : Integer; X : Float);\n"
       "   procedure Shift (A : Integer; X : Integer);\n"
       "end Coords;\n"},
      {"coords.2.ada",
       "package body Coords is\n"
       "   procedure Coord (A, B : Integer; X, Y : Float) is\n"
       "   begin\n"
       "      null;\n"
       "   end Coord;\n"
       "   procedure Coord (X, Y : Float; A, B : Integer) is\n"
       "   begin\n"
       "      null;\n"
       "   end Coord;\n"
       "   procedure Shift (A : Integer; X : Float) is\n"
       "   begin\n"
       "      null;\n"
       "   end Shift;\n"
       "   procedure Shift (A : Integer; X : Integer) is\n"
       "   begin\n"
       "      null;\n"
       "   end Shift;\n"
       "end Coords;\n"},
  };
  const auto main = [](const std::string& Statements) {
    return "with Char_Lists;\n"
           "with Coords;\n"
           "with Ada.Numerics.Complex_Types;\n"
           "procedure Main is\n"
           "   L : Char_Lists.List;\n"
           "   Z : Ada.Numerics.Complex_Types.Complex := (1.0, 2.0);\n"
           "begin\n" +
           Statements + "end Main;\n";
  };
  // Without -Announce_Updates a successful change gives no message, so the expected lists hold
  // warnings only.
  const std::vector<std::string> options = {"-Name_Parameter_Associations"};
  const Case cases[] = {
      {"an overload of the generic with the formals in another order",
       options,
       main("   Char_Lists.Attach ('x', L);\n"),
       "",
       {"!!! Adding parameter association to 'x', line 8. Left unchanged: named associations would let the call "
        "also mean Attach, line 9 of Lists"}},
      {"overloads the types of the generic tell apart are named",
       options,
       main("   Char_Lists.Detach ('x', L);\n"),
       main("   Char_Lists.Detach (Element => 'x', L => L);\n"),
       {}},
      {"an actual whose type is a formal type of an instance",
       options,
       main("   Coords.Coord (1, 2, Z.Re, Z.Im);\n   Coords.Shift (1, Z.Re);\n"),
       main("   Coords.Coord (1, 2, Z.Re, Z.Im);\n   Coords.Shift (A => 1, X => Z.Re);\n"),
       {"!!! Adding parameter association to 1, line 8. Left unchanged: named associations would let the call "
        "also mean Coord, line 3 of Coords"}},
  };
  Compiled_Repair_View::Check_Unit_Cases(cases, "main.2.ada", library);
}

// Named associations are not allowed for the actuals of overloaded generic
// formal subprograms (12.3(9)); positional ones come first, so every actual
// up to the last of them stays positional.
TEST(NamedAssociations, OverloadedGenericFormals) {
  // In Poly the two "-" and the two Show are overloaded formals, with Elt ahead of them, Zero
  // between them and Width after them, so each position relative to an overloaded formal occurs.
  // In Pair, "-" and "+" are different designators and so not overloaded, although their profiles
  // match.
  const Compiled_Repair_View::Units library = {
      {"poly.1.ada",
       "generic\n"
       "   type Elt is private;\n"
       "   with function \"-\" (A : Elt) return Elt;\n"
       "   with function \"-\" (A, B : Elt) return Elt;\n"
       "   Zero : Elt;\n"
       "   with procedure Show (X : Elt);\n"
       "   with procedure Show (X : Elt; Width : Natural);\n"
       "   Width : Natural := 3;\n"
       "package Poly is\n"
       "   function Neg (X : Elt) return Elt;\n"
       "end Poly;\n"},
      {"poly.2.ada",
       "package body Poly is\n"
       "   function Neg (X : Elt) return Elt is\n"
       "   begin\n"
       "      Show (X);\n"
       "      Show (X, Width);\n"
       "      return Zero - X;\n"
       "   end Neg;\n"
       "end Poly;\n"},
      {"pair.1.ada",
       "generic\n"
       "   type T is private;\n"
       "   with function \"-\" (A : T) return T;\n"
       "   with function \"+\" (A : T) return T;\n"
       "package Pair is\n"
       "end Pair;\n"},
  };
  const auto main = [](const std::string& Instances) {
    return "with Poly;\n"
           "with Pair;\n"
           "procedure Main is\n"
           "   procedure Put (X : Float) is\n"
           "   begin\n"
           "      null;\n"
           "   end Put;\n"
           "   procedure Put (X : Float; W : Natural) is\n"
           "   begin\n"
           "      null;\n"
           "   end Put;\n" +
           Instances + "begin\n   null;\nend Main;\n";
  };
  const auto left = [](const std::string& Actual, const char* Why) {
    return "!!! Adding name association to instantiation actual " + Actual + ", line 12. Left unchanged: " + Why;
  };
  // This is the reason for an actual that itself belongs to an overloaded formal: a name such as
  // "-" => could mean either of the two formals.
  const char* const overloaded = "a named association is not allowed for an overloaded generic formal subprogram";
  // This is the reason for an actual that could be named on its own, such as Float or 0.0. In Ada
  // no positional association may follow a named one, so naming Float would force a name on each
  // "-" after it.
  const char* const before = "a later actual of an overloaded generic formal subprogram stays positional";
  // Of the seven actuals of P1 the sixth, the second Put, is the last for an overloaded formal.
  // The first six therefore stay positional, each with its own warning in the order of the
  // actuals, and only the 4 becomes Width => 4. P2 has no such formal, so all three actuals are
  // named, with the operator symbol itself as the name: "-" => "-".
  const Case cases[] = {
      {"the actuals after the last overloaded formal are named",
       {"-Announce_Updates", "-Name_Instance_Associations"},
       main("   package P1 is new Poly (Float, \"-\", \"-\", 0.0, Put, Put, 4);\n"),
       main("   package P1 is new Poly (Float, \"-\", \"-\", 0.0, Put, Put, Width => 4);\n"),
       {left("Float", before), left("\"-\"", overloaded), left("\"-\"", overloaded), left("0.0", before),
        left("Put", overloaded), left("Put", overloaded),
        "--- Adding name association to instantiation actual 4, line 12"}},
      {"operators of different designators are named",
       {"-Name_Instance_Associations"},
       main("   package P2 is new Pair (Float, \"-\", \"+\");\n"),
       main("   package P2 is new Pair (T => Float, \"-\" => \"-\", \"+\" => \"+\");\n"),
       {}},
  };
  Compiled_Repair_View::Check_Unit_Cases(cases, "main.2.ada", library);
}

}  // namespace
