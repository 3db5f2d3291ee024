/*
 * Publishes movement to Lua: the components that apply synchronised transforms, the jump
 * controller and air check, the follow camera and the two player movers. Each Register builds one
 * class as a single chain from Class to End, pairing a script name with a C++ member. The quoted
 * names are what scripts depend on, so a C++ member can be renamed by changing its pointer alone,
 * while changing the string breaks the scripts that use it. The one-letter aliases are local to
 * each function, so an entry copied into another wrap may bind a different class.
 */
#include "scripting/wraps/MovementWraps.h"

#include "gameplay/camera/CameraFollow.h"
#include "gameplay/movement/CheckInAir.h"
#include "gameplay/movement/JumpController.h"
#include "gameplay/movement/PlayerMovement.h"
#include "gameplay/movement/PlayerMovementRealtime.h"
#include "gameplay/sync/SyncAvtarTransform.h"
#include "gameplay/sync/SyncMotion.h"
#include "gameplay/sync/SyncTransform.h"
#include "scripting/binders/EngineValueForms.h"

namespace quillon {

void SyncMotionWrap::Register(lua::Binder& binder) {
  // Only two methods and no fields are open to scripts. Their names start in lower case, unlike
  // SetTransform and Stop on the SyncAvtarTransform class, so code moved from one to the other has
  // to change its calls.
  binder.Class<SyncMotion, engine::Behaviour>("SyncMotion")
      .Method("setTransform", &SyncMotion::setTransform)
      .Method("stop", &SyncMotion::stop)
      .End();
}

void Quillon_SyncTransformWrap::Register(lua::Binder& binder) {
  using S = SyncTransform;
  // SetTransform is bound without a cast, which works only while SyncTransform has a single
  // function of that name. A second overload would make the address ambiguous, and the entry would
  // need casts like those in the SyncAvtarTransform wrap. The finish callback is a plain variable
  // here, so scripts assign it instead of calling a setter.
  binder.Class<S, UpdateBehaviourAtEnable>("SyncTransform")
      .Method("SetTransform", &S::SetTransform)
      .Method("SetSyncInterval", &S::SetSyncInterval)
      .Variable("interval", &S::interval)
      .Variable("onTransformFinished", &S::onTransformFinished)
      .End();
}

void Quillon_SyncAvtarTransformWrap::Register(lua::Binder& binder) {
  using S = SyncAvtarTransform;
  // SetTransform has two overloads under one script name, and the casts pick each one out, since
  // the address of an overloaded function has no single type. The two differ in argument count: a
  // vector with one number fits the first form, a vector with two numbers the second. Removing a
  // cast stops the code from compiling.
  binder.Class<S, UpdateBehaviourAtEnable>("SyncAvtarTransform")
      .Method("SetTransform", static_cast<void (S::*)(engine::Vector3, float)>(&S::SetTransform),
              static_cast<void (S::*)(engine::Vector3, float, float)>(&S::SetTransform))
      .Method("SetYaw", &S::SetYaw)
      .Method("Stop", &S::Stop)
      .Method("SetAvatarAnimation", &S::SetAvatarAnimation)
      .Method("SetMoveSpeed", &S::SetMoveSpeed)
      .Variable("onTransformFinished", &S::onTransformFinished)
      .Variable("followDelay", &S::followDelay)
      .Variable("fixedSpeed", &S::fixedSpeed)
      .Variable("lockOnGround", &S::lockOnGround)
      .Variable("distanceErrorFactor", &S::distanceErrorFactor)
      .Variable("jumpController", &S::jumpController)
      .End();
}

void Quillon_SyncAvtarTransformLerpWrap::Register(lua::Binder& binder) {
  using S = SyncAvtarTransformLerp;
  // Naming SyncAvtarTransform as the base brings in both SetTransform forms, Stop, SetMoveSpeed
  // and the rest, so only the two fields this class adds are listed. A member added to the
  // parent's wrap reaches this class too and should not be repeated here.
  binder.Class<S, SyncAvtarTransform>("SyncAvtarTransformLerp")
      .Variable("lerpSmooth", &S::lerpSmooth)
      .Variable("stopDistanceThreshold", &S::stopDistanceThreshold)
      .End();
}

void Quillon_JumpControllerWrap::Register(lua::Binder& binder) {
  using J = JumpController;
  // isJumping is a property, so a script reads and assigns it like a field while the C++ getter
  // and setter run behind it. curMinY is a method and has to be called. The three underscore names
  // are raw fields: assigning _target stores the value without running SetTarget, and the same
  // goes for _animator and _rigidbody.
  binder.Class<J, UpdateBehaviourAtEnable>("JumpController")
      .Method("SetJumpStates", &J::SetJumpStates)
      .Method("SetHeightCorrect", &J::SetHeightCorrect)
      .Method("SetJumpStateListener", &J::SetJumpStateListener)
      .Method("DelJumpStateListener", &J::DelJumpStateListener)
      .Method("Jump", &J::Jump)
      .Method("SetEnable", &J::SetEnable)
      .Method("SetTarget", &J::SetTarget)
      .Method("SetAnimator", &J::SetAnimator)
      .Method("SetRigidbody", &J::SetRigidbody)
      .Method("SetBoundHeight", &J::SetBoundHeight)
      .Method("SetGravity", &J::SetGravity)
      .Method("curMinY", &J::curMinY)
      .Variable("_target", &J::_target)
      .Variable("_rigidbody", &J::_rigidbody)
      .Variable("_animator", &J::_animator)
      .Property("isJumping", &J::isJumping, &J::setIsJumping)
      .End();
}

void Quillon_CheckInAirWrap::Register(lua::Binder& binder) {
  // The plane can be reached through setHorizontalPlane or directly through cfg_horizontalPlane;
  // assigning the field does not run the method.
  binder.Class<CheckInAir, engine::Behaviour>("CheckInAir")
      .Method("setHorizontalPlane", &CheckInAir::setHorizontalPlane)
      .Variable("cfg_horizontalPlane", &CheckInAir::cfg_horizontalPlane)
      .End();
}

void Quillon_CameraFollowWrap::Register(lua::Binder& binder) {
  using C = CameraFollow;
  // The target can be changed in three ways that run different code: SetTarget calls that method,
  // assigning Target runs AssignTarget, and assigning m_Target writes the field with no call at
  // all. LookAtTarget has only a getter, so it is changed through SetLookAtTarget or
  // m_LookAtTarget. The seven key codes likewise have both a setter and a field each, so a new key
  // needs two entries to match the others.
  binder.Class<C, UpdateBehaviourAtEnable>("CameraFollow")
      .Method("ManualUpdate", &C::ManualUpdate)
      .Method("SetCamera", &C::SetCamera)
      .Method("SetMouseRotateKeyCode", &C::SetMouseRotateKeyCode)
      .Method("SetLeftRotateKeyCode", &C::SetLeftRotateKeyCode)
      .Method("SetRightRotateKeyCode", &C::SetRightRotateKeyCode)
      .Method("SetUpRotateKeyCode", &C::SetUpRotateKeyCode)
      .Method("SetDownRotateKeyCode", &C::SetDownRotateKeyCode)
      .Method("SetZoomNearKeyCode", &C::SetZoomNearKeyCode)
      .Method("SetZoomFarKeyCode", &C::SetZoomFarKeyCode)
      .Method("LookAtPosition", &C::LookAtPosition)
      .Method("SetTarget", &C::SetTarget)
      .Method("SetLookAtTarget", &C::SetLookAtTarget)
      .Method("SetTouchPad", &C::SetTouchPad)
      .Method("SubscribeEvent", &C::SubscribeEvent)
      .Method("UnsubscribeTouchEvent", &C::UnsubscribeTouchEvent)
      .Method("SubscribeClickEvent", &C::SubscribeClickEvent)
      .Method("SubscribleMoveEvent", &C::SubscribleMoveEvent)
      .Method("UnsubscribeMoveEvent", &C::UnsubscribeMoveEvent)
      .Method("UnsubscribeClickEvent", &C::UnsubscribeClickEvent)
      .Method("ZoomOut", &C::ZoomOut)
      .Method("CheckCameraValid", &C::CheckCameraValid)
      .Method("CheckCameraValidByPiovtOffset", &C::CheckCameraValidByPiovtOffset)
      .Method("CheckCameraValidByPiovt", &C::CheckCameraValidByPiovt)
      .Method("UpdateZoomOut", &C::UpdateZoomOut)
      .Method("SetZoomEnable", &C::SetZoomEnable)
      .Method("SetSelfTransYawRange", &C::SetSelfTransYawRange)
      .Variable("m_Target", &C::m_Target)
      .Variable("m_LookAtTarget", &C::m_LookAtTarget)
      .Variable("m_TargetSpeed", &C::m_TargetSpeed)
      .Variable("m_MoveSpeed", &C::m_MoveSpeed)
      .Variable("m_MoveSpeedY", &C::m_MoveSpeedY)
      .Variable("m_TurnSpeed", &C::m_TurnSpeed)
      .Variable("m_RollSpeed", &C::m_RollSpeed)
      .Variable("m_FollowVelocity", &C::m_FollowVelocity)
      .Variable("m_FollowTilt", &C::m_FollowTilt)
      .Variable("m_SpinTurnLimit", &C::m_SpinTurnLimit)
      .Variable("m_TargetVelocityLowerLimit", &C::m_TargetVelocityLowerLimit)
      .Variable("m_SmoothTurnTime", &C::m_SmoothTurnTime)
      .Variable("lookAtTime", &C::lookAtTime)
      .Variable("lookAtTween", &C::lookAtTween)
      .Variable("mouseRotateKeyCode", &C::mouseRotateKeyCode)
      .Variable("leftRotateKeyCode", &C::leftRotateKeyCode)
      .Variable("rightRotateKeyCode", &C::rightRotateKeyCode)
      .Variable("upRotateKeyCode", &C::upRotateKeyCode)
      .Variable("downRotateKeyCode", &C::downRotateKeyCode)
      .Variable("zoomNearKeyCode", &C::zoomNearKeyCode)
      .Variable("zoomFarKeyCode", &C::zoomFarKeyCode)
      .Variable("canAutoRotate", &C::canAutoRotate)
      .Variable("canManualRotateCamera", &C::canManualRotateCamera)
      .Variable("cameraTransform", &C::cameraTransform)
      .Variable("pivotTransform", &C::pivotTransform)
      .Variable("keyboardRotateDelta", &C::keyboardRotateDelta)
      .Variable("keyboardZoomDelta", &C::keyboardZoomDelta)
      .Variable("mouseRotateDelta", &C::mouseRotateDelta)
      .Variable("rotateFactor", &C::rotateFactor)
      .Variable("minCameraRotationX", &C::minCameraRotationX)
      .Variable("maxCameraRotationX", &C::maxCameraRotationX)
      .Variable("verticalRotateFactor", &C::verticalRotateFactor)
      .Variable("zoomEnabled", &C::zoomEnabled)
      .Variable("minDistance", &C::minDistance)
      .Variable("maxDistance", &C::maxDistance)
      .Variable("targetDistance", &C::targetDistance)
      .Variable("zoomSmooth", &C::zoomSmooth)
      .Variable("pinchReference", &C::pinchReference)
      .Variable("cameraSensitivity", &C::cameraSensitivity)
      .Variable("enableAutoAdjust", &C::enableAutoAdjust)
      .Variable("cameraColliderPointL", &C::cameraColliderPointL)
      .Variable("cameraColliderPointR", &C::cameraColliderPointR)
      .Variable("cameraColliderPointM", &C::cameraColliderPointM)
      .Variable("autoDistance", &C::autoDistance)
      .Variable("autoMinDistance", &C::autoMinDistance)
      .Variable("isInAutoAdjusting", &C::isInAutoAdjusting)
      .Variable("enableLog", &C::enableLog)
      .Variable("cameraColliderLayerMask", &C::cameraColliderLayerMask)
      .Property("Target", &C::Target, &C::AssignTarget)
      .Getter("LookAtTarget", &C::LookAtTarget)
      .End();
}

void Quillon_PlayerMovementWrap::Register(lua::Binder& binder) {
  using P = PlayerMovement;
  // Its eleven methods are all found under the same names on PlayerMovementRealtime, so a script
  // can drive either mover through them. The likeness is by name only, as neither class is
  // registered as the other's base: a method added here has to be added there separately. Of the
  // fields, only cameraFollow is common to both, so scripts that tune one mover through its fields
  // cannot be pointed at the other unchanged.
  binder.Class<P, engine::Behaviour>("PlayerMovement")
      .Method("SetTarget", &P::SetTarget)
      .Method("SetTransform", &P::SetTransform)
      .Method("UpdateMotion", &P::UpdateMotion)
      .Method("SetCameraFollow", &P::SetCameraFollow)
      .Method("SetCamera", &P::SetCamera)
      .Method("SetMoveSpeed", &P::SetMoveSpeed)
      .Method("GetLastMoveYaw", &P::GetLastMoveYaw)
      .Method("SetLastMoveYaw", &P::SetLastMoveYaw)
      .Method("SetAvatarAnimation", &P::SetAvatarAnimation)
      .Method("IsWalking", &P::IsWalking)
      .Method("SetEnable", &P::SetEnable)
      .Variable("offlineMoveTimeLimit", &P::offlineMoveTimeLimit)
      .Variable("useLerpMotion", &P::useLerpMotion)
      .Variable("lerpSmooth", &P::lerpSmooth)
      .Variable("cameraOffset_", &P::cameraOffset_)
      .Variable("cameraRotation_", &P::cameraRotation_)
      .Variable("cameraSmooth_", &P::cameraSmooth_)
      .Variable("cameraFollow", &P::cameraFollow)
      .Variable("updateCamera", &P::updateCamera)
      .End();
}

void Quillon_PlayerMovementRealtimeWrap::Register(lua::Binder& binder) {
  using P = PlayerMovementRealtime;
  // Adds setKeyH, setKeyV and SetAutoMoveDeltal to the methods it has in common with
  // PlayerMovement, and opens far more of its state as fields. IsWalking and isWalking are two
  // separate entries: the first is a method and must be called, the second is the field itself and
  // can also be assigned. In the same way, writing keyH, keyV or lastMoveYaw sets the member
  // without running setKeyH, setKeyV or SetLastMoveYaw. The base is UpdateBehaviourAtEnable here,
  // not engine::Behaviour as for PlayerMovement.
  binder.Class<P, UpdateBehaviourAtEnable>("PlayerMovementRealtime")
      .Method("setKeyH", &P::setKeyH)
      .Method("setKeyV", &P::setKeyV)
      .Method("UpdateMotion", &P::UpdateMotion)
      .Method("SetTarget", &P::SetTarget)
      .Method("SetMoveSpeed", &P::SetMoveSpeed)
      .Method("SetCameraFollow", &P::SetCameraFollow)
      .Method("SetCamera", &P::SetCamera)
      .Method("SetAvatarAnimation", &P::SetAvatarAnimation)
      .Method("SetTransform", &P::SetTransform)
      .Method("IsWalking", &P::IsWalking)
      .Method("GetLastMoveYaw", &P::GetLastMoveYaw)
      .Method("SetAutoMoveDeltal", &P::SetAutoMoveDeltal)
      .Method("SetLastMoveYaw", &P::SetLastMoveYaw)
      .Method("SetEnable", &P::SetEnable)
      .Variable("target", &P::target)
      .Variable("cameraFollow", &P::cameraFollow)
      .Variable("avatarAnimation", &P::avatarAnimation)
      .Variable("lastKeyboardDelta", &P::lastKeyboardDelta)
      .Variable("lastMoveYaw", &P::lastMoveYaw)
      .Variable("keyH", &P::keyH)
      .Variable("keyV", &P::keyV)
      .Variable("yawSamplerStep", &P::yawSamplerStep)
      .Variable("maxMoveSpeed", &P::maxMoveSpeed)
      .Variable("accelerate", &P::accelerate)
      .Variable("rigidbody", &P::rigidbody)
      .Variable("camera", &P::camera)
      .Variable("characterController", &P::characterController)
      .Variable("joystickMoveThrehold", &P::joystickMoveThrehold)
      .Variable("isWalking", &P::isWalking)
      .Variable("isNavigating", &P::isNavigating)
      .Variable("sleepThreshold", &P::sleepThreshold)
      .Variable("isMovable", &P::isMovable)
      .Variable("gravity", &P::gravity)
      .Variable("isAutoMovable", &P::isAutoMovable)
      .Variable("slopeLimit", &P::slopeLimit)
      .Variable("slidingTime", &P::slidingTime)
      .Variable("slidingLayerMask", &P::slidingLayerMask)
      .Variable("enableEngineInput", &P::enableEngineInput)
      .End();
}

}  // namespace quillon
