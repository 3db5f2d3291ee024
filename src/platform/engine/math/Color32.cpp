/*
 * Converts float colours to bytes and blends byte colours, working in float and narrowing each
 * channel at the end.
 */
#include "platform/engine/math/Color32.h"

#include "base/Numbers.h"
#include "base/Text.h"

namespace quillon::engine {

namespace {

// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128. Clamping first
// keeps intensities above 1 at 255.
uint8_t ToByte(float unit) { return SaturatingCast<uint8_t>(Mathf::Clamp01(unit) * 255.0f + 0.5f); }

// Works in float so a falling channel gives a negative difference; unlike ToByte it adds no 0.5.
uint8_t LerpByte(uint8_t x, uint8_t y, float t) {
  return SaturatingCast<uint8_t>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t);
}

}  // namespace

Color32::Color32(Color color)
    : r(ToByte(color.r)), g(ToByte(color.g)), b(ToByte(color.b)), a(ToByte(color.a)) {}

Color32 Color32::Lerp(Color32 x, Color32 y, float t) {
  // With t in [0, 1], each blended channel stays between its two inputs.
  t = Mathf::Clamp01(t);
  return {LerpByte(x.r, y.r, t), LerpByte(x.g, y.g, t), LerpByte(x.b, y.b, t), LerpByte(x.a, y.a, t)};
}

std::string Color32::ToString() const { return Format("RGBA({0}, {1}, {2}, {3})", r, g, b, a); }

const TypeInfo& DescribeType(TypeTag<Color32>) {
  static const TypeInfo type = StructBuilder<Color32>("Engine.Color32")
                                   .Field("r", &Color32::r)
                                   .Field("g", &Color32::g)
                                   .Field("b", &Color32::b)
                                   .Field("a", &Color32::a)
                                   .Build();
  return type;
}

}  // namespace quillon::engine
