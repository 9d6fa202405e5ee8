/*
 * Checks how Ada unit files are told apart by name, paired with their other part, traced to their
 * parent and library unit, and found from designators. Cases that depend on the name alone use
 * Make_Object with paths that need not exist; the others build subsystems, views and units with
 * Environment_Builder and go through Resolve. A name cannot show whether a unit is a subunit or a
 * child, so those tests declare a Fake_Unit_Library and fill it before they ask. The Ada 95 tests
 * also depend on the order of calls, because the first answer for a view is kept.
 */
#include "environment/ada_utilities.h"

#include <gtest/gtest.h>

#include "environment/path_names.h"
#include "fixtures/environment_builder.h"
#include "fixtures/fake_unit_library.h"
#include "support/environment_locations.h"

namespace {

using namespace Directory_Utilities;
using namespace Directory_Utilities::Ada_Utilities;
using Fixtures::Environment_Builder;
using Fixtures::Names;
using Path_Names::Resolve;

// The cases with both marks settle which one counts: a.1.b.2.ada ends in .2.ada and is no
// specification, although .1. stands earlier in the same segment.
TEST(UnitFiles, SpecificationsByTheFilesOwnSuffix) {
  const struct {
    const char* Name;
    bool Specification;
  } Cases[] = {
      {"/v.wrk/p.1.ada", true},
      {"/v.wrk/p.2.ada", false},
      {"/v.1.wrk/p.2.ada", false},  // only the file's own name counts
      {"/v.wrk/a.1.b.2.ada", false},
      {"/v.wrk/notes.1.txt", true},  // not a unit file: ".1." in the last segment
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(Is_Specification(Make_Object(Case.Name, true)), Case.Specification) << Case.Name;
}

TEST(UnitFiles, OtherPart) {
  Environment_Builder Env;
  Fixtures::Fake_Unit_Library Library;
  const std::string V = Env.View(Env.Subsystem("s.ss"), "v.wrk");
  const std::string Spec = Env.Unit(V, "p.1.ada");
  const std::string Body = Env.Unit(V, "p.2.ada");
  const std::string Lonely = Env.Unit(V, "lonely.1.ada");
  const std::string Subunit = Env.Unit(V, "p.s.2.ada");
  const std::string Odd_Folder = Env.Unit(V + "/x.2.y", "q.1.ada");
  // The name p.s.2.ada could equally be the body of a child unit p.s; this entry is what makes it
  // a subunit.
  Library.Subunits.insert(Subunit);

  EXPECT_EQ(Other_Part(Resolve(Spec)).Name(), Body);
  EXPECT_TRUE(Other_Part(Resolve(Spec)).Is_Good());
  EXPECT_EQ(Other_Part(Resolve(Body)).Name(), Spec);
  // A counterpart that does not exist comes back as a bad object with the expected name, not as a
  // null object, so the caller can still tell which file is absent.
  const Object Missing = Other_Part(Resolve(Lonely));
  EXPECT_EQ(Missing.Name(), V + "/lonely.2.ada");
  EXPECT_TRUE(Is_Bad(Missing));
  // A subunit has no specification, so there is no name to offer and the result is null.
  EXPECT_TRUE(Is_Null(Other_Part(Resolve(Subunit))));
  // Only the digit in the file's own name is swapped; the .2. in the folder name stays.
  EXPECT_EQ(Other_Part(Resolve(Odd_Folder)).Name(), V + "/x.2.y/q.2.ada");
}

TEST(UnitFiles, QuestionsForTheLibraryNeedOne) {
  // No Fake_Unit_Library is declared in this test, so a question that the name cannot settle has
  // nobody to answer it and throws.
  EXPECT_THROW(Is_Subunit(Make_Object("/v.wrk/p.q.2.ada", true)), No_Unit_Library);
  EXPECT_THROW(Is_Child_Unit(Make_Object("/v.wrk/p.q.1.ada", true)), No_Unit_Library);
  // A specification needs no question.
  EXPECT_EQ(Other_Part(Make_Object("/v.wrk/p.1.ada", true)).Name(), "/v.wrk/p.2.ada");
}

TEST(UnitFiles, ParentAndLibraryUnitFiles) {
  Environment_Builder Env;
  Fixtures::Fake_Unit_Library Library;
  const std::string V = Env.View(Env.Subsystem("s.ss"), "v.wrk");
  const std::string P_Spec = Env.Unit(V, "p.1.ada");
  const std::string P_Body = Env.Unit(V, "p.2.ada");
  const std::string C_Spec = Env.Unit(V, "p.c.1.ada");
  const std::string S = Env.Unit(V, "p.s.2.ada");
  const std::string T = Env.Unit(V, "p.s.t.2.ada");
  const std::string Main = Env.Unit(V, "main.2.ada");
  // C_Spec and the two subunits all have dotted names. These sets decide which rule applies to
  // each when its parent is sought.
  Library.Child_Units.insert(C_Spec);
  Library.Subunits.insert(S);
  Library.Subunits.insert(T);

  // The parent of a subunit is the body that holds its stub, so p.s.t leads to p.s and p.s to
  // p.2.ada. A child unit leads to the specification of its parent instead.
  EXPECT_EQ(Parent_Unit_File(Resolve(T)).Name(), S);
  EXPECT_EQ(Parent_Unit_File(Resolve(S)).Name(), P_Body);
  EXPECT_EQ(Parent_Unit_File(Resolve(C_Spec)).Name(), P_Spec);
  EXPECT_TRUE(Is_Null(Parent_Unit_File(Resolve(P_Spec))));
  // The library unit is found by climbing all the way: p.s.t, p.s, the body of p and at last its
  // specification.
  EXPECT_EQ(Library_Unit_File(Resolve(T)).Name(), P_Spec);
  EXPECT_EQ(Library_Unit_File(Resolve(P_Body)).Name(), P_Spec);
  EXPECT_EQ(Library_Unit_File(Resolve(Main)).Name(), Main);  // a body without specification
  EXPECT_TRUE(Is_Body(Resolve(P_Body)));
  // The .2.ada ending is not enough for Is_Body: a subunit has it too and is refused.
  EXPECT_FALSE(Is_Body(Resolve(S)));
  EXPECT_FALSE(Is_Body(Resolve(P_Spec)));
  EXPECT_TRUE(Is_Child_Name_Of(Resolve(C_Spec), Resolve(P_Spec)));
  EXPECT_FALSE(Is_Child_Name_Of(Resolve(P_Spec), Resolve(C_Spec)));
  // The name pq starts with p, but without a dot after it the unit is no child of p.
  EXPECT_FALSE(Is_Child_Name_Of(Make_Object("/v.wrk/pq.1.ada", true), Resolve(P_Spec)));
}

TEST(UnitFiles, Ada95ViewFromTheCompilerKey) {
  Environment_Builder Env;
  const std::string S = Env.Subsystem("s.ss");
  const struct {
    const char* View;
    const char* Switches;  // nullptr: no switch file
    bool Ada95;
  } Cases[] = {
      {"ada95.wrk", "COMPILER_KEY: gnat_Ada95_debug\n", true},
      {"ada83.wrk", "compiler_key : x\nCOMPILER_KEY: ada83\n", false},
      {"none.wrk", nullptr, true},
      {"nokey.wrk", "OTHER: ada83\n", true},
      {"included.rel", "INCLUDE: <view>/Policy/Common\n", false},
  };
  for (const auto& Case : Cases) {
    const std::string V = Env.View(S, Case.View);
    if (Case.Switches != nullptr) Env.Switch_File(V, Case.Switches);
    // Each view gets this file with an ada83 key. That none.wrk and nokey.wrk still answer true
    // shows that it counts only when a switch file includes it, as in included.rel.
    Env.File(V + "/Policy/Common", "COMPILER_KEY: ada83\n");
    // The unit lies one folder below the view, so the view has to be found by going up from the
    // unit.
    const std::string Unit = Env.Unit(V + "/src", "p.1.ada");
    EXPECT_EQ(Is_Ada95_View(Resolve(Unit)), Case.Ada95) << Case.View;
  }
  // A unit outside any view answers false, while a view without a key answers true.
  EXPECT_FALSE(Is_Ada95_View(Resolve(Env.Unit(Env.Path("loose"), "x.1.ada"))));
}

TEST(UnitFiles, Ada95AnswerIsKeptPerView) {
  Environment_Builder Env;
  const std::string V = Env.View(Env.Subsystem("s.ss"), "v.wrk");
  Env.Switch_File(V, "COMPILER_KEY: ada83\n");
  const std::string P = Env.Unit(V, "p.1.ada");
  // Q lies in another folder and is first asked about after the rewrite. It still gets the old
  // answer, so answers are kept by view and not by file.
  const std::string Q = Env.Unit(V + "/deeper", "q.2.ada");
  EXPECT_FALSE(Is_Ada95_View(Resolve(P)));
  Env.Switch_File(V, "COMPILER_KEY: ada95\n");
  EXPECT_FALSE(Is_Ada95_View(Resolve(Q)));  // the first answer stands for the run
}

TEST(UnitFiles, Ada95AnswerOfViewsWhoseNamesDifferOnlyInCase) {
  // v.wrk and V.wrk are two views; a spelling whose two forms hash to
  // different buckets of the answer cache gets one answer per view.
  Environment_Builder Env;
  const std::string S = Env.Subsystem("s.ss");
  const auto [Lower, Upper] = Fixtures::Paths_Differing_In_Case(S, 'v', "_with_a_longer_name.wrk", 32, 32);
  // Empty names would mean that no suitable pair was found, and the checks below would then prove
  // nothing.
  ASSERT_FALSE(Lower.empty());
  // Env.View takes the name within the subsystem, so the subsystem path and the slash after it are
  // cut off.
  Env.Switch_File(Env.View(S, Lower.substr(S.size() + 1)), "COMPILER_KEY: ada83\n");
  // This view gets no switch file and so counts as Ada 95. An answer shared with the other
  // spelling would turn it to false.
  Env.View(S, Upper.substr(S.size() + 1));
  EXPECT_FALSE(Is_Ada95_View(Resolve(Env.Unit(Lower, "p.1.ada"))));
  EXPECT_TRUE(Is_Ada95_View(Resolve(Env.Unit(Upper, "p.1.ada"))));
}

TEST(UnitFiles, PredefinedUnitFilesUnderTheBase) {
  // The variable has to be set before Initialize, so that the locations are worked out with
  // /opt/zuve as the base.
  Fixtures::Scoped_Environment_Variable Base("ZUVE_BASE", "/opt/zuve");
  Environment_Locations::Initialize();
  const struct {
    const char* Name;
    bool Predefined;
  } Cases[] = {
      {"/opt/zuve/ada/text_io.1.ada", true},
      {"/opt/zuve/adapter/x.1.ada", true},  // a plain prefix test
      {"/opt/zuve/ada/notes.txt", false},
      {"/opt/zuve/lib/x.1.ada", false},
      {"/other/ada/x.1.ada", false},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(Is_Predefined_Unit_File(Make_Object(Case.Name, true)), Case.Predefined) << Case.Name;
  Environment_Locations::Finalize();
}

TEST(UnitFiles, ResolveDesignator) {
  Environment_Builder Env;
  const std::string V = Env.View(Env.Subsystem("s.ss"), "v.wrk");
  const std::string Spec = Env.Unit(V, "p.q.1.ada");
  const std::string Body = Env.Unit(V, "p.q.2.ada");
  const struct {
    std::string Text;
    std::string Name;
    bool Good;
  } Cases[] = {
      {V + "/p.q'SPEC", Spec, true},
      {V + "/p.q'body", Body, true},
      {V + "/p.q'Child_Unit", Spec, true},
      {V + "/p.q.2.ada'spec", Spec, true},
      {V + "/p.q.1.ada", Spec, true},
      {V + "/p.r'spec", V + "/p.r.1.ada", false},
      {V + "/p.q'other", V + "/p.q'other", false},
  };
  // The attribute is matched without regard to case and overrides a suffix already present, so
  // p.q.2.ada'spec gives p.q.1.ada. A known attribute on an absent unit still yields the file
  // name, marked bad; an unknown one leaves the text as it was, also bad.
  for (const auto& Case : Cases) {
    const Object O = Resolve_Designator(Case.Text);
    EXPECT_EQ(O.Name(), Case.Name) << Case.Text;
    EXPECT_EQ(O.Is_Good(), Case.Good) << Case.Text;
  }
}

TEST(UnitFiles, ClosureAsksTheLibraryWithTheViews) {
  Environment_Builder Env;
  Fixtures::Fake_Unit_Library Library;
  const std::string S = Env.Subsystem("s.ss");
  const std::string V = Env.View(S, "v.wrk");
  const std::string W = Env.View(S, "w.rel");
  const std::string P = Env.Unit(V, "p.1.ada");
  const std::string R = Env.Unit(W, "r.1.ada");
  // The library names a file that was not created; the closure is expected to drop it rather than
  // return it as a bad object.
  Library.Closures[P] = {P, R, W + "/gone.1.ada"};
  Object_List Units = Create_List();
  Add(Units, Resolve(P));
  // W is a view, not a unit. It adds no unit to the result but joins the views handed to the
  // library, after the view that encloses P.
  Add(Units, Resolve(W));
  EXPECT_EQ(Names(Closure_Of(Units)), (std::vector<std::string>{P, R}));
  EXPECT_EQ(Library.Last_Views, V + " " + W);
}

}  // namespace
