#include "scripting/wraps/GameplayWraps.h"

#include "gameplay/bullets/BulletAction.h"
#include "gameplay/followers/TargetAttach.h"
#include "gameplay/followers/TargetFollow.h"
#include "gameplay/followers/TargetFollowWithTime.h"
#include "gameplay/followers/TargetLookAt.h"
#include "gameplay/guides/WaypointsUpdate.h"
#include "gameplay/movement/FixedTransform.h"
#include "gameplay/movement/PlayerFrameMove.h"
#include "scripting/binders/EngineValueForms.h"

namespace quillon {

void BulletActionWrap::Register(lua::Binder& binder) {
  using B = BulletAction;
  binder.Class<B, engine::Behaviour>("BulletAction")
      .Method("advanceLongTime", &B::advanceLongTime)
      .Method("advance", &B::advance)
      .Method("addEvent", &B::addEvent)
      .Method("getValueByKey", &B::getValueByKey)
      .Method("setValueByKey", &B::setValueByKey)
      .Variable("Life", &B::Life)
      .Variable("Direction", &B::Direction)
      .Variable("Velocity", &B::Velocity)
      .Variable("Accelerate", &B::Accelerate)
      .Variable("TangentVelocity", &B::TangentVelocity)
      .Variable("TangentAccelerate", &B::TangentAccelerate)
      .Variable("AngleVelocity", &B::AngleVelocity)
      .Variable("AngleAccelerate", &B::AngleAccelerate)
      .Variable("FixedDeltaTime", &B::FixedDeltaTime)
      .Getter("Elapse", &B::Elapse)
      .End();
}

void BulletEventActionWrap::Register(lua::Binder& binder) {
  using E = BulletEventAction;
  binder.Class<E>("BulletEventAction")
      .Method("IsReady", &E::IsReady)
      .Method("IsDead", &E::IsDead)
      .Method("setBulletAction", &E::setBulletAction)
      .Method("tick", &E::tick)
      .Constructor<>()
      .Variable("Type", &E::Type)
      .Variable("Delay", &E::Delay)
      .Variable("Duration", &E::Duration)
      .Variable("Number", &E::Number)
      .Variable("ChangeType", &E::ChangeType)
      .Variable("LerpType", &E::LerpType)
      .End();
}

void ValueLerpTypeWrap::Register(lua::Binder& binder) { binder.Enum<ValueLerpType>("ValueLerpType"); }

void ValueChangeTypeWrap::Register(lua::Binder& binder) { binder.Enum<ValueChangeType>("ValueChangeType"); }

void FixedTransformWrap::Register(lua::Binder& binder) {
  using F = FixedTransform;
  binder.Class<F, engine::Behaviour>("FixedTransform")
      .Method("Move", &F::Move)
      .Method("MoveBy", &F::MoveBy)
      .Method("Rotate", &F::Rotate)
      .Method("RotateBy", &F::RotateBy)
      .Method("RotateByLerp", &F::RotateByLerp)
      .Method("SetTransform", &F::SetTransform)
      .Method("SetMoveSpeed", &F::SetMoveSpeed)
      .Method("GetMoveYaw", &F::GetMoveYaw)
      .Method("GetYaw", &F::GetYaw)
      .End();
}

void PlayerFrameMoveWrap::Register(lua::Binder& binder) {
  using P = PlayerFrameMove;
  binder.Class<P, engine::Behaviour>("PlayerFrameMove")
      .Method("GetMoveMotion", &P::GetMoveMotion)
      .Method("IsMoving", &P::IsMoving)
      .Method("UpdateMoveMotion", &P::UpdateMoveMotion)
      .Method("UpdateCamera", &P::UpdateCamera)
      .Method("SetCameraAutoFollow", &P::SetCameraAutoFollow)
      .Method("SetCameraInfo", &P::SetCameraInfo)
      .End();
}

void Quillon_TargetFollowWrap::Register(lua::Binder& binder) {
  using F = TargetFollow;
  binder.Class<F, UpdateBehaviourAtEnable>("TargetFollow")
      .Variable("target", &F::target)
      .Variable("targetOffset", &F::targetOffset)
      .Variable("moveSpeed", &F::moveSpeed)
      .Variable("rotationSpeed", &F::rotationSpeed)
      .Variable("neastDistance", &F::neastDistance)
      .Variable("finishCallback", &F::finishCallback)
      .End();
}

void Quillon_TargetFollowWithTimeWrap::Register(lua::Binder& binder) {
  using F = TargetFollowWithTime;
  binder.Class<F, UpdateBehaviourAtEnable>("TargetFollowWithTime")
      .Method("InitializeControllList", &F::InitializeControllList)
      .Method("StartMove", &F::StartMove)
      .Method("StopMove", &F::StopMove)
      .Method("Move", &F::Move)
      .Method("ResizeControllList", &F::ResizeControllList)
      .Method("GetControllPointCount", &F::GetControllPointCount)
      .Method("GetControllPoint", &F::GetControllPoint)
      .Method("SetControllPoint", &F::SetControllPoint)
      .Method("GetFirstControllPoint", &F::GetFirstControllPoint)
      .Method("GetLastControllPoint", &F::GetLastControllPoint)
      .Method("SetFirstControllPoint", &F::SetFirstControllPoint)
      .Method("SetLastControllPoint", &F::SetLastControllPoint)
      .Method("SetFixedPosition", &F::SetFixedPosition)
      .Method("ResetFirstControllPoint", &F::ResetFirstControllPoint)
      .Variable("target", &F::target)
      .Variable("targetOffset", &F::targetOffset)
      .Variable("duration", &F::duration)
      .Variable("fixedPosition", &F::fixedPosition)
      .Variable("finishCallback", &F::finishCallback)
      .Variable("lerpType", &F::lerpType)
      .Variable("rotationType", &F::rotationType)
      .Variable("controlls", &F::controlls)
      .Variable("catmullAlpha", &F::catmullAlpha)
      .Variable("elapse", &F::elapse)
      .Variable("distanceErrorSq", &F::distanceErrorSq)
      .Getter("isFinished", &F::isFinished)
      .End();
}

void Quillon_MovementLerpTypeWrap::Register(lua::Binder& binder) {
  binder.Enum<MovementLerpType>("MovementLerpType");
}

void Quillon_MovementRotationTypeWrap::Register(lua::Binder& binder) {
  binder.Enum<MovementRotationType>("MovementRotationType");
}

void Quillon_TargetAttachWrap::Register(lua::Binder& binder) {
  using A = TargetAttach;
  binder.Class<A, UpdateBehaviourAtEnable>("TargetAttach")
      .Variable("target", &A::target)
      .Variable("targetOffset", &A::targetOffset)
      .Variable("disableRotation", &A::disableRotation)
      .Variable("keepDistance", &A::keepDistance)
      .Variable("superposition", &A::superposition)
      .Variable("lockOnGround", &A::lockOnGround)
      .End();
}

void Quillon_TargetLookAtWrap::Register(lua::Binder& binder) {
  using L = TargetLookAt;
  binder.Class<L, UpdateBehaviourAtEnable>("TargetLookAt")
      .Variable("target", &L::target)
      .Variable("rotationOffset", &L::rotationOffset)
      .Variable("lookAt", &L::lookAt)
      .Variable("freezeX", &L::freezeX)
      .Variable("freezeY", &L::freezeY)
      .Variable("freezeZ", &L::freezeZ)
      .End();
}

void Quillon_WaypointsUpdateWrap::Register(lua::Binder& binder) {
  using W = WaypointsUpdate;
  binder.Class<W, engine::Behaviour>("WaypointsUpdate")
      .Method("SetStartTransform", &W::SetStartTransform)
      .Method("SetEndTransform", &W::SetEndTransform)
      .Method("SetEndPosition", &W::SetEndPosition)
      .Method("GetEndPosition", &W::GetEndPosition)
      .Variable("isAutoFinding", &W::isAutoFinding)
      .Variable("count", &W::count)
      .Variable("height", &W::height)
      .Variable("distanceThreshold", &W::distanceThreshold)
      .Variable("enableSmoothLine", &W::enableSmoothLine)
      .Variable("splitLength", &W::splitLength)
      .Variable("terrainMask", &W::terrainMask)
      .End();
}

}  // namespace quillon
