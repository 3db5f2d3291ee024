#pragma once
/// A capsule moved by hand that slides along walls, climbs steps and slopes and rests on the ground.

#include <cstdint>

#include "platform/engine/physics/Collider.h"

namespace quillon::engine {

/// Which sides a character's last move touched something on.
enum class CollisionFlags : int32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
  return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0;
}

/// An upright capsule of `height` and `radius` around `center` (object space, scaled by the object). Move
/// is immediate: it sweeps the capsule through the scene, however far, and leaves it where it stops;
/// gravity is the caller's business. Surfaces steeper than `slopeLimit` degrees are walls; ledges up to
/// `stepOffset` high are climbed. The capsule hits other colliders but not triggers, and fires the
/// triggers it enters in the next fixed step. Main thread.
class CharacterController final : public Extends<CharacterController, Collider> {
 public:
  static const TypeInfo& StaticType();

  float height = 2;
  float radius = 0.5f;
  Vector3 center;
  float slopeLimit = 45;  ///< degrees
  float stepOffset = 0.3f;
  float skinWidth = 0.08f;
  float minMoveDistance = 0.001f;

  /// Moves by `motion` in world units; returns the sides that touched something.
  CollisionFlags Move(Vector3 motion);
  /// Moves by `speed` metres a second along the ground for the frame's time, falling as gravity says.
  bool SimpleMove(Vector3 speed);
  /// Touched the ground at the end of the last move.
  bool IsGrounded() const noexcept { return HasFlag(flags_, CollisionFlags::Below); }
  CollisionFlags Flags() const noexcept { return flags_; }
  /// The velocity of the last move: distance moved over the frame's time.
  Vector3 Velocity() const noexcept { return velocity_; }

  ColliderShape Shape() const override;

 private:
  CollisionFlags flags_ = CollisionFlags::None;
  Vector3 velocity_;
  float fallSpeed_ = 0;  // SimpleMove's own gravity
  float builtRadius_ = 0.5f, builtHeight_ = 2;
  Vector3 builtCenter_;
};

const TypeInfo& DescribeType(TypeTag<CollisionFlags>);

}  // namespace quillon::engine
