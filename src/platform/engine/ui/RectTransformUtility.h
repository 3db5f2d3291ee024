#pragma once
/// Conversions between screen points and rectangles.

#include "platform/engine/object/Component.h"
#include "platform/engine/ui/RectTransform.h"

namespace quillon::engine::RectTransformUtility {

/// The point of the rectangle's plane under a screen point, in the rectangle's local space. Without a
/// camera (overlay canvases) the screen point is the world point; through a camera the screen ray is cut
/// with the plane, which fails when the ray runs along it or the plane lies behind the camera.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                        const Ref<Component>& camera, Vector2& localPoint);
/// The same point in world space.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                        const Ref<Component>& camera, Vector3& worldPoint);
/// Whether the screen point falls inside the rectangle: minimum edges in, maximum edges out.
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                  const Ref<Component>& camera);
/// A world point on the screen: itself without a camera, else projected.
Vector2 WorldToScreenPoint(const Ref<Component>& camera, Vector3 worldPoint);

}  // namespace quillon::engine::RectTransformUtility
