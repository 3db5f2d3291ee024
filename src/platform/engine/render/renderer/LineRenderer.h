#pragma once
/// Draws a strip through a list of points.

#include <span>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/renderer/Renderer.h"

namespace quillon::engine {

/// Points are in world space, or in the object's space when `useWorldSpace` is off. Draws while it has
/// two points or more. Main thread.
class LineRenderer final : public Extends<LineRenderer, Renderer> {
 public:
  static const TypeInfo& StaticType();

  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 1;
  float endWidth = 1;
  Color startColor = Color::White();
  Color endColor = Color::White();

  int32_t PositionCount() const noexcept { return static_cast<int32_t>(positions_.size()); }
  /// Grows with points at the origin or drops the last ones; a negative count means none.
  void SetPositionCount(int32_t count);
  /// Throws IndexError outside [0, PositionCount()).
  Vector3 GetPosition(int32_t index) const;
  void SetPosition(int32_t index, Vector3 position);
  /// Replaces every point; the count becomes the span's length.
  void SetPositions(std::span<const Vector3> positions) {
    positions_.assign(positions.begin(), positions.end());
  }
  const std::vector<Vector3>& Positions() const noexcept { return positions_; }

  bool HasContent() const override { return positions_.size() >= 2; }
  Bounds GetBounds() const override;

 private:
  std::vector<Vector3> positions_;
};

}  // namespace quillon::engine
