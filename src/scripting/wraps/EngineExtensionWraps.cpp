#include "scripting/wraps/EngineExtensionWraps.h"
#include "audio/AudioUtilities.h"

#include "content/files/MiscExtensions.h"
#include "core/extensions/ComponentExtension.h"
#include "core/extensions/EngineObjectExtension.h"
#include "core/extensions/TransformExtension.h"
#include "core/extensions/TransformScriptFunctions.h"
#include "gameplay/animation/AnimationExtensions.h"
#include "gameplay/animation/AnimatorExtension.h"
#include "platform/engine/web/WebForm.h"
#include "scripting/binders/EngineValueForms.h"
#include "scripting/wraps/engine/EngineWraps.h"

namespace quillon {

using engine::Component;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using wraps::RequireType;

namespace {

// Scripts pass types as values; the extensions take the type itself.
using ComponentOperation = Ref<Component> (*)(const Ref<Component>&, const TypeInfo&);
using ObjectOperation = Ref<Component> (*)(const Ref<GameObject>&, const TypeInfo&);

template <ComponentOperation Operation>
Ref<Component> OnComponent(const Ref<Component>& c, const TypeInfo* type) {
  return Operation(c, RequireType(type));
}
void AddComponentTo(const Ref<Component>& c, const TypeInfo* type) {
  ComponentExtension::AddComponent(c, RequireType(type));
}
template <ObjectOperation Operation>
Ref<Component> OnObject(const Ref<GameObject>& go, const TypeInfo* type) {
  return Operation(go, RequireType(type));
}
Ref<Transform> FindInObject(const Ref<GameObject>& go, std::string name) {
  return EngineObjectExtension::FindChildRecursively(go, name);
}

Ref<Transform> FindChildRecursively(const Ref<Transform>& t, std::string name) {
  return TransformExtension::FindChildRecursively(t, name);
}
Ref<Transform> FindWithPath(const Ref<Transform>& t, std::string path) {
  return TransformExtension::FindWithPath(t, path);
}
void SetLocalPose(const Ref<Transform>& t, Vector3 position, Vector3 euler) {
  TransformExtension::SetLocalTransform(t, position, euler);
}
void SetLocalPoseScaled(const Ref<Transform>& t, Vector3 position, Vector3 euler, Vector3 scale) {
  TransformExtension::SetLocalTransform(t, position, euler, scale);
}

// Two to four arguments after the form; those left out are null.
void AddFile(const Ref<engine::WebForm>& form, std::string name, std::string filePath) {
  MiscExtensions::AddFileField(form, name, filePath);
}
void AddNamedFile(const Ref<engine::WebForm>& form, std::string name, std::string filePath,
                  NullableString fileName) {
  MiscExtensions::AddFileField(form, name, filePath, fileName);
}
void AddTypedFile(const Ref<engine::WebForm>& form, std::string name, std::string filePath,
                  NullableString fileName, NullableString mimeType) {
  MiscExtensions::AddFileField(form, name, filePath, fileName, mimeType);
}

// Names and name hashes both find a parameter; a script reads a missing one as nil.
using engine::AnimatorControllerParameter;
std::optional<AnimatorControllerParameter> FindParameterNamed(const Ref<engine::Animator>& a,
                                                              std::string name) {
  return AnimatorExtension::FindParameter(a, name);
}
std::optional<AnimatorControllerParameter> FindParameterHashed(const Ref<engine::Animator>& a, int32_t hash) {
  return AnimatorExtension::FindParameter(a, hash);
}
bool HasParameterNamed(const Ref<engine::Animator>& a, std::string name) {
  return AnimatorExtension::HasParameter(a, name);
}
bool HasParameterHashed(const Ref<engine::Animator>& a, int32_t hash) {
  return AnimatorExtension::HasParameter(a, hash);
}
float ClipDuration(const Ref<engine::Animator>& a, std::string name) {
  return AnimatorExtension::GetClipDuration(a, name);
}
Ref<engine::AnimationClip> FindClip(const Ref<engine::Animator>& a, std::string name) {
  return AnimatorExtension::FindClip(a, name);
}
int32_t ParameterType(const AnimatorControllerParameter& p) { return static_cast<int32_t>(p.type); }

Ref<engine::AnimationState> StateNamed(const Ref<engine::Animation>& a, std::string name) {
  return AnimationExtensions::GetState(a, name);
}
Ref<engine::AnimationState> StateAt(const Ref<engine::Animation>& a, int32_t index) {
  return AnimationExtensions::GetState(a, index);
}
Ref<engine::AnimationState> FromBegin(const Ref<engine::Animation>& a, std::string name) {
  return AnimationExtensions::PlayFromBegin(a, name);
}
Ref<engine::AnimationState> FromEnd(const Ref<engine::Animation>& a, std::string name) {
  return AnimationExtensions::PlayFromEnd(a, name);
}

}  // namespace

void Engine_AnimatorExtensionWrap::Register(lua::Binder& binder) {
  binder.Struct<AnimatorControllerParameter>("AnimatorControllerParameter")
      .Variable("name", &AnimatorControllerParameter::name)
      .Variable("nameHash", &AnimatorControllerParameter::nameHash)
      .Getter("type", &ParameterType)
      .Variable("defaultFloat", &AnimatorControllerParameter::defaultFloat)
      .Variable("defaultInt", &AnimatorControllerParameter::defaultInt)
      .Variable("defaultBool", &AnimatorControllerParameter::defaultBool)
      .End();
  binder.Class<engine::Animator>("Animator")
      .Method("HasParameter", &HasParameterNamed, &HasParameterHashed)
      .Method("FindParameter", &FindParameterNamed, &FindParameterHashed)
      .Method("GetClipDuration", &ClipDuration)
      .Method("FindClip", &FindClip)
      .End();
}

void Engine_AnimationExtensionsWrap::Register(lua::Binder& binder) {
  binder.Class<engine::Animation>("Animation")
      .Method("PlayFromBegin", &FromBegin)
      .Method("PlayFromEnd", &FromEnd)
      .Method("GetAllClip", &AnimationExtensions::GetAllClip)
      .Method("GetAllStates", &AnimationExtensions::GetAllStates)
      .Method("GetState", &StateNamed, &StateAt)
      .End();
  binder.Class<engine::AnimationClip>("AnimationClip")
      .Method("ClearEvents", &AnimationExtensions::ClearEvents)
      .End();
}

void Engine_ComponentExtensionWrap::Register(lua::Binder& binder) {
  namespace X = ComponentExtension;
  binder.Class<Component, engine::EngineObject>("Component")
      .Method("ReCreateComponent", &OnComponent<&X::ReCreateComponent>)
      .Method("GetOrCreateComponent", &OnComponent<&X::GetOrCreateComponent>)
      .Method("GetOrAddComponent", &OnComponent<&X::GetOrAddComponent>)
      .Method("SetTagRecursively", &X::SetTagRecursively)
      .Method("SetLayerRecursively", &X::SetLayerRecursively)
      .Method("AddComponent", &AddComponentTo)
      .Method("SetLayer", &X::SetLayer)
      .Method("GetLayer", &X::GetLayer)
      .Method("IsActive", &X::IsActive)
      .Method("SetActive", &X::SetActive)
      .End();
}

void Engine_TransformExtensionWrap::Register(lua::Binder& binder) {
  namespace X = TransformExtension;
  binder.Class<Transform, Component>("Transform")
      .Raw("DumpTransform", &X::DumpTransform)
      .Method("SetLocalTransform", &SetLocalPose, &SetLocalPoseScaled)
      .Method("GetLocalYaw", &X::GetLocalYaw)
      .Method("SetLocalYaw", &X::SetLocalYaw)
      .Method("SetLocalScale", &X::SetLocalScale)
      .Method("SetLocalEuler", &X::SetLocalEuler)
      .Method("SetLocalPositionZ", &X::SetLocalPositionZ)
      .Method("GetLocalPositionZ", &X::GetLocalPositionZ)
      .Method("SetLocalPositionY", &X::SetLocalPositionY)
      .Method("GetLocalPositionY", &X::GetLocalPositionY)
      .Method("SetLocalPositionX", &X::SetLocalPositionX)
      .Method("GetLocalPositionX", &X::GetLocalPositionX)
      .Raw("GetLocalEuler", &X::GetLocalEuler)
      .Raw("GetLocalScale", &X::GetLocalScale)
      .Raw("GetLocalPosition", &X::GetLocalPosition)
      .Method("SetLocalPosition", &X::SetLocalPosition)
      .Method("SetTransform", &X::SetTransform)
      .Method("SetTransform2D", &X::SetTransform2D)
      .Method("GetYaw", &X::GetYaw)
      .Method("SetYaw", &X::SetYaw)
      .Method("SetEuler", &X::SetEuler)
      .Method("SetPositionZ", &X::SetPositionZ)
      .Method("GetPositionZ", &X::GetPositionZ)
      .Method("SetPositionY", &X::SetPositionY)
      .Method("GetPositionY", &X::GetPositionY)
      .Method("SetPositionX", &X::SetPositionX)
      .Method("GetPositionX", &X::GetPositionX)
      .Method("SetPosition2D", &X::SetPosition2D)
      .Raw("GetEuler", &X::GetEuler)
      .Raw("GetScale", &X::GetScale)
      .Raw("GetPosition", &X::GetPosition)
      .Method("SetPosition", &X::SetPosition)
      .Method("FindWithPath", &FindWithPath)
      .Method("FindChildRecursively", &FindChildRecursively)
      .Method("PopChild", &X::PopChild)
      .Method("TransferChildren", &X::TransferChildren)
      .Method("RemoveAllChildrenImmediate", &X::RemoveAllChildrenImmediate)
      .Method("RemoveAllChildren", &X::RemoveAllChildren)
      .End();
}

void Engine_GameObjectExtensionWrap::Register(lua::Binder& binder) {
  namespace X = EngineObjectExtension;
  binder.Class<GameObject, engine::EngineObject>("GameObject")
      .Method("IsActive", &X::IsActive)
      .Method("SetTagRecursively", &X::SetTagRecursively)
      .Method("SetLayerRecursively", &X::SetLayerRecursively)
      .Method("ReCreateComponent", &OnObject<&X::ReCreateComponent>)
      .Method("GetOrCreateComponent", &OnObject<&X::GetOrCreateComponent>)
      .Method("GetOrAddComponent", &OnObject<&X::GetOrAddComponent>)
      .Method("RemoveAllChildrenImmediate", &X::RemoveAllChildrenImmediate)
      .Method("RemoveAllChildren", &X::RemoveAllChildren)
      .Method("FindChildRecursively", &FindInObject)
      .End();
}

void Engine_AudioSourceExtensionWrap::Register(lua::Binder& binder) {
  binder.Class<engine::AudioSource>("AudioSource").Method("GlideVolume", &AudioExtension::GlideVolume).End();
}

void Engine_WebFormExtensionWrap::Register(lua::Binder& binder) {
  binder.Class<engine::WebForm>("WebForm")
      .Method("AddFileField", &AddFile, &AddNamedFile, &AddTypedFile)
      .End();
}

}  // namespace quillon
