/*
 * Moves look values between the scene and the caches: Record reads the scene into a cache, and
 * Apply writes a cache back. Ambient, fog, ice and lightmap work straight on render settings or
 * global shader values and need no target. Light, object, sky and tonemapping first find a target,
 * in Init or SetTransform, and leave it alone while it is null. Each Apply and Record here casts
 * the cache first, so a cache of the wrong kind throws before anything is read or written.
 */
#include "environment/express/GlobalLookExpressions.h"

#include "base/Error.h"
#include "environment/caches/CacheKinds.h"
#include "environment/express/GlobalShakeTreeExpress.h"
#include "environment/process/EnviromentManager.h"
#include "environment/trees/SceneTreeShakeController.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/render/material/Shader.h"
#include "platform/engine/render/settings/RenderSettings.h"
#include "runtime/root/GameRuntime.h"
#include "scene/settings/SceneSetting.h"
#include "scene/utility/Utility.h"

namespace quillon {

using engine::RenderSettings;
using engine::Shader;

namespace {

/// The cache as the kind an expression drives, or InvalidCastError.
template <class Kind>
Kind& As(CacheEnviromentDataBase& cache) {
  // The cast also accepts derived kinds: a CacheLightRotationData passes as a CacheLightData,
  // which lets one light expression drive both.
  auto* kind = dynamic_cast<Kind*>(&cache);
  if (kind == nullptr) {
    throw InvalidCastError("this expression cannot drive a " + std::string(cache.KindName()));
  }
  return *kind;
}

/// Takes `path` as the expression's target; false when it already was, so that nothing is looked up again.
bool Retarget(GlobalExpressBase& express, std::string& path) {
  // A new expression has an empty path, so an empty argument changes nothing. On true the argument
  // has been moved from, and callers must read `transformPath` instead. The path is kept even if
  // the lookup that follows finds nothing, so repeating it does not search again.
  if (path == express.transformPath) return false;
  express.transformPath = std::move(path);
  return true;
}

/// The `Component` on the scene object at `path` below the scene root; null when either is missing.
template <class Component>
Ref<Component> ComponentAt(const std::string& path) {
  const Ref<engine::GameObject> object = Utility::FindSceneObject(path);
  return object ? object->GetComponent<Component>() : nullptr;
}

// A missing target is only a warning; the expression stays usable and its Apply and Record skip
// the target.
void WarnNotFound(std::string_view what, const std::string& path) {
  engine::Debug::LogWarning("[SceneEffect]Failed to find " + std::string(what) + ": " + path);
}

}  // namespace

void GlobalAmbientExpress::Apply(CacheEnviromentDataBase& cache) {
  // The flag picks which half is written. With flag 2, 2 & 1 is 0 and leaves the engine's ambient
  // colours alone, while 2 & 2 is 2 and sets the shader values; the default 255 writes both.
  const auto& c = As<CacheAmbientData>(cache);
  if (c.HasFlag(CacheAmbientData::Flags::Ambient)) {
    RenderSettings& settings = RenderSettings::Current();
    settings.ambientSkyColor = c.ambientSkyColor;
    settings.ambientEquatorColor = c.ambientEquatorColor;
    settings.ambientGroundColor = c.ambientGroundColor;
  }
  if (c.HasFlag(CacheAmbientData::Flags::Global)) {
    Shader::SetGlobalColor(globalColor_, c.globalColor);
    Shader::SetGlobalColor(globalColorStart_, c.globalColorStart);
    Shader::SetGlobalFloat(globalColorLerp_, c.globalColorLerp);
  }
}

void GlobalAmbientExpress::Record(CacheEnviromentDataBase& cache) {
  // Both halves are read whatever the flag says, and the flag itself is left unchanged, so it
  // still limits a later Apply.
  auto& c = As<CacheAmbientData>(cache);
  const RenderSettings& settings = RenderSettings::Current();
  c.ambientSkyColor = settings.ambientSkyColor;
  c.ambientEquatorColor = settings.ambientEquatorColor;
  c.ambientGroundColor = settings.ambientGroundColor;
  c.globalColor = Shader::GetGlobalColor(globalColor_);
  c.globalColorStart = Shader::GetGlobalColor(globalColorStart_);
  c.globalColorLerp = Shader::GetGlobalFloat(globalColorLerp_);
}

void GlobalFogExpress::Apply(CacheEnviromentDataBase& cache) {
  const auto& c = As<CacheFogData>(cache);
  RenderSettings& settings = RenderSettings::Current();
  // For fog, `enabled` is the engine's fog switch. The other settings are written even when it is
  // off.
  settings.fog = c.enabled;
  settings.fogColor = c.fogColor;
  settings.fogStartDistance = c.fogStartDistance;
  settings.fogEndDistance = c.fogEndDistance;
  // The cache holds the mode as a plain integer, so its numbering must match engine::FogMode;
  // Record makes the reverse cast.
  settings.fogMode = static_cast<engine::FogMode>(c.fogMode);
  settings.fogDensity = c.fogDensity;
}

void GlobalFogExpress::Record(CacheEnviromentDataBase& cache) {
  auto& c = As<CacheFogData>(cache);
  const RenderSettings& settings = RenderSettings::Current();
  c.enabled = settings.fog;
  c.fogColor = settings.fogColor;
  c.fogStartDistance = settings.fogStartDistance;
  c.fogEndDistance = settings.fogEndDistance;
  c.fogMode = static_cast<int32_t>(settings.fogMode);
  c.fogDensity = settings.fogDensity;
}

void GlobalIceExpress::Apply(CacheEnviromentDataBase& cache) {
  // Only the colour is carried; `enabled` plays no part for ice, here or in Record.
  Shader::SetGlobalColor(refraction_, As<CacheIceData>(cache).refractionColor);
}

void GlobalIceExpress::Record(CacheEnviromentDataBase& cache) {
  As<CacheIceData>(cache).refractionColor = Shader::GetGlobalColor(refraction_);
}

void GlobalLightExpress::Init() {
  // A path means SetTransform chooses the light, so the main light must not replace it. Without a
  // path the main light is taken, and `isInit` stays false when there is no runtime or no main
  // light.
  if (!transformPath.empty()) return;
  const Ref<GameRuntime> runtime = GameRuntime::instance();
  light = runtime ? runtime->mainLight : nullptr;
  isInit = static_cast<bool>(light);
}

void GlobalLightExpress::Dtor() {
  GlobalExpressBase::Dtor();
  light = nullptr;
}

void GlobalLightExpress::SetTransform(std::string path) {
  if (!Retarget(*this, path)) return;
  // The old light is let go even when the new path has none, so a failed lookup never leaves the
  // expression driving the previous light.
  light = ComponentAt<engine::Light>(transformPath);
  if (!light) WarnNotFound("light", transformPath);
}

void GlobalLightExpress::Apply(CacheEnviromentDataBase& cache) {
  const auto& c = As<CacheLightData>(cache);
  if (!light) return;
  // Each part is written only if its flag bit is set. A rotation cache has flag 8, so 8 & 1, 8 & 2
  // and 8 & 4 are all 0 and only the rotation is written here.
  if (c.HasFlag(CacheLightData::Flags::Normal)) {
    light->color = c.lightColor;
    light->intensity = c.intensity;
    light->shadowStrength = c.strength;
  }
  if (c.HasFlag(CacheLightData::Flags::Range)) light->range = c.range;
  const Ref<engine::Transform> transform = light->GetTransform();
  if (c.HasFlag(CacheLightData::Flags::Position)) transform->SetLocalPosition(c.position);
  if (c.HasFlag(CacheLightData::Flags::Rotation)) transform->SetLocalRotation(c.rotation);
  // The on/off state follows the cache whatever the flag, and is touched only when it differs.
  if (light->Enabled() != c.enabled) light->SetEnabled(c.enabled);
}

void GlobalLightExpress::Record(CacheEnviromentDataBase& cache) {
  auto& c = As<CacheLightData>(cache);
  // Without a light the cache keeps its earlier values. With one, all parts are read regardless of
  // the flag, which matters only on Apply.
  if (!light) return;
  c.enabled = light->Enabled();
  c.lightColor = light->color;
  c.intensity = light->intensity;
  c.strength = light->shadowStrength;
  c.range = light->range;
  c.position = light->GetTransform()->LocalPosition();
  c.rotation = light->GetTransform()->LocalRotation();
}

void GlobalLightMapExpress::Apply(CacheEnviromentDataBase& cache) {
  const auto& c = As<CacheLightMapData>(cache);
  Shader::SetGlobalFloat(KEY_LIGHTMAPLERP, c.lightMapLerp);
  Shader::SetGlobalColor(KEY_LIGHTMAPCOLOR, c.lightMapColor);
  // A null texture is skipped, so the shader keeps the one set before while the blend value and
  // colour still change.
  if (c.lightMapTexture1) Shader::SetGlobalTexture(KEY_LIGHTMAPTEX1, c.lightMapTexture1);
  if (c.lightMapTexture2) Shader::SetGlobalTexture(KEY_LIGHTMAPTEX2, c.lightMapTexture2);
}

void GlobalLightMapExpress::Record(CacheEnviromentDataBase& cache) {
  auto& c = As<CacheLightMapData>(cache);
  c.lightMapLerp = Shader::GetGlobalFloat(KEY_LIGHTMAPLERP);
  c.lightMapColor = Shader::GetGlobalColor(KEY_LIGHTMAPCOLOR);
  c.lightMapTexture1 = Shader::GetGlobalTexture(KEY_LIGHTMAPTEX1);
  c.lightMapTexture2 = Shader::GetGlobalTexture(KEY_LIGHTMAPTEX2);
}

void GlobalObjectActiveExpress::Dtor() {
  GlobalExpressBase::Dtor();
  gameObject = nullptr;
}

void GlobalObjectActiveExpress::SetTransform(std::string path) {
  if (!Retarget(*this, path)) return;
  gameObject = Utility::FindSceneObject(transformPath);
  if (!gameObject) WarnNotFound("transform", transformPath);
}

void GlobalObjectActiveExpress::Apply(CacheEnviromentDataBase& cache) {
  const auto& c = As<CacheObjectActiveData>(cache);
  // The object's own active state is compared first, so SetActive is called only for a real
  // change.
  if (gameObject && gameObject->ActiveSelf() != c.enabled) gameObject->SetActive(c.enabled);
}

void GlobalObjectActiveExpress::Record(CacheEnviromentDataBase& cache) {
  auto& c = As<CacheObjectActiveData>(cache);
  if (gameObject) c.enabled = gameObject->ActiveSelf();
}

void GlobalShakeTreeExpress::Init() {
  if (const Ref<GameRuntime> runtime = GameRuntime::instance()) {
    // With no runtime the controller reference stays as it was, yet `isInit` still becomes true;
    // the flag does not promise a controller here.
    sceneTreeShakeCtrl = runtime->sceneTreeShakeCtrl.As<SceneTreeShakeController>();
  }
  isInit = true;
}

void GlobalSkyExpress::Init() {
  // A material already set, by SetTransform or by the cubemap kind, skips the search by tag.
  if (!skybox) {
    const Ref<engine::GameObject> sky = engine::GameObject::FindWithTag("SkyBox");
    if (!sky) {
      engine::Debug::Log("[GlobalSkyExpress] skyboxObj is null ... ");
      return;
    }
    SetRenderer(sky->GetComponent<engine::Renderer>());
    engine::Debug::Log("[GlobalSkyExpress]Init ,find current skyBox object name : " + sky->Name());
  }
  // Reached with no material when the tagged object lacks a renderer or its renderer has no
  // material; `isInit` is then left unset.
  if (!skybox) {
    engine::Debug::LogError("Failed to get sky box object , Check the scene for sky box object");
    return;
  }
  isInit = true;
}

void GlobalSkyExpress::Dtor() {
  GlobalExpressBase::Dtor();
  // Dropping the material makes the next Init look it up again.
  skybox = nullptr;
}

void GlobalSkyExpress::SetRenderer(Ref<engine::Renderer> value) {
  renderer = std::move(value);
  // The material follows the renderer, and a null renderer clears it, so callers need test only
  // `skybox`.
  skybox = renderer ? renderer->GetMaterial() : nullptr;
}

void GlobalSkyExpress::SetTransform(std::string path) {
  if (!Retarget(*this, path)) return;
  SetRenderer(ComponentAt<engine::Renderer>(transformPath));
  if (!skybox) WarnNotFound("skybox", transformPath);
}

void GlobalSkyExpress::Apply(CacheEnviromentDataBase& cache) {
  const auto& c = As<CacheSkyData>(cache);
  // The skybox colour is a global shader value, so it is written before the material check and
  // applies even without a material.
  Shader::SetGlobalColor(KEY_SKYBOXCOLOR, c.skyboxColor);
  // The check avoids building the colour's text when tracing is off.
  if (EnviromentManager::IsTracing()) {
    EnviromentManager::Trace("[GlobalSkyExpress] apply Global SkyBoxColor  ... and SkyBoxColor :{0}",
                             c.skyboxColor.ToString());
  }
  if (!skybox) return;
  // A missing texture leaves the material's present one in place and is traced with the cache's
  // path; the threshold is still set afterwards.
  if (c.mainTexture) {
    skybox->SetTexture(KEY_MAINTEX, c.mainTexture);
  } else {
    EnviromentManager::Trace("[GlobalSkyExpress] apply mainTexture failure ... and texturePath :{0}",
                             c.texturePath);
  }
  if (c.secondTexture) {
    skybox->SetTexture(KEY_SECONDTEX, c.secondTexture);
  } else {
    EnviromentManager::Trace("[GlobalSkyExpress] apply secondTexture failure ... and texturePath :{0}",
                             c.texturePath);
  }
  skybox->SetFloat(KEY_THRESHOLD, c.threshold);
}

void GlobalSkyExpress::Record(CacheEnviromentDataBase& cache) {
  auto& c = As<CacheSkyData>(cache);
  c.skyboxColor = Shader::GetGlobalColor(KEY_SKYBOXCOLOR);
  // Without a material the threshold keeps the cache's value but both textures become null, so
  // applying that cache later replaces no texture.
  c.threshold = skybox ? skybox->GetFloat(KEY_THRESHOLD) : c.threshold;
  c.mainTexture = skybox ? skybox->GetTexture(KEY_MAINTEX) : nullptr;
  c.secondTexture = skybox ? skybox->GetTexture(KEY_SECONDTEX) : nullptr;
}

void GlobalSkyCubemapExpress::Init() {
  if (!skybox) skybox = RenderSettings::Current().skybox;
  if (skybox) {
    // With `skybox` already set, the base Init skips its tag search and just marks the expression
    // ready. When the render settings have no skybox, that search is not tried either.
    GlobalSkyExpress::Init();
  } else {
    engine::Debug::LogWarning("Failed to get sky box object , Check RenderSettings.skybox");
  }
}

void GlobalTonemappingExpress::Init() {
  // The flag is set before the lookup, so it marks an attempt and not a success: further calls do
  // nothing until Dtor resets it, and users must test `toneMapping`.
  if (isInit) return;
  isInit = true;
  if (!GameRuntime::instance()) return;
  // The scene settings are made on first use, so a look set up before any scene document still grades.
  toneSerializer = SceneSetting::instance()->GetSerializer<TonemappingSerializer>();
  toneMapping = toneSerializer ? toneSerializer->GetOrCreateTonemapping() : nullptr;
  if (!toneMapping) engine::Debug::Log("[GlobalTonemappingExpress]:Init , toneMapping is nil ...");
}

void GlobalTonemappingExpress::Dtor() {
  GlobalExpressBase::Dtor();
  toneMapping = nullptr;
  toneSerializer = nullptr;
}

void GlobalTonemappingExpress::Apply(CacheEnviromentDataBase& cache) {
  const auto& c = As<CacheTonemappingData>(cache);
  if (!toneMapping) return;
  // The present settings are copied, changed and set back in one call, so any field not assigned
  // below keeps its value.
  BasicsSettings basics = toneMapping->colorGrading().basics;
  basics.shadows = c.shadows;
  basics.midtones = c.midtones;
  basics.highlights = c.highLights;
  basics.shadowspower = c.shadowsPower;
  basics.midtonespower = c.midtonesPower;
  basics.highlightspower = c.highLightsPower;
  basics.temperatureShift = c.temperatureShift;
  basics.tint = c.tint;
  basics.saturation = c.saturation;
  toneMapping->SetBasics(basics);
  // Switched last, so grading that turns on already has the new values.
  EnableTonemapping(c.enabled);
}

void GlobalTonemappingExpress::Record(CacheEnviromentDataBase& cache) {
  auto& c = As<CacheTonemappingData>(cache);
  if (!toneMapping) return;
  c.enabled = toneMapping->Enabled();
  // A reference is enough here because the settings are only read.
  const BasicsSettings& basics = toneMapping->colorGrading().basics;
  c.shadows = basics.shadows;
  c.midtones = basics.midtones;
  c.highLights = basics.highlights;
  c.shadowsPower = basics.shadowspower;
  c.midtonesPower = basics.midtonespower;
  c.highLightsPower = basics.highlightspower;
  c.temperatureShift = basics.temperatureShift;
  c.tint = basics.tint;
  c.saturation = basics.saturation;
}

void GlobalTonemappingExpress::EnableTonemapping(bool enabled) {
  // The serializer is preferred when there is one; the effect is switched directly only without
  // it.
  if (toneSerializer) {
    toneSerializer->SetEnable(enabled);
  } else if (toneMapping) {
    toneMapping->SetEnabled(enabled);
  }
}

}  // namespace quillon
