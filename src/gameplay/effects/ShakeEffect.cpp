/*
 * Trigger records the resting position and starts the updates, OnUpdate writes that position plus
 * a random offset, and the countdown's end stops them.
 */
#include "gameplay/effects/ShakeEffect.h"

#include <algorithm>

#include "platform/engine/math/Random.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

namespace quillon {

const TypeInfo& ShakeEffect::StaticType() {
  static const TypeInfo type = ClassBuilder<ShakeEffect, UpdateBehaviourAtEnable>("Quillon.ShakeEffect")
                                   .Field("shakeTime", &ShakeEffect::shakeTime)
                                   .Field("intensity", &ShakeEffect::intensity)
                                   .Build();
  return type;
}

void ShakeEffect::Trigger() {
  currentTime_ = shakeTime;
  // Mid-shake the local position already contains an offset, so recording it again would shift the
  // resting position.
  if (IsUpdating()) return;
  origin_ = GetTransform()->LocalPosition();
  StartUpdate();
}

void ShakeEffect::OnDisable() {
  // Restores only during a shake: once it has ended, origin_ may be out of date if something moved
  // the object.
  if (IsUpdating()) GetTransform()->SetLocalPosition(origin_);
  UpdateBehaviourAtEnable::OnDisable();
}

void ShakeEffect::OnUpdate(float deltaTime) {
  currentTime_ -= deltaTime;
  // A zero or negative length ends the shake at once rather than dividing by it.
  const float strength = shakeTime > 0 ? std::max(0.0f, currentTime_ / shakeTime) : 0.0f;
  // With shakeTime 2, intensity 3 and 0.5 seconds left, strength is 0.25 and the offset at most
  // 0.75 long.
  const engine::Vector3 offset =
      strength > 0 ? engine::Random::insideUnitSphere() * (strength * intensity) : engine::Vector3();
  GetTransform()->SetLocalPosition(origin_ + offset);
  if (currentTime_ <= 0) StopUpdate();
}

}  // namespace quillon
