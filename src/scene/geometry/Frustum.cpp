/*
 * Turns a camera into four inward-facing planes and tests spheres and boxes against them. Init
 * must run before the tests and again whenever the camera changes. Both tests accept at once when
 * the camera is inside the shape, and otherwise reject only what lies wholly beyond a single
 * plane.
 */
#include "scene/geometry/Frustum.h"

#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/Transform.h"

namespace quillon {

using engine::Vector3;

const TypeInfo& Frustum::StaticType() {
  static const TypeInfo type = ClassBuilder<Frustum, Object>("Quillon.Frustum").Build();
  return type;
}

Frustum::Plane::Plane(Vector3 normal, Vector3 point)
    : normal(normal), distance(Vector3::Dot(point, normal)) {}

// The distance reads the member normal, which is ready because it is declared first.
Frustum::Plane::Plane(Vector3 a, Vector3 b, Vector3 point)
    : normal(Vector3::Cross(a, b).Normalized()), distance(Vector3::Dot(point, normal)) {}

void Frustum::Init(const engine::Camera& camera) {
  const Ref<engine::Transform> transform = camera.GetTransform();
  const Vector3 p = transform->Position();
  const Vector3 f = transform->Forward();
  const Vector3 u = transform->Up();
  const Vector3 r = transform->Right();
  position = p;
  const float near = camera.nearClipPlane;
  const float far = camera.farClipPlane;
  planes[iFront] = Plane(f, Vector3::Dot(p, f) + near);
  // The normal points back at the camera: from the origin with far at 100, a point 30 ahead
  // measures -30 + 100 = 70, inside.
  planes[iBack] = Plane(-f, -(Vector3::Dot(p, f) + far));
  const float h = far * engine::Mathf::Tan(camera.fieldOfView * 0.5f * 0.017453292f);
  const float w = h * camera.Aspect();
  // The four corners are offsets from the camera, so they serve as edge directions for side planes
  // through p.
  const Vector3 bottomLeft = f * far - u * h - r * w;
  const Vector3 topLeft = bottomLeft + u * (2 * h);
  const Vector3 bottomRight = bottomLeft + r * (2 * w);
  const Vector3 topRight = bottomRight + u * (2 * h);
  // The order of the two edges makes the normal point inwards; swapping them would cull what is in
  // view.
  planes[iLeft] = Plane(topLeft, bottomLeft, p);
  planes[iRight] = Plane(bottomRight, topRight, p);
}

bool Frustum::IsSphereVisible(Vector3 center, float radius) const {
  if ((center - position).SqrMagnitude() < radius * radius) return true;
  for (const Plane& plane : planes) {
    if (plane.GetDistance(center) < -radius) return false;
  }
  return true;
}

bool Frustum::IsBoundsVisible(Vector3 min, Vector3 max) {
  if (position.x > min.x && position.x < max.x && position.y > min.y && position.y < max.y &&
      position.z > min.z && position.z < max.z) {
    return true;
  }
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick max for x, y and z: i = 5 gives max.x, min.y, max.z.
    cornerCache_[i] = Vector3(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z);
  }
  for (const Plane& plane : planes) {
    bool anyInside = false;
    for (const Vector3& corner : cornerCache_) {
      if (plane.GetDistance(corner) > 0) {
        anyInside = true;
        break;
      }
    }
    // Only a box wholly outside one plane is rejected, so a box near an edge of the volume may
    // pass while out of view.
    if (!anyInside) return false;
  }
  return true;
}

}  // namespace quillon
