/*
 * Converts between screen points and a rectangle's plane, with or without a camera. The local
 * conversion and the hit test both build on the ray and plane intersection, so a point that misses
 * the plane fails in all three.
 */
#include "platform/engine/ui/RectTransformUtility.h"

#include <cmath>
#include "platform/engine/object/GameObject.h"

#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/ScreenCamera.h"

namespace quillon::engine::RectTransformUtility {

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                        const Ref<Component>& camera, Vector3& worldPoint) {
  Ref<Transform> transform = rect.GetTransform();
  const ScreenCamera* projector = AsScreenCamera(camera);
  // Without a camera, screen x and y serve directly as world x and y, and the ray runs straight
  // along z.
  const Ray ray = projector ? projector->ScreenPointToRay(screenPoint)
                            : Ray(Vector3(screenPoint.x, screenPoint.y, -100.0f), Vector3::Forward());
  const Vector3 normal = transform->Rotation() * Vector3::Back();
  const float facing = Vector3::Dot(ray.direction, normal);
  // A ray nearly parallel to the plane has no usable intersection, and the division below would
  // blow up.
  if (std::fabs(facing) < 1e-6f) return false;
  // For an unrotated rectangle at z 0 the cameraless ray starts at -100, so the distance is 100.
  const float distance = Vector3::Dot(transform->Position() - ray.origin, normal) / facing;
  // Planes behind a camera are rejected; the cameraless ray accepts negative distances, so depth
  // does not limit it.
  if (projector != nullptr && distance < 0.0f) return false;
  worldPoint = ray.GetPoint(distance);
  return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                        const Ref<Component>& camera, Vector2& localPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  localPoint = Vector2(rect.GetTransform()->InverseTransformPoint(world));
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                  const Ref<Component>& camera) {
  Vector2 local;
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
         rect.GetRect().Contains(local);
}

Vector2 WorldToScreenPoint(const Ref<Component>& camera, Vector3 worldPoint) {
  const ScreenCamera* projector = AsScreenCamera(camera);
  return projector ? Vector2(projector->WorldToScreenPoint(worldPoint)) : Vector2(worldPoint);
}

}  // namespace quillon::engine::RectTransformUtility
