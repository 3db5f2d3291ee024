#pragma once
/// The one place where the system's per-frame work is ordered: seven update queues run by the engine's
/// frame, physics-step and after-frame calls, and once a frame the hand-back drain and the task pass.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/Delegate.h"
#include "core/loop/UpdateQueue.h"

namespace quillon {

/// A per-frame callback taking the delta time in seconds. Two are equal when they call the same method on
/// the same object, so a registrant can remove an entry by building the delegate again.
using UpdateDelegate = Delegate<void(float deltaTime)>;

/// A delegate may add to and remove from any queue, even itself, and may clear or destroy the loop while
/// a queue runs: a removal only empties its slot, and what it removed lives until the queue's pass ends.
/// Entries added to the running queue run in the same pass. Exceptions are reported with the tag
/// "GameLoop Update Loop" and the pass goes on. A pass allocates nothing. Main thread only, except
/// RunInMainThread.
class GameLoop final : public Extends<GameLoop, Object> {
 public:
  static const TypeInfo& StaticType();

  /// Throws InvalidOperationError "GameLoop can only have one instance." while an instance is set. It
  /// does not set the instance itself.
  GameLoop();
  ~GameLoop() override;

  /// The one loop, or null; scripts and start-up may set it.
  static Ref<GameLoop> Instance();
  static void SetInstance(Ref<GameLoop> loop);
  /// The instance, made and stored when there is none.
  static Ref<GameLoop> GetInstance();

  /// Appends to the queue (duplicates allowed); None is ignored, a value outside None..LateUpdate3
  /// throws IndexError.
  void Add(UpdateQueue queue, UpdateDelegate loop);
  /// Empties the first slot equal to `loop`; None is ignored.
  void Remove(UpdateQueue queue, const UpdateDelegate& loop);
  /// Empties every queue.
  void Clear();
  /// Registrations now.
  int32_t TotalCount() const noexcept { return totalCount_; }

  /// Update and Update2 with the frame delta, then the hand-back drain and the task pass.
  void Update();
  /// FixedUpdate and FixedUpdate2 with the fixed step.
  void FixedUpdate();
  /// LateUpdate, LateUpdate2, LateUpdate3 with the frame delta.
  void LateUpdate();
  void UpdateAll();
  /// Clears the instance when it is this loop and drops the queues; it must not run again.
  void Destroy();

  /// A task on the next pass of the task queue, at Normal priority. Main thread.
  static void RunOnce(std::function<void()> callback);
  /// Hands an action to the main thread. Any thread.
  static void RunInMainThread(std::function<void()> callback);

  /// Add and Remove on the instance; nothing when there is none (no loop is made).
  static void SAdd(UpdateQueue queue, UpdateDelegate loop);
  static void SRemove(UpdateQueue queue, const UpdateDelegate& loop);
  static void SRunOnce(std::function<void()> callback) { RunOnce(std::move(callback)); }
  static void SRunInMainThread(std::function<void()> callback) { RunInMainThread(std::move(callback)); }

 private:
  struct QueueList final : Object {
    std::vector<UpdateDelegate> items;
    std::vector<UpdateDelegate> removed;  // entries taken out while the queue runs, dropped when it ends
    int32_t walkers = 0;
    bool holes = false;  // a slot was emptied since the last squeeze
  };

  QueueList* ListOf(UpdateQueue queue) const;
  void UpdateLoopList(UpdateQueue queue, float deltaTime);
  static void Walk(QueueList& list, float deltaTime);

  std::array<Ref<QueueList>, static_cast<size_t>(UpdateQueue::Count)> updates_;
  int32_t totalCount_ = 0;
};

}  // namespace quillon
