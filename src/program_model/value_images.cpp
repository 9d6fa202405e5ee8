/*
 * Builds texts from elements, real numbers and durations. Reals are first written at their least
 * size by Put_Real and then padded, or refused, by Into_Field; Integer_Digits reads a digit count
 * out of an exponent image so that Real_Image can work out a width. Durations are written part by
 * part, and their fractions follow the tick rate, the one piece of state kept here.
 */
#include "program_model/value_images.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "asis/asis_text.h"
#include "program_model/ada_program.h"
#include "support/ada_attributes.h"
#include "support/exception_utilities.h"
#include "support/string_utilities.h"
#include "support/text_utilities.h"
#include "support/unix_support.h"

namespace Value_Images {
namespace {

std::int64_t ticks_override = 0;

std::int64_t Ticks() { return ticks_override != 0 ? ticks_override : Unix_Support::Ticks_Per_Second(); }

// The real-number text output's image of X with the least room: a fore part,
// '.', Aft digits and, when Exp > 0, 'E', the sign and at least Exp - 1
// exponent digits.
std::string Put_Real(double X, int Aft, int Exp) {
  const int aft = Aft < 1 ? 1 : Aft;
  char buffer[512];
  if (Exp <= 0) {
    std::snprintf(buffer, sizeof buffer, "%.*f", aft, X);
    return buffer;
  }
  std::snprintf(buffer, sizeof buffer, "%.*E", aft, X);
  std::string text = buffer;
  const std::size_t e = text.find('E');
  if (e == std::string::npos) return text;  // inf or nan
  const int exponent = std::atoi(text.c_str() + e + 1);
  std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  // printf writes at least two exponent digits, so the exponent is rebuilt at the asked size:
  // 1234.5 with Aft 2 gives 1.23E+03 when Exp is 3 and 1.23E+3 when Exp is 2. A longer exponent is
  // not cut.
  const std::size_t wanted = Exp - 1 > 1 ? static_cast<std::size_t>(Exp - 1) : 1;
  if (digits.size() < wanted) digits.insert(0, wanted - digits.size(), '0');
  return text.substr(0, e + 1) + (exponent < 0 ? "-" : "+") + digits;
}

std::string Into_Field(const std::string& text, int Width) {
  // A negative Width must be caught before the cast, which would turn it into a huge size.
  if (Width < 0 || text.size() > static_cast<std::size_t>(Width)) {
    throw Language_Exceptions::Layout_Error("real image does not fit its field");
  }
  return std::string(Width - text.size(), ' ') + text;
}

// The language's integer image without its leading blank.
std::string Digits(int Value) { return std::to_string(Value); }

}  // namespace

void Set_Ticks_Per_Second(std::int64_t Ticks) { ticks_override = Ticks; }

std::string Element_Text(Element E, int Max_Lines, bool Strip_Blanks, bool Join_Lines, bool Remove_Comments) {
  auto comments = [&](std::string_view t) -> std::string {
    return Remove_Comments ? std::string(Text_Utilities::Strip_Comment(t)) : std::string(t);
  };
  auto blanks = [&](std::string_view t) -> std::string {
    return Strip_Blanks ? std::string(Text_Utilities::Strip_Blanks(t)) : std::string(t);
  };
  // Is_Text_Available raises nothing (noexcept), whatever the element.
  const bool available = Asis_Text::Is_Text_Available(E);
  const std::string image = Ada_Program::Element_Image(E);
  const bool multi_line = image.find('\n') != std::string::npos;
  if (!available) {
    std::string text = comments(blanks(image));
    if (multi_line && Join_Lines) {
      for (char& c : text) {
        if (c == '\n') c = ' ';
      }
    }
    return text;
  }
  if (!multi_line) return comments(blanks(image));

  std::string buffer;
  int count = 0;
  for (Ada_Program::String_List lines = Ada_Program::Text_Lines(E); !lines.Done(); lines.Next()) {
    const std::string line = comments(lines.Value());
    if (Join_Lines) {
      buffer += ' ';
      buffer += std::string(Text_Utilities::Strip_Blanks(line));
    } else if (Strip_Blanks) {
      const int p = Text_Utilities::First_Non_Blank(line);
      buffer += line.substr(static_cast<std::size_t>(p / 2));
      buffer += '\n';
    } else {
      buffer += line;
      buffer += '\n';
    }
    // Counted before the test, so a Max_Lines of 0 or less never matches and all lines are taken.
    ++count;
    if (count == Max_Lines) break;
  }
  if (!Join_Lines) return buffer;
  // Joining puts a blank into a dotted name that runs over two lines: A. and B become A. B and
  // then A.B.
  buffer = Text_Utilities::Replace_String(buffer, ". ", ".", false);
  buffer = Text_Utilities::Replace_String(buffer, " .", ".", false);
  return String_Utilities::Trim(buffer, ' ');
}

std::string Justify(std::string_view Text, int Width, Justification Mode) {
  const int n = Width - static_cast<int>(Text.size()) > 0 ? Width - static_cast<int>(Text.size()) : 0;
  switch (Mode) {
    case Justification::LEFT_JUSTIFIED:
      return std::string(Text) + std::string(n, ' ');
    case Justification::RIGHT_JUSTIFIED:
      return std::string(n, ' ') + std::string(Text);
    case Justification::CENTERED:
      // An odd blank goes to the right: abc in Width 6 gets 1 before and 2 after.
      return std::string(n / 2, ' ') + std::string(Text) + std::string(n - n / 2, ' ');
  }
  return std::string(Text);
}

int Integer_Digits(double X) {
  const std::string text = Into_Field(Put_Real(X, 4, 3), 26);
  const std::size_t e = text.find('E');
  // 12.5 is written 1.2500E+01 and so has 2 digits; 0.05 has a negative exponent and counts its
  // single 0. Rounding comes first: 9.99996 becomes 1.0000E+01 and counts 2.
  const int exponent = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);
  return exponent < 0 ? 1 : exponent + 1;
}

