/*
 * Keeps timers on a millisecond clock and fires them from tick, which Update or advance drives. A
 * new timer takes a node from the free list and is filed by pushTimer in the heap or the short
 * list; tick runs the due heap nodes, then the whole short list. While a tick runs, new and
 * re-armed timers are parked, and they are filed once it ends. Deletion leaves a mark that
 * execTimer or removeUnused later acts on.
 */
#include "core/timer/PriorityTimer.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "core/report/BugReport.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

namespace {
Ref<PriorityTimer>& InstanceSlot() {
  static Ref<PriorityTimer> instance;
  return instance;
}

int64_t ToMilliseconds(double seconds) { return SaturatingCast<int64_t>(seconds * PriorityTimer::s2ms); }
}  // namespace

const TypeInfo& PriorityTimer::StaticType() {
  static const TypeInfo type = ClassBuilder<PriorityTimer, engine::Behaviour>("Quillon.PriorityTimer")
                                   .Field("UseFixedDelta", &PriorityTimer::UseFixedDelta)
                                   .Field("FixedDeltaTime", &PriorityTimer::FixedDeltaTime)
                                   .Field("ManualUpdate", &PriorityTimer::ManualUpdate)
                                   .Build();
  return type;
}

PriorityTimer::PriorityTimer() : longTimers_(1024) {}

PriorityTimer::~PriorityTimer() = default;

Ref<PriorityTimer> PriorityTimer::Instance() { return InstanceSlot(); }
void PriorityTimer::SetInstance(Ref<PriorityTimer> timer) { InstanceSlot() = std::move(timer); }

int64_t PriorityTimer::addTimer(double delay, TimerCallback callback) {
  return fillTimer(delay, 0.0, false, std::move(callback));
}

int64_t PriorityTimer::addLoopTimer(double delay, double interval, TimerCallback callback) {
  return fillTimer(delay, interval, true, std::move(callback));
}

// The marks form a set, so deleting a handle twice counts once toward the purge threshold.
void PriorityTimer::delTimer(int64_t handle) { pendingRemove_.insert(handle); }

int64_t PriorityTimer::fillTimer(double delay, double interval, bool loop, TimerCallback callback) {
  TimerNode* node = allocateNode();
  node->time = time_ + ToMilliseconds(delay);
  node->interval = ToMilliseconds(interval);
  // Nodes are reused but handles are not, so an old handle cannot hit the timer that now occupies
  // its node.
  node->handle = ++handleCounter_;
  node->loop = loop;
  node->callback = std::move(callback);
  pushTimer(node);
  return node->handle;
}

void PriorityTimer::pushTimer(TimerNode* node) {
  if (ticking_) {
    pendingAdd_.push_back(node);
    return;
  }
  ++TimerCount;
  // Parked timers get their cookie and are counted only when filed, in the order they were parked.
  // That order settles ties in the heap.
  node->cookie = ++cookieCounter_;
  if (node->time - time_ > Window()) {
    longTimers_.Push(node);
  } else {
    shortTimers_.push_back(node);
  }
}

void PriorityTimer::tick(int64_t deltaTime) {
  if (ticking_) throw InvalidOperationError("the timer is already ticking");
  Ref<PriorityTimer> keep = RefTo(this);  // a callback may destroy the component
  time_ += deltaTime;
  ticking_ = true;
  try {
    while (longTimers_.Count() > 0 && longTimers_.Top()->time <= time_) execTimer(longTimers_.Pop());
    // Taken apart first, so that the list can be walked while callbacks schedule more.
    executing_.swap(shortTimers_);
    for (TimerNode* node : executing_) execTimer(node);
    executing_.clear();
  } catch (...) {
    ticking_ = false;
    throw;
  }
  ticking_ = false;
  // This has to follow the reset of ticking_: otherwise pushTimer would append to the very list
  // being walked.
  for (TimerNode* node : pendingAdd_) pushTimer(node);
  pendingAdd_.clear();
  const size_t threshold = std::max<size_t>(8, static_cast<size_t>(longTimers_.Count() / 3));
  // With 30 timers in the heap the threshold is 10, so the eleventh mark triggers a purge; small
  // heaps wait for the ninth.
  if (pendingRemove_.size() > threshold) removeUnused();
}

