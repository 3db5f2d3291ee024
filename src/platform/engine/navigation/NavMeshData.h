#pragma once
/// A baked navigation mesh: the walkable surface, ready to be added to the scene's navigation.

#include <cstdint>
#include <vector>

#include "platform/engine/assets/Asset.h"
#include "platform/engine/math/Bounds.h"

namespace quillon::engine {

/// The bytes are the navigation library's own tile format; bundles carry them as they are, and the
/// builder makes them from scene geometry. Main thread.
class NavMeshData final : public Extends<NavMeshData, Asset> {
 public:
  static const TypeInfo& StaticType();

  NavMeshData() = default;
  explicit NavMeshData(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  const std::vector<uint8_t>& Bytes() const noexcept { return bytes_; }
  /// The box the walkable surface lies in, as the builder saw it; empty for loaded data.
  Bounds sourceBounds;

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace quillon::engine
