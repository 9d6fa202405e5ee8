// Wall-clock, user CPU and system CPU time accumulated per activity of a run,
// in clock ticks of the process-times clock, and the report table that
// summarises them.
#pragma once

#include <cstdint>
#include <string_view>

#include "logging/activity_counters.h"
#include "logging/report.h"
#include "support/date_time.h"

namespace Activity_Timing {

using Activity_Counters::Activity;

// One reading of the three clocks, in ticks.
struct Snapshot {
  std::int64_t Elapsed = 0;
  std::int64_t User_Cpu = 0;
  std::int64_t System_Cpu = 0;
};

void Start_Activity(Activity A);
void Stop_Activity(Activity A);

// Accumulated times of one activity as elapsed-time values.
Date_Time::Duration_Record Elapsed_Time(Activity A);
Date_Time::Duration_Record User_Cpu_Time(Activity A);
Date_Time::Duration_Record System_Cpu_Time(Activity A);
Date_Time::Duration_Record Cpu_Time(Activity A);  // user plus system
// The activity's elapsed and CPU time divided by a count of units.
Date_Time::Duration_Record Average_Elapsed_Time(Activity A, int Units);
Date_Time::Duration_Record Average_Cpu_Time(Activity A, int Units);

// A tick count as days, hours, minutes, seconds and milliseconds at a clock
// rate of Rate ticks per second.
Date_Time::Duration_Record To_Elapsed(std::int64_t Ticks, std::int64_t Rate);

// The "Performance Summary" table: four columns, one row per activity from
// INITIALIZATION to Last.
Report::Table Add_Performance_Table(std::string_view Title, Activity Last);

// Start-up state: every value 0, the host's clock. Tests may read the clocks
// from their own source (null restores the host's) at their own rate.
using Snapshot_Source = Snapshot (*)();
void Reset(Snapshot_Source Source = nullptr, std::int64_t Rate = 0);

}  // namespace Activity_Timing