std::string Real_Image(double X, int Aft, int Exp, int Width) {
  int width = Width;
  // Both sums leave one place for a minus sign. With Exp 0, -12.5 at Aft 1 takes 1 + 2 + 2 = 5;
  // with an exponent, Exp + 4 covers sign, digit, point, E, exponent sign and Exp - 1 digits.
  if (width == 0) width = Exp == 0 ? Aft + 2 + Integer_Digits(X) : Aft + Exp + 4;
  return Into_Field(Put_Real(X, Aft, Exp), width);
}

std::string Fraction_Image(int Milliseconds) {
  int value = Milliseconds;
  std::size_t digits = 3;
  if (Ticks() == 10) {
    value = Milliseconds / 100;
    digits = 1;
  } else if (Ticks() == 100) {
    value = Milliseconds / 10;
    digits = 2;
  }
  std::string text = std::to_string(value);
  // The value was cut, not rounded: 42 ms give 0 at 10 ticks, 04 at 100 and 042 otherwise. Without
  // the zeros in front, 42 ms would read as 420.
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  return text;
}

std::string Duration_Image(const Date_Time::Duration_Record& D, bool Long_Form) {
  if (Long_Form) {
    std::string text;
    // The image's leading blank follows the comma, so no blank is added here; a zero duration has
    // no part and gives an empty text.
    auto part = [&](const std::string& p) {
      if (!text.empty()) text += ",";
      text += p;
    };
    if (D.Days > 0) part(Ada_Attributes::Image(D.Days) + " days");
    if (D.Hours > 0) part(Ada_Attributes::Image(D.Hours) + " hours");
    if (D.Minutes > 0) part(Ada_Attributes::Image(D.Minutes) + " minutes");
    if (D.Seconds > 0) {
      if (D.Milliseconds == 0) {
        part(Ada_Attributes::Image(D.Seconds) + " seconds");
      } else {
        part(Ada_Attributes::Image(D.Seconds) + "." + Fraction_Image(D.Milliseconds) + " seconds");
      }
    } else if (D.Milliseconds > 0) {
      part(Ada_Attributes::Image(D.Milliseconds) + " milliseconds");
    }
    return text;
  }
  std::string text;
  bool earlier = false;
  auto field = [&](int value, bool blank_when_leading) {
    if (value == 0) {
      // Zero fields before the first nonzero one become three blanks, later ones 00:, so that
      // clocks line up. For 2 minutes 5 seconds, six blanks stand for days and hours, then the
      // minutes follow with their image's own blank.
      text += (blank_when_leading && !earlier) ? "   " : "00:";
      return;
    }
    earlier = true;
    if (value <= 9) {
      text += Ada_Attributes::Image(value) + ":";
    } else {
      text += Digits(value) + ":";
    }
  };
  field(D.Days, true);
  field(D.Hours, true);
  field(D.Minutes, true);
  if (D.Seconds == 0) {
    text += "00.";
  } else if (D.Seconds <= 9) {
    text += "0" + Digits(D.Seconds) + ".";
  } else {
    text += Digits(D.Seconds) + ".";
  }
  text += Fraction_Image(D.Milliseconds);
  return text;
}

std::string Duration_Image(Date_Time::Duration D, bool Long_Form) {
  return Duration_Image(Date_Time::Split_Duration(D), Long_Form);
}

}  // namespace Value_Images
