#pragma once
/// The engine-object operations applied to the object that carries a component.

#include <string>

#include "core/extensions/EngineObjectExtension.h"

/// Main thread only.
namespace quillon::ComponentExtension {

using engine::Component;

/// Sets the object's own flag, only when it differs.
void SetActive(const Ref<Component>& c, bool active);
bool IsActive(const Ref<Component>& c);
int32_t GetLayer(const Ref<Component>& c);
void SetLayer(const Ref<Component>& c, int32_t layer);
void AddComponent(const Ref<Component>& c, const TypeInfo& type);
void SetLayerRecursively(const Ref<Component>& c, int32_t layer);
void SetTagRecursively(const Ref<Component>& c, const std::string& tag);
Ref<Component> GetOrAddComponent(const Ref<Component>& c, const TypeInfo& type);
template <class T>
Ref<T> GetOrAddComponent(const Ref<Component>& c) {
  return EngineObjectExtension::GetOrAddComponent<T>(c->GetGameObject());
}
Ref<Component> GetOrCreateComponent(const Ref<Component>& c, const TypeInfo& type);
Ref<Component> ReCreateComponent(const Ref<Component>& c, const TypeInfo& type);

}  // namespace quillon::ComponentExtension
