#pragma once
/// The third-person camera rig of the local player: follows the target, turns behind it, orbits and zooms
/// on input, and pulls the camera in front of obstacles.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/loop/UpdateBehaviour.h"
#include "platform/engine/input/KeyCode.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/lua/LuaRef.h"
#include "platform/tween/Tween.h"
#include "ui/input/UITouchPad.h"

namespace quillon {

/// Three nodes: the rig root (this object) follows the target's position and carries the yaw, the pivot
/// carries the pitch, and the camera sits on the pivot at local (x, y, -distance). Angles are degrees,
/// distances world units, rates per second. Queue steps follow; the engine's own frame call reads desktop
/// keys and wheel. With no queue configured as None, the local mover drives the rig through ManualUpdate.
/// Main thread.
class CameraFollow final : public Extends<CameraFollow, UpdateBehaviourAtEnable> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Transform> m_Target;
  /// While set, auto-rotation is suspended; nothing here sets it.
  Ref<engine::Transform> m_LookAtTarget;
  engine::Vector3 m_TargetSpeed;  ///< the target's velocity, given by the scripts
  float m_MoveSpeed = 3;          ///< follow rate of x and z
  float m_MoveSpeedY = 10;        ///< follow rate of y
  float m_TurnSpeed = 0.5f;       ///< auto-rotation rate
  float m_RollSpeed = 0.2f;       ///< rate at which the roll-up vector follows the target's up
  bool m_FollowVelocity = false;  ///< turn toward m_TargetSpeed instead of the target's facing
  bool m_FollowTilt = true;       ///< false ignores the vertical part of the facing
  float m_SpinTurnLimit = 90;     ///< target spin, degrees a second, above which auto-rotation stops
  float m_TargetVelocityLowerLimit = 4;
  float m_SmoothTurnTime = 0.2f;
  float m_LastFlatAngle = 0;
  float m_CurrentTurnAmount = 0;  ///< 0..1 share of the auto-rotation rate
  float m_TurnSpeedVelocityChange = 0;
  engine::Vector3 m_RollUp = engine::Vector3::Up();

  float lookAtTime = 3;  ///< seconds of LookAtPosition's turn
  /// Completed when a touch starts.
  Ref<tween::Tween> lookAtTween;
  engine::KeyCode mouseRotateKeyCode = engine::KeyCode::None;
  engine::KeyCode leftRotateKeyCode = engine::KeyCode::None;
  engine::KeyCode rightRotateKeyCode = engine::KeyCode::None;
  engine::KeyCode upRotateKeyCode = engine::KeyCode::None;
  engine::KeyCode downRotateKeyCode = engine::KeyCode::None;
  engine::KeyCode zoomNearKeyCode = engine::KeyCode::None;
  engine::KeyCode zoomFarKeyCode = engine::KeyCode::None;
  bool canAutoRotate = true;  ///< the local mover rewrites it every step
  bool canManualRotateCamera = true;
  Ref<engine::Transform> cameraTransform;
  Ref<engine::Transform> pivotTransform;
  Ref<UITouchPad> touchPad;
  float keyboardRotateDelta = 2;  ///< rotation input a frame while a key is held
  float keyboardZoomDelta = 0.5f;
  float mouseRotateDelta = 75;  ///< kept for the scripts
  float rotateFactor = 0.3f;    ///< degrees of yaw per unit of horizontal input
  float minCameraRotationX = -25;
  float maxCameraRotationX = 25;
  float verticalRotateFactor = 0.07f;  ///< degrees of pitch per unit of vertical input
  bool inTouch = false;
  bool isMove = false;
  /// Called with the tap's screen position.
  Ref<lua::LuaFunction> onClickCallback;
  /// Called with true at drag start and during drags, false at drag end.
  Ref<lua::LuaFunction> onMoveCallBack;
  bool zoomEnabled = false;
  float minDistance = 2;
  float maxDistance = 10;
  float targetDistance = 0;  ///< wanted camera distance; the camera's at start
  float zoomSmooth = 5;
  float pinchReference = 150;
  float cameraSensitivity = 1;
  bool enableAutoAdjust = true;  ///< collision pull-in and distance smoothing
  /// Bottom-left, bottom-right and bottom-middle corners of the near plane, camera space.
  engine::Vector3 cameraColliderPointL;
  engine::Vector3 cameraColliderPointR;
  engine::Vector3 cameraColliderPointM;
  float autoDistance = 0;  ///< pulled-in distance while an obstacle is hit
  float autoMinDistance = 1.5f;
  bool isInAutoAdjusting = false;
  bool enableLog = true;  ///< log every collision ray
  int32_t cameraColliderLayerMask = 0;
  bool selfTransYawLimit = false;
  float selfTransYawMin = -1;  ///< in (-180, 180]
  float selfTransYawMax = -1;

