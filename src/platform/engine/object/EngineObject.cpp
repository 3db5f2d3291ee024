/*
 * Gives objects their identity, carries out their destruction and searches the world for them.
 * Destruction goes through the world when one is running and otherwise straight to
 * FinishDestruction, which marks the object before it drops what it holds. The searches share one
 * walk over the world's roots and differ only in when their visitor stops it.
 */
#include "platform/engine/object/EngineObject.h"

#include <atomic>

#include "platform/engine/object/World.h"

namespace quillon::engine {

namespace {

// fetch_add returns the value before the addition, so the first id is 0 + 1 = 1. Relaxed order is
// enough because only uniqueness matters, not the order of other memory.
int32_t NextInstanceId() {
  static std::atomic<int32_t> counter{0};
  return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Every object a root holds, for the searches: depth-first through the roots in scene order.
template <class Visit>
void VisitLiveObjects(bool includeInactive, Visit&& visit) {
  World* world = World::TryCurrent();
  if (world == nullptr) return;
  for (const auto& root : world->Roots()) {
    for (const auto& transform : root->GetTransform()->SelfAndDescendants()) {
      Ref<GameObject> object = transform->GetGameObject();
      // Skips the object together with its components; its descendants are still tested one by
      // one.
      if (!includeInactive && !object->ActiveInHierarchy()) continue;
      // A visitor that returns false ends the whole walk, not just this object's part.
      if (!visit(Ref<EngineObject>(object))) return;
      for (const auto& component : object->Components()) {
        if (!visit(Ref<EngineObject>(component))) return;
      }
    }
  }
}

}  // namespace

const TypeInfo& EngineObject::StaticType() {
  static const TypeInfo type = ClassBuilder<EngineObject, Object>("Engine.Object").Build();
  return type;
}

EngineObject::EngineObject() : instanceId_(NextInstanceId()) {}

EngineObject::EngineObject(std::string name) : name_(std::move(name)), instanceId_(NextInstanceId()) {}

// The copy gets its own id and starts with no destruction pending. Name() is virtual, so copying
// an attached component takes its game object's name.
EngineObject::EngineObject(const EngineObject& other)
    : Extends(other), name_(other.Name()), instanceId_(NextInstanceId()) {}

std::string EngineObject::ToString() const { return Name() + " (" + GetType().fullName + ")"; }

void EngineObject::Destroy(const Ref<EngineObject>& object, float delaySeconds) {
  if (!object) return;
  if (World* world = World::TryCurrent()) {
    world->ScheduleDestroy(object, delaySeconds);
  } else {
    DestroyImmediate(object);  // nothing runs frames, so there is no end of frame to wait for
  }
}

void EngineObject::DestroyImmediate(const Ref<EngineObject>& object) {
  if (!object) return;
  if (World* world = World::TryCurrent()) {
    world->DestroyNow(*object);
  } else {
    // Without a world the object is only marked and told to drop its references;
    // Behaviour::OnDestroy is not called on this path.
    object->FinishDestruction();
  }
}

void EngineObject::DontDestroyOnLoad(const Ref<EngineObject>& object) {
  if (!object) return;
  Ref<GameObject> target = object.As<GameObject>();
  if (!target) {
    if (Ref<Component> component = object.As<Component>()) target = component->GetGameObject();
  }
  if (!target) return;  // assets are not in scenes
  // A child is replaced by its root, so asking to keep one child keeps the whole tree it belongs
  // to.
  if (target->GetTransform()->Parent()) {
    target = target->GetTransform()->Root()->GetGameObject();
  }
  target->SetSceneHandle(World::kPersistentScene);
}

Ref<EngineObject> EngineObject::FindObjectOfType(const TypeInfo& type, bool includeInactive) {
  Ref<EngineObject> found;
  VisitLiveObjects(includeInactive, [&](const Ref<EngineObject>& object) {
    // The test for null leaves out objects that are already destroyed but still referenced.
    if (object && object->IsA(type)) found = object;
    return !found;
  });
  return found;
}

std::vector<Ref<EngineObject>> EngineObject::FindObjectsOfType(const TypeInfo& type, bool includeInactive) {
  std::vector<Ref<EngineObject>> found;
  VisitLiveObjects(includeInactive, [&](const Ref<EngineObject>& object) {
    if (object && object->IsA(type)) found.push_back(object);
    return true;
  });
  return found;
}

void EngineObject::FinishDestruction() {
  // Marking comes before OnDestroyed, so a second call, even one made from inside OnDestroyed,
  // returns here and the references are dropped once.
  if (!IsAlive()) return;
  MarkDestroyed();
  destroyScheduled_ = false;
  OnDestroyed();
}

}  // namespace quillon::engine
