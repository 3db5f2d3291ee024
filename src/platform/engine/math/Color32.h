#pragma once
/// An RGBA colour of four bytes, as textures and vertex colours store it.

#include <cstdint>
#include <string>

#include "base/TypeInfo.h"
#include "platform/engine/math/Color.h"

namespace quillon::engine {

/// r, g, b, a in 0 to 255; all zero by default.
struct Color32 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : r(r), g(g), b(b), a(a) {}
  /// Each component clamped to [0, 1], scaled to 255 and rounded to nearest.
  explicit Color32(Color color);
  explicit operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

  static Color32 Lerp(Color32 x, Color32 y, float t);

  /// "RGBA(r, g, b, a)".
  std::string ToString() const;

  friend bool operator==(Color32 x, Color32 y) = default;
};

const TypeInfo& DescribeType(TypeTag<Color32>);

}  // namespace quillon::engine
