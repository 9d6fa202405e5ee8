/*
 * Checks where the configuration module finds its policy folder and what it does with the files
 * there, comparing return values and exact log lines. One table of cases varies two environment
 * variables and the text of current_configuration, the other varies the files of a policy folder;
 * each feeds a parameterised test. Paths are known only once a fixture has made its folders, so
 * the tables hold placeholders that the tests replace just before use. The configuration is
 * process-wide: each test sets its environment before Configuration::Initialize and ends with
 * Configuration::Finalize.
 */
#include "configuration/configuration.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "configuration/name_abbreviations.h"
#include "configuration/sizing_parameters.h"
#include "fixtures/captured_log.h"
#include "fixtures/environment_builder.h"
#include "fixtures/policy_builder.h"

namespace {

using Fixtures::Scoped_Environment_Variable;

// The search goes on behind the inserted value, so a value that contains the key is not expanded
// again. Key must not be empty: an empty key is found at each position and, with a non-empty
// value, the loop would not end.
std::string Replace_All(std::string Text, std::string_view Key, std::string_view Value) {
  for (std::size_t At = Text.find(Key); At != std::string::npos; At = Text.find(Key, At + Value.size())) {
    Text.replace(At, Key.size(), Value);
  }
  return Text;
}

// For both variables, no value and an empty string are separate inputs; the case "empty override
// is unset" passes an empty override and expects the same directory as with none.
struct Directory_Case {
  const char* Title;
  std::optional<std::string> Home;      // OV_HOME; "{home}" is the fixture's home
  std::optional<std::string> Override;  // OV_CONFIG_POLICY_DIR
  std::optional<std::string> Current;   // text of current_configuration; nothing: no file
  std::string Expected;                 // the directory
  std::vector<std::string> Log;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const Directory_Case& C, std::ostream* Out) { *Out << C.Title; }

const std::string Missing_Current =
    "!!! Could not locate current_configuration file.  Using default_configuration in {home}/configuration_policy.";
// $OV_HOME is literal text of the message. Replace_All only looks for "{home}", so the log has to
// show the name of the variable here, while Missing_Current has to show the real path.
const std::string Unresolved_Current =
    "!!! Contents of Current_Configuration file do not resolve, using default_configuration in "
    "$OV_HOME/configuration_policy.";

// An override is returned as it stands, without a look at the disk: "/no/such/policy" gives no
// warning. In the case of two path lines each line alone would resolve, yet the default is
// expected, which pins that the lines are not tried one by one. Without OV_HOME the prefix is
// empty, hence the path that begins at the root.
std::vector<Directory_Case> Directory_Cases() {
  return {
      {"override wins even when missing", "{home}", "/no/such/policy", "{home}/configuration_policy/site\n",
       "/no/such/policy", {}},
      {"empty override is unset", "{home}", "", "{home}/configuration_policy/site\n",
       "{home}/configuration_policy/site", {}},
      {"current configuration with comments", "{home}", std::nullopt,
       "-- the site policy\n\n   {home}/configuration_policy/site   \n", "{home}/configuration_policy/site", {}},
      {"current configuration through a variable", "{home}", std::nullopt, "$OV_HOME/configuration_policy/site\n",
       "{home}/configuration_policy/site", {}},
      {"no current configuration file", "{home}", std::nullopt, std::nullopt,
       "{home}/configuration_policy/default_configuration", {Missing_Current}},
      {"two path lines are one path", "{home}", std::nullopt,
       "{home}/configuration_policy/site\n{home}/configuration_policy/site\n",
       "{home}/configuration_policy/default_configuration", {Unresolved_Current}},
      {"empty current configuration", "{home}", std::nullopt, "-- nothing\n",
       "{home}/configuration_policy/default_configuration", {Unresolved_Current}},
      {"no product home", std::nullopt, std::nullopt, std::nullopt, "/configuration_policy/default_configuration",
       {"!!! Could not locate current_configuration file.  Using default_configuration in /configuration_policy."}},
  };
}

class PolicyDirectoryTest : public ::testing::TestWithParam<Directory_Case> {};

// Both variables and the files are prepared from one case, then the directory is asked for twice:
// the first answer may warn, the second may not.
TEST_P(PolicyDirectoryTest, ResolvesOnceWithItsWarnings) {
  const Directory_Case& C = GetParam();
  Fixtures::Environment_Builder Env;
  Fixtures::Policy_Builder Policy(Env);
  const std::string Home = Policy.Home();
  // Both folders are made for each case, so the outcome depends only on the variables and on
  // current_configuration.
  Policy.Default_Configuration({{"analysis_switch_file", ""}});
  Policy.Configuration("site", {{"analysis_switch_file", ""}});
  // Without a text no file is written at all, which is a different case from a file holding only
  // comments and leads to the other warning.
  if (C.Current) Policy.Current_Configuration(Replace_All(*C.Current, "{home}", Home));
  Scoped_Environment_Variable Home_Variable("OV_HOME",
                                            C.Home ? std::optional(Replace_All(*C.Home, "{home}", Home)) : std::nullopt);
  Scoped_Environment_Variable Override("OV_CONFIG_POLICY_DIR", C.Override);
  Configuration::Initialize();
  // Capturing begins after start-up, so the comparison covers the lines of the lookup alone.
  Fixtures::Captured_Log Log;

  const std::string First = Configuration::Configuration_Policy_Directory(false);
  EXPECT_EQ(First, Replace_All(C.Expected, "{home}", Home));
  std::vector<std::string> Expected;
  for (const std::string& Line : C.Log) Expected.push_back(Replace_All(Line, "{home}", Home));
  // Lines() also empties the capture. With a missing current_configuration it returns one line
  // here and must return none after the second call.
  EXPECT_EQ(Log.Lines(), Expected);

  // Later calls answer the same without a second warning.
  EXPECT_EQ(Configuration::Configuration_Policy_Directory(false), First);
  EXPECT_TRUE(Log.Lines().empty());
  Configuration::Finalize();
}

INSTANTIATE_TEST_SUITE_P(Sources, PolicyDirectoryTest, ::testing::ValuesIn(Directory_Cases()),
                         [](const auto& Info) {
                           std::string Name = Info.param.Title;
                           for (char& C : Name) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "no product home" becomes "no_product_home". Titles must
                             // still differ after this, as duplicate names are refused. The cast
                             // is needed because std::isalnum is undefined for negative char
                             // values.
                             if (!std::isalnum(static_cast<unsigned char>(C))) C = '_';
                           }
                           return Name;
                         });

