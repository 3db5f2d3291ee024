/*
 * Holds instance data in arrays sized once and tracked by Count, so filling and emptying a batch
 * allocates nothing.
 */
#include "scene/instancing/InstancingBatchData.h"

namespace quillon {

const TypeInfo& InstancingBatchData::StaticType() {
  static const TypeInfo type = ClassBuilder<InstancingBatchData, Object>("Quillon.InstancingBatchData")
                                   .Field("Count", &InstancingBatchData::Count)
                                   .Build();
  return type;
}

// Sized, not merely reserved, so that Add and direct copies can write by index;
// transformedMatrices stays empty until ApplyMatrix needs it.
InstancingBatchData::InstancingBatchData(int32_t capacity)
    : matrices(static_cast<size_t>(capacity)), lightmapDatas(static_cast<size_t>(capacity)) {}

void InstancingBatchData::Add(const engine::Matrix4x4& matrix, engine::Vector4 lightmapData) {
  matrices[static_cast<size_t>(Count)] = matrix;
  lightmapDatas[static_cast<size_t>(Count)] = lightmapData;
  ++Count;
}

// The span views transformedMatrices, so the next call overwrites what it shows. With Count 3,
// three products are computed and a span of 3 comes back, whatever the capacity.
std::span<const engine::Matrix4x4> InstancingBatchData::ApplyMatrix(const engine::Matrix4x4& m) {
  if (transformedMatrices.size() != matrices.size()) transformedMatrices.resize(matrices.size());
  for (int32_t i = 0; i < Count; ++i)
    transformedMatrices[static_cast<size_t>(i)] = m * matrices[static_cast<size_t>(i)];
  return std::span<const engine::Matrix4x4>(transformedMatrices).first(static_cast<size_t>(Count));
}

}  // namespace quillon
