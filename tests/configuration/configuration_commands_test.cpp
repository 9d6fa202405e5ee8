/*
 * Runs the configuration commands against a home folder built for each test, then judges them by
 * their log, by the files they leave and by the current_configuration file. The fixture sets the
 * environment variables before Configuration::Initialize, and the helpers separate an operation's
 * messages from its header and closing line. The last test needs none of this and checks only how
 * the version line is put together.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "configuration/configuration.h"
#include "configuration/version.h"
#include "fixtures/captured_log.h"
#include "fixtures/environment_builder.h"
#include "fixtures/policy_builder.h"
#include "support/text_files.h"
#include "support/unix_support.h"

namespace {

using Fixtures::Scoped_Environment_Variable;

// Relative paths and contents of the default configuration. It mixes top-level files, files in
// subdirectories and an empty file, plus switches.new.1, which the commands are expected neither
// to copy nor to report as missing.
const Fixtures::Policy_Files Default_Files = {
    {"analysis_switch_file", "SORT_ORDER => DEFAULT_SORT\n"},
    {"type_sizing_file", "THE_WORD_SIZE => 16\n"},
    {"standards_conformance/prohibited_names", "Temp\n"},
    {"Kestrix/unwanted_pragmas", ""},
    {"switches.new.1", "left over\n"},
};

class ConfigurationCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Home_ = Policy_.Home();
    Default_ = Policy_.Default_Configuration(Default_Files);
    Home_Variable_.emplace("OV_HOME", Home_);
    // No test creates this folder; its path only turns up in the consistency messages.
    Override_.emplace("OV_CONFIG_POLICY_DIR", Env_.Path("run_policy"));
    Configuration::Initialize();
  }
  // Runs before the members are destroyed, so both variables are still set during Finalize.
  void TearDown() override { Configuration::Finalize(); }

  bool Exists(const std::string& Path) const { return Unix_Support::Is_Accessible(Path); }
  // Contents of the file that records the configuration in use: its path followed by a newline.
  std::string Current() const {
    return Text_Files::Read_File(Home_ + "/configuration_policy/current_configuration", false, false, '\n');
  }
  // The log lines other than the operation's header and closing line.
  static std::vector<std::string> Messages(const std::vector<std::string>& Lines) {
    std::vector<std::string> Result;
    for (const std::string& Line : Lines) {
      if (!Line.starts_with("::: ")) Result.push_back(Line);
    }
    return Result;
  }
  static bool Closed(const std::vector<std::string>& Lines, std::string_view Operation) {
    // The emptiness test must come first, because back on an empty vector is undefined. Only the
    // start of the line is compared, so whatever follows the operation name is free to vary.
    return !Lines.empty() && Lines.back().starts_with("::: [end of " + std::string(Operation));
  }

  Fixtures::Environment_Builder Env_;
  // Takes Env_ in its initializer, so it must stay declared after it.
  Fixtures::Policy_Builder Policy_{Env_};
  std::string Home_;
  std::string Default_;
  // Optional because the value, the home path, is known only once SetUp has run.
  std::optional<Scoped_Environment_Variable> Home_Variable_;
  std::optional<Scoped_Environment_Variable> Override_;
};

// A bare name such as "site" is placed in configuration_policy under the home folder, and the new
// configuration becomes the current one.
TEST_F(ConfigurationCommandTest, CreateBesideTheDefaultConfiguration) {
  Fixtures::Captured_Log Log;
  Configuration::Create("$OV_HOME/configuration_policy/default_configuration", "site");
  const std::vector<std::string> Lines = Log.Lines();
  ASSERT_FALSE(Lines.empty());
  // The header repeats the arguments as typed, with $OV_HOME left unexpanded, although the command
  // itself resolves it.
  EXPECT_EQ(Lines.front(), "::: [Version " + Version::Version_Line(true) +
                               ", Configuration.Create (From_Existing_Configuration => "
                               "\"$OV_HOME/configuration_policy/default_configuration\",Named => \"site\");]");
  EXPECT_TRUE(Messages(Lines).empty());
  EXPECT_TRUE(Closed(Lines, "Configuration.Create"));
  const std::string Site = Home_ + "/configuration_policy/site";
  EXPECT_EQ(Current(), Site + "\n");
  EXPECT_EQ(Text_Files::Read_File(Site + "/standards_conformance/prohibited_names", false, false, '\n'), "Temp\n");
  EXPECT_TRUE(Exists(Site + "/Kestrix/unwanted_pragmas"));
  EXPECT_FALSE(Exists(Site + "/switches.new.1"));
}

TEST_F(ConfigurationCommandTest, CreateAtAPath) {
  const std::string Target = Env_.Path("elsewhere/policy");
  // Only the parent folder is made in advance; Create has to add the last level itself. A name
  // given as a full path is used as it stands, outside the home folder.
  Env_.Directory("elsewhere");
  Fixtures::Captured_Log Log;
  Configuration::Create(Default_, Target);
  EXPECT_TRUE(Messages(Log.Lines()).empty());
  EXPECT_EQ(Current(), Target + "\n");
  EXPECT_TRUE(Exists(Target + "/analysis_switch_file"));
}

// Each refusal must log exactly one error and leave the current configuration alone.
TEST_F(ConfigurationCommandTest, CreateRefusals) {
  const std::string Existing = Env_.Directory("taken");
  const std::string Plain = Policy_.Folder("plain", {{"type_sizing_file", ""}});
  Policy_.Configuration("site", {{"analysis_switch_file", ""}});
  // A recognizable old entry, so that a refused Create that still wrote the file would be noticed.
  Policy_.Current_Configuration("old\n");
  struct Case {
    std::string From;
    std::string Named;
    std::string Error;
    // Whether the log ends with the operation's closing line. Of these refusals only the existing
    // target given as a full path does so; the same error for the bare name "site" does not.
    bool Closing_Line;
  };
  const std::vector<Case> Cases = {
      {Default_, Existing, "*** Configuration-policy directory: " + Existing + " already exists.", true},
      {Default_, "site",
       "*** Configuration-policy directory: " + Home_ + "/configuration_policy/site already exists.", false},
      {Env_.Path("nowhere"), "x", "*** From_Existing_Configuration: " + Env_.Path("nowhere") + " does not resolve.",
       false},
      {Plain, "x",
       "*** Configuration-policy directory: " + Plain +
           " does not appear to be a configuration library.  Use Configuration.Check_Consistency to verify the "
           "problem.",
       false},
  };
  for (const Case& C : Cases) {
    Fixtures::Captured_Log Log;
    Configuration::Create(C.From, C.Named);
    const std::vector<std::string> Lines = Log.Lines();
    EXPECT_EQ(Messages(Lines), std::vector<std::string>{C.Error}) << C.Named;
    EXPECT_EQ(Closed(Lines, "Configuration.Create"), C.Closing_Line) << C.Named;
    EXPECT_EQ(Current(), "old\n") << C.Named;
  }
  // Two of the rows ask for "x", and neither may leave a partly made folder behind.
  EXPECT_FALSE(Exists(Home_ + "/configuration_policy/x"));
}

// Three passes over the same folder, in this order: report only, report and copy, then report
// again to show that nothing is left to repair.
TEST_F(ConfigurationCommandTest, CheckConsistencyReportsAndCopiesMissingItems) {
  // The standards_conformance folder exists but lacks prohibited_names, so the check has to look
  // inside folders and not just at the top level.
  const std::string Site = Policy_.Configuration("site", {{"analysis_switch_file", ""}, {"standards_conformance/x", ""}});
  const std::string Run_Policy = Env_.Path("run_policy");
  // A missing folder is reported once, without a line for the file inside it, while a missing file
  // is listed by its simple name. The messages carry the OV_CONFIG_POLICY_DIR path, although the
  // folder checked is Site.
  const std::vector<std::string> Missing = {
      "!!! Kestrix directory does not exist in " + Run_Policy,
      "!!! prohibited_names file does not exist in " + Run_Policy,
      "!!! type_sizing_file file does not exist in " + Run_Policy,
  };
  {
    Fixtures::Captured_Log Log;
    Configuration::Check_Consistency(Site, false);
    const std::vector<std::string> Lines = Log.Lines();
    std::vector<std::string> Expected = {"+++ Checking " + Site};
    Expected.insert(Expected.end(), Missing.begin(), Missing.end());
    EXPECT_EQ(Messages(Lines), Expected);
    EXPECT_TRUE(Closed(Lines, "Configuration.Check_Consistency"));
    EXPECT_FALSE(Exists(Site + "/type_sizing_file"));
  }
  {
    Fixtures::Captured_Log Log;
    Configuration::Check_Consistency(Site, true);
    const std::vector<std::string> Lines = Messages(Log.Lines());
    // One heading plus a report and a copy line for each of the three missing items: 1 + 3 * 2 =
    // 7. Index 2 is thus the copy line of the first item.
    EXPECT_EQ(Lines.size(), 7u);
    EXPECT_EQ(Lines[2], "+++ Copying missing item from default_configuration in $OV_HOME/configuration_policy.");
    EXPECT_EQ(Text_Files::Read_File(Site + "/type_sizing_file", false, false, '\n'), "THE_WORD_SIZE => 16\n");
    // Copying a missing folder brings its contents along, even an empty file.
    EXPECT_TRUE(Exists(Site + "/Kestrix/unwanted_pragmas"));
    EXPECT_FALSE(Exists(Site + "/switches.new.1"));
  }
  {
    Fixtures::Captured_Log Log;
    Configuration::Check_Consistency(Site, false);
    EXPECT_EQ(Messages(Log.Lines()), std::vector<std::string>{"+++ Checking " + Site});
  }
}

TEST_F(ConfigurationCommandTest, CheckConsistencyRefusals) {
  {
    Fixtures::Captured_Log Log;
    Configuration::Check_Consistency(Env_.Path("nowhere"), false);
    const std::vector<std::string> Lines = Log.Lines();
    EXPECT_EQ(Messages(Lines),
              std::vector<std::string>{"*** Of_Configurations: " + Env_.Path("nowhere") + " could not be resolved."});
    // An unresolved path ends the operation without its closing line.
    EXPECT_FALSE(Closed(Lines, "Configuration.Check_Consistency"));
  }
  // Set after Initialize has run and still effective, which shows that the home folder is looked
  // up when the check is made. Default_ itself remains a complete configuration, so the error
  // comes from the new home alone.
  Scoped_Environment_Variable Other_Home("OV_HOME", Env_.Directory("empty_home"));
  Fixtures::Captured_Log Log;
  Configuration::Check_Consistency(Default_, false);
  EXPECT_EQ(Messages(Log.Lines()),
            std::vector<std::string>{"*** No default configuration found. default_configuration should be restored "
                                     "from release tape.  Contact Brenmoor."});
}

// The interface's version text is the one handed in at start-up.
TEST(VersionText, LinesWithAndWithoutTheInterface) {
  // The text is shared by the whole process, so it is saved here and put back at the end. The
  // checks between are EXPECT and not ASSERT, so a failure does not skip the restoring call.
  const std::string handed_in = Version::Asis_Version();
  Version::Set_Asis_Version("Stand-in 1.0");
  EXPECT_EQ(Version::Version_Line(false), "OV LINUX.5.0.2 Version A.2");
  EXPECT_EQ(Version::Version_Line(true), "OV LINUX.5.0.2 Version A.2, ASIS Stand-in 1.0");
  Version::Set_Asis_Version(handed_in);
}

}  // namespace
