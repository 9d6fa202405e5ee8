// Report tables: building, limits and queries.
#include "logging/report.h"

#include <gtest/gtest.h>

#include "configuration/log_settings_source.h"
#include "configuration/version.h"
#include "report_test_support.h"

namespace {

using namespace Report_Testing;
using Report::Column_Alignment;
using Report::Value_Kind;

// Cells arrive one at a time and fill a row from left to right. With two columns, A and B make the
// first row and C opens a second. Rows are numbered from the newest, so C stands in row 1 and its
// missing neighbour reads as an empty text.
TEST(ReportTables, CellsFillRowsNewestFirstAndCompleteRowAddsFiller) {
  Scoped_Settings settings;
  Captured_Log log;
  Report::Table t = Make_Table("T", {"One", "Two"}, {{"A", "B", "C"}});
  ASSERT_EQ(Report::Number_Of_Rows(t), 2);
  EXPECT_EQ(Report::Cell_Text(t, 1, 1), "C");  // newest row first
  EXPECT_EQ(Report::Cell_Text(t, 1, 2), "");
  EXPECT_EQ(Report::Cell_Text(t, 2, 1), "A");
  EXPECT_EQ(Report::Cell_Text(t, 2, 2), "B");
  t = Report::Complete_Row(t);
  EXPECT_EQ(Report::Cell_Text(t, 1, 2), "!!Filler!!");
  // The same text is expected again after the second call, so the captured log adds up and a
  // second filler would show as a second line.
  EXPECT_EQ(log.Text(), "*** Row not complete, adding filler\n");
  // A complete row needs nothing.
  t = Report::Complete_Row(t);
  EXPECT_EQ(log.Text(), "*** Row not complete, adding filler\n");
}

TEST(ReportTables, CellTextsStoreLineEndsAsMarkersAndWidthsCountTheText) {
  Scoped_Settings settings;
  // The row added first has the highest number, so "x\ny" is row 3. Its width is 3, counted before
  // the line end becomes a marker; the stored "x<lf>y" has 6 characters. Columns count from 1 in
  // the width and heading arrays.
  Report::Table t = Make_Table("T", {"H"}, {{"x\ny"}, {"a\rb"}, {""}});
  EXPECT_EQ(Report::Cell_Text(t, 3, 1), "x<lf>y");
  EXPECT_EQ(Report::Cell_Text(t, 2, 1), "a<cr>b");
  EXPECT_EQ(t->Widths[1], 3);
  EXPECT_EQ(t->Natural_Widths[1], 3);
  EXPECT_TRUE(t->Column_Has_Data[1]);

  // An empty cell still fills its place in the row but does not count as data, so only the second
  // column is flagged.
  Report::Table empty = Make_Table("E", {"A", "B"}, {{"", "b"}});
  EXPECT_FALSE(empty->Column_Has_Data[1]);
  EXPECT_TRUE(empty->Column_Has_Data[2]);
}

// With table links on and unit column links off, a ">Unit" heading in either letter case becomes
// plain "Unit", while other marked headings keep their mark. With unit column links on too,
// ">Unit" stays as given. With table links off, all leading marks go, even the two of ">>Unit",
// whatever the other switch says.
TEST(ReportTables, HeadingsFollowTheLinkageSwitches) {
  struct Case {
    bool Hypertable, Unit_Column;
    std::string Given, Kept;
  };
  const Case cases[] = {
      {true, false, ">Unit", "Unit"},  {true, false, ">UNIT", "Unit"},
      {true, false, ">Other", ">Other"}, {true, true, ">Unit", ">Unit"},
      {false, false, ">>Unit", "Unit"}, {false, true, ">Name", "Name"},
  };
  for (const Case& c : cases) {
    Report::Settings s;
    s.Add_Hypertable_Linkage = c.Hypertable;
    s.Add_Unit_Column_Linkage = c.Unit_Column;
    // The settings must be in force before Make_Table runs, because the heading is settled as the
    // column is added. The object ends with each pass, so no case sees the switches of the one
    // before.
    Scoped_Settings settings(s);
    Report::Table t = Make_Table("T", {c.Given}, {});
    EXPECT_EQ(t->Headings[1], c.Kept) << c.Given;
  }
}

TEST(ReportTables, LongTextsAreCutToTheMaximumColumnWidth) {
  Report::Settings s;
  s.Max_Column_Width = 5;
  Scoped_Settings settings(s);
  // The heading has 8 characters and the cell 9. Both keep the first 5 and gain a bar, so a cut
  // text is one character longer than the maximum.
  Report::Table t = Make_Table("T", {"abcdefgh"}, {{"123456789"}});
  EXPECT_EQ(t->Headings[1], "abcde|");
  EXPECT_EQ(Report::Cell_Text(t, 1, 1), "12345|");
  EXPECT_EQ(t->Widths[1], 6);  // the cut cell with its "|"
}

TEST(ReportTables, ColumnLimits) {
  Scoped_Settings settings;
  // A table takes 1 to 10 columns; 0 and 11 are the nearest counts outside that range.
  EXPECT_THROW(Report::Create_Table(0, "T", ""), Language_Exceptions::Constraint_Error);
  EXPECT_THROW(Report::Create_Table(11, "T", ""), Language_Exceptions::Constraint_Error);
  // Make_Table has already defined both declared columns, so one more definition raises. Only a
  // table of ten columns behaves differently, as shown below.
  Report::Table two = Make_Table("T", {"A", "B"}, {});
  EXPECT_THROW(Report::Add_Column(two, "C", Column_Alignment::LEFT, "", Value_Kind::STRING_VALUE),
               Language_Exceptions::Constraint_Error);
  // With ten columns the counter stays at ten: a further definition
  // replaces the tenth column.
  Report::Table ten = Make_Table("T", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, {});
  ten = Report::Add_Column(ten, "eleven", Column_Alignment::RIGHT, "x", Value_Kind::INTEGER_VALUE);
  EXPECT_EQ(ten->Headings[10], "eleven");
  EXPECT_EQ(Report::Kind(ten, 10), Value_Kind::INTEGER_VALUE);
}

TEST(ReportTables, AddTableElidesEmptyTablesOnlyWhenAskedAndNotIntoTheEmptySlot) {
  Report::Settings s;
  s.Auto_Elide_Empty_Tables = true;
  Scoped_Settings settings(s);
  Report::Report_Type r = Report::New_Report();
  Report::Table first = Make_Table("First", {"A"}, {});
  Report::Add_Table(r, first);
  EXPECT_FALSE(first->Elided);  // took the EMPTY slot
  Report::Table second = Make_Table("Second", {"A"}, {});
  // Add_Table marks the table itself and not a copy, so the flag can be read through the caller's
  // own variable.
  Report::Add_Table(r, second);
  EXPECT_TRUE(second->Elided);
  Report::Table third = Make_Table("Third", {"A"}, {{"x"}});
  Report::Add_Table(r, third);
  EXPECT_FALSE(third->Elided);
  // A null table is passed over without an error and takes no element, which leaves the count at
  // 3.
  Report::Add_Table(r, nullptr);
  EXPECT_EQ(Report::Count(r), 3);

  // The built-in settings replace the test's own while the scoped object still lives. The fourth
  // table is empty and does not land in the EMPTY slot, so only the changed setting can keep it
  // from being elided.
  Report::Set_Settings(Report::Settings());
  Report::Table fourth = Make_Table("Fourth", {"A"}, {});
  Report::Add_Table(r, fourth);
  EXPECT_FALSE(fourth->Elided);
}

TEST(ReportTables, AReportHoldsAThousandElements) {
  Scoped_Settings settings;
  Report::Report_Type r = Report::New_Report();
  EXPECT_TRUE(Report::Is_Empty_Or_Full(r));
  // The first table takes the slot a new report starts with, so a thousand calls give exactly a
  // thousand elements.
  for (int i = 1; i <= 1000; ++i) Report::Add_Table(r, Make_Table("T", {"A"}, {}));
  EXPECT_EQ(Report::Count(r), 1000);
  EXPECT_TRUE(Report::Is_Empty_Or_Full(r));
  // A full report refuses a table and a separator with different exceptions, and the refused table
  // leaves the count unchanged.
  EXPECT_THROW(Report::Add_Table(r, Make_Table("T", {"A"}, {})), Report::Report_Full);
  EXPECT_EQ(Report::Count(r), 1000);
  EXPECT_THROW(Report::Add_Separator(r, "s", "", ""), Language_Exceptions::Constraint_Error);
}

TEST(ReportTables, HeaderSeparators) {
  Report::Settings s;
  s.Version_Text = "1.2";
  s.Asis_Version_Text = "A9";
  Scoped_Settings settings(s);
  Report::Report_Type r = Report::New_Report();
  // The heading becomes three elements: the title, the version line and the text given here.
  // Analyzed_Units later takes the unit name from between the quotes of that text.
  Report::Add_Header(r, "Units => \"Pkg'S\"", "why");
  ASSERT_EQ(Report::Count(r), 3);
  EXPECT_TRUE(r.Header_Added);
  EXPECT_EQ(Report::Element_At(r, 1).Text, std::string(30, ' ') + "Orvane Output\n");
  EXPECT_EQ(Report::Element_At(r, 2).Text, "         Version 1.2 of the Orvane with ASIS A9\n\n");
  std::string third = Report::Element_At(r, 3).Text;
  // This check has to stop the test, since substr raises when its start lies beyond the end of the
  // text.
  ASSERT_EQ(third.size(), 82u);
  EXPECT_EQ(third.substr(32, 16), "Units => \"Pkg'S\"");  // 64 spare blanks: 32 before
  EXPECT_EQ(Report::Element_At(r, 3).Explanation, "why");
  EXPECT_EQ(Report::Analyzed_Units(r), "Pkg'S");

  // Without test settings the heading names the product's version.
  Report::Clear_Settings();
  // The test's settings are cleared first, so the connected source is what supplies them. It is
  // disconnected again before the test's settings are put back.
  Log_Settings_Source::Connect();
  Report::Report_Type plain = Report::New_Report();
  Report::Add_Header(plain, "", "");
  Log_Settings_Source::Disconnect();
  // The 17 is nine blanks plus the eight characters of "Version ". Only the start of the line is
  // compared, so the rest of it may differ.
  EXPECT_EQ(Report::Element_At(plain, 2).Text.substr(0, 17 + std::string(Version::Version_Text).size()),
            "         Version " + std::string(Version::Version_Text));
  Report::Set_Settings(s);

  // A heading put on a report that holds elements keeps only the first.
  Report::Add_Table(r, Make_Table("T", {"A"}, {}));
  Report::Add_Header(r, "", "");
  // The old first element stays and is followed by a title and a version line, which makes three.
  // The empty text adds no element of its own.
  EXPECT_EQ(Report::Count(r), 3);
  EXPECT_EQ(Report::Element_At(r, 2).Text.substr(30), "Orvane Output\n");
}

TEST(ReportTables, Queries) {
  Scoped_Settings settings;
  Report::Report_Type r = Report::New_Report();
  Report::Add_Separator(r, "intro", "", "");
  Report::Add_Table(r, Make_Table("Alpha", {"A"}, {{"1"}}));
  Report::Add_Separator(r, "between", "", "");
  Report::Add_Table(r, Make_Table("Beta", {"A", "B"}, {}));

  EXPECT_EQ(Report::Title(Report::Find_Table(r, "Beta")), "Beta");
  // Titles are compared with case, and a failed search raises instead of returning a null table.
  EXPECT_THROW(Report::Find_Table(r, "beta"), Report::Table_Not_Found);
  EXPECT_EQ(Report::Analyzed_Units(r), "");
  EXPECT_EQ(Report::Table_Image(Report::Find_Table(r, "Beta")), "Cols: 2 title - Beta");
  EXPECT_EQ(Report::Element_Image(r, 1), " 1 SEPARATOR_TEXT => intro");
  EXPECT_EQ(Report::Element_Image(r, 2), " 2 A_TABLE => Cols: 1 title - Alpha");

  Report::Table_Cursor cursor;
  std::vector<std::string> titles;
  // The cursor passes over the separators, so of the four elements it stops only at the second and
  // the fourth.
  for (Report::First_Table(cursor, r); !Report::Done(cursor); Report::Next_Table(cursor)) {
    titles.push_back(Report::Title(Report::Current_Table(cursor)));
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"Alpha", "Beta"}));

  // Releasing a report does not bring its count to zero: one EMPTY element remains.
  Report::Release(r);
  EXPECT_EQ(Report::Count(r), 1);
  EXPECT_EQ(Report::Element_At(r, 1).Kind, Report::Element_Kind::EMPTY);
}

TEST(ReportTables, MarkAcceptedRowsComparesRowKeysIgnoringUnitLinePositions) {
  Scoped_Settings settings;
  Report::Report_Type r = Report::New_Report();
  Report::Add_Table(r, Make_Table("F", {"Unit", "What"},
                                  {{"Pkg'B (line 3)", "x"}, {"Pkg'B (line 9)", "y"}, {"Q'S", "x"}}));
  // The accepted report has no table of this title; its rows must stay unmarked and the call must
  // not fail.
  Report::Add_Table(r, Make_Table("Unmatched", {"A"}, {{"x"}}));
  Report::Report_Type accepted = Report::New_Report();
  Report::Add_Table(accepted, Make_Table("F", {"Unit", "What"}, {{"Pkg'B (line 40)", "x"}}));

  Report::Mark_Accepted_Rows(r, accepted);
  Report::Table f = Report::Find_Table(r, "F");
  std::vector<bool> marks;
  for (const Report::Row& row : f->Rows) marks.push_back(row.Marked);
  EXPECT_EQ(marks, (std::vector<bool>{false, false, true}));  // newest first: Q'S, line 9, line 3
  EXPECT_FALSE(Report::Find_Table(r, "Unmatched")->Rows.front().Marked);
}

}  // namespace
