/*
 * Simulates a bullet in explicit steps: each step moves the clock, lets due events change the
 * kinematic values, integrates those values and then writes heading and position to the transform.
 * Events address a value by its text key, and getter, setter and events all go through ValueSlot.
 * The bullet holds its events strongly while they refer back to it weakly, so neither keeps the
 * other alive in a cycle.
 */
#include "gameplay/bullets/BulletAction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

namespace quillon {

using engine::Vector3;

const TypeInfo& DescribeType(TypeTag<ValueChangeType>) {
  static const TypeInfo type = EnumBuilder<ValueChangeType>("ValueChangeType")
                                   .Value("To", ValueChangeType::To)
                                   .Value("Increase", ValueChangeType::Increase)
                                   .Value("Decrease", ValueChangeType::Decrease)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<ValueLerpType>) {
  static const TypeInfo type = EnumBuilder<ValueLerpType>("ValueLerpType")
                                   .Value("Instant", ValueLerpType::Instant)
                                   .Value("Constant", ValueLerpType::Constant)
                                   .Value("Linear", ValueLerpType::Linear)
                                   .Value("Square", ValueLerpType::Square)
                                   .Value("Sin", ValueLerpType::Sin)
                                   .Build();
  return type;
}

const TypeInfo& BulletEventAction::StaticType() {
  static const TypeInfo type = ClassBuilder<BulletEventAction, Object>("BulletEventAction")
                                   .Field("Type", &BulletEventAction::Type)
                                   .Field("Delay", &BulletEventAction::Delay)
                                   .Field("Duration", &BulletEventAction::Duration)
                                   .Field("Number", &BulletEventAction::Number)
                                   .Field("ChangeType", &BulletEventAction::ChangeType)
                                   .Field("LerpType", &BulletEventAction::LerpType)
                                   .Build();
  return type;
}

bool BulletEventAction::IsReady() const {
  const Ref<BulletAction> owner = owner_.Lock();
  return owner && Delay <= owner->Elapse();
}

bool BulletEventAction::IsDead() const {
  const Ref<BulletAction> owner = owner_.Lock();
  return owner && owner->Elapse() > Delay + Duration;
}

void BulletEventAction::tick(double time, double deltaTime) {
  // The locked reference keeps the bullet alive for the whole update.
  if (const Ref<BulletAction> owner = owner_.Lock()) Tick(*owner, time, deltaTime);
}

void BulletEventAction::Tick(BulletAction& owner, double time, double deltaTime) {
  // Time into the event, capped at its end: with Delay 1 and Duration 2, time 1.5 gives 0.5 and
  // time 4 gives 2.
  const double e = std::min(time - Delay, Duration);
  // Read afresh on each tick, because the change is added to the current value. Accelerations and
  // other events on the same key therefore add up with this one instead of being overwritten.
  const double source = owner.getValueByKey(Type);
  if (isFirstRun_) {
    isFirstRun_ = false;
    // Needs the value as it stands when the event begins, since a To target is turned into a
    // difference from it.
    Prepare(source);
  }
  // Cut to the time left, so the rate-based profiles add nothing once the duration is used up.
  const double step = std::min(deltaTime, Duration - e);
  double rate = 0;
  switch (LerpType) {
    case ValueLerpType::Instant:
      owner.setValueByKey(Type, source + k_);
      return;
    case ValueLerpType::Constant:
      rate = k_;
      break;
    case ValueLerpType::Linear:
      rate = e * k_;
      break;
    case ValueLerpType::Square:
      rate = e * e * k_;
      break;
    case ValueLerpType::Sin:
      // Half a sine wave: the rate is 0 at both ends and peaks at k_ halfway through.
      rate = k_ * std::sin(e * std::numbers::pi / Duration);
      break;
    default:
      owner.setValueByKey(Type, 0);
      return;
  }
  owner.setValueByKey(Type, source + step * rate);
}

// Rewrites the event's own fields, so it must run only once. With a current value of 4, To 10
// becomes an increase of 6; Decrease 3 becomes an increase of -3.
void BulletEventAction::Prepare(double source) {
  if (ChangeType == ValueChangeType::Decrease) {
    Number = -Number;
    ChangeType = ValueChangeType::Increase;
  } else if (ChangeType == ValueChangeType::To) {
    Number -= source;
    ChangeType = ValueChangeType::Increase;
  }
  // Each rate integrates to Number over the duration; shorter than a frame, the change is immediate.
  if (Duration < 0.017) {
    LerpType = ValueLerpType::Instant;
    k_ = Number;
    return;
  }
  switch (LerpType) {
    case ValueLerpType::Instant:
      k_ = Number;
      break;
    case ValueLerpType::Constant:
      k_ = Number / Duration;
      break;
    case ValueLerpType::Linear:
      // The area under e * k_ is k_ * Duration² / 2. For Number 8 over 2 seconds k_ is 4, and the
      // rate climbs from 0 to 8.
      k_ = 2 * Number / (Duration * Duration);
      break;
    case ValueLerpType::Square:
      // The area under e * e * k_ is k_ * Duration³ / 3. For Number 8 over 2 seconds k_ is 3.
      k_ = 3 * Number / (Duration * Duration * Duration);
      break;
    case ValueLerpType::Sin:
      k_ = Number * static_cast<double>(std::numbers::pi_v<float>) / (2 * Duration);
      break;
  }
}

const TypeInfo& BulletAction::StaticType() {
  static const TypeInfo type = ClassBuilder<BulletAction, engine::Behaviour>("BulletAction")
                                   .Field("Life", &BulletAction::Life)
                                   .Field("Direction", &BulletAction::Direction)
                                   .Field("Velocity", &BulletAction::Velocity)
                                   .Field("Accelerate", &BulletAction::Accelerate)
                                   .Field("TangentVelocity", &BulletAction::TangentVelocity)
                                   .Field("TangentAccelerate", &BulletAction::TangentAccelerate)
                                   .Field("AngleVelocity", &BulletAction::AngleVelocity)
                                   .Field("AngleAccelerate", &BulletAction::AngleAccelerate)
                                   .Field("FixedDeltaTime", &BulletAction::FixedDeltaTime)
                                   .Build();
  return type;
}

// Restarts the clock and takes the heading from the transform, so the object must be oriented
// before it is enabled. Attached events stay, and their delays count from the new zero.
void BulletAction::OnEnable() {
  elapse_ = 0;
  yaw_ = GetTransform()->EulerAngles().y;
}

void BulletAction::OnDestroyed() {
  events_.clear();
  Behaviour::OnDestroyed();
}

void BulletAction::advance(double deltaTime) {
  // Tested before the step, so the last step runs in full and the clock can end past Life: with
  // Life 1 and steps of 0.3 it stops at 1.2.
  if (elapse_ > Life) return;
  elapse_ += deltaTime;
  // Events come before integration so that a changed acceleration or speed already acts in this
  // step. Speeds are then updated before the move: from rest, Accelerate 10 over 0.1 seconds gives
  // Velocity 1 and a move of 0.1.
  RunEvents(deltaTime);
  if (Accelerate != 0) Velocity += Accelerate * deltaTime;
  if (TangentAccelerate != 0) TangentVelocity += TangentAccelerate * deltaTime;
  if (AngleAccelerate != 0) AngleVelocity += AngleAccelerate * deltaTime;
  if (AngleVelocity * deltaTime != 0) yaw_ += AngleVelocity * deltaTime;

  const Ref<engine::Transform> node = GetTransform();
  Vector3 euler = node->EulerAngles();
  const auto heading = static_cast<float>(yaw_);
  if (euler.y != heading) {
    euler.y = heading;
    node->SetEulerAngles(euler);
  }
  // The axes are read after the rotation is written, so the bullet moves along its new heading.
  const Vector3 displacement =
      (node->Forward() * static_cast<float>(Velocity) + node->Right() * static_cast<float>(TangentVelocity)) *
      static_cast<float>(deltaTime);
  // Compares the squared length; a bullet at rest leaves its position unwritten.
  if (displacement.SqrMagnitude() > engine::Mathf::Epsilon)
    node->SetPosition(node->Position() + displacement);
}

void BulletAction::advanceLongTime(double duration) {
  while (FixedDeltaTime > 0 && duration >= FixedDeltaTime && elapse_ <= Life) {
    // The copy keeps the time subtracted equal to the time simulated. A duration of 0.05 with
    // steps of 0.02 runs two steps.
    const double step = FixedDeltaTime;
    advance(step);
    duration -= step;
  }
}

void BulletAction::addEvent(const Ref<BulletEventAction>& event) {
  if (!event) return;
  event->setBulletAction(Ref<BulletAction>(this));
  events_.push_back(event);
}

void BulletAction::RunEvents(double deltaTime) {
  // An event may add others or destroy the bullet: the count is read again and the entry held.
  for (size_t i = 0; i < events_.size(); ++i) {
    const Ref<BulletEventAction> event = events_[i];
    if (event->Delay <= elapse_) event->Tick(*this, elapse_, deltaTime);
  }
  // Removal follows ticking, so an event shorter than a step still gets its one tick: with Delay
  // 0.03, Duration 0 and steps of 0.02, it ticks at 0.04 and then goes. Walking backwards keeps
  // the remaining indices valid after an erase.
  for (size_t i = events_.size(); i-- > 0;) {
    if (elapse_ > events_[i]->Delay + events_[i]->Duration)
      events_.erase(events_.begin() + static_cast<ptrdiff_t>(i));
  }
}

// Points into this object, or is null for an unknown key. "Direction" leads to the heading, not to
// the vector field of that name; an event writing it turns the bullet in the same step.
double* BulletAction::ValueSlot(std::string_view key) {
  if (key == "Velocity") return &Velocity;
  if (key == "Accelerate") return &Accelerate;
  if (key == "TangentVelocity") return &TangentVelocity;
  if (key == "TangentAccelerate") return &TangentAccelerate;
  if (key == "AngleVelocity") return &AngleVelocity;
  if (key == "AngleAccelerate") return &AngleAccelerate;
  if (key == "Direction") return &yaw_;
  return nullptr;
}

double BulletAction::getValueByKey(const std::string& key) const {
  // The cast only reuses the lookup; nothing is written through the pointer here.
  const double* slot = const_cast<BulletAction*>(this)->ValueSlot(key);
  return slot ? *slot : 0;
}

void BulletAction::setValueByKey(const std::string& key, double value) {
  if (double* slot = ValueSlot(key)) *slot = value;
}

}  // namespace quillon
