/*
 * Exercises the analysis switches, whose values are shared by the whole process: the built-in
 * values, single assignments with type checks, start-up from environment and file, and writing or
 * updating a switch file. The fixture puts the built-in values back around each test, because a
 * value set in one test would otherwise be seen by the next. Tests of file handling capture the
 * log and compare its text, since most problems are reported there and not through the return
 * value.
 */
#include "configuration/analysis_switches.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fixtures/captured_log.h"
#include "fixtures/environment_builder.h"
#include "support/text_files.h"

namespace {

namespace AS = Analysis_Switches;
using AS::Switch_Name;
using Fixtures::Scoped_Environment_Variable;

class AnalysisSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override { AS::Set_Built_In_Values(); }
  void TearDown() override { AS::Set_Built_In_Values(); }
  // Supplies the files and paths that the tests hand to the switch calls.
  Fixtures::Environment_Builder Env_;
};

// Both variables hold valid values that differ from the built-in ones, so a reset that consulted
// the environment would show up as a true closure switch or as 10 in place of 8000.
TEST_F(AnalysisSwitchTest, BuiltInValuesIgnoreTheEnvironment) {
  Scoped_Environment_Variable Closure("OV_COMPUTE_CLOSURE", "True");
  Scoped_Environment_Variable Units("OV_MAX_NUMBER_OF_COMPILATION_UNITS", "10");
  AS::Set_Built_In_Values();
  EXPECT_FALSE(AS::COMPUTE_CLOSURE);
  EXPECT_EQ(AS::MAX_NUMBER_OF_COMPILATION_UNITS, 8000);
  EXPECT_TRUE(AS::DISPLAY_SUBSYSTEM_NAMES);
  EXPECT_EQ(AS::SUBSYSTEM_NAME_ABBREVIATION_POLICY, AS::Abbreviation_Policy::NO_ABBREVIATION);
  EXPECT_EQ(AS::SUBSYSTEM_NAME_MINIMUM_ABBREVIATED_LENGTH, 4);
  EXPECT_FALSE(AS::ACCEPT_USER_DEFINED_ARITHMETIC_OPERATORS);
  EXPECT_FALSE(AS::COMPUTE_OVERLOAD_NICKNAMES);
  EXPECT_EQ(AS::Analysis_Output_Directory(), "");
  EXPECT_EQ(AS::Interleaf_File_Suffix(), ".iaf");
}

// Images follow the type of the switch: booleans and enumerations come out in upper case, numbers
// carry a leading blank (4 gives " 4"), and text switches come back exactly as stored. NIL has no
// value and gives "ERROR".
TEST_F(AnalysisSwitchTest, ValueImages) {
  struct Case {
    Switch_Name Switch;
    const char* Image;
  };
  // Case is spelled out for each element because the loop needs one common type to deduce the
  // initializer list.
  for (const Case& C : {Case{Switch_Name::NIL, "ERROR"}, Case{Switch_Name::SORT_ASCENDING, "TRUE"},
                        Case{Switch_Name::COMPUTE_CLOSURE, "FALSE"},
                        Case{Switch_Name::MAX_COLUMN_WIDTH, " 2147483647"},
                        Case{Switch_Name::SUBSYSTEM_NAME_MINIMUM_ABBREVIATED_LENGTH, " 4"},
                        Case{Switch_Name::UNIT_NAME_DISPLAY_OPTION, "ADA_NAME_WITH_ABBREVIATED_KIND_ATTRIBUTE"},
                        Case{Switch_Name::SORT_ORDER, "DEFAULT_SORT"},
                        Case{Switch_Name::PROJECT_SOFTWARE_CONFIGURATION, ""},
                        Case{Switch_Name::INTERLEAF_FILE_SUFFIX, ".iaf"}}) {
    EXPECT_EQ(AS::Value_Image(C.Switch), C.Image) << AS::Image(C.Switch);
  }
  EXPECT_EQ(AS::Image(Switch_Name::CHECK_FOR_REPORT_OVERWRITE), "CHECK_FOR_REPORT_OVERWRITE");
  // Name lookup trims blanks and ignores case, but wants the whole name: "SORT" begins two switch
  // names and still gives NIL.
  EXPECT_EQ(AS::Switch_Of(" sort_order "), Switch_Name::SORT_ORDER);
  EXPECT_EQ(AS::Switch_Of("SORT"), Switch_Name::NIL);
}