// ---- Loading the policies ----------------------------------------------------

struct Policies_Case {
  const char* Title;
  Fixtures::Policy_Files Files;
  // The expected answer of Initialize_Policies(true). Missing files are logged but leave it true;
  // an entry that cannot be interpreted makes it false.
  bool Success;
  std::vector<std::string> Log;  // "{dir}" is the policy directory
};

void PrintTo(const Policies_Case& C, std::ostream* Out) { *Out << C.Title; }

const Fixtures::Policy_Files Name_Lists = {
    {"standards_conformance/allowed_name_abbreviations", "Max_*\n"},
    {"standards_conformance/approved_renames", "Text_Io\n"},
    {"standards_conformance/prohibited_names", "Temp\n"},
};

// Files is a copy, so the shared lists stay as they are. Paths are appended without a check for
// duplicates; callers pass lists that have no path in common.
Fixtures::Policy_Files With(Fixtures::Policy_Files Files, const Fixtures::Policy_Files& More) {
  Files.insert(Files.end(), More.begin(), More.end());
  return Files;
}

// The abbreviations and the approved renames form one list, so a missing approved_renames is
// reported under Allowed_Name_Abbreviations, while the prohibited names load on their own. The
// empty folder fixes the order of the messages: sizing file, type map, allowed names, prohibited
// names.
std::vector<Policies_Case> Policies_Cases() {
  const Fixtures::Policy_Files Sizing = {{"type_sizing_file", Fixtures::Policy_Builder::Sizing_File_Text()},
                                         {"type_sizing_name_map", "STANDARD.INTEGER => 32\n"}};
  return {
      {"complete policy", With(Sizing, Name_Lists), true, {}},
      {"no name lists",
       Sizing,
       true,
       {"*** Could not initialize from file Allowed_Name_Abbreviations in {dir}.  Please check configuration "
        "consistency and/or locks.",
        "*** Could not initialize from file Prohibited_Names in {dir}.  Please check configuration consistency "
        "and/or locks."}},
      {"approved renames missing",
       With(Sizing, {{"standards_conformance/allowed_name_abbreviations", "Max_*\n"},
                     {"standards_conformance/prohibited_names", "Temp\n"}}),
       true,
       {"*** Could not initialize from file Allowed_Name_Abbreviations in {dir}.  Please check configuration "
        "consistency and/or locks."}},
      {"empty folder",
       {},
       true,
       {"!!! {dir}/type_sizing_file does not exist. Using defaults.",
        "!!! {dir}/type_sizing_name_map does not exist. No type mapping registered.",
        "*** Could not initialize from file Allowed_Name_Abbreviations in {dir}.  Please check configuration "
        "consistency and/or locks.",
        "*** Could not initialize from file Prohibited_Names in {dir}.  Please check configuration consistency "
        "and/or locks."}},
      {"bad sizing entry",
       With({{"type_sizing_file", Fixtures::Policy_Builder::Sizing_File_Text({"THE_BYTE_SIZE"}, "THE_BYTE_SIZE => x\n")},
             {"type_sizing_name_map", ""}},
            Name_Lists),
       false,
       {"*** Initializing Sizing_Parameters - Had problem interpreting entry: THE_BYTE_SIZE => x"}},
  };
}