  UpdateQueue GetRecommendedUpdateQueue() override { return UpdateQueue::LateUpdate; }
  void OnUpdate(float deltaTime) override;
  /// One follow step, only while the configured queue is None; a step that is not finite does nothing.
  void ManualUpdate(float time);

  void SetCamera(const Ref<engine::Camera>& camera);
  /// A null target clears it; anything else moves the rig there and announces it.
  void SetTarget(const Ref<engine::Transform>& newTransform);
  void SetLookAtTarget(const Ref<engine::Transform>&) {}
  /// The target as a property: assigning it neither moves the rig nor announces it.
  const Ref<engine::Transform>& Target() const noexcept { return m_Target; }
  void AssignTarget(const Ref<engine::Transform>& target) { m_Target = target; }
  const Ref<engine::Transform>& LookAtTarget() const noexcept { return m_LookAtTarget; }
  void LookAtPosition(const Ref<engine::Transform>& lookAtTransform);
  void SetTouchPad(const Ref<UITouchPad>& pad) { touchPad = pad; }
  void SubscribeEvent();
  /// Removes every listener of the seven pad events, the rig's and anybody else's.
  void UnsubscribeTouchEvent();
  void SubscribeClickEvent(Ref<lua::LuaFunction> func) { onClickCallback = std::move(func); }
  void UnsubscribeClickEvent() { onClickCallback = nullptr; }
  void SubscribleMoveEvent(Ref<lua::LuaFunction> func) { onMoveCallBack = std::move(func); }
  void UnsubscribeMoveEvent() { onMoveCallBack = nullptr; }

  void SetMouseRotateKeyCode(const std::string& key);
  void SetLeftRotateKeyCode(const std::string& key);
  void SetRightRotateKeyCode(const std::string& key);
  void SetUpRotateKeyCode(const std::string& key);
  void SetDownRotateKeyCode(const std::string& key);
  void SetZoomNearKeyCode(const std::string& key);
  void SetZoomFarKeyCode(const std::string& key);

  /// Changes the wanted distance; positive input moves the camera away.
  void ZoomOut(float dt);
  /// One step of the camera distance toward the wanted one; a step that is not finite does nothing.
  void UpdateZoomOut(float deltaTime);
  void CheckCameraValid() { CheckCameraValidByPiovtOffset(); }
  /// Three rays from the pivot's plane toward the near-plane corners.
  void CheckCameraValidByPiovtOffset();
  /// Two rays from the pivot itself; pulls the camera in at once.
  void CheckCameraValidByPiovt();
  void SetZoomEnable(bool enable);
  void SetSelfTransYawRange(bool isLimit, float max, float min);

  /// Desktop keys and wheel, once an engine frame.
  void Update() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  void OnDestroyed() override;

 private:
  void FollowStep(float dt);
  void Rotate(float x, float y);
  void OnWipeStart();
  void OnWipe(engine::Vector2 move);
  void OnWipeEnd();
  void OnTouchStart();
  void OnTouchEnd() { inTouch = false; }
  void OnClick(engine::Vector2 position);
  void OnPinch(float delta);
  void LogRay(std::string_view side, bool hit, const engine::RaycastHit& info, float length,
              engine::Vector3 end, engine::Vector3 origin) const;
};

}  // namespace quillon
