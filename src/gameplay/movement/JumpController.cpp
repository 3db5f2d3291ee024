/*
 * Runs a scripted jump by integrating vertical speed itself instead of leaving it to the physics
 * engine. Jump takes gravity away from the rigid body and starts the motion; OnUpdate moves the
 * target, looks for ground below and calls TouchDown when it is reached. The animator parameter
 * names come from the latest Jump call. The script listener may call back into this object, so
 * state is set before notifying and checked again afterwards.
 */
#include "gameplay/movement/JumpController.h"

#include "platform/engine/math/LayerMask.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/physics/Colliders.h"
#include "platform/engine/physics/Physics.h"
#include "scene/utility/Utility.h"

namespace quillon {

using engine::Vector3;

namespace {

constexpr float kProbeLength = 80;
constexpr std::string_view kPadPrefix = "TrampolineTrigger_";

}  // namespace

const TypeInfo& JumpController::StaticType() {
  using J = JumpController;
  static const TypeInfo type = ClassBuilder<J, UpdateBehaviourAtEnable>("Quillon.JumpController")
                                   .Field("_gravity", &J::_gravity)
                                   .Field("_errorCorrect", &J::_errorCorrect)
                                   .Field("_heightAdjust", &J::_heightAdjust)
                                   .Field("_maxJumpTime", &J::_maxJumpTime)
                                   .Field("_target", &J::_target)
                                   .Field("_rigidbody", &J::_rigidbody)
                                   .Field("_animator", &J::_animator)
                                   .Field("layerMask", &J::layerMask)
                                   .Build();
  return type;
}

// Signed: OnUpdate adds it to the speed, so a downward pull must be negative.
JumpController::JumpController() : _gravity(engine::Physics::Gravity().y) {}

void JumpController::Start() {
  if (layerMask == 0) layerMask = engine::LayerMask::GetMask({"Trigger"});
  if (!_target) SetTarget(GetTransform());
}

void JumpController::Jump(float jumpVelocity, const std::string& stateName, const std::string& jumpSpeed,
                          const std::string& isJump) {
  // The limit counts jumps since the last touchdown. With a limit of 2, a second jump in mid-air
  // is accepted and a third is refused; 0 or less means no limit.
  if (_maxJumpTime > 0 && _curJumpTime >= _maxJumpTime && _isJumping) return;
  // Lets TouchDown tell whether its listener started another jump.
  ++jumpsBegun_;
  _timeExpend = 0;
  _isJumping = true;
  _stateName = stateName;
  _jumpSpeed = jumpSpeed;
  _isJump = isJump;
  _jumpVelocity = jumpVelocity;
  ++_curJumpTime;
  if (_rigidbody) {
    // Otherwise the body's own gravity would act on top of _gravity. TouchDown turns it back on.
    _rigidbody->useGravity = false;
    _rigidbody->SetVelocity(Vector3::Zero());
  }
  _realVelocity = jumpVelocity;
  if (_target) _baseHeight = _target->Position().y;
  if (_animator) _animator->SetBool(_isJump, true);
  WriteState(_jumping);
  Notify(_jumping);
  // Reads the member rather than the argument, so a jump begun by the listener shows its own
  // speed.
  WriteSpeed(_realVelocity);
}

void JumpController::OnUpdate(float deltaTime) {
  if (!_target || !_isJumping) return;
  _timeExpend += deltaTime;
  // Speed changes before height: at speed 5, gravity -10 and dt 0.1 it becomes 4, and the target
  // rises 0.4.
  _realVelocity += _gravity * deltaTime;
  WriteSpeed(_realVelocity);
  // True only on the frame where the speed passes from rising to zero or below, so falling is
  // announced once per arc.
  if (_realVelocity <= 0 && _prevVelocity > 0) {
    WriteState(_falling);
    Notify(_falling);
    if (!_target || !_isJumping) return;  // the listener ended the jump or dropped the avatar
  }
  _prevVelocity = _realVelocity;

  const Vector3 position = _target->Position();
  const float nextY = position.y + _realVelocity * deltaTime;
  // Stands in for the ground when the ray finds none: far enough below that the clamp at the end
  // changes nothing.
  minY = nextY - kProbeLength;
  // Starting one unit up lets the ray still find ground that the target has sunk into slightly.
  const Vector3 origin = position + Vector3(0, 1, 0);
  float padHeight = -1;
  engine::RaycastHit ground;
  if (engine::Physics::Raycast(origin, Vector3::Down(), ground, kProbeLength, Utility::raycastTargetMask())) {
    minY = ground.point.y;
    if (!_rigidbody) padHeight = PadHeight(origin);
    if (padHeight > 0) minY = padHeight;
  }
  // Checked only on the way down, or a jump would end at take-off while still close to the ground.
  if (_realVelocity < 0) {
    const float gap = nextY - minY;
    // The animator gets the landing state early, within _heightAdjust of the ground; the listener
    // hears of it only at touchdown.
    if (gap <= _heightAdjust) WriteState(_landing);
    if (gap < _errorCorrect) {
      TouchDown(padHeight);
      // The landing listener may have dropped the target.
      if (!_target) return;
    }
  }
  // Keeps the target from ending below the ground: a next height of 0.98 over ground at 1 becomes
  // 1.
  _target->SetPosition(Vector3(position.x, engine::Mathf::Max(nextY, minY), position.z));
}

float JumpController::PadHeight(Vector3 origin) const {
  engine::RaycastHit hit;
  // A second ray, because pads are looked up through layerMask rather than the ground mask. Only
  // the nearest hit is considered, and -1 means no pad.
  if (!engine::Physics::Raycast(origin, Vector3::Down(), hit, kProbeLength, layerMask)) return -1;
  const Ref<engine::SphereCollider> pad = hit.collider.As<engine::SphereCollider>();
  // Only a pad with a sphere collider holds the avatar up; its top sits at 0.285 of the radius.
  if (!pad || !pad->GetGameObject()->Name().starts_with(kPadPrefix)) return -1;
  // A pad at height 2 with radius 1 gives 2.285.
  return pad->GetTransform()->Position().y + 0.285f * pad->Radius();
}

void JumpController::TouchDown(float padHeight) {
  _realVelocity = 0;
  // Makes the full number of jumps available again, on a pad as well.
  _curJumpTime = 0;
  if (_rigidbody) {
    _rigidbody->SetVelocity(Vector3::Zero());
    _rigidbody->useGravity = true;
  }
  WriteSpeed(0);
  // On a pad the jump keeps running at rest, so gravity brings the avatar back onto it.
  if (padHeight >= 0) return;
  // Cleared before the listener runs; clearing it afterwards would cancel a jump the listener had
  // just begun.
  _isJumping = false;
  const uint32_t landed = jumpsBegun_;
  Notify(_landing);
  // A jump begun from inside the landing listener keeps its flag.
  if (landed == jumpsBegun_ && _animator) _animator->SetBool(_isJump, false);
}

void JumpController::SetJumpStates(int32_t jumping, int32_t falling, int32_t landing) {
  _jumping = jumping;
  _falling = falling;
  _landing = landing;
}

void JumpController::SetJumpStateListener(Ref<lua::LuaFunction> func, uint64_t roleId) {
  onStateChangeFunc = std::move(func);
  _roleId = roleId;
}

void JumpController::SetTarget(const Ref<engine::Transform>& target) {
  _target = target;
  if (!target) {
    // With no target there can be no touchdown, so the jump ends here, without a call to the
    // listener.
    _rigidbody = nullptr;
    _curJumpTime = 0;
    _isJumping = false;
    return;
  }
  if (!_rigidbody) _rigidbody = target->GetComponent<engine::Rigidbody>();
}

void JumpController::SetEnable(bool enable) {
  if (Enabled() != enable) SetEnabled(enable);
}

void JumpController::Notify(int32_t state) {
  // The local reference keeps the function alive during the call even if the script replaces or
  // clears the listener.
  if (const Ref<lua::LuaFunction> listener = onStateChangeFunc) listener->Invoke(_roleId, state);
}

void JumpController::WriteState(int32_t state) {
  if (_animator) _animator->SetInteger(_stateName, state);
}

void JumpController::WriteSpeed(float speed) {
  if (_animator) _animator->SetFloat(_jumpSpeed, speed);
}

void JumpController::OnDestroyed() {
  _target = nullptr;
  _rigidbody = nullptr;
  _animator = nullptr;
  onStateChangeFunc = nullptr;
  UpdateBehaviourAtEnable::OnDestroyed();
}

}  // namespace quillon
