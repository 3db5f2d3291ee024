#pragma once
/// Pending sound events of the scripts, ordered by priority, and the builder that can empty them all.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/containers/PriorityQueue.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

/// One pending sound event; the fields are the scripts' to read and write.
class AudioData : public Extends<AudioData, Object> {
 public:
  static const TypeInfo& StaticType();
  AudioData() = default;
  AudioData(int32_t id, int32_t priority, float triggerTime, Ref<lua::LuaTable> args)
      : id(id), priority(priority), triggerTime(triggerTime), args(std::move(args)) {}

  int32_t id = 0;
  /// Greater leaves first.
  int32_t priority = 0;
  /// Carried for the scripts, not read here.
  float triggerTime = 0;
  Ref<lua::LuaTable> args;

  int32_t GetPriority() const noexcept { return priority; }
};

/// Orders events by priority, three-way, so that no pair of priorities can overflow into the wrong order.
struct audioComparator {
  int operator()(const Ref<AudioData>& o1, const Ref<AudioData>& o2) const {
    return o1->priority < o2->priority ? -1 : (o1->priority > o2->priority ? 1 : 0);
  }
};

/// A heap of events with the greatest priority on top; equal priorities leave in the heap's order.
/// Main thread.
class AudioPriorityQueue : public Extends<AudioPriorityQueue, Object> {
 public:
  static const TypeInfo& StaticType();
  AudioPriorityQueue() = default;
  /// The initial storage; the heap grows when full. A negative capacity throws ArgumentError.
  explicit AudioPriorityQueue(int32_t capacity);

  void Push(int32_t id, int32_t priority, float triggerTime, Ref<lua::LuaTable> args);
  /// Throws InvalidOperationError "queue is empty".
  Ref<AudioData> Pop();
  int32_t Count() const noexcept { return audioPriorityQueue.Count(); }
  void Clear() noexcept { audioPriorityQueue.Clear(); }
  /// The event at heap position `index`; past Count it may be a stale event or null, outside the storage
  /// it throws IndexError.
  Ref<AudioData> GetElement(int32_t index) const { return audioPriorityQueue.GetElement(index); }

 private:
  PriorityQueue<Ref<AudioData>, audioComparator> audioPriorityQueue;
};

/// Builds queues and remembers them until the scripts empty them all. Main thread.
class AudioController : public Extends<AudioController, Object> {
 public:
  static const TypeInfo& StaticType();
  static Ref<AudioPriorityQueue> BuildAudioQueue(int32_t capacity);
  /// Empties every queue built since the last call, then forgets them.
  static void ClearAudioPriorityQueue();

 private:
  static inline std::optional<std::vector<Ref<AudioPriorityQueue>>>
      audioPriorityQueueList;  // none until the first build
};

}  // namespace quillon
