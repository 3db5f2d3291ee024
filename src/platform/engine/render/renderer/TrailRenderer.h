#pragma once
/// Draws a strip along the path its object moved.

#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/renderer/Renderer.h"

namespace quillon::engine {

/// Each rendered frame, while emitting, it adds the object's position when it has moved at least
/// `minVertexDistance` from the last point, and drops points older than `time` seconds. Main thread.
class TrailRenderer final : public Extends<TrailRenderer, Renderer> {
 public:
  static const TypeInfo& StaticType();

  float time = 5;  ///< seconds a point lasts
  float minVertexDistance = 0.1f;
  float startWidth = 1;
  float endWidth = 1;
  bool emitting = true;

  /// Removes every point.
  void Clear() { points_.clear(); }
  int32_t PositionCount() const noexcept { return static_cast<int32_t>(points_.size()); }
  /// Throws IndexError outside [0, PositionCount()).
  Vector3 GetPosition(int32_t index) const;
  /// Adds a point now, as if the object had passed there.
  void AddPosition(Vector3 position, float now);
  /// Follows the object and ages the points; the frame calls this with the scaled time.
  void Advance(float now);

  bool HasContent() const override { return points_.size() >= 2; }
  Bounds GetBounds() const override;

 private:
  struct Point {
    Vector3 position;
    float born;
  };
  std::vector<Point> points_;
};

}  // namespace quillon::engine
