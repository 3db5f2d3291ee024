#pragma once
/// Keeps the engine's shadow distance proportional to the camera-to-target distance.

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

namespace quillon {

/// Each frame: clamp(⌊d × distanceFactor + distanceAdditive⌋, minDistance, maxDistance), set only when it
/// differs from the engine's by more than `errorDistance`. The runtime's target and main camera serve
/// when the runtime exists, else the two transforms. Main thread.
class ShadowDistanceAdapter final : public Extends<ShadowDistanceAdapter, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  float minDistance = 5;
  float maxDistance = 30;
  float distanceFactor = 2;
  float distanceAdditive = 1;
  float errorDistance = 0.1f;
  float currentDistance = 0;
  Ref<engine::Transform> cameraTransform;
  Ref<engine::Transform> targetTransform;

  void Update() override;
};

}  // namespace quillon
