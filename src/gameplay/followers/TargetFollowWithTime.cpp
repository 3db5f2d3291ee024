/*
 * Moves an object along its control points by elapsed time rather than by speed. StartMove rewinds
 * the clock, and each Move advances it, refreshes the goal in the last point, then runs one path
 * function and one turn function picked by the enum values. The turn functions read the position
 * that the path function has just written. Once the time is used up, Move only clears the fixed
 * goal and calls the callback.
 */
#include "gameplay/followers/TargetFollowWithTime.h"

#include <algorithm>
#include <array>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

using engine::Quaternion;
using engine::Vector3;

const TypeInfo& DescribeType(TypeTag<MovementLerpType>) {
  static const TypeInfo type = EnumBuilder<MovementLerpType>("Quillon.MovementLerpType")
                                   .Value("Linear", MovementLerpType::Linear)
                                   .Value("Bezier", MovementLerpType::Bezier)
                                   .Value("Catmull", MovementLerpType::Catmull)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<MovementRotationType>) {
  static const TypeInfo type = EnumBuilder<MovementRotationType>("Quillon.MovementRotationType")
                                   .Value("None", MovementRotationType::None)
                                   .Value("Target", MovementRotationType::Target)
                                   .Value("Source", MovementRotationType::Source)
                                   .Value("Path", MovementRotationType::Path)
                                   .Build();
  return type;
}

const TypeInfo& TargetFollowWithTime::StaticType() {
  using F = TargetFollowWithTime;
  static const TypeInfo type = ClassBuilder<F, UpdateBehaviourAtEnable>("Quillon.TargetFollowWithTime")
                                   .Field("target", &F::target)
                                   .Field("targetOffset", &F::targetOffset)
                                   .Field("duration", &F::duration)
                                   .Field("fixedPosition", &F::fixedPosition)
                                   .Field("lerpType", &F::lerpType)
                                   .Field("rotationType", &F::rotationType)
                                   .Field("controlls", &F::controlls)
                                   .Field("catmullAlpha", &F::catmullAlpha)
                                   .Field("distanceErrorSq", &F::distanceErrorSq)
                                   .Build();
  return type;
}

void TargetFollowWithTime::InitializeControllList() {
  // LerpBezier reads entries 0 to 3 directly, so Move relies on this minimum. Existing points are
  // kept.
  if (controlls.size() < 4) controlls.resize(4);
}

void TargetFollowWithTime::ResizeControllList(int32_t count) {
  InitializeControllList();
  // The lower bound also stops a negative count from becoming a huge size in the cast.
  controlls.resize(count < 5 ? 4 : static_cast<size_t>(count));
}

Vector3 TargetFollowWithTime::GetControllPoint(int32_t index) const {
  // An empty list would give clamp an upper bound of -1, below its lower bound, which is
  // undefined.
  if (controlls.empty()) return Vector3::Zero();
  // Clamping lets LerpCatmull ask for neighbours beyond either end: index -1 yields the first
  // point again.
  return controlls[static_cast<size_t>(std::clamp(index, 0, GetControllPointCount() - 1))];
}

void TargetFollowWithTime::SetControllPoint(int32_t index, Vector3 point) {
  if (index >= 0 && index < GetControllPointCount()) controlls[static_cast<size_t>(index)] = point;
}

void TargetFollowWithTime::SetFirstControllPoint(Vector3 point) {
  InitializeControllList();
  controlls.front() = point;
}

void TargetFollowWithTime::SetLastControllPoint(Vector3 point) {
  InitializeControllList();
  controlls.back() = point;
}

void TargetFollowWithTime::ResetFirstControllPoint() { SetFirstControllPoint(GetTransform()->Position()); }

void TargetFollowWithTime::SetFixedPosition(Vector3 position) {
  fixedPosition = position;
  // Counts only while target is set, since Move rewrites the goal only then. It lasts for one
  // flight, as Move clears it after the finish.
  isFixedPoint = true;
}

void TargetFollowWithTime::StartMove() {
  InitializeControllList();
  elapse = 0;
  // The first Path turn is measured from the start point, not from where an earlier flight ended.
  // The start point itself is not moved here; ResetFirstControllPoint does that.
  lastPosition = controlls.front();
}

void TargetFollowWithTime::OnEnable() {
  UpdateBehaviourAtEnable::OnEnable();
  StartMove();
}

