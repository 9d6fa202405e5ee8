// Integers of any size, for the values of static expressions: the language
// evaluates universal_integer expressions exactly, whatever their size
// (2 ** 64, Long_Long_Integer'Last + 1), and reduces them only when a value
// is given to a type.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Static_Values {

class Big_Integer {
 public:
  Big_Integer() = default;
  Big_Integer(std::int64_t value);  // NOLINT: converts like a literal

  // Reads digits (and underscores, which are skipped) in Base (2 .. 16);
  // raises std::invalid_argument on any other character or an empty text.
  static Big_Integer From_Digits(std::string_view digits, int base = 10);

  bool Is_Zero() const { return magnitude_.empty(); }
  bool Is_Negative() const { return negative_; }
  int Sign() const { return Is_Zero() ? 0 : (negative_ ? -1 : 1); }
  // Bits of the magnitude (0 for zero).
  std::size_t Bit_Length() const;

  // The value as a 64-bit integer; nullopt when it does not fit.
  std::optional<std::int64_t> To_Int64() const;
  // The nearest double (infinity beyond the double range).
  double To_Double() const;
  // Decimal text, "-" before a negative value.
  std::string Image() const;

  Big_Integer operator-() const;
  Big_Integer Abs() const;
  friend Big_Integer operator+(const Big_Integer& a, const Big_Integer& b);
  friend Big_Integer operator-(const Big_Integer& a, const Big_Integer& b);
  friend Big_Integer operator*(const Big_Integer& a, const Big_Integer& b);
  // Division truncating toward zero, and its remainder (sign of the
  // dividend), as the language's / and rem; both raise std::domain_error for
  // a zero divisor.
  friend Big_Integer operator/(const Big_Integer& a, const Big_Integer& b);
  static Big_Integer Rem(const Big_Integer& a, const Big_Integer& b);
  // The language's mod: the sign of the divisor.
  static Big_Integer Mod(const Big_Integer& a, const Big_Integer& b);
  // Base ** Exponent for a natural exponent (std::domain_error when negative).
  static Big_Integer Power(const Big_Integer& base, std::int64_t exponent);
  static Big_Integer Gcd(Big_Integer a, Big_Integer b);

  Big_Integer& operator+=(const Big_Integer& b) { return *this = *this + b; }
  Big_Integer& operator-=(const Big_Integer& b) { return *this = *this - b; }
  Big_Integer& operator*=(const Big_Integer& b) { return *this = *this * b; }

  friend bool operator==(const Big_Integer& a, const Big_Integer& b) = default;
  friend std::strong_ordering operator<=>(const Big_Integer& a, const Big_Integer& b);

 private:
  // Magnitude in base 2**32, least significant limb first, no leading zero
  // limbs; zero is the empty vector and never negative.
  std::vector<std::uint32_t> magnitude_;
  bool negative_ = false;

  void Trim();
  static int Compare_Magnitude(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b);
  static std::vector<std::uint32_t> Add_Magnitude(const std::vector<std::uint32_t>& a,
                                                  const std::vector<std::uint32_t>& b);
  // a - b for |a| >= |b|.
  static std::vector<std::uint32_t> Subtract_Magnitude(const std::vector<std::uint32_t>& a,
                                                       const std::vector<std::uint32_t>& b);
  static void Divide_Magnitude(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                               std::vector<std::uint32_t>& quotient, std::vector<std::uint32_t>& remainder);
};

}  // namespace Static_Values
