/*
 * Pins down the numeric conversions at the edges of their ranges: SaturatingCast from double to
 * integers, RoundToFloat from double to float, and integer arithmetic that wraps. The cast tests
 * feed tables of inputs and expected results through ExpectCasts, using powers of two that a
 * double holds exactly. Some results are also checked in static_assert, so those functions must
 * stay usable in constant expressions.
 */
#include "base/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <sstream>

namespace quillon {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kTwo31 = std::ldexp(1.0, 31);
const double kTwo32 = std::ldexp(1.0, 32);
const double kTwo63 = std::ldexp(1.0, 63);
const double kTwo64 = std::ldexp(1.0, 64);

template <class Int>
struct CastCase {
  double input;
  Int expected;
};

// The integer type is given explicitly at each call, which lets the braced tables convert to
// CastCase without naming it.
template <class Int>
void ExpectCasts(std::initializer_list<CastCase<Int>> cases) {
  for (const CastCase<Int>& c : cases) {
    std::ostringstream input;
    // Seventeen significant digits tell neighbouring doubles apart, so a failure near 2^63 shows
    // which input it was.
    input << std::setprecision(17) << c.input;
    EXPECT_EQ(SaturatingCast<Int>(c.input), c.expected) << "input " << input.str();
  }
}

template <class Int>
constexpr Int Max() {
  return std::numeric_limits<Int>::max();
}
template <class Int>
constexpr Int Min() {
  return std::numeric_limits<Int>::min();
}

TEST(SaturatingCast, Int32) {
  // Fractions are cut toward zero before the range matters: 2^31 - 0.5 becomes 2147483647, which
  // just fits, and -2^31 - 0.5 becomes exactly the minimum. NaN gives 0, and values outside the
  // range stop at the nearer limit.
  ExpectCasts<int32_t>({{kNaN, 0},
                        {kInf, Max<int32_t>()},
                        {-kInf, Min<int32_t>()},
                        {kTwo31, Max<int32_t>()},
                        {kTwo31 - 1, Max<int32_t>()},
                        {kTwo31 - 0.5, Max<int32_t>()},
                        {-kTwo31, Min<int32_t>()},
                        {-kTwo31 - 0.5, Min<int32_t>()},
                        {-kTwo31 - 1, Min<int32_t>()},
                        {-0.5, 0},
                        {0.99, 0},
                        {-1.5, -1},
                        {1e300, Max<int32_t>()},
                        {-1e300, Min<int32_t>()}});
}

TEST(SaturatingCast, Uint32) {
  // Two different routes lead to 0 here: -0.5 truncates to it, while -1 is below the range and
  // saturates. 2^31 must come through unchanged although it does not fit a signed 32-bit integer.
  ExpectCasts<uint32_t>({{kNaN, 0},
                         {kInf, Max<uint32_t>()},
                         {-kInf, 0},
                         {kTwo31, 2147483648u},
                         {kTwo32, Max<uint32_t>()},
                         {kTwo32 - 0.5, Max<uint32_t>()},
                         {-0.5, 0},
                         {-1, 0},
                         {1e300, Max<uint32_t>()}});
}

// Comparing against the maximum converted to double would compare against 2^63, so an input of
// 2^63 has to count as too large. The input -2^63 - 1 rounds back to -2^63 as a double and
// therefore gives the minimum.
TEST(SaturatingCast, Int64AtBoundariesThatAreNotExactDoubles) {
  // The largest double below 2^63 is 2^63 - 1024; int64's maximum, 2^63 - 1, is not a double at all.
  ExpectCasts<int64_t>({{kNaN, 0},
                        {kInf, Max<int64_t>()},
                        {-kInf, Min<int64_t>()},
                        {kTwo63, Max<int64_t>()},
                        {std::nextafter(kTwo63, 0.0), 9223372036854774784},
                        {-kTwo63, Min<int64_t>()},
                        {-kTwo63 - 1, Min<int64_t>()},
                        {std::nextafter(-kTwo63, 0.0), -9223372036854774784},
                        {-0.5, 0},
                        {1e300, Max<int64_t>()},
                        {-1e300, Min<int64_t>()}});
}

TEST(SaturatingCast, Uint64AtBoundariesThatAreNotExactDoubles) {
  // Doubles just below 2^64 are 2048 apart, so the largest one is 2^64 - 2048, or
  // 18446744073709549568, and it must convert exactly.
  ExpectCasts<uint64_t>({{kNaN, 0},
                         {kInf, Max<uint64_t>()},
                         {-kInf, 0},
                         {kTwo64, Max<uint64_t>()},
                         {std::nextafter(kTwo64, 0.0), 18446744073709549568u},
                         {kTwo63, 9223372036854775808u},
                         {-0.5, 0},
                         {-kTwo63, 0},
                         {1e300, Max<uint64_t>()}});
}

TEST(SaturatingCast, SmallTypesAndConstantEvaluation) {
  // 127.9 and -128.9 lie beyond the limits as real numbers but truncate to 127 and -128; 128 and
  // -129 really saturate.
  ExpectCasts<int8_t>({{127.9, 127}, {128, 127}, {-128.9, -128}, {-129, -128}, {300, 127}});
  ExpectCasts<uint16_t>({{65535.5, 65535}, {65536, 65535}, {-3, 0}});
  static_assert(SaturatingCast<int32_t>(1e10) == Max<int32_t>());
  static_assert(SaturatingCast<uint8_t>(-1.0) == 0);
}

TEST(RoundToFloat, RoundsToNearestAndOverflowsToInfinity) {
  constexpr float kFloatMax = std::numeric_limits<float>::max();
  EXPECT_EQ(RoundToFloat(0.1), 0.1f);
  // Exactly halfway between 1 and the next float: ties go to the even neighbour.
  EXPECT_EQ(RoundToFloat(1.0 + std::ldexp(1.0, -24)), 1.0f);
  // This tie lies between 1 + 2^-23, whose last bit is odd, and 1 + 2^-22, whose last bit is even,
  // so it rounds up where the previous one rounded down.
  EXPECT_EQ(RoundToFloat(1.0 + 3 * std::ldexp(1.0, -24)), 1.0f + std::ldexp(1.0f, -22));
  EXPECT_EQ(RoundToFloat(kFloatMax), kFloatMax);
  // 0x1.ffffffp127 is halfway between the largest float and 2^128. The double just below it still
  // rounds down to the largest float, while the tie itself goes to infinity.
  EXPECT_EQ(RoundToFloat(std::nextafter(0x1.ffffffp127, 0.0)), kFloatMax);
  EXPECT_EQ(RoundToFloat(0x1.ffffffp127), std::numeric_limits<float>::infinity());
  EXPECT_EQ(RoundToFloat(-1e300), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(RoundToFloat(kInf), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(RoundToFloat(kNaN)));
  // Far less than half the smallest subnormal float, so it rounds to zero.
  EXPECT_EQ(RoundToFloat(1e-50), 0.0f);
}

TEST(WrappingArithmetic, WrapsLikeTwosComplement) {
  EXPECT_EQ(WrapAdd(Max<int32_t>(), 1), Min<int32_t>());
  EXPECT_EQ(WrapSub(Min<int32_t>(), 1), Max<int32_t>());
  // The true product is 2^63, one more than the maximum, and wraps back to the minimum.
  EXPECT_EQ(WrapMul(Min<int64_t>(), int64_t{-1}), Min<int64_t>());
  // The sum is 2^64 - 2, which reads as -2 in 64 bits.
  EXPECT_EQ(WrapAdd(Max<int64_t>(), Max<int64_t>()), int64_t{-2});
  EXPECT_EQ(WrapAdd(int8_t{127}, int8_t{1}), int8_t{-128});
  // 16-bit operands promote to signed int, where a naive 65535 * 65535 would overflow.
  EXPECT_EQ(WrapMul(int16_t{300}, int16_t{300}), int16_t{24464});
  // The product is 2^30, whose low 16 bits are all zero. In the case above, 90000 - 65536 leaves
  // 24464.
  EXPECT_EQ(WrapMul(int16_t{-32768}, int16_t{-32768}), int16_t{0});
  // 65535 is -1 modulo 65536, so its square is 1.
  EXPECT_EQ(WrapMul(uint16_t{65535}, uint16_t{65535}), uint16_t{1});
  EXPECT_EQ(WrapSub(int32_t{5}, int32_t{7}), -2);
  static_assert(WrapAdd(Max<int32_t>(), 2) == Min<int32_t>() + 1);
}

}  // namespace
}  // namespace quillon
