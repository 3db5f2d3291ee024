#pragma once
/// Engine components that register their per-frame method in an update queue: when told to, while
/// enabled, or from their start on.

#include "core/loop/GameLoop.h"
#include "platform/engine/object/Behaviour.h"

namespace quillon {

/// Registers only when told to (StartUpdate, SetUpdateQueue); registered in one queue at a time, and
/// never after destruction. Main thread only.
class UpdateBehaviour : public Extends<UpdateBehaviour, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The configured queue, None by default; a saved setting.
  UpdateQueue updateQueue = UpdateQueue::None;

  /// The queue registered in now, None when not registered.
  UpdateQueue CurrentUpdateQueue() const noexcept { return currentUpdateQueue_; }
  bool IsUpdating() const noexcept { return currentUpdateQueue_ != UpdateQueue::None; }

  /// Leaves the current queue and joins `queue`; nothing when it is the current one. The loop side does
  /// nothing when there is no loop.
  void SetCurrentUpdateQueue(UpdateQueue queue);
  /// Makes sure the loop exists, then joins `updateQueue`.
  void StartUpdate();
  void StopUpdate() { SetCurrentUpdateQueue(UpdateQueue::None); }
  /// Sets `updateQueue` and joins it, moving a registered component and registering a stopped one; it
  /// does not make the loop.
  void SetUpdateQueue(UpdateQueue queue);

  /// The queue a subclass wants when none is configured; None here.
  virtual UpdateQueue GetRecommendedUpdateQueue() { return UpdateQueue::None; }
  /// The per-frame work, with the queue's delta time in seconds.
  virtual void OnUpdate(float deltaTime) = 0;

  /// Leaves the queue; overrides call it.
  void OnDestroy() override;

 protected:
  /// Uses the recommendation when no queue is configured.
  void ApplyRecommendedQueue();
  void OnDestroyed() override;

 private:
  UpdateDelegate Callback() { return UpdateDelegate::Bind<&UpdateBehaviour::OnUpdate>(this); }

  UpdateQueue currentUpdateQueue_ = UpdateQueue::None;
};

/// Registered while enabled. Overrides of Awake, OnEnable and OnDisable call these.
class UpdateBehaviourAtEnable : public Extends<UpdateBehaviourAtEnable, UpdateBehaviour> {
 public:
  static const TypeInfo& StaticType();

  void Awake() override { ApplyRecommendedQueue(); }
  void OnEnable() override;
  void OnDisable() override { SetCurrentUpdateQueue(UpdateQueue::None); }
};

/// Registered from its start on; disabling does not stop it, only StopUpdate and destruction do.
class UpdateBehaviourAtStart : public Extends<UpdateBehaviourAtStart, UpdateBehaviour> {
 public:
  static const TypeInfo& StaticType();

  void Start() override;
};

}  // namespace quillon
