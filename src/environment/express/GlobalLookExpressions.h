#pragma once
/// The expressions of the scene-wide look: ambient, fog, ice, light, lightmap, sky, colour grading and one
/// object's activity.

#include <string>

#include "environment/express/GlobalExpressBase.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/camera/Light.h"
#include "platform/engine/render/material/Shader.h"
#include "platform/engine/render/renderer/Renderer.h"
#include "scene/grading/TonemappingColorGrading.h"
#include "scene/settings/TonemappingSerializer.h"

namespace quillon {

/// The engine's ambient colours (flag Ambient) and the global colour values (flag Global).
class GlobalAmbientExpress final : public GlobalExpressBase {
 public:
  static constexpr std::string_view KEY_GLOBALCOLOR = "Global_Color";
  static constexpr std::string_view KEY_GLOBALCOLORSTART = "Global_ColorStart";
  static constexpr std::string_view KEY_GLOBALCOLORLERP = "Global_ColorLerp";
  void Apply(CacheEnviromentDataBase& cache) override;
  void Record(CacheEnviromentDataBase& cache) override;

 private:
  // Looked up when the expression is made, not at the first change of the time of day.
  const int32_t globalColor_ = engine::Shader::PropertyToID(KEY_GLOBALCOLOR);
  const int32_t globalColorStart_ = engine::Shader::PropertyToID(KEY_GLOBALCOLORSTART);
  const int32_t globalColorLerp_ = engine::Shader::PropertyToID(KEY_GLOBALCOLORLERP);
};

/// The engine's fog: on, colour, linear start and end, mode, density.
class GlobalFogExpress final : public GlobalExpressBase {
 public:
  void Apply(CacheEnviromentDataBase& cache) override;
  void Record(CacheEnviromentDataBase& cache) override;
};

/// The global ice refraction colour.
class GlobalIceExpress final : public GlobalExpressBase {
 public:
  static constexpr std::string_view KEY_ICE_REFRACTION = "Global_IceRefraction";
  void Apply(CacheEnviromentDataBase& cache) override;
  void Record(CacheEnviromentDataBase& cache) override;

 private:
  const int32_t refraction_ = engine::Shader::PropertyToID(KEY_ICE_REFRACTION);
};

/// One light: the runtime's main light, or the light at `transformPath` below the scene root.
class GlobalLightExpress final : public GlobalExpressBase {
 public:
  Ref<engine::Light> light;
  /// Without a path, takes the runtime's main light.
  void Init() override;
  void Dtor() override;
  void SetTransform(std::string path) override;
  /// Writes what the cache's flags name, then the enabled state.
  void Apply(CacheEnviromentDataBase& cache) override;
  void Record(CacheEnviromentDataBase& cache) override;
};

/// The global lightmap values; a cache without a texture leaves the global texture in place.
class GlobalLightMapExpress final : public GlobalExpressBase {
 public:
  static constexpr std::string_view KEY_LIGHTMAPCOLOR = "Global_LightMapColor";
  static constexpr std::string_view KEY_LIGHTMAPTEX1 = "Global_LightMapTex1";
  static constexpr std::string_view KEY_LIGHTMAPTEX2 = "Global_LightMapTex2";
  static constexpr std::string_view KEY_LIGHTMAPLERP = "Global_LightMapLerp";
  void Apply(CacheEnviromentDataBase& cache) override;
  void Record(CacheEnviromentDataBase& cache) override;
};

/// The own active flag of the scene object at `transformPath`.
class GlobalObjectActiveExpress final : public GlobalExpressBase {
 public:
  Ref<engine::GameObject> gameObject;
  void Dtor() override;
  void SetTransform(std::string path) override;
  void Apply(CacheEnviromentDataBase& cache) override;
  void Record(CacheEnviromentDataBase& cache) override;
};

/// The skybox material's two textures and their threshold, and the global skybox colour. The material
/// is the sky renderer's own instance, so two sky expressions on one renderer see each other.
class GlobalSkyExpress : public GlobalExpressBase {
 public:
  static constexpr std::string_view KEY_THRESHOLD = "_Threshold";
  static constexpr std::string_view KEY_MAINTEX = "_MainTex";
  static constexpr std::string_view KEY_SECONDTEX = "_SecondTex";
  static constexpr std::string_view KEY_SKYBOXCOLOR = "Global_SkyBoxColor";
  Ref<engine::Material> skybox;
  Ref<engine::Renderer> renderer;

  /// Without a material, takes the renderer of the object tagged "SkyBox".
  void Init() override;
  void Dtor() override;
  void SetTransform(std::string path) override;
  void SetRenderer(Ref<engine::Renderer> value);
  void Apply(CacheEnviromentDataBase& cache) override;
  void Record(CacheEnviromentDataBase& cache) override;
};

/// The sky of the render settings' skybox material.
class GlobalSkyCubemapExpress final : public GlobalSkyExpress {
 public:
  void Init() override;
};

/// Drives the colour-grading effect of the scene settings' tonemapping section. Without the effect,
/// Apply and Record do nothing. Main thread.
class GlobalTonemappingExpress final : public GlobalExpressBase {
 public:
  Ref<TonemappingColorGrading> toneMapping;
  Ref<TonemappingSerializer> toneSerializer;

  /// Finds the effect once, through the scene settings of the running game.
  void Init() override;
  void Dtor() override;
  /// Switches grading on in the settings, writes the nine basic values and keeps the rest, then lets
  /// the cache's `enabled` decide whether the effect runs.
  void Apply(CacheEnviromentDataBase& cache) override;
  void Record(CacheEnviromentDataBase& cache) override;
  /// Through the section's switch when there is one, else the effect's own enabled flag.
  void EnableTonemapping(bool enabled);
};

}  // namespace quillon
