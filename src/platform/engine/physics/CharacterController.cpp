/*
 * Moves a capsule on request and records what it touched and how fast it really went. Move
 * refreshes the scene's idea of the capsule if needed, hands the sweep to the physics scene and
 * derives the velocity from the distance covered. SimpleMove builds on it with its own fall speed,
 * steered by the flags of the previous move.
 */
#include "platform/engine/physics/CharacterController.h"

#include "platform/engine/frame/Time.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/physics/PhysicsSystem.h"

namespace quillon::engine {

const TypeInfo& CharacterController::StaticType() {
  static const TypeInfo type = ClassBuilder<CharacterController, Collider>("Engine.CharacterController")
                                   .Field("height", &CharacterController::height)
                                   .Field("radius", &CharacterController::radius)
                                   .Field("center", &CharacterController::center)
                                   .Field("slopeLimit", &CharacterController::slopeLimit)
                                   .Field("stepOffset", &CharacterController::stepOffset)
                                   .Field("skinWidth", &CharacterController::skinWidth)
                                   .Field("minMoveDistance", &CharacterController::minMoveDistance)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<CollisionFlags>) {
  static const TypeInfo type = EnumBuilder<CollisionFlags>("Engine.CollisionFlags")
                                   .Value("None", CollisionFlags::None)
                                   .Value("Sides", CollisionFlags::Sides)
                                   .Value("Above", CollisionFlags::Above)
                                   .Value("Below", CollisionFlags::Below)
                                   .Build();
  return type;
}

ColliderShape CharacterController::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.center = center;
  shape.radius = radius;
  shape.height = height;
  shape.direction = 1;
  return shape;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
  const Vector3 before = GetTransform()->Position();
  // Compares squares to avoid a root: at the default 0.001, a motion of 0.0005 gives 0.00000025
  // against 0.000001 and is dropped. The flags are cleared too, so IsGrounded is false afterwards.
  if (motion.SqrMagnitude() < minMoveDistance * minMoveDistance) {
    velocity_ = Vector3();
    return flags_ = CollisionFlags::None;
  }
  // The capsule may have been resized since the scene last looked.
  const ColliderShape now = Shape();
  // The dimensions are public fields with no setters, so a change is noticed only by this
  // comparison with the last values reported.
  if (now.radius != builtRadius_ || now.height != builtHeight_ || !(now.center == builtCenter_)) {
    builtRadius_ = now.radius, builtHeight_ = now.height, builtCenter_ = now.center;
    ShapeChanged();
  }
  if (IsActiveAndEnabled()) {
    flags_ = PhysicsSystem::Scene().MoveCharacter(*this, motion);
  } else {
    // Outside the scene there is nothing to sweep against, so the full motion is applied and no
    // contact reported.
    GetTransform()->SetPosition(before + motion);
    flags_ = CollisionFlags::None;
  }
  const float delta = Time::DeltaTime();
  // Uses the distance actually covered: asked for 0.1 but stopped after 0.04 in 0.02 seconds, the
  // velocity is 2, not 5. A zero frame time gives zero.
  velocity_ = delta > 0.0f ? (GetTransform()->Position() - before) / delta : Vector3();
  return flags_;
}

// The y of the given speed is ignored. In the air, a frame of 0.02 seconds adds 0.1962 to the fall
// speed; having touched ground in the last move resets it to zero.
bool CharacterController::SimpleMove(Vector3 speed) {
  const float delta = Time::DeltaTime();
  fallSpeed_ = IsGrounded() ? 0.0f : fallSpeed_ + 9.81f * delta;
  Move(Vector3(speed.x, -fallSpeed_, speed.z) * delta);
  return IsGrounded();
}

}  // namespace quillon::engine
