/*
 * Checks the link through which the log reads its switches, policy directory and version texts
 * from the configuration. Before Connect and after Disconnect the log answers with its own
 * defaults; in between, each question reaches the current global values. Switches, link and
 * version text are process-wide, so the fixture puts them back after each test.
 */
#include "configuration/log_settings_source.h"

#include <gtest/gtest.h>

#include "configuration/analysis_switches.h"
#include "configuration/configuration.h"
#include "configuration/version.h"
#include "fixtures/environment_builder.h"
#include "logging/log_settings.h"

namespace {

namespace AS = Analysis_Switches;

class LogSettingsSource : public ::testing::Test {
 protected:
  void SetUp() override { AS::Set_Built_In_Values(); }
  // Disconnect runs here even if the test has already called it, so it has to bear being called
  // twice.
  void TearDown() override {
    Log_Settings_Source::Disconnect();
    AS::Set_Built_In_Values();
    Version::Set_Asis_Version("");
  }
};

// What the log reads before start-up is what it reads of the built-in
// switches once connected, so a run cannot tell when the source came in.
TEST_F(LogSettingsSource, TheLogsOwnValuesAreTheBuiltInSwitches) {
  const Log_Settings::Switches unconnected = Log_Settings::Current_Switches();
  EXPECT_EQ(unconnected, Log_Settings::Switches());
  Log_Settings_Source::Connect();
  EXPECT_EQ(Log_Settings::Current_Switches(), unconnected);
  EXPECT_EQ(Log_Settings::Analysis_Output_Directory(), "");
}

// The source answers from the values as they stand at each question.
TEST_F(LogSettingsSource, AnswersFollowTheConfiguration) {
  Fixtures::Scoped_Environment_Variable policy("OV_CONFIG_POLICY_DIR", "/policy/dir");
  Configuration::Initialize();
  Version::Set_Asis_Version("A9");
  // The directory and the version are already set at this point, yet the log still answers with
  // empty texts: only Connect makes them visible.
  EXPECT_EQ(Log_Settings::Policy_Directory(), "");
  EXPECT_EQ(Log_Settings::Version_Text(), "");
  Log_Settings_Source::Connect();
  // These are changed after Connect on purpose; a source that copied the values while connecting
  // would fail below.
  AS::PRINT_ERROR_SUMMARIES = true;
  AS::UNIT_NAME_DISPLAY_OPTION = AS::Name_Display_Option::SIMPLE_NAME;
  AS::MAX_COLUMN_WIDTH = 12;
  AS::INTERLEAF_FILE_SUFFIX = ".doc";
  const Log_Settings::Switches switches = Log_Settings::Current_Switches();
  EXPECT_TRUE(switches.Print_Error_Summaries);
  EXPECT_EQ(switches.Unit_Name_Display_Option, Log_Settings::Name_Display_Option::SIMPLE_NAME);
  EXPECT_EQ(switches.Max_Column_Width, 12);
  EXPECT_EQ(switches.Interleaf_File_Suffix, ".doc");
  EXPECT_EQ(Log_Settings::Policy_Directory(), "/policy/dir");
  EXPECT_EQ(Log_Settings::Version_Text(), Version::Version_Text);
  EXPECT_EQ(Log_Settings::Asis_Version_Text(), "A9");
  Log_Settings_Source::Disconnect();
  // The changed switches are still in force here, so equality with the defaults shows that the log
  // no longer reads them.
  EXPECT_EQ(Log_Settings::Current_Switches(), Log_Settings::Switches());
  Configuration::Finalize();
}

}  // namespace
