#pragma once
/// A projectile moved by a few named kinematic values, which its attached timed events change.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "base/TypeInfo.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"

namespace quillon {

class BulletAction;

/// How a timed event reads its Number.
enum class ValueChangeType : int32_t { To = 0, Increase = 1, Decrease = 2 };
const TypeInfo& DescribeType(TypeTag<ValueChangeType>);

/// The profile of a timed event's change over its duration.
enum class ValueLerpType : int32_t { Instant = 0, Constant = 1, Linear = 2, Square = 3, Sin = 4 };
const TypeInfo& DescribeType(TypeTag<ValueLerpType>);

/// A change of one bullet value over time, on the owner's clock: from Delay on, for Duration seconds.
/// Single-use: its first tick converts Number into an increase and works out the rate. Main thread.
class BulletEventAction final : public Extends<BulletEventAction, Object> {
 public:
  static const TypeInfo& StaticType();

  std::string Type;  ///< the key of the value it changes
  double Delay = 0;
  double Duration = 0;
  double Number = 0;  ///< the amount, or the target value for To
  ValueChangeType ChangeType = ValueChangeType::To;
  ValueLerpType LerpType = ValueLerpType::Instant;

  /// The owner's clock has reached Delay; false without an owner.
  bool IsReady() const;
  /// The owner's clock has passed Delay + Duration; false without an owner.
  bool IsDead() const;
  void setBulletAction(const Ref<BulletAction>& owner) { owner_ = owner; }
  /// One update at the owner's time `time` after a step of `deltaTime`; nothing without an owner.
  void tick(double time, double deltaTime);

 private:
  friend class BulletAction;

  void Tick(BulletAction& owner, double time, double deltaTime);
  void Prepare(double source);

  WeakRef<BulletAction> owner_;
  double k_ = 0;
  bool isFirstRun_ = true;
};

/// Moves its object in double precision along its forward and right axes and turns it about the vertical
/// axis. Nothing steps it by itself: the scripts call advance or advanceLongTime and read Elapse and Life.
/// It stops once Elapse exceeds Life. Main thread.
class BulletAction final : public Extends<BulletAction, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  double Life = 0;             ///< seconds
  engine::Vector3 Direction;   ///< kept for the scripts; the motion never reads it
  double Velocity = 0;         ///< units per second along the forward axis
  double Accelerate = 0;       ///< change of Velocity per second
  double TangentVelocity = 0;  ///< units per second along the right axis
  double TangentAccelerate = 0;
  double AngleVelocity = 0;  ///< degrees per second about the vertical axis
  double AngleAccelerate = 0;
  double FixedDeltaTime = 0.02;  ///< the step of advanceLongTime, seconds

  /// One step of `deltaTime` seconds: clock, events, accelerations, heading, then position.
  void advance(double deltaTime);
  /// Whole steps of FixedDeltaTime while that much of `duration` is left; the remainder is dropped.
  /// No step runs for a FixedDeltaTime of 0 or less, and none once Elapse has passed Life.
  void advanceLongTime(double duration);
  void addEvent(const Ref<BulletEventAction>& event);
  /// A value by its key; unknown keys read 0. "Direction" is the heading in degrees.
  double getValueByKey(const std::string& key) const;
  /// Unknown keys write nothing.
  void setValueByKey(const std::string& key, double value);
  /// Simulated seconds since the component was enabled.
  double Elapse() const noexcept { return elapse_; }
  /// The events still attached, in the order they were added.
  const std::vector<Ref<BulletEventAction>>& Events() const noexcept { return events_; }

  void OnEnable() override;

 protected:
  void OnDestroyed() override;

 private:
  double* ValueSlot(std::string_view key);
  void RunEvents(double deltaTime);

  double elapse_ = 0;
  double yaw_ = 0;
  std::vector<Ref<BulletEventAction>> events_;
};

}  // namespace quillon
