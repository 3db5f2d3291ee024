/*
 * Keeps the quality presets, the chosen index and a separate working copy of the chosen preset,
 * all in the current RenderSystem. Changes of level go through SetQualityLevel(), which clamps the
 * index and then overwrites the working copy. Replacing the presets takes the same path, so the
 * index stays within a list that is not empty.
 */
#include "platform/engine/render/settings/QualitySettings.h"

#include <algorithm>

#include "platform/engine/render/frame/RenderSystem.h"

namespace quillon::engine {

// Each row follows the field order of QualityLevel, so reordering those fields means reordering
// the rows. "High", for example, reads as no texture limit, 2 samples, all shadows at medium
// resolution, distance 40, LOD bias 1 and 2 pixel lights.
std::vector<QualityLevel> DefaultQualityLevels() {
  using Q = ShadowQuality;
  using R = ShadowResolution;
  return {{"Very Low", 1, 0, Q::Disable, R::Low, 15, 0.3f, 0}, {"Low", 0, 0, Q::Disable, R::Low, 20, 0.4f, 0},
          {"Medium", 0, 0, Q::HardOnly, R::Low, 20, 0.7f, 1},  {"High", 0, 2, Q::All, R::Medium, 40, 1, 2},
          {"Very High", 0, 4, Q::All, R::High, 70, 1.5f, 3},   {"Ultra", 0, 4, Q::All, R::High, 150, 2, 4}};
}

const std::vector<QualityLevel>& QualitySettings::Levels() { return RenderSystem::Current().qualityLevels; }

void QualitySettings::SetLevels(std::vector<QualityLevel> levels) {
  RenderSystem& system = RenderSystem::Current();
  system.qualityLevels = std::move(levels);
  // Selects the old index again against the new list. At level 5, a list of three presets gives
  // level 2 and copies that preset, which discards values changed through Current().
  SetQualityLevel(system.qualityLevel);
}

std::vector<std::string> QualitySettings::Names() {
  std::vector<std::string> names;
  // Names keep the preset order, so a position in the result is also an index for
  // SetQualityLevel().
  for (const QualityLevel& level : Levels()) names.push_back(level.name);
  return names;
}

int32_t QualitySettings::GetQualityLevel() { return RenderSystem::Current().qualityLevel; }

// The second argument is unnamed and has no effect; the preset's values are copied in at once
// either way.
void QualitySettings::SetQualityLevel(int32_t index, bool) {
  RenderSystem& system = RenderSystem::Current();
  // With no presets the values in force stay as they were. The return also keeps std::clamp from
  // getting an upper bound of -1, below its lower bound, which is undefined.
  if (system.qualityLevels.empty()) {
    system.qualityLevel = 0;
    return;
  }
  // With six presets, 9 becomes 5 and -1 becomes 0.
  system.qualityLevel = std::clamp(index, 0, static_cast<int32_t>(system.qualityLevels.size()) - 1);
  // A copy, so later edits to the values in force leave the preset intact, and choosing the same
  // level again restores it.
  system.quality = system.qualityLevels[static_cast<size_t>(system.qualityLevel)];
}

// Writes through this reference change the values in force directly and last until a level is next
// applied.
QualityLevel& QualitySettings::Current() { return RenderSystem::Current().quality; }

ColorSpace QualitySettings::ActiveColorSpace() { return RenderSystem::Current().colorSpace; }

// Colour space is held apart from the presets, so changing level leaves it alone.
void QualitySettings::SetActiveColorSpace(ColorSpace space) { RenderSystem::Current().colorSpace = space; }

const TypeInfo& DescribeType(TypeTag<ShadowQuality>) {
  static const TypeInfo type = EnumBuilder<ShadowQuality>("Engine.ShadowQuality")
                                   .Value("Disable", ShadowQuality::Disable)
                                   .Value("HardOnly", ShadowQuality::HardOnly)
                                   .Value("All", ShadowQuality::All)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<ShadowResolution>) {
  static const TypeInfo type = EnumBuilder<ShadowResolution>("Engine.ShadowResolution")
                                   .Value("Low", ShadowResolution::Low)
                                   .Value("Medium", ShadowResolution::Medium)
                                   .Value("High", ShadowResolution::High)
                                   .Value("VeryHigh", ShadowResolution::VeryHigh)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<ColorSpace>) {
  static const TypeInfo type = EnumBuilder<ColorSpace>("Engine.ColorSpace")
                                   .Value("Gamma", ColorSpace::Gamma)
                                   .Value("Linear", ColorSpace::Linear)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<QualityLevel>) {
  using L = QualityLevel;
  static const TypeInfo type = StructBuilder<L>("Engine.QualityLevel")
                                   .Field("name", &L::name)
                                   .Field("masterTextureLimit", &L::masterTextureLimit)
                                   .Field("antiAliasing", &L::antiAliasing)
                                   .Field("shadows", &L::shadows)
                                   .Field("shadowResolution", &L::shadowResolution)
                                   .Field("shadowDistance", &L::shadowDistance)
                                   .Field("lodBias", &L::lodBias)
                                   .Field("pixelLightCount", &L::pixelLightCount)
                                   .Build();
  return type;
}

}  // namespace quillon::engine
