// Display operations on a report written as hypertext text.
#include <gtest/gtest.h>

#include "fixtures/environment_builder.h"
#include "fixtures/fixed_clock.h"
#include "logging/report.h"
#include "report_test_support.h"

namespace {

using namespace Report_Testing;
using F = Report::Report_Format;

class Display : public Testing::Fixed_Clock_Test {
 protected:
  Fixtures::Environment_Builder Env;
  Scoped_Settings Settings;
  Report::Report_Type R = Report::New_Report();

  // Nine separator lines, then a table on line 10: heading lines 10 to 13,
  // rows "r1" to "r3" on lines 14 to 16.
  void SetUp() override {
    // The override replaces the base's SetUp, so the base's part runs only through this call.
    Testing::Fixed_Clock_Test::SetUp();
    Report::Add_Separator(R, "1\n2\n3\n4\n5\n6\n7\n8\n9", "", "separator help");
    Report::Table t = Report::Create_Table(3, "T", "table help");
    t = Report::Add_Column(t, "Empty", Report::Column_Alignment::LEFT, "e", Report::Value_Kind::STRING_VALUE);
    t = Report::Add_Column(t, "Name", Report::Column_Alignment::LEFT, "name help", Report::Value_Kind::STRING_VALUE);
    t = Report::Add_Column(t, "Value", Report::Column_Alignment::LEFT, "value help", Report::Value_Kind::STRING_VALUE);
    for (const char* name : {"r1", "r2", "r3"}) {
      // The first column gets no text in any row. A column without data takes no place on the line
      // but keeps its number, so Name is column 2 and Value column 3.
      t = Report::Add_Cell_With_Linkage(t, "", "");
      t = Report::Add_Cell_With_Linkage(t, name, "");
      t = Report::Add_Cell_With_Linkage(t, std::string("value of ") + name, std::string("/x/") + name + " 1");
    }
    Report::Add_Table(R, t);
    Report::Order_Last_Table(R);
  }
  std::string Write() {
    Report::Write(R, Env.Path("h"), F::HYPERTEXT, ',');
    return Read_File(Env.Path("h"));
  }
  Report::Table T() { return Report::Table_Number(R, 1); }
  // Writes the report anew and splits the text at line feeds; a tail without one is dropped. Line
  // n of the display is lines[n - 1]. After hiding rows the report must be written again before
  // rows are addressed by line.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    std::string text = Write();
    std::size_t start = 0, lf;
    while ((lf = text.find('\n', start)) != std::string::npos) {
      lines.push_back(text.substr(start, lf - start));
      start = lf + 1;
    }
    return lines;
  }
};

TEST_F(Display, PositionsOfLinesAndCharacters) {
  Write();
  ASSERT_EQ(Report::Element_At(R, 2).First_Line, 10);
  struct Case {
    int Line, Column;
    Report::Table_Position Position;
  };
  // Row lines: the marker at 0, "Name" (width 4) and its blank at 1..5,
  // "Value" (width 11) and its blank at 6..17.
  const Case cases[] = {
      {5, 3, {0, 0, 0}},    {10, 3, {1, 0, 2}},  {12, 0, {1, 0, 1}},  {14, 1, {1, 1, 2}},
      {15, 5, {1, 2, 2}},   {15, 6, {1, 2, 3}},  {16, 40, {1, 3, 3}}, {17, 1, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Report::Position_Of(R, c.Line, c.Column), c.Position) << c.Line << ":" << c.Column;
  }
  EXPECT_EQ(Report::Explanation_At(R, 3, 0), "separator help");
  EXPECT_EQ(Report::Explanation_At(R, 10, 0), "table help");
  EXPECT_EQ(Report::Explanation_At(R, 14, 2), "name help");
  EXPECT_EQ(Report::Explanation_At(R, 14, 7), "value help");
  EXPECT_EQ(Report::Explanation_At(R, 30, 7), "");
  EXPECT_EQ(Report::Linkage_At(R, 15, 7), "/x/r2 1");
  EXPECT_EQ(Report::Linkage_At(R, 12, 7), "");
  EXPECT_EQ(Report::Linkage_At(R, 30, 7), "");
}

