// Exact rational numbers, for the values of static real expressions (the
// language evaluates them exactly: 0.1 * 3 = 0.3), and the reading of
// numeric literals.
#pragma once

#include <string>
#include <string_view>

#include "asis/static/big_integer.h"

namespace Static_Values {

class Rational {
 public:
  Rational() = default;
  Rational(Big_Integer numerator);  // NOLINT: an integer is a rational
  Rational(std::int64_t numerator) : Rational(Big_Integer(numerator)) {}  // NOLINT
  // Raises std::domain_error for a zero denominator.
  Rational(Big_Integer numerator, Big_Integer denominator);

  const Big_Integer& Numerator() const { return numerator_; }
  // Always positive; 1 for an integer value.
  const Big_Integer& Denominator() const { return denominator_; }
  bool Is_Integer() const { return denominator_ == Big_Integer(1); }
  int Sign() const { return numerator_.Sign(); }

  // The nearest double (correctly rounded for values the double range holds;
  // infinity beyond it).
  double To_Double() const;
  // The value rounded to the nearest integer, halves away from zero (the
  // language's conversion of a real to an integer type).
  Big_Integer Round() const;
  // The value truncated toward zero.
  Big_Integer Truncate() const;

  // Ada text of the nearest double: the shortest decimal that reads back to
  // the same double, always with a point ("1.5", "-2.0", "1.0E-10",
  // "3.3333333333333331E-01" style where an exponent is needed).
  std::string Image() const;

  Rational operator-() const { return Rational(-numerator_, denominator_); }
  Rational Abs() const { return Rational(numerator_.Abs(), denominator_); }
  friend Rational operator+(const Rational& a, const Rational& b);
  friend Rational operator-(const Rational& a, const Rational& b);
  friend Rational operator*(const Rational& a, const Rational& b);
  // Raises std::domain_error for a zero divisor.
  friend Rational operator/(const Rational& a, const Rational& b);
  // Base ** Exponent; a negative exponent inverts (std::domain_error for a
  // zero base then).
  static Rational Power(const Rational& base, std::int64_t exponent);

  friend bool operator==(const Rational& a, const Rational& b) = default;
  friend std::strong_ordering operator<=>(const Rational& a, const Rational& b);

 private:
  Big_Integer numerator_;
  Big_Integer denominator_ = 1;
};

// A numeric literal read exactly: decimal ("1_000", "1.5E-3", "3E6") or based
// ("16#FF#", "2#1.1#E4", "16#0.FFFF_FF#E+32"); the exponent applies to the
// base. Is_Real tells a literal with a point (a real literal) from one
// without (an integer literal, whose exponent may not be negative).
struct Numeric_Literal {
  Rational value;
  bool is_real = false;
};
// Raises std::invalid_argument when Text is not a numeric literal (or is an
// integer literal with a negative exponent).
Numeric_Literal Read_Numeric_Literal(std::string_view text);

}  // namespace Static_Values
