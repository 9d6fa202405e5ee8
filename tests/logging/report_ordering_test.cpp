// Row ordering: order of addition and the Shell sort by key columns.
#include <gtest/gtest.h>

#include "configuration/analysis_switches.h"
#include "configuration/log_settings_source.h"
#include "logging/report.h"
#include "report_test_support.h"

namespace {

using namespace Report_Testing;
using Strings = std::vector<std::string>;

// Builds a table of one column, so that each added text makes a row of its own. New rows go in at
// the front: adding b, a, c leaves the rows as c, a, b until something orders them.
Report::Table One_Column(Report::Value_Kind Kind, const std::string& Heading, const Strings& Added) {
  Report::Table t = Report::Create_Table(1, "T", "");
  t = Report::Add_Column(t, Heading, Report::Column_Alignment::LEFT, "", Kind);
  for (const std::string& s : Added) t = Report::Add_Cell_With_Linkage(t, s, "");
  return t;
}

TEST(RowOrdering, OrderLastTablePutsRowsInTheOrderOfAddition) {
  Scoped_Settings settings;
  Report::Report_Type r = Report::New_Report();
  Report::Table t = One_Column(Report::Value_Kind::STRING_VALUE, "K", {"b", "a", "c"});
  EXPECT_EQ(Column_Texts(t, 1), (Strings{"c", "a", "b"}));
  Report::Add_Table(r, t);
  // The table is shared with the report, so the new order shows through t as well.
  Report::Order_Last_Table(r);
  EXPECT_EQ(Column_Texts(t, 1), (Strings{"b", "a", "c"}));
  EXPECT_TRUE(t->Sorted);
  Report::Order_Last_Table(r);  // already in order: unchanged
  EXPECT_EQ(Column_Texts(t, 1), (Strings{"b", "a", "c"}));
}

TEST(RowOrdering, SortTableCases) {
  // Added is in order of addition, not in stored order. The sort also starts from the order of
  // addition, which is what decides the result for equal keys and for texts that are not numbers.
  struct Case {
    const char* Name;
    Report::Value_Kind Kind;
    std::string Heading;
    bool Ascending, Case_Sensitive, Line_Numbers;
    Strings Added, Sorted;
  };
  using VK = Report::Value_Kind;
  // The values are chosen so that a wrong comparison shows. As texts, "10" and "100" would come
  // before "9", and "2.0" before "10.25" when descending. With line numbers on, the unit name
  // decides first, without regard to case here, and then the line as a number, so 9 comes before
  // 12.
  const Case cases[] = {
      {"ascending", VK::STRING_VALUE, "K", true, false, false, {"b", "a", "c"}, {"a", "b", "c"}},
      {"descending", VK::STRING_VALUE, "K", false, false, false, {"b", "a", "c"}, {"c", "b", "a"}},
      // Equal without regard to case: the sort leaves them as added.
      {"case ignored", VK::STRING_VALUE, "K", true, false, false, {"alpha", "Alpha"}, {"alpha", "Alpha"}},
      {"case counts", VK::STRING_VALUE, "K", true, true, false, {"alpha", "Alpha"}, {"Alpha", "alpha"}},
      // The gap-2 pass moves "9" ahead of "10"; no comparison with "x" moves a row.
      {"integers with a non-number", VK::INTEGER_VALUE, "K", true, false, false, {"10", "x", "9"},
       {"9", "x", "10"}},
      {"integers", VK::INTEGER_VALUE, "K", true, false, false, {"10", "9", "100", "-1"},
       {"-1", "9", "10", "100"}},
      {"reals descending", VK::REAL_VALUE, "K", false, false, false, {"1.5", "10.25", "2.0"},
       {"10.25", "2.0", "1.5"}},
      {"unit lines", VK::STRING_VALUE, "Unit", true, false, true, {"Pkg'S (line 12)", "Pkg'S (line 9)"},
       {"Pkg'S (line 9)", "Pkg'S (line 12)"}},
      {"unit names before lines", VK::STRING_VALUE, "Unit", true, false, true,
       {"B'S (line 1)", "a'S (line 7)"}, {"a'S (line 7)", "B'S (line 1)"}},
      // Without the line-number switch the unit column is a text column.
      {"unit as text", VK::STRING_VALUE, "Unit", true, false, false, {"Pkg'S (line 9)", "Pkg'S (line 12)"},
       {"Pkg'S (line 12)", "Pkg'S (line 9)"}},
  };
  for (const Case& c : cases) {
    Report::Settings s;
    s.Sort_Ascending = c.Ascending;
    s.Sort_Case_Sensitive = c.Case_Sensitive;
    s.Include_Line_Numbers = c.Line_Numbers;
    // Lives for one pass of the loop, so the switches of one case do not reach the next.
    Scoped_Settings settings(s);
    Report::Table t = One_Column(c.Kind, c.Heading, c.Added);
    Report::Sort_Table(t, 1);
    EXPECT_EQ(Column_Texts(t, 1), c.Sorted) << c.Name;
  }
}

TEST(RowOrdering, UnitColumnComparesVersionsAfterLines) {
  Report::Settings s;
  s.Include_Unit_Version = true;
  Scoped_Settings settings(s);
  // Compared as text, "10/12" would come before "3/12", since "1" sorts before "3". The expected
  // order needs the version read as a number.
  Report::Table t = One_Column(Report::Value_Kind::STRING_VALUE, "Unit",
                               {"P'B (Ver:  10/12, Hist: main)", "P'B (Ver:  3/12, Hist: main)"});
  Report::Sort_Table(t, 1);
  EXPECT_EQ(Column_Texts(t, 1), (Strings{"P'B (Ver:  3/12, Hist: main)", "P'B (Ver:  10/12, Hist: main)"}));
}

TEST(RowOrdering, SortReportTableTakesKeysAmongColumnsWithDataAndFallsToTheNextKey) {
  Scoped_Settings settings;
  Report::Report_Type r = Report::New_Report();
  // Column 1 has no data, so key 1 is column 2 and key 2 is column 3.
  Report::Table t = Make_Table("T", {"Empty", "Group", "Name"},
                               {{"", "b", "z"}, {"", "a", "y"}, {"", "b", "x"}, {"", "a", "w"}});
  Report::Add_Table(r, t);
  // The position names table 1. Key 2 is the Name column, so the groups end up mixed: w and y are
  // of group a, x and z of group b.
  Report::Sort_Report_Table(r, Report::Table_Position{1, 0, 0}, {2});
  EXPECT_EQ(Column_Texts(t, 3), (Strings{"w", "x", "y", "z"}));
  // Group decides first and Name settles ties: group a gives w, y and group b gives x, z.
  Report::Sort_Report_Table(r, Report::Table_Position{1, 0, 0}, {1, 2});
  EXPECT_EQ(Column_Texts(t, 2), (Strings{"a", "a", "b", "b"}));
  EXPECT_EQ(Column_Texts(t, 3), (Strings{"w", "y", "x", "z"}));
  // A table number the report does not hold changes nothing.
  Report::Sort_Report_Table(r, Report::Table_Position{2, 0, 0}, {1});
  EXPECT_EQ(Column_Texts(t, 3), (Strings{"w", "y", "x", "z"}));
}

}  // namespace

namespace {

// Without test settings the engine follows the analysis switches.
TEST(RowOrdering, FollowsTheAnalysisSwitches) {
  // Settings left by a test would hide the switches, so they are cleared before the source is
  // connected.
  Report::Clear_Settings();
  Log_Settings_Source::Connect();
  Analysis_Switches::SORT_ASCENDING = false;
  Report::Table t = One_Column(Report::Value_Kind::STRING_VALUE, "K", {"b", "a", "c"});
  Report::Sort_Table(t, 1);
  // The switches are global, so they are put back before the check. The sorted rows stay in t, and
  // their order c, b, a differs from the stored order c, a, b, which shows that a sort took place.
  Analysis_Switches::Set_Built_In_Values();
  Log_Settings_Source::Disconnect();
  EXPECT_EQ(Column_Texts(t, 1), (Strings{"c", "b", "a"}));
}

}  // namespace
