// The table of analysed unit statuses.
#include "logging/unit_status_table.h"

#include <gtest/gtest.h>

#include "report_test_support.h"

namespace {

using Logging::Unit_Status;
using Strings = std::vector<std::string>;

// The status and unit of one recording call; the switches are the same for a whole case and are
// passed separately.
struct Record {
  Unit_Status Status;
  std::string Unit;
};

// Starts from an empty table, records everything, then reads the rows back from the highest number
// down to 1. As row 1 is the newest, the result is in recording order. A null table gives the
// single text "no table", which keeps it apart from a table without rows.
Strings Rows_After(const std::vector<Record>& Records, const Unit_Status_Table::Reported_Statuses& Switches) {
  Unit_Status_Table::Reset();
  for (const Record& r : Records) Unit_Status_Table::Record(r.Status, r.Unit, Switches);
  Report::Table t = Unit_Status_Table::Status_Table();
  Strings rows;
  if (!t) return {"no table"};
  for (int i = Report::Number_Of_Rows(t); i >= 1; --i) {
    rows.push_back(Report::Cell_Text(t, i, 1) + " " + Report::Cell_Text(t, i, 2));
  }
  return rows;
}

TEST(UnitStatusTable, RowsFollowTheSwitchesAndTheLastRow) {
  Report_Testing::Scoped_Settings settings;
  using S = Unit_Status;
  struct Case {
    const char* Name;
    Unit_Status_Table::Reported_Statuses Switches;
    std::vector<Record> Records;
    Strings Rows;
  };
  // The four switches ask, in order, for uninstalled, excluded, analyzed and erroneous units. In
  // the second case P'B is recorded twice with errors and then as analyzed, but gets one row,
  // because the last row already names it; Q'S differs and is added.
  const Case cases[] = {
      {"built-in switches", {}, {{S::ANALYZED_UNIT, "P'S"}}, {"no table"}},
      {"errors once, then not analysed",
       {false, false, true, true},
       {{S::UNIT_WITH_ERRORS, "P'B"}, {S::UNIT_WITH_ERRORS, "P'B"}, {S::ANALYZED_UNIT, "P'B"}, {S::ANALYZED_UNIT, "Q'S"}},
       {"Analysis Error P'B", "Analyzed Q'S"}},
      {"names compared with case", {false, false, true, true},
       {{S::UNIT_WITH_ERRORS, "P'B"}, {S::ANALYZED_UNIT, "p'b"}}, {"Analysis Error P'B", "Analyzed p'b"}},
      {"only the asked statuses", {true, false, false, false},
       {{S::EXCLUDED_UNIT, "E'S"}, {S::UNINSTALLED_UNIT, "U'S"}, {S::ANALYZED_UNIT, "A'S"}}, {"Uninstalled U'S"}},
      {"excluded", {false, true, false, false}, {{S::EXCLUDED_UNIT, "E'S"}}, {"Excluded E'S"}},
      // An error row that was not added leaves the last row as it was.
      {"unreported errors", {false, false, true, false},
       {{S::UNIT_WITH_ERRORS, "P'B"}, {S::ANALYZED_UNIT, "P'B"}}, {"Analyzed P'B"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Rows_After(c.Records, c.Switches), c.Rows) << c.Name;

  // The returned rows are not needed; the call only leaves a table behind whose title and columns
  // can be checked.
  Rows_After({{S::ANALYZED_UNIT, "A'S"}}, {false, false, true, false});
  Report::Table t = Unit_Status_Table::Status_Table();
  EXPECT_EQ(Report::Title(t), "Analyzed Unit Status");
  EXPECT_EQ(t->Explanation, "Lists the status of all units analyzed for this report");
  EXPECT_EQ(t->Headings[1], "Status");
  EXPECT_EQ(Report::Column_Explanation(t, 2), "Name of the analyzed unit");
  // The table outlives the test, so it is emptied for whatever runs next.
  Unit_Status_Table::Reset();
}

}  // namespace
