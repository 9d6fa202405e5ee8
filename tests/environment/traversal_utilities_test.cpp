/*
 * Checks movement through a tree of subsystems, views, folders and unit files: upwards to
 * enclosing objects, downwards to children and collected units, and across lists treated as sets.
 * Most tests share one fixture that builds a real tree on disk and a fake unit library, since some
 * parent relations cannot be read from file names. Expected results are mostly ordered name lists,
 * so the order of a walk is checked along with its content. The set operations at the end work on
 * objects built directly and need no files.
 */
#include "environment/traversal_utilities.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "environment/class_traversal.h"
#include "environment/path_names.h"
#include "fixtures/environment_builder.h"
#include "fixtures/fake_unit_library.h"

namespace {

using namespace Directory_Utilities;
using namespace Directory_Utilities::Traversal_Utilities;
using Fixtures::Environment_Builder;
using Fixtures::Names;
using Path_Names::Resolve;

// Missing names are added as bad objects, not dropped. The cursor is left on the first object,
// which matters because Collect_Objects starts at the cursor.
Object_List List_Of(const std::vector<std::string>& Names) {
  Object_List List = Create_List();
  for (const std::string& N : Names) Add(List, Resolve(N));
  return List;
}

// s.ss with the working view v.wrk and the released view w.rel, a unit
// outside any view and the control folders real views carry.
class Traversal : public ::testing::Test {
 protected:
  Traversal() {
    S = Env.Subsystem("s.ss");
    V = Env.View(S, "v.wrk");
    W = Env.View(S, "w.rel");
    // A unit inside a hidden folder: it must be absent from the walks below, whose expected counts
    // leave it out.
    Env.Unit(V + "/.Darozavo", "hidden.1.ada");
    B = Env.Unit(V, "b.1.ada");
    P_Spec = Env.Unit(V + "/src", "p.1.ada");
    P_Body = Env.Unit(V + "/src", "p.2.ada");
    Child = Env.Unit(V + "/src", "p.c.1.ada");
    Subunit = Env.Unit(V + "/src", "p.q.2.ada");
    Z = Env.Unit(V + "/src/inner", "z.1.ada");
    R = Env.Unit(W, "r.1.ada");
    Loose = Env.Unit(Env.Path("loose"), "zz.1.ada");
    // The spelling of p.q.2.ada or p.c.1.ada does not say whether the unit hangs below another
    // unit or simply has a dotted name. These entries decide it; x.y.2.ada, which is not entered,
    // is treated as lying directly in its folder.
    Library.Subunits.insert(Subunit);
    Library.Child_Units.insert(Child);
  }

