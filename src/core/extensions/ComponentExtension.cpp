#include "core/extensions/ComponentExtension.h"

namespace quillon {

namespace ComponentExtension {

void SetActive(const Ref<Component>& c, bool active) {
  Ref<engine::GameObject> object = c->GetGameObject();
  if (object->ActiveSelf() != active) object->SetActive(active);
}

bool IsActive(const Ref<Component>& c) { return c->GetGameObject()->ActiveSelf(); }
int32_t GetLayer(const Ref<Component>& c) { return c->GetGameObject()->Layer(); }
void SetLayer(const Ref<Component>& c, int32_t layer) { c->GetGameObject()->SetLayer(layer); }
void AddComponent(const Ref<Component>& c, const TypeInfo& type) { c->GetGameObject()->AddComponent(type); }

void SetLayerRecursively(const Ref<Component>& c, int32_t layer) {
  EngineObjectExtension::SetLayerRecursively(c->GetGameObject(), layer);
}
void SetTagRecursively(const Ref<Component>& c, const std::string& tag) {
  EngineObjectExtension::SetTagRecursively(c->GetGameObject(), tag);
}
Ref<Component> GetOrAddComponent(const Ref<Component>& c, const TypeInfo& type) {
  return EngineObjectExtension::GetOrAddComponent(c->GetGameObject(), type);
}
Ref<Component> GetOrCreateComponent(const Ref<Component>& c, const TypeInfo& type) {
  return EngineObjectExtension::GetOrCreateComponent(c->GetGameObject(), type);
}
Ref<Component> ReCreateComponent(const Ref<Component>& c, const TypeInfo& type) {
  return EngineObjectExtension::ReCreateComponent(c->GetGameObject(), type);
}

}  // namespace ComponentExtension

}  // namespace quillon
