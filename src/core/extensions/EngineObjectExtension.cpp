/*
 * Turns operations on an object into operations on its transform or its components. Child search
 * and removal go straight to TransformExtension, while the layer and tag setters share one helper
 * that applies a function to the object and each descendant.
 */
#include "core/extensions/EngineObjectExtension.h"

#include "core/extensions/TransformExtension.h"
#include "core/pools/ListPool.h"

namespace quillon {

namespace EngineObjectExtension {

namespace {
template <class Set>
void ForSelfAndDescendants(const Ref<GameObject>& go, Set&& set) {
  // The hierarchy is collected into a pooled list before the first call of set, and the list goes
  // back to the pool after the last.
  auto list = ListPool<Ref<engine::Transform>>::Get();
  *list = go->GetTransform()->SelfAndDescendants();
  for (const Ref<engine::Transform>& transform : *list) set(*transform->GetGameObject());
  ListPool<Ref<engine::Transform>>::Release(std::move(list));
}
}  // namespace

Ref<engine::Transform> FindChildRecursively(const Ref<GameObject>& go, std::string_view name) {
  return TransformExtension::FindChildRecursively(go->GetTransform(), name);
}

void RemoveAllChildren(const Ref<GameObject>& go) {
  TransformExtension::RemoveAllChildren(go->GetTransform());
}

void RemoveAllChildrenImmediate(const Ref<GameObject>& go) {
  TransformExtension::RemoveAllChildrenImmediate(go->GetTransform());
}

Ref<engine::Component> GetOrAddComponent(const Ref<GameObject>& go, const TypeInfo& type) {
  if (Ref<engine::Component> existing = go->GetComponent(type)) return existing;
  return go->AddComponent(type);
}

Ref<engine::Component> ReCreateComponent(const Ref<GameObject>& go, const TypeInfo& type) {
  // The lookup has to come before the add, so that the component scheduled for destruction is the
  // old one. With none present this is a plain add.
  if (Ref<engine::Component> existing = go->GetComponent(type)) engine::EngineObject::Destroy(existing);
  return go->AddComponent(type);
}

void SetLayerRecursively(const Ref<GameObject>& go, int32_t layer) {
  ForSelfAndDescendants(go, [layer](GameObject& object) { object.SetLayer(layer); });
}

void SetTagRecursively(const Ref<GameObject>& go, const std::string& tag) {
  ForSelfAndDescendants(go, [&tag](GameObject& object) { object.SetTag(tag); });
}

bool IsActive(const Ref<GameObject>& go) { return go->ActiveSelf(); }

}  // namespace EngineObjectExtension

}  // namespace quillon
