/*
 * Checks the text and the counts that the log produces: prefixes, summaries, closing lines,
 * failure reports and flushing. The fixture captures the output and fixes the clock, so a test
 * writes messages and compares what Written returns, which covers just the text since the previous
 * call. Settings, counts, analysis switches and the clock are shared by the program, so tests that
 * change them have to set them anew or put them back. Many tests run a table of cases through one
 * loop.
 */
#include "logging/logging.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "configuration/analysis_switches.h"
#include "configuration/configuration.h"
#include "configuration/log_settings_source.h"
#include "fixtures/captured_log.h"
#include "fixtures/environment_builder.h"
#include "logging/unit_status_table.h"

namespace {

using Logging::Message_Kind;
using Logging::Prefix_Settings;
namespace PT = Date_Time;

// 5 March 2026, 14:07:09 local time.
Date_Time::Calendar_Time Fixed_Moment() {
  // The hour is on a 12-hour dial, so 2 with PM gives the 14 of the expected lines.
  Date_Time::Date_Time_Record moment;
  moment.Year = 2026;
  moment.Month = Date_Time::Month_Name::MARCH;
  moment.Day = 5;
  moment.Hour = 2;
  moment.Minute = 7;
  moment.Second = 9;
  moment.Sun_Position = Date_Time::Sun_Position_Kind::PM;
  return Date_Time::Time_Of(moment);
}

// Sends the log to a temporary file with a fixed clock and fresh counts.
class LogTest : public ::testing::Test {
 protected:
  // Capturing starts first, so that whatever the later steps write goes there; TearDown undoes the
  // steps in reverse.
  void SetUp() override {
    log_.emplace();
    Date_Time::Set_Clock(Fixed_Moment);
    Log_Settings_Source::Connect();
  }
  void TearDown() override {
    Log_Settings_Source::Disconnect();
    Date_Time::Set_Clock(nullptr);
    log_.reset();
  }
  // What has been written since the last call.
  std::string Written() { return log_->Written(); }

 private:
  std::optional<Fixtures::Captured_Log> log_;
};

TEST(PrefixSettings, LayoutVariablesSelectThePrefixes) {
  using C = PT::Date_Time_Contents;
  struct Case {
    const char* Layout;
    bool Time_On;
    C Contents;
    bool Kinds_On;
  };
  // An empty layout keeps the defaults, time and kind. Otherwise only what the text names is on,
  // in upper or lower case and anywhere in it: "datetime" holds both "date" and "time", while
  // "none of them" names nothing, so every prefix goes.
  const std::vector<Case> cases = {
      {"", true, C::TIME_ONLY, true},
      {"symbols", false, C::TIME_ONLY, true},
      {"TIME", true, C::TIME_ONLY, false},
      {"Date", true, C::DATE_ONLY, false},
      {"symbols time DATE", true, C::BOTH, true},
      {"datetime", true, C::BOTH, false},
      {"none of them", false, C::TIME_ONLY, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Layout);
    const Prefix_Settings s = Logging::Settings_From(c.Layout, "", "");
    EXPECT_EQ(s.Time_Prefix_On, c.Time_On);
    // Contents chooses what the time prefix shows, so it is compared only when that prefix is on.
    if (c.Time_On) {
      EXPECT_EQ(s.Contents, c.Contents);
    }
    EXPECT_EQ(s.Kind_Prefixes_On, c.Kinds_On);
  }
}

TEST(PrefixSettings, FormatVariablesNameStyles) {
  struct Case {
    const char* Date_Format;
    const char* Time_Format;
    PT::Date_Style Date;
    PT::Time_Style Time;
  };
  // Letter case and surrounding blanks do not matter, but the whole text must be a style's name:
  // "cdate x" falls back to LOCALE. So does a name of the other kind, such as MILITARY for a date
  // or YEAR for a time.
  const std::vector<Case> cases = {
      {"", "", PT::Date_Style::LOCALE, PT::Time_Style::LOCALE},
      {"expanded", " Military ", PT::Date_Style::EXPANDED, PT::Time_Style::MILITARY},
      {"Year_Month_Day", "ada", PT::Date_Style::YEAR_MONTH_DAY, PT::Time_Style::ADA},
      {"MILITARY", "YEAR", PT::Date_Style::LOCALE, PT::Time_Style::LOCALE},
      {"cdate x", "-", PT::Date_Style::LOCALE, PT::Time_Style::LOCALE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Date_Format) + "/" + c.Time_Format);
    const Prefix_Settings s = Logging::Settings_From("", c.Date_Format, c.Time_Format);
    EXPECT_EQ(s.Date, c.Date);
    EXPECT_EQ(s.Time, c.Time);
  }
}

