#include "environment/caches/CacheKinds.h"

#include <functional>
#include <utility>

#include "base/Error.h"
#include "environment/express/GlobalShakeTreeExpress.h"
#include "environment/presets/SceneEffectManager.h"
#include "platform/engine/math/Mathf.h"

namespace quillon {

using engine::Color;
using engine::JsonValue;
using engine::Quaternion;
using engine::Texture;
using engine::Vector3;

namespace {

constexpr Color kWhite(1, 1, 1, 1);

JsonValue ToJson(Color c) {
  JsonValue v;
  v["r"] = double(c.r), v["g"] = double(c.g), v["b"] = double(c.b), v["a"] = double(c.a);
  return v;
}
JsonValue ToJson(Vector3 p) {
  JsonValue v;
  v["x"] = double(p.x), v["y"] = double(p.y), v["z"] = double(p.z);
  return v;
}
JsonValue ToJson(Quaternion q) {
  JsonValue v;
  v["x"] = double(q.x), v["y"] = double(q.y), v["z"] = double(q.z), v["w"] = double(q.w);
  return v;
}

/// Overwrites the components present in the record's object; absent components keep their value.
void Component(const JsonValue& object, std::string_view key, float& into) {
  if (const auto* value = object.Find(key)) into = static_cast<float>(value->AsDouble());
}

/// Reads `key` of the record into `into` when present.
void Read(const JsonValue& json, std::string_view key, float& into) { Component(json, key, into); }
void Read(const JsonValue& json, std::string_view key, int32_t& into) {
  if (const auto* value = json.Find(key)) into = static_cast<int32_t>(value->AsInt64());
}
void Read(const JsonValue& json, std::string_view key, std::string& into) {
  if (const auto* value = json.Find(key)) into = value->IsNull() ? std::string() : value->AsString();
}
void Read(const JsonValue& json, std::string_view key, Color& into) {
  if (const auto* value = json.Find(key)) {
    (void)value->AsObject();  // a colour is an object; anything else is a clear error
    Component(*value, "r", into.r), Component(*value, "g", into.g), Component(*value, "b", into.b);
    Component(*value, "a", into.a);
  }
}
void Read(const JsonValue& json, std::string_view key, Vector3& into) {
  if (const auto* value = json.Find(key)) {
    (void)value->AsObject();
    Component(*value, "x", into.x), Component(*value, "y", into.y), Component(*value, "z", into.z);
  }
}
void Read(const JsonValue& json, std::string_view key, Quaternion& into) {
  if (const auto* value = json.Find(key)) {
    (void)value->AsObject();
    Component(*value, "x", into.x), Component(*value, "y", into.y), Component(*value, "z", into.z);
    Component(*value, "w", into.w);
  }
}

// The blends end exactly on their target: a + (b - a) * 1 can miss b by a rounding, and a weather change
// must come to rest on the values its file names.
float Blend(float a, float b, float t) { return t >= 1 ? b : engine::Mathf::Lerp(a, b, t); }
Color Blend(Color a, Color b, float t) { return t >= 1 ? b : Color::Lerp(a, b, t); }
Vector3 Blend(Vector3 a, Vector3 b, float t) { return t >= 1 ? b : Vector3::Lerp(a, b, t); }
Quaternion Blend(Quaternion a, Quaternion b, float t) { return t >= 1 ? b : Quaternion::Lerp(a, b, t); }

/// Two textures blend as a pair: the dominant one, of the nearer end, always goes first, and the returned
/// factor, the weight of the second, so never passes one half.
float BlendDominant(const Ref<Texture>& a, const Ref<Texture>& b, float t, Ref<Texture>& first,
                    Ref<Texture>& second) {
  const bool early = t < 0.5f;
  first = early ? a : b;
  second = early ? b : a;
  return early ? t : 1 - t;
}

template <class Kind>
Ref<CacheEnviromentDataBase> Make() {
  return MakeRef<Kind>();
}

}  // namespace

// Ambient.

void CacheAmbientData::BlendFields(const CacheAmbientData& x, const CacheAmbientData& y, float t) {
  ambientSkyColor = Blend(x.ambientSkyColor, y.ambientSkyColor, t);
  ambientEquatorColor = Blend(x.ambientEquatorColor, y.ambientEquatorColor, t);
  ambientGroundColor = Blend(x.ambientGroundColor, y.ambientGroundColor, t);
  globalColorStart = Blend(x.globalColorStart, y.globalColorStart, t);
  globalColor = Blend(x.globalColor, y.globalColor, t);
  globalColorLerp = t;
  flag = y.flag;
}

void CacheAmbientData::CopyFields(const CacheAmbientData& s) {
  ambientSkyColor = s.ambientSkyColor, ambientEquatorColor = s.ambientEquatorColor;
  ambientGroundColor = s.ambientGroundColor, globalColorStart = s.globalColorStart;
  globalColor = s.globalColor, globalColorLerp = s.globalColorLerp, flag = s.flag;
}

void CacheAmbientData::ReadFields(const JsonValue& json) {
  Read(json, "ambientSkyColor", ambientSkyColor), Read(json, "ambientEquatorColor", ambientEquatorColor);
  Read(json, "ambientGroundColor", ambientGroundColor), Read(json, "globalColorStart", globalColorStart);
  Read(json, "globalColor", globalColor), Read(json, "globalColorLerp", globalColorLerp);
}

void CacheAmbientData::WriteFields(JsonValue& json) const {
  json["ambientSkyColor"] = ToJson(ambientSkyColor),
  json["ambientEquatorColor"] = ToJson(ambientEquatorColor);
  json["ambientGroundColor"] = ToJson(ambientGroundColor),
  json["globalColorStart"] = ToJson(globalColorStart);
  json["globalColor"] = ToJson(globalColor), json["globalColorLerp"] = double(globalColorLerp);
}

void CacheAmbientData::Clear() {
  ambientSkyColor = ambientEquatorColor = ambientGroundColor = globalColorStart = globalColor = kWhite;
  globalColorLerp = 0;
}

// Fog.

void CacheFogData::BlendFields(const CacheFogData& x, const CacheFogData& y, float t) {
  fogMode = t < 0.5f ? x.fogMode : y.fogMode;
  fogColor = Blend(x.fogColor, y.fogColor, t);
  fogStartDistance = Blend(x.fogStartDistance, y.fogStartDistance, t);
  fogEndDistance = Blend(x.fogEndDistance, y.fogEndDistance, t);
  fogDensity = Blend(x.fogDensity, y.fogDensity, t);
}

void CacheFogData::CopyFields(const CacheFogData& s) {
  fogMode = s.fogMode, fogColor = s.fogColor, fogStartDistance = s.fogStartDistance;
  fogEndDistance = s.fogEndDistance, fogDensity = s.fogDensity;
}

void CacheFogData::ReadFields(const JsonValue& json) {
  Read(json, "fogMode", fogMode), Read(json, "fogColor", fogColor);
  Read(json, "fogStartDistance", fogStartDistance), Read(json, "fogEndDistance", fogEndDistance);
  Read(json, "fogDensity", fogDensity);
}

void CacheFogData::WriteFields(JsonValue& json) const {
  json["fogMode"] = fogMode, json["fogColor"] = ToJson(fogColor);
  json["fogStartDistance"] = double(fogStartDistance), json["fogEndDistance"] = double(fogEndDistance);
  json["fogDensity"] = double(fogDensity);
}

void CacheFogData::Clear() {
  fogColor = kWhite;
  fogStartDistance = fogEndDistance = fogDensity = 0;
}

// Ice.

void CacheIceData::BlendFields(const CacheIceData& x, const CacheIceData& y, float t) {
  refractionColor = Blend(x.refractionColor, y.refractionColor, t);
}

void CacheIceData::CopyFields(const CacheIceData& s) { refractionColor = s.refractionColor; }

void CacheIceData::ReadFields(const JsonValue& json) { Read(json, "refractionColor", refractionColor); }

void CacheIceData::WriteFields(JsonValue& json) const { json["refractionColor"] = ToJson(refractionColor); }

// Light, and light rotation through it.

void CacheLightData::BlendFields(const CacheLightData& x, const CacheLightData& y, float t) {
  lightColor = Blend(x.lightColor, y.lightColor, t);
  intensity = Blend(x.intensity, y.intensity, t);
  strength = Blend(x.strength, y.strength, t);
  range = Blend(x.range, y.range, t);
  position = Blend(x.position, y.position, t);
  rotation = Blend(x.rotation, y.rotation, t);
  flag = y.flag;
}

void CacheLightData::CopyFields(const CacheLightData& s) {
  lightColor = s.lightColor, intensity = s.intensity, strength = s.strength, range = s.range;
  position = s.position, rotation = s.rotation, flag = s.flag;
}

void CacheLightData::ReadFields(const JsonValue& json) {
  Read(json, "lightColor", lightColor), Read(json, "intensity", intensity), Read(json, "strength", strength);
  Read(json, "range", range), Read(json, "position", position), Read(json, "rotation", rotation);
}

void CacheLightData::WriteFields(JsonValue& json) const {
  json["lightColor"] = ToJson(lightColor), json["intensity"] = double(intensity);
  json["strength"] = double(strength), json["range"] = double(range);
  json["position"] = ToJson(position), json["rotation"] = ToJson(rotation);
}

void CacheLightData::Clear() {
  lightColor = kWhite;
  intensity = strength = range = 0;
  rotation = Quaternion::Identity();
}

// Lightmap.

void CacheLightMapData::BlendFields(const CacheLightMapData& x, const CacheLightMapData& y, float t) {
  lightMapColor = Blend(x.lightMapColor, y.lightMapColor, t);
  lightMapLerp = BlendDominant(x.lightMapTexture1, y.lightMapTexture1, t, lightMapTexture1, lightMapTexture2);
}

void CacheLightMapData::CopyFields(const CacheLightMapData& s) {
  texturePath = s.texturePath, lightMapTexture1 = s.lightMapTexture1, lightMapColor = s.lightMapColor;
  lightMapTexture2 = nullptr, lightMapLerp = 0;
}

void CacheLightMapData::ReadFields(const JsonValue& json) {
  Read(json, "texturePath", texturePath), Read(json, "lightMapLerp", lightMapLerp);
  Read(json, "lightMapColor", lightMapColor);
}

void CacheLightMapData::WriteFields(JsonValue& json) const {
  json["texturePath"] = texturePath, json["lightMapLerp"] = double(lightMapLerp);
  json["lightMapColor"] = ToJson(lightMapColor);
}

void CacheLightMapData::Clear() {
  lightMapTexture1 = lightMapTexture2 = nullptr;
  lightMapColor = kWhite;
  lightMapLerp = 0;
}

// Sky.

void CacheSkyData::BlendFields(const CacheSkyData& x, const CacheSkyData& y, float t) {
  skyboxColor = Blend(x.skyboxColor, y.skyboxColor, t);
  threshold = BlendDominant(x.mainTexture, y.mainTexture, t, mainTexture, secondTexture);
  texturePath = t < 0.5f ? x.texturePath : y.texturePath;
}

void CacheSkyData::CopyFields(const CacheSkyData& s) {
  texturePath = s.texturePath, mainTexture = s.mainTexture, skyboxColor = s.skyboxColor;
  secondTexture = nullptr, threshold = 0;
}

void CacheSkyData::ReadFields(const JsonValue& json) {
  Read(json, "texturePath", texturePath), Read(json, "skyboxColor", skyboxColor);
}

void CacheSkyData::WriteFields(JsonValue& json) const {
  json["texturePath"] = texturePath, json["skyboxColor"] = ToJson(skyboxColor);
}

void CacheSkyData::Clear() {
  texturePath.clear();
  mainTexture = secondTexture = nullptr;
}

// Colour grading.

void CacheTonemappingData::BlendFields(const CacheTonemappingData& x, const CacheTonemappingData& y,
                                       float t) {
  shadows = Blend(x.shadows, y.shadows, t), midtones = Blend(x.midtones, y.midtones, t);
  highLights = Blend(x.highLights, y.highLights, t);
  shadowsPower = Blend(x.shadowsPower, y.shadowsPower, t);
  midtonesPower = Blend(x.midtonesPower, y.midtonesPower, t);
  highLightsPower = Blend(x.highLightsPower, y.highLightsPower, t);
  temperatureShift = Blend(x.temperatureShift, y.temperatureShift, t);
  tint = Blend(x.tint, y.tint, t), saturation = Blend(x.saturation, y.saturation, t);
}

void CacheTonemappingData::CopyFields(const CacheTonemappingData& s) {
  shadows = s.shadows, midtones = s.midtones, highLights = s.highLights, shadowsPower = s.shadowsPower;
  midtonesPower = s.midtonesPower, highLightsPower = s.highLightsPower;
  temperatureShift = s.temperatureShift, tint = s.tint, saturation = s.saturation;
}

void CacheTonemappingData::ReadFields(const JsonValue& json) {
  Read(json, "shadows", shadows), Read(json, "midtones", midtones), Read(json, "highLights", highLights);
  Read(json, "shadowsPower", shadowsPower), Read(json, "midtonesPower", midtonesPower);
  Read(json, "highLightsPower", highLightsPower), Read(json, "temperatureShift", temperatureShift);
  Read(json, "tint", tint), Read(json, "saturation", saturation);
}

void CacheTonemappingData::WriteFields(JsonValue& json) const {
  json["shadows"] = ToJson(shadows), json["midtones"] = ToJson(midtones);
  json["highLights"] = ToJson(highLights), json["shadowsPower"] = double(shadowsPower);
  json["midtonesPower"] = double(midtonesPower), json["highLightsPower"] = double(highLightsPower);
  json["temperatureShift"] = double(temperatureShift), json["tint"] = double(tint);
  json["saturation"] = double(saturation);
}

// Tree shake: only `enabled` blends, copies and persists; the rest lives in the trees.

void CacheShakeTreeData::SetGlobalExpress(Ref<GlobalExpressBase> value) {
  if (value && dynamic_cast<GlobalShakeTreeExpress*>(value.Get()) == nullptr) {
    throw InvalidCastError("the tree-shake cache takes only a tree-shake expression");
  }
  globalExpress_ = Ref<GlobalShakeTreeExpress>(static_cast<GlobalShakeTreeExpress*>(value.Get()));
}

void CacheShakeTreeData::Record() {
  if (!globalExpress_) return;
  shakeColor = globalExpress_->GetShakeShaderColor();
  animStr = globalExpress_->GetShakeAnimString();
}

void CacheShakeTreeData::Restore() {
  if (globalExpress_ && globalExpress_->sceneTreeShakeCtrl) {
    globalExpress_->sceneTreeShakeCtrl->PlayTreeShakeAnimation(animStr, shakeColor);
  }
}

void CacheShakeTreeData::Clear() {
  shakeColor = kWhite;
  animStr = "idle";
}

// Scene effect: only `enabled` blends and copies; the preset names persist.

void CacheSceneEffectData::Record() {
  const Ref<SceneEffectManager> presets = SceneEffectManager::Instance();
  beginEffect = presets->beginEffect();
  endEffect = presets->endEffect();
}

void CacheSceneEffectData::Restore() {
  const Ref<SceneEffectManager> presets = SceneEffectManager::Instance();
  presets->SetLerpBegin(beginEffect);
  presets->SetLerpEnd(endEffect);
}

void CacheSceneEffectData::ReadFields(const JsonValue& json) {
  Read(json, "beginEffect", beginEffect), Read(json, "endEffect", endEffect);
}

void CacheSceneEffectData::WriteFields(JsonValue& json) const {
  json["beginEffect"] = beginEffect, json["endEffect"] = endEffect;
}

Ref<CacheEnviromentDataBase> MakeCacheByKindName(std::string_view kindName) {
  using Maker = Ref<CacheEnviromentDataBase> (*)();
  static const std::pair<std::string_view, Maker> kinds[] = {
      {CacheAmbientData::kKindName, &Make<CacheAmbientData>},
      {CacheFogData::kKindName, &Make<CacheFogData>},
      {CacheIceData::kKindName, &Make<CacheIceData>},
      {CacheLightData::kKindName, &Make<CacheLightData>},
      {CacheLightRotationData::kKindName, &Make<CacheLightRotationData>},
      {CacheLightMapData::kKindName, &Make<CacheLightMapData>},
      {CacheSkyData::kKindName, &Make<CacheSkyData>},
      {CacheTonemappingData::kKindName, &Make<CacheTonemappingData>},
      {CacheShakeTreeData::kKindName, &Make<CacheShakeTreeData>},
      {CacheObjectActiveData::kKindName, &Make<CacheObjectActiveData>},
      {CacheSceneEffectData::kKindName, &Make<CacheSceneEffectData>},
  };
  for (const auto& [name, make] : kinds) {
    if (name == kindName) return make();
  }
  return nullptr;
}

}  // namespace quillon
