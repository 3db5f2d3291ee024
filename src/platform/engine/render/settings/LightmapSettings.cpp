/*
 * Passes the lightmap list and mode through to the current RenderSystem and describes both types
 * for reflection. Nothing is stored here, so each call acts on whichever system is current at that
 * moment.
 */
#include "platform/engine/render/settings/LightmapSettings.h"

#include "platform/engine/render/frame/RenderSystem.h"

namespace quillon::engine {

// Returns by value: the caller gets its own list, whose entries still refer to the same textures.
std::vector<LightmapData> LightmapSettings::Lightmaps() { return RenderSystem::Current().lightmaps; }

void LightmapSettings::SetLightmaps(std::vector<LightmapData> lightmaps) {
  // Replaces the whole list, so indices held in a renderer's `lightmapIndex` then refer to the new
  // entries.
  RenderSystem::Current().lightmaps = std::move(lightmaps);
}

LightmapsMode LightmapSettings::Mode() { return RenderSystem::Current().lightmapsMode; }

void LightmapSettings::SetMode(LightmapsMode mode) { RenderSystem::Current().lightmapsMode = mode; }

const TypeInfo& DescribeType(TypeTag<LightmapData>) {
  static const TypeInfo type = StructBuilder<LightmapData>("Engine.LightmapData")
                                   .Field("lightmapColor", &LightmapData::lightmapColor)
                                   .Field("lightmapDir", &LightmapData::lightmapDir)
                                   .Field("shadowMask", &LightmapData::shadowMask)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<LightmapsMode>) {
  static const TypeInfo type = EnumBuilder<LightmapsMode>("Engine.LightmapsMode")
                                   .Value("NonDirectional", LightmapsMode::NonDirectional)
                                   .Value("CombinedDirectional", LightmapsMode::CombinedDirectional)
                                   .Build();
  return type;
}

}  // namespace quillon::engine
