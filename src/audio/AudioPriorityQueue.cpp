/*
 * Hands out priority queues of sound events and keeps one shared list of those built through the
 * controller, so that a single call can empty them. BuildAudioQueue allocates a queue and records
 * a reference to it; Push wraps its arguments in a new AudioData for the heap, and Pop takes the
 * top one out. A queue constructed directly never enters the list, so the common clear does not
 * reach it.
 */
#include "audio/AudioPriorityQueue.h"

#include "base/Error.h"

namespace quillon {

const TypeInfo& AudioData::StaticType() {
  static const TypeInfo type = ClassBuilder<AudioData, Object>("Quillon.AudioData")
                                   .Field("id", &AudioData::id)
                                   .Field("priority", &AudioData::priority)
                                   .Field("triggerTime", &AudioData::triggerTime)
                                   .Build();
  return type;
}

const TypeInfo& AudioPriorityQueue::StaticType() {
  static const TypeInfo type = ClassBuilder<AudioPriorityQueue, Object>("Quillon.AudioPriorityQueue").Build();
  return type;
}

const TypeInfo& AudioController::StaticType() {
  static const TypeInfo type = ClassBuilder<AudioController, Object>("Quillon.AudioController").Build();
  return type;
}

namespace {
int32_t CheckedCapacity(int32_t capacity) {
  // Checked inside the member initializer, so -1 throws before the heap is constructed, while 0
  // passes.
  if (capacity < 0) throw ArgumentError("AudioPriorityQueue: the capacity is negative");
  return capacity;
}
}  // namespace

AudioPriorityQueue::AudioPriorityQueue(int32_t capacity) : audioPriorityQueue(CheckedCapacity(capacity)) {}

void AudioPriorityQueue::Push(int32_t id, int32_t priority, float triggerTime, Ref<lua::LuaTable> args) {
  audioPriorityQueue.Push(MakeRef<AudioData>(id, priority, triggerTime, std::move(args)));
}

Ref<AudioData> AudioPriorityQueue::Pop() { return audioPriorityQueue.Pop(); }

Ref<AudioPriorityQueue> AudioController::BuildAudioQueue(int32_t capacity) {
  auto queue = MakeRef<AudioPriorityQueue>(capacity);
  if (!audioPriorityQueueList) audioPriorityQueueList.emplace();
  audioPriorityQueueList->push_back(queue);
  return queue;
}

// A queue still held elsewhere stays usable afterwards, but it has left the list, so the next call
// does not clear what is pushed to it later.
void AudioController::ClearAudioPriorityQueue() {
  if (!audioPriorityQueueList) return;
  for (const Ref<AudioPriorityQueue>& queue : *audioPriorityQueueList) queue->Clear();
  audioPriorityQueueList->clear();
}

}  // namespace quillon
