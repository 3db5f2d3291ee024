/*
 * Drives the lifecycle of game objects and behaviours through one world held in a file-level
 * pointer. Attaching a component, switching an object or changing an enabled flag leads to Awaken,
 * Activate or Deactivate, which call the hooks and keep the per-frame lists in step. Start and
 * deferred destruction wait in queues that RunPendingStarts and DestroyDue drain when the frame
 * loop asks. Hooks run through Guard and may change objects, lists and queues while a pass is
 * under way, so passes work on copies or by index and test the state again after a hook.
 */
#include "platform/engine/object/World.h"

#include "base/Error.h"

namespace quillon::engine {

namespace {

World* current = nullptr;

// Matches by address and removes at most one entry. The erase invalidates the iterator, so the
// loop must end there.
template <class T>
void EraseFirst(std::vector<Ref<T>>& items, const T& item) {
  for (auto it = items.begin(); it != items.end(); ++it) {
    if (it->Get() == &item) {
      items.erase(it);
      return;
    }
  }
}

// The game objects of a subtree, depth-first, held so that destruction can drop the links between them.
std::vector<Ref<GameObject>> SubtreeObjects(const GameObject& root) {
  std::vector<Ref<GameObject>> objects;
  for (const auto& transform : root.GetTransform()->SelfAndDescendants())
    objects.push_back(transform->GetGameObject());
  return objects;
}

}  // namespace

World::World() {
  // Throwing here leaves the pointer on the existing world, and the destructor doesn't run for the
  // failed one.
  if (current != nullptr) throw InvalidOperationError("only one world may exist at a time");
  current = this;
}

World::~World() {
  // Must come before the pointer is cleared, since hooks run by the teardown may still ask for
  // Current().
  DestroyAll();
  current = nullptr;
}

World& World::Current() {
  if (current == nullptr) throw InvalidOperationError("no engine world is running");
  return *current;
}

World* World::TryCurrent() noexcept { return current; }

void World::AddRoot(GameObject& object) { roots_.push_back(RefTo(&object)); }

void World::RemoveRoot(const GameObject& object) { EraseFirst(roots_, object); }

int World::RootIndex(const GameObject& object) const {
  for (size_t i = 0; i < roots_.size(); ++i) {
    if (roots_[i].Get() == &object) return static_cast<int>(i);
  }
  return -1;
}

// The index is clamped and means the position after the move. With roots A, B, C, D, moving A to 2
// erases it to give B, C, D and inserts at 2, giving B, C, A, D. An object that isn't a root is
// ignored.
void World::MoveRoot(const GameObject& object, int index) {
  int from = RootIndex(object);
  if (from < 0) return;
  int last = static_cast<int>(roots_.size()) - 1;
  int to = index < 0 ? 0 : (index > last ? last : index);
  Ref<GameObject> moved = roots_[static_cast<size_t>(from)];
  roots_.erase(roots_.begin() + from);
  roots_.insert(roots_.begin() + to, std::move(moved));
}

void World::Attached(Component& component) {
  auto* behaviour = dynamic_cast<Behaviour*>(&component);
  if (behaviour == nullptr) return;
  GameObject& object = *component.gameObject_.Get();
  if (!object.ActiveInHierarchy()) return;  // Awake waits until the object becomes active
  Awaken(*behaviour);
  // Awake may have destroyed or disabled the behaviour or switched its object off, so all three
  // are tested afresh.
  if (behaviour->IsAlive() && behaviour->enabled_ && object.ActiveInHierarchy()) Activate(*behaviour);
}

void World::Awaken(Behaviour& behaviour) {
  // Set before the hook, so that an Awake that throws or changes the active state doesn't lead to
  // a second one.
  behaviour.awoken_ = true;
  Guard(behaviour, [&] { behaviour.Awake(); });
}

// The live flag is raised before OnEnable, so a nested call returns at once. The frame lists are
// joined only after the hook, once the behaviour is known to be still live.
void World::Activate(Behaviour& behaviour) {
  if (behaviour.live_) return;
  behaviour.live_ = true;
  Guard(behaviour, [&] { behaviour.OnEnable(); });
  if (!behaviour.live_ || !behaviour.IsAlive()) return;  // disabled or destroyed itself in OnEnable
  for (int call = 0; call < kFrameCallCount; ++call) {
    // One bit per frame call: a mask of 5 (bits 0 and 2) keeps the behaviour out of lists 0 and 2
    // and lets it join 1 and 3.
    if ((behaviour.skippedCalls_ & (1u << call)) == 0) lists_[static_cast<size_t>(call)].Add(behaviour);
  }
  // The queued flag prevents a second entry when a behaviour is disabled and enabled again before
  // the next pass.
  if (!behaviour.started_ && !behaviour.startQueued_) {
    behaviour.startQueued_ = true;
    pendingStarts_.push_back(RefTo(&behaviour));
  }
}

void World::RunPendingStarts() {
  // By index: a Start may enable further behaviours, which start in this same pass.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    // A copy, because a Start that enables others can grow the vector and move its elements.
    Ref<Behaviour> behaviour = pendingStarts_[i];
    // A behaviour destroyed before its first frame (a scene unloaded it) is skipped, not dereferenced.
    behaviour.Get()->startQueued_ = false;
    // A behaviour disabled while waiting is dropped here; its next Activate can queue it again.
    if (!behaviour || behaviour->started_ || !behaviour->live_) continue;
    behaviour->started_ = true;
    Guard(*behaviour, [&] { behaviour->Start(); });
  }
  pendingStarts_.clear();
}

