#pragma once
/// One-shot and repeating timers given in seconds and kept in whole milliseconds on the timer's own
/// clock, which starts at 0 and advances by the engine's frame time.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "core/containers/PriorityQueue.h"
#include "platform/engine/object/Behaviour.h"

namespace quillon {

/// Timers due within the window (10 ms, or FixedDeltaTime in fixed-step mode) skip the heap and fire on
/// the next tick, up to one window early; the others wait in a heap by due time, ties in scheduling
/// order. Removal only marks a handle; marked timers are dropped when they come due or in a purge. A
/// repeating timer keeps its phase and, when behind, fires once a tick until it has caught up. Timers
/// scheduled by a callback never fire in the same tick. Nodes are recycled, so scheduling allocates
/// nothing after warm-up. Main thread only.
class PriorityTimer final : public Extends<PriorityTimer, engine::Behaviour> {
 public:
  using TimerCallback = std::function<void()>;

  static const TypeInfo& StaticType();

  PriorityTimer();
  ~PriorityTimer() override;

  /// The instance the start-up road stores; every user goes through it.
  static Ref<PriorityTimer> Instance();
  static void SetInstance(Ref<PriorityTimer> timer);

  /// A one-shot timer after `delay` seconds; returns its handle, counting from 1.
  int64_t addTimer(double delay, TimerCallback callback);
  /// A repeating timer, first after `delay` seconds, then every `interval` seconds.
  int64_t addLoopTimer(double delay, double interval, TimerCallback callback);
  /// Marks the handle: the timer never fires again. Unknown handles wait until the next purge.
  void delTimer(int64_t handle);

  /// The clock in seconds and in milliseconds.
  double getTime() const { return static_cast<double>(time_) / s2ms; }
  double getTimeMs() const { return static_cast<double>(time_); }

  /// Advances the clock by whole milliseconds and fires what is due. Not re-entrant: a callback that
  /// ticks the timer it runs in throws InvalidOperationError.
  void tick(int64_t deltaTime);
  /// Fixed-step mode: adds the milliseconds and ticks in steps of FixedDeltaTime.
  void advance(double duration);

  /// The engine's per-frame call, unless ManualUpdate is set: ticks by the frame delta in whole
  /// milliseconds, carrying the fraction of a millisecond over to the next frame.
  void Update() override;

  static constexpr double s2ms = 1000.0;

  /// Settings; the system leaves them at their defaults.
  bool UseFixedDelta = false;
  /// The step of fixed-step mode and its window, in milliseconds; positive.
  int32_t FixedDeltaTime = 100;
  bool ManualUpdate = false;

  /// Statistics: nodes ever made, timers scheduled, idle nodes, purges done.
  int32_t TotalNodeCount = 0;
  int32_t TimerCount = 0;
  int32_t FreeCount = 0;
  int32_t ResetCount = 0;

 private:
  struct TimerNode {
    int64_t handle = 0;
    int64_t time = 0;
    int64_t cookie = 0;
    int64_t interval = 0;
    bool loop = false;
    TimerCallback callback;
    TimerNode* next = nullptr;
  };
  /// Positive when x is due first; among equal due times, when x was scheduled first.
  struct TimerNodeCompare {
    int operator()(const TimerNode* x, const TimerNode* y) const {
      if (x->time != y->time) return x->time < y->time ? 1 : -1;
      if (x->cookie != y->cookie) return x->cookie < y->cookie ? 1 : -1;
      return 0;
    }
  };

  int64_t fillTimer(double delay, double interval, bool loop, TimerCallback callback);
  void pushTimer(TimerNode* node);
  void execTimer(TimerNode* node);
  void removeUnused();
  TimerNode* allocateNode();
  void releaseNode(TimerNode* node);
  int64_t Window() const { return UseFixedDelta ? FixedDeltaTime : 10; }

  PriorityQueue<TimerNode*, TimerNodeCompare> longTimers_;
  std::unordered_set<int64_t> pendingRemove_;
  std::vector<TimerNode*> shortTimers_;
  std::vector<TimerNode*> pendingAdd_;
  std::vector<TimerNode*> executing_;  // the short list taken for the running tick
  std::vector<std::unique_ptr<TimerNode>> nodes_;
  int64_t time_ = 0;
  int64_t elapse_ = 0;
  double frameFractionMs_ = 0;  // the part of a millisecond that the frames so far have not ticked
  int64_t cookieCounter_ = 0;
  int64_t handleCounter_ = 0;
  TimerNode* freeNode_ = nullptr;
  bool ticking_ = false;
};

}  // namespace quillon
