/*
 * Recycles batches through one static vector used as a stack: Release pushes at the back and Get
 * pops from there.
 */
#include "scene/instancing/InstancingBatchDataCache.h"

namespace quillon {

std::vector<Ref<InstancingBatchData>>& InstancingBatchDataCache::Cache() {
  static std::vector<Ref<InstancingBatchData>> batchCache;
  return batchCache;
}

void InstancingBatchDataCache::Reserve(int32_t count) {
  auto& cache = Cache();
  while (static_cast<int32_t>(cache.size()) < count)
    cache.push_back(MakeRef<InstancingBatchData>(maxInstancingCount));
}

Ref<InstancingBatchData> InstancingBatchDataCache::Get() {
  auto& cache = Cache();
  if (cache.empty()) return MakeRef<InstancingBatchData>(maxInstancingCount);
  // Moved out before the pop, so the pool keeps no reference to a batch that is about to be
  // filled.
  Ref<InstancingBatchData> batch = std::move(cache.back());
  cache.pop_back();
  return batch;
}

void InstancingBatchDataCache::Release(const Ref<InstancingBatchData>& batchData) {
  auto& cache = Cache();
  if (!batchData || static_cast<int32_t>(cache.size()) >= maxCacheCount) return;
  // Resetting Count is enough: entries past Count are not drawn, and the next user overwrites
  // them.
  batchData->Count = 0;
  cache.push_back(batchData);
}

}  // namespace quillon