// Does nothing unless the behaviour is live, so destruction paths can call it repeatedly without a
// second OnDisable. The lists are left before the hook runs.
void World::Deactivate(Behaviour& behaviour) {
  if (!behaviour.live_) return;
  behaviour.live_ = false;
  for (auto& list : lists_) list.Remove(behaviour);
  Guard(behaviour, [&] { behaviour.OnDisable(); });
}

void World::EnabledChanged(Behaviour& behaviour) {
  GameObject* object = behaviour.gameObject_.Get();
  // Before Awake or on an inactive object the flag is merely stored; Attached and
  // SetHierarchyActive read it when their turn comes. Routines aren't stopped by this path, unlike
  // when the object goes inactive.
  if (object == nullptr || !object->ActiveInHierarchy() || !behaviour.awoken_) return;
  if (behaviour.enabled_) {
    Activate(behaviour);
  } else {
    Deactivate(behaviour);
  }
}

void World::Skip(Behaviour& behaviour, FrameCall call) {
  lists_[static_cast<size_t>(call)].Remove(behaviour);
}

void World::RefreshActive(GameObject& object) {
  Transform* parent = object.GetTransform()->Parent().Get();
  SetHierarchyActive(object, parent == nullptr || parent->GetGameObject()->ActiveInHierarchy());
}

void World::SetHierarchyActive(GameObject& object, bool parentActive) {
  const bool active = parentActive && object.activeSelf_;
  // A child's state depends only on its parent's state and its own flag, so when nothing changes
  // here the subtree needs no visit.
  if (active == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = active;
  Ref<GameObject> keep = RefTo(&object);
  // Copies: a hook may add or destroy components and children, or switch the object again.
  std::vector<Ref<Component>> components = object.components_;
  for (const auto& component : components) {
    auto* behaviour = dynamic_cast<Behaviour*>(component.Get());
    if (behaviour == nullptr || !behaviour->IsAlive()) continue;
    if (active) {
      // A hook switched the object off again; the nested call has dealt with that, so no more
      // behaviours are activated.
      if (!object.activeInHierarchy_) break;
      if (!behaviour->awoken_) Awaken(*behaviour);
      if (behaviour->IsAlive() && behaviour->enabled_ && object.activeInHierarchy_) Activate(*behaviour);
    } else {
      routines_.StopAll(*behaviour);
      Deactivate(*behaviour);
    }
  }
  if (!object.IsAlive()) return;
  std::vector<Ref<Transform>> children = object.GetTransform()->Children();
  for (const auto& child : children) {
    // Children that a hook destroyed or moved elsewhere are passed over. The rest receive the
    // object's present state, not the one this call began with.
    if (child && child->Parent().Get() == object.GetTransform().Get()) {
      SetHierarchyActive(*child->GetGameObject(), object.activeInHierarchy_);
    }
  }
}

void World::ScheduleDestroy(const Ref<EngineObject>& object, float delaySeconds) {
  if (!object) return;
  if (object.As<Transform>())
    throw InvalidOperationError("a transform is destroyed only with its game object");
  object->destroyScheduled_ = true;
  // A delay of zero or less is due at once. Scheduled at time 10 with a delay of 2.5, the object
  // goes in the first DestroyDue whose clock has reached 12.5.
  pendingDestroys_.push_back(PendingDestroy{object, now_.time + (delaySeconds > 0.0f ? delaySeconds : 0.0f)});
}

void World::DestroyDue() {
  // Destroy hooks may schedule more destruction; what is due by now is carried out in this same pass.
  for (size_t i = 0; i < pendingDestroys_.size(); ++i) {
    if (!pendingDestroys_[i].object || pendingDestroys_[i].due > now_.time) continue;
    // Moved out first: hooks may grow the vector, and the emptied entry is swept up below.
    Ref<EngineObject> object = std::move(pendingDestroys_[i].object);
    DestroyNow(*object);
  }
  // Also drops entries whose object was destroyed some other way before its time came.
  std::erase_if(pendingDestroys_,
                [](const PendingDestroy& entry) { return !entry.object || !entry.object->IsAlive(); });
}

// Repeated and nested calls for the same object return at once through the destroying flag. The
// local reference holds the object while its owners let go of it.
void World::DestroyNow(EngineObject& object) {
  if (!object.IsAlive() || object.destroying_) return;
  Ref<EngineObject> keep = RefTo(&object);
  object.destroying_ = true;
  if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
    DestroyGameObject(*gameObject);
  } else if (auto* component = dynamic_cast<Component*>(&object)) {
    DestroyComponent(*component);
  } else {
    object.FinishDestruction();
  }
  object.destroying_ = false;
}

