#include "gameplay/GameplayTypes.h"

#include "gameplay/bullets/BulletAction.h"
#include "gameplay/followers/TargetAttach.h"
#include "gameplay/followers/TargetFollow.h"
#include "gameplay/followers/TargetFollowWithTime.h"
#include "gameplay/followers/TargetLookAt.h"
#include "gameplay/guides/WaypointsUpdate.h"
#include "gameplay/movement/FixedTransform.h"
#include "gameplay/movement/PlayerFrameMove.h"

namespace quillon {

void RegisterGameplayTypes() {
  TypeRegistry::Register<BulletAction, BulletEventAction, FixedTransform, PlayerFrameMove, TargetAttach,
                         TargetFollow, TargetFollowWithTime, TargetLookAt, WaypointsUpdate>();
  for (const TypeInfo* type : {&TypeOf<ValueChangeType>(), &TypeOf<ValueLerpType>(),
                               &TypeOf<MovementLerpType>(), &TypeOf<MovementRotationType>()}) {
    TypeRegistry::Add(*type);
  }
}

}  // namespace quillon
