#pragma once
/// A body that the simulation moves: mass, velocity, gravity and forces.

#include <optional>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"

namespace quillon::engine {

/// How AddForce's vector is taken.
enum class ForceMode : int32_t {
  Force = 0,           ///< newtons, over the step
  Impulse = 1,         ///< newton-seconds, at once
  VelocityChange = 2,  ///< metres a second, at once, whatever the mass
  Acceleration = 5,    ///< metres a second squared, over the step, whatever the mass
};

/// Moves its object, and the colliders on it and below it, with the simulation in the fixed step. A
/// kinematic body follows its transform and pushes others; a dynamic one falls, collides and rests, and
/// its transform follows it. Moving the transform by hand teleports the body. Main thread.
class Rigidbody final : public Extends<Rigidbody, Behaviour> {
 public:
  static const TypeInfo& StaticType();

  float mass = 1;  ///< kilograms
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;

  Vector3 Velocity() const noexcept { return velocity_; }
  void SetVelocity(Vector3 velocity) { velocity_ = velocity; }
  Vector3 AngularVelocity() const noexcept { return angularVelocity_; }
  void SetAngularVelocity(Vector3 velocity) { angularVelocity_ = velocity; }
  /// Adds to the forces of the next step, or to the velocity now (impulses, velocity changes).
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  /// Moves the body there at the next step, as a kinematic body would travel (others are pushed).
  void MovePosition(Vector3 position) { pendingPosition_ = position; }
  void MoveRotation(Quaternion rotation) { pendingRotation_ = rotation; }
  /// Where the body is in the simulation.
  Vector3 Position() const;
  Quaternion Rotation() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsScene;
  Vector3 velocity_;
  Vector3 angularVelocity_;
  Vector3 force_;  // accumulated for the next step, as an acceleration times mass
  std::optional<Vector3> pendingPosition_;
  std::optional<Quaternion> pendingRotation_;
};

const TypeInfo& DescribeType(TypeTag<ForceMode>);

}  // namespace quillon::engine
