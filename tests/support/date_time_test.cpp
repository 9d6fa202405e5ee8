/*
 * Checks the conversion of clock times into split records, of records into text and back into
 * times, and the arithmetic and layout of durations. Expected records are built with Record on the
 * twelve-hour clock, so the same kind of value serves as the answer for Split and as the input for
 * Image and Time_Of. The date tests run in a fixture that fixes the clock, which Current_Time and
 * the fallback of Time_Of read. The duration tests need no clock and move between ticks, parts and
 * compact text.
 */
#include "support/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "fixtures/fixed_clock.h"

namespace Date_Time {
namespace {

using M = Month_Name;
constexpr auto AM = Sun_Position_Kind::AM;
constexpr auto PM = Sun_Position_Kind::PM;

using Testing::Record;

class Date_Time_Test : public Testing::Fixed_Clock_Test {};

TEST_F(Date_Time_Test, SplitUsesTwelveHourClockAndTimeOfJoinsBack) {
  struct Case {
    int Hour24, Minute, Second;
    int Hour;
    Sun_Position_Kind Sun;
  };
  // Hours 0 and 12 are the edges: both show as 12, and the sun position tells them apart. Hour 13
  // becomes 1 PM and hour 23 becomes 11 PM.
  const Case Cases[] = {
      {0, 0, 0, 12, AM},   {0, 30, 0, 12, AM}, {1, 0, 0, 1, AM},    {11, 59, 59, 11, AM},
      {12, 0, 0, 12, PM},  {12, 30, 0, 12, PM}, {13, 5, 7, 1, PM},  {23, 59, 59, 11, PM},
  };
  for (const Case& C : Cases) {
    const Calendar_Time T = Testing::Local_Time(2026, 3, 5, C.Hour24, C.Minute, C.Second);
    const Date_Time_Record R = Split(T);
    // The trace packs the time into one number, so a failure at 13:05:07 is reported as 130507.
    SCOPED_TRACE(C.Hour24 * 10000 + C.Minute * 100 + C.Second);
    EXPECT_EQ(R, Record(2026, M::MARCH, 5, C.Hour, C.Minute, C.Second, C.Sun));
    // Hour_24 has to undo the twelve-hour split and Time_Of has to return the same instant, so a
    // wrong sun position would show as a shift of twelve hours.
    EXPECT_EQ(Hour_24(R), C.Hour24);
    EXPECT_EQ(Time_Of(R), T);
  }
}

TEST_F(Date_Time_Test, SplitDropsFractionsOfASecond) {
  // Rounding to the nearest second would give 10 here; the expected 9 shows that the fraction is
  // cut off.
  const Calendar_Time T = Testing::Local_Time(2026, 3, 5, 14, 7, 9) + std::chrono::milliseconds(999);
  EXPECT_EQ(Split(T), Record(2026, M::MARCH, 5, 2, 7, 9, PM));
}

TEST_F(Date_Time_Test, ImageInEveryStyle) {
  const Date_Time_Record R = Record(2026, M::MARCH, 5, 2, 7, 9, PM);  // 14:07:09
  struct Date_Case {
    Date_Style Style;
    const char* Image;
  };
  // Padding differs by style: LOCALE puts a blank before a one-digit month but a zero before the
  // day, DAY_MONTH_YEAR puts a blank before the day, and EXPANDED pads neither. CDATE brings the
  // time of day along even when the date alone is asked for.
  const Date_Case Dates[] = {
      {Date_Style::CDATE, "Thu Mar 05 14:07:09 2026"},
      {Date_Style::LOCALE, " 3/05/26"},
      {Date_Style::MONTH_DAY_YEAR, " 3/05/26"},
      {Date_Style::YEAR, "26"},
      {Date_Style::SHORT, "Mar 05"},
      {Date_Style::EXPANDED, "March 5, 2026"},
      {Date_Style::DAY_MONTH_YEAR, " 5-MAR-26"},
      {Date_Style::YEAR_MONTH_DAY, "26/03/05"},
      {Date_Style::ADA, "26_03_05"},
  };
  for (const Date_Case& C : Dates) {
    EXPECT_EQ(Image(R, C.Style, Time_Style::MILITARY, Date_Time_Contents::DATE_ONLY), C.Image)
        << Image(C.Style);
  }
  struct Time_Case {
    Time_Style Style;
    const char* Image;
  };
  // As with dates, CDATE yields the whole line although only the time is wanted. EXPANDED is the
  // one style here on the twelve-hour clock, and it leaves the hour unpadded.
  const Time_Case Times[] = {
      {Time_Style::CDATE, "Thu Mar 05 14:07:09 2026"},
      {Time_Style::LOCALE, "14:07:09"},
      {Time_Style::MILITARY, "14:07:09"},
      {Time_Style::ADA, "14_07_09"},
      {Time_Style::SHORT, "14:07"},
      {Time_Style::EXPANDED, "2:07:09 PM"},
  };
  for (const Time_Case& C : Times) {
    // The CDATE date style must have no effect under TIME_ONLY; otherwise each row would yield the
    // full CDATE line.
    EXPECT_EQ(Image(R, Date_Style::CDATE, C.Style, Date_Time_Contents::TIME_ONLY), C.Image)
        << Image(C.Style);
  }
}

TEST_F(Date_Time_Test, ImageOfBothChoosesTheJoiner) {
  const Date_Time_Record R = Record(2026, M::MARCH, 5, 2, 7, 9, PM);
  struct Case {
    Date_Style Date;
    Time_Style Time;
    const char* Image;
  };
  // An EXPANDED date is joined with " at " for both time styles shown, while ADA uses "_at_" only
  // with an ADA time and falls back to a blank with SHORT. CDATE on either side replaces the whole
  // image, so date and time are not printed twice.
  const Case Cases[] = {
      {Date_Style::EXPANDED, Time_Style::EXPANDED, "March 5, 2026 at 2:07:09 PM"},
      {Date_Style::ADA, Time_Style::ADA, "26_03_05_at_14_07_09"},
      {Date_Style::YEAR_MONTH_DAY, Time_Style::MILITARY, "26/03/05 14:07:09"},
      {Date_Style::EXPANDED, Time_Style::MILITARY, "March 5, 2026 at 14:07:09"},
      {Date_Style::ADA, Time_Style::SHORT, "26_03_05 14:07"},
      {Date_Style::CDATE, Time_Style::EXPANDED, "Thu Mar 05 14:07:09 2026"},
      {Date_Style::SHORT, Time_Style::CDATE, "Thu Mar 05 14:07:09 2026"},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(Image(R, C.Date, C.Time, Date_Time_Contents::BOTH), C.Image);
  }
  // One-digit values in each field show which are padded: day 9 and hour 9 stay bare, minute 5 and
  // second 3 get a zero.
  EXPECT_EQ(Image(Record(2026, M::JANUARY, 9, 9, 5, 3, AM), Date_Style::EXPANDED,
                  Time_Style::EXPANDED, Date_Time_Contents::BOTH),
            "January 9, 2026 at 9:05:03 AM");
  // DATE_ONLY ignores a CDATE time style.
  EXPECT_EQ(Image(R, Date_Style::ADA, Time_Style::CDATE, Date_Time_Contents::DATE_ONLY),
            "26_03_05");
}

TEST_F(Date_Time_Test, PaddingOfDateFields) {
  EXPECT_EQ(Date_Image(Record(1999, M::OCTOBER, 12, 1, 0, 0, AM), Date_Style::LOCALE),
            "10/12/99");
  EXPECT_EQ(Date_Image(Record(2000, M::DECEMBER, 31, 1, 0, 0, AM), Date_Style::EXPANDED),
            "December 31, 2000");
  // The year is cut to its last two digits and keeps the leading zero, so 2005 gives 05 and not 5.
  EXPECT_EQ(Date_Image(Record(2005, M::JULY, 4, 1, 0, 0, AM), Date_Style::YEAR), "05");
  EXPECT_EQ(Date_Image(Record(2005, M::JULY, 14, 1, 0, 0, AM), Date_Style::DAY_MONTH_YEAR),
            "14-JUL-05");
}

TEST_F(Date_Time_Test, WeekdaysFollowTheGregorianCalendar) {
  struct Case {
    int Year;
    Month_Name Month;
    int Day;
    const char* Abbreviation;
    const char* Name;
  };
  // The rows sit where day counting tends to slip: both sides of a leap day, the first year
  // accepted, and the turn of the week from Sunday to Monday. 2000 is a leap year because it
  // divides by 400; counted from 1901 as a common year, 1 March would come out as Tuesday.
  const Case Cases[] = {
      {2024, M::FEBRUARY, 29, "Thu", "Thursday"}, {2024, M::MARCH, 1, "Fri", "Friday"},
      {1901, M::JANUARY, 1, "Tue", "Tuesday"},    {2000, M::MARCH, 1, "Wed", "Wednesday"},
      {2026, M::DECEMBER, 20, "Sun", "Sunday"},   {2026, M::DECEMBER, 21, "Mon", "Monday"},
  };
  for (const Case& C : Cases) {
    const Date_Time_Record R = Record(C.Year, C.Month, C.Day, 12, 0, 0, PM);
    EXPECT_EQ(Weekday_Abbreviation(R), C.Abbreviation) << C.Year << " " << C.Day;
    EXPECT_EQ(Weekday_Name(R), C.Name);
    EXPECT_EQ(Weekday_Name(Time_Of(R)), C.Name);
  }
}

TEST_F(Date_Time_Test, TimeOfAnImpossibleDateGivesTheClock) {
  // Each record breaks one rule: a day the month does not have, a day of 0, a year outside 1901 to
  // 2399, or an hour above 12 on the twelve-hour clock. For the last two, 63 bits of nanoseconds
  // span about 292 years, which from 1970 ends before 2282.
  const Date_Time_Record Impossible[] = {
      Record(2026, M::APRIL, 31, 1, 0, 0, AM),    Record(2025, M::FEBRUARY, 29, 1, 0, 0, AM),
      Record(1900, M::JANUARY, 1, 1, 0, 0, AM),   Record(2400, M::JANUARY, 1, 1, 0, 0, AM),
      Record(2026, M::JANUARY, 1, 13, 0, 0, AM),  Record(2026, M::JANUARY, 0, 1, 0, 0, AM),
      // Past what the calendar time can hold (nanoseconds in 64 bits).
      Record(2282, M::JANUARY, 1, 1, 0, 0, AM),   Record(2399, M::DECEMBER, 31, 11, 59, 59, PM),
  };
  for (const Date_Time_Record& R : Impossible) {
    // Time_Of does not throw for such records but answers with the current time, so a caller
    // cannot tell the fallback from a real result by the value alone.
    EXPECT_EQ(Time_Of(R), Testing::Fixed_Now()) << Image(R, Date_Style::ADA, Time_Style::ADA,
                                                          Date_Time_Contents::BOTH);
  }
  // The counterpart: 2024 has a 29 February, so this date must be converted and not replaced by
  // the clock.
  EXPECT_NE(Time_Of(Record(2024, M::FEBRUARY, 29, 1, 0, 0, AM)), Testing::Fixed_Now());
}

TEST_F(Date_Time_Test, CurrentTimeReadsTheInstalledClock) {
  EXPECT_EQ(Current_Time(), Record(2026, M::DECEMBER, 16, 10, 17, 3, AM));
}

TEST_F(Date_Time_Test, NilRecordAndNilTime) {
  const Date_Time_Record Nil = Nil_Date_Time();
  // Nil is an ordinary moment, 1:00:00 AM on 1 January 1901, and not a separate flag. A real time
  // equal to it counts as nil, while one second later does not.
  EXPECT_EQ(Nil, Record(1901, M::JANUARY, 1, 1, 0, 0, AM));
  EXPECT_TRUE(Is_Nil(Nil));
  EXPECT_TRUE(Is_Nil(Nil_Time()));
  EXPECT_EQ(Split(Nil_Time()), Nil);
  EXPECT_FALSE(Is_Nil(Record(1901, M::JANUARY, 1, 1, 0, 1, AM)));
  EXPECT_FALSE(Is_Nil(Nil_Time() + std::chrono::seconds(1)));
}

// ---------------------------------------------------------------------------
// Durations

Duration_Record Parts(int Days, int Hours, int Minutes, int Seconds, int Milliseconds) {
  // The parts are stored as given, with no carry and no range check, so tests can also build
  // values such as 90 seconds or -1 minutes.
  return Duration_Record{Days, Hours, Minutes, Seconds, Milliseconds};
}

TEST(Duration_Test, RangeOfTheFixedPointType) {
  // Ticks fill a signed 32-bit integer and one tick is a ten-thousandth of a second, which limits
  // a duration to about two and a half days either way.
  EXPECT_EQ(Duration::Last().Ticks(), 2147483647);
  EXPECT_EQ(Duration::First().Ticks(), -2147483647 - 1);
  EXPECT_DOUBLE_EQ(Duration::Last().Seconds(), 214748.3647);
  EXPECT_EQ(Duration::From_Seconds(1.5).Ticks(), 15000);
  // Conversion rounds to the nearest tick: 0.00004 seconds is 0.4 ticks and gives 0, while
  // -0.00016 seconds is -1.6 ticks and gives -2, where truncation would give -1.
  EXPECT_EQ(Duration::From_Seconds(0.00004).Ticks(), 0);
  EXPECT_EQ(Duration::From_Seconds(-0.00016).Ticks(), -2);
  // The range has one more tick below zero than above. So 214748.3648 seconds is refused, its
  // negative is accepted as First, and negating First has no result to return.
  EXPECT_THROW(Duration::From_Seconds(214748.3648), Constraint_Error);
  EXPECT_NO_THROW(Duration::From_Seconds(-214748.3648));
  EXPECT_THROW(Duration::Last() + Duration::From_Ticks(1), Constraint_Error);
  EXPECT_THROW(Duration::First() - Duration::From_Ticks(1), Constraint_Error);
  EXPECT_THROW(-Duration::First(), Constraint_Error);
  EXPECT_EQ((Duration::From_Seconds(2) - Duration::From_Seconds(0.5)).Ticks(), 15000);
}

TEST(Duration_Test, SplitDuration) {
  struct Case {
    Duration D;
    Duration_Record Expected;
  };
  // Negative durations split into zeros, and ticks below a millisecond are dropped. For Last,
  // 214748.3647 seconds less 2 days leaves 41948.3647, less 11 hours 2348.3647, less 39 minutes
  // 8.3647, hence 8 seconds and 364 milliseconds.
  const Case Cases[] = {
      {Duration::From_Seconds(1.5), Parts(0, 0, 0, 1, 500)},
      {Duration::From_Seconds(-1), Parts(0, 0, 0, 0, 0)},
      {Duration::From_Ticks(9), Parts(0, 0, 0, 0, 0)},     // below a millisecond
      {Duration::From_Ticks(19), Parts(0, 0, 0, 0, 1)},
      {Duration::From_Seconds(3661.25), Parts(0, 1, 1, 1, 250)},
      {Duration::Last(), Parts(2, 11, 39, 8, 364)},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(Split_Duration(C.D), C.Expected) << C.D.Ticks();
  }
}

TEST(Duration_Test, ToDurationAndItsLimits) {
  // One more millisecond adds ten ticks and makes 2147483650, which is past the last tick,
  // 2147483647.
  EXPECT_EQ(To_Duration(Parts(2, 11, 39, 8, 364)).Ticks(), 2147483640);
  EXPECT_THROW(To_Duration(Parts(2, 11, 39, 8, 365)), Constraint_Error);
  EXPECT_THROW(To_Duration(Parts(3, 0, 0, 0, 0)), Constraint_Error);
  // A day count this large must be caught as out of range and not wrap round to a small duration
  // during the multiplication.
  EXPECT_THROW(To_Duration(Parts(2147483647, 0, 0, 0, 0)), Constraint_Error);
  EXPECT_THROW(To_Duration(Parts(0, 0, -1, 0, 0)), Constraint_Error);
  // Parts beyond their usual range still count in full.
  EXPECT_EQ(To_Duration(Parts(0, 0, 0, 90, 1500)).Ticks(), 915000);
  // A trip through the parts loses the ticks below a millisecond, the last decimal digit: 15007
  // comes back as 15000.
  for (const std::int32_t Ticks : {0, 1, 15007, 123456789, 2147483647}) {
    const Duration D = Duration::From_Ticks(Ticks);
    EXPECT_EQ(To_Duration(Split_Duration(D)).Ticks(), Ticks - Ticks % 10);
  }
}

TEST(Duration_Test, CompactDurationImage) {
  struct Case {
    Duration_Record P;
    const char* Image;
  };
  // The largest unit in use picks the layout, and smaller units that do not fit are cut, not
  // rounded: 99 days 23:59:59.999 shows as 99/23:59. Hours disappear from 100000 days on, and
  // minutes from 100 days on. The leading field is padded with blanks, later ones with zeros.
  const Case Cases[] = {
      {Parts(123456, 1, 2, 3, 4), "123456D"},
      {Parts(100000, 0, 0, 0, 0), "100000D"},
      {Parts(99999, 5, 0, 0, 0), "99999/05"},
      {Parts(150, 3, 0, 0, 0), "  150/03"},
      {Parts(100, 0, 0, 0, 0), "  100/00"},
      {Parts(99, 23, 59, 59, 999), "99/23:59"},
      {Parts(5, 3, 7, 0, 0), " 5/03:07"},
      {Parts(0, 14, 0, 0, 0), "14:00:00"},
      {Parts(0, 3, 7, 9, 0), " 3:07:09"},
      {Parts(0, 0, 7, 9, 500), " 7:09.500"},
      {Parts(0, 0, 0, 9, 5), " 9.005"},
      {Parts(0, 0, 0, 1, 500), " 1.500"},
      {Parts(0, 0, 0, 0, 0), " 0.000"},
  };
  for (const Case& C : Cases) EXPECT_EQ(Compact_Duration_Image(C.P), C.Image);
  EXPECT_EQ(Compact_Duration_Image(Duration::From_Seconds(1.5)), " 1.500");
  // A negative duration prints as zero, in line with Split_Duration.
  EXPECT_EQ(Compact_Duration_Image(Duration::From_Seconds(-1)), " 0.000");
}

}  // namespace
}  // namespace Date_Time
