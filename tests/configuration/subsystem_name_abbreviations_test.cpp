/*
 * Checks two jobs of the abbreviation code: working out short names for a set of subsystem names,
 * and loading and saving text files of pairs. The naming tests work on state held by the unit
 * under test, so they call Initialize, add names, run Compute, look up results and end with
 * Finalize. Names arrive through Add_Name or from the views of a configuration. The pair tests
 * keep their data in a local Pair_Set and need no such bracket.
 */
#include "configuration/subsystem_name_abbreviations.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "environment/path_names.h"
#include "fixtures/captured_log.h"
#include "fixtures/environment_builder.h"
#include "support/text_files.h"

namespace {

namespace SNA = Subsystem_Name_Abbreviations;
using SNA::Abbreviation_Style;
using Directory_Utilities::Path_Names::Resolve;

// N is the exact length for the plain styles, and the starting length for the styles that
// differentiate, which grow it until the names differ.
struct Style_Case {
  std::vector<std::string> Names;
  Abbreviation_Style Style;
  int N;
  std::map<std::string, std::string> Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Style_Case for a failing row to show its names, style number and N.
void PrintTo(const Style_Case& C, std::ostream* Out) {
  for (const std::string& Name : C.Names) *Out << Name << " ";
  *Out << static_cast<int>(C.Style) << " " << C.N;
}

class AbbreviationStyleTest : public ::testing::TestWithParam<Style_Case> {
 protected:
  void SetUp() override { SNA::Initialize(); }
  void TearDown() override { SNA::Finalize(); }
};

TEST_P(AbbreviationStyleTest, ComputesEveryName) {
  const Style_Case& C = GetParam();
  Fixtures::Environment_Builder Env;
  for (const std::string& Name : C.Names) SNA::Add_Name(Name);
  Fixtures::Captured_Log Log;
  // The configuration lists no views, so the names come from Add_Name alone.
  SNA::Compute(Resolve(Env.Configuration("empty.cfg", {})), C.Style, C.N);
  EXPECT_TRUE(Log.Lines().empty());
  for (const auto& [Name, Abbreviation] : C.Expected) EXPECT_EQ(SNA::Abbreviation_Of(Name), Abbreviation) << Name;
}

// Report_Writer and Repository share "Repo", so differentiating from 4 stops at 5. Tool has no
// fifth character and stays whole while Tool_Kit grows to "Tool_". With 2 per segment, Data_Base
// and Date_Bag both give "Da_Ba"; at 3 they give "Dat_Bas" and "Dat_Bag", so one differing segment
// is enough. The empty middle segment of A__B keeps both underscores.
INSTANTIATE_TEST_SUITE_P(
    Styles, AbbreviationStyleTest,
    ::testing::Values(
        Style_Case{{"Report_Writer", "Repository"}, Abbreviation_Style::FIRST_N_CHARACTERS, 4,
                   {{"Report_Writer", "Repo"}, {"Repository", "Repo"}}},
        Style_Case{{"Report_Writer", "Repository"}, Abbreviation_Style::FIRST_N_THAT_DIFFERENTIATE, 4,
                   {{"Report_Writer", "Repor"}, {"Repository", "Repos"}}},
        Style_Case{{"Tool", "Tool_Kit"}, Abbreviation_Style::FIRST_N_THAT_DIFFERENTIATE, 4,
                   {{"Tool", "Tool"}, {"Tool_Kit", "Tool_"}}},
        Style_Case{{"Alpha1", "Alpha2"}, Abbreviation_Style::FIRST_N_THAT_DIFFERENTIATE, 4,
                   {{"Alpha1", "Alpha1"}, {"Alpha2", "Alpha2"}}},
        Style_Case{{"Report_Writer_Support"}, Abbreviation_Style::FIRST_N_OF_EACH_SEGMENT, 2,
                   {{"Report_Writer_Support", "Re_Wr_Su"}}},
        Style_Case{{"A__B"}, Abbreviation_Style::FIRST_N_OF_EACH_SEGMENT, 2, {{"A__B", "A__B"}}},
        Style_Case{{"Data_Base", "Date_Bag"}, Abbreviation_Style::FIRST_N_OF_EACH_SEGMENT_THAT_DIFFERENTIATE, 2,
                   {{"Data_Base", "Dat_Bas"}, {"Date_Bag", "Dat_Bag"}}},
        Style_Case{{"Util"}, Abbreviation_Style::FIRST_N_CHARACTERS, 0, {{"Util", ""}}}));

TEST(SubsystemNameAbbreviations, NoPassRunsWhenTheMinimumExceedsEveryName) {
  SNA::Initialize();
  Fixtures::Environment_Builder Env;
  SNA::Add_Name("Util");
  SNA::Compute(Resolve(Env.Configuration("empty.cfg", {})), Abbreviation_Style::FIRST_N_THAT_DIFFERENTIATE, 9);
  // Util has 4 characters and the minimum is 9, so it gets no abbreviation and the lookup throws
  // instead of returning the full name.
  EXPECT_THROW(SNA::Abbreviation_Of("Util"), SNA::String_Map::Undefined);
  SNA::Finalize();
}

TEST(SubsystemNameAbbreviations, NamesComeFromTheConfigurationsSubsystems) {
  SNA::Initialize();
  Fixtures::Environment_Builder Env;
  const std::string Report = Env.Subsystem("Report_Writer.ss");
  const std::string Repository = Env.Subsystem("Repository.ss");
  // Report_Writer.ss appears through two views but must be entered once, since entering a name
  // twice is an error, as the Add_Name check below shows.
  const std::string Config = Env.Configuration(
      "all.cfg", {Env.View(Report, "a.wrk"), Env.View(Report, "b.wrk"), Env.View(Repository, "a.wrk")});
  Fixtures::Captured_Log Log;
  SNA::Compute(Resolve(Config), Abbreviation_Style::FIRST_N_THAT_DIFFERENTIATE, 4);
  EXPECT_TRUE(Log.Lines().empty());
  // A lookup accepts the resolved path of a subsystem as well as its simple name.
  EXPECT_EQ(SNA::Abbreviation_Of(Resolve(Report)), "Repor");
  EXPECT_EQ(SNA::Abbreviation_Of("Repository.ss"), "Repos");
  EXPECT_THROW(SNA::Add_Name("Repository.ss"), SNA::Multiply_Defined);

  // A configuration that cannot be read adds nothing and says nothing.
  SNA::Compute(Resolve(Env.Path("missing.cfg")), Abbreviation_Style::FIRST_N_CHARACTERS, 4);
  EXPECT_TRUE(Log.Lines().empty());
  // Four plain characters would give "Repo", so "Repos" shows that the earlier result was kept.
  EXPECT_EQ(SNA::Abbreviation_Of("Repository.ss"), "Repos");
  SNA::Finalize();
}

TEST(PairFiles, LoadReportsBadLinesAndDuplicates) {
  Fixtures::Environment_Builder Env;
  const std::string File = Env.File("pairs", "-- pairs\n\n  Util => U  \nUtil U\nUtil => V\nTools=>T\n");
  struct Case {
    bool Trap;
    const char* Util;
    std::vector<std::string> Log;
  };
  // With Trap on, the second Util is reported and the first value "U" stays; with Trap off, "V"
  // replaces it silently. The line without a separator is reported in both cases, and loading goes
  // on to Tools.
  for (const Case& C : {Case{true, "U", {"*** Line Util U has no separator", "*** String Util is already defined"}},
                        Case{false, "V", {"*** Line Util U has no separator"}}}) {
    SNA::Pair_Set Pairs;
    Fixtures::Captured_Log Log;
    SNA::Load_Pairs(File, Pairs, C.Trap);
    EXPECT_EQ(Log.Lines(), C.Log);
    EXPECT_EQ(Pairs.File_Name, File);
    EXPECT_EQ(Pairs.Map.Find("Util"), C.Util);
    EXPECT_EQ(Pairs.Map.Find("Tools"), "T");
    EXPECT_EQ(Pairs.Map.Count(), 2);
  }
}

TEST(PairFiles, SaveWritesBackTheLoadedFileOnlyForTheExactMarker) {
  Fixtures::Environment_Builder Env;
  const std::string File = Env.File("pairs", "Util => U\n");
  SNA::Pair_Set Pairs;
  SNA::Load_Pairs(File, Pairs, true);
  // Kit exists in memory but not in the file, so finding it after the reload proves that the file
  // was rewritten.
  Pairs.Map.Define("Kit", "K", true);
  SNA::Save_Pairs(Pairs, "<SAME> then");
  SNA::Pair_Set Again;
  SNA::Load_Pairs(File, Again, true);
  EXPECT_EQ(Again.Map.Find("Kit"), "K");
  EXPECT_EQ(Again.Map.Find("Util"), "U");

  const std::string Other = Env.Path("other");
  {
    // The name given to Save_Pairs is relative, so the current directory must be the environment's
    // root for the file to land there.
    Fixtures::Scoped_Directory In_Root(Env.Root());
    SNA::Save_Pairs(Pairs, "<same> then");
  }
  // Another spelling of the marker is a file name of its own.
  EXPECT_EQ(Text_Files::Read_File(Env.Path("<same> then"), false, false, '\n'),
            Text_Files::Read_File(File, false, false, '\n'));
  SNA::Save_Pairs(Pairs, Other);
  EXPECT_EQ(Text_Files::Read_File(Other, false, false, '\n'), Text_Files::Read_File(File, false, false, '\n'));
}

}  // namespace
