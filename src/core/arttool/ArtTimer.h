#pragma once
/// The art tools' own count-down timer: nodes in seconds, advanced by whoever owns the timer, scaled by
/// a time factor, each firing a one-shot signal when its time is up.

#include <functional>
#include <list>

#include "core/arttool/Signal.h"

namespace quillon::ArtTool {

/// One count-down. A node that is not running counts as finished: its timer drops it at the next update.
class TimerNode final : public Object {
 public:
  TimerNode() : signal_(MakeRef<Signal<>>()) {}

  /// Counts down from `duration` seconds; `callback` is connected only when the node has no listener yet,
  /// so a node restarted before it fired keeps its first callback. Returns an action that cancels it.
  std::function<void()> Start(float duration, std::function<void()> callback);
  /// Advances by `delta` seconds; true when finished (also when it was not running).
  bool Update(float delta);
  /// Stops the node without firing it.
  void Clear();

  bool Pause() const noexcept { return !isRunning_; }
  void SetPause(bool pause) noexcept { isRunning_ = !pause; }
  bool IsRunning() const noexcept { return isRunning_; }
  float CountDown() const noexcept { return countDown_; }

 private:
  friend class Timer;

  bool isRunning_ = false;
  /// Finished in an update of its timer: taken off the list when the outermost update ends.
  bool finished_ = false;
  float countDown_ = 0.0f;
  Ref<Signal<>> signal_;
};

/// Every node present when an update begins is advanced exactly once, oldest first; a node started by a
/// callback during an update is first advanced by the next one. A callback's exception leaves the update
/// at once. A callback may update the timer again: finished nodes leave the list only when the outermost
/// update ends, so no pass loses its place. One thread.
class Timer final : public Object {
 public:
  Timer() : signal_(MakeRef<Signal<>>()) {}

  float Scale() const noexcept { return timeScale_; }
  void SetScale(float scale) noexcept { timeScale_ = scale; }
  /// Fired at the start of every update; one-shot, so a listener hears the next update only.
  const Ref<Signal<>>& TimerSignal() const noexcept { return signal_; }

  /// A new node at the front of the list, started with (t, callback).
  Ref<TimerNode> Start(float t, std::function<void()> callback);
  /// Advances every node by Scale() × dt seconds.
  void Update(float dt);
  /// The same with the engine's last frame time.
  void Update();

  size_t NodeCount() const noexcept { return timerList_.size(); }

 private:
  void Advance(TimerNode& node, float step);

  std::list<Ref<TimerNode>> timerList_;
  Ref<Signal<>> signal_;
  float timeScale_ = 1.0f;
  int updateDepth_ = 0;
};

}  // namespace quillon::ArtTool
