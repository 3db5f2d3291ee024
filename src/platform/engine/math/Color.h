#pragma once
/// A linear RGBA colour of four unclamped floats.

#include <string>

#include "base/TypeInfo.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Vector4.h"

namespace quillon::engine {

/// r, g, b, a; all zero by default (transparent black). Components may leave [0, 1]: intensities above
/// 1 are meaningful to shaders and the GUI.
struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;

  constexpr Color() = default;
  constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
  constexpr explicit Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
  constexpr explicit operator Vector4() const { return {r, g, b, a}; }

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  static Color LerpUnclamped(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
  /// The same colour with another alpha.
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  float MaxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
  /// sRGB-encoded components to linear and back; alpha is unchanged.
  Color Linear() const;
  Color Gamma() const;

  /// "RGBA(r, g, b, a)" with three decimals, as logs show colours.
  std::string ToString() const;

  Color& operator+=(Color o) { return *this = {r + o.r, g + o.g, b + o.b, a + o.a}; }
  Color& operator-=(Color o) { return *this = {r - o.r, g - o.g, b - o.b, a - o.a}; }
  Color& operator*=(float s) { return *this = {r * s, g * s, b * s, a * s}; }
  Color& operator/=(float s) { return *this = {r / s, g / s, b / s, a / s}; }
  friend Color operator+(Color x, Color y) { return x += y; }
  friend Color operator-(Color x, Color y) { return x -= y; }
  friend Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  friend Color operator*(Color x, float s) { return x *= s; }
  friend Color operator*(float s, Color x) { return x *= s; }
  friend Color operator/(Color x, float s) { return x /= s; }
  /// Approximate, as for vectors.
  friend bool operator==(Color x, Color y) { return Vector4(x) == Vector4(y); }
};

const TypeInfo& DescribeType(TypeTag<Color>);

}  // namespace quillon::engine
