#pragma once
/// Everything alive in the engine: the root objects in scene order, the behaviours waiting for each
/// lifecycle call, deferred destruction, timed calls and routines.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/log/Debug.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/FrameList.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TimedCalls.h"
#include "platform/engine/routine/RoutineScheduler.h"

namespace quillon::engine {

/// One at a time; the engine loop makes it and drives its passes. Objects and static queries reach it
/// through Current(). Destroying the world destroys every object in it. Main thread only.
class World {
 public:
  /// The scene handle of objects kept across scene loads.
  static constexpr int32_t kPersistentScene = -1;

  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  /// The world in use; throws InvalidOperationError when there is none.
  static World& Current();
  static World* TryCurrent() noexcept;

  /// Root objects in scene order, kept ones included.
  const std::vector<Ref<GameObject>>& Roots() const noexcept { return roots_; }
  /// The scene new root objects join.
  int32_t ActiveSceneHandle() const noexcept { return activeScene_; }
  void SetActiveSceneHandle(int32_t handle) { activeScene_ = handle; }

  /// The clock as of the current frame; the loop sets it before each pass.
  const FrameStamp& Now() const noexcept { return now_; }
  void SetNow(const FrameStamp& now) { now_ = now; }

  // The frame's passes, in the order the loop runs them.
  /// Start for every behaviour enabled since the last run, including those enabled by a Start.
  void RunPendingStarts();
  void Call(FrameCall call) { lists_[static_cast<size_t>(call)].Walk(); }
  size_t Listeners(FrameCall call) const { return lists_[static_cast<size_t>(call)].Size(); }
  TimedCalls& Timers() noexcept { return timers_; }
  RoutineScheduler& Routines() noexcept { return routines_; }
  /// Carries out the deferred destructions that are due.
  void DestroyDue();

  void BroadcastQuit();
  void BroadcastPause(bool paused);
  void BroadcastFocus(bool focused);
  /// Destroys every object; used at quit and when the world ends.
  void DestroyAll();

  // Used by the objects themselves.
  void ScheduleDestroy(const Ref<EngineObject>& object, float delaySeconds);
  void DestroyNow(EngineObject& object);
  void AddRoot(GameObject& object);
  void RemoveRoot(const GameObject& object);
  void MoveRoot(const GameObject& object, int index);
  int RootIndex(const GameObject& object) const;
  /// Runs the hooks of a component just attached to its object.
  void Attached(Component& component);
  /// Recomputes the hierarchy-active state below `object` and runs the hooks of what changed.
  void RefreshActive(GameObject& object);
  /// Behaviour enabled flag changed.
  void EnabledChanged(Behaviour& behaviour);
  void Skip(Behaviour& behaviour, FrameCall call);
  /// Runs a hook, logging what it throws with the behaviour as context.
  template <class Hook>
  static void Guard(Behaviour& behaviour, Hook&& hook);

 private:
  struct PendingDestroy {
    Ref<EngineObject> object;
    float due;
  };

  void Awaken(Behaviour& behaviour);
  void Activate(Behaviour& behaviour);
  void Deactivate(Behaviour& behaviour);
  void SetHierarchyActive(GameObject& object, bool parentActive);
  void DestroyGameObject(GameObject& object);
  void DestroyComponent(Component& component);
  /// The behaviours that hear application events: awoken, on objects active in the hierarchy.
  std::vector<Ref<Behaviour>> ApplicationListeners() const;

  std::vector<Ref<GameObject>> roots_;
  std::array<FrameList, kFrameCallCount> lists_{FrameList(FrameCall::Update),
                                                FrameList(FrameCall::LateUpdate),
                                                FrameList(FrameCall::FixedUpdate), FrameList(FrameCall::Gui)};
  std::vector<Ref<Behaviour>> pendingStarts_;
  std::vector<PendingDestroy> pendingDestroys_;
  TimedCalls timers_;
  RoutineScheduler routines_;
  FrameStamp now_;
  int32_t activeScene_ = 0;
};

template <class Hook>
void World::Guard(Behaviour& behaviour, Hook&& hook) {
  try {
    hook();
  } catch (const std::exception& error) {
    Debug::LogException(error, RefTo(&behaviour));
  }
}

}  // namespace quillon::engine
