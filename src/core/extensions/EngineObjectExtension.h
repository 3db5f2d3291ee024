#pragma once
/// Short operations on engine objects: get-or-add of components, recursive layer and tag, activity.

#include <string>
#include <string_view>

#include "platform/engine/object/GameObject.h"

/// Nothing is caught: a null or destroyed object throws the engine's error. Main thread only.
namespace quillon::EngineObjectExtension {

using engine::GameObject;

Ref<engine::Transform> FindChildRecursively(const Ref<GameObject>& go, std::string_view name);
void RemoveAllChildren(const Ref<GameObject>& go);
void RemoveAllChildrenImmediate(const Ref<GameObject>& go);
/// The object's component of the type, else a new one.
Ref<engine::Component> GetOrAddComponent(const Ref<GameObject>& go, const TypeInfo& type);
template <class T>
Ref<T> GetOrAddComponent(const Ref<GameObject>& go) {
  return GetOrAddComponent(go, T::StaticType()).template As<T>();
}
inline Ref<engine::Component> GetOrCreateComponent(const Ref<GameObject>& go, const TypeInfo& type) {
  return GetOrAddComponent(go, type);
}
/// Schedules the existing component of the type for destruction at the end of the frame, then adds a
/// new one; until then both exist.
Ref<engine::Component> ReCreateComponent(const Ref<GameObject>& go, const TypeInfo& type);
/// The layer or tag of the object and every descendant, inactive ones included.
void SetLayerRecursively(const Ref<GameObject>& go, int32_t layer);
void SetTagRecursively(const Ref<GameObject>& go, const std::string& tag);
/// The object's own flag, whatever its ancestors.
bool IsActive(const Ref<GameObject>& go);

}  // namespace quillon::EngineObjectExtension
