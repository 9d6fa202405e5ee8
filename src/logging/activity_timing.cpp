/*
 * Measures activities by taking the difference of two clock readings and adding it to a
 * per-activity total in ticks. Start_Activity stores a reading and Stop_Activity adds what has
 * passed since, so a stop relies on an earlier start of the same activity. The query functions
 * convert totals to duration records when asked, and the table builder formats those records as
 * rows. Totals, clock source and rate are shared file-level state that Reset replaces together.
 */
#include "logging/activity_timing.h"

#include <array>

#include "logging/report_sources.h"
#include "support/unix_support.h"

namespace Activity_Timing {

namespace {

// Times_Of indexes the array by the enumerator's value, so a new Activity needs a larger count
// here.
constexpr int Activity_Count = 5;

struct Activity_Times {
  Snapshot Start;
  Snapshot Accumulated;
};

std::array<Activity_Times, Activity_Count> Times{};
Snapshot_Source Source = nullptr;
std::int64_t Rate_Override = 0;

Activity_Times& Times_Of(Activity A) { return Times[static_cast<std::size_t>(A)]; }

Snapshot Take_Snapshot() {
  if (Source != nullptr) return Source();
  Unix_Support::Process_Times p = Unix_Support::Current_Process_Times();
  return Snapshot{Unix_Support::Elapsed_Time(p), Unix_Support::User_Cpu_Time(p),
                  Unix_Support::System_Cpu_Time(p)};
}

std::int64_t Rate() {
  // A positive rate given to Reset wins over the host's; if the host reports none above zero, 100
  // ticks per second keeps the divisions in To_Elapsed valid.
  if (Rate_Override > 0) return Rate_Override;
  std::int64_t rate = Unix_Support::Ticks_Per_Second();
  return rate > 0 ? rate : 100;
}

}  // namespace

void Start_Activity(Activity A) { Times_Of(A).Start = Take_Snapshot(); }

void Stop_Activity(Activity A) {
  Snapshot now = Take_Snapshot();
  Activity_Times& t = Times_Of(A);
  // Adding, not assigning, lets an activity run in several spans: 100 to 150 and then 400 to 420
  // total 70 ticks.
  t.Accumulated.Elapsed += now.Elapsed - t.Start.Elapsed;
  t.Accumulated.User_Cpu += now.User_Cpu - t.Start.User_Cpu;
  t.Accumulated.System_Cpu += now.System_Cpu - t.Start.System_Cpu;
}

// Rate must be above zero because it is a divisor. At 100 ticks per second, 9012345 ticks split
// into 1 day, 1 hour, 2 minutes, 3 seconds and 45 ticks left over, which make 450 milliseconds.
Date_Time::Duration_Record To_Elapsed(std::int64_t Ticks, std::int64_t Rate) {
  const std::int64_t per_minute = 60 * Rate;
  const std::int64_t per_hour = 3600 * Rate;
  const std::int64_t per_day = 86400 * Rate;
  const std::int64_t milliseconds_per_tick = 1000 / Rate;
  Date_Time::Duration_Record r;
  if (Ticks < 0) Ticks = 0;
  r.Days = static_cast<int>(Ticks / per_day);
  std::int64_t rest = Ticks % per_day;
  r.Hours = static_cast<int>(rest / per_hour);
  rest %= per_hour;
  r.Minutes = static_cast<int>(rest / per_minute);
  rest %= per_minute;
  r.Seconds = static_cast<int>(rest / Rate);
  rest %= Rate;
  r.Milliseconds = static_cast<int>(rest * milliseconds_per_tick);
  return r;
}

Date_Time::Duration_Record Elapsed_Time(Activity A) {
  return To_Elapsed(Times_Of(A).Accumulated.Elapsed, Rate());
}
Date_Time::Duration_Record User_Cpu_Time(Activity A) {
  return To_Elapsed(Times_Of(A).Accumulated.User_Cpu, Rate());
}
Date_Time::Duration_Record System_Cpu_Time(Activity A) {
  return To_Elapsed(Times_Of(A).Accumulated.System_Cpu, Rate());
}
Date_Time::Duration_Record Cpu_Time(Activity A) {
  const Snapshot& s = Times_Of(A).Accumulated;
  return To_Elapsed(s.User_Cpu + s.System_Cpu, Rate());
}
// Units must not be zero. The division is done in whole ticks, so 250 ticks over 100 units average
// 2.
Date_Time::Duration_Record Average_Elapsed_Time(Activity A, int Units) {
  return To_Elapsed(Times_Of(A).Accumulated.Elapsed / Units, Rate());
}
Date_Time::Duration_Record Average_Cpu_Time(Activity A, int Units) {
  const Snapshot& s = Times_Of(A).Accumulated;
  return To_Elapsed((s.User_Cpu + s.System_Cpu) / Units, Rate());
}

Report::Table Add_Performance_Table(std::string_view Title, Activity Last) {
  using Report::Column_Alignment;
  using Report::Value_Kind;
  Report::Table t = Report::Create_Table(
      4, Title,
      "Provides a summary of wall clock, user cpu, and system cpu time to perform each activity");
  t = Report::Add_Column(t, "Activity", Column_Alignment::LEFT, "Name of the activity or processing",
                         Value_Kind::STRING_VALUE);
  t = Report::Add_Column(t, "Elapsed Time", Column_Alignment::LEFT,
                         "Elapsed wall clock time for this activity", Value_Kind::STRING_VALUE);
  t = Report::Add_Column(t, "User Cpu Time", Column_Alignment::LEFT,
                         "Amount of cpu time used for this activity", Value_Kind::STRING_VALUE);
  t = Report::Add_Column(t, "System Time", Column_Alignment::LEFT,
                         "Amount of cpu time use by the system for this activity",
                         Value_Kind::STRING_VALUE);
  // Counts through the enumerators from 0, so SORTING as Last gives four rows. Each pass adds its
  // four cells in the order of the columns above.
  for (int a = 0; a <= static_cast<int>(Last); ++a) {
    Activity activity = static_cast<Activity>(a);
    t = Report::Add_Cell_With_Linkage(t, Activity_Counters::Activity_Name(activity), "");
    t = Report::Add_Cell_With_Linkage(
        t, Report_Sources::Duration_Image(Elapsed_Time(activity), false), "");
    t = Report::Add_Cell_With_Linkage(
        t, Report_Sources::Duration_Image(User_Cpu_Time(activity), false), "");
    t = Report::Add_Cell_With_Linkage(
        t, Report_Sources::Duration_Image(System_Cpu_Time(activity), false), "");
  }
  return t;
}

// Clears the start readings as well as the totals, so an activity that is running must be started
// again before it is stopped.
void Reset(Snapshot_Source New_Source, std::int64_t Rate) {
  Times = {};
  Source = New_Source;
  Rate_Override = Rate;
}

}  // namespace Activity_Timing
