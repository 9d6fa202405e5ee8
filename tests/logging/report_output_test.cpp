// Report output: choosing the output, the plain and hypertext text layouts
// and the golden files of the small report.
#include <gtest/gtest.h>

#include <filesystem>

#include "fixtures/environment_builder.h"
#include "fixtures/fixed_clock.h"
#include "logging/activity_timing.h"
#include "logging/report.h"
#include "report_test_support.h"

namespace {

using namespace Report_Testing;
using F = Report::Report_Format;

// The clock is fixed because creation times appear in some of the outputs compared here.
class ReportOutput : public Testing::Fixed_Clock_Test {
 protected:
  Fixtures::Environment_Builder Env;
  // Tests that need another switch copy Small_Report_Settings, change the copy and pass it to
  // Set_Settings.
  Scoped_Settings Settings{Small_Report_Settings()};

  // Writes the report and returns the text of the file. The name is used for both steps, so for a
  // permanent format it must already end in ".ovrpt"; otherwise the suffix is added on writing and
  // the file read here is not the one written.
  std::string Write(Report::Report_Type& R, F Format, const std::string& Name = "out") {
    Report::Write(R, Env.Path(Name), Format, ',');
    return Read_File(Env.Path(Name));
  }
};

TEST(ReportFit, FitsTextsToWidthAndAlignment) {
  struct Case {
    std::string Text;
    int Width;
    Report::Column_Alignment Alignment;
    std::string Fitted;
  };
  using A = Report::Column_Alignment;
  // An odd blank goes to the right when centering: "abc" in 6 leaves three blanks, one before and
  // two after. A text that is too long keeps width - 1 characters and ends in "|", so "abcdefg" in
  // 4 becomes "abc|". Width 0 means no fitting at all.
  const Case cases[] = {
      {"ab", 6, A::CENTERED, "  ab  "}, {"abc", 6, A::CENTERED, " abc  "}, {"ab", 4, A::LEFT, "ab  "},
      {"ab", 4, A::RIGHT, "  ab"},      {"abcdefg", 4, A::LEFT, "abc|"},   {"abcdefg", 0, A::RIGHT, "abcdefg"},
      {"abcd", 4, A::RIGHT, "abcd"},
  };
  for (const Case& c : cases) EXPECT_EQ(Report::Fit(c.Text, c.Width, c.Alignment), c.Fitted) << c.Text;
}

TEST_F(ReportOutput, SmallReportGoldenFilesOfTheTextFormats) {
  struct Case {
    F Format;
    const char* Golden;
  };
  for (const Case& c : {Case{F::FORMATTED_ASCII, "small_report.txt"},
                        Case{F::COLUMN_DELIMITED_ASCII, "small_report.csv"},
                        Case{F::HYPERTEXT, "small_report.hyper"}}) {
    // A new report for each format, because writing can leave line numbers behind in the report's
    // elements.
    Report::Report_Type r = Small_Report();
    Report::Write(r, Env.Path("small"), c.Format, ',');
    Expect_Golden(Env.Path("small"), c.Golden);
  }
  Report::Report_Type r = Small_Report();
  // The permanent format adds ".ovrpt" to a name without it, hence the different path in the
  // comparison.
  Report::Write(r, Env.Path("small"), F::HYPERTEXT_PERMANENT, ',');
  Expect_Golden(Env.Path("small.ovrpt"), "small_report.ovrpt");
}

TEST_F(ReportOutput, HypertextRecordsTheLinesOfEachElement) {
  Report::Report_Type r = Small_Report();
  Write(r, F::HYPERTEXT);
  // Separator: two lines; table: heading, empty line, headings, underline,
  // two rows; empty table: four lines.
  EXPECT_EQ(Report::Element_At(r, 1).First_Line, 1);
  EXPECT_EQ(Report::Element_At(r, 1).Last_Line, 2);
  EXPECT_EQ(Report::Element_At(r, 2).First_Line, 3);
  EXPECT_EQ(Report::Element_At(r, 2).Last_Line, 8);
  EXPECT_EQ(Report::Element_At(r, 3).First_Line, 9);
  EXPECT_EQ(Report::Element_At(r, 3).Last_Line, 12);
  // This is the line that would be written next: 2 + 6 + 4 lines are out, so 13.
  EXPECT_EQ(Report::Current_Line(), 13);
}

TEST_F(ReportOutput, ColumnsShownByEachLayout) {
  Report::Report_Type r = Report::New_Report();
  Report::Table t = Make_Table("T", {"A", "Empty", "C", "D"}, {{"a1", "", "c1", "d1"}, {"a2", "", "c2", "d2"}});
  // Columns count from 1, so this hides C. "Empty" is left out as well, for having no data, which
  // leaves A and D in all three layouts.
  t->Collapsed[3] = true;
  t->Rows.front().Marked = true;  // a2
  Report::Add_Table(r, t);
  Report::Add_Table(r, Make_Table("Elided", {"X"}, {{"x"}}));
  Report::Find_Table(r, "Elided")->Elided = true;
  // In a table without rows no column has data, yet both headings are shown.
  Report::Add_Table(r, Make_Table("No rows", {"Left", "Right"}, {}));

  EXPECT_EQ(Write(r, F::FORMATTED_ASCII),
            "Table 1 - T:\n\nA  D  \n== == \na2 d2\na1 d1\nTable 2: is Elided\n"
            "Table 3 - No rows:\n\nLeft Right \n==== ===== \n");
  EXPECT_EQ(Write(r, F::COLUMN_DELIMITED_ASCII),
            "Table 1 - T:\n\nA,D\n==,==\na2,d2\na1,d1\nTable 2: is Elided\n"
            "Table 3 - No rows:\n\nLeft,Right\n====,=====\n");
  EXPECT_EQ(Write(r, F::HYPERTEXT),
            "Table 1 - T:\n\n A  | D  \n == | == \n+a2 | d2 \n a1 | d1 \nTable 2: is Elided\n"
            "Table 3 - No rows:\n\n Left Right \n ==== ===== \n");
  // The character after the expected start must be the "T" of the next table's heading, which
  // proves that no further row follows. The comparison comes first, so a text that is too short is
  // never indexed past its end.
  auto starts = [](const std::string& text, const std::string& start) {
    return text.substr(0, start.size()) == start && text[start.size()] == 'T';
  };
  Report::Hide_Marked_Rows(r);
  EXPECT_TRUE(starts(Write(r, F::HYPERTEXT), "Table 1 - T:\n\n A  | D  \n == | == \n a1 | d1 \n"));
  // Marked rows are shown again first; the next layout must lack the unmarked row and still hold
  // a2.
  Report::Show_Marked_Rows(r);
  Report::Hide_Unmarked_Rows(r);
  EXPECT_TRUE(starts(Write(r, F::HYPERTEXT), "Table 1 - T:\n\n A  | D  \n == | == \n+a2 | d2 \n"));
  // Plain layouts do not filter rows.
  EXPECT_TRUE(starts(Write(r, F::FORMATTED_ASCII), "Table 1 - T:\n\nA  D  \n== == \na2 d2\na1 d1\n"));
}

TEST_F(ReportOutput, LongRowLinesAreSplitAndCounted) {
  Report::Report_Type r = Report::New_Report();
  // The long row is added last and therefore comes out first.
  Report::Add_Table(r, Make_Table("T", {"H"}, {{"short"}, {std::string(4500, 'x')}}));
  Report::Find_Table(r, "T")->Widths[1] = 0;  // texts as they are
  // The row line is a marker blank, 4500 x and a closing blank. It is cut after 4000 characters,
  // so the first piece holds the blank and 3999 x, then "///". The other 501 x and the closing
  // blank go on the next line.
  std::string text = Write(r, F::HYPERTEXT);
  EXPECT_EQ(text, "Table 1 - T:\n\n H \n  \n " + std::string(3999, 'x') + "///\n" +
                      std::string(501, 'x') + " \n short \n");
  EXPECT_EQ(Report::Element_At(r, 1).Last_Line, 7);  // heading 4 lines, rows 1 + 2
  EXPECT_EQ(Report::Position_Of(r, 6, 1).Row, 1);  // the second piece of the split line
  EXPECT_EQ(Report::Position_Of(r, 7, 1).Row, 2);
}

TEST_F(ReportOutput, ExplanationsInThePlainLayouts) {
  Report::Settings s = Small_Report_Settings();
  s.Include_Table_Explanation_Text_In_Ascii_Output = true;
  Report::Set_Settings(s);
  // An explanation that names a readable file is replaced by the contents of that file. A path
  // that cannot be read gives a line saying so, and the report is still written.
  std::string file = Env.File("explain.txt", "From a file\nline two\n");
  Report::Report_Type r = Report::New_Report();
  Report::Add_Separator(r, "Sep", "", "Sep explained");
  // Texts starting with "HELP:" are left out of the plain layouts, for separators and tables
  // alike.
  Report::Add_Separator(r, "Help", "", "HELP: interactive");
  Report::Add_Table(r, Report::Create_Table(1, "F", file));
  Report::Add_Table(r, Report::Create_Table(1, "M", "/no/such/file"));
  Report::Add_Table(r, Report::Create_Table(1, "H", "HELP: only on screen"));
  std::string text = Write(r, F::FORMATTED_ASCII);
  EXPECT_EQ(text,
            "Sep\nSep explained\nHelp\nFrom a file\nline two\nTable 1 - F:\n\n \n \n"
            "No text available in /no/such/file\nTable 2 - M:\n\n \n \nTable 3 - H:\n\n \n \n");
  // Hypertext layouts never print explanations.
  EXPECT_EQ(Write(r, F::HYPERTEXT).substr(0, 10), "Sep\nHelp\nT");
}

TEST_F(ReportOutput, TimeStampSeparator) {
  Report::Settings s = Small_Report_Settings();
  s.Display_Time_Stamp = true;
  Report::Set_Settings(s);
  Report::Report_Type r = Report::New_Report();
  Report::Add_Separator(r, "x", "", "");
  // The stamp stands before the first element and takes its time from the fixed clock.
  EXPECT_EQ(Write(r, F::FORMATTED_ASCII), "Created December 16, 2026 at 10:17:03 AM\nx\n");
}

TEST_F(ReportOutput, OutputNames) {
  Report::Report_Type saved = Small_Report();
  Report::Write(saved, Env.Path("r"), F::HYPERTEXT_PERMANENT, ',');
  Report::Report_Type r = Report::New_Report();
  // Reading gives the report its open name, which Use_Open_Name refers to below. The suffix
  // ".ovrpt" is taken off that name: HTML puts ".html" in its place and plain text adds nothing.
  Report::Read_Saved_Table(r, Env.Path("r.ovrpt"));

  Report::Write(r, Report::Use_Open_Name, F::HTML, ',');
  EXPECT_TRUE(std::filesystem::exists(Env.Path("r.html")));
  Report::Write(r, Report::Use_Open_Name, F::FORMATTED_ASCII, ',');
  EXPECT_TRUE(std::filesystem::exists(Env.Path("r")));
  // A name given by the caller is used as it stands, without ".html".
  Report::Write(r, Env.Path("out"), F::HTML, ',');
  EXPECT_TRUE(std::filesystem::exists(Env.Path("out")));
  EXPECT_FALSE(std::filesystem::exists(Env.Path("out.html")));
  Report::Write(r, Env.Path("again.ovrpt"), F::HYPERTEXT_PERMANENT, ',');
  EXPECT_TRUE(std::filesystem::exists(Env.Path("again.ovrpt")));
  EXPECT_FALSE(std::filesystem::exists(Env.Path("again.ovrpt.ovrpt")));

  // HYPERTEXT_REFRESH goes to standard output.
  testing::internal::CaptureStdout();
  Report::Write(r, Env.Path("refresh"), F::HYPERTEXT_REFRESH, ',');
  std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(std::filesystem::exists(Env.Path("refresh")));
  // The report shown was read back from a file, so this also checks that saving and loading keep
  // what the hypertext layout prints.
  EXPECT_EQ(shown, Read_File(Golden_Directory() + "/small_report.hyper"));
}

TEST_F(ReportOutput, WriteFailures) {
  Report::Report_Type r = Small_Report();
  struct Case {
    std::string Name;
    F Format;
    std::string Logged;
  };
  // The suffix ".ovrpt" is kept for the permanent formats; the last case asks for plain text under
  // such a name.
  const Case cases[] = {
      {Env.Path("missing/dir/out"), F::FORMATTED_ASCII,
       "*** Could not create file " + Env.Path("missing/dir/out") + ". Check pathname.\n"},
      {Env.Path("missing/dir/out"), F::RTF,
       "*** Could not create file " + Env.Path("missing/dir/out") + ". Check pathname.\n"},
      {Env.Path("x.ovrpt"), F::FORMATTED_ASCII,
       "*** EXCEPTION: REPORT.BAD_FILE_SUFFIX raised while writing report.);\n"},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so the text compared holds the message of that case alone.
    Captured_Log log;
    // The caller sees the same exception for each cause; the log tells them apart.
    EXPECT_THROW(Report::Write(r, c.Name, c.Format, ','), Report::Write_Failure) << c.Name;
    EXPECT_EQ(log.Text(), c.Logged);
  }
}

TEST_F(ReportOutput, PerformanceSummaryEndsAPermanentReportWithAHeading) {
  Report::Settings s = Small_Report_Settings();
  s.Add_Performance_Summary = true;
  Report::Set_Settings(s);
  // The snapshot function returns a default value each time, so the measured times do not depend
  // on the machine.
  Activity_Timing::Reset([] { return Activity_Timing::Snapshot{}; }, 100);
  Activity_Counters::Reset();
  Report::Report_Type r = Report::New_Report();
  Report::Add_Header(r, "", "");
  // The switch alone is not enough: without a counted unit there is nothing to average over and
  // the summary is left out.
  std::string without = Write(r, F::HYPERTEXT_PERMANENT, "p.ovrpt");
  EXPECT_EQ(without.find("Performance"), std::string::npos);  // no unit counted
  Activity_Counters::Count_Unit();
  Activity_Counters::Count_Unit();
  std::string with = Write(r, F::HYPERTEXT_PERMANENT, "p.ovrpt");
  // The header is not a table, so the summary table gets number 1.
  EXPECT_NE(with.find("REPORT_TABLE: 1\nNUMBER_OF_COLUMNS: 4\nTABLE_ELIDED:FALSE\nTITLE:Performance Summary:\n"),
            std::string::npos);
  EXPECT_NE(with.find("SEPARATOR_TEXT:\n 2 units processed with an average of 00."), std::string::npos);
  EXPECT_NE(with.find(" elapsed time per unit.\nEXPLANATION:"), std::string::npos);
  EXPECT_NE(with.find(" cpu time per unit.\nEXPLANATION:"), std::string::npos);
  // Timing and counters are shared by the whole program. EXPECT checks do not end the test, so
  // this runs even after one of them has failed.
  Activity_Timing::Reset();
  Activity_Counters::Reset();
}

}  // namespace
