/*
 * Moves objects along parabolas in two ways. ActionParabola precomputes a curve in restart and
 * evaluates it from the elapsed time in each Update, while EffectParabola runs a coroutine that
 * homes in on the target horizontally and sets the height from a ballistic formula.
 */
#include "gameplay/actions/ActionParabola.h"

#include <algorithm>

#include "platform/engine/frame/Time.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

namespace quillon {

using engine::Vector3;

const TypeInfo& ActionParabola::StaticType() {
  static const TypeInfo type = ClassBuilder<ActionParabola, engine::Behaviour>("ActionParabola")
                                   .Field("origin", &ActionParabola::origin)
                                   .Field("destination", &ActionParabola::destination)
                                   .Field("moveSpeed", &ActionParabola::moveSpeed)
                                   .Field("maxY", &ActionParabola::maxY)
                                   .Field("minY", &ActionParabola::minY)
                                   .Build();
  return type;
}

// Fixes the curve from the current fields, so a new `destination` or `maxY` takes effect only at
// the next restart; `moveSpeed` and `minY` are read every frame.
void ActionParabola::restart() {
  const Vector3 d = destination - origin;
  const float length = d.Magnitude();
  elapse_ = 0;
  half_ = length / 2;
  c_ = maxY;
  if (length > 0) {
    // The horizontal part over the full length: a climbing path covers less ground per unit of path.
    direction_ = Vector3(d.x, 0, d.z) / length;
    // Chosen so that the height at path length 0 is origin.y. From height 0 with maxY 5 and length
    // 10, a_ is -0.2: the height is 0 at 0, 5 at 5 and 0 again at 10.
    a_ = (origin.y - maxY) / (half_ * half_);
  } else {
    direction_ = Vector3();
    a_ = 0;
  }
}

void ActionParabola::Update() {
  const Ref<engine::Transform> self = GetTransform();
  if (half_ <= 0) {
    self->SetPosition(origin);
    return;
  }
  elapse_ += engine::Time::DeltaTime();
  // Computed from the whole elapsed time, so changing `moveSpeed` in flight also rescales the
  // distance already covered.
  const float s = elapse_ * moveSpeed;
  const Vector3 p = origin + direction_ * s;
  const float u = s - half_;
  self->SetPosition(Vector3(p.x, std::max(minY, c_ + a_ * u * u), p.z));
}

const TypeInfo& EffectParabola::StaticType() {
  static const TypeInfo type = ClassBuilder<EffectParabola, engine::Behaviour>("EffectParabola")
                                   .Field("time", &EffectParabola::time)
                                   .Field("accelerated", &EffectParabola::accelerated)
                                   .Build();
  return type;
}

void EffectParabola::Shoot(Vector3 targetPos, float seconds) {
  // Two flights would write the same transform in turn, so the old one is stopped first.
  if (flight_) StopCoroutine(flight_);
  // A finished flight leaves this false, which would end the next one before its first step.
  move_ = true;
  flight_ = StartCoroutine(Fly(targetPos, seconds));
}

engine::Routine EffectParabola::Fly(Vector3 targetPos, float seconds) {
  const Ref<engine::Transform> self = GetTransform();
  // Written as a negation so that NaN takes this branch too.
  if (!(seconds > 0)) {
    self->SetPosition(targetPos);
    co_return;
  }
  float t = 0;
  const Vector3 start = self->Position();
  // The launch speed that brings the height back to the start after `seconds`: with -9.8 and 2
  // seconds it is 9.8, which peaks 4.9 above the start at 1 second.
  const float vy = accelerated * seconds * seconds * -0.5f / seconds;
  const float w = (start - targetPos).Magnitude() / seconds;
  while (move_) {
    const float dt = engine::Time::DeltaTime();
    t += dt;
    self->LookAt(targetPos);
    const float dist = (self->Position() - targetPos).Magnitude();
    // Capped at the remaining distance so that a long frame cannot overshoot the target.
    self->Translate(Vector3::Forward() * std::min(w * dt, dist));
    Vector3 p = self->Position();
    // Replaces the height that the step toward the target produced.
    p.y = start.y + vy * t + accelerated * t * t / 2;
    self->SetPosition(p);
    if (dist < 0.1f) move_ = false;
    co_yield nullptr;
  }
}

}  // namespace quillon
