/*
 * Checks arbitrary-size integers, exact rationals and the reading of Ada numeric literals against
 * results written out in the tests. A rational hands back its numerator and denominator as big
 * integers, and a literal is read into a rational plus a flag that tells real from integer, so a
 * fault in the integers can show in the later tests too. Bad input is expected to throw:
 * domain_error for undefined arithmetic, invalid_argument for malformed text.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "asis/static/big_integer.h"
#include "asis/static/rational.h"

namespace {

using Static_Values::Big_Integer;
using Static_Values::Rational;
using Static_Values::Read_Numeric_Literal;

// The sign is cut off here and applied by negation, so From_Digits sees digits alone. The empty
// check comes first because indexing an empty view is undefined.
Big_Integer Big(std::string_view digits) {
  if (!digits.empty() && digits[0] == '-') return -Big_Integer::From_Digits(digits.substr(1));
  return Big_Integer::From_Digits(digits);
}

TEST(BigInteger, ArithmeticBeyondSixtyFourBits) {
  struct Case {
    std::string_view expression;
    Big_Integer value;
    std::string_view image;
  };
  // 2**64 needs 65 bits, so the cases built on it cannot be held in one 64-bit word.
  const Big_Integer two64 = Big_Integer::Power(2, 64);
  const Case cases[] = {
      {"2**64", two64, "18446744073709551616"},
      {"2**64 - 1", two64 - 1, "18446744073709551615"},
      {"-(2**63)", -Big_Integer::Power(2, 63), "-9223372036854775808"},
      {"2**100 / 2**40", Big_Integer::Power(2, 100) / Big_Integer::Power(2, 40), "1152921504606846976"},
      {"(2**64+5) rem 2**32", Big_Integer::Rem(two64 + 5, Big_Integer::Power(2, 32)), "5"},
      {"10**30 * -10**30", Big_Integer::Power(10, 30) * -Big_Integer::Power(10, 30),
       "-1000000000000000000000000000000000000000000000000000000000000"},
      {"int64 min", Big_Integer(INT64_MIN), "-9223372036854775808"},
      {"0", Big_Integer(0), "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.Image(), c.image) << c.expression;
  EXPECT_EQ(Big("123456789012345678901234567890").Image(), "123456789012345678901234567890");
  EXPECT_EQ(Big("-1000000000").Image(), "-1000000000");
  // The magnitude of INT64_MIN is 2**63, one more than INT64_MAX, so the range check has to differ
  // by sign. One step outside either end gives an empty optional, not a wrapped value.
  EXPECT_EQ(Big_Integer(INT64_MIN).To_Int64(), INT64_MIN);
  EXPECT_FALSE((Big_Integer(INT64_MAX) + 1).To_Int64().has_value());
  EXPECT_FALSE((Big_Integer(INT64_MIN) - 1).To_Int64().has_value());
  EXPECT_LT(-two64, Big_Integer(-1));
  EXPECT_GT(two64, Big_Integer(INT64_MAX));
}

TEST(BigInteger, DivisionRemainderAndModulusFollowTheLanguage) {
  struct Case {
    std::int64_t left, right, quotient, remainder, modulus;
  };
  // Division truncates toward zero, rem takes the sign of the left operand and mod that of the
  // right. For 7 and -3 the quotient is -2 and the remainder 7 - 6 = 1; the signs differ, so mod
  // is 1 + (-3) = -2. A zero remainder, as for -6 and 3, gets no such correction.
  const Case cases[] = {
      {-7, 3, -2, -1, 2}, {7, -3, -2, 1, -2}, {-7, -3, 2, -1, -1}, {7, 3, 2, 1, 1}, {-6, 3, -2, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Big_Integer(c.left) / Big_Integer(c.right), Big_Integer(c.quotient)) << c.left << "/" << c.right;
    EXPECT_EQ(Big_Integer::Rem(c.left, c.right), Big_Integer(c.remainder)) << c.left << " rem " << c.right;
    EXPECT_EQ(Big_Integer::Mod(c.left, c.right), Big_Integer(c.modulus)) << c.left << " mod " << c.right;
  }
  // Multi-limb divisor.
  const Big_Integer big = Big("340282366920938463463374607431768211457");  // 2**128 + 1
  EXPECT_EQ((big / Big_Integer::Power(2, 64)).Image(), "18446744073709551616");
  EXPECT_EQ(Big_Integer::Rem(big, Big_Integer::Power(2, 64)).Image(), "1");
  EXPECT_THROW((void)(Big_Integer(1) / Big_Integer(0)), std::domain_error);
  EXPECT_THROW((void)Big_Integer::Power(2, -1), std::domain_error);
  EXPECT_THROW((void)Big_Integer::From_Digits("12A"), std::invalid_argument);
}

TEST(Rational, ExactArithmeticAndRounding) {
  const Rational tenth(1, 10);
  EXPECT_EQ(tenth * Rational(3), Rational(3, 10));  // no binary rounding
  // Equal values compare equal however they are written: 6/-4 is reduced by 2 and its sign moves
  // to the numerator, giving -3/2.
  EXPECT_EQ(Rational(6, -4), Rational(-3, 2));
  EXPECT_EQ(Rational(-3, 2).Numerator(), Big_Integer(-3));
  EXPECT_EQ(Rational(-3, 2).Denominator(), Big_Integer(2));
  // A negative exponent inverts the result here, while the integer Power throws for one.
  EXPECT_EQ(Rational::Power(Rational(2), -3), Rational(1, 8));
  EXPECT_THROW((void)(Rational(1) / Rational(0)), std::domain_error);
  EXPECT_LT(Rational(1, 3), Rational(34, 100));

  struct Case {
    Rational value;
    std::int64_t rounded, truncated;
  };
  // Round takes halves away from zero, so 5/2 gives 3 and -5/2 gives -3; Truncate drops the
  // fraction toward zero, so -8/3 gives -2.
  const Case cases[] = {{Rational(5, 2), 3, 2}, {Rational(-5, 2), -3, -2}, {Rational(7, 3), 2, 2}, {Rational(-8, 3), -3, -2}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.Round(), Big_Integer(c.rounded));
    EXPECT_EQ(c.value.Truncate(), Big_Integer(c.truncated));
  }
}

TEST(Rational, NearestDoubleAndImage) {
  struct Case {
    Rational value;
    double nearest;
    std::string_view image;
  };
  const Case cases[] = {
      {Rational(3, 2), 1.5, "1.5"},
      {Rational(-2), -2.0, "-2.0"},
      {Rational(1, 10), 0.1, "1.0E-01"},
      {Rational(1, 3), 1.0 / 3.0, "3.333333333333333E-01"},
      {Rational(25), 25.0, "25.0"},
      {Rational::Power(Rational(10), 20), 1e20, "1.0E+20"},
      {Rational(0), 0.0, "0.0"},
      {Rational(123456789, 1000), 123456.789, "123456.789"},
  };
  for (const auto& c : cases) {
    // The comparison is exact, with no tolerance, because the nearest double is a single defined
    // value.
    EXPECT_EQ(c.value.To_Double(), c.nearest) << c.image;
    EXPECT_EQ(c.value.Image(), c.image);
  }
  // Halfway between two doubles rounds to even: 2**53 + 1 lies between
  // 2**53 and 2**53 + 2.
  EXPECT_EQ(Rational(Big_Integer::Power(2, 53) + 1).To_Double(), 9007199254740992.0);
  // 2**53 + 3 is halfway between 2**53 + 2 and 2**53 + 4, and here the even choice is the upper
  // one.
  EXPECT_EQ(Rational(Big_Integer::Power(2, 53) + 3).To_Double(), 9007199254740996.0);
}

TEST(NumericLiteral, DecimalBasedAndExponentForms) {
  struct Case {
    std::string_view text;
    Rational value;
    bool is_real;
  };
  // An exponent scales by the literal's own base: 16#F#E1 is 15 * 16 = 240 and 2#1.1#E4 is 1.5 *
  // 16 = 24. The flag follows the point in the text, so 3E6 stays an integer.
  const Case cases[] = {
      {"1_000", Rational(1000), false},
      {"3E6", Rational(3000000), false},
      {"16#FF#", Rational(255), false},
      {"2#1111_1111#", Rational(255), false},
      {"16#F#E1", Rational(240), false},
      {"8:17:", Rational(15), false},
      {"1.5", Rational(3, 2), true},
      {"1.5E-3", Rational(3, 2000), true},
      {"2#1.1#E4", Rational(24), true},
      {"16#0.8#", Rational(1, 2), true},
      {"0.000_000_001", Rational(1, 1000000000), true},
  };
  for (const auto& c : cases) {
    const auto literal = Read_Numeric_Literal(c.text);
    EXPECT_EQ(literal.value, c.value) << c.text;
    EXPECT_EQ(literal.is_real, c.is_real) << c.text;
  }
  // The largest Float of a 32-bit target, written as Standard writes it.
  EXPECT_EQ(Read_Numeric_Literal("16#0.FFFF_FF#E+32").value.To_Double(), 3.40282346638528859811704183484516925e+38);
  // In order: no text, no digit after the point, a base above 16, no closing delimiter, a negative
  // exponent on an integer literal, and a letter among decimal digits.
  for (std::string_view bad : {"", "1.", "17#1#", "16#FF", "1E-2", "1_2G"}) {
    EXPECT_THROW((void)Read_Numeric_Literal(bad), std::invalid_argument) << bad;
  }
}

}  // namespace
