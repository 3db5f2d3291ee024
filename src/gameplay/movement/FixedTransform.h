#pragma once
/// An object's position and yaw kept as integers, so that every client of a frame-stepped game computes
/// the same numbers.

#include <cstdint>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"

namespace quillon {

/// Positions are in thousandths of a unit, speeds in thousandths of a unit per millisecond (units per
/// second), yaw in whole degrees with 0 along +z and 90 along +x. Every conversion to an integer
/// truncates toward zero and all arithmetic is single precision. The node follows every change. Main
/// thread.
class FixedTransform final : public Extends<FixedTransform, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  int32_t posX = 0;
  int32_t posY = 0;
  int32_t posZ = 0;
  int32_t yaw = 0;        ///< facing, degrees
  int32_t moveYaw = 0;    ///< direction of the last Move, degrees
  int32_t moveSpeed = 0;  ///< thousandths of a unit per millisecond

  /// Takes the position rounded to three decimals and the yaw truncated.
  void SetTransform(engine::Vector3 pos, float toYaw);
  /// One step of `deltaTime` seconds, truncated to whole milliseconds, along `direction`; the facing stays.
  void Move(int32_t direction, float deltaTime);
  /// Adds a displacement rounded to three decimals.
  void MoveBy(engine::Vector3 distance);
  void Rotate(int32_t toYaw);
  void RotateBy(int32_t delta);
  /// Turns along the shorter way toward `toYaw` by the share `lerp`, clamped to 0..1.
  void RotateByLerp(int32_t toYaw, float lerp);
  void SetMoveSpeed(int32_t speed) { moveSpeed = speed; }
  int32_t GetMoveYaw() const noexcept { return moveYaw; }
  int32_t GetYaw() const noexcept { return yaw; }

 private:
  void UpdateNode();
};

}  // namespace quillon