// A refused boolean, number or enumeration leaves the switch at its default, whereas a refused
// configuration file name stays stored, as the missing.cfg and notes.txt rows show. Callers
// therefore cannot take the value as valid without looking at the result.
TEST_F(AnalysisSwitchTest, SetValueChecksByType) {
  const std::string Configuration = Env_.File("all.cfg", "");
  const std::string Not_Configuration = Env_.File("notes.txt", "");
  struct Case {
    std::string Value;
    Switch_Name Switch;
    bool Success;
    // Compared character by character, so differences in punctuation between switches count:
    // SORT_ASCENDING has a period after "False" and DISPLAY_UNIT_NAMES has none.
    std::string Message;
    std::string Image;  // the switch's image afterwards
  };
  // Edge cases among the rows: blanks around a value are dropped, "1_000" is read as 1000 with the
  // underscore as a digit separator, 0 is refused because the number must be positive, and an
  // empty configuration name is accepted.
  const std::vector<Case> Cases = {
      {"yes", Switch_Name::SORT_ASCENDING, false, "Must be True or False.  Currently using default (TRUE).", "TRUE"},
      {"maybe", Switch_Name::DISPLAY_UNIT_NAMES, false, "Must be True or False  Currently using default (TRUE).",
       "TRUE"},
      {"true", Switch_Name::DISPLAY_UNIT_NAMES, true, "", "TRUE"},
      {"  False ", Switch_Name::SORT_ASCENDING, true, "", "FALSE"},
      {"-1", Switch_Name::MAX_COLUMN_WIDTH, false,
       "Must be a positive Integer  Currently using default ( 2147483647).", " 2147483647"},
      {"0", Switch_Name::MAX_NUMBER_OF_COMPILATION_UNITS, false,
       "Must be a positive Integer  Currently using default ( 8000).", " 8000"},
      {"1_000", Switch_Name::MAX_NUMBER_OF_COMPILATION_UNITS, true, "", " 1000"},
      {"Sort_By_Subsystem", Switch_Name::SORT_ORDER, true, "", "SORT_BY_SUBSYSTEM"},
      {"by_name", Switch_Name::SORT_ORDER, false,
       "Must be one of Default_Sort or Sort_By_Subsystem.   Currently using default (DEFAULT_SORT).", "DEFAULT_SORT"},
      {"first_n_characters", Switch_Name::SUBSYSTEM_NAME_ABBREVIATION_POLICY, true, "", "FIRST_N_CHARACTERS"},
      {"none", Switch_Name::SUBSYSTEM_NAME_ABBREVIATION_POLICY, false,
       "Must be one of No_Abbreviation, First_N_Characters, First_N_That_Differentiate, "
       "First_N_Of_Each_Segment,First_N_Of_Each_Segment_That_Differentiate  Currently using default "
       "(NO_ABBREVIATION).",
       "NO_ABBREVIATION"},
      {"Full_Name_No_Version", Switch_Name::FULL_PATHNAME_DISPLAY_OPTION, false,
       "Must be one of: Full_Name, Full_Name_No_Version, Simple_Name, Simple_Name_With_Kind_Attribute, "
       "Simple_Name_With_Abbreviated_Kind_Attribute, Ada_Name, Ada_Name_With_Kind_Attribute, "
       "Ada_Name_With_Abbreviated_Kind_Attribute.  Currently using default (ADA_NAME_WITH_KIND_ATTRIBUTE).",
       "ADA_NAME_WITH_KIND_ATTRIBUTE"},
      {"x", Switch_Name::UNIT_NAME_DISPLAY_OPTION, false,
       "Must be one of: Full_Name, Full_Name_No_Version, Simple_Name, Simple_Name_With_Kind_Attribute, "
       "Simple_Name_With_Abbreviated_Kind_Attribute, Ada_Name, Ada_Name_With_Kind_Attribute, "
       "Ada_Name_With_Abbreviated_Kind_Attribute)  Currently using default "
       "(ADA_NAME_WITH_ABBREVIATED_KIND_ATTRIBUTE).",
       "ADA_NAME_WITH_ABBREVIATED_KIND_ATTRIBUTE"},
      {Configuration, Switch_Name::PROJECT_SOFTWARE_CONFIGURATION, true, "", Configuration},
      {"", Switch_Name::PROJECT_SOFTWARE_CONFIGURATION, true, "", ""},
      {Env_.Path("missing.cfg"), Switch_Name::PROJECT_SOFTWARE_CONFIGURATION, false,
       Env_.Path("missing.cfg") + " does not resolve", Env_.Path("missing.cfg")},
      {Not_Configuration, Switch_Name::PROJECT_SOFTWARE_CONFIGURATION, false, "Object is not a configuration file",
       Not_Configuration},
      {Env_.Root(), Switch_Name::ANALYSIS_OUTPUT_DIRECTORY, true, "", Env_.Root()},
      {"reports", Switch_Name::ACCEPTED_OUTPUT_DIRECTORY, true, "", "reports"},
      {".ia", Switch_Name::INTERLEAF_FILE_SUFFIX, true, "", ".ia"},
  };
  for (const Case& C : Cases) {
    // Each row starts from the built-in values; without this, "by_name" would be tried on a
    // SORT_ORDER already changed by an earlier row.
    AS::Set_Built_In_Values();
    // The preset text proves that a successful call clears the message: those rows expect an empty
    // string, not "unchanged".
    std::string Message = "unchanged";
    EXPECT_EQ(AS::Set_Value(C.Value, C.Switch, Message), C.Success) << C.Value;
    EXPECT_EQ(Message, C.Message) << C.Value;
    EXPECT_EQ(AS::Value_Image(C.Switch), C.Image) << C.Value;
  }
  // A relative output folder that does not start like a path is kept unresolved.
  AS::Set_Built_In_Values();
  std::string Message;
  AS::Set_Value("reports", Switch_Name::ANALYSIS_OUTPUT_DIRECTORY, Message);
  // Looks at the stored directory itself, because the text image alone would not tell whether the
  // name was resolved.
  EXPECT_TRUE(Directory_Utilities::Is_Bad(AS::ANALYSIS_OUTPUT_DIRECTORY));
}

