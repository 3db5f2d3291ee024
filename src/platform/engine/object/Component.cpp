/*
 * Forwards tags, lookups, messages and renaming to the owning game object through GetGameObject,
 * which throws when there is no live owner. Reading the name is the exception, as it falls back to
 * the component's own.
 */
#include "platform/engine/object/Component.h"

#include "platform/engine/object/GameObject.h"

namespace quillon::engine {

const TypeInfo& Component::StaticType() {
  static const TypeInfo type = ClassBuilder<Component, EngineObject>("Engine.Component").Build();
  return type;
}

Ref<GameObject> Component::GetGameObject() const {
  if (!gameObject_) ThrowNullReference("the component is not attached to a live game object");
  return gameObject_;
}

Ref<Transform> Component::GetTransform() const { return GetGameObject()->GetTransform(); }

// Avoids GetGameObject and its exception, so that ToString and log messages can still name a
// component before attachment or after destruction.
const std::string& Component::Name() const {
  return gameObject_.Get() != nullptr ? gameObject_.Get()->Name() : EngineObject::Name();
}

void Component::SetName(std::string name) { GetGameObject()->SetName(std::move(name)); }

const std::string& Component::Tag() const { return GetGameObject()->Tag(); }

void Component::SetTag(std::string tag) { GetGameObject()->SetTag(std::move(tag)); }

bool Component::CompareTag(std::string_view tag) const { return GetGameObject()->CompareTag(tag); }

Ref<Component> Component::GetComponent(const TypeInfo& type) const {
  return GetGameObject()->GetComponent(type);
}

void Component::SendMessage(std::string_view methodName, const Variant& argument) const {
  GetGameObject()->SendMessage(methodName, argument);
}

void Component::OnDestroyed() {
  // Ends the reference cycle with the owner; from here OwnerOrNull gives null.
  gameObject_ = nullptr;
  EngineObject::OnDestroyed();
}

}  // namespace quillon::engine
