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

/// What every kind shares: its name, a fresh instance, the check that a blend or a copy is between caches
/// of the kind, and the base's `enabled`. A kind handles only its own fields, in `BlendFields`,
/// `CopyFields`, `ReadFields` and `WriteFields`; a kind whose one state is `enabled` writes none of them.
template <class Kind>
class CacheKind : public CacheEnviromentDataBase {
 public:
  std::string_view KindName() const override { return Kind::kKindName; }
  Ref<CacheEnviromentDataBase> MakeEmpty() const override { return MakeRef<Kind>(); }
  void Lerp(const CacheEnviromentDataBase& a, const CacheEnviromentDataBase& b, float t) override {
    const Kind& x = As(a, Self());
    const Kind& y = As(b, Self());
    CacheEnviromentDataBase::Lerp(x, y, t);
    Self().BlendFields(x, y, t);
  }
  void CopyFrom(const CacheEnviromentDataBase& source) override {
    const Kind& s = As(source, Self());
    CacheEnviromentDataBase::CopyFrom(s);
    Self().CopyFields(s);
  }
  void Load(const engine::JsonValue& json) override {
    Self().ReadFields(json);
    CacheEnviromentDataBase::Load(json);
  }

 protected:
  void SaveFields(engine::JsonValue& json) const override { Self().WriteFields(json); }
  void BlendFields(const Kind& /*a*/, const Kind& /*b*/, float /*t*/) {}
  void CopyFields(const Kind& /*source*/) {}
  void ReadFields(const engine::JsonValue& /*json*/) {}
  void WriteFields(engine::JsonValue& /*json*/) const {}

 private:
  Kind& Self() { return static_cast<Kind&>(*this); }
  const Kind& Self() const { return static_cast<const Kind&>(*this); }
};

/// The engine's three ambient colours and the three global colour shader values.
class CacheAmbientData : public CacheKind<CacheAmbientData> {
 public:
  static constexpr std::string_view kKindName = "Quillon.Enviroment.CacheAmbientData";
  struct Flags {
    static constexpr int32_t None = 0, Ambient = 1, Global = 2, All = 255;
  };
  engine::Color ambientSkyColor, ambientEquatorColor, ambientGroundColor, globalColorStart, globalColor;
  float globalColorLerp = 0;
  int32_t flag = Flags::All;

  bool HasFlag(int32_t f) const noexcept { return (f & flag) != 0; }
  void Clear() override;

 private:
  friend CacheKind;
  void BlendFields(const CacheAmbientData& x, const CacheAmbientData& y, float t);
  void CopyFields(const CacheAmbientData& s);
  void ReadFields(const engine::JsonValue& json);
  void WriteFields(engine::JsonValue& json) const;
};

/// The engine's fog settings; the mode is 1 linear, 2 exponential, 3 exponential squared.
class CacheFogData : public CacheKind<CacheFogData> {
 public:
  static constexpr std::string_view kKindName = "Quillon.Enviroment.CacheFogData";
  int32_t fogMode = 1;
  engine::Color fogColor;
  float fogStartDistance = 0, fogEndDistance = 0, fogDensity = 0;

  void Clear() override;

 private:
  friend CacheKind;
  void BlendFields(const CacheFogData& x, const CacheFogData& y, float t);
  void CopyFields(const CacheFogData& s);
  void ReadFields(const engine::JsonValue& json);
  void WriteFields(engine::JsonValue& json) const;
};

/// The ice refraction colour shader value.
class CacheIceData : public CacheKind<CacheIceData> {
 public:
  static constexpr std::string_view kKindName = "Quillon.Enviroment.CacheIceData";
  engine::Color refractionColor;

 private:
  friend CacheKind;
  void BlendFields(const CacheIceData& x, const CacheIceData& y, float t);
  void CopyFields(const CacheIceData& s);
  void ReadFields(const engine::JsonValue& json);
  void WriteFields(engine::JsonValue& json) const;
};

/// One light; `flag` says which parts apply: colour, intensity and shadow strength, range, position,
/// rotation. Position and rotation are local.
class CacheLightData : public CacheKind<CacheLightData> {
 public:
  static constexpr std::string_view kKindName = "Quillon.Enviroment.CacheLightData";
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

 private:
  friend CacheKind;
  void BlendFields(const CacheLightData& x, const CacheLightData& y, float t);
  void CopyFields(const CacheLightData& s);
  void ReadFields(const engine::JsonValue& json);
  void WriteFields(engine::JsonValue& json) const;
};