// The environment is read first and beats the file: SORT_ORDER stays at Sort_By_Subsystem although
// the file says Default_Sort. A bad entry does not stop the reading, so later valid lines still
// take effect.
TEST_F(AnalysisSwitchTest, InitializeReadsEnvironmentThenFile) {
  const std::string File = Env_.File("analysis_switch_file",
                                     "-- analysis switches\n"
                                     "\tSORT_ORDER => Default_Sort\n"
                                     "sort_ascending => False\n"
                                     "SORT_ASCENDING => True\n"
                                     "MAX_COLUMN_WIDTH => wide\n"
                                     "NO_SUCH_SWITCH => 1\n"
                                     "just words\n"
                                     "IGNORE_AGGREGATES_OVER_N_LINES => 200\n"
                                     "INTERLEAF_FILE_SUFFIX => .a,b\n");
  Scoped_Environment_Variable Sort("OV_SORT_ORDER", "Sort_By_Subsystem");
  Scoped_Environment_Variable Closure("OV_COMPUTE_CLOSURE", "perhaps");
  Fixtures::Captured_Log Log;
  // False here means that there was something to report, not that the switches were left
  // untouched.
  EXPECT_FALSE(AS::Initialize(File));
  EXPECT_EQ(AS::SORT_ORDER, AS::Sort_Order::SORT_BY_SUBSYSTEM);
  EXPECT_FALSE(AS::SORT_ASCENDING);  // the first line for a switch wins
  EXPECT_EQ(AS::IGNORE_AGGREGATES_OVER_N_LINES, 200);
  // The comma is stored with a backslash before it, so ".a,b" in the file becomes five characters.
  EXPECT_EQ(AS::INTERLEAF_FILE_SUFFIX, ".a\\,b");
  // Kept in a variable because reading the captured lines also empties the log.
  const std::vector<std::string> Lines = Log.Lines();
  // Stops the test before the indexing below could run past the end of a shorter log.
  ASSERT_GE(Lines.size(), 6u);
  // Messages come in a fixed sequence: environment problems, then file problems in line order,
  // then the switches that were not seen.
  EXPECT_EQ(Lines[0],
            "!!! Initializing Analysis Switches - Had problem interpreting environment variable: OV_COMPUTE_CLOSURE "
            "=> perhaps. Must be True or False.  Currently using default (FALSE).. Checking analysis_switches_file.");
  EXPECT_EQ(Lines[1],
            "!!! Initializing Analysis_Switches - Had problem interpreting entry: MAX_COLUMN_WIDTH => wide. Must be "
            "a positive Integer  Currently using default ( 2147483647).");
  EXPECT_EQ(Lines[2], "!!! Could not recognize switch name NO_SUCH_SWITCH on line 6");
  // A line without an arrow yields an empty switch name, hence the two blanks in a row.
  EXPECT_EQ(Lines[3], "!!! Could not recognize switch name  on line 7");
  EXPECT_EQ(Lines[4], "!!! Did not see analysis switch FULL_PATHNAME_DISPLAY_OPTION. Using default value "
                      "ADA_NAME_WITH_KIND_ATTRIBUTE");
  // COMPUTE_CLOSURE was refused from the environment and is absent from the file.
  EXPECT_NE(std::find(Lines.begin(), Lines.end(), "!!! Did not see analysis switch COMPUTE_CLOSURE. Using default value FALSE"),
            Lines.end());
  // An entry with a refused value still counts as seen, so MAX_COLUMN_WIDTH gets the complaint
  // about "wide" but no second message about being absent.
  EXPECT_EQ(std::find(Lines.begin(), Lines.end(), "!!! Did not see analysis switch MAX_COLUMN_WIDTH. Using default value  2147483647"),
            Lines.end());
  // The hint about updating follows the list of unseen switches and is second to last; one more
  // line, naming IGNORE_AGGREGATES_OVER_N_LINES, comes after it.
  EXPECT_EQ(Lines[Lines.size() - 2],
            "!!! Missing analysis switches can be updated with the Configuration Policy:Check Consistency command");
  EXPECT_NE(Lines.back().find("IGNORE_AGGREGATES_OVER_N_LINES"), std::string::npos);
}

