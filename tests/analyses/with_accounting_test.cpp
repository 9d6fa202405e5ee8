// The usage of with clauses over a compiled view: unused, redundant, movable,
// duplicate and missing withs, the with-usage maps and the with lookups.
#include "analyses/with_accounting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compiled_program.h"

namespace {

using Asis::Compilation_Unit;
using Asis::Element;
using With_Accounting::Element_List;

// A package of one variable, named after the package.
std::pair<std::string, std::string> Plain(const std::string& file, const std::string& name) {
  return {file, "package " + name + " is\n   " + name + "_V : Integer := 0;\nend " + name + ";\n"};
}

class Withs : public Test_Programs::Compiled_Program_Suite<Withs> {
 public:
  static Test_Programs::Units Sources() {
    return {
        {"lib.1.ada", "package Lib is\n   type Count is range 0 .. 100;\n   C : Count := 0;\nend Lib;\n"},
        Plain("only_body.1.ada", "Only_Body"),
        Plain("nothing.1.ada", "Nothing"),
        Plain("use_only.1.ada", "Use_Only"),
        Plain("elab.1.ada", "Elab"),
        Plain("elab_all.1.ada", "Elab_All"),
        Plain("elab_body.1.ada", "Elab_Body"),
        Plain("use_body.1.ada", "Use_Body"),
        Plain("decl_use.1.ada", "Decl_Use"),
        Plain("renamed.1.ada", "Renamed"),
        Plain("via_rename.1.ada", "Via_Rename"),
        {"ops.1.ada", "package Ops is\n   type T is range 0 .. 10;\nend Ops;\n"},
        {"holder.1.ada", "with Ops;\npackage Holder is\n   X : Ops.T := 1;\n   Y : Ops.T := 0;\nend Holder;\n"},
        {"par.1.ada", "with Lib;\npackage Par is\n   P_V : Lib.Count := 0;\nend Par;\n"},
        {"par.ch.1.ada", "package Par.Ch is\n   V : Integer := 0;\nend Par.Ch;\n"},
        {"par.ch2.1.ada", "with Par;\npackage Par.Ch2 is\n   W : Integer := 1;\nend Par.Ch2;\n"},
        {"client.1.ada",
         "with Lib;\n"                                   // 1
         "with Only_Body;\n"                             // 2
         "with Nothing;\n"                               // 3
         "with Use_Only;\n"                              // 4
         "use Use_Only;\n"                               // 5
         "with Elab;\n"                                  // 6
         "pragma Elaborate (Elab);\n"                    // 7
         "with Elab_All;\n"                              // 8
         "pragma Elaborate_All (Elab_All);\n"            // 9
         "with Elab_Body;\n"                             // 10
         "with Use_Body;\n"                              // 11
         "with Par;\n"                                   // 12
         "with Par.Ch;\n"                                // 13
         "package Client is\n"                           // 14
         "   X : Lib.Count := 0;\n"                      // 15
         "   W : Integer := Par.Ch.V;\n"                 // 16
         "   E : Integer := Elab_Body.Elab_Body_V + Use_Body.Use_Body_V;\n"  // 17
         "   procedure Run;\n"                           // 18
         "   procedure Extra;\n"                         // 19
         "end Client;\n"},                               // 20
        {"client.2.ada",
         "with Decl_Use;\n"                              // 1
         "with Renamed;\n"                               // 2
         "with Via_Rename;\n"                            // 3
         "with Ops;\n"                                   // 4
         "use Ops;\n"                                    // 5
         "with Holder;\n"                                // 6
         "with Lib;\n"                                   // 7
         "with Elab_Body;\n"                             // 8
         "pragma Elaborate (Elab_Body);\n"               // 9
         "with Use_Body;\n"                              // 10
         "use Use_Body;\n"                               // 11
         "with Nothing;\n"                               // 12
         "with Nothing;\n"                               // 13
         "package body Client is\n"                      // 14
         "   use Decl_Use;\n"                            // 15
         "   package R1 renames Renamed;\n"              // 16
         "   package R2 renames Via_Rename;\n"           // 17
         "   procedure Run is\n"                         // 18
         "   begin\n"                                    // 19
         "      Only_Body.Only_Body_V := R2.Via_Rename_V;\n"  // 20
         "      Holder.Y := Holder.X + Holder.X;\n"      // 21
         "   end Run;\n"                                 // 22
         "   procedure Extra is separate;\n"             // 23
         "end Client;\n"},                               // 24
        {"client.extra.2.ada", "separate (Client)\nprocedure Extra is\nbegin\n   null;\nend Extra;\n"},
        {"nobody.1.ada", "with Lib;\nwith Nothing;\npackage Nobody is\n   X : Lib.Count := 0;\nend Nobody;\n"},
        {"rep.1.ada", "with Lib;\nwith Lib;\npackage Rep is\n   X : Lib.Count := 0;\nend Rep;\n"},
        {"sys.1.ada",
         "with System;\npackage Sys is\n   X : Integer;\n   Y : Integer;\n   for Y'Address use X'Address;\nend Sys;\n"},
    };
  }