/// One light of which only the rotation applies.
class CacheLightRotationData final : public CacheLightData {
 public:
  static constexpr std::string_view kKindName = "Quillon.Enviroment.CacheLightRotationData";
  CacheLightRotationData() { flag = Flags::Rotation; }
  std::string_view KindName() const override { return kKindName; }
  Ref<CacheEnviromentDataBase> MakeEmpty() const override { return MakeRef<CacheLightRotationData>(); }
};

/// The global lightmap shader values; the dominant texture is always the first.
class CacheLightMapData : public CacheKind<CacheLightMapData> {
 public:
  static constexpr std::string_view kKindName = "Quillon.Enviroment.CacheLightMapData";
  std::string texturePath;
  float lightMapLerp = 0;
  engine::Color lightMapColor;
  Ref<engine::Texture> lightMapTexture1, lightMapTexture2;

  void SetMainTexture(Ref<engine::Texture> texture) { lightMapTexture1 = std::move(texture); }
  const Ref<engine::Texture>& GetMainTexture() const noexcept { return lightMapTexture1; }
  void Clear() override;

 private:
  friend CacheKind;
  void BlendFields(const CacheLightMapData& x, const CacheLightMapData& y, float t);
  void CopyFields(const CacheLightMapData& s);
  void ReadFields(const engine::JsonValue& json);
  void WriteFields(engine::JsonValue& json) const;
};

/// The skybox material's two textures and their blend threshold, and the global skybox colour.
class CacheSkyData : public CacheKind<CacheSkyData> {
 public:
  static constexpr std::string_view kKindName = "Quillon.Enviroment.CacheSkyData";
  std::string texturePath;
  Ref<engine::Texture> mainTexture, secondTexture;
  float threshold = 0;
  engine::Color skyboxColor;

  void SetMainTexture(Ref<engine::Texture> texture) { mainTexture = std::move(texture); }
  void SetSecondTexture(Ref<engine::Texture> texture) { secondTexture = std::move(texture); }
  void Clear() override;

 private:
  friend CacheKind;
  void BlendFields(const CacheSkyData& x, const CacheSkyData& y, float t);
  void CopyFields(const CacheSkyData& s);
  void ReadFields(const engine::JsonValue& json);
  void WriteFields(engine::JsonValue& json) const;
};

/// The basic colour-grading settings.
class CacheTonemappingData : public CacheKind<CacheTonemappingData> {
 public:
  static constexpr std::string_view kKindName = "Quillon.Enviroment.CacheTonemappingData";
  engine::Color shadows, midtones, highLights;
  float shadowsPower = 0, midtonesPower = 0, highLightsPower = 0, temperatureShift = 0, tint = 0,
        saturation = 0;

 private:
  friend CacheKind;
  void BlendFields(const CacheTonemappingData& x, const CacheTonemappingData& y, float t);
  void CopyFields(const CacheTonemappingData& s);
  void ReadFields(const engine::JsonValue& json);
  void WriteFields(engine::JsonValue& json) const;
};

/// The tree-shake animation name and leaf colour; records from and plays through the trees' controller.
class CacheShakeTreeData : public CacheKind<CacheShakeTreeData> {
 public:
  static constexpr std::string_view kKindName = "Quillon.Enviroment.CacheShakeTreeData";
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
class CacheObjectActiveData : public CacheKind<CacheObjectActiveData> {
 public:
  static constexpr std::string_view kKindName = "Quillon.Enviroment.CacheObjectActiveData";
};

/// The names of the two look presets being blended; records from and restores into the preset manager.
class CacheSceneEffectData : public CacheKind<CacheSceneEffectData> {
 public:
  static constexpr std::string_view kKindName = "Quillon.Enviroment.CacheSceneEffectData";
  std::string beginEffect, endEffect;

  /// Takes the preset manager's begin and end preset names.
  void Record() override;
  /// Points the preset manager's blend at the two presets again.
  void Restore() override;

 private:
  friend CacheKind;
  void ReadFields(const engine::JsonValue& json);
  void WriteFields(engine::JsonValue& json) const;
};

/// A fresh cache of the kind whose full class name this is ("Quillon.Enviroment.CacheFogData"), or null
/// for any name that is not a cache kind.
Ref<CacheEnviromentDataBase> MakeCacheByKindName(std::string_view kindName);

}  // namespace quillon