TEST_F(Display, MarkingAndHidingRows) {
  Write();
  Report::Mark_Rows(R, {14, 15});
  std::vector<std::string> lines = Lines();
  EXPECT_EQ(lines[13].substr(0, 3), "+r1");
  EXPECT_EQ(lines[14].substr(0, 3), "+r2");
  EXPECT_EQ(lines[15].substr(0, 3), " r3");
  Report::Mark_Rows(R, {11, 12});  // not in row lines: nothing
  Report::Unmark_Rows(R, {15, 15});
  EXPECT_EQ(Lines()[14].substr(0, 3), " r2");

  // Hidden rows take no line, and the lines that follow keep naming their
  // own rows.
  Report::Hide_Marked_Rows(R);
  lines = Lines();
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[13].substr(0, 3), " r2");
  EXPECT_EQ(Report::Position_Of(R, 14, 1).Row, 2);
  Report::Mark_Rows(R, {15, 15});
  EXPECT_TRUE(T()->Rows[2].Marked);  // r3
  EXPECT_FALSE(T()->Rows[1].Marked);
  Report::Show_Marked_Rows(R);
  // r1 and r3 carry marks, so r2 alone is hidden.
  Report::Hide_Unmarked_Rows(R);
  lines = Lines();
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[13].substr(0, 3), "+r1");
  EXPECT_EQ(lines[14].substr(0, 3), "+r3");
}

TEST_F(Display, ColumnOperationsCountOnlyColumnsWithData) {
  // The changing calls count only columns with data, so 2 here means Value; the queries use the
  // stored number, where Value is 3. Hence collapsing column 2 makes column 3 report as collapsed.
  Report::Table_Position second{1, 0, 2};
  Report::Collapse_Column(R, second);
  EXPECT_TRUE(Report::Is_Collapsed(R, {1, 0, 3}));
  EXPECT_FALSE(Report::Is_Collapsed(R, {1, 0, 2}));
  // A collapsed column shrinks to a bar: the marker, "r1" padded to 4, a blank, the bar and its
  // blank.
  EXPECT_EQ(Lines()[13], " r1   | ");
  Report::Expand_All_Columns(R, second);
  EXPECT_FALSE(Report::Is_Collapsed(R, {1, 0, 3}));

  Report::Set_Column_Width(R, {1, 0, 1}, 2);
  EXPECT_EQ(Report::Column_Width(R, {1, 0, 2}), 2);
  Report::Widen_Column(R, {1, 0, 1});
  Report::Narrow_Column(R, {1, 0, 2});
  EXPECT_EQ(Report::Column_Width(R, {1, 0, 2}), 3);
  // "value of r1" has 11 characters, one less after narrowing.
  EXPECT_EQ(Report::Column_Width(R, {1, 0, 3}), 10);
  Report::Set_Column_Width(R, {1, 0, 1}, 0);
  // A width of 0 is accepted but is the lower bound: narrowing further raises and leaves it at 0.
  EXPECT_THROW(Report::Narrow_Column(R, {1, 0, 1}), Language_Exceptions::Constraint_Error);
  EXPECT_EQ(Report::Column_Width(R, {1, 0, 2}), 0);
  EXPECT_EQ(Report::Shown_Column_Count(R, second), 2);

  Report::Elide_Table(R, second);
  EXPECT_EQ(Lines().back(), "Table 1: is Elided");
  Report::Unelide_Table(R, second);
  EXPECT_FALSE(T()->Elided);

  // No such table: changes do nothing, queries fail.
  Report::Table_Position none{2, 0, 1};
  Report::Collapse_Column(R, none);
  Report::Elide_Table(R, none);
  EXPECT_THROW(Report::Is_Collapsed(R, none), Report::Table_Not_Found);
  EXPECT_THROW(Report::Column_Width(R, none), Report::Table_Not_Found);
  EXPECT_THROW(Report::Shown_Column_Count(R, none), Report::Table_Not_Found);
  // Table 2 now exists, but its one cell is empty, so the query fails in a different way: there is
  // no column with data.
  Report::Add_Table(R, Make_Table("Blank", {"A"}, {{""}}));
  EXPECT_THROW(Report::Shown_Column_Count(R, none), Language_Exceptions::Constraint_Error);
}

