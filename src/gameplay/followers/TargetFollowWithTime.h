#pragma once
/// Flies an object to a goal in a fixed time along a straight, Bezier or Catmull-Rom path of control
/// points, turning by one of a few rules.

#include <cstdint>
#include <vector>

#include "base/TypeInfo.h"
#include "core/loop/UpdateBehaviour.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Transform.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

/// The path shape.
enum class MovementLerpType : int32_t { Linear = 0, Bezier = 1, Catmull = 2 };
const TypeInfo& DescribeType(TypeTag<MovementLerpType>);

/// How the object turns while it flies.
enum class MovementRotationType : int32_t { None = 0, Target = 1, Source = 2, Path = 3 };
const TypeInfo& DescribeType(TypeTag<MovementRotationType>);

/// Entry 0 of the control points is the start and the last the goal, which follows the target when one is
/// set. Steps in the LateUpdate queue while enabled; once finished it calls its callback on every pass
/// until it is started again, disabled or destroyed. Main thread.
class TargetFollowWithTime final : public Extends<TargetFollowWithTime, UpdateBehaviourAtEnable> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Transform> target;  ///< moving goal
  engine::Vector3 targetOffset;   ///< added to the goal
  float duration = 0;             ///< travel time, seconds
  bool isFixedPoint = false;      ///< the goal is fixedPosition instead of the target's position
  engine::Vector3 fixedPosition;
  Ref<lua::LuaFunction> finishCallback;
  MovementLerpType lerpType = MovementLerpType::Linear;
  MovementRotationType rotationType = MovementRotationType::Path;
  std::vector<engine::Vector3> controlls;  ///< at least 4 once initialised
  float catmullAlpha = 0.5f;               ///< factor of the Catmull-Rom sum
  float elapse = 0;                        ///< seconds travelled
  engine::Vector3 lastPosition;            ///< position at the last Path turn
  float distanceErrorSq = 0.01f;           ///< least squared distance for any turn

  bool isFinished() const noexcept { return duration <= elapse; }

  /// Grows the list to 4 points when it has fewer; new points are zero.
  void InitializeControllList();
  /// Initialises, then resizes to `count`, or to 4 below 5.
  void ResizeControllList(int32_t count);
  int32_t GetControllPointCount() const { return static_cast<int32_t>(controlls.size()); }
  /// The point at `index` clamped into the list.
  engine::Vector3 GetControllPoint(int32_t index) const;
  /// Ignored outside the list.
  void SetControllPoint(int32_t index, engine::Vector3 point);
  engine::Vector3 GetFirstControllPoint() const { return GetControllPoint(0); }
  engine::Vector3 GetLastControllPoint() const { return GetControllPoint(GetControllPointCount() - 1); }
  void SetFirstControllPoint(engine::Vector3 point);
  void SetLastControllPoint(engine::Vector3 point);
  /// Starts the path at the object's current position.
  void ResetFirstControllPoint();
  void SetFixedPosition(engine::Vector3 position);
  void StartMove();
  void StopMove() { elapse = duration + 1; }
  /// One step of `deltaTime` seconds.
  void Move(float deltaTime);

  void OnEnable() override;
  UpdateQueue GetRecommendedUpdateQueue() override { return UpdateQueue::LateUpdate; }
  void OnUpdate(float deltaTime) override { Move(deltaTime); }

 protected:
  void OnDestroyed() override;

 private:
  using Operation = void (*)(TargetFollowWithTime&, float ratio);
  static void LerpLinear(TargetFollowWithTime& self, float t);
  static void LerpBezier(TargetFollowWithTime& self, float t);
  static void LerpCatmull(TargetFollowWithTime& self, float t);
  static void RotationNone(TargetFollowWithTime& self, float t);
  static void RotationTarget(TargetFollowWithTime& self, float t);
  static void RotationSource(TargetFollowWithTime& self, float t);
  static void RotationPath(TargetFollowWithTime& self, float t);
  void Face(engine::Vector3 direction);
};

}  // namespace quillon
