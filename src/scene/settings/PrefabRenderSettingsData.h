#pragma once
/// Ambient and fog values kept on an object, applied to or taken from the global render settings.

#include "platform/engine/math/Color.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/settings/RenderSettings.h"

namespace quillon {

/// "Save" writes the stored values into the render settings; "load" reads the settings in. Main thread.
class PrefabRenderSettingsData final : public Extends<PrefabRenderSettingsData, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  bool useAmbient = false;
  engine::Color ambientSkyColor;
  engine::Color ambientEquatorColor;
  engine::Color ambientGroundColor;
  bool useFog = false;
  bool fog = false;
  engine::Color fogColor;
  engine::FogMode fogMode = engine::FogMode::Linear;
  float fogStart = 0;
  float fogEnd = 0;
  float fogDensity = 0;

  void SaveEnvLighting();
  void LoadEnvLighting();
  void SaveFogSettings();
  void LoadFogSettings();
};

}  // namespace quillon
