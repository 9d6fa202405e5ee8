// Date and time images for the log's time prefix: the current local time
// split into a 12-hour record and imaged in the date and time styles that the
// prefix variables can select.
#pragma once

#include <string>
#include <string_view>

namespace Logging::Prefix_Time {

enum class Date_Time_Contents { BOTH, TIME_ONLY, DATE_ONLY };
enum class Date_Style {
  CDATE, LOCALE, YEAR, SHORT, EXPANDED, MONTH_DAY_YEAR, DAY_MONTH_YEAR, YEAR_MONTH_DAY, ADA
};
enum class Time_Style { CDATE, LOCALE, EXPANDED, MILITARY, SHORT, ADA };
enum class Sun_Position { AM, PM };

// A moment on the 12-hour clock; Month is 1 to 12.
struct Date_Time_Record {
  int Year = 1901;
  int Month = 1;
  int Day = 1;
  int Hour = 1;
  int Minute = 0;
  int Second = 0;
  Sun_Position Sun = Sun_Position::AM;
};

// Splits a 24-hour time of day into the record (00:30:00 is 12:30:00 AM).
Date_Time_Record Split(int year, int month, int day, int hour24, int minute, int second);

// The record of the current local clock time.
Date_Time_Record Current_Time();

std::string Image(const Date_Time_Record& r, Date_Style date, Time_Style time,
                  Date_Time_Contents contents);

// Reads a style name as an enumeration image: letter case and surrounding
// blanks are ignored. False when the text names no style.
bool Date_Style_Value(std::string_view text, Date_Style& style);
bool Time_Style_Value(std::string_view text, Time_Style& style);

}  // namespace Logging::Prefix_Time
