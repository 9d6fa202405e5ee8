/*
 * Keeps exact fractions of big integers, does arithmetic on them, turns them into doubles and
 * text, and reads numeric literals into them. The operators build their results through the
 * two-argument constructor, which brings them to one normal form: lowest terms, positive
 * denominator, zero as 0/1. Equality, ordering, truncation and rounding lean on that form.
 * Precision is lost only in To_Double, and in Image for values whose double is finite; everything
 * else stays exact.
 */
#include "asis/static/rational.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace Static_Values {

namespace {

Big_Integer Power_Of_Two(std::size_t exponent) {
  return Big_Integer::Power(Big_Integer(2), static_cast<std::int64_t>(exponent));
}

}  // namespace

Rational::Rational(Big_Integer numerator) : numerator_(std::move(numerator)) {}

// Brings the fraction to normal form: 6/-4 first becomes -6/4 and then, divided by the common
// divisor 2, -3/2. The defaulted equality compares the two fields one by one, so two equal values
// stored in different forms would compare unequal.
Rational::Rational(Big_Integer numerator, Big_Integer denominator) {
  if (denominator.Is_Zero()) throw std::domain_error("division by zero");
  if (denominator.Is_Negative()) {
    numerator = -numerator;
    denominator = -denominator;
  }
  const Big_Integer g = Big_Integer::Gcd(numerator, denominator);
  if (!g.Is_Zero() && g != Big_Integer(1)) {
    numerator = numerator / g;
    denominator = denominator / g;
  }
  numerator_ = std::move(numerator);
  denominator_ = numerator_.Is_Zero() ? Big_Integer(1) : std::move(denominator);
}

Rational operator+(const Rational& a, const Rational& b) {
  return Rational(a.numerator_ * b.denominator_ + b.numerator_ * a.denominator_, a.denominator_ * b.denominator_);
}

Rational operator-(const Rational& a, const Rational& b) { return a + (-b); }

Rational operator*(const Rational& a, const Rational& b) {
  return Rational(a.numerator_ * b.numerator_, a.denominator_ * b.denominator_);
}

// A negative divisor puts its sign into the new denominator, and the constructor moves it up:
// (1/2) / (-3/4) gives 4/-6, stored as -2/3.
Rational operator/(const Rational& a, const Rational& b) {
  if (b.numerator_.Is_Zero()) throw std::domain_error("division by zero");
  return Rational(a.numerator_ * b.denominator_, a.denominator_ * b.numerator_);
}

// Raises both parts separately, and swaps them for a negative exponent: (-2/3) ** -3 gives 27/-8,
// which the constructor turns into -27/8.
Rational Rational::Power(const Rational& base, std::int64_t exponent) {
  if (exponent >= 0) {
    return Rational(Big_Integer::Power(base.numerator_, exponent), Big_Integer::Power(base.denominator_, exponent));
  }
  if (base.numerator_.Is_Zero()) throw std::domain_error("zero to a negative power");
  return Rational(Big_Integer::Power(base.denominator_, -exponent), Big_Integer::Power(base.numerator_, -exponent));
}

// Cross-multiplying keeps the order only because both denominators are positive: 1/3 against 2/5
// compares 5 with 6.
std::strong_ordering operator<=>(const Rational& a, const Rational& b) {
  return a.numerator_ * b.denominator_ <=> b.numerator_ * a.denominator_;
}

Big_Integer Rational::Truncate() const { return numerator_ / denominator_; }

Big_Integer Rational::Round() const {
  // floor(|x| + 1/2) with the sign put back.
  const Big_Integer twice = numerator_.Abs() * Big_Integer(2) + denominator_;
  // Working on the absolute value makes the truncating division a floor. For -5/2, twice is 10 + 2
  // = 12 and 12 / 4 = 3, so the result is -3; for 7/3, 17 / 6 gives 2.
  const Big_Integer magnitude = twice / (denominator_ * Big_Integer(2));
  return numerator_.Is_Negative() ? -magnitude : magnitude;
}

