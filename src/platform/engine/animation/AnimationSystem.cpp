/*
 * Keeps the lists of enabled animators and clip players and advances both once a frame. A
 * component joins through the static Add, which fetches the system from EngineSystems, and leaves
 * through the static Remove, which goes by the Live pointer alone. Awake sets that pointer and
 * hooks Evaluate into the loop's AfterUpdate phase; OnDestroy undoes both and empties the lists.
 * Leaving in the middle of a pass only nulls an entry, so the walk in Run is not disturbed.
 */
#include "platform/engine/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/frame/EngineSystems.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/log/Debug.h"

namespace quillon::engine {

namespace {

/// The running world's system, so that leaving never makes one (components leave while a world ends).
AnimationSystem*& Live() {
  static AnimationSystem* live = nullptr;
  return live;
}

}  // namespace

const TypeInfo& AnimationSystem::StaticType() {
  static const TypeInfo type = ClassBuilder<AnimationSystem, Behaviour>("Engine.AnimationSystem").Build();
  return type;
}

AnimationSystem::~AnimationSystem() {
  // Only the system that holds the pointer clears it; a newer one that took it over in Awake stays
  // in place.
  if (Live() == this) Live() = nullptr;
}

void AnimationSystem::Awake() {
  Live() = this;
  if (EngineLoop* loop = EngineLoop::TryCurrent()) {
    loop->AddSystem(FramePhase::AfterUpdate, Delegate<void()>::Bind(RefTo(this), &AnimationSystem::Evaluate));
  }
}

void AnimationSystem::OnDestroy() {
  if (EngineLoop* loop = EngineLoop::TryCurrent()) {
    // Names the same phase, target and method as the AddSystem call in Awake.
    loop->RemoveSystem(FramePhase::AfterUpdate,
                       Delegate<void()>::Bind(RefTo(this), &AnimationSystem::Evaluate));
  }
  animators_.clear();
  animations_.clear();
  if (Live() == this) Live() = nullptr;
}

void AnimationSystem::Add(Animator& animator) {
  EngineSystems::Get<AnimationSystem>()->animators_.push_back(RefTo(&animator));
}

void AnimationSystem::Add(Animation& animation) {
  EngineSystems::Get<AnimationSystem>()->animations_.push_back(RefTo(&animation));
}

void AnimationSystem::Remove(Animator& animator) {
  if (AnimationSystem* live = Live(); live != nullptr && live->IsAlive()) Drop(live->animators_, animator);
}

void AnimationSystem::Remove(Animation& animation) {
  if (AnimationSystem* live = Live(); live != nullptr && live->IsAlive()) Drop(live->animations_, animation);
}

template <class T>
void AnimationSystem::Drop(std::vector<Ref<T>>& list, T& component) {
  // Cleared rather than erased, so that a pass walking the list keeps its place; Run compacts.
  for (Ref<T>& entry : list) {
    if (entry.Get() == &component) entry = nullptr;
  }
}

template <class T>
void AnimationSystem::Run(std::vector<Ref<T>>& list, float deltaSeconds) {
  // The count is fixed before the walk: with 3 entries at the start, one that joins during the
  // pass lands at index 3 and is left for the next frame. The second bound covers a list that was
  // emptied meanwhile, as OnDestroy does.
  const size_t count = list.size();
  for (size_t i = 0; i < count && i < list.size(); ++i) {
    // A reference of its own, since an Update may grow the list or null this entry.
    Ref<T> component = list[i];
    if (!component) continue;
    try {
      component->Update(deltaSeconds);
    } catch (const std::exception& error) {
      Debug::LogException(error, component);
    }
  }
  std::erase_if(list, [](const Ref<T>& entry) { return !entry; });
}

void AnimationSystem::Evaluate() {
  const float deltaSeconds = Time::DeltaTime();
  Run(animations_, deltaSeconds);
  Run(animators_, deltaSeconds);
}

}  // namespace quillon::engine