  Environment_Builder Env;
  Fixtures::Fake_Unit_Library Library;
  std::string S, V, W, B, P_Spec, P_Body, Child, Subunit, Z, R, Loose;
};

TEST_F(Traversal, EnclosingObject) {
  const struct {
    std::string Name;
    std::string Enclosing;
    bool Good;
  } Cases[] = {
      {P_Spec, V + "/src", true},
      {Subunit, P_Body, true},                   // a subunit: the parent's body
      {Child, P_Spec, true},                     // a child unit: the parent's specification
      {V + "/src/x.y.2.ada", V + "/src", true},  // neither: the directory
      {V + "/src", V, true},
      {V, S, true},
      {"/", "/", true},
      {"x.wrk", "", true},                     // no "/": Nil_Object
      {"/x-missing", "", false},               // the text before the last "/" is empty
      {Env.Path("loose/zz.yy"), Loose, true},  // the prefix names a unit, not a folder
      {Env.Path("loose/zz.yy.ww"), Env.Path("loose/zz.yy"), false},
      {Env.Path("loose/missing"), Env.Path("loose"), true},
  };
  for (const auto& Case : Cases) {
    // The starting object is marked good whether or not it exists, so the mark checked below
    // belongs to the enclosing object that was looked up. That is why loose/missing can have a
    // good parent while zz.yy.ww, whose parent zz.yy does not exist, has a bad one.
    const Object Up = Enclosing_Object(Make_Object(Case.Name, true));
    EXPECT_EQ(Up.Name(), Case.Enclosing) << Case.Name;
    EXPECT_EQ(Up.Is_Good(), Case.Good) << Case.Name;
  }
}

// Only the file name may be cut at its dots. If the whole path were searched, the ".2." in the
// folder name could be mistaken for part of a unit name.
TEST_F(Traversal, DotsInFoldersDoNotMakeUnitParents) {
  const std::string Odd = Env.Unit(V + "/a.2.b", "u.1.ada");
  EXPECT_EQ(Enclosing_Object(Make_Object(Odd, true)).Name(), V + "/a.2.b");
  EXPECT_EQ(Enclosing_View(Make_Object(Odd, true)).Name(), V);
}

TEST_F(Traversal, EnclosingViewAndSubsystem) {
  EXPECT_EQ(Enclosing_View(Resolve(Z)).Name(), V);
  EXPECT_EQ(Enclosing_Subsystem(Resolve(Z)).Name(), S);
  EXPECT_EQ(Enclosing_Subsystem(Resolve(V)).Name(), S);
  EXPECT_TRUE(Is_Null(Enclosing_View(Resolve(V))));  // the search starts above the object
  EXPECT_TRUE(Is_Null(Enclosing_View(Resolve(Loose))));
  EXPECT_TRUE(Is_Null(Enclosing_View(Make_Object(V + "/missing.1.ada", false))));
  // The root encloses itself, so the upward search has to stop there and return a null object
  // instead of going round for ever.
  EXPECT_TRUE(Is_Null(Enclosing_View(Make_Object("/", true))));
  EXPECT_EQ(Parent_Directory(Resolve(Z)).Name(), V + "/src/inner");
  EXPECT_EQ(Parent_Directory(Make_Object("/", true)).Name(), "/");
  EXPECT_TRUE(Is_Null(Parent_Directory(Make_Object("x", true))));
}

TEST_F(Traversal, ChildrenInNameOrderWithoutHiddenEntries) {
  Env.File(V + "/.hidden_file", "");
  // Names are ordered by character, folders and files mixed: "b.1.ada" comes before "src", and
  // "inner" before "p.1.ada". Hidden entries appear only when the second argument is true, and a
  // unit file has no children to list, so it raises an exception.
  EXPECT_EQ(Names(Children(Resolve(V))), (std::vector<std::string>{B, V + "/src"}));
  EXPECT_EQ(Names(Children(Resolve(V + "/src"))),
            (std::vector<std::string>{V + "/src/inner", P_Spec, P_Body, Child, Subunit}));
  EXPECT_EQ(Names(Children(Resolve(V), true)),
            (std::vector<std::string>{V + "/.Darozavo", V + "/.hidden_file", B, V + "/src"}));
  EXPECT_THROW(Children(Resolve(B)), Exception_Utilities::Ada_Exception);
}

TEST_F(Traversal, CollectUnitsDepthFirst) {
  // Depth first in name order: b.1.ada, then into src, where the folder inner sorts before the p
  // files, so Z comes before P_Spec.
  const std::vector<std::string> V_Units = {B, Z, P_Spec, P_Body, Child, Subunit};
  const struct {
    const char* Title;
    std::vector<std::string> Listed;
    std::vector<std::string> Excluded;
    std::vector<std::string> Expected;
  } Cases[] = {
      {"a view", {V}, {}, V_Units},
      {"a view and one of its units", {V, P_Spec}, {}, V_Units},
      {"a unit before its view", {P_Spec, V}, {}, {P_Spec, B, Z, P_Body, Child, Subunit}},
      {"a unit file", {Subunit}, {}, {Subunit}},
      {"a subsystem", {S}, {}, {B, Z, P_Spec, P_Body, Child, Subunit, R}},
      {"an excluded folder is not entered", {V}, {V + "/src"}, {B}},
      {"excluded units", {S}, {R, B}, {Z, P_Spec, P_Body, Child, Subunit}},
      {"an excluded listed object", {V, W}, {V}, {R}},
      {"a folder outside views", {Env.Path("loose")}, {}, {Loose}},
  };
  for (const auto& Case : Cases) {
    // The two flags ask for the listed objects themselves to count and for duplicates to be
    // dropped. A duplicate keeps its first place: with P_Spec listed before V, it leads the result
    // and is skipped when the walk of V reaches it. An excluded object also shuts out what lies
    // below it.
    const Object_List Units = Collect_Objects(List_Of(Case.Listed), true, true,
                                              Object_Class::ADA_CLASS, List_Of(Case.Excluded));
    EXPECT_EQ(Names(Units), Case.Expected) << Case.Title;
  }
  // Without dropping duplicates a unit listed and found again comes twice.
  EXPECT_EQ(Length(Collect_Objects(List_Of({V, P_Spec}), true, false, Object_Class::ADA_CLASS,
                                   Create_List())),
            7u);
  // Without the listed objects themselves only what lies below them counts.
  EXPECT_TRUE(Is_Empty(
      Collect_Objects(List_Of({P_Spec}), false, true, Object_Class::ADA_CLASS, Create_List())));
}

TEST_F(Traversal, CollectKeepsNamesThatDifferOnlyInCase) {
  // On a case-sensitive file system p.1.ada and P.1.ada are two files. The
  // walk's map hashes names as spelled, so a spelling whose two forms fall
  // into different buckets gives two units.
  const std::string Folder = Env.Directory("cased");
  const auto [Lower, Upper] = Fixtures::Paths_Differing_In_Case(Folder, 'p', "_with_a_longer_name.1.ada", 34, 800);
  // An empty name means that no suitable pair of spellings was found, and the test must stop
  // before it cuts the names below.
  ASSERT_FALSE(Lower.empty());
  // The builder takes paths relative to its root, while the pair holds full paths, so the folder
  // and the slash after it are cut off.
  Env.File("cased/" + Lower.substr(Folder.size() + 1), "");
  Env.File("cased/" + Upper.substr(Folder.size() + 1), "");
  // The upper-case spelling comes first because "P" sorts before "p" by character code.
  EXPECT_EQ(Names(Collect_Objects(List_Of({Folder}), true, true, Object_Class::ADA_CLASS, Create_List())),
            (std::vector<std::string>{Upper, Lower}));
}

TEST_F(Traversal, CollectStartsAtTheListCursor) {
  Object_List Listed = List_Of({V, W});
  // Moves the cursor from V to W, so V is not walked and only the unit of W is found. A caller
  // that has already stepped through its list must reset it to have the whole list collected.
  Next(Listed);
  EXPECT_EQ(Names(Collect_Objects(Listed, true, true, Object_Class::ADA_CLASS, Create_List())),
            (std::vector<std::string>{R}));
}

TEST_F(Traversal, FolderLinkedBackIntoItselfIsWalkedOnce) {
  ASSERT_EQ(::symlink((V + "/src").c_str(), (V + "/src/inner/back").c_str()), 0);
  const Object_List Units =
      Collect_Objects(List_Of({V}), true, true, Object_Class::ADA_CLASS, Create_List());
  EXPECT_EQ(Length(Units), 6u);  // the link leads back into a folder being walked
}

// A link to the folder above and one to the subsystem: the walk ends, and
// enters every folder once, so each unit file comes once (W's unit through
// the link to the subsystem).
TEST_F(Traversal, LinksUpTheTreeEndTheWalkAndEachFolderIsEnteredOnce) {
  // A relative link target is read from the folder holding the link, so ".." in src leads to V,
  // which is already being walked.
  ASSERT_EQ(::symlink("..", (V + "/src/loop").c_str()), 0);
  ASSERT_EQ(::symlink(S.c_str(), (V + "/src/up").c_str()), 0);
  const std::vector<std::string> Units =
      Names(Collect_Objects(List_Of({V}), true, true, Object_Class::ADA_CLASS, Create_List()));
  std::set<std::string> Files;
  for (const std::string& Unit : Units) {
    // Two paths through different links can reach the same file, so units are compared by their
    // real path. With a null buffer, realpath allocates the result, which has to be released with
    // free.
    std::unique_ptr<char, decltype(&std::free)> Real(::realpath(Unit.c_str(), nullptr), &std::free);
    ASSERT_TRUE(Real) << Unit;
    EXPECT_TRUE(Files.insert(Real.get()).second) << Unit << " twice";
  }
  // Six units of V, plus R reached through the link to the subsystem.
  EXPECT_EQ(Units.size(), 7u);
}

TEST_F(Traversal, ViewsOfAList) {
  const std::string Config = Env.Configuration("both.cfg", {W, V});
  const struct {
    const char* Title;
    std::vector<std::string> Listed;
    std::vector<std::string> Views;
  } Cases[] = {
      {"two units of one view", {P_Spec, P_Body}, {V}},
      {"a subsystem", {S}, {}},
      {"a configuration", {Config, V}, {W, V}},
      {"a folder and a view", {V + "/src/inner", W}, {V, W}},
      {"a unit outside views", {Loose}, {}},
      {"an unknown name", {Env.Path("missing")}, {}},
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(Names(Views_Of(List_Of(Case.Listed))), Case.Views) << Case.Title;
  }
}

// Is_Enclosed_By holds at any depth, whereas Is_Child_Of needs the direct parent: Z lies two
// folders below V and is not its child.
TEST_F(Traversal, EnclosureAndDescendants) {
  EXPECT_TRUE(Is_Enclosed_By(Resolve(Z), Resolve(V)));
  EXPECT_TRUE(Is_Enclosed_By(Resolve(Subunit), Resolve(V + "/src")));
  EXPECT_FALSE(Is_Enclosed_By(Resolve(Z), Resolve(W)));
  EXPECT_TRUE(Is_Child_Of(Resolve(Child), Resolve(P_Spec)));
  EXPECT_FALSE(Is_Child_Of(Resolve(Z), Resolve(V)));
  EXPECT_EQ(Names(All_Descendants(Resolve(W))), (std::vector<std::string>{R}));
  EXPECT_EQ(Names(All_Descendants(Resolve(V + "/src/inner"))), (std::vector<std::string>{Z}));
  EXPECT_EQ(Length(All_Descendants(Resolve(V))), 8u);  // 6 units and 2 folders
  EXPECT_EQ(Names(Objects_Of_Class_Below(Resolve(V + "/src"), Object_Class::DIRECTORY_CLASS)),
            (std::vector<std::string>{V + "/src/inner"}));
}

TEST(ClassTraversal, SetOperations) {
  using namespace Directory_Utilities::Class_Traversal;
  // Builds sets through Add_Unique, so a repeated name is dropped and the first occurrence sets
  // the order. Bad and nil objects are refused too, as the unchanged length of 3 below shows.
  auto Set = [](std::vector<std::string> Names) {
    Object_List L = Empty_Set();
    for (const std::string& N : Names) Add_Unique(Make_Object(N, true), L);
    return L;
  };
  Object_List A = Set({"/a", "/b", "/a", "/c"});
  EXPECT_EQ(Names(A), (std::vector<std::string>{"/a", "/b", "/c"}));
  Add_Unique(Make_Object("/bad", false), A);
  Add_Unique(Nil_Object(), A);
  EXPECT_EQ(Length(A), 3u);

  const Object_List B = Set({"/c", "/d", "/b"});
  // Results follow the order of the first set, and a union then appends what is new in the second:
  // B holds /c before /b, yet the intersection gives /b, /c. Subset and equality tests ignore
  // order.
  EXPECT_EQ(Names(Union(A, B)), (std::vector<std::string>{"/a", "/b", "/c", "/d"}));
  EXPECT_EQ(Names(Intersection(A, B)), (std::vector<std::string>{"/b", "/c"}));
  EXPECT_EQ(Names(Difference(A, B)), (std::vector<std::string>{"/a"}));
  EXPECT_TRUE(Is_Subset(Set({"/c", "/a"}), A));
  EXPECT_FALSE(Is_Subset(B, A));
  EXPECT_TRUE(Equal(Set({"/c", "/b", "/a"}), A));
  EXPECT_FALSE(Equal(B, A));
  EXPECT_TRUE(Is_Empty_Set(Empty_Set()));

  // A set that held only bad entries is made fresh (all good) by its first
  // valid member.
  Object_List Fresh = Create_List();
  Mark_Bad(Fresh);
  Add_Unique(Make_Object("/x", true), Fresh);
  EXPECT_FALSE(Has_Bad_Objects(Fresh));

  const Object_List Units = Set({"/v.wrk/z.1.ada", "/a.wrk/p.b.2.ada", "/v.wrk/a.1.ada"});
  // The simple name of p.b.2.ada is b, so it falls between a and z here, while its folder /a.wrk
  // puts it first when full names are compared.
  EXPECT_EQ(Names(Sort_By_Simple_Name(Units)),
            (std::vector<std::string>{"/v.wrk/a.1.ada", "/a.wrk/p.b.2.ada", "/v.wrk/z.1.ada"}));
  EXPECT_EQ(Names(Sort_By_Full_Name(Units)),
            (std::vector<std::string>{"/a.wrk/p.b.2.ada", "/v.wrk/a.1.ada", "/v.wrk/z.1.ada"}));
  // Both .wrk and .rel names count as views, and the .ss name does not.
  EXPECT_EQ(Length(Select_Class(Set({"/x.wrk", "/y.ss", "/z.rel"}), Object_Class::VIEW_CLASS)), 2u);
}

}  // namespace
