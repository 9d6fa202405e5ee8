// Representation clauses moved after the declaration they apply to, through
// whole runs of the command on a compiled view; every rewritten view is
// compiled.
#include <gtest/gtest.h>

#include "repairs/local/compiled_repair_view.h"

namespace {

using Case = Compiled_Repair_View::Unit_Case;

TEST(RepresentationClauseRepairs, Cases) {
  const Case cases[] = {
      {"clauses after other declarations move with their comments",
       {"-Announce_Updates", "-Move_Representation_Clauses"},
       "package P is\n"
       "   type Color is (Red, Green);\n"
       "   type Pair is record\n"
       "      A, B : Integer;\n"
       "   end record;\n"
       "   Limit : constant := 4;\n"
       "\n"
       "   -- the layout of a pair\n"
       "   for Pair use record\n"
       "      A at 0 range 0 .. 31;\n"
       "      B at 4 range 0 .. 31;\n"
       "   end record;\n"
       "   for Color use (Red => 1, Green => 2);\n"
       "end P;\n",
       "package P is\n"
       "   type Color is (Red, Green);\n"
       "   for Color use (Red => 1, Green => 2);\n"
       "   type Pair is record\n"
       "      A, B : Integer;\n"
       "   end record;\n"
       "\n"
       "   -- the layout of a pair\n"
       "   for Pair use record\n"
       "      A at 0 range 0 .. 31;\n"
       "      B at 4 range 0 .. 31;\n"
       "   end record;\n"
       "   Limit : constant := 4;\n"
       "\n"
       "\n"
       "end P;\n",
       {"--- Moving representation clause immediately after type declaration, line 9",
        "--- Moving representation clause immediately after type declaration, line 13"}},
      {"clauses in place, after other clauses, and address clauses stay",
       {"-Announce_Updates", "-Move_Representation_Clauses"},
       "with System.Storage_Elements;\n"
       "package P is\n"
       "   type Small is range 0 .. 15;\n"
       "   for Small'Size use 8;\n"
       "   for Small'Alignment use 1;\n"
       "   V : Integer;\n"
       "   W : Integer;\n"
       "   for V use at System.Storage_Elements.To_Address (16#1000#);\n"
       "end P;\n",
       "",
       {}},
      {"a clause in the private part follows the full view of a private type, a visible type gets it",
       {"-Announce_Updates", "-Move_Representation_Clauses"},
       "package P is\n"
       "   type T is private;\n"
       "   type U is range 0 .. 100;\n"
       "private\n"
       "   type T is range 0 .. 100;\n"
       "   X : Integer;\n"
       "   for T'Size use 8;\n"
       "   for U'Size use 8;\n"
       "end P;\n",
       "package P is\n"
       "   type T is private;\n"
       "   type U is range 0 .. 100;\n"
       "   for U'Size use 8;\n"
       "private\n"
       "   type T is range 0 .. 100;\n"
       "   for T'Size use 8;\n"
       "   X : Integer;\n"
       "\n"
       "\n"
       "end P;\n",
       {"--- Moving representation clause immediately after type declaration, line 7",
        "--- Moving representation clause immediately after type declaration, line 8"}},
      {"a clause that names what is declared after the type stays, with a warning",
       {"-Move_Representation_Clauses"},
       "with System.Storage_Pools;\n"
       "package P is\n"
       "   type Node is record\n"
       "      V : Integer;\n"
       "   end record;\n"
       "   Limit : constant := 64;\n"
       "   type Small is range 0 .. 15;\n"
       "   X : Integer;\n"
       "   for Small'Size use Limit / 8;\n"
       "   type Pool_Access is access System.Storage_Pools.Root_Storage_Pool'Class;\n"
       "   type Node_Access is access Node;\n"
       "   Pool : Pool_Access;\n"
       "   for Node_Access'Storage_Size use 0;\n"
       "   for Node'Size use Small'Size * 8;\n"
       "end P;\n",
       "with System.Storage_Pools;\n"
       "package P is\n"
       "   type Node is record\n"
       "      V : Integer;\n"
       "   end record;\n"
       "   Limit : constant := 64;\n"
       "   type Small is range 0 .. 15;\n"
       "   for Small'Size use Limit / 8;\n"
       "   X : Integer;\n"
       "\n"
       "   type Pool_Access is access System.Storage_Pools.Root_Storage_Pool'Class;\n"
       "   type Node_Access is access Node;\n"
       "   for Node_Access'Storage_Size use 0;\n"
       "   Pool : Pool_Access;\n"
       "\n"
       "   for Node'Size use Small'Size * 8;\n"
       "end P;\n",
       {"!!! Moving representation clause immediately after type declaration, line 14. Left unchanged: Small is "
        "declared after the type"}},
      {"a stream attribute clause stays below the subprogram it names",
       {"-Move_Representation_Clauses"},
       "with Ada.Streams;\n"
       "package P is\n"
       "   type Node is record\n"
       "      V : Integer;\n"
       "   end record;\n"
       "   procedure Write_Node (S : access Ada.Streams.Root_Stream_Type'Class; N : Node);\n"
       "   pragma Import (Ada, Write_Node);\n"
       "   for Node'Write use Write_Node;\n"
       "end P;\n",
       "",
       {"!!! Moving representation clause immediately after type declaration, line 8. Left unchanged: Write_Node "
        "is declared after the type"}},
      {"what shares a line with the clause or with the type stays where it is",
       {"-Move_Representation_Clauses"},
       "package P is\n"
       "   type Small is range 0 .. 15; X : Integer;\n"
       "   Y : Integer; for Small'Size use 8;\n"
       "end P;\n",
       "package P is\n"
       "   type Small is range 0 .. 15;\n"
       "   for Small'Size use 8; X : Integer;\n"
       "   Y : Integer; \n"
       "end P;\n",
       {}},
      {"effort only",
       {"-Effort_Only", "-Move_Representation_Clauses"},
       "package P is\n   type Small is range 0 .. 15;\n   X : Integer;\n   for Small'Size use 8;\nend P;\n",
       "",
       {"+++ Moving representation clause immediately after type declaration, line 4"}},
  };
  // All cases are specifications of a package P. The case with shared lines shows how finely text
  // is cut: the clause is inserted between the semicolon of Small and X, so X ends up behind the
  // clause, while Y keeps its line with the space that stood before the clause. That trailing
  // space is part of the expected text. Clauses already below their type, also behind another
  // clause for it, are not moved, so a second run finds nothing to do for them.
  Compiled_Repair_View::Check_Unit_Cases(cases, "p.1.ada");
}

}  // namespace
