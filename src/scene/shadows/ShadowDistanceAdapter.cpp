/*
 * Feeds the target-to-camera distance through a linear formula, rounds it down and writes the
 * result to the engine's quality settings. Update does all the work and stores its result in
 * currentDistance even when the engine's value is left alone. The factors and limits come from the
 * fields that StaticType registers.
 */
#include "scene/shadows/ShadowDistanceAdapter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/render/settings/QualitySettings.h"
#include "runtime/root/GameRuntime.h"

namespace quillon {

const TypeInfo& ShadowDistanceAdapter::StaticType() {
  using Self = ShadowDistanceAdapter;
  static const TypeInfo type = ClassBuilder<Self, engine::Behaviour>("Quillon.ShadowDistanceAdapter")
                                   .Field("minDistance", &Self::minDistance)
                                   .Field("maxDistance", &Self::maxDistance)
                                   .Field("distanceFactor", &Self::distanceFactor)
                                   .Field("distanceAdditive", &Self::distanceAdditive)
                                   .Field("errorDistance", &Self::errorDistance)
                                   .Field("cameraTransform", &Self::cameraTransform)
                                   .Field("targetTransform", &Self::targetTransform)
                                   .Build();
  return type;
}

void ShadowDistanceAdapter::Update() {
  Ref<engine::Transform> target = targetTransform;
  Ref<engine::Transform> camera = cameraTransform;
  // A runtime replaces both transforms even when its own are null, so the authored pair is no
  // fallback for a missing main camera.
  if (Ref<GameRuntime> runtime = GameRuntime::instance()) {
    target = runtime->target;
    camera = runtime->mainCamera ? runtime->mainCamera->GetTransform() : nullptr;
  }
  if (!target || !camera) return;
  // With the default fields, d = 7.3 gives 15.6, floored to 15; d = 20 gives 41, capped at 30; d =
  // 1 gives 3, raised to 5.
  float d = engine::Vector3::Distance(target->Position(), camera->Position());
  // Clamped without std::clamp: an authored minimum above the maximum must not be undefined.
  currentDistance =
      std::max(minDistance, std::min(std::floor(d * distanceFactor + distanceAdditive), maxDistance));
  // Bound by reference, so the assignment below changes the engine's setting itself.
  float& shadowDistance = engine::QualitySettings::Current().shadowDistance;
  if (std::abs(shadowDistance - currentDistance) > errorDistance) shadowDistance = currentDistance;
}

}  // namespace quillon
