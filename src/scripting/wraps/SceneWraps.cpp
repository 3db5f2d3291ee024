/*
 * Binds scene components to Lua: material and shader replacement, outline and decal effects,
 * shadow management, and the scene settings with their serializers. Entries mostly point at native
 * members; free functions step in where the native side takes spans, has default arguments or
 * overloads, or deals in string forms that scripts cannot supply directly. Components have no
 * Constructor entry, the serializers do, and SceneSetting is reached through its single instance.
 * PostProcessSerializer and TonemappingSerializer name ISceneSerializer as their base, so the
 * common load, save and refresh calls are registered once, on that base.
 */
#include "scripting/wraps/SceneWraps.h"

#include "platform/lua/ClassScope.h"
#include "scene/materials/AnimateAlpha.h"
#include "scene/materials/OutlineEffect.h"
#include "scene/materials/ReconnectMaterials.h"
#include "scene/materials/ShaderEffect.h"
#include "scene/materials/ShaderReplace.h"
#include "scene/meshes/DecalEffect.h"
#include "scene/settings/PostProcessSerializer.h"
#include "scene/settings/PrefabLightMapData.h"
#include "scene/settings/PrefabRenderSettingsData.h"
#include "scene/settings/SceneSetting.h"
#include "scene/settings/TonemappingSerializer.h"
#include "scene/shadows/ShadowDistanceAdapter.h"
#include "scene/shadows/ShadowLight.h"
#include "scene/shadows/ShadowObj.h"
#include "scene/shadows/ShadowObjMgr.h"
#include "scripting/binders/EngineValueForms.h"

