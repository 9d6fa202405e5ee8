/*
 * Turns a moment into the date and time text of a log prefix. Current_Time reads the local clock
 * and hands it to Split, which stores it in 12-hour form; Image then selects the date, the time or
 * both, and the style functions assemble them from padded numbers. Styles on a 24-hour clock
 * convert back through Hour24. The style readers go the other way, from a name to an enumerator,
 * by its position in a name table. Nothing is kept between calls.
 */
#include "logging/prefix_time.h"

#include <array>
#include <cctype>
#include <ctime>

namespace Logging::Prefix_Time {
namespace {

constexpr std::array<const char*, 12> kMonthAbbreviations = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 12> kMonthNames = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
constexpr std::array<const char*, 7> kWeekdayAbbreviations = {"Mon", "Tue", "Wed", "Thu",
                                                               "Fri", "Sat", "Sun"};

// A name's position here is its enumerator's value, because Style_Value casts the index to the
// style. Reordering Date_Style means reordering this list; the time styles below follow the same
// rule.
constexpr std::array<const char*, 9> kDateStyleNames = {
    "CDATE",          "LOCALE",         "YEAR",           "SHORT", "EXPANDED",
    "MONTH_DAY_YEAR", "DAY_MONTH_YEAR", "YEAR_MONTH_DAY", "ADA"};
constexpr std::array<const char*, 6> kTimeStyleNames = {"CDATE",    "LOCALE", "EXPANDED",
                                                        "MILITARY", "SHORT",  "ADA"};

// Decimal image of a non-negative number, right-aligned in width with fill.
std::string Number(int value, int width, char fill) {
  std::string digits = std::to_string(value);
  // The width is a minimum: a longer number is kept whole, so 2024 in width 2 stays 2024.
  if (static_cast<int>(digits.size()) < width) {
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), fill);
  }
  return digits;
}

std::string Two_Digit(int value) { return Number(value, 2, '0'); }
std::string Two_Wide(int value) { return Number(value, 2, ' '); }

// Undoes Split: 12 counts as 0 before the PM offset, so 12 AM gives 0, 12 PM gives 12 and 1 PM
// gives 13.
int Hour24(const Date_Time_Record& r) {
  const int base = r.Hour == 12 ? 0 : r.Hour;
  return r.Sun == Sun_Position::PM ? base + 12 : base;
}

// Monday = 0 .. Sunday = 6 (Zeller's congruence, Gregorian calendar).
int Weekday(const Date_Time_Record& r) {
  int month = r.Month;
  int year = r.Year;
  // The congruence starts its year in March, so January and February count as months 13 and 14 of
  // the year before.
  if (month < 3) {
    month += 12;
    year -= 1;
  }
  const int k = year % 100;
  const int j = year / 100;
  // For 1 January 2024 the month is 13 and the year 2023, so k is 23 and j is 20: 1 + 36 + 23 + 5
  // + 5 + 100 = 170, and 170 % 7 = 2. The shift below makes that 0, a Monday.
  const int h = (r.Day + 13 * (month + 1) / 5 + k + k / 4 + j / 4 + 5 * j) % 7;  // 0 = Saturday
  return (h + 5) % 7;
}

std::string Month_Abbreviation(const Date_Time_Record& r) { return kMonthAbbreviations[r.Month - 1]; }

std::string Military_Time(const Date_Time_Record& r) {
  return Two_Digit(Hour24(r)) + ":" + Two_Digit(r.Minute) + ":" + Two_Digit(r.Second);
}

std::string Short_Date(const Date_Time_Record& r) {
  return Month_Abbreviation(r) + " " + Two_Digit(r.Day);
}

// Gives both date and time, as in "Thu Mar 07 14:05:09 2024", which is why Image treats this style
// apart from the others.
std::string Cdate(const Date_Time_Record& r) {
  return std::string(kWeekdayAbbreviations[Weekday(r)]) + " " + Short_Date(r) + " " +
         Military_Time(r) + " " + std::to_string(r.Year);
}

std::string Year_Digits(const Date_Time_Record& r) { return Two_Digit(r.Year % 100); }

