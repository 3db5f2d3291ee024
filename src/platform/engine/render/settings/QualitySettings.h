#pragma once
/// Quality presets and the values in force.

#include <cstdint>
#include <string>
#include <vector>

#include "base/TypeInfo.h"

namespace quillon::engine {

enum class ShadowQuality : int32_t { Disable = 0, HardOnly = 1, All = 2 };
enum class ShadowResolution : int32_t { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };
enum class ColorSpace : int32_t { Gamma = 0, Linear = 1 };

/// The values one quality preset sets.
struct QualityLevel {
  std::string name;
  int32_t masterTextureLimit = 0;  ///< mip levels dropped from every texture
  int32_t antiAliasing = 0;        ///< samples: 0, 2, 4 or 8
  ShadowQuality shadows = ShadowQuality::All;
  ShadowResolution shadowResolution = ShadowResolution::Medium;
  float shadowDistance = 40;
  float lodBias = 1;
  int32_t pixelLightCount = 2;
};

/// One per world. The presets start as six levels from "Very Low" to "Ultra" at level 3, "High"; choosing a
/// level copies its preset into the values in force, which may then be changed one by one. Main thread.
class QualitySettings {
 public:
  static const std::vector<QualityLevel>& Levels();
  /// Replaces the presets; the current level is clamped into them and applied.
  static void SetLevels(std::vector<QualityLevel> levels);
  static std::vector<std::string> Names();
  static int32_t GetQualityLevel();
  /// Clamped to the presets.
  static void SetQualityLevel(int32_t index, bool applyExpensiveChanges = true);
  /// The values in force.
  static QualityLevel& Current();
  static ColorSpace ActiveColorSpace();
  static void SetActiveColorSpace(ColorSpace space);
};

/// The presets a world starts with.
std::vector<QualityLevel> DefaultQualityLevels();

const TypeInfo& DescribeType(TypeTag<ShadowQuality>);
const TypeInfo& DescribeType(TypeTag<ShadowResolution>);
const TypeInfo& DescribeType(TypeTag<ColorSpace>);
const TypeInfo& DescribeType(TypeTag<QualityLevel>);

}  // namespace quillon::engine
