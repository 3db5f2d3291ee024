#pragma once
/// One square of a scene quadtree: inner nodes hold up to four children, leaves hold the scene objects
/// and the instanced renderers that stand in them.

#include <array>
#include <vector>

#include "core/tools/RectInt.h"
#include "scene/geometry/BoundsFast.h"
#include "scene/instancing/InstancingGroup.h"

namespace quillon {

class SceneObject;
class SceneQuadTree;

/// Squares are integer centimetres on the x/z plane. A destroyed node is dropped: it forgets its tree,
/// content and children, and whatever still holds it (scene objects) finds it inert. Main thread.
class SceneQuadNode final : public Extends<SceneQuadNode, Object> {
 public:
  static const TypeInfo& StaticType();

  SceneQuadNode(SceneQuadTree& tree, RectInt rect, bool isLeaf, int32_t depth);
  ~SceneQuadNode() override;

  RectInt rect;
  bool isLeaf;
  int32_t depth;
  /// The leaf is within the radius of the target.
  bool visible = false;
  /// The leaf's instanced content is outside the camera frustum.
  bool isCulled = false;
  /// From the process-wide counter, starting at 1.
  int32_t id;

  static inline int32_t idCounter = 0;

  /// The child in slot i, or null.
  const Ref<SceneQuadNode>& GetChild(int i) const;
  void SetChild(int i, Ref<SceneQuadNode> node);
  bool hasChildren() const noexcept { return hasChildren_; }
  int32_t GetObjectCount() const noexcept { return static_cast<int32_t>(objects_.size()); }
  const std::vector<Ref<SceneObject>>& Objects() const noexcept { return objects_; }
  const Ref<InstancingGroup>& instancingGroup() const noexcept { return instancingGroup_; }
  bool IsDropped() const noexcept { return tree_ == nullptr; }

  void AddObject(const Ref<SceneObject>& sceneObject);
  /// Nothing on a dropped node.
  void RemoveObject(SceneObject& sceneObject);
  void AddInstancing(const Ref<engine::Renderer>& renderer);
  void SetVisible(bool visible);
  void SetCull(bool culled);
  void OnInstancingFadeFinish();
  /// The square in metres, y from -0.5 to 0.5, grown by the instanced content.
  BoundsFast GetBounds() const;
  /// Drops the group, every child and the object list, and the node itself.
  void Destroy();
  /// The same, keeping the node in its tree (the root's reset).
  void ClearContent();

 private:
  SceneQuadTree* tree_;
  bool hasChildren_ = false;
  std::array<Ref<SceneQuadNode>, 4> children_;
  std::vector<Ref<SceneObject>> objects_;
  Ref<InstancingGroup> instancingGroup_;
  /// Counts removals, so that a walk knows when its copy went stale.
  uint32_t removals_ = 0;
};

}  // namespace quillon