namespace quillon {

// A record of the lightmap list: scripts read and write its fields on a copy.
template <>
struct lua::IsBoxed<LightMapData> : std::true_type {};

namespace {

// Scripts pass arrays as host arrays or tables; the operations take spans.
void ReconnectForMaterials(std::vector<Ref<engine::Material>> materials) {
  // The by-value vector owns the references for the length of the call, and the operation sees it
  // as a span. That span is valid until this function returns, so the native side must not keep
  // it.
  ReconnectMaterials::ReconnectForMaterials(materials);
}
void ReconnectForRenderers(std::vector<Ref<engine::Renderer>> renderers) {
  ReconnectMaterials::ReconnectForRenderers(renderers);
}
// Takes the general Object type, so one list can mix different kinds of resource, which the two
// typed versions above cannot.
void ReconnectForResources(std::vector<Ref<Object>> resources) {
  ReconnectMaterials::ReconnectForResources(resources);
}

// The default arguments as overloads of their own.
void RecoverMaterialAll(ShaderReplace& self) { self.RecoverMaterial(); }
// A function pointer does not carry default arguments, so the form with the flag and the form
// without it must be two functions. This one passes the script's choice through.
void RecoverMaterialIf(ShaderReplace& self, bool isDestroy) { self.RecoverMaterial(isDestroy); }
// Reports success to the script, unlike the form below that takes a shader and returns nothing.
// Callers that need to know whether the change worked should use the name.
bool ChangeShaderByName(ShaderReplace& self, std::string name) { return self.ChangeShader(name); }
void ChangeShaderTo(ShaderReplace& self, Ref<engine::Shader> shader) { self.ChangeShader(shader); }
// Leaves the inherit argument to the native default, so a change of that default also changes what
// scripts get from the call with one argument.
void ChangeMaterialInheriting(ShaderReplace& self, Ref<engine::Material> material) {
  self.ChangeMaterial(material);
}
// The form with two arguments, in which the script decides on inheriting and the native default
// plays no part.
void ChangeMaterialIf(ShaderReplace& self, Ref<engine::Material> material, bool inherit) {
  self.ChangeMaterial(material, inherit);
}
// The names arrive as one string and are handed on unsplit; AddIncludeShader is bound directly
// next to it.
void SetIncludeShaders(ShaderReplace& self, std::string names) { self.SetIncludeShaders(names); }

// The script passes a type and receives the result as the base ISceneSerializer, whichever
// concrete serializer was asked for.
Ref<ISceneSerializer> GetSerializer(SceneSetting& self, const TypeInfo* type) {
  return self.GetSerializer(type);
}
bool LoadFromFile(SceneSetting& self, std::string fileName) { return self.LoadFromFile(fileName); }
// The string is already a private copy made for this call, so it is moved on and not copied again.
void SetSceneName(SceneSetting& self, std::string name) { self.SetSceneName(std::move(name)); }
// Returns the name by value, so the script's string does not depend on the setting staying alive
// or keeping its name.
std::string SceneName(SceneSetting& self) { return self.sceneName(); }

}  // namespace

// A static library, called without an object. The list forms go through the vector adapters above,
// while the forms for one object or one resource need no conversion and are bound directly.
void Quillon_ReconnectMaterialsWrap::Register(lua::Binder& binder) {
  binder.StaticLibrary("ReconnectMaterials")
      .Function("ReconnectAll", &ReconnectMaterials::ReconnectAll)
      .Function("ReconnectForRenderers", &ReconnectForRenderers)
      .Function("ReconnectForMaterials", &ReconnectForMaterials)
      .Function("ReconnectForGameObject", &ReconnectMaterials::ReconnectForGameObject)
      .Function("ReconnectForResources", &ReconnectForResources)
      .Function("ReconnectForResource", &ReconnectMaterials::ReconnectForResource)
      .End();
}

// ChangeShader, ChangeMaterial and RecoverMaterial each carry two functions under one script name.
// The last two are told apart by the number of arguments, but the ChangeShader forms both take
// one, so there the type decides: a string or a shader. Count and initialized can be read but not
// set.
void Quillon_ShaderReplaceWrap::Register(lua::Binder& binder) {
  binder.Class<ShaderReplace, engine::Behaviour>("ShaderReplace")
      .Method("GetMaterial", &ShaderReplace::GetMaterial)
      .Method("GetMaterialSafe", &ShaderReplace::GetMaterialSafe)
      .Method("SetMaterial", &ShaderReplace::SetMaterial)
      .Method("GetRendererInfo", &ShaderReplace::GetRendererInfo)
      .Method("InitRenderer", &ShaderReplace::InitRenderer)
      .Method("RefreshRenderer", &ShaderReplace::RefreshRenderer)
      .Method("CleanRenderer", &ShaderReplace::CleanRenderer)
      .Method("AddIncludeShader", &ShaderReplace::AddIncludeShader)
      .Method("SetIncludeShaders", &SetIncludeShaders)
      .Method("ClearIncludeShaders", &ShaderReplace::ClearIncludeShaders)
      .Method("ChangeShader", &ChangeShaderByName, &ChangeShaderTo)
      .Method("RecoverOriginShader", &ShaderReplace::RecoverOriginShader)
      .Method("ChangeMaterial", &ChangeMaterialInheriting, &ChangeMaterialIf)
      .Method("AddMaterial", &ShaderReplace::AddMaterial)
      .Method("ApplyMaterial", &ShaderReplace::ApplyMaterial)
      .Method("RecoverMaterial", &RecoverMaterialAll, &RecoverMaterialIf)
      .Method("DestroyMaterial", &ShaderReplace::DestroyMaterial)
      .Variable("renderers", &ShaderReplace::renderers)
      .Variable("target", &ShaderReplace::target)
      .Variable("ignoreParticleSystem", &ShaderReplace::ignoreParticleSystem)
      .Variable("ignoreTrailRenderer", &ShaderReplace::ignoreTrailRenderer)
      .Getter("initialized", &ShaderReplace::initialized)
      .Getter("Count", &ShaderReplace::Count)
      .End();
}

// Tuning values and the two transforms are plain fields. Scripts can even write currentDistance,
// though such a write just stores the number and runs no native code.
void Quillon_ShadowDistanceAdapterWrap::Register(lua::Binder& binder) {
  using Self = ShadowDistanceAdapter;
  binder.Class<Self, engine::Behaviour>("ShadowDistanceAdapter")
      .Variable("minDistance", &Self::minDistance)
      .Variable("maxDistance", &Self::maxDistance)
      .Variable("distanceFactor", &Self::distanceFactor)
      .Variable("distanceAdditive", &Self::distanceAdditive)
      .Variable("errorDistance", &Self::errorDistance)
      .Variable("currentDistance", &Self::currentDistance)
      .Variable("cameraTransform", &Self::cameraTransform)
      .Variable("targetTransform", &Self::targetTransform)
      .End();
}

// The manager is reached through the static Instance property. Objects and lights have add and
// remove methods, yet objList and lightList are exposed too, and changing those directly bypasses
// the methods. The same holds for renderType and renderLevel beside SetRenderType and
// SetRenderLevel: an assignment stores the value without running the setter.
void Quillon_ShadowObjMgrWrap::Register(lua::Binder& binder) {
  binder.Class<ShadowObjMgr, engine::Behaviour>("ShadowObjMgr")
      .Method("AddObj", &ShadowObjMgr::AddObj)
      .Method("RemoveObj", &ShadowObjMgr::RemoveObj)
      .Method("AddLight", &ShadowObjMgr::AddLight)
      .Method("RemoveLight", &ShadowObjMgr::RemoveLight)
      .Method("SetRenderLevel", &ShadowObjMgr::SetRenderLevel)
      .Method("SetRenderType", &ShadowObjMgr::SetRenderType)
      .Variable("objList", &ShadowObjMgr::objList)
      .Variable("lightList", &ShadowObjMgr::lightList)
      .Variable("renderType", &ShadowObjMgr::renderType)
      .Variable("renderLevel", &ShadowObjMgr::renderLevel)
      .StaticProperty("Instance", &ShadowObjMgr::Instance)
      .End();
}

// Registers the enumeration by type and script name. Its values are not listed here, so adding one
// needs no change in this function, and unlike the class chains there is no End call.
void Quillon_ShadowRenderTypeWrap::Register(lua::Binder& binder) {
  binder.Enum<ShadowRenderType>("ShadowRenderType");
}

// The current alpha is a plain field, so assigning curAlpha stores a number and does not itself
// call UpdateAlpha.
void AnimateAlphaWrap::Register(lua::Binder& binder) {
  binder.Class<AnimateAlpha, engine::Behaviour>("AnimateAlpha")
      .Method("UpdateAlpha", &AnimateAlpha::UpdateAlpha)
      .Method("SetAnimateAlpha", &AnimateAlpha::SetAnimateAlpha)
      .Method("SetCurAnimateAlpha", &AnimateAlpha::SetCurAnimateAlpha)
      .Variable("curAlpha", &AnimateAlpha::curAlpha)
      .End();
}

// The shader replacer, the colours and the materials are writable fields beside the methods that
// start, update and end the outline. A script that changes edgeColor or edgeFactor directly has
// stored a value and nothing more, so it should follow up with the method that puts it to use.
void Quillon_OutlineEffectWrap::Register(lua::Binder& binder) {
  binder.Class<OutlineEffect, engine::Behaviour>("OutlineEffect")
      .Method("SetOutlineProperty", &OutlineEffect::SetOutlineProperty)
      .Method("SetOutlie", &OutlineEffect::SetOutlie)
      .Method("StartOutline", &OutlineEffect::StartOutline)
      .Method("EndOutline", &OutlineEffect::EndOutline)
      .Method("UpdateOutline", &OutlineEffect::UpdateOutline)
      .Method("RefreshRenderer", &OutlineEffect::RefreshRenderer)
      .Method("CleanRenderer", &OutlineEffect::CleanRenderer)
      .Variable("shaderReplace", &OutlineEffect::shaderReplace)
      .Variable("edgeFactor", &OutlineEffect::edgeFactor)
      .Variable("edgeColor", &OutlineEffect::edgeColor)
      .Variable("maskMap", &OutlineEffect::maskMap)
      .Variable("sourceMaterial", &OutlineEffect::sourceMaterial)
      .Variable("cutoutMaterial", &OutlineEffect::cutoutMaterial)
      .End();
}

// Derives from engine::Component and not from Behaviour like the other components here. The origin
// fields are kept apart from the current ones, and a script that overwrites originMaterials loses
// the value held there. Assigning material runs set_material, whereas assigning materials writes
// the field without any setter, so the two are not interchangeable.
void Quillon_RenderMaterialInfoWrap::Register(lua::Binder& binder) {
  binder.Class<RenderMaterialInfo, engine::Component>("RenderMaterialInfo")
      .Method("Init", &RenderMaterialInfo::Init)
      .Method("GetMaterial", &RenderMaterialInfo::GetMaterial)
      .Method("GetMaterialSafe", &RenderMaterialInfo::GetMaterialSafe)
      .Method("SetMaterial", &RenderMaterialInfo::SetMaterial)
      .Method("ApplyMaterial", &RenderMaterialInfo::ApplyMaterial)
      .Method("RecoverMaterial", &RenderMaterialInfo::RecoverMaterial)
      .Method("DestroyMaterial", &RenderMaterialInfo::DestroyMaterial)
      .Method("Clear", &RenderMaterialInfo::Clear)
      .Variable("render", &RenderMaterialInfo::render)
      .Variable("originMaterials", &RenderMaterialInfo::originMaterials)
      .Variable("materials", &RenderMaterialInfo::materials)
      .Variable("originMaterial", &RenderMaterialInfo::originMaterial)
      .Property("material", &RenderMaterialInfo::material, &RenderMaterialInfo::set_material)
      .End();
}

// Init is an ordinary method that this binding does not call. The two shader fields and edgeWidth
// can be set from Lua, and as plain variables they take a value without triggering Init or either
// effect method.
void Quillon_ShaderEffectWrap::Register(lua::Binder& binder) {
  binder.Class<ShaderEffect, engine::Behaviour>("ShaderEffect")
      .Method("Init", &ShaderEffect::Init)
      .Method("SetEffectAlpha", &ShaderEffect::SetEffectAlpha)
      .Method("SetEffectOutline", &ShaderEffect::SetEffectOutline)
      .Variable("oriShader", &ShaderEffect::oriShader)
      .Variable("effectShader", &ShaderEffect::effectShader)
      .Variable("edgeWidth", &ShaderEffect::edgeWidth)
      .End();
}

// Scripts that change row, col or another field should know that the write does not call SetDirty;
// that method is exposed separately for them to call.
void Quillon_DecalEffectWrap::Register(lua::Binder& binder) {
  binder.Class<DecalEffect, engine::Behaviour>("DecalEffect")
      .Method("SetDirty", &DecalEffect::SetDirty)
      .Method("SetLayerMask", &DecalEffect::SetLayerMask)
      .Variable("row", &DecalEffect::row)
      .Variable("col", &DecalEffect::col)
      .Variable("offsetGround", &DecalEffect::offsetGround)
      .Variable("pickupDistance", &DecalEffect::pickupDistance)
      .Variable("pickupLayers", &DecalEffect::pickupLayers)
      .Variable("alwaysUpdate", &DecalEffect::alwaysUpdate)
      .End();
}

// HasInstance is a Function, so a script can ask whether the setting exists before it reads the
// instance property. The scene name is read through a getter and changed through SetSceneName, so
// no assignment bypasses that method. Loading has two entries under separate names, one for a file
// name and one for data.
void Quillon_SceneSettingWrap::Register(lua::Binder& binder) {
  // No New: scripts reach the one instance.
  binder.Class<SceneSetting>("SceneSetting")
      .Function("HasInstance", &SceneSetting::HasInstance)
      .Method("GetSerializer", &GetSerializer)
      .Method("SetSceneName", &SetSceneName)
      .Method("Init", &SceneSetting::Init)
      .Method("Fini", &SceneSetting::Fini)
      .Method("LoadFromFile", &LoadFromFile)
      .Method("LoadFromData", &SceneSetting::LoadFromData)
      .Method("ReloadData", &SceneSetting::ReloadData)
      .Method("Clear", &SceneSetting::Clear)
      .Method("Refresh", &SceneSetting::Refresh)
      .Variable("rootTransform", &SceneSetting::rootTransform)
      .Getter("sceneName", &SceneName)
      .StaticProperty("instance", &SceneSetting::instance)
      .End();
}

// The common interface of the serializers, with a Constructor entry of its own. A method added
// here becomes part of the base that the two registrations below refer to, so it need not be
// repeated in them.
void Quillon_ISceneSerializerWrap::Register(lua::Binder& binder) {
  binder.Class<ISceneSerializer>("ISceneSerializer")
      .Method("SetEditor", &ISceneSerializer::SetEditor)
      .Method("OnInit", &ISceneSerializer::OnInit)
      .Method("OnDestroy", &ISceneSerializer::OnDestroy)
      .Method("Refresh", &ISceneSerializer::Refresh)
      .Method("Clear", &ISceneSerializer::Clear)
      .Method("Load", &ISceneSerializer::Load)
      .Method("Save", &ISceneSerializer::Save)
      .Method("ReloadData", &ISceneSerializer::ReloadData)
      .Constructor<>()
      .End();
}

// CanEnable is a Function and can be asked before any serializer exists. Hiding and destroying are
// separate methods, so a script chooses between the two.
void Quillon_PostProcessSerializerWrap::Register(lua::Binder& binder) {
  binder.Class<PostProcessSerializer, ISceneSerializer>("PostProcessSerializer")
      .Function("CanEnable", &PostProcessSerializer::CanEnable)
      .Method("ShowPostProcess", &PostProcessSerializer::ShowPostProcess)
      .Method("HidePostProcess", &PostProcessSerializer::HidePostProcess)
      .Method("DestroyPostProcess", &PostProcessSerializer::DestroyPostProcess)
      .Constructor<>()
      .End();
}

// CanEnable belongs to the class and SetEnable to an object, so the first can be checked before
// constructing the second's target. Assigning materialPath stores the path and loads nothing by
// itself.
void Quillon_TonemappingSerializerWrap::Register(lua::Binder& binder) {
  binder.Class<TonemappingSerializer, ISceneSerializer>("TonemappingSerializer")
      .Function("CanEnable", &TonemappingSerializer::CanEnable)
      .Method("SetEnable", &TonemappingSerializer::SetEnable)
      .Method("GetOrCreateTonemapping", &TonemappingSerializer::GetOrCreateTonemapping)
      .Constructor<>()
      .Variable("materialPath", &TonemappingSerializer::materialPath)
      .End();
}

// One Register function makes two types available, the record first and then the component whose
// list holds it, so scripts that handle the component can also build and read its records.
void Quillon_PrefabLightMapDataWrap::Register(lua::Binder& binder) {
  // Registered as a Struct with a constructor because records cross by copy. If a script takes a
  // record whose lightmapIndex is 0 and sets it to 2, the script's copy holds 2 and the
  // component's record still holds 0 until the changed one is written back.
  binder.Struct<LightMapData>("LightMapData")
      .Constructor<>()
      .Variable("renderer", &LightMapData::renderer)
      .Variable("lightmapIndex", &LightMapData::lightmapIndex)
      .Variable("lightmapScaleOffset", &LightMapData::lightmapScaleOffset)
      .End();
  // Changing lightMapDatas or lightMap does not call Apply; a script that edits them has to call
  // it itself.
  binder.Class<PrefabLightMapData, engine::Behaviour>("PrefabLightMapData")
      .Method("Reset", &PrefabLightMapData::Reset)
      .Method("Apply", &PrefabLightMapData::Apply)
      .Variable("lightMapDatas", &PrefabLightMapData::lightMapDatas)
      .Variable("lightMap", &PrefabLightMapData::lightMap)
      .End();
}

// Ambient light and fog have separate save and load pairs, so a script can handle one without the
// other. The fields behind them are writable, and an assignment changes the stored data without
// running any of the four methods. Note that useFog and fog are two distinct fields, so setting
// one leaves the other as it was.
void Quillon_PrefabRenderSettingsDataWrap::Register(lua::Binder& binder) {
  using Self = PrefabRenderSettingsData;
  binder.Class<Self, engine::Behaviour>("PrefabRenderSettingsData")
      .Method("SaveEnvLighting", &Self::SaveEnvLighting)
      .Method("LoadEnvLighting", &Self::LoadEnvLighting)
      .Method("SaveFogSettings", &Self::SaveFogSettings)
      .Method("LoadFogSettings", &Self::LoadFogSettings)
      .Variable("useAmbient", &Self::useAmbient)
      .Variable("ambientSkyColor", &Self::ambientSkyColor)
      .Variable("ambientEquatorColor", &Self::ambientEquatorColor)
      .Variable("ambientGroundColor", &Self::ambientGroundColor)
      .Variable("useFog", &Self::useFog)
      .Variable("fog", &Self::fog)
      .Variable("fogColor", &Self::fogColor)
      .Variable("fogMode", &Self::fogMode)
      .Variable("fogStart", &Self::fogStart)
      .Variable("fogEnd", &Self::fogEnd)
      .Variable("fogDensity", &Self::fogDensity)
      .End();
}

}  // namespace quillon
