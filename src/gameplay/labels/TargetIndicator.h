#pragma once
/// A marker on the edge of the view that points toward a target out of sight.

#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/ui/RectTransform.h"

namespace quillon {

/// The marker hangs from the centre of its parent rectangle with its right edge on the ellipse inscribed
/// in it, turned toward the target. A target counts as in view only inside the view and in front of the
/// near clip plane. Does nothing while the camera, the marker or the target is missing. Main thread.
class TargetIndicator final : public Extends<TargetIndicator, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Transform> lookTarget;
  /// The reference point for targets behind the camera; the camera itself when not set.
  Ref<engine::Transform> observer;
  /// The main camera at start when not set.
  Ref<engine::Camera> camera;
  Ref<engine::RectTransform> uiTarget;
  /// The target's viewport point of the last frame.
  engine::Vector3 screenPoint;
  /// The marker's direction point of the last frame, in half parent sizes.
  engine::Vector2 edgePoint;
  bool hideInScreen = true;

  /// The marker's point on the ellipse of radius 0.5 around the view's centre.
  engine::Vector2 GetEdgePointInScreen() const;
  /// The target's horizontal direction from the observer in the camera's (right, forward) frame, of
  /// length 1.
  engine::Vector2 WorldDirectionToUI() const;
  /// Pulls a point outside the square [-0.5, 0.5]² back along its ray from the centre onto the square's
  /// edge; a point inside comes back unchanged.
  static engine::Vector2 RaycastWithScreen(float x, float y);

  void Start() override;
  void Update() override;
};

}  // namespace quillon
