// The readers of Date_Time: dates and times, durations and month names read
// back from text. Both readers are tolerant and skip what carries no meaning
// for them; the date reader takes the meaning of each number from its
// position, the count of numbers, a month name and the size of the numbers,
// the duration reader from the separator that follows each number.
#include <array>
#include <cstdint>
#include <vector>

#include "support/date_time.h"
#include "support/string_utilities.h"

namespace Date_Time {

namespace {

constexpr std::int64_t Natural_Last = 2147483647;

bool Is_Digit(char C) { return C >= '0' && C <= '9'; }

bool Is_Letter(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); }

// Decimal value of a run of digits; a value above the largest natural is out
// of range.
std::int64_t Digits_Value(std::string_view Digits) {
  std::int64_t Value = 0;
  for (const char C : Digits) {
    Value = Value * 10 + (C - '0');
    if (Value > Natural_Last) throw Constraint_Error();
  }
  return Value;
}

// ---------------------------------------------------------------------------
// Date and time reader

struct Fields {
  std::array<std::int64_t, 7> F{};  // F[1] .. F[6]
  int Count = 0;                    // N
  int Month_Field = 0;              // 0, or the number of the field read from a name
  bool Pm = false;
};

Fields Read_Fields(std::string_view T) {
  Fields Result;
  std::size_t Pos = 0;
  int I = 1;
  while (I <= 6) {
    // A month name, while none has been read and the text does not go on
    // with a digit.
    if (Result.Month_Field == 0 && Pos < T.size() && !Is_Digit(T[Pos])) {
      std::size_t Start = Pos;
      while (Start < T.size() && !Is_Digit(T[Start]) && !Is_Letter(T[Start])) ++Start;
      if (Start < T.size() && Is_Letter(T[Start])) {
        std::size_t End = Start;
        while (End < T.size() && Is_Letter(T[End])) ++End;
        const Month_Lookup Month = Month_Value(T.substr(Start, End - Start));
        if (Month.Found) {
          Result.F[static_cast<std::size_t>(I)] = static_cast<int>(Month.Month) + 1;
          Result.Month_Field = I;
          Pos = End;
          ++I;
          if (I == 7) break;
        }
      }
    }
    // A number; every other character, also a word that is no month, is
    // skipped.
    while (Pos < T.size() && !Is_Digit(T[Pos])) ++Pos;
    if (Pos >= T.size()) break;
    std::size_t End = Pos;
    while (End < T.size() && Is_Digit(T[End])) ++End;
    Result.F[static_cast<std::size_t>(I)] = Digits_Value(T.substr(Pos, End - Pos));
    Pos = End;
    ++I;
  }
  Result.Count = I - 1;
  return Result;
}

struct Parts {
  std::int64_t Month = 0, Day = 0, Year = 0, Hour = 0, Minute = 0, Second = 0;
};

// Which field is what, from the count of fields, the month field and the
// sizes of the values. Rows that leave out the date take today, rows that
// leave out the time take the present time and its AM or PM.
Parts Interpret_Fields(Fields& Read) {
  const auto& F = Read.F;
  const int N = Read.Count;
  const int Month_Field = Read.Month_Field;
  const Date_Time_Record Now = Current_Time();

  Parts P;
  auto Date = [&P](std::int64_t Month, std::int64_t Day, std::int64_t Year) {
    P.Month = Month;
    P.Day = Day;
    P.Year = Year;
  };
  auto Time = [&P](std::int64_t Hour, std::int64_t Minute, std::int64_t Second) {
    P.Hour = Hour;
    P.Minute = Minute;
    P.Second = Second;
  };
  auto Today = [&] { Date(static_cast<int>(Now.Month) + 1, Now.Day, Now.Year); };
  auto Now_Time = [&] {
    Time(Now.Hour, Now.Minute, Now.Second);
    Read.Pm = Now.Sun_Position == Sun_Position_Kind::PM;
  };

  switch (N) {
    case 2:
      if (Month_Field == 0) {
        Today();
        Time(F[1], F[2], 0);
      } else if (Month_Field == 1) {
        Date(F[1], F[2], Now.Year);
        Now_Time();
      } else {
        Date(F[2], F[1], Now.Year);
        Now_Time();
      }
      return P;
    case 3:
      if (Month_Field == 0) {
        if (F[1] > 23) {
          Date(F[2], F[3], F[1]);
          Now_Time();
        } else if (F[3] > 59) {
          Date(F[1], F[2], F[3]);
          Now_Time();
        } else {
          Today();
          Time(F[1], F[2], F[3]);
        }
        return P;
      }
      if (Month_Field == 1) {
        Date(F[1], F[2], F[3]);
        Now_Time();
        return P;
      }
      if (Month_Field == 2) {
        Date(F[2], F[1], F[3]);
        Now_Time();
        return P;
      }
      break;
    case 4:
      if (Month_Field == 0 || Month_Field == 1) {
        Date(F[1], F[2], Now.Year);
        Time(F[3], F[4], 0);
        return P;
      }
      if (Month_Field == 2) {
        Date(F[2], F[1], Now.Year);
        Time(F[3], F[4], 0);
        return P;
      }
      break;
    case 5:
      switch (Month_Field) {
        case 0:
          if (F[1] > 23) {
            Date(F[2], F[3], F[1]);
            Time(F[4], F[5], 0);
          } else if (F[3] > 23) {
            Date(F[1], F[2], F[3]);
            Time(F[4], F[5], 0);
          } else {
            Date(F[1], F[2], Now.Year);
            Time(F[3], F[4], F[5]);
          }
          return P;
        case 1:
          Date(F[1], F[2], F[3]);
          Time(F[4], F[5], 0);
          return P;
        case 2:
          Date(F[2], F[1], F[3]);
          Time(F[4], F[5], 0);
          return P;
        case 3:
          Date(F[3], F[4], F[5]);
          Time(F[1], F[2], 0);
          return P;
        case 5:
          Date(F[5], F[4], Now.Year);
          Time(F[1], F[2], F[3]);
          return P;
        default:
          break;
      }
      break;
    case 6:
      switch (Month_Field) {
        case 0:
          if (F[1] > 23) {
            Date(F[2], F[3], F[1]);
          } else {
            Date(F[1], F[2], F[3]);
          }
          Time(F[4], F[5], F[6]);
          return P;
        case 1:
          Date(F[1], F[2], F[3]);
          Time(F[4], F[5], F[6]);
          return P;
        case 2:
          Date(F[2], F[1], F[3]);
          Time(F[4], F[5], F[6]);
          return P;
        case 4:
          Date(F[4], F[5], F[6]);
          Time(F[1], F[2], F[3]);
          return P;
        case 5:
          Date(F[5], F[4], F[6]);
          Time(F[1], F[2], F[3]);
          return P;
        default:
          break;
      }
      break;
    default:
      break;
  }
  throw Constraint_Error();
}

void Check_Range(std::int64_t Value, std::int64_t First, std::int64_t Last) {
  if (Value < First || Value > Last) throw Constraint_Error();
}

// Range checks and the 12-hour clock: an hour of 0 is midnight, 12 is noon,
// 13 to 24 are afternoon hours, 1 to 11 follow the PM flag.
Date_Time_Record Make_Date_Time(const Parts& P, bool Pm) {
  Date_Time_Record R;
  const std::int64_t Year = P.Year < 100 ? P.Year + 1900 : P.Year;
  Check_Range(Year, 1901, 2399);
  Check_Range(P.Month, 1, 12);
  Check_Range(P.Day, 1, 31);
  Check_Range(P.Minute, 0, 59);
  Check_Range(P.Second, 0, 59);
  Check_Range(P.Hour, 0, 24);
  R.Year = static_cast<std::int32_t>(Year);
  R.Month = static_cast<Month_Name>(P.Month - 1);
  R.Day = static_cast<int>(P.Day);
  R.Minute = static_cast<int>(P.Minute);
  R.Second = static_cast<int>(P.Second);
  if (P.Hour == 0) {
    R.Hour = 12;
    R.Sun_Position = Sun_Position_Kind::AM;
  } else if (P.Hour == 12) {
    R.Hour = 12;
    R.Sun_Position = Sun_Position_Kind::PM;
  } else if (P.Hour > 12) {
    R.Hour = static_cast<int>(P.Hour - 12);
    R.Sun_Position = Sun_Position_Kind::PM;
  } else {
    R.Hour = static_cast<int>(P.Hour);
    R.Sun_Position = Pm ? Sun_Position_Kind::PM : Sun_Position_Kind::AM;
  }
  return R;
}

// ---------------------------------------------------------------------------
// Duration reader

enum class Duration_Unit { DAY, HOUR, MINUTE, SECOND, MILLISECOND, NUMBER };

struct Duration_Token {
  std::int64_t Amount = 0;  // the number's value; 0 for a separator
  Duration_Unit Unit = Duration_Unit::NUMBER;
};

void Add_Amount(Duration_Unit Unit, std::int64_t A, Duration_Record& R) {
  if (A == 0) return;
  auto Checked = [](std::int64_t Value) {
    if (Value > Natural_Last) throw Constraint_Error();
    return Value;
  };
  std::int64_t V = 0;
  switch (Unit) {
    case Duration_Unit::DAY:
      R.Days = static_cast<int>(Checked(R.Days + A));
      return;
    case Duration_Unit::HOUR:
      V = Checked(R.Hours + A);
      Add_Amount(Duration_Unit::DAY, V / 24, R);
      R.Hours = static_cast<int>(V % 24);
      return;
    case Duration_Unit::MINUTE:
      V = Checked(R.Minutes + A);
      Add_Amount(Duration_Unit::HOUR, V / 60, R);
      R.Minutes = static_cast<int>(V % 60);
      return;
    case Duration_Unit::SECOND:
      V = Checked(R.Seconds + A);
      Add_Amount(Duration_Unit::MINUTE, V / 60, R);
      R.Seconds = static_cast<int>(V % 60);
      return;
    case Duration_Unit::MILLISECOND:
      V = Checked(R.Milliseconds + A);
      Add_Amount(Duration_Unit::SECOND, V / 1000, R);
      R.Milliseconds = static_cast<int>(V % 1000);
      return;
    case Duration_Unit::NUMBER:
      break;
  }
  throw Constraint_Error();
}

std::vector<Duration_Token> Read_Duration_Tokens(std::string_view Text) {
  std::vector<Duration_Token> Tokens;
  int Colons = 0;
  bool Fraction = false;
  std::size_t Pos = 0;
  while (Pos < Text.size()) {
    const char C = Text[Pos];
    if (Is_Digit(C)) {
      std::size_t End = Pos;
      while (End < Text.size() && Is_Digit(Text[End])) ++End;
      std::string_view Run = Text.substr(Pos, End - Pos);
      std::int64_t Amount = 0;
      if (!Fraction) {
        Amount = Digits_Value(Run);
      } else if (Run.size() == 1) {
        Amount = Digits_Value(Run) * 100;
      } else if (Run.size() == 2) {
        Amount = Digits_Value(Run) * 10;
      } else {
        Amount = Digits_Value(Run.substr(0, 3));
      }
      Tokens.push_back({Amount, Duration_Unit::NUMBER});
      Pos = End;
      continue;
    }
    if (C == ':') {
      if (++Colons > 2) throw Constraint_Error();
      Tokens.push_back({0, Duration_Unit::HOUR});
    } else if (C == 'D' || C == 'd' || C == '/') {
      Tokens.push_back({0, Duration_Unit::DAY});
    } else if (C == '.') {
      Tokens.push_back({0, Duration_Unit::SECOND});
      Fraction = true;
    }
    ++Pos;
  }
  if (Tokens.empty()) throw Constraint_Error();

  // With two colons or a fraction the last colon separates minutes.
  if (Colons == 2 || Fraction) {
    for (auto Token = Tokens.rbegin(); Token != Tokens.rend(); ++Token) {
      if (Token->Unit == Duration_Unit::HOUR) {
        Token->Unit = Duration_Unit::MINUTE;
        break;
      }
    }
  }
  // A number at the end counts in the unit that the separators before it
  // imply; a bare number counts hours.
  if (Tokens.back().Unit == Duration_Unit::NUMBER) {
    Duration_Unit Unit = Duration_Unit::HOUR;
    if (Fraction) {
      Unit = Duration_Unit::MILLISECOND;
    } else if (Colons == 2) {
      Unit = Duration_Unit::SECOND;
    } else if (Colons == 1) {
      Unit = Duration_Unit::MINUTE;
    }
    Tokens.push_back({0, Unit});
  }
  return Tokens;
}

}  // namespace

