#pragma once
/// Constant-velocity motion of a server-driven object.

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"

namespace quillon {

/// Moves an object at a constant velocity from the server, once a physics step. Main thread.
class SyncMotion final : public Extends<SyncMotion, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  engine::Vector3 moveSpeed;  ///< units a second

  /// Takes the velocity and turns to the yaw `rotation`; the position argument is not used.
  void setTransform(engine::Vector3 position, float rotation, engine::Vector3 velocity);
  void stop() { moveSpeed = engine::Vector3::Zero(); }

  void FixedUpdate() override;
};

}  // namespace quillon
