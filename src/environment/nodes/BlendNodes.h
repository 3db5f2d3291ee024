#pragma once
/// The node kinds that blend one aspect of the global look: ambient, fog, light, light rotation,
/// lightmap, sky, cube-map sky and colour grading. Each fills its target cache from its parameters when
/// it loads; the node base records, blends and applies.

#include <optional>
#include <string>

#include "content/bundles/ResourceManager.h"
#include "environment/nodes/EnviromentBase.h"
#include "platform/engine/math/Vector3.h"

namespace quillon {

/// Ambient colours (when `enableAmbientColor`) and the global colour values (when `enableGlobalColor`).
class EnviromentAmbient final : public Extends<EnviromentAmbient, EnviromentBase> {
 public:
  static const TypeInfo& StaticType();
  EnviromentAmbient();
  void LoadVariable(const Ref<JsonData>& variables) override;

  bool enableAmbientColor = false;
  engine::Color ambientSkyColor, ambientEquatorColor, ambientGroundColor;
  bool enableGlobalColor = false;
  engine::Color globalColorStart, globalColor;
};

/// Linear fog.
class EnviromentFog final : public Extends<EnviromentFog, EnviromentBase> {
 public:
  static const TypeInfo& StaticType();
  EnviromentFog();
  void LoadVariable(const Ref<JsonData>& variables) override;

  bool fogEnable = false;
  engine::Color fogColor;
  float fogStartDistance = 0, fogEndDistance = 0;
};

/// The main light's colour, intensity and shadow strength.
class EnviromentLight final : public Extends<EnviromentLight, EnviromentBase> {
 public:
  static const TypeInfo& StaticType();
  EnviromentLight();
  void LoadVariable(const Ref<JsonData>& variables) override;

  engine::Color endColor = engine::Color(1, 1, 1, 1);
  float intensity = 0, strength = 0;
};

/// The main light's rotation, from Euler angles in degrees.
class EnviromentLightRotation final : public Extends<EnviromentLightRotation, EnviromentBase> {
 public:
  static const TypeInfo& StaticType();
  EnviromentLightRotation();
  void LoadVariable(const Ref<JsonData>& variables) override;

  engine::Vector3 eulerAngle;
};

/// The global lightmap colour and second lightmap, loaded at preload.
class EnviromentLightMap final : public Extends<EnviromentLightMap, EnviromentBase> {
 public:
  static const TypeInfo& StaticType();
  EnviromentLightMap();
  void LoadVariable(const Ref<JsonData>& variables) override;
  /// Loads the texture once; it becomes the target's main texture when it arrives.
  void Preload() override;

  NullableString lightMapTex2Path;
  engine::Color globalLightMapColor;

 protected:
  void OnCancel() override;

 private:
  void OnTextureLoaded(const Ref<Object>& asset);
  Ref<ResourceLoader> loader_ = MakeRef<ResourceLoader>();
};

/// The sky colour and the skybox texture, loaded at every preload.
class EnviromentSkybox : public Extends<EnviromentSkybox, EnviromentBase> {
 public:
  static const TypeInfo& StaticType();
  EnviromentSkybox();
  void LoadVariable(const Ref<JsonData>& variables) override;
  void Preload() override;

  NullableString skyboxTexPath;
  engine::Color colorEnd;

 protected:
  void OnCancel() override;

 private:
  void OnTextureLoaded(const Ref<Object>& asset);
  Ref<ResourceLoader> loader_ = MakeRef<ResourceLoader>();
};

/// The sky of the render settings' cube-map material; its live cache is made on demand under its own
/// class name.
class EnviromentSkyboxCubeMap final : public Extends<EnviromentSkyboxCubeMap, EnviromentSkybox> {
 public:
  static const TypeInfo& StaticType();
  void AttachCacheDataManager(const Ref<CacheEnvProcessDataManager>& manager) override;
};

/// The colour grading's basic settings, from start values to end values.
class EnviromentTonemapping final : public Extends<EnviromentTonemapping, EnviromentBase> {
 public:
  static const TypeInfo& StaticType();
  EnviromentTonemapping();
  void LoadVariable(const Ref<JsonData>& variables) override;

  bool enableColorGrading = false;
  engine::Color shadowsStart, midtonesStart, highLightsStart;
  float shadowsPowerStart = 0, midtonesPowerStart = 0, highLightsPowerStart = 0, temperatureShiftStart = 0,
        tintStart = 0, saturationStart = 0;
  engine::Color shadows, midtones, highLights;
  float shadowsPower = 0, midtonesPower = 0, highLightsPower = 0, temperatureShift = 0, tint = 0,
        saturation = 0;
};

}  // namespace quillon