Month_Lookup Month_Value(std::string_view Name) {
  const std::string Upper_Name = String_Utilities::Upper_Case(Name).To_String();

  Month_Lookup Result;
  int Matches = 0;
  for (int M = 0; M < 12; ++M) {
    const std::string_view Month = Image(static_cast<Month_Name>(M));
    if (Upper_Name.size() > Month.size() || Month.substr(0, Upper_Name.size()) != Upper_Name) {
      continue;
    }
    if (Upper_Name.size() == Month.size()) return {static_cast<Month_Name>(M), true};
    ++Matches;
    Result.Month = static_cast<Month_Name>(M);
  }
  Result.Found = Matches == 1;
  if (!Result.Found) Result.Month = Month_Name::JANUARY;
  return Result;
}

Date_Time_Record Value(std::string_view Text) {
  const Ada_String T = String_Utilities::Trim(Text, ' ');
  Fields Read = Read_Fields(T.Chars());
  // "PM" anywhere, in any case, marks an afternoon; nothing marks a morning.
  Read.Pm = String_Utilities::Index("PM", T, true) != 0;
  const Parts P = Interpret_Fields(Read);
  return Make_Date_Time(P, Read.Pm);
}

Duration_Record Duration_Value(std::string_view Text) {
  const std::vector<Duration_Token> Tokens = Read_Duration_Tokens(Text);
  Duration_Record R;
  std::size_t I = 0;
  while (I < Tokens.size()) {
    const Duration_Token& Token = Tokens[I];
    if (Token.Unit != Duration_Unit::NUMBER) {
      ++I;  // a separator with no number before it adds nothing
      continue;
    }
    const Duration_Token& Next = Tokens[I + 1];  // the last token is never a number
    if (Next.Unit == Duration_Unit::NUMBER) {
      if (Token.Amount != 0) throw Constraint_Error();
      I += 2;
      continue;
    }
    Add_Amount(Next.Unit, Token.Amount, R);
    I += 2;
  }
  return R;
}

}  // namespace Date_Time