double Rational::To_Double() const {
  if (numerator_.Is_Zero()) return 0.0;
  // q = floor(|n| * 2**s / d) with 63 or 64 bits, and whether anything was
  // cut off; then round q to 53 bits, halves to even.
  const Big_Integer magnitude = numerator_.Abs();
  // A numerator of a bits over a denominator of b bits lies between 2**(a-b-1) and 2**(a-b+1), so
  // this shift puts the quotient between 2**62 and 2**64. For 1/3 the lengths are 1 and 2, the
  // shift is 64, and 2**64 / 3 has 63 bits.
  const long shift = 63 - (static_cast<long>(magnitude.Bit_Length()) - static_cast<long>(denominator_.Bit_Length()));
  Big_Integer scaled_n = magnitude;
  Big_Integer scaled_d = denominator_;
  // A negative shift scales the denominator instead of dividing the numerator, so no bits are lost
  // before the remainder is examined.
  if (shift >= 0) {
    scaled_n *= Power_Of_Two(static_cast<std::size_t>(shift));
  } else {
    scaled_d *= Power_Of_Two(static_cast<std::size_t>(-shift));
  }
  const Big_Integer q_big = scaled_n / scaled_d;
  const bool sticky = !Big_Integer::Rem(scaled_n, scaled_d).Is_Zero();
  std::uint64_t q = 0;
  if (auto v = q_big.To_Int64()) {
    q = static_cast<std::uint64_t>(*v);
  } else {
    // 64 bits exactly: take it in two halves.
    const Big_Integer high = q_big / Power_Of_Two(32);
    const Big_Integer low = Big_Integer::Rem(q_big, Power_Of_Two(32));
    q = (static_cast<std::uint64_t>(*high.To_Int64()) << 32) | static_cast<std::uint64_t>(*low.To_Int64());
  }
  int bits = 0;
  for (std::uint64_t t = q; t != 0; t >>= 1) ++bits;
  // With 63 or 64 bits in q, drop is 10 or 11, so the shifts below are never by zero or by a
  // negative count.
  const int drop = bits - 53;
  std::uint64_t mantissa = q >> drop;
  const std::uint64_t rest = q & ((std::uint64_t{1} << drop) - 1);
  const std::uint64_t half = std::uint64_t{1} << (drop - 1);
  // On an exact half in q, sticky shows that the true value lies above the half and must go up;
  // without it the even rule decides. A carry to 2**53 is harmless, since a double holds that
  // number exactly.
  if (rest > half || (rest == half && (sticky || (mantissa & 1) != 0))) ++mantissa;
  const double result = std::ldexp(static_cast<double>(mantissa), drop - static_cast<int>(shift));
  return numerator_.Is_Negative() ? -result : result;
}

std::string Rational::Image() const {
  const double d = To_Double();
  // When the double is infinite there are no digits to print, so the exact value rounded to an
  // integer is written out in full.
  if (!std::isfinite(d)) return Round().Image() + ".0";
  char buffer[64];
  // Tries one significant digit, then two, and stops at the first text that reads back as d.
  // Seventeen digits are enough for any IEEE double, so the last attempt succeeds at the latest.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*E", precision - 1, d);
    if (std::strtod(buffer, nullptr) == d) break;
  }
  // buffer: [-]D[.DDD]E[+-]XX; make the mantissa hold a point and drop a
  // zero exponent.
  std::string text = buffer;
  const auto e = text.find('E');
  std::string mantissa = text.substr(0, e);
  const int exponent = std::atoi(text.c_str() + e + 1);
  if (mantissa.find('.') == std::string::npos) mantissa += ".0";
  if (exponent == 0) return mantissa;
  if (exponent > 0 && exponent < 16) {
    // Plain decimal when it is short: 1.5E+01 -> 15.0.
    std::string digits;
    const bool negative = mantissa[0] == '-';
    for (char c : mantissa) {
      if (c >= '0' && c <= '9') digits += c;
    }
    // Digits that end before the point are padded with zeros: 1.25E+03 has the digits 125, which
    // become 1250 and then 1250.0. Longer ones are split below: 1.2345E+02 becomes 123.45.
    if (static_cast<int>(digits.size()) <= exponent + 1) {
      digits.append(static_cast<std::size_t>(exponent + 1) - digits.size(), '0');
      std::string fraction = digits.substr(static_cast<std::size_t>(exponent) + 1);
      if (fraction.empty()) fraction = "0";
      return (negative ? "-" : "") + digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." + fraction;
    }
    std::string whole = digits.substr(0, static_cast<std::size_t>(exponent) + 1);
    return (negative ? "-" : "") + whole + "." + digits.substr(static_cast<std::size_t>(exponent) + 1);
  }
  char exponent_text[16];
  std::snprintf(exponent_text, sizeof exponent_text, "E%+03d", exponent);
  return mantissa + exponent_text;
}

