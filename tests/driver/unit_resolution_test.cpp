// Steps of the unit resolution that whole runs cannot reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "configuration/analysis_switches.h"
#include "configuration/configuration.h"
#include "driver/load_library_and_resolve.h"
#include "environment/directory_utilities.h"
#include "fixtures/captured_log.h"
#include "fixtures/environment_builder.h"
#include "update/repair_fakes.h"

namespace {

using Directory_Utilities::Make_Object;

// Resolves names into lists of units and views in a small built environment, with a fake library
// naming the units needed for a closure. The lists are compared by object name, so order and
// duplicates matter. The policy directory has to be in place before SetUp initialises the
// configuration, and the tests then add their exclusion list to it.
std::vector<std::string> Names(Directory_Utilities::Object_List list) {
  std::vector<std::string> names;
  for (const auto& object : Directory_Utilities::To_Vector(list)) names.push_back(object.Name());
  return names;
}

class UnitResolution : public ::testing::Test {
 protected:
  void SetUp() override {
    Env.Directory("policy");
    Configuration::Initialize();
    Load_Library_And_Resolve::Initialize();
    View = Env.View(Env.Subsystem("s.ss"), "v.wrk");
    Body = Env.Unit(View, "p.2.ada");
  }
  void TearDown() override {
    Load_Library_And_Resolve::Finalize();
    Configuration::Finalize();
    // Keeps a switch set by one test, such as COMPUTE_CLOSURE, from reaching the next.
    Analysis_Switches::Set_Built_In_Values();
  }

  Fixtures::Environment_Builder Env;
  // Has to follow Env, whose path it uses; as a member it is set before SetUp runs.
  Fixtures::Scoped_Environment_Variable Policy{"OV_CONFIG_POLICY_DIR", Env.Path("policy")};
  Repair_Fakes::Fake_Library Library;
  std::string View, Body;
};

TEST_F(UnitResolution, ClosureExtendsTheUnitsWithoutTheExcludedOnes) {
  const std::string needed = Env.Unit(View, "b.1.ada");
  const std::string excluded = Env.Unit(View, "x.1.ada");
  Env.File("policy/excluded_units", excluded + "\n");
  // Of these three only the first is added: the second is on the exclusion list and the third was
  // never created, which passes without a message.
  Library.Needed = {needed, excluded, Env.Path("gone.1.ada")};
  Analysis_Switches::COMPUTE_CLOSURE = true;
  Fixtures::Captured_Log log;
  Directory_Utilities::Object_List units;
  EXPECT_TRUE(Load_Library_And_Resolve::Load_Library_And_Resolve(Body + " ", "", units, false));
  EXPECT_EQ(Names(units), (std::vector<std::string>{Body, needed}));
  EXPECT_EQ(log.Text(), "--- Opening Asis libraries\n--- Asis libraries opened\n--- Unit " + excluded +
                            " will be excluded.\n--- Computing Closure\n");
}

TEST_F(UnitResolution, QuietLeavesOutTheNotes) {
  const std::string excluded = Env.Unit(View, "x.1.ada");
  Env.File("policy/excluded_units", excluded + "\n");
  Fixtures::Captured_Log log;
  Directory_Utilities::Object_List units;
  // Naming a view stands for the units in it: p.2.ada stays and x.1.ada is excluded silently.
  EXPECT_TRUE(Load_Library_And_Resolve::Load_Library_And_Resolve(View + " ", "", units, true));
  EXPECT_EQ(Names(units), std::vector<std::string>{Body});
  EXPECT_EQ(log.Text(), "");
}

TEST_F(UnitResolution, ViewsAreCollectedWithTheirImportsOnce) {
  const std::string second = Env.View(Env.Subsystem("t.ss"), "w.wrk");
  const std::string base = Env.View(Env.Subsystem("lib.ss"), "base.wrk");
  Env.Imports(View, {base});
  Env.Imports(second, {base});
  Env.Imports(base, {});
  Directory_Utilities::Object_List views = Directory_Utilities::Create_List();
  Directory_Utilities::Add(views, Make_Object(View, true));
  Directory_Utilities::Add(views, Make_Object(second, true));
  // An import comes right after the first view that needs it, so base precedes second and is not
  // repeated for it.
  EXPECT_EQ(Names(Load_Library_And_Resolve::Collect_Views(views)), (std::vector<std::string>{View, base, second}));
}

}  // namespace
