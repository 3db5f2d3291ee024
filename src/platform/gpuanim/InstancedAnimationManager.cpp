/*
 * Keeps the shared list of enabled animation players, which InstancedAnimator joins and leaves
 * from its enable and disable hooks.
 */
#include "platform/gpuanim/InstancedAnimationManager.h"

#include <algorithm>

#include "platform/gpuanim/InstancedAnimator.h"

namespace quillon::gpuanim {

const TypeInfo& InstancedAnimationManager::StaticType() {
  static const TypeInfo type =
      ClassBuilder<InstancedAnimationManager, Object>("GpuAnim.InstancedAnimationManager")
          .Field("useInstancing", &InstancedAnimationManager::useInstancing)
          .Build();
  return type;
}

// The static is built on the first call, and later calls hand out the same manager.
Ref<InstancedAnimationManager> InstancedAnimationManager::Instance() {
  static Ref<InstancedAnimationManager> instance = MakeRef<InstancedAnimationManager>();
  return instance;
}

// A player already in the list is not added again and keeps its place.
void InstancedAnimationManager::AddInstance(const Ref<InstancedAnimator>& animator) {
  if (std::find(instances_.begin(), instances_.end(), animator) == instances_.end())
    instances_.push_back(animator);
}

// Takes a plain pointer, compared by identity; a player that is not listed changes nothing.
void InstancedAnimationManager::RemoveInstance(const InstancedAnimator* animator) {
  std::erase_if(instances_,
                [animator](const Ref<InstancedAnimator>& held) { return held.Get() == animator; });
}

}  // namespace quillon::gpuanim
