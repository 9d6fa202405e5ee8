/*
 * Formats durations and real numbers as text for reports. Duration_Image builds either words or
 * fixed-width clock fields, taking the fraction of a second from Fraction_Image. Real_Image lets
 * the C library round and print the number, then reshapes the exponent and pads on the left, with
 * Integer_Digits supplying the width when the caller gives none. The functions keep no state
 * between calls.
 */
#include "logging/report_sources.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/ada_attributes.h"
#include "support/exception_utilities.h"
#include "support/unix_support.h"

namespace Report_Sources {

namespace {

// Milliseconds with as many digits as the clock ticks allow: one digit at 10
// ticks per second, two at 100, three otherwise.
std::string Fraction_Image(int Milliseconds) {
  std::int64_t rate = Unix_Support::Ticks_Per_Second();
  char buffer[16];
  // Whole seconds are dropped so the result fits its digits. The digits are cut, not rounded: 987
  // gives "98" at 100 ticks.
  Milliseconds = Milliseconds < 0 ? 0 : Milliseconds % 1000;
  if (rate == 10) {
    std::snprintf(buffer, sizeof buffer, "%01d", Milliseconds / 100);
  } else if (rate == 100) {
    std::snprintf(buffer, sizeof buffer, "%02d", Milliseconds / 10);
  } else {
    std::snprintf(buffer, sizeof buffer, "%03d", Milliseconds);
  }
  return buffer;
}

// A clock field of days, hours or minutes followed by ":".
std::string Clock_Field(int Value) {
  // The image of a positive number starts with a blank, so 5 takes as much room as 12.
  if (Value >= 1 && Value <= 9) return Ada_Attributes::Image(Value) + ":";
  return std::to_string(Value) + ":";
}

// The decimal exponent of X as the text output writes it with Aft 4.
int Decimal_Exponent(double X) {
  char buffer[64];
  // Taken after rounding, so 9.99999 counts as 10 and has exponent 1.
  std::snprintf(buffer, sizeof buffer, "%.4E", X);
  const char* e = std::strchr(buffer, 'E');
  return e == nullptr ? 0 : std::atoi(e + 1);
}

// Numbers below 1 still need the digit 0: 0.05 gives 1 and 250.0 gives 3.
int Integer_Digits(double X) {
  int exponent = Decimal_Exponent(X);
  return exponent < 0 ? 1 : exponent + 1;
}

}  // namespace

std::string Duration_Image(const Date_Time::Duration_Record& D, bool Long_Form) {
  using Ada_Attributes::Image;
  std::string result;
  if (Long_Form) {
    auto part = [&result](const std::string& text) {
      if (!result.empty()) result += ",";
      result += text;
    };
    if (D.Days > 0) part(Image(D.Days) + " days");
    if (D.Hours > 0) part(Image(D.Hours) + " hours");
    if (D.Minutes > 0) part(Image(D.Minutes) + " minutes");
    if (D.Seconds > 0) {
      if (D.Milliseconds == 0) {
        part(Image(D.Seconds) + " seconds");
      } else {
        part(Image(D.Seconds) + "." + Fraction_Image(D.Milliseconds) + " seconds");
      }
    } else if (D.Milliseconds > 0) {
      part(Image(D.Milliseconds) + " milliseconds");
    }
    return result;
  }
  // Leading zero fields stay blank, but after a non-zero field they print as "00:", so 1 day and 5
  // minutes starts " 1:00: 5:".
  bool earlier = D.Days != 0;
  result += D.Days == 0 ? std::string("   ") : Clock_Field(D.Days);
  for (int value : {D.Hours, D.Minutes}) {
    if (value == 0) {
      result += earlier ? "00:" : "   ";
    } else {
      result += Clock_Field(value);
      earlier = true;
    }
  }
  if (D.Seconds == 0) {
    result += "00.";
  } else if (D.Seconds <= 9) {
    result += "0" + std::to_string(D.Seconds) + ".";
  } else {
    result += std::to_string(D.Seconds) + ".";
  }
  result += Fraction_Image(D.Milliseconds);
  return result;
}

std::string Real_Image(double X, int Aft, int Exp, int Width) {
  if (Aft < 1) Aft = 1;
  std::string text;
  char buffer[128];
  if (Exp <= 0) {
    std::snprintf(buffer, sizeof buffer, "%.*f", Aft, X);
    text = buffer;
  } else {
    std::snprintf(buffer, sizeof buffer, "%.*E", Aft, X);
    std::string mantissa(buffer);
    std::size_t e = mantissa.find('E');
    int exponent = std::atoi(mantissa.c_str() + e + 1);
    // Padded without its sign, so the zeros follow the sign: exponent 5 with Exp 3 gives "E+05".
    std::string digits = std::to_string(std::abs(exponent));
    while (static_cast<int>(digits.size()) < Exp - 1) digits.insert(0, "0");
    text = mantissa.substr(0, e) + "E" + (exponent < 0 ? "-" : "+") + digits;
  }
  int field = Width;
  // For 250.0 with Aft 2 and Exp 0 the field is 7, one blank more than the text, which leaves room
  // for a sign.
  if (field == 0) field = Exp == 0 ? Aft + 2 + Integer_Digits(X) : Aft + Exp + 4;
  // Also keeps the subtraction below from wrapping around.
  if (static_cast<int>(text.size()) > field) throw Language_Exceptions::Layout_Error();
  return std::string(static_cast<std::size_t>(field) - text.size(), ' ') + text;
}

}  // namespace Report_Sources
