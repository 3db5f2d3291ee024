/*
 * Publishes the scene utility, the quality and resolution settings and the streaming components to
 * Lua. Small adapters come first: they hold script strings for the length of a call, give each
 * argument count its own function, pass enums as integers and replace unset optionals with values
 * a script can take. The Register functions then bind either an adapter or the C++ member itself
 * under a script name. Static libraries are called without an object, while an adapter bound as a
 * method or property of a class receives the object as its first parameter.
 */
#include "scripting/wraps/StreamingWraps.h"

#include "platform/lua/ClassScope.h"
#include "platform/lua/Enums.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/Sequences.h"
#include "scene/quality/QuilitySetting.h"
#include "scene/quality/ResolutionSetting.h"
#include "scene/streaming/GridLodManager.h"
#include "scene/streaming/SceneMgr.h"
#include "scene/streaming/SceneObject.h"
#include "scene/utility/Utility.h"
#include "scripting/binders/EngineValueForms.h"

namespace quillon {

namespace {
using engine::GameObject;
using engine::Vector3;

// Scripts pass strings and optional arguments; the utility takes views and defaults.
Ref<GameObject> ActiveRoot() { return Utility::GetSceneRootObj(); }
// The parameter owns the text only until the call returns, so a view of it must not be kept beyond
// that.
Ref<GameObject> RootNamed(std::string name) { return Utility::GetSceneRootObj(name); }
Ref<GameObject> FindSceneObject(std::string path) { return Utility::FindSceneObject(path); }
// An object without a path reaches the script as a null string, since the optional itself is not
// handed over.
NullableString SceneObjectPath(Ref<engine::Component> component) {
  const std::optional<std::string> path = Utility::GetSceneObjectPath(component);
  return path ? NullableString(*path) : NullableString();
}
// A function pointer carries no default arguments, so each argument count needs its own function.
// This one leaves epsilon to the utility; UpDownRayWithin passes the script's value. Both are
// registered under the one name FindPositionUpDownRay.
Vector3 UpDownRay(Vector3 position) { return Utility::FindPositionUpDownRay(position); }
Vector3 UpDownRayWithin(Vector3 position, float epsilon) {
  return Utility::FindPositionUpDownRay(position, epsilon);
}
Vector3 DownRay(Vector3 position) { return Utility::FindPositionDownRay(position); }
Vector3 DownRayWithin(Vector3 position, float epsilon) {
  return Utility::FindPositionDownRay(position, epsilon);
}
// GetYFromNavMesh is overloaded, and its bare name would not tell the binder which overload is
// meant. These two wrappers give the Vector3 form and the three-float form an address each.
float NavMeshY(Vector3 position) { return Utility::GetYFromNavMesh(position); }
float NavMeshYAt(float x, float y, float z) { return Utility::GetYFromNavMesh(x, y, z); }
Vector3 Decimal(Vector3 v) { return Utility::VectorDecimal(v); }
// The count comes from the script as given; Decimal is the form that leaves it to the utility.
Vector3 DecimalTo(Vector3 v, int32_t count) { return Utility::VectorDecimal(v, count); }
Vector3 StrToVec3(std::string text) { return Utility::StrToVec3(text); }
void FindAllObjectsByType(const TypeInfo* type) {
  // The utility takes a reference, so a null type has to be stopped before it is dereferenced. The
  // script gets an ArgumentError and no search starts.
  if (type == nullptr) throw ArgumentError("a type is required");
  Utility::FindAllObjectsByType(*type);
}
int32_t RaycastTargetMask() { return Utility::raycastTargetMask(); }
// Assigns through the accessor's result, so the write lands in the same mask that
// RaycastTargetMask reads; no second copy is kept here.
void SetRaycastTargetMask(int32_t mask) { Utility::raycastTargetMask() = mask; }
// Wraps a data member as a getter. It is registered without a setter, so scripts can read the flag
// but not assign it.
bool Is64BitMode() { return Utility::is64BitMode; }

// The streaming types give engine boxes to the scripts.
engine::Bounds SceneObjectBounds(const SceneObject& object) { return object.GetBounds().ToBounds(); }
// Throws before the object is touched, so a call with an empty parent leaves it as it was.
void CopyFrom(SceneObject& object, Ref<SceneObject> parent) {
  if (!parent) throw ArgumentError("CopyFrom needs a scene object");
  object.CopyFrom(*parent);
}
// Passes the Ref on as it comes, empty or not; only CopyFrom above insists on an object.
void RecordNode(SceneObject& object, Ref<SceneQuadNode> node) { object.RecordNode(node); }
bool SceneObjectVisible(const SceneObject& object) { return object.visible(); }
// Returns a copy, so changing the list in a script does not change the object until the list is
// assigned back. Unset tags and a set but empty list both read as an empty list.
std::vector<std::string> IncludeTags(const SceneObject& object) {
  return object.includeTags.value_or(std::vector<std::string>{});
}
// Assigning leaves the optional set, even for an empty list. Reading unset tags gives zero
// entries, and writing that result back turns "unset" into "set with zero entries"; the script
// cannot see the difference, but C++ code testing the optional can.
void SetIncludeTags(SceneObject& object, std::vector<std::string> tags) {
  object.includeTags = std::move(tags);
}
// The integer is cast without a range check, so callers must pass the number of an existing
// SceneLODLevel.
void SetLodLevel(SceneObject& object, int32_t level) { object.lodLevel = static_cast<SceneLODLevel>(level); }
int32_t LodLevel(const SceneObject& object) { return static_cast<int32_t>(object.lodLevel); }
// Follows the same rule as the level: the number must belong to SceneLODExpressType.
void SetExpressType(SceneObject& object, int32_t type) {
  object.lodExpressType = static_cast<SceneLODExpressType>(type);
}
int32_t ExpressType(const SceneObject& object) { return static_cast<int32_t>(object.lodExpressType); }
}  // namespace

// Where two functions share an entry, the script's arguments pick one: GetSceneRootObj() runs
// ActiveRoot, and GetSceneRootObj(name) runs RootNamed. GetYFromNavMesh likewise accepts one
// vector or three numbers. The particle limits are bound by the address of the variable itself,
// while raycastTargetMask goes through its getter and setter pair.
void Quillon_UtilityWrap::Register(lua::Binder& binder) {
  binder.StaticLibrary("Utility")
      .Function("getBounds", &Utility::getBounds)
      .Raw("EnumToInt", &lua::EnumValueToInt)
      .Function("yaw2dir", &Utility::yaw2dir)
      .Function("dir2yaw", &Utility::dir2yaw)
      .Function("VectorDecimal", &Decimal, &DecimalTo)
      .Function("GetYFromNavMesh", &NavMeshY, &NavMeshYAt)
      .Function("FindPositionUpDownRay", &UpDownRay, &UpDownRayWithin)
      .Function("FindPositionDownRay", &DownRay, &DownRayWithin)
      .Function("SetScaleParticlesOfScene", &Utility::SetScaleParticlesOfScene)
      .Function("SetScaleParticlesOfGameObject", &Utility::SetScaleParticlesOfGameObject)
      .Function("SetParticleSystemScale", &Utility::SetParticleSystemScale)
      .Function("GetParticleDuration", &Utility::GetParticleDuration)
      .Function("FindAllObjectsByType", &FindAllObjectsByType)
      .Function("ShowAllRenderer", &Utility::ShowAllRenderer)
      .Function("ShowAllCollider", &Utility::ShowAllCollider)
      .Function("QuitGame", &Utility::QuitGame)
      .Function("StrToVec3", &StrToVec3)
      .Function("Vec3ToStr", &Utility::Vec3ToStr)
      .Function("GetSceneRootObj", &ActiveRoot, &RootNamed)
      .Function("FindSceneObject", &FindSceneObject)
      .Function("GetSceneObjectPath", &SceneObjectPath)
      .Function("SetDefaultLightMap", &Utility::SetDefaultLightMap)
      .Function("GetDefaultLightMap", &Utility::GetDefaultLightMap)
      .Function("ClearBlendShape", &Utility::ClearBlendShape)
      .Function("IsDeferredSupported", &Utility::IsDeferredSupported)
      .Function("InitProfilerService", &Utility::InitProfilerService)
      .Function("GetClipboard", &Utility::GetClipboard)
      .Function("SetClipboard", &Utility::SetClipboard)
      .StaticProperty("raycastTargetMask", &RaycastTargetMask, &SetRaycastTargetMask)
      .Static("maxParticles", &Utility::maxParticles)
      .Static("minLODParticels", &Utility::minLODParticels)
      .StaticProperty("is64BitMode", &Is64BitMode)
      .End();
}

// The settings are pairs of functions, not properties, so a script calls SetShadows and GetShadows
// instead of assigning a field. The functions are bound directly, so changing a C++ signature
// changes what scripts must pass.
void Quillon_QuilitySettingWrap::Register(lua::Binder& binder) {
  binder.StaticLibrary("QuilitySetting")
      .Function("SetQualityLevel", &QuilitySetting::SetQualityLevel)
      .Function("GetQualityLevel", &QuilitySetting::GetQualityLevel)
      .Function("SetTextureQuality", &QuilitySetting::SetTextureQuality)
      .Function("GetTextureQuality", &QuilitySetting::GetTextureQuality)
      .Function("SetAntiAliasing", &QuilitySetting::SetAntiAliasing)
      .Function("GetAntiAliasing", &QuilitySetting::GetAntiAliasing)
      .Function("SetShadows", &QuilitySetting::SetShadows)
      .Function("GetShadows", &QuilitySetting::GetShadows)
      .Function("SetLodBias", &QuilitySetting::SetLodBias)
      .Function("GetLodBias", &QuilitySetting::GetLodBias)
      .End();
}

// Offers queries only; no function for changing the resolution is registered here.
void Quillon_ResolutionSettingWrap::Register(lua::Binder& binder) {
  binder.StaticLibrary("ResolutionSetting")
      .Function("GetResolutions", &ResolutionSetting::GetResolutions)
      .Function("GetCurrentResolution", &ResolutionSetting::GetCurrentResolution)
      .End();
}

// Scripts reach the manager through the static property instance, which has a getter and no
// setter, and then call AddObject, RemoveObject or Clear on that object.
void Quillon_SceneMgrWrap::Register(lua::Binder& binder) {
  binder.Class<SceneMgr, UpdateBehaviourAtEnable>("SceneMgr")
      .Method("AddObject", &SceneMgr::AddObject)
      .Method("RemoveObject", &SceneMgr::RemoveObject)
      .Method("Clear", &SceneMgr::Clear)
      .Method("IsInLowQuality", &SceneMgr::IsInLowQuality)
      .Variable("lodScale", &SceneMgr::lodScale)
      .Variable("target", &SceneMgr::target)
      .Variable("mainCamera", &SceneMgr::mainCamera)
      .Variable("minCheckDistance", &SceneMgr::minCheckDistance)
      .Variable("smallObjectSize", &SceneMgr::smallObjectSize)
      .Variable("dissolveMaterial", &SceneMgr::dissolveMaterial)
      .Variable("enableCulling", &SceneMgr::enableCulling)
      .Variable("lowQualityThreshold", &SceneMgr::lowQualityThreshold)
      .Variable("debug", &SceneMgr::debug)
      .Variable("treeIndexForGizmo", &SceneMgr::treeIndexForGizmo)
      .Variable("drawNode", &SceneMgr::drawNode)
      .Variable("drawOnlyDepth", &SceneMgr::drawOnlyDepth)
      .Variable("nodeCount", &SceneMgr::nodeCount)
      .Variable("leafCount", &SceneMgr::leafCount)
      .Variable("visibleLeafCount", &SceneMgr::visibleLeafCount)
      .Variable("objectCount", &SceneMgr::objectCount)
      .Variable("visibleObjectCount", &SceneMgr::visibleObjectCount)
      .Variable("addAllRenderer", &SceneMgr::addAllRenderer)
      .StaticProperty("instance", &SceneMgr::instance)
      .End();
}

// Free adapters are mixed with member pointers. A script's object:CopyFrom(other) becomes
// CopyFrom(object, other), and object.lodLevel = 2 runs SetLodLevel(object, 2), which stores
// static_cast<SceneLODLevel>(2). GetBounds returns a box converted for the engine, whereas the
// bounds variable is the field itself. The visible entry has a getter only.
void Quillon_SceneObjectWrap::Register(lua::Binder& binder) {
  binder.Class<SceneObject, engine::Behaviour>("SceneObject")
      .Method("InitLOD", &SceneObject::InitLOD)
      .Method("Destroy", &SceneObject::Destroy)
      .Method("IncVisibleCount", &SceneObject::IncVisibleCount)
      .Method("RecordNode", &RecordNode)
      .Method("RemoveSelfFromTree", &SceneObject::RemoveSelfFromTree)
      .Method("CopyFrom", &CopyFrom)
      .Method("GetBounds", &SceneObjectBounds)
      .Property("lodLevel", &LodLevel, &SetLodLevel)
      .Property("lodExpressType", &ExpressType, &SetExpressType)
      .Variable("renderComponent", &SceneObject::renderComponent)
      .Variable("recursive", &SceneObject::recursive)
      .Variable("layerMask", &SceneObject::layerMask)
      .Variable("enableInstancing", &SceneObject::enableInstancing)
      .Variable("disableWhenInstancingFail", &SceneObject::disableWhenInstancingFail)
      .Variable("destroyChildren", &SceneObject::destroyChildren)
      .Variable("enableCustomBounds", &SceneObject::enableCustomBounds)
      .Variable("bounds", &SceneObject::bounds)
      .Variable("isHandled", &SceneObject::isHandled)
      .Property("includeTags", &IncludeTags, &SetIncludeTags)
      .Variable("visibleChange", &SceneObject::visibleChange)
      .Getter("visible", &SceneObjectVisible)
      .End();
}

// Attach and Release are bound with Function, as in the static libraries above, so they are called
// on the class; LoadFromData and SaveToData need an instance. The module is not named here: the
// registering group decides it.
void Quillon_ArtTool_GridLodManagerWrap::Register(lua::Binder& binder) {
  binder.Class<GridLodManager, engine::Behaviour>("GridLodManager")
      .Function("Attach", &GridLodManager::Attach)
      .Function("Release", &GridLodManager::Release)
      .Method("LoadFromData", &GridLodManager::LoadFromData)
      .Method("SaveToData", &GridLodManager::SaveToData)
      .Variable("gridInfo", &GridLodManager::gridInfo)
      .End();
}

}  // namespace quillon
