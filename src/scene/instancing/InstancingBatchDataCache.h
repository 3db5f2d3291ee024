#pragma once
/// The pool of free instance batches, so that re-merging and streaming reuse their arrays.

#include <cstdint>
#include <vector>

#include "scene/instancing/InstancingBatchData.h"

namespace quillon {

/// Batches of 256 instances; at most 20 free ones are kept. Main thread.
class InstancingBatchDataCache {
 public:
  static constexpr int32_t maxCacheCount = 20;
  static constexpr int32_t maxInstancingCount = 256;

  /// Adds new batches until the pool holds `count`.
  static void Reserve(int32_t count);
  /// The last pooled batch, or a new one when the pool is empty.
  static Ref<InstancingBatchData> Get();
  /// Keeps the batch, emptied, while the pool holds fewer than 20; otherwise drops it.
  static void Release(const Ref<InstancingBatchData>& batchData);
  static int32_t CachedCount() { return static_cast<int32_t>(Cache().size()); }
  /// Drops every pooled batch.
  static void Clear() { Cache().clear(); }

 private:
  static std::vector<Ref<InstancingBatchData>>& Cache();
};

}  // namespace quillon
