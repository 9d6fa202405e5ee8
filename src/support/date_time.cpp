/*
 * Converts calendar times to local date records and back, builds text images of them, and does
 * range-checked arithmetic on durations. The current time comes from a replaceable clock, is split
 * into a record on the twelve-hour scale, and is then formatted by style from small padded pieces.
 * The way back falls to the current time when a record names no possible or representable moment,
 * so callers get a time and not an error. Durations instead raise Constraint_Error when they leave
 * their 32-bit tick range. State shared between calls is the installed clock and the nil time,
 * which is fixed at first use.
 */
#include "support/date_time.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <limits>

#include "support/string_utilities.h"

namespace Date_Time {

namespace {

// Indexed by the value of Month_Name, so the order must follow that type, with January at 0. The
// first three letters of each name also serve as the upper-case month in the DAY_MONTH_YEAR style.
constexpr std::array<std::string_view, 12> Month_Images = {
    "JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE",
    "JULY", "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

constexpr std::array<std::string_view, 12> Month_Abbreviations = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Numbered 1 = Monday .. 7 = Sunday (index 0 is Monday).
constexpr std::array<std::string_view, 7> Weekday_Abbreviations = {
    "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<std::string_view, 7> Weekday_Full_Names = {
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// February has its common-year length here; Days_In_Month adds the leap day.
constexpr std::array<int, 12> Month_Lengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The years that the calendar accepts.
constexpr std::int32_t First_Year = 1901;
constexpr std::int32_t Last_Year = 2399;

constexpr int Seconds_Per_Half_Day = 43200;

// Null selects the system clock. Replacing it also changes what Time_Of returns for records it
// cannot convert.
Clock_Function Installed_Clock = nullptr;

int Month_Number(Month_Name Month) { return static_cast<int>(Month) + 1; }

// Century years are leap only when divisible by 400: 2000 is, 2100 is not.
bool Is_Leap(std::int64_t Year) {
  return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
}

int Days_In_Month(std::int64_t Year, int Month) {
  if (Month == 2 && Is_Leap(Year)) return 29;
  return Month_Lengths[static_cast<std::size_t>(Month - 1)];
}

// Decimal image of a value, left-filled with Fill up to Width characters; a
// longer image is not cut.
std::string Padded(int Value, int Width, char Fill) {
  return String_Utilities::Number_Image(Value, 10, Width, Fill);
}

std::string Two_Digit(int Value) { return Padded(Value, 2, '0'); }
std::string Two_Wide(int Value) { return Padded(Value, 2, ' '); }
std::string Unpadded(int Value) { return Padded(Value, 0, ' '); }

// Index of the weekday (0 = Monday) of a date of the Gregorian calendar.
int Weekday_Index(std::int64_t Year, int Month, int Day) {
  // Days since 1970-01-01 (a Thursday), by the civil-from-days inverse.
  const std::int64_t Y = Month <= 2 ? Year - 1 : Year;
  // Rounds down for negative years too, so that Year_Of_Era stays in 0..399.
  const std::int64_t Era = (Y >= 0 ? Y : Y - 399) / 400;
  const std::int64_t Year_Of_Era = Y - Era * 400;
  // The year is counted from March, with January and February as months 10 and 11 of the year
  // before. The leap day then comes last and does not shift any other month.
  const std::int64_t Shifted_Month = Month > 2 ? Month - 3 : Month + 9;
  // The quotient is the number of days before the month: 0 for March, 31 for April, 61 for May.
  const std::int64_t Day_Of_Year = (153 * Shifted_Month + 2) / 5 + Day - 1;
  const std::int64_t Day_Of_Era =
      Year_Of_Era * 365 + Year_Of_Era / 4 - Year_Of_Era / 100 + Day_Of_Year;
  // For 2026-03-05 the era is 5, the year of era 26 and the day of era 9500, so Days is 730485 +
  // 9500 - 719468 = 20517. Adding 3 gives 20520, whose remainder by 7 is 3, Thursday. Days is
  // negative before 1970, and the second remainder in the result brings the index back into 0..6.
  const std::int64_t Days = Era * 146097 + Day_Of_Era - 719468;
  // 1970-01-01 is a Thursday, index 3.
  return static_cast<int>(((Days + 3) % 7 + 7) % 7);
}

int Weekday_Index(const Date_Time_Record& R) {
  return Weekday_Index(R.Year, Month_Number(R.Month), R.Day);
}

std::string Military_Time(const Date_Time_Record& R) {
  return Two_Digit(Hour_24(R)) + ":" + Two_Digit(R.Minute) + ":" + Two_Digit(R.Second);
}

std::string Short_Date(const Date_Time_Record& R) {
  return std::string(Month_Abbreviations[static_cast<std::size_t>(R.Month)]) + " " +
         Two_Digit(R.Day);
}

// "Thu Mar 05 14:07:09 2026": the CDATE image, the same for both styles.
std::string Cdate_Image(const Date_Time_Record& R) {
  return std::string(Weekday_Abbreviation(R)) + " " + Short_Date(R) + " " + Military_Time(R) +
         " " + Unpadded(R.Year);
}

std::string Year_Two_Digit(const Date_Time_Record& R) { return Two_Digit(R.Year % 100); }

bool Valid_Record(const Date_Time_Record& R) {
  if (R.Year < First_Year || R.Year > Last_Year) return false;
  const int Month = Month_Number(R.Month);
  // The month must be checked before the day, because Days_In_Month uses it as a table index.
  if (Month < 1 || Month > 12) return false;
  if (R.Day < 1 || R.Day > Days_In_Month(R.Year, Month)) return false;
  // Hours are those of a twelve-hour clock, so 0 and 13 are both invalid; Sun_Position tells the
  // half of the day.
  if (R.Hour < 1 || R.Hour > 12) return false;
  if (R.Minute < 0 || R.Minute > 59 || R.Second < 0 || R.Second > 59) return false;
  return R.Sun_Position == Sun_Position_Kind::AM || R.Sun_Position == Sun_Position_Kind::PM;
}

}  // namespace

// ---------------------------------------------------------------------------
// Duration

Duration Duration::From_Seconds(double Seconds) {
  const double Ticks = std::nearbyint(Seconds * Ticks_Per_Second);
  // Written as a negated condition so that NaN, for which both comparisons are false, is refused
  // as well. The test must come before the cast, which is undefined for values that do not fit.
  if (!(Ticks >= static_cast<double>(INT32_MIN) && Ticks <= static_cast<double>(INT32_MAX))) {
    throw Constraint_Error();
  }
  return Duration(static_cast<std::int32_t>(Ticks));
}

Duration Duration::From_Milliseconds(std::int64_t Milliseconds) {
  constexpr std::int64_t Limit = std::numeric_limits<std::int64_t>::max() / 10;
  // Keeps the multiplication by 10 inside 64 bits; the narrower 32-bit limit is tested on the
  // product. The largest accepted input is 214748364 ms, a little under 60 hours.
  if (Milliseconds > Limit || Milliseconds < -Limit) throw Constraint_Error();
  const std::int64_t Ticks = Milliseconds * 10;
  if (Ticks < INT32_MIN || Ticks > INT32_MAX) throw Constraint_Error();
  return Duration(static_cast<std::int32_t>(Ticks));
}

Duration operator+(Duration L, Duration R) {
  // Widening the left operand makes the addition 64-bit, so an overflow is detected and not
  // wrapped.
  const std::int64_t Sum = std::int64_t{L.Ticks_} + R.Ticks_;
  if (Sum < INT32_MIN || Sum > INT32_MAX) throw Constraint_Error();
  return Duration(static_cast<std::int32_t>(Sum));
}

Duration operator-(Duration L, Duration R) {
  const std::int64_t Difference = std::int64_t{L.Ticks_} - R.Ticks_;
  if (Difference < INT32_MIN || Difference > INT32_MAX) throw Constraint_Error();
  return Duration(static_cast<std::int32_t>(Difference));
}

// Going through the checked subtraction makes negating the lowest tick count raise
// Constraint_Error, since its positive counterpart does not fit.
Duration Duration::operator-() const { return Duration() - *this; }

// ---------------------------------------------------------------------------
// Enumeration images

std::string_view Image(Month_Name Month) {
  return Month_Images[static_cast<std::size_t>(Month)];
}

std::string_view Image(Sun_Position_Kind Position) {
  return Position == Sun_Position_Kind::AM ? "AM" : "PM";
}

std::string_view Image(Date_Time_Contents Contents) {
  constexpr std::array<std::string_view, 3> Images = {"BOTH", "TIME_ONLY", "DATE_ONLY"};
  return Images[static_cast<std::size_t>(Contents)];
}

std::string_view Image(Date_Style Style) {
  // Indexed by the value of the style, so the names must stay in the order in which Date_Style
  // declares them.
  constexpr std::array<std::string_view, 9> Images = {
      "CDATE", "LOCALE", "YEAR", "SHORT", "EXPANDED",
      "MONTH_DAY_YEAR", "DAY_MONTH_YEAR", "YEAR_MONTH_DAY", "ADA"};
  return Images[static_cast<std::size_t>(Style)];
}

std::string_view Image(Time_Style Style) {
  constexpr std::array<std::string_view, 6> Images = {
      "CDATE", "LOCALE", "EXPANDED", "MILITARY", "SHORT", "ADA"};
  return Images[static_cast<std::size_t>(Style)];
}

// ---------------------------------------------------------------------------
// Clock, split and join

void Set_Clock(Clock_Function Clock) { Installed_Clock = Clock; }

Calendar_Time Clock() {
  return Installed_Clock != nullptr ? Installed_Clock() : std::chrono::system_clock::now();
}

Date_Time_Record Split(Calendar_Time T) {
  // Rounds towards the past, so a fractional time before 1970 falls in the second that contains it
  // and not in the next one.
  const auto Whole = std::chrono::floor<std::chrono::seconds>(T);
  const std::time_t Seconds_Since_Epoch = std::chrono::system_clock::to_time_t(Whole);
  std::tm Local{};
  localtime_r(&Seconds_Since_Epoch, &Local);

  Date_Time_Record R;
  R.Year = Local.tm_year + 1900;
  R.Month = static_cast<Month_Name>(Local.tm_mon);
  R.Day = Local.tm_mday;

  int S = Local.tm_hour * 3600 + Local.tm_min * 60 + Local.tm_sec;
  if (S >= 86400) S = 86399;  // a leap second counts as the day's last second
  if (S < Seconds_Per_Half_Day) {
    R.Sun_Position = Sun_Position_Kind::AM;
  } else {
    R.Sun_Position = Sun_Position_Kind::PM;
    // From here S counts from midnight or noon. For 13:05:00 it goes from 47100 to 3900, which
    // gives hour 1, minute 5, PM.
    S -= Seconds_Per_Half_Day;
  }
  const int H = S / 3600;
  // The first hour of each half day is written 12, so 00:30 becomes 12:30 AM.
  R.Hour = H == 0 ? 12 : H;
  S %= 3600;
  R.Minute = S / 60;
  R.Second = S % 60;
  return R;
}

Calendar_Time Time_Of(const Date_Time_Record& R) {
  if (!Valid_Record(R)) return Clock();
  int Seconds = R.Minute * 60 + R.Second;
  // Hour 12 adds nothing, as it opens its half day: 12:30 AM is 1800 seconds and 12:30 PM is
  // 45000.
  if (R.Hour != 12) Seconds += R.Hour * 3600;
  if (R.Sun_Position == Sun_Position_Kind::PM) Seconds += Seconds_Per_Half_Day;

  std::tm Local{};
  Local.tm_year = R.Year - 1900;
  Local.tm_mon = Month_Number(R.Month) - 1;
  Local.tm_mday = R.Day;
  Local.tm_hour = 0;
  Local.tm_min = 0;
  // The whole time of day goes in as seconds, and mktime carries them over into hours and minutes.
  Local.tm_sec = Seconds;
  // A negative value asks mktime to work out whether daylight saving time applies on that date.
  Local.tm_isdst = -1;
  errno = 0;
  const std::time_t Result = std::mktime(&Local);
  // -1 is also the proper result for the last second before 1970 UTC, so errno, cleared just
  // before the call, tells a failure from that time.
  if (Result == static_cast<std::time_t>(-1) && errno != 0) return Clock();
  // The calendar time counts nanoseconds in 64 bits, which ends in 2262: a
  // later date cannot be held and counts as impossible.
  using Whole_Seconds = std::chrono::duration<std::time_t>;
  constexpr std::time_t Last_Representable =
      std::chrono::duration_cast<Whole_Seconds>(Calendar_Time::duration::max()).count();
  // The comparison is made in whole seconds because from_time_t converts to the finer unit, where
  // such a value would already have overflowed.
  if (Result > Last_Representable || Result < -Last_Representable) return Clock();
  return std::chrono::system_clock::from_time_t(Result);
}

Date_Time_Record Current_Time() { return Split(Clock()); }

int Hour_24(const Date_Time_Record& R) {
  // 12 AM becomes 0 and 12 PM becomes 12, while 1 PM becomes 13.
  const int Hour = R.Hour == 12 ? 0 : R.Hour;
  return R.Sun_Position == Sun_Position_Kind::PM ? Hour + 12 : Hour;
}

// ---------------------------------------------------------------------------
// Images

std::string Date_Image(const Date_Time_Record& R, Date_Style Style) {
  switch (Style) {
    case Date_Style::CDATE:
      return Cdate_Image(R);
    case Date_Style::LOCALE:
    case Date_Style::MONTH_DAY_YEAR:
      // 5 March 2026 gives " 3/05/26": the month is filled with a blank, the day with a zero.
      return Two_Wide(Month_Number(R.Month)) + "/" + Two_Digit(R.Day) + "/" + Year_Two_Digit(R);
    case Date_Style::YEAR:
      return Year_Two_Digit(R);
    case Date_Style::SHORT:
      return Short_Date(R);
    case Date_Style::EXPANDED:
      // The year is padded to five characters, which supplies the blank after the comma.
      return String_Utilities::Capitalize(Image(R.Month)).To_String() + " " + Unpadded(R.Day) +
             "," + Padded(R.Year, 5, ' ');
    case Date_Style::DAY_MONTH_YEAR:
      return Two_Wide(R.Day) + "-" +
             std::string(Image(R.Month).substr(0, 3)) + "-" + Year_Two_Digit(R);
    case Date_Style::YEAR_MONTH_DAY:
      return Year_Two_Digit(R) + "/" + Two_Digit(Month_Number(R.Month)) + "/" + Two_Digit(R.Day);
    case Date_Style::ADA:
      return Year_Two_Digit(R) + "_" + Two_Digit(Month_Number(R.Month)) + "_" + Two_Digit(R.Day);
  }
  // Reached only with a value that is none of the listed styles; the image is then empty.
  return {};
}

std::string Time_Image(const Date_Time_Record& R, Time_Style Style) {
  switch (Style) {
    case Time_Style::CDATE:
      return Cdate_Image(R);
    case Time_Style::LOCALE:
    case Time_Style::MILITARY:
      return Military_Time(R);
    case Time_Style::ADA:
      return Two_Digit(Hour_24(R)) + "_" + Two_Digit(R.Minute) + "_" + Two_Digit(R.Second);
    case Time_Style::SHORT:
      return Two_Digit(Hour_24(R)) + ":" + Two_Digit(R.Minute);
    case Time_Style::EXPANDED:
      // The one style that keeps the twelve-hour clock, as in "2:07:09 PM"; the hour is not
      // padded.
      return Unpadded(R.Hour) + ":" + Two_Digit(R.Minute) + ":" + Two_Digit(R.Second) +
             " " + std::string(Image(R.Sun_Position));
  }
  return {};
}

std::string Image(const Date_Time_Record& R, Date_Style Date, Time_Style Time,
                  Date_Time_Contents Contents) {
  switch (Contents) {
    case Date_Time_Contents::TIME_ONLY:
      return Time_Image(R, Time);
    case Date_Time_Contents::DATE_ONLY:
      return Date_Image(R, Date);
    case Date_Time_Contents::BOTH:
      break;
  }
  // A CDATE image already holds both date and time, so if either style is CDATE it stands alone
  // and the other style is ignored.
  if (Date == Date_Style::CDATE) return Date_Image(R, Date);
  if (Time == Time_Style::CDATE) return Time_Image(R, Time);
  std::string_view Joiner = " ";
  // Both styles must be ADA to get a result such as "26_03_05_at_14_07_09"; ADA with another style
  // is normally joined by a blank.
  if (Date == Date_Style::ADA && Time == Time_Style::ADA) {
    Joiner = "_at_";
  } else if (Date == Date_Style::EXPANDED) {
    Joiner = " at ";
  }
  return Date_Image(R, Date) + std::string(Joiner) + Time_Image(R, Time);
}

std::string_view Weekday_Abbreviation(const Date_Time_Record& R) {
  return Weekday_Abbreviations[static_cast<std::size_t>(Weekday_Index(R))];
}

std::string_view Weekday_Name(const Date_Time_Record& R) {
  return Weekday_Full_Names[static_cast<std::size_t>(Weekday_Index(R))];
}

std::string_view Weekday_Name(Calendar_Time T) { return Weekday_Name(Split(T)); }

// ---------------------------------------------------------------------------
// Nil values

Date_Time_Record Nil_Date_Time() { return Date_Time_Record{}; }

Calendar_Time Nil_Time() {
  // Computed once and kept. Time_Of can answer with the current time, and a fresh value on each
  // call would then stop Is_Nil from recognising an earlier nil time.
  static const Calendar_Time Nil = Time_Of(Nil_Date_Time());
  return Nil;
}

bool Is_Nil(const Date_Time_Record& R) { return R == Nil_Date_Time(); }

bool Is_Nil(Calendar_Time T) { return T == Nil_Time(); }

// ---------------------------------------------------------------------------
// Durations

Duration_Record Split_Duration(Duration D) {
  Duration_Record P;
  // A negative duration is not split; the caller gets the record with its default values.
  if (D.Ticks() < 0) return P;
  // A tick is a tenth of a millisecond, and the odd ticks are dropped. 900610015 ticks are
  // 90061001 ms, which split into 1 day, 1 hour, 1 minute, 1 second and 1 ms.
  std::int64_t Milliseconds = D.Ticks() / 10;
  P.Days = static_cast<int>(Milliseconds / 86'400'000);
  Milliseconds %= 86'400'000;
  P.Hours = static_cast<int>(Milliseconds / 3'600'000);
  Milliseconds %= 3'600'000;
  P.Minutes = static_cast<int>(Milliseconds / 60'000);
  Milliseconds %= 60'000;
  P.Seconds = static_cast<int>(Milliseconds / 1'000);
  P.Milliseconds = static_cast<int>(Milliseconds % 1'000);
  return P;
}

Duration To_Duration(const Duration_Record& P) {
  // Only negative parts are refused. Parts above their usual range are simply added up, so 90
  // minutes count as an hour and a half.
  if (P.Days < 0 || P.Hours < 0 || P.Minutes < 0 || P.Seconds < 0 || P.Milliseconds < 0) {
    throw Constraint_Error();
  }
  // Each part is widened before it is multiplied, so even the largest int values stay within 64
  // bits and the range check in From_Milliseconds decides.
  const std::int64_t Seconds = std::int64_t{P.Seconds} + 60 * std::int64_t{P.Minutes} +
                               3'600 * std::int64_t{P.Hours} + 86'400 * std::int64_t{P.Days};
  return Duration::From_Milliseconds(Seconds * 1000 + P.Milliseconds);
}

std::string Compact_Duration_Image(const Duration_Record& P) {
  // The largest unit in use selects the form, and smaller units that do not fit are cut off, not
  // rounded. 120 days 4 hours give "  120/04", 5 days 3 hours 7 minutes give " 5/03:07", and 12
  // seconds 45 ms give "12.045".
  if (P.Days > 99999) return Unpadded(P.Days) + "D";
  if (P.Days > 99) return Padded(P.Days, 5, ' ') + "/" + Two_Digit(P.Hours);
  if (P.Days > 0) {
    return Two_Wide(P.Days) + "/" + Two_Digit(P.Hours) + ":" + Two_Digit(P.Minutes);
  }
  if (P.Hours > 0) {
    return Two_Wide(P.Hours) + ":" + Two_Digit(P.Minutes) + ":" + Two_Digit(P.Seconds);
  }
  if (P.Minutes > 0) {
    return Two_Wide(P.Minutes) + ":" + Two_Digit(P.Seconds) + "." +
           Padded(P.Milliseconds, 3, '0');
  }
  return Two_Wide(P.Seconds) + "." + Padded(P.Milliseconds, 3, '0');
}

std::string Compact_Duration_Image(Duration D) {
  return Compact_Duration_Image(Split_Duration(D));
}

}  // namespace Date_Time
