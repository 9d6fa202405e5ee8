/*
 * Checks how the displayed name of an Ada unit is put together from its name, kind, enclosing
 * program unit, line number and version data. The fixture builds a view holding a body, a spec and
 * a subunit; each test then sets switches and compares the resulting text. The switches are
 * global, so they return to their built-in values before and after each test, and the known views
 * are forgotten along with them. A place in the source is passed by pointer, and leaving it out
 * means that no element is known.
 */
#include "logging/unit_name_images.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "configuration/analysis_switches.h"
#include "configuration/log_settings_source.h"
#include "environment/cmvc_check_out_state.h"
#include "environment/directory_utilities.h"
#include "fixtures/environment_builder.h"
#include "fixtures/fake_unit_library.h"
#include "fixtures/policy_builder.h"
#include "support/string_utilities.h"

namespace {

namespace Switches = Analysis_Switches;
using Directory_Utilities::Make_Object;
using Switches::Name_Display_Option;

// A source position with fixed answers. An empty path stands for an element directly in the unit,
// outside any inner program unit.
class Place final : public Unit_Name_Images::Element_Place {
 public:
  Place(int line, std::string path) : line_(line), path_(std::move(path)) {}
  int First_Line() const override { return line_; }
  std::string Program_Unit_Path() const override { return path_; }

 private:
  int line_;
  std::string path_;
};

class UnitNameImages : public ::testing::Test {
 protected:
  // The view must exist before the objects are made from its files. The subunit's name is also
  // entered in the fake library, since the tests expect it to be shown as Pkg.Sub, without the
  // kind that the other .2.ada file gets.
  void SetUp() override {
    Switches::Set_Built_In_Values();
    Log_Settings_Source::Connect();
    Directory_Utilities::Cmvc_Utilities::Forget_Views();
    View = Env.View(Env.Subsystem("s.ss"), "v.wrk");
    Body = Make_Object(Env.Unit(View, "pkg.2.ada"), true);
    Spec = Make_Object(Env.Unit(View, "pkg.1.ada"), true);
    Subunit = Make_Object(Env.Unit(View, "pkg.sub.2.ada"), true);
    Library.Subunits.insert(Subunit.Name());
  }
  void TearDown() override {
    Log_Settings_Source::Disconnect();
    Switches::Set_Built_In_Values();
    Directory_Utilities::Cmvc_Utilities::Forget_Views();
  }