void TargetFollowWithTime::Move(float deltaTime) {
  // A zero duration ends here at once, so the division below never sees 0. StopMove also ends
  // here, so a stopped flight still calls the callback on its next pass.
  if (elapse >= duration) {
    // Cleared before the callback, so the callback can set a new fixed goal and restart the move
    // without losing it.
    isFixedPoint = false;
    if (const Ref<lua::LuaFunction> callback = finishCallback) callback->Invoke();
    return;
  }
  InitializeControllList();
  elapse += deltaTime;
  // With duration 2, elapse going from 1.95 to 2.05 gives ratio 1: this pass lands on the end of
  // the path and the next one reports the finish.
  const float ratio = std::min(1.0f, elapse / duration);
  // Without a target the last point keeps its value, so a target lost in flight leaves its last
  // known goal.
  if (target) controlls.back() = (isFixedPoint ? fixedPosition : target->Position()) + targetOffset;
  // Both tables are indexed by enum value, so their order must match the enum declarations. The
  // size checks below skip a value outside them, including a negative one, which the cast makes
  // large.
  static constexpr std::array<Operation, 3> kPaths{&LerpLinear, &LerpBezier, &LerpCatmull};
  static constexpr std::array<Operation, 4> kTurns{&RotationNone, &RotationTarget, &RotationSource,
                                                   &RotationPath};
  const auto path = static_cast<size_t>(lerpType);
  const auto turn = static_cast<size_t>(rotationType);
  if (path < kPaths.size()) kPaths[path](*this, ratio);
  if (turn < kTurns.size()) kTurns[turn](*this, ratio);
}

void TargetFollowWithTime::LerpLinear(TargetFollowWithTime& self, float t) {
  self.GetTransform()->SetPosition(Vector3::Lerp(self.controlls.front(), self.controlls.back(), t));
}

void TargetFollowWithTime::LerpBezier(TargetFollowWithTime& self, float t) {
  const std::vector<Vector3>& p = self.controlls;
  const float u = 1 - t;
  // At t = 0.5 the four weights are 0.125, 0.375, 0.375 and 0.125; they add up to 1 for any t.
  self.GetTransform()->SetPosition(p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) +
                                   p[3] * (t * t * t));
}

void TargetFollowWithTime::LerpCatmull(TargetFollowWithTime& self, float t) {
  const int32_t n = self.GetControllPointCount();
  const auto a = static_cast<float>(n - 1);
  const auto i = static_cast<int32_t>(a * t);
  // The n points span n - 1 equal segments; i is the segment and s the progress within it. With 4
  // points and t = 0.5, i is 1 and s is 0.5. At t = 1, i is the last point and s is 0.
  const float s = (t - static_cast<float>(i) / a) / (1 / a);
  const float s2 = s * s;
  const float s3 = s2 * s;
  const Vector3 sum =
      self.GetControllPoint(i - 1) * (2 * s2 - s3 - s) + self.GetControllPoint(i) * (3 * s3 - 5 * s2 + 2) +
      self.GetControllPoint(i + 1) * (s + 4 * s2 - 3 * s3) + self.GetControllPoint(i + 2) * (s3 - s2);
  // At s = 0 the sum is twice point i, so a factor of 0.5 makes the curve pass through its points.
  // Another factor scales the curve about the world origin.
  self.GetTransform()->SetPosition(sum * self.catmullAlpha);
}

void TargetFollowWithTime::Face(Vector3 direction) {
  // Too short a direction keeps the current rotation. The default 0.01 is squared, so it means 0.1
  // units.
  if (direction.SqrMagnitude() > distanceErrorSq)
    GetTransform()->SetRotation(Quaternion::LookRotation(direction));
}

void TargetFollowWithTime::RotationNone(TargetFollowWithTime&, float) {}

void TargetFollowWithTime::RotationTarget(TargetFollowWithTime& self, float) {
  self.Face(self.controlls.back() - self.GetTransform()->Position());
}

void TargetFollowWithTime::RotationSource(TargetFollowWithTime& self, float) {
  self.Face(self.controlls.front() - self.GetTransform()->Position());
}

void TargetFollowWithTime::RotationPath(TargetFollowWithTime& self, float) {
  const Vector3 position = self.GetTransform()->Position();
  const Vector3 direction = position - self.lastPosition;
  // lastPosition stays put on a short move, so slow motion adds up until it is enough. Straight
  // steps of 0.04 give squares of 0.0016, 0.0064 and 0.0144, so the third one turns the object.
  if (direction.SqrMagnitude() <= self.distanceErrorSq) return;
  self.GetTransform()->SetRotation(Quaternion::LookRotation(direction));
  self.lastPosition = position;
}

void TargetFollowWithTime::OnDestroyed() {
  target = nullptr;
  finishCallback = nullptr;
  UpdateBehaviourAtEnable::OnDestroyed();
}

}  // namespace quillon
