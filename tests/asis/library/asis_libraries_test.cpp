// Opening libraries on views and configurations, and the compilation-unit
// queries over their units.
#include <gtest/gtest.h>

#include <algorithm>

#include "asis/asis_exceptions.h"
#include "asis/element_memo.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/library/library_state.h"
#include "asis/syntax/parser.h"
#include "asis/semantic/program_view.h"

namespace {

namespace CU = Asis_Compilation_Units;
using Asis::Compilation_Unit_Kinds;
using Asis::Unit_Classes;

// Opens libraries over views, which are directories of Ada source files, or over configurations
// that list views, and checks what the unit queries answer. The Compiled_Program tests use the
// library_ and view_ of their suite; the others write their own files and go through Associate and
// then Open before any query. Expected values are mostly bare file names, so they do not depend on
// where a view lies. Many queries that find nothing answer with a nil unit or a unit of a
// nonexistent kind, while a closed library raises an exception.
std::string Simple(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Keeps the order of the list, so comparing the result checks order as well as content. A nil unit
// in the list would end the test with an exception, since Unique_Name refuses it.
std::vector<std::string> Files(const std::vector<CU::Compilation_Unit>& units) {
  std::vector<std::string> out;
  // A name without a slash comes through whole: rfind gives npos, and npos + 1 wraps round to 0.
  for (auto u : units) out.push_back(Simple(CU::Unique_Name(u)));
  return out;
}

class Compiled_Program : public Program_View::Suite<Compiled_Program> {};

TEST_F(Compiled_Program, UnitsOfTheViewWithKindsClassesAndNames) {
  struct Row {
    const char* file;
    Compilation_Unit_Kinds kind;
    Unit_Classes unit_class;
    const char* name;
  };
  // The rows stand in the order in which Compilation_Units must list the units, because they are
  // compared index by index. Families and User have a body file but no specification file, hence
  // the class of declaration and body in one. A subunit carries its parent's name as prefix, as in
  // Shapes.Move.
  const Row expected[] = {
      {"families.2.ada", Compilation_Unit_Kinds::A_SUBPROGRAM_BODY, Unit_Classes::A_PUBLIC_DECLARATION_AND_BODY,
       "Families"},
      {"shapes.1.ada", Compilation_Unit_Kinds::A_PACKAGE_DECLARATION, Unit_Classes::A_PUBLIC_DECLARATION, "Shapes"},
      {"shapes.2.ada", Compilation_Unit_Kinds::A_PACKAGE_BODY, Unit_Classes::A_PUBLIC_BODY, "Shapes"},
      {"shapes.extra.1.ada", Compilation_Unit_Kinds::A_PACKAGE_DECLARATION, Unit_Classes::A_PUBLIC_DECLARATION,
       "Shapes.Extra"},
      {"shapes.extra.2.ada", Compilation_Unit_Kinds::A_PACKAGE_BODY, Unit_Classes::A_PUBLIC_BODY, "Shapes.Extra"},
      {"shapes.move.2.ada", Compilation_Unit_Kinds::A_SUBPROGRAM_SUBUNIT, Unit_Classes::A_SEPARATE_BODY,
       "Shapes.Move"},
      {"stacks.1.ada", Compilation_Unit_Kinds::A_GENERIC_DECLARATION, Unit_Classes::A_PUBLIC_DECLARATION, "Stacks"},
      {"stacks.2.ada", Compilation_Unit_Kinds::A_PACKAGE_BODY, Unit_Classes::A_PUBLIC_BODY, "Stacks"},
      {"user.2.ada", Compilation_Unit_Kinds::A_SUBPROGRAM_BODY, Unit_Classes::A_PUBLIC_DECLARATION_AND_BODY, "User"},
  };
  auto units = CU::Compilation_Units(*library_);
  // The sizes must agree before the loop starts, because it indexes expected by the position in
  // units and a surplus unit would read past the array.
  ASSERT_EQ(units.size(), std::size(expected));
  for (std::size_t i = 0; i < units.size(); ++i) {
    EXPECT_EQ(CU::Unique_Name(units[i]), view_ + "/" + expected[i].file);
    EXPECT_EQ(CU::Unit_Kind(units[i]), expected[i].kind) << expected[i].file;
    EXPECT_EQ(CU::Unit_Class(units[i]), expected[i].unit_class) << expected[i].file;
    EXPECT_EQ(CU::Unit_Full_Name(units[i]), expected[i].name) << expected[i].file;
    EXPECT_TRUE(CU::Is_Consistent(units[i])) << expected[i].file;
  }
}

TEST_F(Compiled_Program, StandardAndRuntimeUnitsArePresentedBelowTheEnvironmentBase) {
  // The name is found in any letter case; Unit_Full_Name then gives the unit's own spelling,
  // Standard.
  auto standard = CU::Library_Unit("STANDARD", *library_);
  ASSERT_FALSE(standard.Is_Nil());
  EXPECT_EQ(CU::Unit_Kind(standard), Compilation_Unit_Kinds::A_PACKAGE_DECLARATION);
  EXPECT_EQ(CU::Unit_Full_Name(standard), "Standard");
  EXPECT_EQ(CU::Unique_Name(standard), Asis_Libraries::Environment_Base() + "/ada/standard.1.ada");
  EXPECT_TRUE(CU::Is_Consistent(standard));
  EXPECT_TRUE(CU::Corresponding_Body(standard).Is_Nil());

  auto text_io = CU::Library_Unit("Ada.Text_IO", *library_);
  ASSERT_FALSE(text_io.Is_Nil());
  EXPECT_EQ(CU::Unit_Full_Name(text_io), "Ada.Text_IO");
  EXPECT_EQ(CU::Unique_Name(text_io), Asis_Libraries::Environment_Base() + "/ada/ada.text_io.1.ada");
  EXPECT_TRUE(CU::Is_Predefined(text_io));
  EXPECT_TRUE(CU::Is_Child_Unit(text_io));
  EXPECT_EQ(CU::Unit_Full_Name(CU::Child_Parent(text_io)), "Ada");
  auto text_io_body = CU::Corresponding_Body(text_io);
  EXPECT_EQ(CU::Unique_Name(text_io_body), Asis_Libraries::Environment_Base() + "/ada/ada.text_io.2.ada");

  auto units = CU::Compilation_Units(*library_);
  // Units of the environment can be reached by name, but the listing of the library leaves them
  // out.
  EXPECT_EQ(std::find(units.begin(), units.end(), standard), units.end());
  EXPECT_EQ(std::find(units.begin(), units.end(), text_io), units.end());
  EXPECT_TRUE(CU::Library_Unit("No_Such_Unit", *library_).Is_Nil());
}

TEST_F(Compiled_Program, UnitRelations) {
  auto shapes = CU::Library_Unit("shapes", *library_);
  auto body = CU::Secondary_Unit("Shapes", *library_);
  // Secondary_Unit finds subunits by their expanded name as well as bodies.
  auto move = CU::Secondary_Unit("Shapes.Move", *library_);
  auto extra = CU::Library_Unit("Shapes.Extra", *library_);
  // User has no separate specification, so Library_Unit answers with the body, user.2.ada.
  auto user = CU::Library_Unit("User", *library_);
  EXPECT_EQ(CU::Corresponding_Body(shapes), body);
  EXPECT_EQ(CU::Corresponding_Declaration(body), shapes);
  EXPECT_EQ(CU::Corresponding_Library_Unit(body), shapes);
  EXPECT_EQ(Files(CU::Subunits(body)), std::vector<std::string>{"shapes.move.2.ada"});
  EXPECT_EQ(CU::Corresponding_Subunit_Parent_Body(move), body);
  EXPECT_TRUE(CU::Is_Subunit(move));
  // A dotted name alone does not make a child: Shapes.Move is a subunit, Shapes.Extra a child.
  EXPECT_FALSE(CU::Is_Child_Unit(move));
  EXPECT_EQ(Files(CU::Corresponding_Children(shapes)), std::vector<std::string>{"shapes.extra.1.ada"});
  EXPECT_EQ(CU::Child_Parent(extra), shapes);
  EXPECT_TRUE(CU::Child_Parent(shapes).Is_Nil());
  // The two parent queries differ for a root library unit: Child_Parent gives nil, this one gives
  // Standard.
  EXPECT_EQ(CU::Unit_Full_Name(CU::Corresponding_Parent_Declaration(shapes)), "Standard");
  // A library subprogram body is its own declaration.
  EXPECT_EQ(Files({user}), std::vector<std::string>{"user.2.ada"});
  EXPECT_EQ(CU::Corresponding_Declaration(user), user);

  // The dependents take in the unit's own body, its subunit, its child and the child's body,
  // besides User. Shapes itself is not listed.
  auto dependents = Files(CU::Dependents(shapes));
  EXPECT_EQ(dependents, (std::vector<std::string>{"shapes.2.ada", "shapes.extra.1.ada", "shapes.extra.2.ada",
                                                  "shapes.move.2.ada", "user.2.ada"}));
  // Only declarations are listed, not the bodies behind them, and Ada.Text_IO is among them
  // although it lies outside the view.
  EXPECT_EQ(Files(CU::Referenced_Units(user)),
            (std::vector<std::string>{"shapes.1.ada", "shapes.extra.1.ada", "stacks.1.ada", "ada.text_io.1.ada"}));
  auto supporters = Files(CU::Supporters(user));
  // Only membership is checked, so the supporters may include further units without failing the
  // test.
  for (const char* f : {"shapes.1.ada", "shapes.extra.1.ada", "stacks.1.ada", "ada.text_io.1.ada"}) {
    EXPECT_NE(std::find(supporters.begin(), supporters.end(), f), supporters.end()) << f;
  }
  // A family is the declaration, its body and the subunits; the child Shapes.Extra does not belong
  // to it.
  EXPECT_EQ(Files(CU::Related_Compilation_Units({shapes}, Asis::Relation_Kinds::FAMILY)),
            (std::vector<std::string>{"shapes.1.ada", "shapes.2.ada", "shapes.move.2.ada"}));
  // Neither the unit asked about nor Standard is counted among the ancestors here.
  EXPECT_EQ(Files(CU::Related_Compilation_Units({extra}, Asis::Relation_Kinds::ANCESTORS)),
            std::vector<std::string>{"shapes.1.ada"});
  auto needed = Files(CU::Related_Compilation_Units({user}, Asis::Relation_Kinds::NEEDED_UNITS));
  // Unlike Referenced_Units, this relation also brings in the bodies and subunits behind the
  // declarations, and User itself.
  for (const char* f : {"user.2.ada", "shapes.2.ada", "shapes.move.2.ada", "stacks.2.ada", "shapes.extra.2.ada"}) {
    EXPECT_NE(std::find(needed.begin(), needed.end(), f), needed.end()) << f;
  }
}

TEST_F(Compiled_Program, UnitElements) {
  auto user = CU::Library_Unit("User", *library_);
  EXPECT_EQ(CU::Unit_Declaration(user).kind(), Asis::Syntax::Node_Kind::A_PROCEDURE_BODY_DECLARATION);
  auto context = CU::Context_Clause_Elements(user);
  ASSERT_EQ(context.size(), 5u);  // four with clauses and a use clause
  // The use clause comes second, with a with clause before it and three after, so the list is not
  // grouped by kind.
  EXPECT_EQ(context[1].kind(), Asis::Syntax::Node_Kind::A_USE_PACKAGE_CLAUSE);
  EXPECT_EQ(CU::Enclosing_Compilation_Unit(context[0]), user);
  EXPECT_TRUE(CU::Compilation_Pragmas(user).empty());
  EXPECT_TRUE(CU::Enclosing_Compilation_Unit(Asis::Nil_Element).Is_Nil());
}

// Answers kept per element: for elements of the library's trees only, and
// with a limit, never more than it (a full memo starts again from none).
TEST_F(Compiled_Program, ElementMemoKeepsUpToItsLimit) {
  // The five context elements serve as distinct keys: three to fill the memo, a fourth to overflow
  // it.
  auto context = CU::Context_Clause_Elements(CU::Library_Unit("User", *library_));
  ASSERT_EQ(context.size(), 5u);
  Asis::Element_Memo<int> memo(3);
  for (int i = 0; i < 3; ++i) memo.Keep(context[static_cast<std::size_t>(i)], i);
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(memo.Find(context[static_cast<std::size_t>(i)]), nullptr);
    EXPECT_EQ(*memo.Find(context[static_cast<std::size_t>(i)]), i);
  }
  // The memo already holds 3 answers, its limit, so this Keep drops them all before storing its
  // own. Afterwards context[0] is gone and context[3] is found.
  memo.Keep(context[3], 3);
  EXPECT_EQ(memo.Find(context[0]), nullptr);
  ASSERT_NE(memo.Find(context[3]), nullptr);
  EXPECT_EQ(*memo.Find(context[3]), 3);

  // Without an argument there is no limit, so all five answers stay.
  Asis::Element_Memo<int> unlimited;
  for (int i = 0; i < 5; ++i) unlimited.Keep(context[static_cast<std::size_t>(i)], i);
  for (int i = 0; i < 5; ++i) EXPECT_NE(unlimited.Find(context[static_cast<std::size_t>(i)]), nullptr);

  // A tree of no library: nothing kept.
  auto own = Asis::Syntax::Parse_Unit("p.adb", "procedure P is begin null; end P;");
  // The element is built from the raw pointer of own, so own has to stay in scope while the memo
  // is asked about it.
  const Asis::Element outside{own.get(), 1};
  // Keep ignores such an element without an error; only the Find that follows shows it.
  unlimited.Keep(outside, 9);
  EXPECT_EQ(unlimited.Find(outside), nullptr);
}

// Units a view calls for but does not have, and files without a unit.
TEST(Uncompiled_View, NonexistentAndPragmasOnlyUnits) {
  Ada_Fixture::Temp_Dir dir;
  const std::string view = dir / "odd.wrk";
  // A procedure declaration requires a body, and none is written, so the view calls for a unit it
  // does not have.
  Ada_Fixture::Write(view + "/lonely.1.ada", "procedure Lonely;\n");
  Ada_Fixture::Write(view + "/pack.1.ada", "package Pack is\n   X : Integer;\nend Pack;\n");
  Ada_Fixture::Write(view + "/holder.1.ada", "package Holder is\n   procedure P;\nend Holder;\n");
  // Two stubs, but only Q gets a file below; P stays without its subunit.
  Ada_Fixture::Write(view + "/holder.2.ada",
                     "package body Holder is\n   procedure P is separate;\n   procedure Q is separate;\nend Holder;\n");
  Ada_Fixture::Write(view + "/holder.q.2.ada", "separate (Holder)\nprocedure Q is\nbegin\n   null;\nend Q;\n");
  Ada_Fixture::Write(view + "/config.1.ada", "pragma Ada_95;\n");
  // The parent body Orphan is named by the subunit but absent from the view.
  Ada_Fixture::Write(view + "/orphan.sub.2.ada", "separate (Orphan)\nprocedure Sub is\nbegin\n   null;\nend Sub;\n");
  Asis_Libraries::Library library;
  Asis_Libraries::Associate(library, view);
  Asis_Libraries::Open(library);

  struct Row {
    const char* unit;
    const char* query;
    Compilation_Unit_Kinds expected;
  };
  auto ask = [&](const Row& r) {
    const std::string q = r.query;
    if (q == "Library_Unit") return CU::Unit_Kind(CU::Library_Unit(r.unit, library));
    if (q == "Corresponding_Body") return CU::Unit_Kind(CU::Corresponding_Body(CU::Library_Unit(r.unit, library)));
    if (q == "Subunit_Parent") {
      return CU::Unit_Kind(CU::Corresponding_Subunit_Parent_Body(CU::Secondary_Unit(r.unit, library)));
    }
    // A query name must match one of the three above exactly; anything else ends here, with the
    // same value that the Pack row expects.
    return Compilation_Unit_Kinds::NOT_A_COMPILATION_UNIT;
  };
  // A missing body has two answers: a nonexistent secondary unit where Ada requires the body, as
  // for the procedure Lonely, and no unit at all where it does not, as for Pack, which declares
  // only a variable.
  const Row rows[] = {
      {"Lonely", "Corresponding_Body", Compilation_Unit_Kinds::A_NONEXISTENT_SECONDARY_UNIT},
      {"Pack", "Corresponding_Body", Compilation_Unit_Kinds::NOT_A_COMPILATION_UNIT},  // needs none
      {"Config", "Library_Unit", Compilation_Unit_Kinds::A_PRAGMAS_ONLY_UNIT},
      {"Orphan.Sub", "Subunit_Parent", Compilation_Unit_Kinds::A_NONEXISTENT_SECONDARY_UNIT},
      {"Holder", "Corresponding_Body", Compilation_Unit_Kinds::A_PACKAGE_BODY},
  };
  for (const auto& r : rows) EXPECT_EQ(ask(r), r.expected) << r.unit << " " << r.query;

  auto subunits = CU::Subunits(CU::Secondary_Unit("Holder", library));
  // Both stubs count, in the order of the body: index 0 is P, a placeholder without a file, and
  // index 1 is Q.
  ASSERT_EQ(subunits.size(), 2u);
  EXPECT_EQ(CU::Unit_Kind(subunits[0]), Compilation_Unit_Kinds::A_NONEXISTENT_SUBUNIT);
  EXPECT_FALSE(CU::Exists(subunits[0]));
  EXPECT_EQ(CU::Unit_Kind(subunits[1]), Compilation_Unit_Kinds::A_SUBPROGRAM_SUBUNIT);
  EXPECT_FALSE(CU::Is_Consistent(subunits[0]));
  EXPECT_FALSE(CU::Is_Consistent(CU::Library_Unit("Lonely", library)));  // never compiled
}

TEST(Library_Opening, ViewsConfigurationsAndFailures) {
  Ada_Fixture::Temp_Dir dir;
  Ada_Fixture::Write(dir / "a.wrk/one.1.ada", "package One is\nend One;\n");
  Ada_Fixture::Write(dir / "b.wrk/two.1.ada", "package Two is\nend Two;\n");
  // No file is written into this view, so its directory has to be made explicitly.
  std::filesystem::create_directories(dir / "empty.wrk");
  // A configuration is a text file with the path of one view on each line.
  Ada_Fixture::Write(dir / "both.cfg", dir / "a.wrk" + "\n" + dir / "b.wrk" + "\n");

  Asis_Libraries::Library configured;
  Asis_Libraries::Associate(configured, dir / "both.cfg");
  Asis_Libraries::Open(configured);
  EXPECT_EQ(Files(CU::Compilation_Units(configured)), (std::vector<std::string>{"one.1.ada", "two.1.ada"}));
  Asis_Libraries::Close(configured);
  EXPECT_FALSE(Asis_Libraries::Is_Open(configured));
  // Close leaves the library object in place, but queries on it raise until it is opened again.
  EXPECT_THROW(CU::Compilation_Units(configured), Asis::Asis_Inappropriate_Library);
  Asis_Libraries::Open(configured);  // still associated
  EXPECT_EQ(CU::Compilation_Units(configured).size(), 2u);

  // An empty view opens; it has no units, but Standard is there.
  Asis_Libraries::Library empty;
  Asis_Libraries::Associate(empty, dir / "empty.wrk");
  Asis_Libraries::Open(empty);
  EXPECT_TRUE(CU::Compilation_Units(empty).empty());
  EXPECT_FALSE(CU::Library_Unit("Standard", empty).Is_Nil());

  Asis_Libraries::Library missing;
  Asis_Libraries::Associate(missing, dir / "missing.wrk");
  // Associate accepts a path that does not exist; the failure comes only at Open. It is
  // Asis_Failed, whereas a library never associated gives Asis_Inappropriate_Library.
  EXPECT_THROW(Asis_Libraries::Open(missing), Asis::Asis_Failed);
  Asis_Libraries::Library unassociated;
  EXPECT_THROW(Asis_Libraries::Open(unassociated), Asis::Asis_Inappropriate_Library);
  // Unit_Kind accepts the nil unit and has a value for it, while Unique_Name has no name to give
  // and raises.
  EXPECT_EQ(CU::Unit_Kind(Asis::Nil_Compilation_Unit), Compilation_Unit_Kinds::NOT_A_COMPILATION_UNIT);
  EXPECT_THROW(CU::Unique_Name(Asis::Nil_Compilation_Unit), Asis::Asis_Inappropriate_Compilation_Unit);
}

}  // namespace
