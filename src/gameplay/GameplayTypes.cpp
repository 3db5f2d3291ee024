/*
 * Enters the gameplay components and their enums into the type registry in one explicit start-up
 * call. Component classes go to TypeRegistry::Register as template arguments, while the enums and
 * nested types are fetched as descriptions through TypeOf and handed to TypeRegistry::Add one by
 * one. The function keeps no state of its own, as the result lives in the registry. Nothing here
 * discovers types by itself, so a new component needs both its include and an entry in one of the
 * lists.
 */
#include "gameplay/GameplayTypes.h"
#include "gameplay/actions/ActionAccelerate.h"
#include "gameplay/actions/ActionParabola.h"
#include "gameplay/actions/ActionProgressTo.h"
#include "gameplay/actions/LaserUpdate.h"
#include "gameplay/animation/AnimationEventListener.h"
#include "gameplay/animation/AnimationFinishCallback.h"
#include "gameplay/animation/AnimatorEvent.h"
#include "gameplay/animation/AnyStateInterruption.h"
#include "gameplay/animation/AvatarAnimation.h"
#include "gameplay/animation/DisableAnimatorLayer.h"
#include "gameplay/animation/StateShowObject.h"
#include "gameplay/animation/SyncAnimatorState.h"
#include "gameplay/animation/WeaponSwitch.h"
#include "gameplay/bullets/BulletAction.h"
#include "gameplay/camera/CameraAnimation.h"
#include "gameplay/camera/CameraFollow.h"
#include "gameplay/camera/LookAtCamera.h"
#include "gameplay/camera/SetCameraFov.h"
#include "gameplay/effects/ParticleSystemAutoDestroy.h"
#include "gameplay/effects/ShakeEffect.h"
#include "gameplay/effects/ShieldFollow.h"
#include "gameplay/entities/EntityInfo.h"
#include "gameplay/entities/FootstepBox.h"
#include "gameplay/entities/GameBehaviour.h"
#include "gameplay/followers/TargetAttach.h"
#include "gameplay/followers/TargetFollow.h"
#include "gameplay/followers/TargetFollowWithTime.h"
#include "gameplay/followers/TargetLookAt.h"
#include "gameplay/guides/WaypointsUpdate.h"
#include "gameplay/labels/BloodLabelFollow.h"
#include "gameplay/labels/TargetIndicator.h"
#include "gameplay/models/BonePointShow.h"
#include "gameplay/models/ModelAssemble.h"
#include "gameplay/models/SpringBone.h"
#include "gameplay/movement/CheckInAir.h"
#include "gameplay/movement/FixedTransform.h"
#include "gameplay/movement/JumpController.h"
#include "gameplay/movement/PlayerFrameMove.h"
#include "gameplay/movement/PlayerMovement.h"
#include "gameplay/movement/PlayerMovementRealtime.h"
#include "gameplay/preview/CameraEditorMode.h"
#include "gameplay/preview/PlayerEditorMode.h"
#include "gameplay/preview/ThirdPersonController.h"
#include "gameplay/skills/SkillCDTimer.h"
#include "gameplay/skills/SkillIndicatorFan.h"
#include "gameplay/skills/SkillIndicatorLine.h"
#include "gameplay/skills/SkillShortcutKey.h"
#include "gameplay/sync/SyncAvtarTransform.h"
#include "gameplay/sync/SyncMotion.h"
#include "gameplay/sync/SyncTransform.h"
#include "gameplay/tweens/TweenMaterialProperty.h"

namespace quillon {

// The registered name can differ from the class identifier: AnimationEventListener describes
// itself as "Quillon.AnimationEventListener". Look at the StaticType of a class before relying on
// its name in data.
void RegisterGameplayTypes() {
  // The classes are template arguments, so a removed or renamed one breaks the build here instead
  // of silently dropping out of the registry.
  TypeRegistry::Register<CameraFollow, PlayerMovementRealtime, PlayerMovement, CheckInAir, JumpController,
                         SyncAvtarTransform, SyncAvtarTransformLerp, SyncTransform, SyncMotion>();
  TypeRegistry::Register<BulletAction, BulletEventAction, FixedTransform, PlayerFrameMove, TargetAttach,
                         TargetFollow, TargetFollowWithTime, TargetLookAt, WaypointsUpdate>();
  // An initializer list cannot hold references, so it holds the addresses of the descriptions and
  // the loop dereferences them; no TypeInfo is copied by the list.
  for (const TypeInfo* type : {&TypeOf<ValueChangeType>(), &TypeOf<ValueLerpType>(),
                               &TypeOf<MovementLerpType>(), &TypeOf<MovementRotationType>()}) {
    TypeRegistry::Add(*type);
  }
  TypeRegistry::Register<CameraAnimation, SetCameraFov, LookAtCamera, CameraEditorMode, PlayerEditorMode,
                         ThirdPersonController, ModelJoint, ModelHung, ModelAssemble, BonePointShow,
                         SpringBone, SpringBoneCollider, SkillJoystick, SkillCDTimer, SkillIndicatorFan,
                         SkillIndicatorLine, SkillShortcutKey>();
  // Nested types get entries of their own, apart from SpringBone and SpringBoneCollider in the
  // call above.
  for (const TypeInfo* type :
       {&TypeOf<ShortcutKeyType>(), &TypeOf<SpringBone::FreezeAxis>(),
        &TypeOf<SpringBoneCollider::Direction>(), &TypeOf<SpringBoneCollider::Bound>()}) {
    TypeRegistry::Add(*type);
  }
  // AngleAccelerate and EffectParabola come in with the headers of ActionAccelerate and
  // ActionParabola; a header may declare several components, and each one needs its own entry. The
  // shared base Acceleration has none, because its fields are described by the classes that
  // inherit it.
  TypeRegistry::Register<EntityBehaviour, EntityInfo, GameBehaviour, FootstepBox, ShakeEffect, ShieldFollow,
                         ParticleSystemAutoDestroy, TweenerBase, TweenMaterialProperty, ActionAccelerate,
                         AngleAccelerate, ActionParabola, EffectParabola, ActionProgressTo, LaserUpdate,
                         TargetIndicator, BloodLabelFollow, AnimationEventListener, AnimationFinishCallback,
                         AnimationEvent>();
  // AnimatorEvent and AvatarAnimationEvent here and AnimationEvent in the call above are three
  // separate classes, easily mistaken for one another.
  TypeRegistry::Register<AvatarAnimation, AvatarAnimationEvent, WeaponSwitch, AnimatorEvent, StateShowObject,
                         AnyStateInterruption, SyncAnimatorState, DisableAnimatorLayer>();
  // TweenerBase::Direction and SpringBoneCollider::Direction are different types with the same
  // short name, so the qualifier matters.
  for (const TypeInfo* type : {&TypeOf<EntityCamp>(), &TypeOf<TweenerBase::Method>(),
                               &TypeOf<TweenerBase::Style>(), &TypeOf<TweenerBase::Direction>()}) {
    TypeRegistry::Add(*type);
  }
}

}  // namespace quillon
