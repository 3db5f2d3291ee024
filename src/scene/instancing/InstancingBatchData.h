#pragma once
/// A fixed-size run of instance matrices and lightmap scale-offsets: what one instanced draw takes.

#include <cstdint>
#include <span>
#include <vector>

#include "base/TypeInfo.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Vector4.h"

namespace quillon {

/// The arrays keep their capacity for life; only Count moves. Main thread.
class InstancingBatchData final : public Extends<InstancingBatchData, Object> {
 public:
  static const TypeInfo& StaticType();

  explicit InstancingBatchData(int32_t capacity = 256);

  std::vector<engine::Matrix4x4> matrices;
  /// The matrices through the extra transform; made on first use.
  std::vector<engine::Matrix4x4> transformedMatrices;
  /// Lightmap scale x, scale y, offset x, offset y of each instance.
  std::vector<engine::Vector4> lightmapDatas;
  int32_t Count = 0;

  int32_t Capacity() const noexcept { return static_cast<int32_t>(matrices.size()); }
  int32_t Remain() const noexcept { return Capacity() - Count; }
  bool IsFull() const noexcept { return Count == Capacity(); }
  bool IsEmpty() const noexcept { return Count == 0; }

  /// The caller makes sure there is room.
  void Add(const engine::Matrix4x4& matrix, engine::Vector4 lightmapData);
  void Clear() { Count = 0; }
  /// m × each matrix in use (m applied after the instance's own transform).
  std::span<const engine::Matrix4x4> ApplyMatrix(const engine::Matrix4x4& m);
};

}  // namespace quillon
