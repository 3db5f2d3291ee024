#pragma once
/// The tween component that moves its object along a line through waypoints at an even speed.

#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/tween/TweenComponent.h"

namespace quillon::tween {

/// Moves the object's world position from where it stands through each waypoint in turn; with
/// `isRelative` the waypoints count from the starting position.
class TweenPath final : public Extends<TweenPath, TweenComponent> {
 public:
  static const TypeInfo& StaticType();

  /// The point at `progress` (0 to 1) along the line from `start` through `points`, by length.
  static engine::Vector3 PointAt(engine::Vector3 start, const std::vector<engine::Vector3>& points,
                                 float progress);

  std::vector<engine::Vector3> waypoints;

 protected:
  Ref<Tween> MakeTween() override;

 private:
  float ReadProgress() { return progress_; }
  void WriteProgress(float progress);

  float progress_ = 0;
  engine::Vector3 start_;
  std::vector<engine::Vector3> route_;
};

}  // namespace quillon::tween
