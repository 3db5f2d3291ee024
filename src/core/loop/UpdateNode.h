#pragma once
/// A small timed node that runs callbacks on every pass of one update queue for a fixed time, then
/// finishes.

#include <functional>

#include "core/loop/GameLoop.h"

namespace quillon {

/// Owners set `updateQueue` and `onUpdate` before they start it; it does not make the loop. Main thread
/// only.
class UpdateNode final : public Extends<UpdateNode, Object> {
 public:
  static const TypeInfo& StaticType();

  /// Seconds to run until the node finishes.
  float totalTime = 1.0f;
  /// Seconds run so far.
  float elapseTime = 0.0f;
  /// The queue joined at the next start.
  UpdateQueue updateQueue = UpdateQueue::Update;
  /// Called after each start; optional.
  std::function<void()> onStart;
  /// Called on every pass.
  std::function<void()> onUpdate;
  /// Called when the run time is used up; optional.
  std::function<void()> onFinish;

  bool IsPlaying() const noexcept { return isPlaying_; }
  /// The queue joined at the last start; stopping leaves it even if `updateQueue` changed since.
  UpdateQueue CurrentQueue() const noexcept { return currentQueue_; }
  /// elapseTime / totalTime, not clamped.
  float Ratio() const { return elapseTime / totalTime; }

  /// Joins the queue and calls onStart; nothing when already playing. A paused node continues.
  void Start() { SetPlaying(true); }
  /// Leaves the queue and keeps the elapsed time.
  void Pause() { SetPlaying(false); }
  /// Leaves the queue and starts over next time.
  void Stop();

 private:
  void SetPlaying(bool playing);
  void Update(float deltaTime);
  void Finish();
  UpdateDelegate Callback() { return UpdateDelegate::Bind<&UpdateNode::Update>(this); }

  bool isPlaying_ = false;
  UpdateQueue currentQueue_ = UpdateQueue::None;
};

}  // namespace quillon