TEST_F(Display, FitAndRestoreWidths) {
  struct Case {
    std::vector<int> Natural;
    std::vector<int> Fitted;
  };
  // A line is the marker, the widths and one blank between columns. With targets 7 and 32 that is
  // 1 + 7 + 1 + 32 = 41, so 39 are missing; handed out in turn from the left, the first column
  // gets 20 and the second 19, which gives 27 and 51.
  const Case cases[] = {
      {{10, 100}, {27, 51}},     // targets 7 and 32, grown column by column to 80
      {{6}, {79}},               // a narrow column grows alone
      {{40, 40, 40}, {26, 26, 25}},  // targets 26 each: the line of 81 is shrunk to 78, grown to 80
  };
  for (const Case& c : cases) {
    Report::Report_Type r = Report::New_Report();
    std::vector<std::string> headings, row;
    for (int w : c.Natural) {
      headings.push_back("h");
      row.push_back(std::string(static_cast<std::size_t>(w), 'x'));
    }
    Report::Table t = Make_Table("T", headings, {row});
    Report::Add_Table(r, t);
    Report::Fit_Widths(r);
    std::vector<int> widths;
    for (std::size_t i = 1; i <= c.Natural.size(); ++i) widths.push_back(t->Widths[i]);
    EXPECT_EQ(widths, c.Fitted) << c.Natural.size() << " columns";
    Report::Restore_Widths(r);
    // Widths counts its columns from 1 and Natural from 0, hence i - 1.
    for (std::size_t i = 1; i <= c.Natural.size(); ++i) EXPECT_EQ(t->Widths[i], c.Natural[i - 1]);
  }
  // A table whose shown columns are all collapsed cannot reach 80: the fit
  // stops.
  Report::Report_Type r = Report::New_Report();
  Report::Table t = Make_Table("T", {"A"}, {{"abc"}});
  t->Collapsed[1] = true;
  Report::Add_Table(r, t);
  Report::Fit_Widths(r);
  EXPECT_EQ(t->Widths[1], 1);
}

TEST_F(Display, FittedWidthsAreSavedAsBothWidths) {
  // Fitting changes Widths and leaves Natural_Widths alone. Saving writes the fitted width as
  // both, so restoring the widths of a report read back keeps the fitted ones.
  Report::Fit_Widths(R);
  int fitted = T()->Widths[3];
  EXPECT_NE(fitted, T()->Natural_Widths[3]);
  Report::Write(R, Env.Path("fitted"), F::HYPERTEXT_PERMANENT, ',');
  Report::Report_Type back = Report::New_Report();
  Report::Read_Saved_Table(back, Env.Path("fitted.ovrpt"));
  Report::Table t = Report::Table_Number(back, 1);
  EXPECT_EQ(t->Widths[2], fitted);  // the column without data is not saved
  EXPECT_EQ(t->Natural_Widths[2], fitted);
}

TEST_F(Display, LocateFindsReportLinesInAnEditedText) {
  std::string written = Write();
  std::string edited = "inserted\nlines\n" + written;
  struct Case {
    int Line, Column;
    Report::Location Found;
  };
  // The two inserted lines shift each line by 2. Column 99 is cut to 18, the length of a row line:
  // marker 1, Name 4, blank 1, Value 11, blank 1.
  const Case cases[] = {
      {3, 0, {5, 0}},     // a separator line
      {12, 2, {14, 2}},   // the column heading line
      {15, 99, {17, 18}}, // a row line; the column is bounded by the line
  };
  for (const Case& c : cases) {
    Report::Location at = Report::Locate(edited, R, c.Line, c.Column);
    EXPECT_EQ(at.Line, c.Found.Line) << c.Line;
    EXPECT_EQ(at.Column, c.Found.Column) << c.Line;
  }
  EXPECT_THROW(Report::Locate("nothing of it\n", R, 15, 0), Report::Location_Not_Found);
}

}  // namespace
