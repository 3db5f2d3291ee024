/*
 * Hands the scene module's types to the type registry in a single function that keeps no state of
 * its own. Component classes go in through the variadic Register, while four further types go in
 * one at a time through Add, using the TypeInfo that TypeOf yields. A component's registered name
 * and fields are set in its own StaticType, as in CheckScene, so changing those needs no edit
 * here.
 */
#include "scene/SceneTypes.h"
#include "scene/checks/CheckScene.h"
#include "scene/checks/ColliderFilter.h"
#include "scene/effects/Edge.h"
#include "scene/effects/FilterLight.h"
#include "scene/effects/ModelClipEffect.h"
#include "scene/effects/ReflectionLight.h"
#include "scene/effects/SkyboxChange.h"
#include "scene/effects/TrailBugFix.h"
#include "scene/effects/UVScroll.h"
#include "scene/grading/TonemappingColorGrading.h"
#include "scene/instancing/InstanceDrawMgr.h"
#include "scene/instancing/InstancingBehaviour.h"
#include "scene/materials/AnimateAlpha.h"
#include "scene/materials/AnimateAlphaOld.h"
#include "scene/materials/MaterialBlockBehaviour.h"
#include "scene/materials/OutlineEffect.h"
#include "scene/materials/RenderMaterialInfo.h"
#include "scene/materials/ShaderEffect.h"
#include "scene/materials/ShaderReplace.h"
#include "scene/meshes/DecalEffect.h"
#include "scene/meshes/MeshCombineComponent.h"
#include "scene/quality/QualityAdapter.h"
#include "scene/settings/MiscSerializer.h"
#include "scene/settings/PrefabLightMapData.h"
#include "scene/settings/PrefabRenderSettingsData.h"
#include "scene/settings/StageObj.h"
#include "scene/shadows/ProjectorShadow.h"
#include "scene/shadows/ShadowDistanceAdapter.h"
#include "scene/shadows/ShadowLight.h"
#include "scene/shadows/ShadowObj.h"
#include "scene/shadows/ShadowObjMgr.h"
#include "scene/streaming/DistanceLOD.h"
#include "scene/streaming/GridLodManager.h"
#include "scene/streaming/SceneMgr.h"
#include "scene/streaming/SceneObject.h"
#include "scene/utility/ParticleInfo.h"

namespace quillon {

void RegisterSceneTypes() {
  // A new component has to be named in one of these two lists and its header included above. The
  // lists are template arguments, so a misspelt or undeclared type stops the build instead of
  // surfacing at start-up.
  TypeRegistry::Register<SceneMgr, SceneObject, GridLodManager, GridInfo, DistanceLOD, InstancingConfig,
                         InstancingBehaviour, Vegetations, InstanceDraw, InstanceDrawMgr, QualityAdapter,
                         ParticleInfo>();
  TypeRegistry::Register<ShadowObjMgr, ShadowObj, ShadowLight, ShadowDistanceAdapter, ProjectorShadow,
                         TonemappingColorGrading, PrefabLightMapData, PrefabRenderSettingsData,
                         MiscSerializerObject, StageObj, RenderMaterialInfo, ShaderReplace, OutlineEffect,
                         ShaderEffect, AnimateAlpha, AnimateAlphaOld, MaterialBlockBehaviour, SkyboxChange,
                         UVScroll, FilterLight, ReflectionLight, TrailBugFix, ModelClipEffect, Edge,
                         MeshCombineComponent, DecalEffect, CheckScene, ColliderFilter>();
  // The list holds pointers because an initializer list cannot hold references; TypeOf must
  // therefore give an lvalue whose address can be taken.
  for (const TypeInfo* type : {&TypeOf<SceneLODLevel>(), &TypeOf<SceneLODExpressType>(),
                               &TypeOf<SceneQuadTreeCreateConfig>(), &TypeOf<BoundsFast>()}) {
    TypeRegistry::Add(*type);
  }
}

}  // namespace quillon
