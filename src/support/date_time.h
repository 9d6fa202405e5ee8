// Date_Time: calendar time as a record with a 12-hour clock, images of it in
// several date and time styles, durations split into days down to
// milliseconds, and readers that turn date, time and duration texts back into
// records.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/exception_utilities.h"

namespace Date_Time {

// Every refusal of a value out of range raises the language's constraint
// error.
using Constraint_Error = Language_Exceptions::Constraint_Error;

// A time span: signed fixed-point seconds with a resolution of 1/10000 s held
// in 32 bits, so -214,748.3648 s .. 214,748.3647 s. Arithmetic that leaves
// that range raises Constraint_Error.
class Duration {
 public:
  static constexpr std::int32_t Ticks_Per_Second = 10000;

  constexpr Duration() = default;
  static constexpr Duration From_Ticks(std::int32_t Ticks) { return Duration(Ticks); }
  // Rounds to the nearest 1/10000 s.
  static Duration From_Seconds(double Seconds);
  static Duration From_Milliseconds(std::int64_t Milliseconds);

  constexpr std::int32_t Ticks() const { return Ticks_; }
  constexpr double Seconds() const { return static_cast<double>(Ticks_) / Ticks_Per_Second; }

  static constexpr Duration First() { return Duration(INT32_MIN); }
  static constexpr Duration Last() { return Duration(INT32_MAX); }

  friend Duration operator+(Duration L, Duration R);
  friend Duration operator-(Duration L, Duration R);
  Duration operator-() const;
  friend constexpr auto operator<=>(Duration, Duration) = default;

 private:
  constexpr explicit Duration(std::int32_t Ticks) : Ticks_(Ticks) {}
  std::int32_t Ticks_ = 0;
};

// The calendar time: an instant, read and built in local time.
using Calendar_Time = std::chrono::system_clock::time_point;

enum class Month_Name {
  JANUARY, FEBRUARY, MARCH, APRIL, MAY, JUNE,
  JULY, AUGUST, SEPTEMBER, OCTOBER, NOVEMBER, DECEMBER
};

enum class Sun_Position_Kind { AM, PM };

enum class Date_Time_Contents { BOTH, TIME_ONLY, DATE_ONLY };

enum class Date_Style {
  CDATE, LOCALE, YEAR, SHORT, EXPANDED,
  MONTH_DAY_YEAR, DAY_MONTH_YEAR, YEAR_MONTH_DAY, ADA
};

enum class Time_Style { CDATE, LOCALE, EXPANDED, MILITARY, SHORT, ADA };

// A date and time on the 12-hour clock. The default value is the nil record,
// 1901-01-01 1:00:00 AM.
struct Date_Time_Record {
  std::int32_t Year = 1901;
  int Minute = 0;             // 0..59
  int Day = 1;                // 1..31
  int Hour = 1;               // 1..12
  int Second = 0;             // 0..59
  Month_Name Month = Month_Name::JANUARY;
  Sun_Position_Kind Sun_Position = Sun_Position_Kind::AM;

  friend bool operator==(const Date_Time_Record&, const Date_Time_Record&) = default;
};

// A duration split into parts; all parts are non-negative.
struct Duration_Record {
  int Days = 0;
  int Hours = 0;         // 0..23
  int Minutes = 0;       // 0..59
  int Seconds = 0;       // 0..59
  int Milliseconds = 0;  // 0..999

  friend bool operator==(const Duration_Record&, const Duration_Record&) = default;
};

// Images of the enumerations: the literal names.
std::string_view Image(Month_Name Month);
std::string_view Image(Sun_Position_Kind Position);
std::string_view Image(Date_Time_Contents Contents);
std::string_view Image(Date_Style Style);
std::string_view Image(Time_Style Style);

// The clock that Current_Time and the fall-back of Time_Of read. Tests install
// a fixed clock; a null function restores the system clock.
using Clock_Function = Calendar_Time (*)();
void Set_Clock(Clock_Function Clock);
Calendar_Time Clock();

Date_Time_Record Split(Calendar_Time T);
// The calendar time of R in local time; an impossible date (31 April, a field
// out of its range) gives the current clock time instead.
Calendar_Time Time_Of(const Date_Time_Record& R);
Date_Time_Record Current_Time();

std::string Image(const Date_Time_Record& R, Date_Style Date, Time_Style Time,
                  Date_Time_Contents Contents);
std::string Date_Image(const Date_Time_Record& R, Date_Style Style);
std::string Time_Image(const Date_Time_Record& R, Time_Style Style);

// 0..23 from the 12-hour clock.
int Hour_24(const Date_Time_Record& R);
// Three-letter weekday abbreviation ("Mon".."Sun") and full weekday name.
std::string_view Weekday_Abbreviation(const Date_Time_Record& R);
std::string_view Weekday_Name(const Date_Time_Record& R);
std::string_view Weekday_Name(Calendar_Time T);

Date_Time_Record Nil_Date_Time();
Calendar_Time Nil_Time();
bool Is_Nil(const Date_Time_Record& R);
bool Is_Nil(Calendar_Time T);

// A negative duration splits into zeros; fractions of a millisecond are
// dropped.
Duration_Record Split_Duration(Duration D);
// Raises Constraint_Error when the record lies beyond the duration's range or
// has a negative part.
Duration To_Duration(const Duration_Record& P);
std::string Compact_Duration_Image(const Duration_Record& P);
std::string Compact_Duration_Image(Duration D);

// Readers of texts (date_time_value.cpp). Both raise Constraint_Error on a
// text they cannot read.
Date_Time_Record Value(std::string_view Text);
Duration_Record Duration_Value(std::string_view Text);

// The month whose name starts with Name, ignoring case: a whole month name, or
// a beginning that only one month has. Found is False otherwise.
struct Month_Lookup {
  Month_Name Month = Month_Name::JANUARY;
  bool Found = false;
};
Month_Lookup Month_Value(std::string_view Name);

}  // namespace Date_Time
