#include "scene/SceneTypes.h"

#include "scene/instancing/InstanceDrawMgr.h"
#include "scene/instancing/InstancingBehaviour.h"
#include "scene/quality/QualityAdapter.h"
#include "scene/streaming/DistanceLOD.h"
#include "scene/streaming/GridLodManager.h"
#include "scene/streaming/SceneMgr.h"
#include "scene/streaming/SceneObject.h"
#include "scene/utility/ParticleInfo.h"

namespace quillon {

void RegisterSceneTypes() {
  TypeRegistry::Register<SceneMgr, SceneObject, GridLodManager, GridInfo, DistanceLOD, InstancingConfig,
                         InstancingBehaviour, Vegetations, InstanceDraw, InstanceDrawMgr, QualityAdapter,
                         ParticleInfo>();
  for (const TypeInfo* type : {&TypeOf<SceneLODLevel>(), &TypeOf<SceneLODExpressType>(),
                               &TypeOf<SceneQuadTreeCreateConfig>(), &TypeOf<BoundsFast>()}) {
    TypeRegistry::Add(*type);
  }
}

}  // namespace quillon
