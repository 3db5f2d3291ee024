/*
 * Turns the loaded parameters of each blend node into typed caches. A constructor makes the begin
 * and end caches of one kind, LoadVariable lets the base go first and then copies the node's
 * fields into the end cache, and the lightmap and sky nodes add a texture later, when their loader
 * calls back. The order is therefore construct, load the variables, preload. The registered type
 * of each node names its parameters, so a new parameter needs a field, a registration and a copy.
 */
#include "environment/nodes/BlendNodes.h"

#include "environment/caches/CacheKinds.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/math/Quaternion.h"

namespace quillon {

namespace {

/// The node's begin or end cache as its kind.
template <class Kind>
Kind& CacheAs(const Ref<CacheEnviromentDataBase>& cache) {
  // The cast is unchecked: it holds because each constructor picks the kind through MakeCaches and
  // the node's other methods ask for that same kind. The reference must not be null here, which is
  // why the texture callbacks test endCache first.
  return static_cast<Kind&>(*cache);
}

/// Makes the node's begin and end caches of one kind.
template <class Kind>
void MakeCaches(EnviromentBase& node) {
  // Two separate objects, so writing the target leaves the start values alone. They exist from
  // construction on, because LoadVariable writes into them without a check.
  node.beginCache = MakeRef<Kind>();
  node.endCache = MakeRef<Kind>();
}

}  // namespace

// Ambient.

const TypeInfo& EnviromentAmbient::StaticType() {
  using Self = EnviromentAmbient;
  // Built once, at the first call. The strings are separate from the member names, so renaming a
  // member does not change the name it is registered under.
  static const TypeInfo type = ClassBuilder<Self, EnviromentBase>("Quillon.Enviroment.EnviromentAmbient")
                                   .Field("enableAmbientColor", &Self::enableAmbientColor)
                                   .Field("ambientSkyColor", &Self::ambientSkyColor)
                                   .Field("ambientEquatorColor", &Self::ambientEquatorColor)
                                   .Field("ambientGroundColor", &Self::ambientGroundColor)
                                   .Field("enableGlobalColor", &Self::enableGlobalColor)
                                   .Field("globalColorStart", &Self::globalColorStart)
                                   .Field("globalColor", &Self::globalColor)
                                   .Build();
  return type;
}

EnviromentAmbient::EnviromentAmbient() { MakeCaches<CacheAmbientData>(*this); }

void EnviromentAmbient::LoadVariable(const Ref<JsonData>& variables) {
  // Must come first: the variables go only to the base, and the copies below read the fields
  // afterwards. Copied earlier, the target would hold the values from before this load.
  EnviromentBase::LoadVariable(variables);
  auto& end = CacheAs<CacheAmbientData>(endCache);
  end.ambientSkyColor = ambientSkyColor, end.ambientEquatorColor = ambientEquatorColor;
  end.ambientGroundColor = ambientGroundColor;
  // globalColorStart belongs in the end cache as well: it is one of the global colour values, not
  // the start of this node's blend.
  end.globalColorStart = globalColorStart, end.globalColor = globalColor;
  // The flags are assigned, not added, so a second load leaves no old bit behind. With only
  // enableAmbientColor set the result is Ambient alone; with both switches off it is 0, though the
  // colours above are copied all the same.
  end.flag = (enableAmbientColor ? CacheAmbientData::Flags::Ambient : 0) |
             (enableGlobalColor ? CacheAmbientData::Flags::Global : 0);
}

// Fog.

const TypeInfo& EnviromentFog::StaticType() {
  using Self = EnviromentFog;
  static const TypeInfo type = ClassBuilder<Self, EnviromentBase>("Quillon.Enviroment.EnviromentFog")
                                   .Field("fogEnable", &Self::fogEnable)
                                   .Field("fogColor", &Self::fogColor)
                                   .Field("fogStartDistance", &Self::fogStartDistance)
                                   .Field("fogEndDistance", &Self::fogEndDistance)
                                   .Build();
  return type;
}

EnviromentFog::EnviromentFog() { MakeCaches<CacheFogData>(*this); }

void EnviromentFog::LoadVariable(const Ref<JsonData>& variables) {
  EnviromentBase::LoadVariable(variables);
  auto& end = CacheAs<CacheFogData>(endCache);
  end.fogColor = fogColor, end.fogStartDistance = fogStartDistance, end.fogEndDistance = fogEndDistance;
  // The switch goes into the target only; the begin cache is not touched here.
  end.enabled = fogEnable;
}

// Light.

const TypeInfo& EnviromentLight::StaticType() {
  using Self = EnviromentLight;
  static const TypeInfo type = ClassBuilder<Self, EnviromentBase>("Quillon.Enviroment.EnviromentLight")
                                   .Field("endColor", &Self::endColor)
                                   .Field("intensity", &Self::intensity)
                                   .Field("strength", &Self::strength)
                                   .Build();
  return type;
}

EnviromentLight::EnviromentLight() { MakeCaches<CacheLightData>(*this); }

void EnviromentLight::LoadVariable(const Ref<JsonData>& variables) {
  EnviromentBase::LoadVariable(variables);
  auto& end = CacheAs<CacheLightData>(endCache);
  end.lightColor = endColor, end.intensity = intensity, end.strength = strength;
}

// Light rotation.

const TypeInfo& EnviromentLightRotation::StaticType() {
  using Self = EnviromentLightRotation;
  static const TypeInfo type =
      ClassBuilder<Self, EnviromentBase>("Quillon.Enviroment.EnviromentLightRotation")
          .Field("eulerAngle", &Self::eulerAngle)
          .Build();
  return type;
}

EnviromentLightRotation::EnviromentLightRotation() { MakeCaches<CacheLightRotationData>(*this); }

void EnviromentLightRotation::LoadVariable(const Ref<JsonData>& variables) {
  EnviromentBase::LoadVariable(variables);
  // Converted once, at load, so the target holds an orientation and not angles. Whole turns are
  // lost: a y angle of 370 gives the same orientation as 10.
  CacheAs<CacheLightRotationData>(endCache).rotation = engine::Quaternion::Euler(eulerAngle);
}

// Lightmap.

const TypeInfo& EnviromentLightMap::StaticType() {
  using Self = EnviromentLightMap;
  static const TypeInfo type = ClassBuilder<Self, EnviromentBase>("Quillon.Enviroment.EnviromentLightMap")
                                   .Field("lightMapTex2Path", &Self::lightMapTex2Path)
                                   .Field("globalLightMapColor", &Self::globalLightMapColor)
                                   .Build();
  return type;
}

EnviromentLightMap::EnviromentLightMap() { MakeCaches<CacheLightMapData>(*this); }

void EnviromentLightMap::LoadVariable(const Ref<JsonData>& variables) {
  EnviromentBase::LoadVariable(variables);
  auto& end = CacheAs<CacheLightMapData>(endCache);
  end.lightMapColor = globalLightMapColor;
  // A missing path becomes an empty string, which Preload still hands to the loader.
  end.texturePath = lightMapTex2Path.value_or("");
  // Drops the texture of an earlier load. Preload takes a texture that is present as already
  // loaded, so without this line a new path would keep showing the old picture.
  end.SetMainTexture(nullptr);
}

void EnviromentLightMap::Preload() {
  auto& end = CacheAs<CacheLightMapData>(endCache);
  // The texture itself is the mark of a finished load. While a request is still pending it is
  // null, so another Preload in that time asks the loader again.
  if (end.GetMainTexture()) return;
  // Reads the path from the end cache, not from the parameter, so LoadVariable has to run before
  // this.
  loader_->Load(end.texturePath, &engine::Texture::StaticType(),
                AssetCallback::Bind(this, &EnviromentLightMap::OnTextureLoaded));
}

void EnviromentLightMap::OnTextureLoaded(const Ref<Object>& asset) {
  // The load can end after the node has let go of its target; the test keeps CacheAs from
  // dereferencing null.
  if (endCache) CacheAs<CacheLightMapData>(endCache).SetMainTexture(asset.As<engine::Texture>());
}

void EnviromentLightMap::OnCancel() {
  EnviromentBase::OnCancel();
  // Action::Cancel calls OnCancel before it tells the listeners, so the loader has been told to
  // stop by the time they react.
  loader_->Stop();
}

// Sky.

const TypeInfo& EnviromentSkybox::StaticType() {
  using Self = EnviromentSkybox;
  static const TypeInfo type = ClassBuilder<Self, EnviromentBase>("Quillon.Enviroment.EnviromentSkybox")
                                   .Field("skyboxTexPath", &Self::skyboxTexPath)
                                   .Field("colorEnd", &Self::colorEnd)
                                   .Build();
  return type;
}

EnviromentSkybox::EnviromentSkybox() { MakeCaches<CacheSkyData>(*this); }

void EnviromentSkybox::LoadVariable(const Ref<JsonData>& variables) {
  EnviromentBase::LoadVariable(variables);
  // Only the colour is set here. Unlike the lightmap node, this one does not clear the target's
  // texture, so an earlier one stays until OnTextureLoaded replaces it.
  CacheAs<CacheSkyData>(endCache).skyboxColor = colorEnd;
}

void EnviromentSkybox::Preload() {
  // Takes the path straight from the parameter and does not look for a texture already present, so
  // each call makes a request.
  loader_->Load(skyboxTexPath.value_or(""), &engine::Texture::StaticType(),
                AssetCallback::Bind(this, &EnviromentSkybox::OnTextureLoaded));
}

void EnviromentSkybox::OnTextureLoaded(const Ref<Object>& asset) {
  if (endCache) CacheAs<CacheSkyData>(endCache).SetMainTexture(asset.As<engine::Texture>());
}

void EnviromentSkybox::OnCancel() {
  EnviromentBase::OnCancel();
  loader_->Stop();
}

const TypeInfo& EnviromentSkyboxCubeMap::StaticType() {
  // Adds no fields of its own; the parent type named here supplies the texture path and the
  // colour.
  static const TypeInfo type =
      ClassBuilder<EnviromentSkyboxCubeMap, EnviromentSkybox>("Quillon.Enviroment.EnviromentSkyboxCubeMap")
          .Build();
  return type;
}

void EnviromentSkyboxCubeMap::AttachCacheDataManager(const Ref<CacheEnvProcessDataManager>& manager) {
  // The lambda makes the same kind of cache as the inherited constructor, CacheSkyData, which the
  // sky node's casts and the blend partners rely on. Without a manager the node is left with no
  // live cache.
  cache = manager ? manager->CreateCacheData(
                        className, [] { return Ref<CacheEnviromentDataBase>(MakeRef<CacheSkyData>()); })
                  : nullptr;
}

// Colour grading.

const TypeInfo& EnviromentTonemapping::StaticType() {
  using Self = EnviromentTonemapping;
  // The nine values are registered twice, with the Start suffix for the begin cache and without it
  // for the end cache.
  static const TypeInfo type = ClassBuilder<Self, EnviromentBase>("Quillon.Enviroment.EnviromentTonemapping")
                                   .Field("enableColorGrading", &Self::enableColorGrading)
                                   .Field("shadowsStart", &Self::shadowsStart)
                                   .Field("midtonesStart", &Self::midtonesStart)
                                   .Field("highLightsStart", &Self::highLightsStart)
                                   .Field("shadowsPowerStart", &Self::shadowsPowerStart)
                                   .Field("midtonesPowerStart", &Self::midtonesPowerStart)
                                   .Field("highLightsPowerStart", &Self::highLightsPowerStart)
                                   .Field("temperatureShiftStart", &Self::temperatureShiftStart)
                                   .Field("tintStart", &Self::tintStart)
                                   .Field("saturationStart", &Self::saturationStart)
                                   .Field("shadows", &Self::shadows)
                                   .Field("midtones", &Self::midtones)
                                   .Field("highLights", &Self::highLights)
                                   .Field("shadowsPower", &Self::shadowsPower)
                                   .Field("midtonesPower", &Self::midtonesPower)
                                   .Field("highLightsPower", &Self::highLightsPower)
                                   .Field("temperatureShift", &Self::temperatureShift)
                                   .Field("tint", &Self::tint)
                                   .Field("saturation", &Self::saturation)
                                   .Build();
  return type;
}

EnviromentTonemapping::EnviromentTonemapping() { MakeCaches<CacheTonemappingData>(*this); }

void EnviromentTonemapping::LoadVariable(const Ref<JsonData>& variables) {
  EnviromentBase::LoadVariable(variables);
  // The one node here that also fills its begin cache from parameters. With saturationStart 0 and
  // saturation 20, begin holds 0 and end holds 20.
  auto& begin = CacheAs<CacheTonemappingData>(beginCache);
  begin.enabled = enableColorGrading;
  begin.shadows = shadowsStart, begin.midtones = midtonesStart, begin.highLights = highLightsStart;
  begin.shadowsPower = shadowsPowerStart, begin.midtonesPower = midtonesPowerStart;
  begin.highLightsPower = highLightsPowerStart, begin.temperatureShift = temperatureShiftStart;
  begin.tint = tintStart, begin.saturation = saturationStart;
  auto& end = CacheAs<CacheTonemappingData>(endCache);
  // Both caches get the same switch, so the two ends of the blend agree on whether grading is on.
  end.enabled = enableColorGrading;
  end.shadows = shadows, end.midtones = midtones, end.highLights = highLights;
  end.shadowsPower = shadowsPower, end.midtonesPower = midtonesPower, end.highLightsPower = highLightsPower;
  end.temperatureShift = temperatureShift, end.tint = tint, end.saturation = saturation;
}

}  // namespace quillon