class InitializePoliciesTest : public ::testing::TestWithParam<Policies_Case> {};

TEST_P(InitializePoliciesTest, LoadsSizingAndNameLists) {
  const Policies_Case& C = GetParam();
  Fixtures::Environment_Builder Env;
  Fixtures::Policy_Builder Policy(Env);
  const std::string Directory = Policy.Folder("policy", C.Files);
  // The override points straight at the folder, so OV_HOME and current_configuration play no part
  // in this test.
  Scoped_Environment_Variable Override("OV_CONFIG_POLICY_DIR", Directory);
  Configuration::Initialize();
  Name_Abbreviations::Initialize();
  Sizing_Parameters::Set_Built_In_Values();
  Fixtures::Captured_Log Log;

  EXPECT_EQ(Configuration::Initialize_Policies(true), C.Success);
  std::vector<std::string> Expected;
  for (const std::string& Line : C.Log) Expected.push_back(Replace_All(Line, "{dir}", Directory));
  EXPECT_EQ(Log.Lines(), Expected);

  // The sizing parameters are globals and would carry the values of this case into later tests.
  // EXPECT_ macros go on after a failure, so this clean-up is still reached; an ASSERT_ above
  // would return before it.
  Sizing_Parameters::Set_Built_In_Values();
  Name_Abbreviations::Finalize();
  Configuration::Finalize();
}

INSTANTIATE_TEST_SUITE_P(Folders, InitializePoliciesTest, ::testing::ValuesIn(Policies_Cases()),
                         [](const auto& Info) {
                           std::string Name = Info.param.Title;
                           for (char& C : Name) {
                             if (!std::isalnum(static_cast<unsigned char>(C))) C = '_';
                           }
                           return Name;
                         });

// The folder has no name lists. With true as the argument that costs two log lines, as in the case
// "no name lists"; with false the log must stay empty, and Name_Abbreviations need not be
// initialized.
TEST(InitializePolicies, WithoutNameListsReadsOnlyTheSizingFiles) {
  Fixtures::Environment_Builder Env;
  Fixtures::Policy_Builder Policy(Env);
  const std::string Directory =
      Policy.Folder("policy", {{"type_sizing_file", Fixtures::Policy_Builder::Sizing_File_Text()},
                               {"type_sizing_name_map", ""}});
  Scoped_Environment_Variable Override("OV_CONFIG_POLICY_DIR", Directory);
  Configuration::Initialize();
  Fixtures::Captured_Log Log;
  EXPECT_TRUE(Configuration::Initialize_Policies(false));
  EXPECT_TRUE(Log.Lines().empty());
  Sizing_Parameters::Set_Built_In_Values();
  Configuration::Finalize();
}

}  // namespace
