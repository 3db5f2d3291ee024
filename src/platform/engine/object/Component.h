#pragma once
/// The base of everything attached to a game object.

#include <string>
#include <vector>

#include "platform/engine/object/EngineObject.h"

namespace quillon::engine {

class GameObject;
class Transform;

/// Belongs to exactly one game object from the moment it is added until it is destroyed; its game
/// object owns it, and it refers back to its game object until destruction drops the reference.
class Component : public Extends<Component, EngineObject> {
 public:
  static const TypeInfo& StaticType();

  /// The owning game object; throws NullReferenceError once the component is destroyed.
  Ref<GameObject> GetGameObject() const;
  /// The owner's transform.
  Ref<Transform> GetTransform() const;

  const std::string& Name() const override;
  void SetName(std::string name) override;
  const std::string& Tag() const;
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const;

  /// Shortcuts to the owner's component queries; the templates are defined in GameObject.h.
  Ref<Component> GetComponent(const TypeInfo& type) const;
  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  Ref<T> GetComponentInParent() const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;

  /// Calls a by-name method on every component of the owner that has one; see GameObject::SendMessage.
  void SendMessage(std::string_view methodName, const Variant& argument = {}) const;

 protected:
  /// The owner without a check: null before attachment and after destruction.
  GameObject* OwnerOrNull() const noexcept { return gameObject_.Get(); }
  void OnDestroyed() override;

 private:
  friend class GameObject;
  friend class World;
  Ref<GameObject> gameObject_;
};

}  // namespace quillon::engine
