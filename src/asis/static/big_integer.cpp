/*
 * Computes with integers of unlimited size, held as a sign and a vector of 32-bit limbs, least
 * significant first, with 64-bit intermediates to catch carries. Zero is the empty vector with a
 * clear sign, and a stored value has no zero limb at the top; comparison, bit length and the zero
 * test depend on that form. The signed operators choose the sign, leave the work to helpers on
 * magnitudes and then call Trim to restore the form. Quotient, remainder, modulus and greatest
 * common divisor all rest on Divide_Magnitude.
 */
#include "asis/static/big_integer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Static_Values {

namespace {

using Limbs = std::vector<std::uint32_t>;

int Digit_Value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // 99 exceeds every base From_Digits accepts, so its single test against the base also rejects
  // characters that are no digits.
  return 99;
}

// Magnitude * Factor + Addend, in place.
void Multiply_Add(Limbs& magnitude, std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (auto& limb : magnitude) {
    // Cannot overflow: (2**32 - 1)**2 plus a carry below 2**32 stays under 2**64.
    const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) magnitude.push_back(static_cast<std::uint32_t>(carry));
}

// Magnitude / Divisor in place; returns the remainder.
std::uint32_t Divide_Small(Limbs& magnitude, std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  for (std::size_t i = magnitude.size(); i-- > 0;) {
    // The remainder is below the divisor, so each quotient limb fits in 32 bits. Dividing 2**32,
    // limbs {0, 1}, by 10 gives 0 with 1 left for the top limb, then 429496729 with remainder 6.
    // The divisor must not be zero.
    const std::uint64_t current = (remainder << 32) | magnitude[i];
    magnitude[i] = static_cast<std::uint32_t>(current / divisor);
    remainder = current % divisor;
  }
  while (!magnitude.empty() && magnitude.back() == 0) magnitude.pop_back();
  return static_cast<std::uint32_t>(remainder);
}

// Needs a nonzero top limb. Limbs {0, 1} give 32 + 1 = 33 bits.
std::size_t Bit_Length(const Limbs& magnitude) {
  if (magnitude.empty()) return 0;
  std::size_t bits = (magnitude.size() - 1) * 32;
  for (std::uint32_t top = magnitude.back(); top != 0; top >>= 1) ++bits;
  return bits;
}

// The index is not checked and must lie below 32 times the number of limbs.
bool Bit(const Limbs& magnitude, std::size_t index) {
  return ((magnitude[index / 32] >> (index % 32)) & 1u) != 0;
}

}  // namespace

Big_Integer::Big_Integer(std::int64_t value) {
  negative_ = value < 0;
  // Magnitude without overflow for the most negative value.
  std::uint64_t m = negative_ ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
  while (m != 0) {
    magnitude_.push_back(static_cast<std::uint32_t>(m));
    m >>= 32;
  }
}

// Takes digits from the left, multiplying by the base each time: "1_0" in base 16 goes 1, then 1 *
// 16 + 0 = 16. Underscores are skipped wherever they stand, and a sign is rejected as a non-digit.
Big_Integer Big_Integer::From_Digits(std::string_view digits, int base) {
  if (base < 2 || base > 16) throw std::invalid_argument("base out of range");
  Big_Integer result;
  bool any = false;
  for (char c : digits) {
    if (c == '_') continue;
    const int d = Digit_Value(c);
    if (d >= base) throw std::invalid_argument("not a digit of the base");
    Multiply_Add(result.magnitude_, static_cast<std::uint32_t>(base), static_cast<std::uint32_t>(d));
    any = true;
  }
  // Tells "0", which is valid, from an empty text or one of underscores alone.
  if (!any) throw std::invalid_argument("no digits");
  result.Trim();
  return result;
}

std::size_t Big_Integer::Bit_Length() const { return Static_Values::Bit_Length(magnitude_); }

void Big_Integer::Trim() {
  while (!magnitude_.empty() && magnitude_.back() == 0) magnitude_.pop_back();
  if (magnitude_.empty()) negative_ = false;
}

