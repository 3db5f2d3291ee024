#pragma once
/// The colour-grading settings that the effect bakes into its lookup table.

#include <cstdint>
#include <vector>

#include "base/TypeInfo.h"
#include "platform/engine/animation/AnimationCurve.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

namespace quillon {

/// The baked table's edge length in texels.
enum class ColorGradingPrecision : int32_t { Normal = 16, High = 32 };

/// White balance, lift/gamma/gain wheels and the basic adjustments; the defaults change nothing.
struct BasicsSettings {
  engine::Color shadows = engine::Color::White();
  engine::Color midtones = engine::Color::White();
  engine::Color highlights = engine::Color::White();
  float shadowspower = 0.5f;
  float midtonespower = 0.5f;
  float highlightspower = 0.5f;
  float temperatureShift = 0;
  float tint = 0;
  float hue = 0;  ///< a fraction of a full turn
  float saturation = 1;
  float vibrance = 0;
  float value = 1;
  float contrast = 1;
  float gain = 1;
  float gamma = 1;
};

/// Output red, green and blue, each as weights of the input channels.
struct ChannelMixerSettings {
  int32_t currentChannel = 0;
  std::vector<engine::Vector3> channels{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

/// Master and per-channel curves over [0, 1]; the curve objects are shared by copies of the settings.
struct CurvesSettings {
  Ref<engine::AnimationCurve> master = engine::AnimationCurve::Linear(0, 0, 1, 1);
  Ref<engine::AnimationCurve> red = engine::AnimationCurve::Linear(0, 0, 1, 1);
  Ref<engine::AnimationCurve> green = engine::AnimationCurve::Linear(0, 0, 1, 1);
  Ref<engine::AnimationCurve> blue = engine::AnimationCurve::Linear(0, 0, 1, 1);
};

struct ColorGradingSettings {
  bool enabled = false;
  ColorGradingPrecision precision = ColorGradingPrecision::Normal;
  BasicsSettings basics;
  ChannelMixerSettings channelMixer;
  CurvesSettings curves;
  bool showDebug = false;  ///< draw the baked table on screen
};

/// A second lookup table supplied by art, blended in by `contribution`.
struct LUTSettings {
  bool enabled = false;
  Ref<engine::Texture> texture;
  float contribution = 1;
};

// Registry descriptions, so that templates place the settings field by field.
const TypeInfo& DescribeType(TypeTag<ColorGradingPrecision>);
const TypeInfo& DescribeType(TypeTag<BasicsSettings>);
const TypeInfo& DescribeType(TypeTag<ChannelMixerSettings>);
const TypeInfo& DescribeType(TypeTag<CurvesSettings>);
const TypeInfo& DescribeType(TypeTag<ColorGradingSettings>);
const TypeInfo& DescribeType(TypeTag<LUTSettings>);

}  // namespace quillon
