#pragma once
/// One level-of-detail quadtree of the scene manager: where content stands, and which leaves lie within
/// the tree's radius of the target.

#include <cstdint>

#include "base/OrderedSet.h"
#include "platform/engine/math/Vector3.h"
#include "scene/geometry/Frustum.h"
#include "scene/streaming/SceneQuadNode.h"

namespace quillon {

class SceneMgr;

/// Tree parameters in metres.
struct SceneQuadTreeCreateConfig {
  /// Side of the square world.
  float maxWorldSize = 10000;
  /// Largest leaf side.
  float chunkSize = 32;
  /// Half-side of the square queried around the target.
  float visibleRadius = 60;
};

const TypeInfo& DescribeType(TypeTag<SceneQuadTreeCreateConfig>);

/// Nodes exist only where content was inserted. Owned by its manager, which outlives it. Main thread.
class SceneQuadTree final : public Extends<SceneQuadTree, Object> {
 public:
  static const TypeInfo& StaticType();

  SceneQuadTree(SceneMgr& manager, const SceneQuadTreeCreateConfig& config);
  ~SceneQuadTree() override;

  SceneMgr* sceneMgr;
  /// Over the whole world square; never a leaf.
  Ref<SceneQuadNode> root;
  /// cm: a node whose side is at most this is a leaf.
  int32_t chunkSize;
  /// cm, a power of two.
  int32_t maxWorldSize;
  /// Metres, before the manager's scale.
  float visibleRadius;
  /// The next update re-queries whatever the target did.
  bool isDirty = true;
  engine::Vector3 lastTargetPosition;

  const OrderedSet<SceneQuadNode*>& VisibleNodes() const noexcept { return visibleNodes_; }

  void AddObject(const Ref<SceneObject>& sceneObject);
  /// Re-queries the leaves around the target when dirty, forced or moved far enough, and shows and hides
  /// the leaves that changed.
  void Update(bool force);
  void UpdateCameraCulling(Frustum& frustum);
  /// Empties the tree; the root stays.
  void Destroy();
  /// The leaf holding a world position; positions outside the world land in the edge leaf on their side.
  Ref<SceneQuadNode> QueryNode(engine::Vector3 position, bool createIfMissing);
  /// The leaves overlapping a rectangle in metres (x, z, width, depth); edges that only touch do not count.
  void QueryNodes(float x, float z, float width, float depth, OrderedSet<SceneQuadNode*>& result,
                  bool createIfMissing);
  Ref<SceneQuadNode> CreateNode(SceneQuadNode& parent, int index, RectInt rect);

  /// Metres to centimetres, cut toward zero and saturated.
  static int32_t ToCentimetres(float metres);

 private:
  void AddInstancing(const Ref<engine::Renderer>& renderer, const SceneObject& sceneObject);
  void AddSceneObject(const Ref<SceneObject>& sceneObject);
  void AddChildren(const Ref<engine::Transform>& transform, const SceneObject& parent);
  void TryAddChild(const Ref<engine::Transform>& child, const SceneObject& parent);

  OrderedSet<SceneQuadNode*> visibleNodes_;
  OrderedSet<SceneQuadNode*> tempNodes_;
  std::vector<SceneQuadNode*> stack_;
  /// Counts Destroy calls, so that a walk notices the tree was emptied under it.
  uint64_t generation_ = 0;
};

}  // namespace quillon
