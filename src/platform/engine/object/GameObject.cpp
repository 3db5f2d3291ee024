/*
 * Creates game objects, attaches components to them and searches the hierarchy by component, name,
 * path or tag. A GameObject holds the component list and its own flags, while parent and child
 * links sit in the Transform at the front of that list, so tree walks go through GetTransform.
 * World keeps the roots and is told of new roots, attached components and changed active flags.
 * Once OnDestroyed has emptied the list, GetTransform throws, so an object must not be walked
 * after that.
 */
#include "platform/engine/object/GameObject.h"

#include "base/Error.h"
#include "base/Text.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/World.h"
#include "platform/engine/threading/MainThread.h"

namespace quillon::engine {

namespace {

std::vector<std::string_view> PathParts(std::string_view path) { return Split(path, '/'); }

}  // namespace

const TypeInfo& GameObject::StaticType() {
  // Built once, on the first call. The active flag is read-only here because a bare write would
  // skip the refresh that SetActive asks of World.
  static const TypeInfo type = ClassBuilder<GameObject, EngineObject>("Engine.GameObject")
                                   .Field("tag", &GameObject::tag_)
                                   .Field("layer", &GameObject::layer_)
                                   .Field("isStatic", &GameObject::static_)
                                   .Field("active", &GameObject::activeSelf_, FieldFlags::ReadOnly)
                                   .Method("SetActive", &GameObject::SetActive)
                                   .Build();
  return type;
}

GameObject::GameObject(std::string name) : Extends(std::move(name)) {}

Ref<GameObject> GameObject::Create(std::string name) {
  MainThread::Check("GameObject::Create");
  World& world = World::Current();
  Ref<GameObject> object(new GameObject(std::move(name)));
  object->sceneHandle_ = world.ActiveSceneHandle();
  Ref<Transform> transform = MakeRef<Transform>();
  transform->gameObject_ = object;
  // The transform must be in the list, and first, before AddRoot runs: GetTransform casts the
  // front element without checking its type.
  object->components_.push_back(transform);
  world.AddRoot(*object);
  return object;
}

Ref<Transform> GameObject::GetTransform() const {
  if (components_.empty()) ThrowNullReference("the game object has been destroyed");
  return Ref<Transform>(static_cast<Transform*>(components_.front().Get()));
}

void GameObject::SetLayer(int32_t layer) {
  if (layer < 0 || layer > 31) throw ArgumentError("a layer is a number from 0 to 31");
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  MainThread::Check("GameObject::SetActive");
  if (!IsAlive()) ThrowNullReference("the game object has been destroyed");
  if (activeSelf_ == active) return;
  // Stored before the refresh, which is handed only the object and not the new value.
  activeSelf_ = active;
  World::Current().RefreshActive(*this);
}

void GameObject::SetSceneHandle(int32_t handle) {
  // Covers the whole subtree, so reparenting a branch under another scene's object leaves no
  // descendant with the old handle.
  for (const auto& transform : GetTransform()->SelfAndDescendants())
    transform->GetGameObject()->sceneHandle_ = handle;
}

Ref<Component> GameObject::AddComponent(const TypeInfo& type) {
  // A type without a `create` function cannot be constructed by name. Transforms are refused
  // because an object has exactly one, made in Create.
  if (!type.DerivesFrom(Component::StaticType()) || type.create == nullptr ||
      type.DerivesFrom(Transform::StaticType())) {
    throw ArgumentError("cannot add a component of type " + type.fullName);
  }
  return AttachComponent(type.create().Cast<Component>());
}

Ref<Component> GameObject::AttachComponent(Ref<Component> component) {
  MainThread::Check("GameObject::AddComponent");
  if (!IsAlive()) ThrowNullReference("the game object has been destroyed");
  // Get() looks at the stored reference itself, so a component whose former object has been
  // destroyed still counts as attached.
  if (!component || component->gameObject_.Get() != nullptr || component.As<Transform>()) {
    throw ArgumentError("the component is null, already attached, or a transform");
  }
  // Owner and list are both set before World is told, so a hook run from Attached can already
  // reach its object and find this component on it.
  component->gameObject_ = RefTo(this);
  components_.push_back(component);
  World::Current().Attached(*component);
  return component;
}

Ref<Component> GameObject::GetComponent(const TypeInfo& type) const {
  // Follows the order of attachment, so the earliest match wins. Destroyed components may still be
  // in the list and are passed over.
  for (const auto& component : components_) {
    if (component->IsAlive() && component->IsA(type)) return component;
  }
  return nullptr;
}

std::vector<Ref<Component>> GameObject::GetComponents(const TypeInfo& type) const {
  std::vector<Ref<Component>> found;
  for (const auto& component : components_) {
    if (component->IsAlive() && component->IsA(type)) found.push_back(component);
  }
  return found;
}

Ref<Component> GameObject::GetComponentInChildren(const TypeInfo& type, bool includeInactive) const {
  Ref<Component> found;
  VisitDepthFirst(includeInactive, [&](const GameObject& object) {
    found = object.GetComponent(type);
    return !found;
  });
  return found;
}

std::vector<Ref<Component>> GameObject::GetComponentsInChildren(const TypeInfo& type,
                                                                bool includeInactive) const {
  std::vector<Ref<Component>> found;
  VisitDepthFirst(includeInactive, [&](const GameObject& object) {
    for (auto& component : object.GetComponents(type)) found.push_back(std::move(component));
    return true;
  });
  return found;
}

Ref<Component> GameObject::GetComponentInParent(const TypeInfo& type) const {
  for (Ref<Transform> at = GetTransform(); at.Get() != nullptr; at = at->Parent()) {
    Ref<GameObject> object = at->GetGameObject();
    // An inactive object is skipped but does not end the search: starting at C, under inactive B,
    // under active A, both C and B are passed over and A is searched.
    if (!object->ActiveInHierarchy()) continue;
    if (Ref<Component> found = object->GetComponent(type)) return found;
  }
  return nullptr;
}

void GameObject::SendMessage(std::string_view methodName, const Variant& argument) {
  MainThread::Check("GameObject::SendMessage");
  bool received = false;
  // A copy, because a receiver may add or destroy components.
  std::vector<Ref<Component>> receivers = components_;
  for (const auto& component : receivers) {
    if (!component->IsAlive()) continue;
    const TypeInfo& type = component->GetType();
    // The one-parameter form is preferred; the form without parameters is looked up only when the
    // type has no such method.
    const MethodInfo* method = type.FindMethod(methodName, 1);
    const bool withArgument = method != nullptr;
    if (method == nullptr) method = type.FindMethod(methodName, 0);
    if (method == nullptr) continue;
    // Set before the call, so a receiver that throws still counts and the missing-receiver error
    // is not logged as well.
    received = true;
    try {
      if (withArgument) {
        method->invoke(*component, std::span<const Variant>(&argument, 1));
      } else {
        method->invoke(*component, {});
      }
    } catch (const std::exception& error) {
      // Caught per receiver, so one failure does not keep the message from the components after
      // it.
      Debug::LogException(error, component);
    }
  }
  if (!received) {
    Debug::LogFormat(LogType::Error, RefTo(this), "no component of '{0}' receives the message '{1}'", Name(),
                     std::string(methodName));
  }
}

Ref<GameObject> GameObject::Find(std::string_view nameOrPath) {
  World* world = World::TryCurrent();
  if (world == nullptr || nameOrPath.empty()) return nullptr;
  if (nameOrPath.find('/') != std::string_view::npos) {
    // A path: the first part names a root (a leading slash asks for a root explicitly).
    std::string_view path = nameOrPath.front() == '/' ? nameOrPath.substr(1) : nameOrPath;
    std::vector<std::string_view> parts = PathParts(path);
    // For "a/b/c" the root must be named "a"; `split` is then 1 and the rest, "b/c", is looked up
    // below that root. Roots that share a name are tried in turn until one has an active object at
    // the path.
    for (const auto& root : world->Roots()) {
      if (root->Name() != parts.front() || !root->ActiveInHierarchy()) continue;
      size_t split = path.find('/');
      Ref<Transform> found = root->GetTransform()->Find(path.substr(split + 1));
      // Transform::Find returns inactive objects too, so the result has to be checked here.
      if (found && found->GetGameObject()->ActiveInHierarchy()) return found->GetGameObject();
    }
    return nullptr;
  }
  for (const auto& root : world->Roots()) {
    for (const auto& transform : root->GetTransform()->SelfAndDescendants()) {
      Ref<GameObject> object = transform->GetGameObject();
      if (object->ActiveInHierarchy() && object->Name() == nameOrPath) return object;
    }
  }
  return nullptr;
}

Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
  // Gathers every match before taking the first, so the cost is a full walk of the world even when
  // an early root matches.
  std::vector<Ref<GameObject>> all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<Ref<GameObject>> found;
  World* world = World::TryCurrent();
  if (world == nullptr) return found;
  for (const auto& root : world->Roots()) {
    for (const auto& transform : root->GetTransform()->SelfAndDescendants()) {
      Ref<GameObject> object = transform->GetGameObject();
      if (object->ActiveInHierarchy() && object->tag_ == tag) found.push_back(object);
    }
  }
  return found;
}

void GameObject::OnDestroyed() {
  // The object and its components refer to each other, and this drops the object's side. The empty
  // list is also what GetTransform tests to report a destroyed object.
  components_.clear();
  EngineObject::OnDestroyed();
}

}  // namespace quillon::engine
