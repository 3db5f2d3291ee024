#pragma once
/// A scripted jump of an avatar: its own vertical speed and gravity, a landing on the ground found below,
/// trampoline pads that hold the avatar up, three animator parameters and a Lua listener of the states.

#include <cstdint>
#include <string>

#include "core/loop/UpdateBehaviour.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

/// The scripts start every jump and own the rules of who may jump; the controller only flies and lands.
/// Speeds are units a second, heights world units. Steps in the Update queue. Main thread.
class JumpController final : public Extends<JumpController, UpdateBehaviourAtEnable> {
 public:
  static const TypeInfo& StaticType();

  JumpController();

  float _gravity;  ///< vertical acceleration; the physics gravity's vertical part at creation
  float _jumpVelocity = 0;
  float _realVelocity = 0;
  float _prevVelocity = 0;
  float _errorCorrect = 0.02f;  ///< touch-down gap
  float _heightAdjust = 0.5f;   ///< gap below which the landing state shows
  float _heightBound = 0;       ///< stored for the scripts
  float _timeExpend = 0;        ///< seconds since take-off
  int32_t _maxJumpTime = 0;     ///< jumps allowed before touching down; 0 for no limit
  int32_t _curJumpTime = 0;
  float _baseHeight = 0;
  /// The animator's integer state, float speed and boolean flag parameters, given with each jump.
  std::string _stateName;
  std::string _jumpSpeed;
  std::string _isJump;
  int32_t _jumping = 0;
  int32_t _falling = 0;
  int32_t _landing = 0;
  bool _isJumping = false;
  Ref<engine::Transform> _target;
  Ref<engine::Rigidbody> _rigidbody;
  Ref<engine::Animator> _animator;
  /// Called with (role id, state).
  Ref<lua::LuaFunction> onStateChangeFunc;
  uint64_t _roleId = 0;
  int32_t layerMask = 0;  ///< layers of the trampoline probe; "Trigger" at start when 0
  float minY = 0;         ///< the lowest height the last step allowed

  bool isJumping() const noexcept { return _isJumping; }
  /// Scripts may set it too; the remote synchroniser leaves the height alone while it is true.
  void setIsJumping(bool jumping) { _isJumping = jumping; }

  UpdateQueue GetRecommendedUpdateQueue() override { return UpdateQueue::Update; }
  void OnUpdate(float deltaTime) override;

  /// A jump during a jump restarts the climb (a double jump), unless the jump limit was reached.
  void Jump(float jumpVelocity, const std::string& stateName, const std::string& jumpSpeed,
            const std::string& isJump);
  void SetJumpStates(int32_t jumping, int32_t falling, int32_t landing);
  void SetHeightCorrect(float deltaHeight) { _errorCorrect = deltaHeight; }
  void SetGravity(float gravity) { _gravity = gravity; }
  void SetBoundHeight(float boundHeight) { _heightBound = boundHeight; }
  void SetJumpStateListener(Ref<lua::LuaFunction> func, uint64_t roleId);
  void DelJumpStateListener() { onStateChangeFunc = nullptr; }
  /// Null also ends any jump and forgets the rigid body.
  void SetTarget(const Ref<engine::Transform>& target);
  void SetAnimator(const Ref<engine::Animator>& animator) { _animator = animator; }
  void SetRigidbody(const Ref<engine::Rigidbody>& rigidbody) { _rigidbody = rigidbody; }
  void SetEnable(bool enable);
  float curMinY() const noexcept { return minY; }

  void Start() override;

 protected:
  void OnDestroyed() override;

 private:
  /// The height of a trampoline pad right below `origin`, or -1 without one.
  float PadHeight(engine::Vector3 origin) const;
  void TouchDown(float padHeight);
  void Notify(int32_t state);
  void WriteState(int32_t state);
  void WriteSpeed(float speed);

  uint32_t jumpsBegun_ = 0;  // tells a jump begun inside the landing listener from the one that landed
};

}  // namespace quillon