std::optional<std::int64_t> Big_Integer::To_Int64() const {
  if (magnitude_.size() > 2) return std::nullopt;
  std::uint64_t m = 0;
  for (std::size_t i = magnitude_.size(); i-- > 0;) m = (m << 32) | magnitude_[i];
  if (!negative_) {
    if (m > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(m);
  }
  // The negative side reaches one further: a magnitude of 2**63 is accepted here and becomes
  // INT64_MIN.
  if (m > static_cast<std::uint64_t>(INT64_MAX) + 1) return std::nullopt;
  return static_cast<std::int64_t>(~m + 1);
}

double Big_Integer::To_Double() const {
  // Exact for magnitudes up to 2**53; beyond, the top 64 bits and a scale
  // round once more, which is close enough for the images of huge values.
  const std::size_t bits = Static_Values::Bit_Length(magnitude_);
  double result = 0.0;
  if (bits <= 64) {
    std::uint64_t m = 0;
    for (std::size_t i = magnitude_.size(); i-- > 0;) m = (m << 32) | magnitude_[i];
    result = static_cast<double>(m);
  } else {
    const std::size_t shift = bits - 64;
    std::uint64_t top = 0;
    for (std::size_t b = bits; b-- > shift;) top = (top << 1) | (Bit(magnitude_, b) ? 1u : 0u);
    // The cap keeps the conversion to int in range. A shift of 100000 already lies far beyond the
    // exponents of a double, so the result is infinite either way.
    result = std::ldexp(static_cast<double>(top), static_cast<int>(std::min<std::size_t>(shift, 100000)));
  }
  return negative_ ? -result : result;
}

std::string Big_Integer::Image() const {
  if (Is_Zero()) return "0";
  Limbs m = magnitude_;
  std::string digits;
  while (!m.empty()) {
    // Nine decimal digits at a time, since 10**9 is the largest power of ten that fits in a limb.
    std::uint32_t chunk = Divide_Small(m, 1000000000u);
    for (int i = 0; i < 9; ++i) {
      digits.push_back(static_cast<char>('0' + chunk % 10));
      chunk /= 10;
      // Only the last chunk may stop early; the others need their zeros. 1000000005 splits into 5,
      // written as nine digits, and then 1.
      if (m.empty() && chunk == 0) break;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  if (negative_) digits.push_back('-');
  std::reverse(digits.begin(), digits.end());
  return digits;
}

Big_Integer Big_Integer::operator-() const {
  Big_Integer r = *this;
  // Zero keeps a clear sign, or it would compare as less than an ordinary zero.
  if (!r.Is_Zero()) r.negative_ = !r.negative_;
  return r;
}

Big_Integer Big_Integer::Abs() const {
  Big_Integer r = *this;
  r.negative_ = false;
  return r;
}

// Both magnitudes must be trimmed, because the one with more limbs is taken as greater unseen.
int Big_Integer::Compare_Magnitude(const Limbs& a, const Limbs& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

Limbs Big_Integer::Add_Magnitude(const Limbs& a, const Limbs& b) {
  // One limb more than the longer operand, for the last carry. It often stays zero, and the caller
  // trims it.
  Limbs r(std::max(a.size(), b.size()) + 1, 0);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < r.size(); ++i) {
    const std::uint64_t s = carry + (i < a.size() ? a[i] : 0u) + (i < b.size() ? b[i] : 0u);
    r[i] = static_cast<std::uint32_t>(s);
    carry = s >> 32;
  }
  return r;
}

// Requires a >= b; a borrow left at the end would be lost. For {0, 1} - {1} the low limb borrows
// and becomes 2**32 - 1, the high one becomes 0, and the caller trims it.
Limbs Big_Integer::Subtract_Magnitude(const Limbs& a, const Limbs& b) {
  Limbs r(a.size(), 0);
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::int64_t d = static_cast<std::int64_t>(a[i]) - (i < b.size() ? b[i] : 0u) - borrow;
    borrow = d < 0 ? 1 : 0;
    if (d < 0) d += (static_cast<std::int64_t>(1) << 32);
    r[i] = static_cast<std::uint32_t>(d);
  }
  return r;
}

// With unlike signs the smaller magnitude is taken from the larger, whose sign wins: 5 + (-7)
// gives 7 - 5 = 2 with the sign of b, so -2. Equal magnitudes leave zero, whose sign Trim clears.
Big_Integer operator+(const Big_Integer& a, const Big_Integer& b) {
  Big_Integer r;
  if (a.negative_ == b.negative_) {
    r.magnitude_ = Big_Integer::Add_Magnitude(a.magnitude_, b.magnitude_);
    r.negative_ = a.negative_;
  } else if (Big_Integer::Compare_Magnitude(a.magnitude_, b.magnitude_) >= 0) {
    r.magnitude_ = Big_Integer::Subtract_Magnitude(a.magnitude_, b.magnitude_);
    r.negative_ = a.negative_;
  } else {
    r.magnitude_ = Big_Integer::Subtract_Magnitude(b.magnitude_, a.magnitude_);
    r.negative_ = b.negative_;
  }
  r.Trim();
  return r;
}

Big_Integer operator-(const Big_Integer& a, const Big_Integer& b) { return a + (-b); }

Big_Integer operator*(const Big_Integer& a, const Big_Integer& b) {
  Big_Integer r;
  if (a.Is_Zero() || b.Is_Zero()) return r;
  r.magnitude_.assign(a.magnitude_.size() + b.magnitude_.size(), 0);
  for (std::size_t i = 0; i < a.magnitude_.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.magnitude_.size(); ++j) {
      const std::uint64_t t =
          static_cast<std::uint64_t>(a.magnitude_[i]) * b.magnitude_[j] + r.magnitude_[i + j] + carry;
      // The sum is at most (2**32 - 1)**2 + 2 * (2**32 - 1) = 2**64 - 1, so it just fits.
      r.magnitude_[i + j] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    // The first limb past this row. Earlier rows have not reached it, so it is still zero and
    // takes the carry whole.
    std::size_t k = i + b.magnitude_.size();
    while (carry != 0) {
      const std::uint64_t t = static_cast<std::uint64_t>(r.magnitude_[k]) + carry;
      r.magnitude_[k] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
      ++k;
    }
  }
  r.negative_ = a.negative_ != b.negative_;
  r.Trim();
  return r;
}

// Both results are cleared before a and b are read, so they must be other objects than the
// operands. They come back trimmed, with the quotient rounded down.
void Big_Integer::Divide_Magnitude(const Limbs& a, const Limbs& b, Limbs& quotient, Limbs& remainder) {
  if (b.empty()) throw std::domain_error("division by zero");
  quotient.clear();
  remainder.clear();
  if (Compare_Magnitude(a, b) < 0) {
    remainder = a;
    return;
  }
  if (b.size() == 1) {
    quotient = a;
    const std::uint32_t r = Divide_Small(quotient, b[0]);
    if (r != 0) remainder.push_back(r);
    return;
  }
  // Shift and subtract, one bit at a time: the values of source programs are
  // a few hundred bits at most.
  const std::size_t bits = Static_Values::Bit_Length(a);
  quotient.assign(a.size(), 0);
  for (std::size_t i = bits; i-- > 0;) {
    // remainder = remainder * 2 + bit i of a
    std::uint32_t carry = Bit(a, i) ? 1u : 0u;
    for (auto& limb : remainder) {
      const std::uint32_t next = limb >> 31;
      limb = (limb << 1) | carry;
      carry = next;
    }
    if (carry != 0) remainder.push_back(carry);
    if (Compare_Magnitude(remainder, b) >= 0) {
      // The remainder was below b before doubling, so it is now below 2 * b and one subtraction is
      // enough. For 2**33 by 2**32 + 1 this happens only at bit 0, leaving 2**32 - 1.
      remainder = Subtract_Magnitude(remainder, b);
      while (!remainder.empty() && remainder.back() == 0) remainder.pop_back();
      quotient[i / 32] |= 1u << (i % 32);
    }
  }
  while (!quotient.empty() && quotient.back() == 0) quotient.pop_back();
}

// Rounds toward zero, as the sign is applied after dividing magnitudes: -7 / 2 is -3.
Big_Integer operator/(const Big_Integer& a, const Big_Integer& b) {
  Big_Integer q;
  Big_Integer r;
  Big_Integer::Divide_Magnitude(a.magnitude_, b.magnitude_, q.magnitude_, r.magnitude_);
  q.negative_ = a.negative_ != b.negative_;
  q.Trim();
  return q;
}

// The result has the sign of the dividend, matching the rounding of the quotient: Rem (-7, 2) is
// -1.
Big_Integer Big_Integer::Rem(const Big_Integer& a, const Big_Integer& b) {
  Big_Integer q;
  Big_Integer r;
  Divide_Magnitude(a.magnitude_, b.magnitude_, q.magnitude_, r.magnitude_);
  r.negative_ = a.negative_;
  r.Trim();
  return r;
}

Big_Integer Big_Integer::Mod(const Big_Integer& a, const Big_Integer& b) {
  Big_Integer r = Rem(a, b);
  // Moves a nonzero remainder to the sign of the divisor: Mod (-7, 3) goes from -1 to 2, and Mod
  // (7, -3) from 1 to -2.
  if (!r.Is_Zero() && r.negative_ != b.negative_) r += b;
  return r;
}

// Squares once per bit of the exponent and multiplies in the squares whose bit is set: 3**5 is 3 *
// 81 = 243. Exponent 0 gives 1 for any base, zero included.
Big_Integer Big_Integer::Power(const Big_Integer& base, std::int64_t exponent) {
  if (exponent < 0) throw std::domain_error("negative exponent");
  Big_Integer result = 1;
  Big_Integer square = base;
  while (exponent > 0) {
    if ((exponent & 1) != 0) result *= square;
    exponent >>= 1;
    // Skipped after the last bit, where the largest square of all would go unused.
    if (exponent > 0) square *= square;
  }
  return result;
}

// Euclid's algorithm on absolute values, so the result is never negative: (12, 18) goes to (18,
// 12), (12, 6), (6, 0) and gives 6. If one argument is zero the result is the other's absolute
// value.
Big_Integer Big_Integer::Gcd(Big_Integer a, Big_Integer b) {
  a = a.Abs();
  b = b.Abs();
  while (!b.Is_Zero()) {
    Big_Integer r = Rem(a, b);
    a = std::move(b);
    b = std::move(r);
  }
  return a;
}

std::strong_ordering operator<=>(const Big_Integer& a, const Big_Integer& b) {
  if (a.negative_ != b.negative_) return a.negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
  const int c = Big_Integer::Compare_Magnitude(a.magnitude_, b.magnitude_);
  // Among negatives the larger magnitude is the smaller value, so -5 sorts before -3.
  const int signed_c = a.negative_ ? -c : c;
  return signed_c < 0 ? std::strong_ordering::less
                      : (signed_c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

}  // namespace Static_Values
