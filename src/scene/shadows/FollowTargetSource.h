#pragma once
/// What the shadow projector asks of a follow camera: the point that camera follows.

#include <optional>

#include "platform/engine/math/Vector3.h"

namespace quillon {

/// Implemented by the camera-follow component, which lives above the scene layer. Main thread.
class FollowTargetSource {
 public:
  virtual ~FollowTargetSource() = default;
  /// The followed target's position, or none while it follows nothing.
  virtual std::optional<engine::Vector3> FollowedTargetPosition() const = 0;
};

}  // namespace quillon