// Cuts the text into base, digits and exponent, then builds one integer and a scale. For 2#1.1#E4
// the mantissa is 1 * 2 + 1 = 3 and the scale 2, so 3/2 * 2**4 gives 24.
Numeric_Literal Read_Numeric_Literal(std::string_view text) {
  Numeric_Literal result;
  int base = 10;
  std::string_view digits = text;
  std::string_view exponent_text;
  // The based form must be looked for before an exponent, because E is itself a digit in base 16,
  // as in 16#E#E1. The closing mark must be the same character as the opening one.
  const auto hash = text.find_first_of("#:");
  if (hash != std::string_view::npos) {
    const char mark = text[hash];
    const auto close = text.find(mark, hash + 1);
    if (close == std::string_view::npos) throw std::invalid_argument("unterminated based literal");
    const Big_Integer b = Big_Integer::From_Digits(text.substr(0, hash));
    const auto b64 = b.To_Int64();
    if (!b64 || *b64 < 2 || *b64 > 16) throw std::invalid_argument("base out of range");
    base = static_cast<int>(*b64);
    digits = text.substr(hash + 1, close - hash - 1);
    exponent_text = text.substr(close + 1);
    if (!exponent_text.empty() && exponent_text[0] != 'E' && exponent_text[0] != 'e') {
      throw std::invalid_argument("text after a based literal");
    }
  } else {
    const auto e = text.find_first_of("Ee");
    if (e != std::string_view::npos) {
      digits = text.substr(0, e);
      exponent_text = text.substr(e);
    }
  }
  std::string_view whole = digits;
  std::string_view fraction;
  const auto point = digits.find('.');
  if (point != std::string_view::npos) {
    result.is_real = true;
    whole = digits.substr(0, point);
    fraction = digits.substr(point + 1);
    if (fraction.empty()) throw std::invalid_argument("no digits after the point");
  }
  Big_Integer mantissa = Big_Integer::From_Digits(whole, base);
  Big_Integer scale = 1;
  if (!fraction.empty()) {
    std::size_t count = 0;
    // Underscores hold no place, so they must not enter the power of the base: 0.2_5 counts two
    // digits and is scaled by 100.
    for (char c : fraction) {
      if (c != '_') ++count;
    }
    mantissa = mantissa * Big_Integer::Power(Big_Integer(base), static_cast<std::int64_t>(count)) +
               Big_Integer::From_Digits(fraction, base);
    scale = Big_Integer::Power(Big_Integer(base), static_cast<std::int64_t>(count));
  }
  Rational value(mantissa, scale);
  if (!exponent_text.empty()) {
    std::string_view e = exponent_text.substr(1);
    bool negative = false;
    if (!e.empty() && (e[0] == '+' || e[0] == '-')) {
      negative = e[0] == '-';
      e.remove_prefix(1);
    }
    const auto exponent = Big_Integer::From_Digits(e).To_Int64();
    // The exponent is decimal whatever the base. The limit also bounds the size of the power built
    // below, which is computed in full.
    if (!exponent || *exponent > 100000) throw std::invalid_argument("exponent out of range");
    // The sign as written decides, so an integer literal ending in E-0 is refused too.
    if (negative && !result.is_real) throw std::invalid_argument("negative exponent in an integer literal");
    value = value * Rational::Power(Rational(base), negative ? -*exponent : *exponent);
  }
  result.value = value;
  return result;
}

}  // namespace Static_Values
