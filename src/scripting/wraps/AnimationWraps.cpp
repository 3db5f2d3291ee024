#include "scripting/wraps/AnimationWraps.h"

#include "gameplay/animation/AvatarAnimation.h"
#include "gameplay/animation/WeaponSwitch.h"
#include "platform/lua/Binder.h"
#include "scripting/binders/EngineValueForms.h"

namespace quillon {

namespace {

using engine::Vector3;

void SetVelocityVector(AvatarAnimation& a, Vector3 velocity) { a.SetVelocity(velocity); }
void SetVelocitySpeed(AvatarAnimation& a, float speed, float yaw) { a.SetVelocity(speed, yaw); }
void UpdateRecord(AvatarAnimation& a, std::string name, Variant value) {
  a.UpdateRecordAnimatorParam(name, value);
}

void TriggerName(AvatarAnimationEvent& e, std::string name) { e.TriggerEvent(name); }
// A Lua integer picks the integer form, any other number the float one: TriggerEvent(name, 1.5) is a float.
void TriggerNumber(AvatarAnimationEvent& e, std::string name, Variant value) {
  if (value.GetKind() == Variant::Kind::Integer) {
    e.TriggerEvent(name, static_cast<int32_t>(value.AsInteger()));
  } else {
    e.TriggerEvent(name, static_cast<float>(value.AsNumber()));
  }
}
void TriggerBoth(AvatarAnimationEvent& e, std::string name, int32_t value, float number) {
  e.TriggerEvent(name, value, number);
}

}  // namespace

void Quillon_AvatarAnimationWrap::Register(lua::Binder& binder) {
  binder.Class<AvatarAnimation, UpdateBehaviourAtEnable>("AvatarAnimation")
      .Variable("rotationSpeed", &AvatarAnimation::rotationSpeed)
      .Variable("lerpSpeed", &AvatarAnimation::lerpSpeed)
      .Variable("moveActionName", &AvatarAnimation::moveActionName)
      .Variable("forwardActionName", &AvatarAnimation::forwardActionName)
      .Variable("isPrintLog", &AvatarAnimation::isPrintLog)
      .Method("SetMoveYaw", &AvatarAnimation::SetMoveYaw)
      .Method("SetFaceYaw", &AvatarAnimation::SetFaceYaw)
      .Method("SetYaw", &AvatarAnimation::SetYaw)
      .Method("SetVelocity", &SetVelocityVector, &SetVelocitySpeed)
      .Method("SetMoveSpeed", &AvatarAnimation::SetMoveSpeed)
      .Method("SetLookTarget", &AvatarAnimation::SetLookTarget)
      .Method("SetModel", &AvatarAnimation::SetModel)
      .Method("UpdateAnimation", &AvatarAnimation::UpdateAnimation)
      .Method("Stop", &AvatarAnimation::Stop)
      .Method("PlayDyingAnim", &AvatarAnimation::PlayDyingAnim)
      .Method("resetAnimatorController", &AvatarAnimation::resetAnimatorController)
      .Method("CopyParasFromLast", &AvatarAnimation::CopyParasFromLast)
      .Method("UpdateRecordAnimatorParam", &UpdateRecord)
      .Method("SubscribeAnimationEvent", &AvatarAnimation::SubscribeAnimationEvent)
      .Method("UnSubscribeAnimationEvent", &AvatarAnimation::UnSubscribeAnimationEvent)
      .End();
  binder.Class<AvatarAnimationEvent, engine::Behaviour>("AvatarAnimationEvent")
      .Method("SetAvatarAnimation", &AvatarAnimationEvent::SetAvatarAnimation)
      .Method("TriggerEvent", &TriggerName, &TriggerNumber, &TriggerBoth)
      .End();
}

void Quillon_WeaponSwitchWrap::Register(lua::Binder& binder) {
  binder.Class<WeaponSwitch, engine::Behaviour>("WeaponSwitch")
      .Variable("animator", &WeaponSwitch::animator)
      .Variable("axe", &WeaponSwitch::axe)
      .Variable("hammerRoot", &WeaponSwitch::hammerRoot)
      .Method("AddAttachment", &WeaponSwitch::AddAttachment)
      .Method("RemoveAttachment", &WeaponSwitch::RemoveAttachment)
      .Method("ValidateAnimationParameters", &WeaponSwitch::ValidateAnimationParameters)
      .End();
}

}  // namespace quillon
