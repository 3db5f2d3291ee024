#include "gameplay/GameplayTypes.h"

#include "gameplay/bullets/BulletAction.h"
#include "gameplay/camera/CameraAnimation.h"
#include "gameplay/camera/LookAtCamera.h"
#include "gameplay/camera/SetCameraFov.h"
#include "gameplay/followers/TargetAttach.h"
#include "gameplay/followers/TargetFollow.h"
#include "gameplay/followers/TargetFollowWithTime.h"
#include "gameplay/followers/TargetLookAt.h"
#include "gameplay/guides/WaypointsUpdate.h"
#include "gameplay/models/BonePointShow.h"
#include "gameplay/models/ModelAssemble.h"
#include "gameplay/models/SpringBone.h"
#include "gameplay/movement/FixedTransform.h"
#include "gameplay/movement/PlayerFrameMove.h"
#include "gameplay/preview/CameraEditorMode.h"
#include "gameplay/preview/PlayerEditorMode.h"
#include "gameplay/preview/ThirdPersonController.h"
#include "gameplay/skills/SkillCDTimer.h"
#include "gameplay/skills/SkillIndicatorFan.h"
#include "gameplay/skills/SkillIndicatorLine.h"
#include "gameplay/skills/SkillShortcutKey.h"

namespace quillon {

void RegisterGameplayTypes() {
  TypeRegistry::Register<BulletAction, BulletEventAction, FixedTransform, PlayerFrameMove, TargetAttach,
                         TargetFollow, TargetFollowWithTime, TargetLookAt, WaypointsUpdate>();
  for (const TypeInfo* type : {&TypeOf<ValueChangeType>(), &TypeOf<ValueLerpType>(),
                               &TypeOf<MovementLerpType>(), &TypeOf<MovementRotationType>()}) {
    TypeRegistry::Add(*type);
  }
  TypeRegistry::Register<CameraAnimation, SetCameraFov, LookAtCamera, CameraEditorMode, PlayerEditorMode,
                         ThirdPersonController, ModelJoint, ModelHung, ModelAssemble, BonePointShow,
                         SpringBone, SpringBoneCollider, SkillJoystick, SkillCDTimer, SkillIndicatorFan,
                         SkillIndicatorLine, SkillShortcutKey>();
  for (const TypeInfo* type :
       {&TypeOf<ShortcutKeyType>(), &TypeOf<SpringBone::FreezeAxis>(),
        &TypeOf<SpringBoneCollider::Direction>(), &TypeOf<SpringBoneCollider::Bound>()}) {
    TypeRegistry::Add(*type);
  }
}

}  // namespace quillon
