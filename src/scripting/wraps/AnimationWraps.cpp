#include "scripting/wraps/AnimationWraps.h"

#include "gameplay/animation/AnimationEventListener.h"
#include "gameplay/animation/AnimationFinishCallback.h"
#include "gameplay/animation/AvatarAnimation.h"
#include "gameplay/animation/WeaponSwitch.h"
#include "platform/lua/Binder.h"
#include "scripting/binders/EngineValueForms.h"

namespace quillon {

/// An attachment crosses as a boxed copy; the list as a table of them.
template <>
struct lua::IsBoxed<WeaponSwitch::AttachmentInfo> : std::true_type {};

namespace {

using engine::Vector3;

void SetVelocityVector(AvatarAnimation& a, Vector3 velocity) { a.SetVelocity(velocity); }
void SetVelocitySpeed(AvatarAnimation& a, float speed, float yaw) { a.SetVelocity(speed, yaw); }
void UpdateRecord(AvatarAnimation& a, std::string name, Variant value) {
  a.UpdateRecordAnimatorParam(name, value);
}

// Scripts may raise an animation event by hand; its arguments pass on as they come.
void CallAnimationLuaFunc(AvatarAnimation& a, lua::Params<Variant> args) {
  a.OnCallAnimationLuafunc(std::span<const Variant>(args.values));
}
bool IsAnyParametersSet(const WeaponSwitch& w, std::vector<int32_t> hashes) {
  return w.IsAnyParametersSet(hashes);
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

void PlayClip(AnimationFinishCallback& f, std::string name) { f.Play(name); }
void PlayClipFrom(AnimationFinishCallback& f, std::string name, bool fromEnd) { f.Play(name, fromEnd); }
void PlayClipAt(AnimationFinishCallback& f, std::string name, bool fromEnd, float normalizedTime) {
  f.Play(name, fromEnd, normalizedTime);
}

}  // namespace

void AnimationEventWrap::Register(lua::Binder& binder) {
  using E = AnimationEvent;
  binder.Class<E, engine::Behaviour>("AnimationEvent")
      .Method("PlayAnim", &E::PlayAnim)
      .Method("OnPlayAnimationFinished", &E::OnPlayAnimationFinished)
      .Method("SubscribeAnimFinishd", &E::SubscribeAnimFinishd)
      .Method("UnsubscribeAnimFinished", &E::UnsubscribeAnimFinished)
      .Method("Dctor", &E::Dctor)
      .End();
}

void Quillon_AnimationEventListenerWrap::Register(lua::Binder& binder) {
  binder.Class<AnimationEventListener, engine::Behaviour>("AnimationEventListener")
      .Variable("callback", &AnimationEventListener::callback)
      .End();
}

void Quillon_AnimationFinishCallbackWrap::Register(lua::Binder& binder) {
  using F = AnimationFinishCallback;
  binder.Class<F, UpdateBehaviour>("AnimationFinishCallback")
      .Method("Play", &PlayClip, &PlayClipFrom, &PlayClipAt)
      .Method("Stop", &F::Stop)
      .Variable("animationComponent", &F::animationComponent)
      .Variable("finishCallback", &F::finishCallback)
      .End();
}

void Quillon_AvatarAnimationWrap::Register(lua::Binder& binder) {
  binder.Class<AvatarAnimation, UpdateBehaviourAtEnable>("AvatarAnimation")
      .Method("SetMoveYaw", &AvatarAnimation::SetMoveYaw)
      .Method("SetFaceYaw", &AvatarAnimation::SetFaceYaw)
      .Method("SetYaw", &AvatarAnimation::SetYaw)
      .Method("SetVelocity", &SetVelocityVector, &SetVelocitySpeed)
      .Method("SetMoveSpeed", &AvatarAnimation::SetMoveSpeed)
      .Method("SetLookTarget", &AvatarAnimation::SetLookTarget)
      .Method("SetModel", &AvatarAnimation::SetModel)
      .Method("UpdateAnimation", &AvatarAnimation::UpdateAnimation)
      .Method("Stop", &AvatarAnimation::Stop)
      .Method("UpdateRecordAnimatorParam", &UpdateRecord)
      .Method("resetAnimatorController", &AvatarAnimation::resetAnimatorController)
      .Method("PlayDyingAnim", &AvatarAnimation::PlayDyingAnim)
      .Method("CopyParasFromLast", &AvatarAnimation::CopyParasFromLast)
      .Method("SubscribeAnimationEvent", &AvatarAnimation::SubscribeAnimationEvent)
      .Method("UnSubscribeAnimationEvent", &AvatarAnimation::UnSubscribeAnimationEvent)
      .Method("OnCallAnimationLuafunc", &CallAnimationLuaFunc)
      .Variable("rotationSpeed", &AvatarAnimation::rotationSpeed)
      .Variable("lerpSpeed", &AvatarAnimation::lerpSpeed)
      .Variable("moveActionName", &AvatarAnimation::moveActionName)
      .Variable("forwardActionName", &AvatarAnimation::forwardActionName)
      .Variable("isPrintLog", &AvatarAnimation::isPrintLog)
      .End();
}

void Quillon_AvatarAnimationEventWrap::Register(lua::Binder& binder) {
  binder.Class<AvatarAnimationEvent, engine::Behaviour>("AvatarAnimationEvent")
      .Method("SetAvatarAnimation", &AvatarAnimationEvent::SetAvatarAnimation)
      .Method("TriggerEvent", &TriggerName, &TriggerNumber, &TriggerBoth)
      .End();
}

void Quillon_WeaponSwitchWrap::Register(lua::Binder& binder) {
  using Attachment = WeaponSwitch::AttachmentInfo;
  binder.OpenModule("WeaponSwitch");
  binder.Struct<Attachment>("AttachmentInfo")
      .Variable("transform", &Attachment::transform)
      .Variable("parameters", &Attachment::parameters)
      .Variable("parameterHashes", &Attachment::parameterHashes)
      .End();
  binder.CloseModule();
  binder.Class<WeaponSwitch, engine::Behaviour>("WeaponSwitch")
      .Method("AddAttachment", &WeaponSwitch::AddAttachment)
      .Method("RemoveAttachment", &WeaponSwitch::RemoveAttachment)
      .Method("ValidateAnimationParameters", &WeaponSwitch::ValidateAnimationParameters)
      .Method("IsAnyParametersSet", &IsAnyParametersSet)
      .Variable("attachments", &WeaponSwitch::attachments)
      .Variable("animator", &WeaponSwitch::animator)
      .Variable("axe", &WeaponSwitch::axe)
      .Variable("hammerRoot", &WeaponSwitch::hammerRoot)
      .End();
}

}  // namespace quillon
