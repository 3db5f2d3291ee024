#pragma once
/// The engine component that streams the world around one moving point through three level-of-detail
/// quadtrees, culls their instanced content and draws it merged.

#include <vector>

#include "core/loop/UpdateBehaviour.h"
#include "platform/engine/render/camera/Camera.h"
#include "scene/geometry/Frustum.h"
#include "scene/instancing/InstancingRoot.h"
#include "scene/streaming/SceneQuadTree.h"

namespace quillon {

class SceneObject;

/// Runs in LateUpdate, after the game logic. Follows the root runtime object's target, scale and scene
/// unloads when there is one. Main thread.
class SceneMgr final : public Extends<SceneMgr, UpdateBehaviourAtEnable> {
 public:
  static const TypeInfo& StaticType();

  SceneMgr();

  /// The registered manager, made on an object kept across scenes when there is none.
  static Ref<SceneMgr> instance();
  /// The registered manager or null, without making one.
  static Ref<SceneMgr> Current();

  /// One per level; index = the level's value.
  std::vector<Ref<SceneQuadTree>> trees;
  std::vector<SceneQuadTreeCreateConfig> configs;
  /// Multiplies every tree's radius; the root runtime object's value wins while it exists.
  float lodScale = 1;
  Ref<engine::Transform> target;
  Ref<engine::Camera> mainCamera;
  /// Metres the target must move before a tree queries again.
  float minCheckDistance = 2;
  /// Metres: objects whose largest box side exceeds this go into every leaf they overlap.
  float smallObjectSize = 1;
  Ref<InstancingConfig> instancingConfig;
  Ref<InstancingRoot> instancingRoot;
  /// Template of the dissolve reaction; while null nothing dissolves.
  Ref<engine::Material> dissolveMaterial;
  bool enableCulling = true;
  /// Quality levels below it count as low quality.
  int32_t lowQualityThreshold = 2;
  bool debug = false;
  int32_t treeIndexForGizmo = 0;
  bool drawNode = false;
  int32_t drawOnlyDepth = -1;
  int32_t nodeCount = 0;
  int32_t leafCount = 0;
  int32_t visibleLeafCount = 0;
  int32_t objectCount = 0;
  int32_t visibleObjectCount = 0;
  bool addAllRenderer = false;
  Ref<Frustum> frustum;

  /// Registers an object once, in the tree of its level; an object outside the levels stays handled.
  void AddObject(const Ref<SceneObject>& sceneObject);
  void RemoveObject(const Ref<SceneObject>& sceneObject);
  /// Empties the trees and the merge and forgets the target; nothing streams until one is set again.
  void Clear();
  bool IsInLowQuality() const;
  void OnTargetChange();
  void OnSceneUnload() { Clear(); }
  void UpdateDebugData();
  void OnUpdate(float deltaTime) override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  void OnDestroyed() override;

 private:
  void InitConfigs();
  void Init();
  void Unsubscribe();

  bool subscribed_ = false;
};

}  // namespace quillon
