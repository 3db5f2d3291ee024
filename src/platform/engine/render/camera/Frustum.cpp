/*
 * Builds the six inward-facing planes of a view volume and tests boxes against them. The planes
 * come either from a pose and lens settings, worked out in the volume's own space and then moved
 * to world space, or straight from the rows of a matrix. Both ways list the planes in the same
 * order, and the box test stops at the first plane that has the whole box behind it.
 */
#include "platform/engine/render/camera/Frustum.h"

#include "platform/engine/render/camera/Camera.h"

namespace quillon::engine {

Plane::Plane(Vector3 inNormal, Vector3 point) : normal(inNormal.Normalized()) {
  distance = -Vector3::Dot(normal, point);
}

namespace {

/// A plane given in the volume's own space (unit normal) moved to world space.
Plane ToWorld(const ViewVolume& volume, Vector3 localNormal, float localDistance) {
  const Vector3 normal = (volume.rotation * localNormal).Normalized();
  // The plane's point nearest the volume's origin: the near plane at 0.3 has normal (0, 0, 1) and
  // distance -0.3, which gives (0, 0, 0.3).
  const Vector3 localPoint = localNormal.Normalized() * -localDistance;
  const Vector3 point = volume.position + volume.rotation * localPoint;
  return Plane(normal, -Vector3::Dot(normal, point));
}

Plane FromRowSum(Vector4 row) {
  const Vector3 normal(row.x, row.y, row.z);
  const float length = normal.Magnitude();
  // A row without a direction becomes a plane at distance 0 from every point, which never rejects
  // a box and avoids dividing by zero.
  if (length <= 0.0f) return Plane(Vector3(), 0.0f);
  return Plane(normal / length, row.w / length);
}

}  // namespace

FrustumPlanes GeometryUtility::CalculateFrustumPlanes(const ViewVolume& volume) {
  const float nearClip = volume.nearClip;
  const float farClip = volume.farClip;
  if (volume.orthographic) {
    const float halfHeight = volume.orthographicSize;
    const float halfWidth = halfHeight * volume.aspect;
    return {ToWorld(volume, {1, 0, 0}, halfWidth),  ToWorld(volume, {-1, 0, 0}, halfWidth),
            ToWorld(volume, {0, 1, 0}, halfHeight), ToWorld(volume, {0, -1, 0}, halfHeight),
            ToWorld(volume, {0, 0, 1}, -nearClip),  ToWorld(volume, {0, 0, -1}, farClip)};
  }
  // A point (x, y, z) in the volume's space is inside the side planes while |x| <= z tan(fov/2) aspect
  // and |y| <= z tan(fov/2): each plane passes through the eye.
  const float slope = Mathf::Tan(volume.fieldOfView * 0.5f * Mathf::Deg2Rad);
  // With a field of view of 90 and an aspect of 2, slope is 1 and wide is 2; the point (-2, 0, 1)
  // then lies on the left plane, as -2 + 2 * 1 = 0.
  const float wide = slope * volume.aspect;
  return {ToWorld(volume, Vector3(1, 0, wide).Normalized(), 0),
          ToWorld(volume, Vector3(-1, 0, wide).Normalized(), 0),
          ToWorld(volume, Vector3(0, 1, slope).Normalized(), 0),
          ToWorld(volume, Vector3(0, -1, slope).Normalized(), 0),
          ToWorld(volume, {0, 0, 1}, -nearClip),
          ToWorld(volume, {0, 0, -1}, farClip)};
}

FrustumPlanes GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
  return CalculateFrustumPlanes(camera.GetViewVolume());
}

FrustumPlanes GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
  // Clip x >= -w means (r3 + r0) · p >= 0, and x <= w means (r3 - r0) · p >= 0; y and z follow
  // suit.
  const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
  return {FromRowSum(r3 + r0), FromRowSum(r3 - r0), FromRowSum(r3 + r1),
          FromRowSum(r3 - r1), FromRowSum(r3 + r2), FromRowSum(r3 - r2)};
}

bool GeometryUtility::TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds) {
  for (const Plane& plane : planes) {
    const Vector3& n = plane.normal;
    // How far the box extends from its centre along the normal. With normal (1, 0, 0), distance 0
    // and extent 1, a centre at x = -1.5 gives -0.5 and is rejected, while x = -1 gives 0 and
    // stays.
    const float reach = Mathf::Abs(n.x) * bounds.extents.x + Mathf::Abs(n.y) * bounds.extents.y +
                        Mathf::Abs(n.z) * bounds.extents.z;
    if (plane.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
  }
  return true;
}

}  // namespace quillon::engine
