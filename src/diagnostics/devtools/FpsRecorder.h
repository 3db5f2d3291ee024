#pragma once
/// A rolling average of frame-rate samples over a ring of fixed size.

#include <cstdint>
#include <vector>

#include "base/Delegate.h"
#include "base/TypeInfo.h"

namespace quillon {

/// Until the ring is full the average is over the samples so far, afterwards over the last `capacity`.
/// A sample costs constant time and no allocation. Main thread only.
class FpsRecorder final : public Extends<FpsRecorder, Object> {
 public:
  static const TypeInfo& StaticType();

  using DelegateCacheFull = Delegate<void()>;

  /// A ring of `capacity` slots (at least 1), all 0.
  explicit FpsRecorder(int32_t capacity);

  /// Adds a sample; every time the count reaches a multiple of the capacity, `onCacheFull` runs.
  void RecordFps(int32_t fps);
  int32_t averageFps() const { return averageFps_; }
  void SetAverageFps(int32_t value) { averageFps_ = value; }
  /// The ring itself, in slot order: slot count % capacity is written next.
  std::vector<int32_t>& GetFpsList() { return cache_; }
  /// Samples recorded since construction.
  int32_t GetFpsCount() const { return counter_; }

  DelegateCacheFull onCacheFull;

 private:
  int32_t capacity_;
  std::vector<int32_t> cache_;
  int32_t counter_ = 0;
  int32_t total_ = 0;
  int32_t averageFps_ = 0;
};

}  // namespace quillon
