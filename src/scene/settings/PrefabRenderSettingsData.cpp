/*
 * Holds a copy of the ambient and fog settings on a component and moves it to or from the engine's
 * current render settings. The directions are named from the engine's side: the Save methods write
 * the component's values into the engine, and the Load methods read the engine's values into the
 * component. Ambient and fog are handled independently, each with its own switch.
 */
#include "scene/settings/PrefabRenderSettingsData.h"

namespace quillon {

const TypeInfo& PrefabRenderSettingsData::StaticType() {
  using Self = PrefabRenderSettingsData;
  static const TypeInfo type = ClassBuilder<Self, engine::Behaviour>("Quillon.PrefabRenderSettingsData")
                                   .Field("useAmbient", &Self::useAmbient)
                                   .Field("ambientSkyColor", &Self::ambientSkyColor)
                                   .Field("ambientEquatorColor", &Self::ambientEquatorColor)
                                   .Field("ambientGroundColor", &Self::ambientGroundColor)
                                   .Field("useFog", &Self::useFog)
                                   .Field("fog", &Self::fog)
                                   .Field("fogColor", &Self::fogColor)
                                   .Field("fogMode", &Self::fogMode)
                                   .Field("fogStart", &Self::fogStart)
                                   .Field("fogEnd", &Self::fogEnd)
                                   .Field("fogDensity", &Self::fogDensity)
                                   .Build();
  return type;
}

void PrefabRenderSettingsData::SaveEnvLighting() {
  // The switch guards only this direction; when it is off, the scene's ambient colours stay as
  // they are.
  if (!useAmbient) return;
  engine::RenderSettings& settings = engine::RenderSettings::Current();
  settings.ambientSkyColor = ambientSkyColor;
  settings.ambientEquatorColor = ambientEquatorColor;
  settings.ambientGroundColor = ambientGroundColor;
}

// Overwrites the stored colours whatever useAmbient says, and leaves that switch alone, so
// captured colours take effect only if it is on.
void PrefabRenderSettingsData::LoadEnvLighting() {
  const engine::RenderSettings& settings = engine::RenderSettings::Current();
  ambientSkyColor = settings.ambientSkyColor;
  ambientEquatorColor = settings.ambientEquatorColor;
  ambientGroundColor = settings.ambientGroundColor;
}

void PrefabRenderSettingsData::SaveFogSettings() {
  // useFog decides whether this component touches fog at all, while fog is the value it writes:
  // useFog true with fog false turns the scene's fog off, and useFog false leaves it unchanged.
  if (!useFog) return;
  engine::RenderSettings& settings = engine::RenderSettings::Current();
  settings.fog = fog;
  settings.fogColor = fogColor;
  settings.fogStartDistance = fogStart;
  settings.fogEndDistance = fogEnd;
  settings.fogMode = fogMode;
  settings.fogDensity = fogDensity;
}

// Captures all six fog values, even while fog is disabled in the scene, and does not change
// useFog.
void PrefabRenderSettingsData::LoadFogSettings() {
  const engine::RenderSettings& settings = engine::RenderSettings::Current();
  fog = settings.fog;
  fogColor = settings.fogColor;
  fogStart = settings.fogStartDistance;
  fogEnd = settings.fogEndDistance;
  fogMode = settings.fogMode;
  fogDensity = settings.fogDensity;
}

}  // namespace quillon