void PriorityTimer::execTimer(TimerNode* node) {
  --TimerCount;
  if (pendingRemove_.erase(node->handle) > 0) {
    releaseNode(node);
    return;
  }
  // The next due time counts from the last one, not from the clock: due at 1000 with interval 300,
  // it becomes 1300 even if this tick runs at 1050. A callback that deletes its own timer takes
  // effect at that next turn.
  if (node->loop) {
    // Re-armed first; during the tick this only parks it, so the callback below stays in place.
    node->time += node->interval;
    pushTimer(node);
    if (!node->callback) {
      engine::Debug::LogError("PriorityTimer: Callback is null");
      return;
    }
    try {
      node->callback();
    } catch (const std::exception& error) {
      BugReport::ReportException(error, "Timer");
    }
    return;
  }
  // The callback is moved out before the node is released, because releasing clears it and the
  // callback may schedule a timer that reuses this node.
  TimerCallback callback = std::move(node->callback);
  releaseNode(node);
  if (!callback) {
    engine::Debug::LogError("PriorityTimer: Callback is null");
    return;
  }
  try {
    callback();
  } catch (const std::exception& error) {
    BugReport::ReportException(error, "Timer");
  }
}

void PriorityTimer::advance(double duration) {
  elapse_ += SaturatingCast<int64_t>(duration);
  // With a step of 100, adding 250 to an empty balance ticks twice and leaves 50 for later. The
  // step must be positive or the loop would not end.
  while (elapse_ >= FixedDeltaTime) {
    elapse_ -= FixedDeltaTime;
    tick(FixedDeltaTime);
  }
}

void PriorityTimer::removeUnused() {
  ++ResetCount;
  std::vector<TimerNode*> kept;
  kept.reserve(static_cast<size_t>(longTimers_.Count()));
  // The heap is only read during this walk and rebuilt afterwards, so the slot numbers hold still.
  for (int32_t slot = 0; slot < longTimers_.Count(); ++slot) {
    TimerNode* node = longTimers_.GetElement(slot);
    if (pendingRemove_.contains(node->handle)) {
      --TimerCount;
      releaseNode(node);
    } else {
      kept.push_back(node);
    }
  }
  std::erase_if(shortTimers_, [this](TimerNode* node) {
    if (!pendingRemove_.contains(node->handle)) return false;
    --TimerCount;
    releaseNode(node);
    return true;
  });
  // The parked timers were filed before the purge, so both lists have been searched for each mark
  // and those that matched nothing can go too.
  pendingRemove_.clear();
  longTimers_.Clear();
  for (TimerNode* node : kept) longTimers_.Push(node);  // cookies stay, so ties keep their order
}

PriorityTimer::TimerNode* PriorityTimer::allocateNode() {
  // A recycled node still holds old values; fillTimer and pushTimer overwrite them before it is
  // used.
  if (freeNode_ != nullptr) {
    TimerNode* node = freeNode_;
    freeNode_ = node->next;
    node->next = nullptr;
    --FreeCount;
    return node;
  }
  ++TotalNodeCount;
  nodes_.push_back(std::make_unique<TimerNode>());
  return nodes_.back().get();
}

void PriorityTimer::releaseNode(TimerNode* node) {
  // Dropping the callback now frees what it captured, instead of holding it while the node is
  // idle.
  node->callback = nullptr;
  node->next = freeNode_;
  freeNode_ = node;
  ++FreeCount;
}

void PriorityTimer::Update() {
  if (ManualUpdate) return;
  // The clock counts whole milliseconds; the fraction of each frame waits for the next one, so that the
  // clock keeps pace with real time at any frame rate.
  const double deltaMs = static_cast<double>(engine::Time::DeltaTime()) * s2ms + frameFractionMs_;
  const double wholeMs = std::floor(deltaMs);
  // A frame of 16.7 ms ticks 16 and carries 0.7. A delta that is not finite resets the carry,
  // which would otherwise spoil each later frame.
  frameFractionMs_ = std::isfinite(deltaMs) ? deltaMs - wholeMs : 0.0;
  if (UseFixedDelta) {
    advance(wholeMs);
  } else {
    tick(SaturatingCast<int64_t>(wholeMs));
  }
}

}  // namespace quillon
