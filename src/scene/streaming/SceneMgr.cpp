/*
 * Owns the streaming state and drives it from OnUpdate. Awake registers the manager and builds one
 * quadtree per config plus the instancing merge; Start then subscribes to the runtime object and
 * settles the camera and target. Scene objects enter through AddObject, which picks the tree by
 * level. In OnUpdate the target first decides which leaves are visible, the frustum then culls
 * those leaves, and the merge runs last on the result. A null target stops all of this, and Clear
 * uses that to halt streaming.
 */
#include "scene/streaming/SceneMgr.h"

#include "core/loop/GameLoopBehaviour.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/object/GameObject.h"
#include "runtime/root/GameRuntime.h"
#include "scene/instancing/InstancingBatchDataCache.h"
#include "scene/streaming/SceneDebugCounts.h"
#include "scene/streaming/SceneObject.h"
#include "scene/utility/ShaderProperty.h"

namespace quillon {

namespace {
// Weak, so registration doesn't keep the manager alive; once it is gone Lock gives null and the
// next Awake can register.
WeakRef<SceneMgr>& Registered() {
  static WeakRef<SceneMgr> registered;
  return registered;
}
}  // namespace

const TypeInfo& SceneMgr::StaticType() {
  static const TypeInfo type =
      ClassBuilder<SceneMgr, UpdateBehaviourAtEnable>("Quillon.SceneMgr")
          .Field("configs", &SceneMgr::configs, FieldFlags::SerializeField)
          .Field("lodScale", &SceneMgr::lodScale)
          .Field("minCheckDistance", &SceneMgr::minCheckDistance)
          .Field("smallObjectSize", &SceneMgr::smallObjectSize)
          .Field("instancingConfig", &SceneMgr::instancingConfig, FieldFlags::SerializeField)
          .Field("dissolveMaterial", &SceneMgr::dissolveMaterial)
          .Field("enableCulling", &SceneMgr::enableCulling)
          .Field("lowQualityThreshold", &SceneMgr::lowQualityThreshold)
          .Field("debug", &SceneMgr::debug)
          .Field("drawNode", &SceneMgr::drawNode)
          .Field("drawOnlyDepth", &SceneMgr::drawOnlyDepth)
          .Build();
  return type;
}

SceneMgr::SceneMgr() { updateQueue = UpdateQueue::LateUpdate; }

Ref<SceneMgr> SceneMgr::Current() { return Registered().Lock(); }

Ref<SceneMgr> SceneMgr::instance() {
  if (Ref<SceneMgr> current = Current()) return current;
  const Ref<engine::GameObject> object = engine::GameObject::Create("SceneMgr");
  engine::EngineObject::DontDestroyOnLoad(object);
  object->AddComponent<SceneMgr>();
  return Current();
}

void SceneMgr::Awake() {
  updateQueue = UpdateQueue::LateUpdate;
  if (!Current()) Registered() = Ref<SceneMgr>(this);
  frustum = MakeRef<Frustum>();
  GameLoopBehaviour::Init();
  ShaderProperty::Init();
  Init();
  UpdateBehaviourAtEnable::Awake();
}

void SceneMgr::InitConfigs() {
  // Order matters: the index is the level's value, so Low gets 16 m chunks and a 30 m radius. The
  // world rounds up to 1048576 cm, which halves down to 1024 cm leaves under the 1600 cm chunk
  // limit.
  configs = {SceneQuadTreeCreateConfig{10000, 16, 30}, SceneQuadTreeCreateConfig{10000, 64, 100},
             SceneQuadTreeCreateConfig{10000, 128, 200}};
}

void SceneMgr::Init() {
  if (configs.empty()) InitConfigs();
  trees.clear();
  for (const SceneQuadTreeCreateConfig& config : configs)
    trees.push_back(MakeRef<SceneQuadTree>(*this, config));
  if (!instancingConfig) instancingConfig = MakeRef<InstancingConfig>();
  instancingConfig->isGPUInstancingSupported = engine::Device::Facts().supportsInstancing;
  instancingRoot = MakeRef<InstancingRoot>(instancingConfig);
  InstancingBatchDataCache::Reserve(10);
}

void SceneMgr::Start() {
  if (const Ref<GameRuntime> runtime = GameRuntime::instance()) {
    runtime->targetChangeEvent.Add(Delegate<void()>::Bind<&SceneMgr::OnTargetChange>(Ref<SceneMgr>(this)));
    runtime->sceneUnloadEvent.Add(Delegate<void()>::Bind<&SceneMgr::OnSceneUnload>(Ref<SceneMgr>(this)));
    subscribed_ = true;
    // Called by hand because the target may have been set before the subscription; it overwrites
    // target, so the camera fallback has to come after.
    OnTargetChange();
    mainCamera = runtime->mainCamera;
  }
  if (!mainCamera) mainCamera = engine::Camera::Main();
  if (!target && mainCamera) target = mainCamera->GetTransform();
}

void SceneMgr::AddObject(const Ref<SceneObject>& sceneObject) {
  if (!sceneObject || sceneObject->isHandled) return;
  // Set before the level check, so an object at NoLOD (-1) or beyond the last tree is refused once
  // and not tried again. RemoveObject doesn't reset it.
  sceneObject->isHandled = true;
  const auto level = static_cast<int32_t>(sceneObject->lodLevel);
  if (level >= 0 && level < static_cast<int32_t>(trees.size()))
    trees[static_cast<size_t>(level)]->AddObject(sceneObject);
}

void SceneMgr::RemoveObject(const Ref<SceneObject>& sceneObject) {
  if (sceneObject) sceneObject->RemoveSelfFromTree();
}

void SceneMgr::Clear() {
  for (const Ref<SceneQuadTree>& tree : trees) tree->Destroy();
  if (instancingRoot) instancingRoot->Destroy();
  target = nullptr;
  if (instancingConfig) instancingConfig->target = nullptr;
  // OnUpdate returns early without a target, so the counts are refreshed now or they would keep
  // showing the old content.
  if (debug) {
    UpdateDebugData();
    if (instancingRoot) instancingRoot->UpdateDebugData();
  }
}

bool SceneMgr::IsInLowQuality() const {
  const Ref<GameRuntime> runtime = GameRuntime::instance();
  // With the default threshold of 2, levels 0 and 1 are low; without a runtime object the answer
  // is false.
  return runtime && runtime->qualityLevel < lowQualityThreshold;
}

void SceneMgr::OnTargetChange() {
  const Ref<GameRuntime> runtime = GameRuntime::instance();
  target = runtime ? runtime->target : nullptr;
  instancingConfig->target = target;
}

void SceneMgr::UpdateDebugData() {
  nodeCount = leafCount = visibleLeafCount = objectCount = visibleObjectCount = 0;
  for (const Ref<SceneQuadTree>& tree : trees) {
    const SceneDebugCounts counts = SceneDebugCounts::Of(*tree->root);
    nodeCount += counts.nodes;
    leafCount += counts.leaves;
    visibleLeafCount += counts.visibleLeaves;
    objectCount += counts.objects;
    visibleObjectCount += counts.visibleObjects;
  }
}

void SceneMgr::OnUpdate(float deltaTime) {
  if (!target) return;
  instancingConfig->target = target;
  bool forced = false;
  // A new scale changes the radius while the target may stand still, so the trees must skip their
  // distance check.
  if (const Ref<GameRuntime> runtime = GameRuntime::instance(); runtime && runtime->lodScale != lodScale) {
    lodScale = runtime->lodScale;
    forced = true;
  }
  // A tree's leaves may call into scripts that clear the manager; stop once the target is gone.
  for (size_t i = 0; i < trees.size() && target; ++i) trees[i]->Update(forced);
  if (!target) return;
  if (enableCulling && mainCamera) {
    frustum->Init(*mainCamera);
    for (const Ref<SceneQuadTree>& tree : trees) tree->UpdateCameraCulling(*frustum);
  }
  if (debug) UpdateDebugData();
  instancingRoot->Update(deltaTime);
}

void SceneMgr::Unsubscribe() {
  if (!subscribed_) return;
  // Cleared first: OnDestroy and OnDestroyed both come through, and the second call must do
  // nothing.
  subscribed_ = false;
  if (const Ref<GameRuntime> runtime = GameRuntime::instance()) {
    runtime->targetChangeEvent.Remove(Delegate<void()>::Bind<&SceneMgr::OnTargetChange>(Ref<SceneMgr>(this)));
    runtime->sceneUnloadEvent.Remove(Delegate<void()>::Bind<&SceneMgr::OnSceneUnload>(Ref<SceneMgr>(this)));
  }
}

void SceneMgr::OnDestroy() {
  UpdateBehaviourAtEnable::OnDestroy();
  Unsubscribe();
  Clear();
}

void SceneMgr::OnDestroyed() {
  Unsubscribe();
  // May run a second time, or on a manager that never woke, so Clear copes with empty trees and
  // null pointers.
  Clear();
  UpdateBehaviourAtEnable::OnDestroyed();
}

}  // namespace quillon