std::string Date_Image(const Date_Time_Record& r, Date_Style style) {
  switch (style) {
    case Date_Style::CDATE:
      return Cdate(r);
    case Date_Style::LOCALE:
    case Date_Style::MONTH_DAY_YEAR:
      // The month is padded with a blank and the day with a zero, so the width stays constant: "
      // 3/07/24".
      return Two_Wide(r.Month) + "/" + Two_Digit(r.Day) + "/" + Year_Digits(r);
    case Date_Style::YEAR:
      return Year_Digits(r);
    case Date_Style::SHORT:
      return Short_Date(r);
    case Date_Style::EXPANDED: {
      std::string month = kMonthNames[r.Month - 1];
      for (std::size_t i = 1; i < month.size(); ++i) {
        month[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(month[i])));
      }
      // Width 5 puts the blank between the comma and a four-digit year: "March 7, 2024".
      return month + " " + std::to_string(r.Day) + "," + Number(r.Year, 5, ' ');
    }
    case Date_Style::DAY_MONTH_YEAR:
      return Two_Wide(r.Day) + "-" + std::string(kMonthNames[r.Month - 1]).substr(0, 3) + "-" +
             Year_Digits(r);
    case Date_Style::YEAR_MONTH_DAY:
      return Year_Digits(r) + "/" + Two_Digit(r.Month) + "/" + Two_Digit(r.Day);
    case Date_Style::ADA:
      return Year_Digits(r) + "_" + Two_Digit(r.Month) + "_" + Two_Digit(r.Day);
  }
  return {};
}

std::string Time_Image(const Date_Time_Record& r, Time_Style style) {
  switch (style) {
    case Time_Style::CDATE:
      return Cdate(r);
    case Time_Style::LOCALE:
    case Time_Style::MILITARY:
      return Military_Time(r);
    case Time_Style::ADA:
      return Two_Digit(Hour24(r)) + "_" + Two_Digit(r.Minute) + "_" + Two_Digit(r.Second);
    case Time_Style::SHORT:
      return Two_Digit(Hour24(r)) + ":" + Two_Digit(r.Minute);
    case Time_Style::EXPANDED:
      // The one style that shows the stored 12-hour value, without padding: "2:05:09 PM".
      return std::to_string(r.Hour) + ":" + Two_Digit(r.Minute) + ":" + Two_Digit(r.Second) +
             (r.Sun == Sun_Position::AM ? " AM" : " PM");
  }
  return {};
}

// Finds text in names and stores the matching index as the style. When nothing matches, style
// keeps its old value, so a caller can preset a default.
template <typename Style, std::size_t N>
bool Style_Value(std::string_view text, const std::array<const char*, N>& names, Style& style) {
  const std::size_t first = text.find_first_not_of(' ');
  // Empty or all-blank text ends here, before the trimming below would use a position that does
  // not exist.
  if (first == std::string_view::npos) return false;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  for (std::size_t i = 0; i < N; ++i) {
    const std::string_view name = names[i];
    // Equal length rules out partial names and keeps the index into text within range below.
    if (name.size() != text.size()) continue;
    bool same = true;
    for (std::size_t c = 0; c < name.size() && same; ++c) {
      same = std::toupper(static_cast<unsigned char>(text[c])) == name[c];
    }
    if (same) {
      style = static_cast<Style>(i);
      return true;
    }
  }
  return false;
}

}  // namespace

Date_Time_Record Split(int year, int month, int day, int hour24, int minute, int second) {
  Date_Time_Record r;
  r.Year = year;
  r.Month = month;
  r.Day = day;
  r.Sun = hour24 < 12 ? Sun_Position::AM : Sun_Position::PM;
  const int hour = hour24 % 12;
  // Hours 0 and 12 both leave remainder 0 and are shown as 12; 13 becomes 1 PM.
  r.Hour = hour == 0 ? 12 : hour;
  r.Minute = minute;
  r.Second = second;
  return r;
}

Date_Time_Record Current_Time() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The C library counts years from 1900 and months from 0. It may also report second 60 for a
  // leap second, which is held at 59 to stay within the usual range.
  return Split(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
               local.tm_sec > 59 ? 59 : local.tm_sec);
}

std::string Image(const Date_Time_Record& r, Date_Style date, Time_Style time,
                  Date_Time_Contents contents) {
  switch (contents) {
    case Date_Time_Contents::TIME_ONLY:
      return Time_Image(r, time);
    case Date_Time_Contents::DATE_ONLY:
      return Date_Image(r, date);
    case Date_Time_Contents::BOTH:
      break;
  }
  // A CDATE image already holds date and time, so it stands alone; joining the other part would
  // repeat it.
  if (date == Date_Style::CDATE) return Date_Image(r, date);
  if (time == Time_Style::CDATE) return Time_Image(r, time);
  std::string joiner = " ";
  // The Ada styles join into one unbroken word, such as 24_03_07_at_14_05_09. The expanded date
  // reads as a phrase with any time style that reaches this point.
  if (date == Date_Style::ADA && time == Time_Style::ADA) {
    joiner = "_at_";
  } else if (date == Date_Style::EXPANDED) {
    joiner = " at ";
  }
  return Date_Image(r, date) + joiner + Time_Image(r, time);
}

bool Date_Style_Value(std::string_view text, Date_Style& style) {
  return Style_Value(text, kDateStyleNames, style);
}

bool Time_Style_Value(std::string_view text, Time_Style& style) {
  return Style_Value(text, kTimeStyleNames, style);
}

}  // namespace Logging::Prefix_Time
