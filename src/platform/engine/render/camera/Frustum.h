#pragma once
/// Planes, view volumes and the box test against them.

#include <array>
#include <span>

#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

namespace quillon::engine {

class Camera;

/// The points p with Dot(normal, p) + distance = 0; the normal's side is the positive one.
struct Plane {
  Vector3 normal;
  float distance = 0;

  constexpr Plane() = default;
  constexpr Plane(Vector3 normal, float distance) : normal(normal), distance(distance) {}
  /// The plane through `point` facing along `inNormal` (normalised here).
  Plane(Vector3 inNormal, Vector3 point);

  float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
  bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
};

/// The shape of a view volume: a camera's or a projector's, placed at a pose.
struct ViewVolume {
  Vector3 position;
  Quaternion rotation = Quaternion::Identity();
  float fieldOfView = 60;  ///< vertical, degrees
  float aspect = 1;        ///< width over height
  bool orthographic = false;
  float orthographicSize = 5;  ///< half the height
  float nearClip = 0.3f;
  float farClip = 1000;
};

/// The six planes of a view volume, facing inward: left, right, bottom, top, near, far.
using FrustumPlanes = std::array<Plane, 6>;

namespace GeometryUtility {
FrustumPlanes CalculateFrustumPlanes(const ViewVolume& volume);
FrustumPlanes CalculateFrustumPlanes(const Camera& camera);
/// From a world-to-clip matrix whose clip space runs -w to w on every axis (projection × view).
FrustumPlanes CalculateFrustumPlanes(const Matrix4x4& worldToProjection);
/// False only when the box lies wholly on the outer side of some plane; a box touching a plane counts as
/// inside, as does one that straddles a corner of the volume.
bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);
}  // namespace GeometryUtility

}  // namespace quillon::engine