TEST_F(LogTest, StartUpReadsThePrefixVariables) {
  setenv("ZUVE_PREFIX_LAYOUT", "Date", 1);
  setenv("ZUVE_PREFIX_DATE_FORMAT", "expanded", 1);
  Logging::Initialize();
  // The variables are removed before the message is written: Initialize has read them by then, and
  // later tests must not see them.
  unsetenv("ZUVE_PREFIX_LAYOUT");
  unsetenv("ZUVE_PREFIX_DATE_FORMAT");
  Logging::Put_Message("text", Message_Kind::NOTE_MSG);
  EXPECT_EQ(Written(), "March 5, 2026 text\n");
}

TEST_F(LogTest, EveryPrefixForm) {
  struct Case {
    const char* Layout;
    PT::Date_Style Date;
    PT::Time_Style Time;
    const char* Line;
  };
  using D = PT::Date_Style;
  using T = PT::Time_Style;
  // The two parts are not always simply joined. EXPANDED dates put "at" before the time, the ADA
  // pair joins with underscores, and CDATE on either side gives one full form that already holds
  // the time. With only one part on, the style of the other is ignored: "time" with D::CDATE and
  // T::ADA writes just 14_07_09.
  const std::vector<Case> cases = {
      {"", D::LOCALE, T::LOCALE, "14:07:09 !!! text\n"},
      {"symbols", D::LOCALE, T::LOCALE, "!!! text\n"},
      {"plain", D::LOCALE, T::LOCALE, "text\n"},
      {"date", D::LOCALE, T::LOCALE, " 3/05/26 text\n"},
      {"date time symbols", D::LOCALE, T::LOCALE, " 3/05/26 14:07:09 !!! text\n"},
      {"date time", D::EXPANDED, T::EXPANDED, "March 5, 2026 at 2:07:09 PM text\n"},
      {"date time", D::EXPANDED, T::MILITARY, "March 5, 2026 at 14:07:09 text\n"},
      {"date time", D::ADA, T::ADA, "26_03_05_at_14_07_09 text\n"},
      {"date time", D::YEAR_MONTH_DAY, T::MILITARY, "26/03/05 14:07:09 text\n"},
      {"date time", D::CDATE, T::SHORT, "Thu Mar 05 14:07:09 2026 text\n"},
      {"date time", D::SHORT, T::CDATE, "Thu Mar 05 14:07:09 2026 text\n"},
      {"date time", D::DAY_MONTH_YEAR, T::SHORT, " 5-MAR-26 14:07 text\n"},
      {"date", D::YEAR, T::CDATE, "26 text\n"},
      {"time", D::CDATE, T::ADA, "14_07_09 text\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    Prefix_Settings settings = Logging::Settings_From(c.Layout, "", "");
    settings.Date = c.Date;
    settings.Time = c.Time;
    Logging::Set_Prefix_Settings(settings);
    Logging::Put_Message("text", Message_Kind::WARNING_MSG);
    EXPECT_EQ(Written(), c.Line);
  }
}

TEST_F(LogTest, KindPrefixesAndCounts) {
  struct Case {
    Message_Kind Kind;
    const char* Line;
    long Errors;
    long Warnings;
  };
  // Errors and Warnings are running totals, as the counts are not cleared between cases. ERROR_MSG
  // and EXCEPTION_MSG raise the error count, WARNING_MSG the warning count, and the others leave
  // both alone: after the exception line the totals are 2 and 1.
  const std::vector<Case> cases = {
      {Message_Kind::ERROR_MSG, "*** e\n", 1, 0},
      {Message_Kind::WARNING_MSG, "!!! e\n", 1, 1},
      {Message_Kind::NOTE_MSG, "--- e\n", 1, 1},
      {Message_Kind::POSITIVE_MSG, "+++ e\n", 1, 1},
      {Message_Kind::EXCEPTION_MSG, "%%% e\n", 2, 1},
      {Message_Kind::AUXILIARY_MSG, "::: e\n", 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    Logging::Put_Message("e", c.Kind);
    EXPECT_EQ(Written(), c.Line);
    EXPECT_EQ(Logging::Error_Count(), c.Errors);
    EXPECT_EQ(Logging::Warning_Count(), c.Warnings);
  }
}

TEST_F(LogTest, ClosingLineCounts) {
  struct Case {
    int Errors;
    int Warnings;
    const char* Line;
  };
  const std::vector<Case> cases = {
      {0, 0, "::: [end of Sendrel operation -- No errors No warnings detected]\n"},
      {0, 1, "::: [end of Sendrel operation -- No errors 1 warning detected]\n"},
      {1, 2, "::: [end of Sendrel operation -- 1 error 2 warnings detected]\n"},
      {2, 0, "::: [end of Sendrel operation -- 2 errors No warnings detected]\n"},
      {12, 10, "::: [end of Sendrel operation -- 12 errors 10 warnings detected]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    // Initialize clears the counts for the next case. It also reads the prefix variables, so the
    // layout has to be set after it.
    Logging::Initialize();
    Logging::Set_Prefix_Settings(Logging::Settings_From("symbols", "", ""));
    for (int i = 0; i < c.Errors; ++i) Logging::Put_Error("e", false);
    for (int i = 0; i < c.Warnings; ++i) Logging::Put_Warning("w");
    // Discards the errors and warnings just written, so that the closing line stands alone in the
    // next call.
    Written();
    Logging::End_Operation("Sendrel");
    EXPECT_EQ(Written(), c.Line);
  }
}

TEST_F(LogTest, HeaderLine) {
  Logging::Start_Operation("Sendrel", "In_Units => \"\"", "Kestrix V");
  EXPECT_EQ(Written(), "::: [Version Kestrix V, Sendrel (In_Units => \"\");]\n");
  // Neither count can be negative, so a zero sum means that both are zero.
  EXPECT_EQ(Logging::Error_Count() + Logging::Warning_Count(), 0);
}

TEST_F(LogTest, PutErrorQuitsOnlyWhenAsked) {
  EXPECT_NO_THROW(Logging::Put_Error("reported", false));
  EXPECT_EQ(Written(), "*** reported\n");
  try {
    Logging::Put_Error("refused", true);
    ADD_FAILURE() << "no exception";
  } catch (const Logging::Quit_Local& e) {
    EXPECT_STREQ(e.what(), "LOGGING.QUIT_LOCAL");
  }
  // Written and counted before the exception.
  EXPECT_EQ(Written(), "*** refused\n");
  EXPECT_EQ(Logging::Error_Count(), 2);
}

// Gives fixed answers about the place of a failure. The line and the unit name appear in a report
// only when Is_Nil is false; the status appears either way.
class Fake_Site : public Logging::Failure_Site {
 public:
  explicit Fake_Site(bool nil) : nil_(nil) {}
  bool Is_Nil() const override { return nil_; }
  int First_Line() const override { return 7; }
  std::string Unit_Unique_Name() const override { return "/v/pkg.2.ada"; }
  std::string Unit_Name_Image() const override { return "Pkg'B"; }
  std::string Status_Image() const override { return "VALUE_ERROR bad"; }

 private:
  bool nil_;
};

TEST_F(LogTest, FailureReports) {
  struct Case {
    const char* Name;
    // A plain function pointer, to which the lambdas convert because they capture nothing.
    void (*Report)();
    const char* Line;
  };
  const std::vector<Case> cases = {
      {"nil element",
       [] { Logging::Report_Asis_Failure(Fake_Site(true), "Traversal failed.", " Advice."); },
       "*** Traversal failed. Diagnosis: VALUE_ERROR bad Advice.\n"},
      {"element",
       [] { Logging::Report_Asis_Failure(Fake_Site(false), "Traversal failed.", ""); },
       "*** Traversal failed. on line 7 of Unit /v/pkg.2.ada Diagnosis: VALUE_ERROR bad\n"},
      {"exception",
       [] { Logging::Report_Exception("UNIX_SUPPORT.ERROR", "", "Computation."); },
       "*** EXCEPTION: UNIX_SUPPORT.ERROR raised Computation.\n"},
      {"exception at element",
       [] {
         Logging::Report_Exception_At("CONSTRAINT_ERROR", "In X: ", "here.", Fake_Site(false));
       },
       "*** In X: EXCEPTION: CONSTRAINT_ERROR raised here. on line 7 of Unit /v/pkg.2.ada "
       "Diagnosis: VALUE_ERROR bad\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Report();
    EXPECT_EQ(Written(), c.Line);
  }
  // Each of the four reports counts as one error, those of exceptions included.
  EXPECT_EQ(Logging::Error_Count(), 4);
}

TEST_F(LogTest, FixedMessages) {
  struct Case {
    const char* Name;
    void (*Write)();
    const char* Line;
    // Whether the call raises Quit_Local; the text is written first either way.
    bool Quits;
  };
  const std::vector<Case> cases = {
      {"storage", [] { Logging::Put_Standard_Message(Logging::Standard_Message::STORAGE_LIMIT); },
       "*** Storage limit reached. Attempting to display information collected to this point\n",
       false},
      {"resolution",
       [] { Logging::Put_Standard_Message(Logging::Standard_Message::RESOLUTION_NOT_SUCCESSFUL); },
       "*** Resolution not successful, check log\n", true},
      {"report name", [] { Logging::Report_Name_Not_Valid("/x/r"); },
       "*** Report name /x/r is not valid. Parent directory does not exist.\n", true},
      {"policy", [] { Logging::Put_Configuration_Policy("/p"); },
       "--- Using Orvane Configuration Policy: /p\n", false},
      {"problem loading", [] { Logging::Put_Problem_Loading("Type Sizing"); },
       "*** Problem Loading Type Sizing file. Check Configuration /policy/dir\n", false},
      {"no value", [] { Logging::Put_No_Value("Excluded Units"); },
       "*** Excluded Units file has no value. Check Configuration /policy/dir\n", false},
  };
  // Must be set before Configuration::Initialize, as the last two messages have to name
  // /policy/dir.
  Fixtures::Scoped_Environment_Variable policy("OV_CONFIG_POLICY_DIR", "/policy/dir");
  Configuration::Initialize();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    bool quit = false;
    try {
      c.Write();
    } catch (const Logging::Quit_Local&) {
      quit = true;
    }
    EXPECT_EQ(quit, c.Quits);
    EXPECT_EQ(Written(), c.Line);
  }
  Configuration::Finalize();
}

// The closing line, the summaries and the report-name message follow the
// analysis switches; the built-in values are covered above.
TEST_F(LogTest, SwitchesSelectSummariesAndMessages) {
  Logging::Put_Error("broken", false);
  Logging::Put_Warning("careful");
  Written();
  // With a summary switched on, the closing line no longer carries counts.
  Analysis_Switches::PRINT_WARNING_SUMMARIES = true;
  Logging::End_Operation("Sendrel");
  EXPECT_EQ(Written(),
            "--- Warning Summary: 1 warning in log\n!!! careful\n"
            "::: [end of Sendrel operation]\n");
  Analysis_Switches::PRINT_ERROR_SUMMARIES = true;
  Logging::End_Operation("Sendrel");
  // The earlier summary wrote the warning again and that copy counts too, so a single Put_Warning
  // shows as 2 warnings. The error is summarized for the first time and stays at 1.
  EXPECT_EQ(Written(),
            "--- Error Summary: 1 error in log\n*** broken\n"
            "--- Warning Summary: 2 warnings in log\n!!! careful\n!!! careful\n"
            "::: [end of Sendrel operation]\n");

  Analysis_Switches::USE_VIEW_RELATIVE_OUTPUT = true;
  EXPECT_THROW(Logging::Report_Name_Not_Valid("r.rpt"), Logging::Quit_Local);
  EXPECT_EQ(Written(),
            "*** Report name r.rpt is not valid. Your view_relative_output is set to true. The "
            "analsis output directory: \"\" must be a valid subirectory of the view under "
            "analysis.\n");

  EXPECT_FALSE(Logging::Unit_Status_Reported());
  // With the switch off, a failure is logged but creates no table.
  Logging::Report_Asis_Failure(Fake_Site(false), "Lost.", "");
  EXPECT_EQ(Unit_Status_Table::Status_Table(), nullptr);
  Analysis_Switches::REPORT_UNITS_WITH_ANALYSIS_ERRORS = true;
  EXPECT_TRUE(Logging::Unit_Status_Reported());
  // A failure at a nil element names no unit and adds no row.
  Logging::Report_Asis_Failure(Fake_Site(true), "Lost.", "");
  Logging::Report_Asis_Failure(Fake_Site(false), "Lost.", "");
  // A second failure in the same unit adds no second row, as the count of 1 below shows.
  Logging::Report_Asis_Failure(Fake_Site(false), "Lost again.", "");
  const Report::Table table = Unit_Status_Table::Status_Table();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(Report::Number_Of_Rows(table), 1);
  EXPECT_EQ(Report::Cell_Text(table, 1, 1), "Analysis Error");
  EXPECT_EQ(Report::Cell_Text(table, 1, 2), "Pkg'B");
  // The table and the switches outlive the test, so both are put back for the tests that follow.
  Unit_Status_Table::Reset();
  Analysis_Switches::Set_Built_In_Values();
}

TEST_F(LogTest, SummariesRepeatTheTexts) {
  Logging::Put_Error_Summary();
  Logging::Put_Warning_Summary();
  EXPECT_EQ(Written(),
            "--- Error Summary: No errors in log\n--- Warning Summary: No warnings in log\n");
  Logging::Put_Error("first", false);
  // The exception's text counts as an error and returns in the summary with the *** of errors, not
  // its own %%%.
  Logging::Put_Message("second", Message_Kind::EXCEPTION_MSG);
  Logging::Put_Warning("careful");
  Written();
  Logging::Put_Error_Summary();
  Logging::Put_Warning_Summary();
  EXPECT_EQ(Written(),
            "--- Error Summary: 2 errors in log\n*** first\n*** second\n"
            "--- Warning Summary: 1 warning in log\n!!! careful\n");
}

// A line must reach the stream's file before the next command that shares
// it is started, whatever buffering the stream has.
TEST_F(LogTest, EveryLineIsFlushed) {
  int fds[2];
  // Without O_NONBLOCK the read below would wait for ever if the line had stayed in the buffer, as
  // the write end is still open.
  ASSERT_EQ(pipe2(fds, O_NONBLOCK), 0);
  std::FILE* pipe_out = fdopen(fds[1], "w");
  ASSERT_NE(pipe_out, nullptr);
  // setvbuf uses this memory until the stream is closed. With _IOFBF and 64 KiB, one short line
  // does not fill it, so only a flush brings the text to the pipe.
  static char buffer[1 << 16];
  setvbuf(pipe_out, buffer, _IOFBF, sizeof buffer);
  Logging::Set_Output(pipe_out);
  Logging::Put_Message("before the child", Message_Kind::NOTE_MSG);
  char got[64] = {};
  const ssize_t n = read(fds[0], got, sizeof got - 1);
  // Takes the log off the stream before fclose, so that it is not left with a closed one.
  Logging::Set_Output(nullptr);
  std::fclose(pipe_out);
  close(fds[0]);
  // An empty pipe makes read return -1, which becomes an empty text here and fails the comparison.
  EXPECT_EQ(std::string(got, n > 0 ? static_cast<std::size_t>(n) : 0u), "--- before the child\n");
}

}  // namespace