  // "text@line" of each element of the list, sorted (the lists follow the
  // maps' order, which is the hash's).
  static std::vector<std::string> Sorted(Element_List list) {
    std::vector<std::string> out;
    for (const Element& e : list.To_Array()) out.push_back(Where(e));
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(Withs, UnusedRedundantMovableAndDuplicates) {
  using V = std::vector<std::string>;
  struct Case {
    const char* file;
    V unused;
    V redundant;
    V movable;
    V duplicates;
  };
  const Case cases[] = {
      // Used only by the body: movable. A use clause of the context clause
      // or a pragma Elaborate alone: redundant; pragma Elaborate_All: used.
      // The prefix Par of Par.Ch.V does not use the with of Par.
      {"client.1.ada", V{"Nothing@3", "Par@12"}, V{"Elab@6", "Use_Only@4"}, V{"Only_Body@2"}, V{}},
      // A use clause in a declarative part uses its with. A renaming nobody
      // references: redundant; one referenced: used. A
      // predefined operator of a type of Ops uses the with of Ops, which its
      // use clause alone would leave redundant. A with
      // repeated in the same context clause, or given again after the
      // specification, is a duplicate unless a pragma Elaborate of the body
      // or a use clause of the body names it.
      {"client.2.ada", V{"Lib@7", "Nothing@13"}, V{"Elab_Body@8", "Renamed@2", "Use_Body@10"}, V{},
       V{"Lib@7", "Nothing@12", "Nothing@13"}},
      // Without a body nothing is movable.
      {"nobody.1.ada", V{"Nothing@2"}, V{}, V{}, V{}},
      {"rep.1.ada", V{}, V{}, V{}, V{"Lib@2"}},
      // A with of one's own parent: the parent's name in the child's name
      // uses it, and it is a duplicate.
      {"par.ch2.1.ada", V{}, V{}, V{}, V{"Par@1"}},
      // System with an address clause is needed.
      {"sys.1.ada", V{}, V{}, V{}, V{}},
  };
  for (const Case& c : cases) {
    Element_List unused, redundant, movable, duplicates, missing;
    With_Accounting::Unused_Withs(Unit(c.file), true, false, unused, redundant, movable, duplicates, missing);
    EXPECT_EQ(Sorted(unused), c.unused) << c.file;
    EXPECT_EQ(Sorted(redundant), c.redundant) << c.file;
    EXPECT_EQ(Sorted(movable), c.movable) << c.file;
    EXPECT_EQ(Sorted(duplicates), c.duplicates) << c.file;
    EXPECT_TRUE(missing.Is_Empty()) << c.file;
    EXPECT_EQ(unused.Value(), unused.To_Array().empty() ? Asis::Nil_Element : unused.To_Array().front()) << c.file;
  }
}

TEST_F(Withs, DuplicatesOnlyWhenAsked) {
  Element_List unused, redundant, movable, duplicates, missing;
  With_Accounting::Unused_Withs(Unit("rep.1.ada"), false, false, unused, redundant, movable, duplicates, missing);
  EXPECT_TRUE(duplicates.Is_Empty());
}

TEST_F(Withs, MissingWiths) {
  // The body references Only_Body, which only its specification withs.
  Element_List unused, redundant, movable, duplicates, missing;
  With_Accounting::Unused_Withs(Unit("client.2.ada"), false, true, unused, redundant, movable, duplicates, missing);
  EXPECT_EQ(Sorted(missing), std::vector<std::string>{"Only_Body@1"});

  // Without the request the list stays as passed.
  Element_List kept = Element_List::From_Array({Unit_Declaration("lib.1.ada")});
  With_Accounting::Unused_Withs(Unit("client.2.ada"), false, false, unused, redundant, movable, duplicates, kept);
  EXPECT_EQ(kept.To_Array().size(), 1u);
}

TEST_F(Withs, WhatTheContextClauseNeeds) {
  const auto uses = [&](const char* File, int Line, const char* Name) {
    std::vector<std::string> found;
    for (const Element& e : With_Accounting::Context_Uses_Of(Unit(File), At(File, Line, Name))) {
      found.push_back(Where(e));
    }
    return found;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(uses("client.2.ada", 4, "Ops"), V{"Ops@5"});
  EXPECT_EQ(uses("client.2.ada", 8, "Elab_Body"), V{"pragma Elaborate (Elab_Body);@9"});
  EXPECT_EQ(uses("client.2.ada", 7, "Lib"), V{});
  // A use clause in a declarative part is not the context clause's.
  EXPECT_EQ(uses("client.2.ada", 1, "Decl_Use"), V{});
}

TEST_F(Withs, SystemWithNeededByAnAddressClause) {
  const Element system = At("sys.1.ada", 1, "System");
  EXPECT_TRUE(With_Accounting::Is_Needed_System_With(system));
  EXPECT_EQ(Where(With_Accounting::Find_Address_Clause(Unit_Declaration("sys.1.ada"))), "Y'Address@5");
  EXPECT_TRUE(With_Accounting::Find_Address_Clause(Unit_Declaration("nobody.1.ada")).Is_Nil());
  EXPECT_FALSE(With_Accounting::Is_Needed_System_With(At("nobody.1.ada", 1, "Lib")));
}

TEST_F(Withs, WithedThroughInheritedContext) {
  struct Case {
    const char* what;
    const char* target;
    const char* in_unit;
    bool expected;
  };
  const Case cases[] = {
      {"own with", "ops.1.ada", "client.2.ada", true},
      {"body through its specification", "only_body.1.ada", "client.2.ada", true},
      {"subunit through parent body and its specification", "only_body.1.ada", "client.extra.2.ada", true},
      {"subunit through its parent body", "holder.1.ada", "client.extra.2.ada", true},
      {"child does not inherit its parent's withs", "lib.1.ada", "par.ch.1.ada", false},
      {"specification does not see its body's withs", "ops.1.ada", "client.1.ada", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(With_Accounting::Is_Withed(Unit(c.target), Unit(c.in_unit)), c.expected) << c.what;
  }
  EXPECT_TRUE(With_Accounting::Is_Any_Withed({Unit("ops.1.ada"), Unit("lib.1.ada")}, Unit("client.1.ada")));
  EXPECT_FALSE(With_Accounting::Is_Any_Withed({Unit("ops.1.ada"), Unit("holder.1.ada")}, Unit("client.1.ada")));
  EXPECT_FALSE(With_Accounting::Is_Any_Withed({}, Unit("client.1.ada")));
}

TEST_F(Withs, WithsNeeded) {
  const std::vector<Compilation_Unit> targets = {Unit("ops.1.ada"), Unit("lib.1.ada"), Unit("holder.1.ada")};
  std::vector<std::string> needed;
  for (const Compilation_Unit& u : With_Accounting::Withs_Needed(targets, Unit("nobody.1.ada"))) {
    needed.push_back(File_Of(u));
  }
  EXPECT_EQ(needed, (std::vector<std::string>{"ops.1.ada", "holder.1.ada"}));
  EXPECT_TRUE(With_Accounting::Withs_Needed(targets, Unit("client.extra.2.ada")).empty());
  EXPECT_EQ(With_Accounting::Withs_Needed(targets, Unit("par.ch.1.ada")).size(), 3u);
}

TEST(WithUsageMaps, DefineMarkAndIterate) {
  using Map = With_Accounting::Programmatic_Interface::With_Usage;
  Map map;
  const Asis_Ids::Id a{1, 0, 0, 0, 0, 0, 0, 0};
  const Asis_Ids::Id b{2, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_TRUE(map.begin() == map.end());  // an empty map is done at once

  map.Add(a);
  map.Define(a, true, false);  // replaces, count unchanged
  EXPECT_EQ(map.Count(), 1);
  EXPECT_TRUE(map.Is_Used(a));
  EXPECT_THROW(map.Define(a, false, true), Map::Multiply_Defined);

  try {
    map.Mark(b);
    ADD_FAILURE() << "Mark of an absent key";
  } catch (const Map::Element_Not_Found& e) {
    EXPECT_STREQ(e.Full_Name_Text.data(), "WITH_ACCOUNTING.PROGRAMMATIC_INTERFACE.WITH_USAGE.ELEMENT_NOT_FOUND");
  }
  EXPECT_FALSE(map.Is_Defined(b));  // nothing added
  EXPECT_THROW((void)map.Is_Used(b), Map::Element_Not_Found);
  EXPECT_THROW((void)map.Value(b), Map::Undefined);

  map.Add(b);
  map.Mark(b);
  std::vector<int> keys;
  for (auto entry : map) keys.push_back(static_cast<int>(entry.Key.Unit));
  EXPECT_EQ(keys, (std::vector<int>{1, 2}));  // buckets 1 and 2
  map.Clear_Usage();
  EXPECT_FALSE(map.Is_Used(a));
  EXPECT_FALSE(map.Is_Used(b));

  EXPECT_EQ(With_Accounting::Unit_Withs::Buckets(), 512);
  EXPECT_EQ(Map::Buckets(), 255);
  EXPECT_EQ(std::string(With_Accounting::Unit_Withs::Element_Not_Found::Full_Name_Text),
            "WITH_ACCOUNTING.UNIT_WITHS.ELEMENT_NOT_FOUND");
}

}  // namespace
