/*
 * Eases an avatar's speed, turns its root and feeds the animator, in that order, once per update.
 * The setters only store targets, apart from SetYaw, which also turns the root, and SetLookTarget,
 * which also drives the head-look component; UpdateAnimation then moves the shown values toward
 * them. For a model swap, resetAnimatorController records the old animator, SetModel takes the new
 * one and CopyParasFromLast applies the record to it. Animation events travel the other way, from
 * AvatarAnimationEvent on the model through this component to the subscribed script function.
 */
#include "gameplay/animation/AvatarAnimation.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "core/extensions/ComponentExtension.h"
#include "core/tools/MathTool.h"
#include "gameplay/animation/AnimatorExtension.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/math/Mathf.h"

namespace quillon {

using engine::AnimatorControllerParameterType;
using engine::Vector3;

const TypeInfo& AvatarAnimation::StaticType() {
  static const TypeInfo type =
      ClassBuilder<AvatarAnimation, UpdateBehaviourAtEnable>("Quillon.AvatarAnimation")
          .Field("rotationSpeed", &AvatarAnimation::rotationSpeed)
          .Field("lerpSpeed", &AvatarAnimation::lerpSpeed)
          .Field("moveActionName", &AvatarAnimation::moveActionName)
          .Field("forwardActionName", &AvatarAnimation::forwardActionName)
          .Field("isPrintLog", &AvatarAnimation::isPrintLog)
          .Build();
  return type;
}

void AvatarAnimation::SetMoveYaw(float yaw) { moveYaw_ = MathTool::FormatDegree(yaw); }

void AvatarAnimation::SetFaceYaw(float yaw) { destFaceYaw_ = MathTool::FormatDegree(yaw); }

void AvatarAnimation::SetYaw(float yaw) {
  // Both targets are set because FaceTarget copies the movement yaw into the facing yaw when there
  // is no look target; with only the facing changed, the next update would turn the root back.
  moveYaw_ = destFaceYaw_ = MathTool::FormatDegree(yaw);
  GetTransform()->SetEulerAngles({0, yaw, 0});
}

void AvatarAnimation::SetVelocity(Vector3 velocity) {
  moveSpeed_ = velocity.Magnitude();
  // A zero velocity has no direction, so the last yaw stays and a stopping avatar keeps its
  // heading. A velocity of (3, 0, 4) gives speed 5 and a yaw of about 37 degrees.
  if (moveSpeed_ > 0) moveYaw_ = MathTool::Dir2Yaw(velocity.x, velocity.z);
}

void AvatarAnimation::SetVelocity(float speed, float yaw) {
  moveYaw_ = yaw;
  moveSpeed_ = speed;
}

void AvatarAnimation::SetLookTarget(const Ref<engine::Transform>& target) {
  lookTarget_ = target;
  if (headLook_) {
    headLook_->target = target;
    headLook_->SetEnabled(static_cast<bool>(target));
  }
}

void AvatarAnimation::SetModel(const Ref<engine::GameObject>& model) {
  if (!model) {
    animator_ = nullptr;
    headLook_ = nullptr;
    return;
  }
  animator_ = model->GetComponent<engine::Animator>();
  headLook_ = model->GetComponent<engine::HeadLookController>();
  // An existing receiver is reused, so setting the same model again does not add a second one that
  // would forward each event twice.
  Ref<AvatarAnimationEvent> receiver = model->GetComponent<AvatarAnimationEvent>();
  if (!receiver) receiver = model->AddComponent<AvatarAnimationEvent>();
  receiver->SetAvatarAnimation(RefTo(this));
}

// FaceTarget must run after the speed is eased, since it tests the shown speed, and before Turn,
// which uses the yaw and turning sign it chooses. Only the animator write needs a model; the root
// keeps turning without one.
void AvatarAnimation::UpdateAnimation(float deltaTime) {
  currentMoveSpeed_ = MathTool::AdvanceValue(currentMoveSpeed_, moveSpeed_, lerpSpeed * deltaTime);
  FaceTarget();
  Turn(deltaTime);
  if (animator_) WriteAnimator(deltaTime);
}

// Chooses the yaw the root should face and whether the avatar walks forwards (rate 0) or backwards
// (rate 1). Without a look target it faces its movement. With one, it keeps its body on the
// movement line and picks the end of that line nearer the target.
void AvatarAnimation::FaceTarget() {
  if (!lookTarget_) {
    destForwardRate_ = 0;
    destFaceYaw_ = moveYaw_;
    return;
  }
  Vector3 to = lookTarget_->Position() - GetTransform()->Position();
  // Standing, there is no movement line to keep to, so the root faces the target directly. The
  // forward rate target and the turning sign keep their last values.
  if (currentMoveSpeed_ <= 0) {
    destFaceYaw_ = MathTool::Dir2Yaw(to.x, to.z);
    return;
  }
  // Height is dropped so that a target above or below does not affect the choice of side.
  to.y = 0;
  to = to.Normalized();
  const Vector3 dir = MathTool::Yaw2Dir(moveYaw_);
  // Moving at yaw 0 with the target straight behind, the dot product is -1: the avatar faces 180
  // and backs away at rate 1.
  if (Vector3::Dot(dir, to) < 0) {
    // Moving away from the target: face it and walk backwards.
    destForwardRate_ = 1;
    destFaceYaw_ = MathTool::FormatDegree(moveYaw_ + 180);
  } else {
    destForwardRate_ = 0;
    destFaceYaw_ = moveYaw_;
  }
  // The sign tells on which side of the movement the target lies. Moving along +z, a target at +x
  // gives -1 and so 1.0; one at -x gives 1 and so -1.0. A target exactly in line gives 1.0.
  rotationClockwise_ = to.z * dir.x - to.x * dir.z > 0 ? -1.0f : 1.0f;
}

void AvatarAnimation::Turn(float deltaTime) {
  const Ref<engine::Transform> root = GetTransform();
  // Brought into the same form as the yaws the setters store, or the comparison below could miss
  // equal angles a full turn apart.
  float yaw = MathTool::FormatDegree(root->EulerAngles().y);
  if (engine::Mathf::Approximately(yaw, destFaceYaw_)) return;
  // At the default 360 degrees per second, a frame of 0.02 seconds passes a step of 7.2 degrees,
  // negative when the turning sign is -1.
  yaw = MathTool::AdvanceYaw(yaw, destFaceYaw_, rotationSpeed * deltaTime * rotationClockwise_);
  root->SetEulerAngles({0, yaw, 0});
}

void AvatarAnimation::WriteAnimator(float deltaTime) {
  animator_->SetFloat(moveActionName, currentMoveSpeed_);
  // Eased even while standing, when it is not written, so the first value written on moving off
  // may differ from the last one the animator got.
  currentForwardRate_ = MathTool::AdvanceValue(currentForwardRate_, destForwardRate_, lerpSpeed * deltaTime);
  // "DirZ" keeps its last value while the avatar stands.
  if (currentMoveSpeed_ > 0 && !forwardActionName.empty())
    animator_->SetFloat(forwardActionName, currentForwardRate_);
}

// Shown values are zeroed along with their targets, so nothing eases out. The look target has to
// go before the update, which then takes the branch that faces the movement yaw, and the animator
// gets speed 0 without waiting for the next frame.
void AvatarAnimation::Stop() {
  moveSpeed_ = currentMoveSpeed_ = 0;
  destForwardRate_ = currentForwardRate_ = 0;
  SetLookTarget(nullptr);
  UpdateAnimation(engine::Time::DeltaTime());
}

void AvatarAnimation::PlayDyingAnim(bool dead) {
  if (!animator_) return;
  animator_->SetBool("IsDead", dead);
  // Normalized time 1 is the end of the state, so the final pose shows at once instead of the
  // fall.
  animator_->Play("die", -1, 1.0f);
}

namespace {

std::string ShowValue(const Variant& value) {
  switch (value.GetKind()) {
    case Variant::Kind::Bool:
      return value.AsBool() ? "True" : "False";
    case Variant::Kind::Integer:
      return ToText(value.AsInteger());
    case Variant::Kind::Number:
      return ToText(static_cast<float>(value.AsNumber()));
    default:
      return {};
  }
}

}  // namespace

// Takes a fresh snapshot, dropping the previous one. Each value is read before its reset, which
// would otherwise overwrite it. Without an animator the earlier record is left untouched.
void AvatarAnimation::resetAnimatorController() {
  if (!animator_) return;
  recordAnimatorStateParas.clear();
  for (int32_t i = 0; i < animator_->parameterCount(); ++i) {
    const engine::AnimatorControllerParameter parameter = animator_->GetParameter(i);
    if (AnimatorExtension::DiffersFromDefault(*animator_, parameter)) {
      switch (parameter.type) {
        case AnimatorControllerParameterType::Float:
          recordAnimatorStateParas[parameter.name] = Variant(animator_->GetFloat(parameter.nameHash));
          break;
        case AnimatorControllerParameterType::Int:
          recordAnimatorStateParas[parameter.name] = Variant(animator_->GetInteger(parameter.nameHash));
          break;
        case AnimatorControllerParameterType::Bool:
          recordAnimatorStateParas[parameter.name] = Variant(animator_->GetBool(parameter.nameHash));
          break;
        case AnimatorControllerParameterType::Trigger:
          break;
      }
    }
    AnimatorExtension::ResetToDefault(*animator_, parameter);
  }
  // During a transition no single state describes the layer, so none is recorded. The hash is 0
  // after a restore, and if it still is, the next restore applies parameters only.
  if (animator_->layerCount() > 0 && !animator_->IsInTransition(0)) {
    const engine::AnimatorStateInfo state = animator_->GetCurrentAnimatorStateInfo(0);
    curAnimatorNamehash = state.fullPathHash;
    curAnimatorNormalizeTime = state.normalizedTime;
  }
  if (!isPrintLog) return;
  for (const auto& [name, value] : recordAnimatorStateParas) {
    engine::Debug::Log(Name() + "打印模型animator动画参数名字：" + name + " 打印模型animator动画参数的值：" +
                       ShowValue(value));
  }
  LogState("record");
}

// Goes through the new animator's parameters and matches them by name, so recorded names this
// model lacks are skipped and parameters without a record keep their values.
void AvatarAnimation::CopyParasFromLast() {
  if (!animator_) return;
  for (int32_t i = 0; i < animator_->parameterCount(); ++i) {
    const engine::AnimatorControllerParameter parameter = animator_->GetParameter(i);
    const auto found = recordAnimatorStateParas.find(parameter.name);
    if (found == recordAnimatorStateParas.end()) continue;
    // By the recorded value's type, not the parameter's.
    const Variant& value = found->second;
    if (value.GetKind() == Variant::Kind::Bool) {
      animator_->SetBool(parameter.nameHash, value.AsBool());
    } else if (value.GetKind() == Variant::Kind::Integer) {
      animator_->SetInteger(parameter.nameHash, static_cast<int32_t>(value.AsInteger()));
    } else if (value.GetKind() == Variant::Kind::Number) {
      animator_->SetFloat(parameter.nameHash, static_cast<float>(value.AsNumber()));
    }
  }
  if (curAnimatorNamehash != 0) animator_->Play(curAnimatorNamehash, 0, curAnimatorNormalizeTime);
  if (isPrintLog) {
    for (const auto& [name, value] : recordAnimatorStateParas)
      engine::Debug::Log(Name() + "打印变身后：" + name + ";; 打印变身后：" + ShowValue(value));
    LogState("restore");
  }
  // Cleared after the log that prints them, so that another restore does not jump back to this
  // state. The recorded parameters stay until the next reset.
  curAnimatorNormalizeTime = 0;
  curAnimatorNamehash = 0;
}

void AvatarAnimation::LogState(std::string_view side) const {
  engine::Debug::LogFormat(engine::LogType::Log, nullptr,
                           side == "record"
                               ? FormatPattern("[AvatarAnimation]: record current animator state info , "
                                               "name : {0} , namehash : {1} , normalizeTime : {2}")
                               : FormatPattern("[AvatarAnimation]: restore current animator state info , "
                                               "name : {0} , namehash : {1} , normalizeTime : {2}"),
                           Name(), curAnimatorNamehash, curAnimatorNormalizeTime);
}

void AvatarAnimation::UpdateRecordAnimatorParam(const std::string& name, const Variant& value) {
  const auto found = recordAnimatorStateParas.find(name);
  if (found == recordAnimatorStateParas.end()) return;
  // A number takes the recorded parameter's type: scripts write 2 for a float and 2.0 for an integer
  // alike, and the restore picks its setter by the value's type.
  const Variant::Kind recorded = found->second.GetKind();
  // With 1.5 recorded, a script's 2 is stored as 2.0 and restored through SetFloat; with 3
  // recorded, 2.0 is stored as the integer 2.
  if (recorded == Variant::Kind::Number && value.GetKind() == Variant::Kind::Integer) {
    found->second = Variant(static_cast<float>(value.AsInteger()));
  } else if (recorded == Variant::Kind::Integer && value.GetKind() == Variant::Kind::Number) {
    // A plain cast of a number outside the range of int32_t would be undefined behaviour, hence
    // the saturating one.
    found->second = Variant(SaturatingCast<int32_t>(value.AsNumber()));
  } else {
    found->second = value;
  }
}

void AvatarAnimation::OnCallAnimationLuafunc(std::span<const Variant> args) {
  const Ref<lua::LuaFunction> func = animEventFunc;  // the call may unsubscribe
  if (!func) return;
  // The frame and the run are both given the argument count, which must match the values pushed
  // between them. No results are requested.
  lua::CallFrame frame(*func, static_cast<int>(args.size()));
  for (const Variant& arg : args) lua::Push(frame.L(), arg);
  frame.Run(static_cast<int>(args.size()), 0);
}

void AvatarAnimation::OnDestroy() {
  animEventFunc = nullptr;
  UpdateBehaviourAtEnable::OnDestroy();
}

// The cast picks the overload taking only a name, since the address of an overloaded method is
// ambiguous without it.
const TypeInfo& AvatarAnimationEvent::StaticType() {
  static const TypeInfo type =
      ClassBuilder<AvatarAnimationEvent, engine::Behaviour>("Quillon.AvatarAnimationEvent")
          .Method("TriggerEvent", static_cast<void (AvatarAnimationEvent::*)(const std::string&)>(
                                      &AvatarAnimationEvent::TriggerEvent))
          .Build();
  return type;
}

// An event that arrives before an avatar is set is dropped.
void AvatarAnimationEvent::Forward(std::span<const Variant> args) {
  if (avatarAnimation) avatarAnimation->OnCallAnimationLuafunc(args);
}

void AvatarAnimationEvent::TriggerEvent(const std::string& name) {
  // The span does not own its values; the local array has to outlive the call, which it does
  // because forwarding finishes before the return.
  const Variant args[] = {Variant(name)};
  Forward(args);
}

void AvatarAnimationEvent::TriggerEvent(const std::string& name, int32_t value) {
  const Variant args[] = {Variant(name), Variant(value)};
  Forward(args);
}

void AvatarAnimationEvent::TriggerEvent(const std::string& name, float value) {
  const Variant args[] = {Variant(name), Variant(value)};
  Forward(args);
}

void AvatarAnimationEvent::TriggerEvent(const std::string& name, int32_t value, float number) {
  const Variant args[] = {Variant(name), Variant(value), Variant(number)};
  Forward(args);
}

}  // namespace quillon