TEST_F(AnalysisSwitchTest, WrittenFileReadsBackWithoutWarnings) {
  std::string Message;
  ASSERT_TRUE(AS::Set_Value("Sort_By_Subsystem", Switch_Name::SORT_ORDER, Message));
  ASSERT_TRUE(AS::Set_Value("12", Switch_Name::MAX_COLUMN_WIDTH, Message));
  // The file already has content, so writing must replace it; a surviving "old text" line would be
  // logged as an unknown switch name.
  const std::string File = Env_.File("analysis_switch_file", "old text\n");
  AS::Write_Switch_File(File);
  // Without this reset the final checks would pass on the values still in memory, even if the file
  // held nothing useful.
  AS::Set_Built_In_Values();
  Fixtures::Captured_Log Log;
  EXPECT_TRUE(AS::Initialize(File));
  // An empty log also shows that the written file names every switch, because an absent one would
  // be reported.
  EXPECT_TRUE(Log.Lines().empty());
  EXPECT_EQ(AS::SORT_ORDER, AS::Sort_Order::SORT_BY_SUBSYSTEM);
  EXPECT_EQ(AS::MAX_COLUMN_WIDTH, 12);
}

// An absent file gives the same false result as a faulty one, so only the silent log tells the two
// apart.
TEST_F(AnalysisSwitchTest, MissingFileAnswersFalseSilently) {
  Fixtures::Captured_Log Log;
  EXPECT_FALSE(AS::Initialize(Env_.Path("no_such_file")));
  EXPECT_TRUE(Log.Lines().empty());
}

TEST_F(AnalysisSwitchTest, UpdateAddsOnlyTheMissingSwitches) {
  std::string Text = "-- site switches\n";
  // The cast relies on the switches being numbered from 1 to Switch_Count without gaps.
  for (int P = 1; P <= AS::Switch_Count; ++P) {
    const Switch_Name S = static_cast<Switch_Name>(P);
    if (S == Switch_Name::SORT_ORDER || S == Switch_Name::COMPUTE_CLOSURE) continue;
    Text += std::string(AS::Image(S)) + " => " + AS::Value_Image(S) + "\n";
  }
  // A commented-out entry must not count as present, so SORT_ORDER is still expected among the
  // additions.
  Text += "-- SORT_ORDER => Default_Sort\n";
  const std::string File = Env_.File("analysis_switch_file", Text);
  Fixtures::Captured_Log Log;
  AS::Update_Switch_File(File);
  EXPECT_EQ(Log.Lines(), (std::vector<std::string>{"+++ Updating analysis switch file " + File,
                                                   "+++ Added analysis switch SORT_ORDER with value \"DEFAULT_SORT\"",
                                                   "+++ Added analysis switch COMPUTE_CLOSURE with value \"FALSE\""}));
  // The existing text has to survive unchanged, comments included, with the new entries appended
  // after it.
  EXPECT_EQ(Text_Files::Read_File(File, false, false, '\n'),
            Text + "SORT_ORDER => DEFAULT_SORT\nCOMPUTE_CLOSURE => FALSE\n");
  // A second update finds nothing to add and logs nothing, not even the heading. The log is empty
  // here because the earlier call to Lines took its messages out.
  AS::Update_Switch_File(File);
  EXPECT_TRUE(Log.Lines().empty());
  AS::Update_Switch_File(Env_.Path("absent"));
  EXPECT_EQ(Log.Lines(), (std::vector<std::string>{"*** In_Switch_Filename does not exist."}));
}

}  // namespace
