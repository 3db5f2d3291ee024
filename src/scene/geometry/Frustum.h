#pragma once
/// A cheap view volume of four planes (near, far, left, right) with sphere and box tests, for culling
/// instanced content.

#include <array>

#include "base/TypeInfo.h"
#include "platform/engine/render/camera/Camera.h"
#include "scene/geometry/BoundsFast.h"

namespace quillon {

/// Rebuilt from a camera each frame it is used; keeps its planes and corner scratch so that Init and the
/// tests allocate nothing. Content above or below the view is never culled: there are no top and bottom
/// planes. Main thread.
class Frustum final : public Extends<Frustum, Object> {
 public:
  static const TypeInfo& StaticType();

  /// A plane whose positive side is inside.
  struct Plane {
    engine::Vector3 normal;
    float distance = 0;

    constexpr Plane() = default;
    constexpr Plane(engine::Vector3 normal, float distance) : normal(normal), distance(distance) {}
    Plane(engine::Vector3 normal, engine::Vector3 point);
    /// The plane through `point` with the normalised normal a × b.
    Plane(engine::Vector3 a, engine::Vector3 b, engine::Vector3 point);
    float GetDistance(engine::Vector3 point) const { return engine::Vector3::Dot(point, normal) - distance; }
  };

  static constexpr int iFront = 0;
  static constexpr int iBack = 1;
  static constexpr int iLeft = 2;
  static constexpr int iRight = 3;
  static constexpr int planeCount = 4;

  std::array<Plane, planeCount> planes;
  /// The camera position at the last Init.
  engine::Vector3 position;

  void Init(const engine::Camera& camera);
  /// True when the camera is inside the sphere, else unless some plane has the centre beyond -radius.
  bool IsSphereVisible(engine::Vector3 center, float radius) const;
  /// True when the camera is strictly inside the box, else when every plane has a corner strictly inside.
  bool IsBoundsVisible(engine::Vector3 min, engine::Vector3 max);
  bool IsBoundsVisible(const BoundsFast& bounds) { return IsBoundsVisible(bounds.min, bounds.max); }

 private:
  std::array<engine::Vector3, 8> cornerCache_;
};

}  // namespace quillon