  Fixtures::Environment_Builder Env;
  Fixtures::Fake_Unit_Library Library;
  std::string View;
  Directory_Utilities::Object Body, Spec, Subunit;
};

TEST_F(UnitNameImages, BuiltInSwitchesGiveTheAdaNameWithItsKind) {
  const Place place(7, "Inner");
  EXPECT_EQ(Unit_Name_Images::Unit_Name_Image(Body), "Pkg'B");
  // The place changes nothing here, because the built-in switches ask for neither the line nor the
  // container.
  EXPECT_EQ(Unit_Name_Images::Unit_Name_Image(Spec, &place), "Pkg'S");
  EXPECT_EQ(Unit_Name_Images::Unit_Name_Image(Subunit), "Pkg.Sub");
  EXPECT_EQ(Unit_Name_Images::Unit_Name_Image(Directory_Utilities::Nil_Object()), "<>");
  // A file that does not exist gives the same "<>" as the nil object.
  EXPECT_EQ(Unit_Name_Images::Unit_Name_Image(Make_Object(View + "/gone.2.ada", false)), "<>");
  // Switching names off gives an empty text, not the "<>" of an unknown unit.
  Switches::DISPLAY_UNIT_NAMES = false;
  EXPECT_EQ(Unit_Name_Images::Unit_Name_Image(Body), "");
}

TEST_F(UnitNameImages, SwitchesChooseTheParts) {
  struct Case {
    const char* Name;
    Name_Display_Option Option;
    bool Container, Lines;
    bool With_Element;
    std::string Expected;
  };
  // The container's position depends on the name form: an Ada name puts it after the kind, as in
  // Pkg'B.Inner, and a simple name before it, as in Pkg.Inner'B. The line number comes last, and
  // only when an element is given.
  const std::vector<Case> cases = {
      {"line of an element", Name_Display_Option::ADA_NAME_WITH_ABBREVIATED_KIND_ATTRIBUTE, false, true, true,
       "Pkg'B (line 7)"},
      {"no line without an element", Name_Display_Option::ADA_NAME_WITH_ABBREVIATED_KIND_ATTRIBUTE, false, true,
       false, "Pkg'B"},
      {"container after an Ada name's kind", Name_Display_Option::ADA_NAME_WITH_ABBREVIATED_KIND_ATTRIBUTE, true,
       false, true, "Pkg'B.Inner"},
      {"container before a simple name's kind", Name_Display_Option::SIMPLE_NAME_WITH_ABBREVIATED_KIND_ATTRIBUTE,
       true, false, true, "Pkg.Inner'B"},
      {"simple name with kind and line", Name_Display_Option::SIMPLE_NAME_WITH_KIND_ATTRIBUTE, false, true, true,
       "Pkg'Body (line 7)"},
      {"Ada name with full kind", Name_Display_Option::ADA_NAME_WITH_KIND_ATTRIBUTE, false, false, true,
       "Pkg'Body"},
      {"Ada name", Name_Display_Option::ADA_NAME, false, false, true, "Pkg"},
      {"simple name", Name_Display_Option::SIMPLE_NAME, false, false, true, "Pkg"},
  };
  const Place place(7, "Inner");
  // Each case sets all three switches, so the order of the cases does not matter.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Switches::UNIT_NAME_DISPLAY_OPTION = c.Option;
    Switches::INCLUDE_PROGRAM_UNIT_CONTAINER = c.Container;
    Switches::INCLUDE_LINE_NUMBERS = c.Lines;
    EXPECT_EQ(Unit_Name_Images::Unit_Name_Image(Body, c.With_Element ? &place : nullptr), c.Expected);
  }
  // An element directly in the unit's declaration adds no container part.
  Switches::UNIT_NAME_DISPLAY_OPTION = Name_Display_Option::ADA_NAME_WITH_ABBREVIATED_KIND_ATTRIBUTE;
  Switches::INCLUDE_PROGRAM_UNIT_CONTAINER = true;
  Switches::INCLUDE_LINE_NUMBERS = false;
  const Place in_unit(3, "");
  EXPECT_EQ(Unit_Name_Images::Unit_Name_Image(Body, &in_unit), "Pkg'B");
  // The full form is the object's whole name, capitalized, with no kind added.
  Switches::UNIT_NAME_DISPLAY_OPTION = Name_Display_Option::FULL_NAME;
  Switches::INCLUDE_PROGRAM_UNIT_CONTAINER = false;
  EXPECT_EQ(Unit_Name_Images::Unit_Name_Image(Body),
            std::string(String_Utilities::Capitalize(Body.Name()).Chars()));
}

TEST_F(UnitNameImages, VersionAndHistoryOfAControlledUnit) {
  Fixtures::Version_Control control(Env);
  // The view's own description gives generation 3 and the history's record gives 5, which the
  // image joins as "3/5". The history name "main" can be shown without the version, and when both
  // are on they share one pair of brackets with the version first.
  control.Source_Description(View, {{"pkg.2.ada", "main", "checked_in", 3}});
  control.History_Control(Env.Path("s.ss"), "main", "pkg.2.ada", "checked_in", 5);
  Switches::INCLUDE_UNIT_HISTORY = true;
  EXPECT_EQ(Unit_Name_Images::Unit_Name_Image(Body), "Pkg'B (Hist: main)");
  Switches::INCLUDE_UNIT_VERSION = true;
  EXPECT_EQ(Unit_Name_Images::Unit_Name_Image(Body), "Pkg'B (Ver:  3/5, Hist: main)");
}

}  // namespace
