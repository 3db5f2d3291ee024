#pragma once
/// How each kind of value is interpolated and offset by a tween.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>

#include "base/Numbers.h"
#include "base/Unicode.h"

namespace quillon::tween {

/// Interpolation of T: `Lerp(a, b, t)` for t strictly between 0 and 1, and beyond both where an ease
/// overshoots; `Add` and `Subtract` for relative and incremental tweens. Other value types specialise it
/// beside their own tween functions.
template <class T, class = void>
struct TweenValue;

template <class T>
struct TweenValue<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static T Lerp(T a, T b, float t) { return a + (b - a) * static_cast<T>(t); }
  static T Add(T a, T b) { return a + b; }
  static T Subtract(T a, T b) { return a - b; }
};

/// Integers move through the nearest whole values; the difference is taken in double so that wide
/// ranges neither overflow nor wrap.
template <class T>
struct TweenValue<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static T Lerp(T a, T b, float t) {
    double from = static_cast<double>(a);
    double to = static_cast<double>(b);
    return SaturatingCast<T>(std::round(from + (to - from) * static_cast<double>(t)));
  }
  static T Add(T a, T b) { return WrapAdd(a, b); }
  static T Subtract(T a, T b) { return WrapSub(a, b); }
};

/// Text is revealed from the start: the first part of the end text replaces as many characters of the
/// start text, counted in UTF-16 units as widget text is. A reveal cannot overshoot, so it stays within
/// the two texts.
template <>
struct TweenValue<std::string> {
  static std::string Lerp(const std::string& a, const std::string& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    size_t total = Utf16Length(b);
    auto shown = static_cast<size_t>(std::floor(static_cast<double>(total) * static_cast<double>(t)));
    std::string text = Utf16Substring(b, 0, shown);
    size_t startLength = Utf16Length(a);
    if (startLength > shown) text += Utf16Substring(a, shown, startLength - shown);
    return text;
  }
  static std::string Add(const std::string& a, const std::string& b) { return a + b; }
  static std::string Subtract(const std::string& a, const std::string&) { return a; }
};

}  // namespace quillon::tween
