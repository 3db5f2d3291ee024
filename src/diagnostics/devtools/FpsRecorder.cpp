/*
 * Keeps a running total beside the ring, so a new average needs only the overwritten slot and the
 * new sample, not a pass over the ring.
 */
#include "diagnostics/devtools/FpsRecorder.h"

#include <algorithm>

#include "base/Error.h"
#include "base/Text.h"

namespace quillon {

const TypeInfo& FpsRecorder::StaticType() {
  static const TypeInfo type = ClassBuilder<FpsRecorder, Object>("Quillon.FpsRecorder").Build();
  return type;
}

FpsRecorder::FpsRecorder(int32_t capacity) : capacity_(capacity) {
  if (capacity < 1) throw ArgumentError(Format("an FPS recorder needs at least 1 slot, not {0}", capacity));
  cache_.assign(static_cast<size_t>(capacity), 0);
}

void FpsRecorder::RecordFps(int32_t fps) {
  const auto slot = static_cast<size_t>(counter_ % capacity_);
  total_ = static_cast<int32_t>(static_cast<uint32_t>(total_) + static_cast<uint32_t>(fps) -
                                static_cast<uint32_t>(cache_[slot]));
  cache_[slot] = fps;
  counter_ = static_cast<int32_t>(static_cast<uint32_t>(counter_) + 1u);
  // With 3 slots, samples 30, 60 and 60 average 50; a fourth of 90 replaces the 30 and gives 210 /
  // 3 = 70.
  averageFps_ = total_ / std::max(1, std::min(counter_, capacity_));
  if (onCacheFull && counter_ % capacity_ == 0) onCacheFull();
}

}  // namespace quillon
