/*
 * Converts colours between sRGB encoding and linear light one channel at a time, leaving alpha
 * alone, and supplies the text form and type description.
 */
#include "platform/engine/math/Color.h"

#include "base/Text.h"

namespace quillon::engine {

namespace {

// The curve is a straight line near zero and a power above it; 0.5 becomes about 0.214. Negative
// input takes the line, so Pow never sees a negative base.
float ToLinear(float value) {
  if (value <= 0.04045f) return value / 12.92f;
  return Mathf::Pow((value + 0.055f) / 1.055f, 2.4f);
}

// Inverse of ToLinear; its threshold is 0.04045 / 12.92, where the two pieces meet.
float ToGamma(float value) {
  if (value <= 0.0031308f) return value * 12.92f;
  return 1.055f * Mathf::Pow(value, 1.0f / 2.4f) - 0.055f;
}

}  // namespace

Color Color::Linear() const { return {ToLinear(r), ToLinear(g), ToLinear(b), a}; }

Color Color::Gamma() const { return {ToGamma(r), ToGamma(g), ToGamma(b), a}; }

std::string Color::ToString() const { return Format("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", r, g, b, a); }

const TypeInfo& DescribeType(TypeTag<Color>) {
  static const TypeInfo type = StructBuilder<Color>("Engine.Color")
                                   .Field("r", &Color::r)
                                   .Field("g", &Color::g)
                                   .Field("b", &Color::b)
                                   .Field("a", &Color::a)
                                   .Build();
  return type;
}

}  // namespace quillon::engine
