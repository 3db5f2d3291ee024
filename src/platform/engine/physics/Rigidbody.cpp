/*
 * Describes the body and its force modes to the type system, collects pushes and ties the body to
 * the physics scene while it is enabled. AddForce either adds to force_, which waits for the next
 * step, or changes velocity_ at once. Enabling may create the scene; disabling and the pose
 * queries only use one that already exists.
 */
#include "platform/engine/physics/Rigidbody.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/physics/PhysicsSystem.h"

namespace quillon::engine {

const TypeInfo& Rigidbody::StaticType() {
  static const TypeInfo type = ClassBuilder<Rigidbody, Behaviour>("Engine.Rigidbody")
                                   .Field("mass", &Rigidbody::mass)
                                   .Field("drag", &Rigidbody::drag)
                                   .Field("angularDrag", &Rigidbody::angularDrag)
                                   .Field("useGravity", &Rigidbody::useGravity)
                                   .Field("isKinematic", &Rigidbody::isKinematic)
                                   .Field("freezeRotation", &Rigidbody::freezeRotation)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<ForceMode>) {
  static const TypeInfo type = EnumBuilder<ForceMode>("Engine.ForceMode")
                                   .Value("Force", ForceMode::Force)
                                   .Value("Impulse", ForceMode::Impulse)
                                   .Value("VelocityChange", ForceMode::VelocityChange)
                                   .Value("Acceleration", ForceMode::Acceleration)
                                   .Build();
  return type;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  // The floor keeps the impulse division finite when mass is zero or negative.
  const float weight = mass > 1e-4f ? mass : 1e-4f;
  switch (mode) {
    case ForceMode::Force:
      force_ += force;
      break;
    case ForceMode::Acceleration:
      // Scaled by mass so that one accumulator serves both modes: at mass 2, an acceleration of 10
      // is stored as a force of 20, while an impulse of 10 adds 5 to the velocity.
      force_ += force * weight;
      break;
    case ForceMode::Impulse:
      velocity_ += force / weight;
      break;
    case ForceMode::VelocityChange:
      velocity_ += force;
      break;
  }
}

Vector3 Rigidbody::Position() const {
  PhysicsScene* scene = PhysicsSystem::TryScene();
  // Without a scene the transform is the only pose there is.
  return scene != nullptr ? scene->BodyPosition(*this) : GetTransform()->Position();
}

Quaternion Rigidbody::Rotation() const {
  PhysicsScene* scene = PhysicsSystem::TryScene();
  return scene != nullptr ? scene->BodyRotation(*this) : GetTransform()->Rotation();
}

void Rigidbody::OnEnable() { PhysicsSystem::Scene().Add(*this); }

void Rigidbody::OnDisable() {
  if (PhysicsScene* scene = PhysicsSystem::TryScene()) scene->Remove(*this);
}

}  // namespace quillon::engine
