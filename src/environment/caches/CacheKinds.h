#pragma once
/// The look cache kinds: ambient, fog, ice, light, light rotation, lightmap, sky, colour grading, tree
/// shake, object active and scene effect.

#include <cstdint>
#include <string>

#include "environment/caches/CacheEnviromentDataBase.h"
#include "environment/express/GlobalShakeTreeExpress.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

namespace quillon {

/// Declares the overrides every kind has.
#define QUILLON_CACHE_KIND(Kind)                                                                   \
  std::string_view KindName() const override { return "Quillon.Enviroment." #Kind; }               \
  Ref<CacheEnviromentDataBase> MakeEmpty() const override { return MakeRef<Kind>(); }              \
  void Lerp(const CacheEnviromentDataBase& a, const CacheEnviromentDataBase& b, float t) override; \
  void CopyFrom(const CacheEnviromentDataBase& source) override;                                   \
  void Load(const engine::JsonValue& json) override;                                               \
                                                                                                   \
 protected:                                                                                        \
  void SaveFields(engine::JsonValue& json) const override;                                         \
                                                                                                   \
 public:

/// The engine's three ambient colours and the three global colour shader values.
class CacheAmbientData : public CacheEnviromentDataBase {
 public:
  QUILLON_CACHE_KIND(CacheAmbientData)
  struct Flags {
    static constexpr int32_t None = 0, Ambient = 1, Global = 2, All = 255;
  };
  engine::Color ambientSkyColor, ambientEquatorColor, ambientGroundColor, globalColorStart, globalColor;
  float globalColorLerp = 0;
  int32_t flag = Flags::All;

  bool HasFlag(int32_t f) const noexcept { return (f & flag) != 0; }
  void Clear() override;
};

/// The engine's fog settings; the mode is 1 linear, 2 exponential, 3 exponential squared.
class CacheFogData : public CacheEnviromentDataBase {
 public:
  QUILLON_CACHE_KIND(CacheFogData)
  int32_t fogMode = 1;
  engine::Color fogColor;
  float fogStartDistance = 0, fogEndDistance = 0, fogDensity = 0;

  void Clear() override;
};

/// The ice refraction colour shader value.
class CacheIceData : public CacheEnviromentDataBase {
 public:
  QUILLON_CACHE_KIND(CacheIceData)
  engine::Color refractionColor;
};

/// One light; `flag` says which parts apply: colour, intensity and shadow strength, range, position,
/// rotation. Position and rotation are local.
class CacheLightData : public CacheEnviromentDataBase {
 public:
  QUILLON_CACHE_KIND(CacheLightData)
  struct Flags {
    static constexpr int32_t Normal = 1, Range = 2, Position = 4, Rotation = 8, All = 255;
  };
  int32_t flag = Flags::Normal;
  engine::Color lightColor;
  float intensity = 0, strength = 0, range = 0;
  engine::Vector3 position;
  engine::Quaternion rotation = engine::Quaternion::Identity();

  bool HasFlag(int32_t f) const noexcept { return (f & flag) != 0; }
  void Clear() override;
};

/// One light of which only the rotation applies.
class CacheLightRotationData final : public CacheLightData {
 public:
  CacheLightRotationData() { flag = Flags::Rotation; }
  std::string_view KindName() const override { return "Quillon.Enviroment.CacheLightRotationData"; }
  Ref<CacheEnviromentDataBase> MakeEmpty() const override { return MakeRef<CacheLightRotationData>(); }
};

/// The global lightmap shader values; the dominant texture is always the first.
class CacheLightMapData : public CacheEnviromentDataBase {
 public:
  QUILLON_CACHE_KIND(CacheLightMapData)
  std::string texturePath;
  float lightMapLerp = 0;
  engine::Color lightMapColor;
  Ref<engine::Texture> lightMapTexture1, lightMapTexture2;

  void SetMainTexture(Ref<engine::Texture> texture) { lightMapTexture1 = std::move(texture); }
  const Ref<engine::Texture>& GetMainTexture() const noexcept { return lightMapTexture1; }
  void Clear() override;
};

/// The skybox material's two textures and their blend threshold, and the global skybox colour.
class CacheSkyData : public CacheEnviromentDataBase {
 public:
  QUILLON_CACHE_KIND(CacheSkyData)
  std::string texturePath;
  Ref<engine::Texture> mainTexture, secondTexture;
  float threshold = 0;
  engine::Color skyboxColor;

  void SetMainTexture(Ref<engine::Texture> texture) { mainTexture = std::move(texture); }
  void SetSecondTexture(Ref<engine::Texture> texture) { secondTexture = std::move(texture); }
  void Clear() override;
};

/// The basic colour-grading settings.
class CacheTonemappingData : public CacheEnviromentDataBase {
 public:
  QUILLON_CACHE_KIND(CacheTonemappingData)
  engine::Color shadows, midtones, highLights;
  float shadowsPower = 0, midtonesPower = 0, highLightsPower = 0, temperatureShift = 0, tint = 0,
        saturation = 0;
};

/// The tree-shake animation name and leaf colour; records from and plays through the trees' controller.
class CacheShakeTreeData : public CacheEnviromentDataBase {
 public:
  QUILLON_CACHE_KIND(CacheShakeTreeData)
  engine::Color shakeColor;
  std::string animStr;

  /// Takes a tree-shake expression, or null, as its own `globalExpress`; the base `express` stays
  /// null. Any other kind throws InvalidCastError.
  void SetGlobalExpress(Ref<GlobalExpressBase> value) override;
  const Ref<GlobalShakeTreeExpress>& GetGlobalExpress() const noexcept { return globalExpress_; }
  void SetShakeColor(engine::Color color) { shakeColor = color; }
  void SetTreeAnimString(std::string name) { animStr = std::move(name); }
  void Record() override;
  void Restore() override;
  void Clear() override;

 private:
  Ref<GlobalShakeTreeExpress> globalExpress_;
};

/// One scene object's active state, in `enabled`.
class CacheObjectActiveData : public CacheEnviromentDataBase {
 public:
  QUILLON_CACHE_KIND(CacheObjectActiveData)
};

/// The names of the two look presets being blended; records from and restores into the preset manager.
class CacheSceneEffectData : public CacheEnviromentDataBase {
 public:
  QUILLON_CACHE_KIND(CacheSceneEffectData)
  std::string beginEffect, endEffect;

  /// Takes the preset manager's begin and end preset names.
  void Record() override;
  /// Points the preset manager's blend at the two presets again.
  void Restore() override;
};

#undef QUILLON_CACHE_KIND

/// A fresh cache of the kind whose full class name this is ("Quillon.Enviroment.CacheFogData"), or null
/// for any name that is not a cache kind.
Ref<CacheEnviromentDataBase> MakeCacheByKindName(std::string_view kindName);

}  // namespace quillon
