#pragma once

#include <concepts>
#include <limits>
#include <type_traits>

// Float policy: a value the design calls a float is a `float` from end to end. Arithmetic on it stays in
// single precision (no silent promotion to double and back), the build forbids fused multiply-add
// contraction and fast-math, and every float-to-integer conversion goes through SaturatingCast, so that
// the same inputs give the same numbers on every machine.

namespace quillon {

/// An integer type that SaturatingCast and the wrapping helpers accept (not bool, not a character type).
template <class T>
concept ArithmeticInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, wchar_t> &&
    !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

/// Converts a double to Int without undefined behaviour: NaN gives 0, the value is truncated toward zero,
/// and anything outside Int's range gives Int's nearest limit.
template <ArithmeticInteger Int>
constexpr Int SaturatingCast(double value) {
  using Limits = std::numeric_limits<Int>;
  if (value != value) return 0;  // NaN
  // 2^digits is one past Int's maximum and, unlike that maximum for 64-bit types, exactly a double.
  constexpr double upperExclusive = static_cast<double>(Limits::max() / 2 + 1) * 2.0;
  // The conversion itself truncates; it is defined while the truncated value fits, that is strictly
  // between min - 1 and max + 1. For 64-bit types min - 1 rounds to min, which still saturates correctly.
  constexpr double lowerExclusive = static_cast<double>(Limits::min()) - 1.0;
  if (value >= upperExclusive) return Limits::max();
  if (value <= lowerExclusive) return Limits::min();
  return static_cast<Int>(value);
}

/// Rounds a double to the nearest float; values beyond float's range become infinities rather than
/// undefined behaviour.
constexpr float RoundToFloat(double value) {
  // Halfway between the largest float and 2^128: from here on, round-to-nearest gives infinity.
  constexpr double overflowThreshold = 0x1.ffffffp127;
  if (value >= overflowThreshold) return std::numeric_limits<float>::infinity();
  if (value <= -overflowThreshold) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

namespace detail {
// At least `unsigned int`, so that small types do not promote back to signed `int` and overflow there.
template <class Int>
using WrapUnsigned = std::common_type_t<std::make_unsigned_t<Int>, unsigned int>;
}  // namespace detail

/// a + b, wrapping around on overflow as two's complement does, without signed-overflow undefined behaviour.
template <ArithmeticInteger Int>
constexpr Int WrapAdd(Int a, Int b) {
  using U = detail::WrapUnsigned<Int>;
  return static_cast<Int>(static_cast<U>(a) + static_cast<U>(b));
}

/// a - b, wrapping around on overflow as two's complement does.
template <ArithmeticInteger Int>
constexpr Int WrapSub(Int a, Int b) {
  using U = detail::WrapUnsigned<Int>;
  return static_cast<Int>(static_cast<U>(a) - static_cast<U>(b));
}

/// a * b, wrapping around on overflow as two's complement does.
template <ArithmeticInteger Int>
constexpr Int WrapMul(Int a, Int b) {
  using U = detail::WrapUnsigned<Int>;
  return static_cast<Int>(static_cast<U>(a) * static_cast<U>(b));
}

}  // namespace quillon
