/*
 * Checks the reading of text into months, date records and duration parts, and that printed images
 * read back as the values they came from. Value takes what a text leaves out from the current
 * clock, so its tests run in a fixture with a fixed time, which one of them moves. Value and
 * Duration_Value refuse a text by throwing Constraint_Error, whereas Month_Value reports failure
 * in its result. Duration reading uses no clock.
 */
#include <gtest/gtest.h>

#include <span>

#include "fixtures/fixed_clock.h"
#include "support/date_time.h"

namespace Date_Time {
namespace {

using M = Month_Name;
constexpr auto AM = Sun_Position_Kind::AM;
constexpr auto PM = Sun_Position_Kind::PM;

using Testing::Record;

TEST(Month_Value_Test, WholeNamesAndUniqueBeginnings) {
  struct Case {
    const char* Name;
    bool Found;
    Month_Name Month;
  };
  // A beginning counts only if a single month has it: D is enough for December, but Ju fits June
  // and July, Ma fits March and May, and A fits April and August. Letter case is ignored, and a
  // text longer than the name fails. JANUARY in the rows that are not found is a filler.
  const Case Cases[] = {
      {"Dec", true, M::DECEMBER},    {"dec", true, M::DECEMBER},   {"D", true, M::DECEMBER},
      {"december", true, M::DECEMBER}, {"Sept", true, M::SEPTEMBER}, {"F", true, M::FEBRUARY},
      {"O", true, M::OCTOBER},       {"N", true, M::NOVEMBER},     {"S", true, M::SEPTEMBER},
      {"may", true, M::MAY},         {"Jun", true, M::JUNE},       {"Ju", false, M::JANUARY},
      {"Ma", false, M::JANUARY},     {"A", false, M::JANUARY},     {"Decembers", false, M::JANUARY},
      {"", false, M::JANUARY},       {"Thu", false, M::JANUARY},   {"PM", false, M::JANUARY},
  };
  for (const Case& C : Cases) {
    const Month_Lookup Result = Month_Value(C.Name);
    EXPECT_EQ(Result.Found, C.Found) << C.Name;
    // The month is compared only after a successful lookup, so the tests promise nothing about its
    // value otherwise.
    if (C.Found) {
      EXPECT_EQ(Result.Month, C.Month) << C.Name;
    }
  }
}

// The fixed clock stands at 10:17:03 AM on 16 December 2026.
class Value_Test : public Testing::Fixed_Clock_Test {};

// A text and the time it reads as.
struct Value_Case {
  const char* Text;
  Date_Time_Record Expected;
};

void Expect_Values(std::span<const Value_Case> Cases) {
  for (const Value_Case& C : Cases) {
    EXPECT_EQ(Value(C.Text), C.Expected) << C.Text;
  }
}

TEST_F(Value_Test, EveryLayoutOfTheTable) {
  // The seconds show where the time came from: a text with a time but no seconds gives 0, while a
  // text with only a date takes the clock's 10:17:03. A text with only a time takes the clock's
  // date. Separators are interchangeable between the numbers, as the slashes and dashes show, and
  // "at" is skipped.
  const Value_Case Cases[] = {
      // Two fields.
      {"10:17", Record(2026, M::DECEMBER, 16, 10, 17, 0, AM)},
      {"Dec 16", Record(2026, M::DECEMBER, 16, 10, 17, 3, AM)},
      {"16 Dec", Record(2026, M::DECEMBER, 16, 10, 17, 3, AM)},
      // Three fields.
      {"2026/12/16", Record(2026, M::DECEMBER, 16, 10, 17, 3, AM)},
      {"12/16/2026", Record(2026, M::DECEMBER, 16, 10, 17, 3, AM)},
      {"10:17:03", Record(2026, M::DECEMBER, 16, 10, 17, 3, AM)},
      {"December 16, 2026", Record(2026, M::DECEMBER, 16, 10, 17, 3, AM)},
      {"16 Dec 2026", Record(2026, M::DECEMBER, 16, 10, 17, 3, AM)},
      // Four fields.
      {"12/16 10:17", Record(2026, M::DECEMBER, 16, 10, 17, 0, AM)},
      {"Dec 16 10:17", Record(2026, M::DECEMBER, 16, 10, 17, 0, AM)},
      {"16 Dec 10:17", Record(2026, M::DECEMBER, 16, 10, 17, 0, AM)},
      // Five fields.
      {"2026/12/16 10:17", Record(2026, M::DECEMBER, 16, 10, 17, 0, AM)},
      {"12/16/2026 10:17", Record(2026, M::DECEMBER, 16, 10, 17, 0, AM)},
      {"12/16 10:17:03", Record(2026, M::DECEMBER, 16, 10, 17, 3, AM)},
      {"Dec 16 2026 10:17", Record(2026, M::DECEMBER, 16, 10, 17, 0, AM)},
      {"16 Dec 2026 10:17", Record(2026, M::DECEMBER, 16, 10, 17, 0, AM)},
      {"10:17 Dec 16 2026", Record(2026, M::DECEMBER, 16, 10, 17, 0, AM)},
      {"10:17:03 16 Dec", Record(2026, M::DECEMBER, 16, 10, 17, 3, AM)},
      // Six fields.
      {"2026-12-16 10:17:03", Record(2026, M::DECEMBER, 16, 10, 17, 3, AM)},
      {"12/16/2026 10:17:03", Record(2026, M::DECEMBER, 16, 10, 17, 3, AM)},
      {"December 16, 2026 at 10:17:03 PM", Record(2026, M::DECEMBER, 16, 10, 17, 3, PM)},
      {"16 Dec 2026 10:17:03", Record(2026, M::DECEMBER, 16, 10, 17, 3, AM)},
      {"10:17:03 Dec 16 2026", Record(2026, M::DECEMBER, 16, 10, 17, 3, AM)},
      {"10:17:03 16 Dec 2026", Record(2026, M::DECEMBER, 16, 10, 17, 3, AM)},
  };
  Expect_Values(Cases);
}

TEST_F(Value_Test, HoursYearsAndSizes) {
  // The letters pm count wherever they stand and in either case, so "upmost" also turns 3:45 into
  // 15:45. Texts of the same shape can differ in kind: 26/03/05 becomes a date in 1926, but
  // 03/05/26 becomes the time 3:05:26. A record such as 31 April passes here, and Time_Of later
  // answers it with the clock.
  const Value_Case Cases[] = {
      // An hour of 12 is always noon; 0 is midnight, 24 noon.
      {"December 16, 2026 at 12:30:00 AM", Record(2026, M::DECEMBER, 16, 12, 30, 0, PM)},
      {"0:30", Record(2026, M::DECEMBER, 16, 12, 30, 0, AM)},
      {"24:00", Record(2026, M::DECEMBER, 16, 12, 0, 0, PM)},
      {"15:45", Record(2026, M::DECEMBER, 16, 3, 45, 0, PM)},
      {"3:45 pm", Record(2026, M::DECEMBER, 16, 3, 45, 0, PM)},
      {"3:45 upmost", Record(2026, M::DECEMBER, 16, 3, 45, 0, PM)},
      // Two-digit years count from 1900.
      {"26/03/05", Record(1926, M::MARCH, 5, 10, 17, 3, AM)},
      {"12/16/99", Record(1999, M::DECEMBER, 16, 10, 17, 3, AM)},
      // A third field up to 59 is a second.
      {"03/05/26", Record(2026, M::DECEMBER, 16, 3, 5, 26, AM)},
      {"12/16/00", Record(2026, M::DECEMBER, 16, 12, 16, 0, PM)},
      // The day is not checked against the month.
      {"April 31 2026", Record(2026, M::APRIL, 31, 10, 17, 3, AM)},
      {"  10:17:03 Dec 16 2026 PM  ", Record(2026, M::DECEMBER, 16, 10, 17, 3, PM)},
  };
  Expect_Values(Cases);
}

TEST_F(Value_Test, NowsTimeJustAfterMidnightReadsAsNoon) {
  // At 0:05:09 the clock splits into hour 12 AM. A text with only a date borrows that hour, and
  // the rule that 12 means noon then applies to it as well, giving 12:05:09 PM.
  Testing::Set_Fixed_Now(Testing::Local_Time(2026, 12, 16, 0, 5, 9));
  EXPECT_EQ(Value("Dec 16"), Record(2026, M::DECEMBER, 16, 12, 5, 9, PM));
  // Other borrowed hours keep their half of the day: 22:05:09 stays 10 PM.
  Testing::Set_Fixed_Now(Testing::Local_Time(2026, 12, 16, 22, 5, 9));
  EXPECT_EQ(Value("Dec 16"), Record(2026, M::DECEMBER, 16, 10, 5, 9, PM));
}

TEST_F(Value_Test, RefusedTexts) {
  // A text needs at least two usable fields, which "7 pm" and "December" lack. The position of the
  // month also matters: "10:17 Dec 16" fails, although the same text with a year after it is
  // accepted. Days are limited to 31 whatever the month, so day 32 fails while 31 April does not.
  const char* const Refused[] = {
      "",
      "   ",
      "7 pm",
      "December",
      "no digits here",
      "Thu Mar 05 14:07:09 2026",   // Thu is no month, so 2026 lands in the seconds
      "10:17:03 PM Dec 16 2026",    // PM is tried as a month, so Dec is skipped
      "Ju 5 2026",                  // Ju is ambiguous: 5, 2026 are hour and minute
      "13/16/2026",                 // month 13
      "12/32/2026",                 // day 32
      "12/16/1900",                 // year before 1901
      "12/16/2400",                 // year after 2399
      "25:00",                      // hour above 24
      "10:60",                      // minute 60
      "10:17 Dec 16",               // month in field 3 of 4
      "1 2 Dec 4",                  // month in field 4 of 4
      "1 2 3 4 5 Dec",              // month in field 6 of 6
      "1 2 Dec",                    // month in field 3 of 3
      "12/16/2026 10:17:99999999999",  // a run of digits beyond a natural
  };
  for (const char* Text : Refused) {
    EXPECT_THROW(Value(Text), Constraint_Error) << Text;
  }
}

TEST_F(Value_Test, ExpandedImagesReadBack) {
  // The rows include noon but no 12 AM hour, because Value reads an hour of 12 as noon and such a
  // record would not come back equal.
  for (const Date_Time_Record& R :
       {Record(2026, M::DECEMBER, 16, 10, 17, 3, PM), Record(2026, M::JANUARY, 9, 9, 5, 3, AM),
        Record(1999, M::JULY, 4, 12, 0, 0, PM), Record(2030, M::MAY, 31, 11, 59, 59, PM)}) {
    const std::string Text =
        Image(R, Date_Style::EXPANDED, Time_Style::EXPANDED, Date_Time_Contents::BOTH);
    EXPECT_EQ(Value(Text), R) << Text;
  }
}

// ---------------------------------------------------------------------------
// Durations

Duration_Record Parts(int Days, int Hours, int Minutes, int Seconds, int Milliseconds) {
  return Duration_Record{Days, Hours, Minutes, Seconds, Milliseconds};
}

TEST(Duration_Value_Test, SeparatorsNameTheUnits) {
  struct Case {
    const char* Text;
    Duration_Record Expected;
  };
  // Two numbers with a colon are hours and minutes, but a decimal point makes the number before it
  // seconds, so 2:03.5 is two minutes. A bare number is hours: 90 carries into 3 days 18 hours,
  // and "30 minutes" still means 30 hours. Digits after the point are a decimal fraction cut at
  // milliseconds, so .05 is 50 and 59.9999 does not round up to a minute.
  const Case Cases[] = {
      {"1:30", Parts(0, 1, 30, 0, 0)},
      {"1:02:03", Parts(0, 1, 2, 3, 0)},
      {"2:03.5", Parts(0, 0, 2, 3, 500)},
      {"4.25", Parts(0, 0, 0, 4, 250)},
      {"3D12", Parts(3, 12, 0, 0, 0)},
      {"5/03:07", Parts(5, 3, 7, 0, 0)},
      {"150/03", Parts(150, 3, 0, 0, 0)},
      {"1:02:03.5", Parts(0, 1, 2, 3, 500)},
      {"90", Parts(3, 18, 0, 0, 0)},
      {"1:75", Parts(0, 2, 15, 0, 0)},
      {"75:30", Parts(3, 3, 30, 0, 0)},
      {"0.1234", Parts(0, 0, 0, 0, 123)},
      {"1.5", Parts(0, 0, 0, 1, 500)},
      {"0.05", Parts(0, 0, 0, 0, 50)},
      {"59.9999", Parts(0, 0, 0, 59, 999)},
      {"5 days", Parts(5, 0, 0, 0, 0)},
      {"30 minutes", Parts(1, 6, 0, 0, 0)},
      {"0 2", Parts(0, 0, 0, 0, 0)},
      {":", Parts(0, 0, 0, 0, 0)},
      {"2147483647D", Parts(2147483647, 0, 0, 0, 0)},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(Duration_Value(C.Text), C.Expected) << C.Text;
  }
}

TEST(Duration_Value_Test, RefusedTexts) {
  // The limits hold after carrying too: 2147483647 days fit, but the 24 hours behind them would
  // add one day more.
  for (const char* Text : {"", "abc", "1 2", "1:2:3:4", "2147483648", "2147483647D 24",
                           "99999999999999999999"}) {
    EXPECT_THROW(Duration_Value(Text), Constraint_Error) << Text;
  }
}

TEST(Duration_Value_Test, CompactImagesReadBack) {
  // Only parts that the compact image shows are set, since the others are lost in printing: 123456
  // days must have 0 hours, and 99 days 23:59 must have 0 seconds. The blank before a one-digit
  // leading field has to be accepted on reading.
  for (const Duration_Record& P :
       {Parts(123456, 0, 0, 0, 0), Parts(150, 3, 0, 0, 0), Parts(99, 23, 59, 0, 0),
        Parts(5, 3, 7, 0, 0), Parts(0, 14, 0, 0, 0), Parts(0, 3, 7, 9, 0),
        Parts(0, 0, 7, 9, 500), Parts(0, 0, 0, 9, 5), Parts(0, 0, 0, 0, 0)}) {
    const std::string Text = Compact_Duration_Image(P);
    EXPECT_EQ(Duration_Value(Text), P) << '"' << Text << '"';
  }
}

}  // namespace
}  // namespace Date_Time
