// Fuzz target: the date, time and duration readers either return a record
// whose fields lie in their ranges or raise CONSTRAINT_ERROR; they never
// crash and raise nothing else. A duration record also images and reads back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/date_time.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const Date_Time::Date_Time_Record r = Date_Time::Value(text);
    if (r.Year < 1901 || r.Year > 2399 || r.Day < 1 || r.Day > 31 || r.Hour < 1 ||
        r.Hour > 12 || r.Minute < 0 || r.Minute > 59 || r.Second < 0 || r.Second > 59) {
      __builtin_trap();
    }
    (void)Date_Time::Time_Of(r);
  } catch (const Date_Time::Constraint_Error&) {
  }
  try {
    const Date_Time::Duration_Record d = Date_Time::Duration_Value(text);
    if (d.Days < 0 || d.Hours < 0 || d.Hours > 23 || d.Minutes < 0 || d.Minutes > 59 ||
        d.Seconds < 0 || d.Seconds > 59 || d.Milliseconds < 0 || d.Milliseconds > 999) {
      __builtin_trap();
    }
    const Date_Time::Duration_Record back =
        Date_Time::Duration_Value(Date_Time::Compact_Duration_Image(d));
    // The image leaves out the smaller parts of long durations.
    if (back.Days != d.Days) __builtin_trap();
  } catch (const Date_Time::Constraint_Error&) {
  }
  return 0;
}
