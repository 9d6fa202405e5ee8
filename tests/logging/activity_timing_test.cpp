// Activity timing, the unit counter and the performance table.
#include "logging/activity_timing.h"

#include <gtest/gtest.h>

#include "logging/activity_counters.h"
#include "report_test_support.h"

namespace {

using Activity_Counters::Activity;
using Date_Time::Duration_Record;

// Stands outside the fixture because Read_Clock, passed to Reset by name, has no object to read
// from. The three values are elapsed, user and system ticks, in that order.
Activity_Timing::Snapshot Clock_Now;
Activity_Timing::Snapshot Read_Clock() { return Clock_Now; }

class ActivityTiming : public ::testing::Test {
 protected:
  // At 100 ticks a second one tick is 10 milliseconds, the unit behind the expected values below.
  void SetUp() override {
    Clock_Now = {};
    Activity_Timing::Reset(Read_Clock, 100);
  }
  void TearDown() override { Activity_Timing::Reset(); }
};

TEST(ActivityTicks, TickCountsSplitIntoDaysToMilliseconds) {
  struct Case {
    std::int64_t Ticks, Rate;
    Duration_Record Value;
  };
  // 8640123 ticks at 100 a second are 86401.23 seconds: one day (86400), 1 second and 230
  // milliseconds. At rate 3, 7 ticks give 2 whole seconds and leave one tick, worth 333
  // milliseconds in whole numbers.
  const Case cases[] = {
      {8640123, 100, {1, 0, 0, 1, 230}},
      {0, 100, {0, 0, 0, 0, 0}},
      {366161, 100, {0, 1, 1, 1, 610}},
      {3723999, 1000, {0, 1, 2, 3, 999}},
      {7, 3, {0, 0, 0, 2, 333}},  // 1000 / 3 milliseconds per tick
  };
  for (const Case& c : cases) EXPECT_EQ(Activity_Timing::To_Elapsed(c.Ticks, c.Rate), c.Value) << c.Ticks;
}

// Each stop adds the difference from its start to the activity's totals. Elapsed: (350 - 100) +
// (1100 - 1000) = 350 ticks, 3.5 seconds. User: 50 + 10 = 60 ticks, 600 milliseconds. System: 10 +
// 5 = 15 ticks, 150 milliseconds. User and system together make 75 ticks, 750 milliseconds.
TEST_F(ActivityTiming, StartAndStopAccumulateThreeClocks) {
  Clock_Now = {100, 10, 5};
  Activity_Timing::Start_Activity(Activity::SORTING);
  Clock_Now = {350, 60, 15};
  Activity_Timing::Stop_Activity(Activity::SORTING);
  Clock_Now = {1000, 100, 20};
  Activity_Timing::Start_Activity(Activity::SORTING);
  Clock_Now = {1100, 110, 25};
  Activity_Timing::Stop_Activity(Activity::SORTING);
  EXPECT_EQ(Activity_Timing::Elapsed_Time(Activity::SORTING), (Duration_Record{0, 0, 0, 3, 500}));
  EXPECT_EQ(Activity_Timing::User_Cpu_Time(Activity::SORTING), (Duration_Record{0, 0, 0, 0, 600}));
  EXPECT_EQ(Activity_Timing::System_Cpu_Time(Activity::SORTING), (Duration_Record{0, 0, 0, 0, 150}));
  EXPECT_EQ(Activity_Timing::Cpu_Time(Activity::SORTING), (Duration_Record{0, 0, 0, 0, 750}));
  EXPECT_EQ(Activity_Timing::Average_Elapsed_Time(Activity::SORTING, 7), (Duration_Record{0, 0, 0, 0, 500}));
  // The division is done in whole ticks: 75 / 2 = 37, hence 370 and not 375 milliseconds.
  EXPECT_EQ(Activity_Timing::Average_Cpu_Time(Activity::SORTING, 2), (Duration_Record{0, 0, 0, 0, 370}));
}

TEST_F(ActivityTiming, StopWithoutStartAndRestart) {
  // Never started: the snapshot itself is added.
  Clock_Now = {200, 0, 0};
  Activity_Timing::Stop_Activity(Activity::INITIALIZATION);
  EXPECT_EQ(Activity_Timing::Elapsed_Time(Activity::INITIALIZATION).Seconds, 2);
  // Started twice: only the second start counts.
  Clock_Now = {0, 0, 0};
  Activity_Timing::Start_Activity(Activity::OPEN_LIBRARIES);
  Clock_Now = {500, 0, 0};
  Activity_Timing::Start_Activity(Activity::OPEN_LIBRARIES);
  Clock_Now = {600, 0, 0};
  // 600 - 500 = 100 ticks, 1 second; counting from the first start would give 6.
  Activity_Timing::Stop_Activity(Activity::OPEN_LIBRARIES);
  EXPECT_EQ(Activity_Timing::Elapsed_Time(Activity::OPEN_LIBRARIES).Seconds, 1);
}

TEST_F(ActivityTiming, PerformanceTable) {
  Report_Testing::Scoped_Settings settings;
  Report::Table t = Activity_Timing::Add_Performance_Table("Performance Summary:", Activity::SORTING);
  EXPECT_EQ(Report::Title(t), "Performance Summary:");
  EXPECT_EQ(t->Explanation,
            "Provides a summary of wall clock, user cpu, and system cpu time to perform each activity");
  EXPECT_EQ(t->Headings[2], "Elapsed Time");
  EXPECT_EQ(Report::Column_Explanation(t, 4), "Amount of cpu time use by the system for this activity");
  ASSERT_EQ(Report::Number_Of_Rows(t), 4);  // INITIALIZATION to SORTING
  EXPECT_EQ(Report::Cell_Text(t, 4, 1), "INITIALIZATION");  // newest row first
  EXPECT_EQ(Report::Cell_Text(t, 1, 1), "SORTING");
  EXPECT_EQ(Report::Cell_Text(t, 1, 2).substr(0, 9), "         ");
}

TEST(ActivityCounters, CountsUnitsAndNamesActivities) {
  // The counter is shared by the whole program, so it is cleared before counting and again
  // afterwards.
  Activity_Counters::Reset();
  Activity_Counters::Count_Unit();
  Activity_Counters::Count_Unit();
  EXPECT_EQ(Activity_Counters::Units_Counted(), 2);
  Activity_Counters::Reset();
  EXPECT_EQ(Activity_Counters::Activity_Name(Activity::OPEN_LIBRARIES), "OPEN LIBRARIES");
  using J = Activity_Counters::Justification;
  // SORTING has 7 letters, so width 10 leaves 3 blanks; when centred, the odd one goes to the
  // right. A width below the name's length does not cut the name.
  EXPECT_EQ(Activity_Counters::Activity_Name(Activity::SORTING, 10, J::RIGHT), "   SORTING");
  EXPECT_EQ(Activity_Counters::Activity_Name(Activity::SORTING, 10, J::CENTERED), " SORTING  ");
  EXPECT_EQ(Activity_Counters::Activity_Name(Activity::SORTING, 3, J::LEFT), "SORTING");
}

TEST(DurationImages, LongAndClockForms) {
  // The fraction's digits follow the host's clock rate (two at 100 ticks).
  std::string fraction = Report_Sources::Duration_Image({0, 0, 0, 1, 0}, false).substr(12);
  struct Case {
    Duration_Record D;
    bool Long_Form;
    std::string Image;
  };
  // The long form leaves out parts that are zero, so a zero duration gives an empty text. The
  // clock form takes 12 characters up to and including the point, which is why substr(12) above
  // keeps just the fraction.
  const Case cases[] = {
      {{1, 0, 5, 0, 0}, true, " 1 days, 5 minutes"},
      {{0, 0, 0, 0, 250}, true, " 250 milliseconds"},
      {{0, 0, 0, 0, 0}, true, ""},
      {{2, 3, 0, 0, 0}, true, " 2 days, 3 hours"},
      {{0, 1, 0, 0, 0}, false, "    1:00:00." + fraction},
      {{0, 0, 2, 5, 0}, false, "       2:05." + fraction},
      {{12, 0, 0, 10, 0}, false, "12:00:00:10." + fraction},
  };
  for (const Case& c : cases) EXPECT_EQ(Report_Sources::Duration_Image(c.D, c.Long_Form), c.Image);
}

TEST(RealImages, FieldsOfTheTextOutput) {
  EXPECT_EQ(Report_Sources::Real_Image(1.5, 2, 0, 0), " 1.50");
  EXPECT_EQ(Report_Sources::Real_Image(123.456, 1, 0, 0), " 123.5");
  EXPECT_EQ(Report_Sources::Real_Image(2.0, 2, 0, 8), "    2.00");
  // 1.2345 lies halfway between two results and comes out as 1.234, not 1.235.
  EXPECT_EQ(Report_Sources::Real_Image(1234.5, 3, 2, 0), " 1.234E+3");
  // 123.00 needs 6 characters; a width of 3 is not stretched to fit, the call raises.
  EXPECT_THROW(Report_Sources::Real_Image(123.0, 2, 0, 3), Language_Exceptions::Layout_Error);
}

}  // namespace
