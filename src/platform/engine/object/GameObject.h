#pragma once
/// An object in the world: a name, a tag, a layer, an active flag and a list of components, the first of
/// which is always its Transform.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object/Component.h"

namespace quillon::engine {

class Transform;

/// Owns its components and, through its transform, its children. Main thread only.
class GameObject final : public Extends<GameObject, EngineObject> {
 public:
  static const TypeInfo& StaticType();

  /// Makes an active root object in the active scene, with its transform.
  static Ref<GameObject> Create(std::string name = "New Game Object");

  Ref<Transform> GetTransform() const;

  const std::string& Tag() const noexcept { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// 0 to 31.
  int32_t Layer() const noexcept { return layer_; }
  void SetLayer(int32_t layer);
  bool IsStatic() const noexcept { return static_; }
  void SetStatic(bool value) { static_ = value; }

  /// The object's own flag.
  bool ActiveSelf() const noexcept { return activeSelf_; }
  /// Active itself and every ancestor active too.
  bool ActiveInHierarchy() const noexcept { return activeInHierarchy_; }
  /// Runs Awake, OnEnable or OnDisable on the components of this object and its children whose state
  /// changes, depth-first.
  void SetActive(bool active);

  /// The scene the object belongs to, as numbered by the scene manager; children follow their root.
  int32_t SceneHandle() const noexcept { return sceneHandle_; }
  void SetSceneHandle(int32_t handle);

  /// Adds a new component of type T; runs its Awake and OnEnable inside the call when the object is
  /// active. The result tests null if the component destroyed itself in Awake.
  template <class T>
  Ref<T> AddComponent() {
    return AttachComponent(MakeRef<T>()).template As<T>();
  }
  /// Adds a new component of a registered, constructible component type; throws ArgumentError otherwise.
  Ref<Component> AddComponent(const TypeInfo& type);
  /// Adds a component made elsewhere (a clone with its fields already set), then runs its hooks as
  /// AddComponent does. It must not belong to an object yet.
  Ref<Component> AttachComponent(Ref<Component> component);

  /// The first live component of the run-time type T or derived from it; null when none.
  template <class T>
  Ref<T> GetComponent() const {
    for (const auto& component : components_) {
      if (auto* match = dynamic_cast<T*>(component.Get()); match && component->IsAlive())
        return Ref<T>(match);
    }
    return nullptr;
  }
  Ref<Component> GetComponent(const TypeInfo& type) const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    std::vector<Ref<T>> found;
    CollectOwn<T>(found);
    return found;
  }
  std::vector<Ref<Component>> GetComponents(const TypeInfo& type) const;
  /// Depth-first, this object first; inactive objects only when asked (this one counts too).
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  Ref<Component> GetComponentInChildren(const TypeInfo& type, bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
  std::vector<Ref<Component>> GetComponentsInChildren(const TypeInfo& type,
                                                      bool includeInactive = false) const;
  /// This object, then each ancestor; only active objects are searched.
  template <class T>
  Ref<T> GetComponentInParent() const;
  Ref<Component> GetComponentInParent(const TypeInfo& type) const;
  template <class T>
  Ref<T> GetOrAddComponent() {
    if (Ref<T> existing = GetComponent<T>()) return existing;
    return AddComponent<T>();
  }
  /// Every live component in order, the transform first.
  const std::vector<Ref<Component>>& Components() const noexcept { return components_; }

  /// Calls the by-name method on every component that has one, with the argument when the method takes
  /// one, else without. Logs an error when no component has it.
  void SendMessage(std::string_view methodName, const Variant& argument = {});

  /// The first active object of that name, or at that path ("a/b/c" from a root); null when none.
  static Ref<GameObject> Find(std::string_view nameOrPath);
  /// The first active object with the tag, or null; every one of them.
  static Ref<GameObject> FindWithTag(std::string_view tag);
  static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);

 protected:
  void OnDestroyed() override;

 private:
  friend class World;
  friend class Transform;
  explicit GameObject(std::string name);

  template <class T>
  void CollectOwn(std::vector<Ref<T>>& found) const {
    for (const auto& component : components_) {
      if (auto* match = dynamic_cast<T*>(component.Get()); match && component->IsAlive())
        found.emplace_back(match);
    }
  }
  /// Visits this object and its descendants, depth first, until `visit` returns false; false then.
  template <class Visit>
  bool VisitDepthFirst(bool includeInactive, Visit&& visit) const;

  std::string tag_ = "Untagged";
  int32_t layer_ = 0;
  bool static_ = false;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  int32_t sceneHandle_ = 0;
  std::vector<Ref<Component>> components_;
};

}  // namespace quillon::engine

#include "platform/engine/object/Transform.h"

namespace quillon::engine {

template <class Visit>
bool GameObject::VisitDepthFirst(bool includeInactive, Visit&& visit) const {
  if (!includeInactive && !activeInHierarchy_) return true;
  if (!visit(*this)) return false;
  Ref<Transform> transform = GetTransform();
  for (const auto& child : transform->Children()) {
    // A find ends the whole walk, or a later sibling without the component would undo it.
    if (!child->GetGameObject()->VisitDepthFirst(includeInactive, visit)) return false;
  }
  return true;
}

template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
  Ref<T> found;
  VisitDepthFirst(includeInactive, [&](const GameObject& object) {
    found = object.GetComponent<T>();
    return !found;
  });
  return found;
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<Ref<T>> found;
  VisitDepthFirst(includeInactive, [&](const GameObject& object) {
    object.CollectOwn<T>(found);
    return true;
  });
  return found;
}

template <class T>
Ref<T> GameObject::GetComponentInParent() const {
  for (Ref<Transform> at = GetTransform(); at.Get() != nullptr; at = at->Parent()) {
    Ref<GameObject> object = at->GetGameObject();
    if (!object->ActiveInHierarchy()) continue;
    if (Ref<T> found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
Ref<T> Component::GetComponent() const {
  return GetGameObject()->GetComponent<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
  return GetGameObject()->GetComponentInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::GetComponentInParent() const {
  return GetGameObject()->GetComponentInParent<T>();
}
template <class T>
std::vector<Ref<T>> Component::GetComponents() const {
  return GetGameObject()->GetComponents<T>();
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const {
  return GetGameObject()->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace quillon::engine
