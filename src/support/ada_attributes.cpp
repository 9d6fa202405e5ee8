/*
 * Converts integers to text and text to integers. Reading is one left-to-right pass by a Scanner
 * that holds the text and a position: blanks, sign, number, optional base part, optional exponent,
 * blanks, end. Malformed text raises Constraint_Error as soon as it is met, while the range is
 * tested only once the whole text has proved well formed.
 */
#include "support/ada_attributes.h"

#include <limits>
#include <string_view>

#include "support/exception_utilities.h"

namespace Ada_Attributes {

std::string Image(std::int64_t Value) {
  std::string digits = std::to_string(Value);
  if (Value >= 0) digits.insert(digits.begin(), ' ');
  return digits;
}

namespace {

using Language_Exceptions::Constraint_Error;

// Above this the value is out of range whatever follows; scanning goes on
// only to check the syntax.
constexpr std::int64_t Saturation = std::int64_t{1} << 40;

[[noreturn]] void Bad_Value(std::string_view text) {
  throw Constraint_Error("bad input for 'Value: \"" + std::string(text) + "\"");
}

// The 99 for other characters exceeds every base up to 16, so the test d >= base in Numeral ends
// the digits there.
int Digit_Value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool At_End() const { return pos_ >= text_.size(); }
  char Peek() const { return At_End() ? '\0' : text_[pos_]; }
  void Skip() { ++pos_; }
  void Skip_Blanks() {
    while (!At_End() && text_[pos_] == ' ') ++pos_;
  }

  // digit {[_] digit}, digits below base; the value saturates.
  std::int64_t Numeral(int base) {
    std::int64_t value = 0;
    // True at the start and after an underscore, so "", "_1", "1__0" and "1_" are all refused.
    bool need_digit = true;
    while (!At_End()) {
      char c = text_[pos_];
      if (c == '_') {
        if (need_digit) Bad_Value(text_);
        need_digit = true;
        ++pos_;
        continue;
      }
      int d = Digit_Value(c);
      // In base 10 an 'E' counts as 14 and stops here, left for the exponent; in base 16 it is a
      // digit.
      if (d >= base) break;
      // value is at most 2**40 here, so one more step in base 16 stays far inside 64 bits.
      value = value * base + d;
      if (value > Saturation) value = Saturation;
      need_digit = false;
      ++pos_;
    }
    if (need_digit) Bad_Value(text_);
    return value;
  }

  std::string_view Text() const { return text_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

int Integer_Value(Ada_String_View Text) {
  Scanner s(Text.Chars());
  s.Skip_Blanks();
  bool negative = false;
  if (s.Peek() == '-' || s.Peek() == '+') {
    negative = s.Peek() == '-';
    s.Skip();
  }
  std::int64_t value = s.Numeral(10);
  int base = 10;
  if (s.Peek() == '#' || s.Peek() == ':') {
    char mark = s.Peek();
    // The number already read turns out to be the base: 16#FF# first gives 16, then 255 from the
    // digits between the marks.
    if (value < 2 || value > 16) Bad_Value(s.Text());
    base = static_cast<int>(value);
    s.Skip();
    value = s.Numeral(base);
    if (s.Peek() != mark) Bad_Value(s.Text());
    s.Skip();
  }
  if (s.Peek() == 'E' || s.Peek() == 'e') {
    s.Skip();
    if (s.Peek() == '+') s.Skip();
    std::int64_t exponent = s.Numeral(10);
    // Stopping at zero or saturation keeps a huge exponent such as 0E999999999 from looping that
    // many times. The power is of the base, so 2#1#E3 is 8.
    for (std::int64_t i = 0; i < exponent && value != 0 && value < Saturation; ++i) {
      value *= base;
    }
    if (value > Saturation) value = Saturation;
  }
  s.Skip_Blanks();
  if (!s.At_End()) Bad_Value(s.Text());
  // The sign is applied in 64 bits, so -2147483648 is accepted although 2147483648 is not.
  std::int64_t result = negative ? -value : value;
  if (result < std::numeric_limits<int>::min() || result > std::numeric_limits<int>::max()) {
    throw Constraint_Error("value out of range");
  }
  return static_cast<int>(result);
}

}  // namespace Ada_Attributes
