#pragma once
/// Turns an avatar's movement into facing and animator parameters, and forwards its model's animation
/// events to a script.

#include <cstdint>
#include <span>
#include <string>

#include "base/OrderedMap.h"
#include "base/Variant.h"
#include "core/loop/UpdateBehaviour.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/HeadLookController.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

/// On the avatar's root; the model that carries the animator is a separate object given by SetModel, so
/// that it can be swapped while the avatar moves. Once a frame, in LateUpdate, it eases the shown speed,
/// turns the root toward its facing target and writes the speed and forward-rate parameters. Yaws are
/// degrees, 0 along +z, 90 along +x. Main thread.
class AvatarAnimation final : public Extends<AvatarAnimation, UpdateBehaviourAtEnable> {
 public:
  static const TypeInfo& StaticType();

  /// Degrees per second.
  float rotationSpeed = 360;
  /// Per second: how fast the shown speed and the forward rate approach their targets.
  float lerpSpeed = 10;
  std::string moveActionName = "MoveSpeed";
  /// Empty: not written.
  std::string forwardActionName = "DirZ";
  bool isPrintLog = false;
  /// State of layer 0 recorded before a model swap; a hash of 0 records nothing.
  float curAnimatorNormalizeTime = 0;
  int32_t curAnimatorNamehash = 0;
  Ref<lua::LuaFunction> animEventFunc;
  /// Parameters recorded before a model swap: bool, integer or float values.
  OrderedMap<std::string, Variant> recordAnimatorStateParas;

  UpdateQueue GetRecommendedUpdateQueue() override { return UpdateQueue::LateUpdate; }
  void OnUpdate(float deltaTime) override { UpdateAnimation(deltaTime); }

  void SetMoveYaw(float yaw);
  /// Lasts until the next update step sets the facing target again.
  void SetFaceYaw(float yaw);
  /// Both yaws, and the root turned at once.
  void SetYaw(float yaw);
  void SetVelocity(engine::Vector3 velocity);
  /// `yaw` is taken as it is, in [0, 360).
  void SetVelocity(float speed, float yaw);
  void SetMoveSpeed(float speed) { moveSpeed_ = speed; }
  void SetLookTarget(const Ref<engine::Transform>& target);
  /// Takes the model's animator and head-look component and points its event receiver here; null forgets
  /// them.
  void SetModel(const Ref<engine::GameObject>& model);
  void UpdateAnimation(float deltaTime);
  /// Everything to rest, the look target cleared, and one update with the frame time at once.
  void Stop();
  void PlayDyingAnim(bool dead);
  /// Records the parameters off their defaults and layer 0's state, then resets the parameters.
  void resetAnimatorController();
  /// Applies the record to the current animator after a model swap.
  void CopyParasFromLast();
  /// Replaces a recorded value, a number in the recorded one's type; names not recorded are ignored.
  void UpdateRecordAnimatorParam(const std::string& name, const Variant& value);
  void SubscribeAnimationEvent(Ref<lua::LuaFunction> func) { animEventFunc = std::move(func); }
  void UnSubscribeAnimationEvent() { animEventFunc = nullptr; }
  /// animEventFunc(args...), when subscribed.
  void OnCallAnimationLuafunc(std::span<const Variant> args);

  const Ref<engine::Animator>& GetAnimator() const noexcept { return animator_; }
  float CurrentMoveSpeed() const noexcept { return currentMoveSpeed_; }
  float CurrentForwardRate() const noexcept { return currentForwardRate_; }

  void OnDestroy() override;

 private:
  void FaceTarget();
  void Turn(float deltaTime);
  void WriteAnimator(float deltaTime);
  void LogState(std::string_view side) const;

  Ref<engine::Animator> animator_;
  Ref<engine::Transform> lookTarget_;
  Ref<engine::HeadLookController> headLook_;
  float moveSpeed_ = 0;
  float currentMoveSpeed_ = 0;
  float moveYaw_ = 0;
  float destFaceYaw_ = 0;
  float rotationClockwise_ = 1;
  float destForwardRate_ = 0;
  float currentForwardRate_ = 0;
};

/// On the model: its animation events call TriggerEvent, which forwards to the avatar. Main thread.
class AvatarAnimationEvent final : public Extends<AvatarAnimationEvent, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  void SetAvatarAnimation(const Ref<AvatarAnimation>& avatar) { avatarAnimation = avatar; }
  void TriggerEvent(const std::string& name);
  void TriggerEvent(const std::string& name, int32_t value);
  void TriggerEvent(const std::string& name, float value);
  void TriggerEvent(const std::string& name, int32_t value, float number);

 private:
  void Forward(std::span<const Variant> args);

  Ref<AvatarAnimation> avatarAnimation;
};

}  // namespace quillon
