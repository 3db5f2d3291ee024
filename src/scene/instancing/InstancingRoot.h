#pragma once
/// The merged drawing of every visible, unculled, still leaf group.

#include "base/OrderedSet.h"
#include "scene/instancing/InstancingGroup.h"

namespace quillon {

/// Rebuilds one group holding the instances of all its children, packed by mesh and material, whenever
/// the set of children or a member's state changes; never per frame. Owned by the scene manager. Main
/// thread.
class InstancingRoot final : public Extends<InstancingRoot, Object> {
 public:
  static const TypeInfo& StaticType();

  explicit InstancingRoot(Ref<InstancingConfig> config);

  Ref<InstancingConfig> config;
  /// The merge; it never fades.
  Ref<InstancingGroup> group;
  /// The groups of visible leaves that have units.
  OrderedSet<Ref<InstancingGroup>> children;
  bool isChildrenDirty = false;

  void AddChild(const Ref<InstancingGroup>& child);
  void RemoveChild(const Ref<InstancingGroup>& child);
  void ClearChildren();
  void MarkChildrenDirty() { isChildrenDirty = true; }
  int32_t GetChildrenCount() const { return static_cast<int32_t>(children.size()); }
  /// Re-merges when dirty, then draws the merge; nothing without instancing support.
  void Update(float deltaTime);
  void MergeChildren();
  /// Destroys the merge's units and forgets the children.
  void Destroy();
  void UpdateDebugData();
};

}  // namespace quillon
