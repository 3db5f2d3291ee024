#pragma once
/// The one manager of the instanced animation players: whether instancing is in use, and the players
/// that are enabled now.

#include <vector>

#include "base/Ref.h"
#include "base/TypeInfo.h"

namespace quillon::gpuanim {

class InstancedAnimator;

/// Players join while enabled, in the order they were enabled. Main thread.
class InstancedAnimationManager final : public Extends<InstancedAnimationManager, Object> {
 public:
  static const TypeInfo& StaticType();

  /// The manager, made on first use.
  static Ref<InstancedAnimationManager> Instance();

  /// Whether the game draws its animated objects with instancing; off at creation.
  bool useInstancing = false;
  bool UseInstancing() const noexcept { return useInstancing; }
  const std::vector<Ref<InstancedAnimator>>& GetInstanceList() const noexcept { return instances_; }

  void AddInstance(const Ref<InstancedAnimator>& animator);
  void RemoveInstance(const InstancedAnimator* animator);

 private:
  std::vector<Ref<InstancedAnimator>> instances_;
};

}  // namespace quillon::gpuanim
