/*
 * Checks the lookup of named switches in a view's switch file and in the files it includes. A
 * lookup reads lines in order, enters an include at the point where it stands and stops at the
 * first matching key, so the position of a line decides which value wins. A missing key and a
 * missing switch file raise different exceptions, while an include that cannot be followed is
 * passed over. Two plain tests cover the replacement of the view tag and values read from the
 * environment.
 */
#include "environment/switches.h"

#include <gtest/gtest.h>

#include "environment/path_names.h"
#include "fixtures/environment_builder.h"

namespace {

using Directory_Utilities::Make_Object;
using Directory_Utilities::Object;
using Directory_Utilities::Path_Names::Resolve;
using Fixtures::Environment_Builder;

// Gives each test its own subsystem and view, without a switch file, so a test must write one
// before it can expect a value.
class Switch_Files : public ::testing::Test {
 protected:
  // The view's folder must be created before Resolve is called, because the object's good or bad
  // mark reflects what exists at that moment.
  Switch_Files() { View = Resolve(Env.View(Env.Subsystem("s.ss"), "v.wrk")); }
  Environment_Builder Env;
  Object View;
};

TEST_F(Switch_Files, EntriesKeysAndValues) {
  Env.Switch_File(View.Name(),
                  "this line has no colon and is ignored\n"
                  "compiler_key: ada95 \n"
                  "SPACED :x\n"
                  "A:b:c\n"
                  "EMPTY:\n"
                  "compiler_key: second\n");
  const struct {
    const char* Name;
    const char* Value;  // nullptr: NO_VALUE
  } Cases[] = {
      {"COMPILER_KEY", "ada95"},  // case ignored, first entry wins, blanks trimmed
      {"SPACED", nullptr},        // a blank before the colon belongs to the key
      {"SPACED ", "x"},          {"A", "b:c"}, {"EMPTY", ""}, {"MISSING", nullptr},
  };
  for (const auto& Case : Cases) {
    if (Case.Value == nullptr) {
      EXPECT_THROW(Switches::Value(Case.Name, View), Switches::No_Value) << Case.Name;
    } else {
      EXPECT_EQ(Switches::Value(Case.Name, View), Case.Value) << Case.Name;
    }
  }
}

TEST_F(Switch_Files, IncludesAreSearchedWhereTheyStand) {
  Env.File(View.Name() + "/Policy/Common", "SHARED: common\nBEFORE: common\nAFTER: common\n");
  Env.File(Env.Path("absolute_switches"), "ABSOLUTE: yes\n");
  // BEFORE is found before the include is reached, while AFTER is found inside Common before the
  // view's own later line, hence "own" and "common". The two includes of missing files must not
  // end the search, or ABSOLUTE in the last include would not be found.
  Env.Switch_File(View.Name(),
                  "BEFORE: own\n"
                  "INCLUDE: <view>/Policy/Common\n"
                  "AFTER: own\n"
                  "LATE: own\n"
                  "include_optional: " +
                      Env.Path("no/such/file") +
                      "\n"
                      "INCLUDE: /ignored/prefix<VIEW>/Policy/Missing\n"
                      "INCLUDE_OPTIONAL: " +
                      Env.Path("absolute_switches") + "\n");
  EXPECT_EQ(Switches::Value("BEFORE", View), "own");
  EXPECT_EQ(Switches::Value("SHARED", View), "common");
  EXPECT_EQ(Switches::Value("AFTER", View), "common");
  EXPECT_EQ(Switches::Value("LATE", View), "own");
  EXPECT_EQ(Switches::Value("ABSOLUTE", View), "yes");
  EXPECT_THROW(Switches::Value("NOWHERE", View), Switches::No_Value);
}

TEST_F(Switch_Files, RelativeIncludesFromTheCurrentDirectory) {
  Env.File(Env.Path("cwd/relative"), "KEY: relative\n");
  // A relative include is looked up from the process's current directory, not from the folder of
  // the switch file that names it.
  Env.Switch_File(View.Name(), "INCLUDE: relative\n");
  Fixtures::Scoped_Directory In(Env.Path("cwd"));
  EXPECT_EQ(Switches::Value("KEY", View), "relative");
}

TEST_F(Switch_Files, MissingViewOrFile) {
  EXPECT_THROW(Switches::Value("X", View), Switches::No_Switch_File);
  // The name is right but the object is marked bad, which is enough to refuse the lookup.
  EXPECT_THROW(Switches::Value("X", Make_Object(View.Name(), false)), Switches::No_Switch_File);
  EXPECT_THROW(Switches::Value("X", Resolve(Env.Path("s.ss/none.wrk"))), Switches::No_Switch_File);
}

// The search for OTHER goes from Switches into Other, skips the include leading back to Switches,
// and continues on the next line. LATER then needs the search to return to the first file and go
// on there.
TEST_F(Switch_Files, IncludeCyclesAreSkippedLikeUnresolvedIncludes) {
  Env.File(View.Name() + "/Policy/Other", "INCLUDE: <view>/Policy/Switches\nOTHER: there\n");
  Env.Switch_File(View.Name(), "FOUND: before\nINCLUDE: <view>/Policy/Other\nLATER: after\n");
  // The search goes on after the include that closes the cycle.
  EXPECT_EQ(Switches::Value("FOUND", View), "before");
  EXPECT_EQ(Switches::Value("OTHER", View), "there");
  EXPECT_EQ(Switches::Value("LATER", View), "after");
  EXPECT_THROW(Switches::Value("NONE", View), Switches::No_Value);
  Env.Switch_File(View.Name(), "INCLUDE: <view>/Policy/Switches\nCOMPILER_KEY: ada83\n");
  EXPECT_EQ(Switches::Value("COMPILER_KEY", View), "ada83");
}

TEST(Switches, ExpandView) {
  const Object View = Make_Object("/s.ss/v.wrk", true);
  EXPECT_EQ(Switches::Expand_View("<view>/Policy/Common_Switches", View),
            "/s.ss/v.wrk/Policy/Common_Switches");
  // The tag is matched without regard to case and the text before it is discarded. Only the first
  // tag is replaced; the second stays as written.
  EXPECT_EQ(Switches::Expand_View("junk<VIEW>/a/<view>/b", View), "/s.ss/v.wrk/a/<view>/b");
  EXPECT_EQ(Switches::Expand_View("/plain/path", View), "/plain/path");
}

TEST(Switches, EnvironmentValue) {
  Fixtures::Scoped_Environment_Variable Set("SENDREL_T_SWITCH", "value");
  Fixtures::Scoped_Environment_Variable Unset("SENDREL_T_UNSET", std::nullopt);
  EXPECT_EQ(Switches::Environment_Value("SENDREL_T_SWITCH"), "value");
  // An unset variable gives an empty string, where a missing switch in a file raises No_Value.
  EXPECT_EQ(Switches::Environment_Value("SENDREL_T_UNSET"), "");
}

}  // namespace