void World::DestroyGameObject(GameObject& root) {
  std::vector<Ref<GameObject>> objects = SubtreeObjects(root);
  // Every OnDisable comes before any OnDestroy, so that nothing being disabled meets a destroyed sibling.
  for (const auto& object : objects) {
    for (const auto& component : std::vector<Ref<Component>>(object->components_)) {
      if (auto* behaviour = dynamic_cast<Behaviour*>(component.Get())) {
        routines_.StopAll(*behaviour);
        Deactivate(*behaviour);
      }
    }
  }
  for (const auto& object : objects) {
    // Marks descendants as well, so a hook that calls DestroyNow on one of them has no effect.
    object->destroying_ = true;
    for (const auto& component : std::vector<Ref<Component>>(object->components_)) {
      auto* behaviour = dynamic_cast<Behaviour*>(component.Get());
      // OnDestroy is paired with Awake: a behaviour that was never awoken doesn't hear it.
      if (behaviour != nullptr && behaviour->awoken_ && behaviour->IsAlive()) {
        Guard(*behaviour, [&] { behaviour->OnDestroy(); });
      }
    }
  }
  // Left until the hooks have run, so that OnDestroy still finds the object under its parent.
  root.GetTransform()->Detach();
  // A hook may have hung new children under the doomed objects; they go too.
  objects = SubtreeObjects(root);
  for (const auto& object : objects) {
    for (const auto& component : std::vector<Ref<Component>>(object->components_)) {
      // Catches behaviours that became live during the hooks; for the others it returns at once.
      if (auto* behaviour = dynamic_cast<Behaviour*>(component.Get())) Deactivate(*behaviour);
      component->FinishDestruction();
    }
    object->FinishDestruction();
  }
}

void World::DestroyComponent(Component& component) {
  if (dynamic_cast<Transform*>(&component) != nullptr) {
    throw InvalidOperationError("a transform is destroyed only with its game object");
  }
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
    routines_.StopAll(*behaviour);
    Deactivate(*behaviour);
    if (behaviour->awoken_) Guard(*behaviour, [&] { behaviour->OnDestroy(); });
  }
  // The component stays in its object's list until its hooks are done, so they can still find it
  // there.
  if (GameObject* object = component.gameObject_.Get()) EraseFirst(object->components_, component);
  component.FinishDestruction();
}

// The enabled flag isn't consulted, so disabled behaviours hear application events too. The result
// is a snapshot, which is why the broadcasts test each entry before calling it.
std::vector<Ref<Behaviour>> World::ApplicationListeners() const {
  std::vector<Ref<Behaviour>> listeners;
  for (const auto& root : roots_) {
    for (const auto& object : SubtreeObjects(*root)) {
      if (!object->ActiveInHierarchy()) continue;
      for (const auto& component : object->components_) {
        if (auto behaviour = component.As<Behaviour>(); behaviour && behaviour->awoken_)
          listeners.push_back(behaviour);
      }
    }
  }
  return listeners;
}

void World::BroadcastQuit() {
  for (const auto& behaviour : ApplicationListeners()) {
    if (behaviour) Guard(*behaviour, [&] { behaviour->OnApplicationQuit(); });
  }
}

void World::BroadcastPause(bool paused) {
  for (const auto& behaviour : ApplicationListeners()) {
    if (behaviour) Guard(*behaviour, [&] { behaviour->OnApplicationPause(paused); });
  }
}

void World::BroadcastFocus(bool focused) {
  for (const auto& behaviour : ApplicationListeners()) {
    if (behaviour) Guard(*behaviour, [&] { behaviour->OnApplicationFocus(focused); });
  }
}

void World::DestroyAll() {
  // Destroy hooks may make new objects; keep going until the world is empty.
  while (!roots_.empty()) {
    // Copied because destroying a root can change the list being walked.
    std::vector<Ref<GameObject>> roots = roots_;
    for (const auto& root : roots) DestroyNow(*root);
    std::erase_if(roots_, [](const Ref<GameObject>& root) { return !root->IsAlive(); });
  }
  std::vector<PendingDestroy> pending;
  // What remains, such as scheduled objects outside the hierarchy, is destroyed now whatever its
  // due time. The swap lets hooks schedule more without disturbing this loop.
  pending.swap(pendingDestroys_);
  for (auto& entry : pending) {
    if (entry.object) DestroyNow(*entry.object);
  }
  pendingStarts_.clear();
}

}  // namespace quillon::engine
