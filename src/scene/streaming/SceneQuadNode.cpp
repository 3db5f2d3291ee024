/*
 * Keeps what stands in one square and passes changes of visibility on to it. The tree calls
 * SetVisible and SetCull; scene objects are counted up or down one by one, while instanced
 * renderers share a group that joins or leaves the manager's merge. Node and object refer to each
 * other, through the object list and the object's recorded nodes. Callbacks may change the node in
 * mid-walk, so the visible flag, the removal counter and the null tree pointer tell a running walk
 * what has changed.
 */
#include "scene/streaming/SceneQuadNode.h"

#include <algorithm>

#include "scene/streaming/SceneMgr.h"
#include "scene/streaming/SceneObject.h"
#include "scene/streaming/SceneQuadTree.h"
#include "scene/streaming/ScratchLists.h"

namespace quillon {

namespace {
ScratchLists<Ref<SceneObject>>& ObjectWalks() {
  static ScratchLists<Ref<SceneObject>> walks;
  return walks;
}
}  // namespace

const TypeInfo& SceneQuadNode::StaticType() {
  static const TypeInfo type = ClassBuilder<SceneQuadNode, Object>("Quillon.SceneQuadNode")
                                   .Field("rect", &SceneQuadNode::rect)
                                   .Field("isLeaf", &SceneQuadNode::isLeaf)
                                   .Field("depth", &SceneQuadNode::depth)
                                   .Field("visible", &SceneQuadNode::visible)
                                   .Field("isCulled", &SceneQuadNode::isCulled)
                                   .Field("id", &SceneQuadNode::id)
                                   .Build();
  return type;
}

SceneQuadNode::SceneQuadNode(SceneQuadTree& owner, RectInt square, bool leaf, int32_t nodeDepth)
    : rect(square), isLeaf(leaf), depth(nodeDepth), id(++idCounter), tree_(&owner) {}

SceneQuadNode::~SceneQuadNode() = default;

const Ref<SceneQuadNode>& SceneQuadNode::GetChild(int i) const {
  static const Ref<SceneQuadNode> none;
  return hasChildren_ ? children_.at(static_cast<size_t>(i)) : none;
}

void SceneQuadNode::SetChild(int i, Ref<SceneQuadNode> node) {
  hasChildren_ = true;
  children_.at(static_cast<size_t>(i)) = std::move(node);
}

void SceneQuadNode::AddObject(const Ref<SceneObject>& sceneObject) {
  if (IsDropped()) return;
  // Stored before it is counted, so that a callback run by the count can already remove it.
  objects_.push_back(sceneObject);
  sceneObject->RecordNode(Ref<SceneQuadNode>(this));
  if (visible) sceneObject->IncVisibleCount(+1);
}

void SceneQuadNode::RemoveObject(SceneObject& sceneObject) {
  if (IsDropped()) return;
  const auto found = std::find_if(objects_.begin(), objects_.end(),
                                  [&](const Ref<SceneObject>& held) { return held.Get() == &sceneObject; });
  if (found == objects_.end()) return;
  // Keeps the object alive past the erase, since its reaction and callback may run below.
  const Ref<SceneObject> removed = std::move(*found);
  objects_.erase(found);
  ++removals_;
  if (visible) removed->IncVisibleCount(-1);
}

void SceneQuadNode::AddInstancing(const Ref<engine::Renderer>& renderer) {
  if (IsDropped()) return;
  SceneMgr& manager = *tree_->sceneMgr;
  if (!instancingGroup_) {
    instancingGroup_ = MakeRef<InstancingGroup>(manager.instancingConfig);
    // The delegate is bound to this node; ClearContent empties the event so that a group let go
    // can't call back.
    instancingGroup_->fadeFinishEvent.Add(
        Delegate<void()>::Bind<&SceneQuadNode::OnInstancingFadeFinish>(Ref<SceneQuadNode>(this)));
  }
  instancingGroup_->AddRenderer(renderer);
  // A leaf already in view takes part in the merge at once; it missed its fade-in.
  if (visible && instancingGroup_->GetUnitCount() > 0) {
    manager.instancingRoot->AddChild(instancingGroup_);
    manager.instancingRoot->MarkChildrenDirty();
  }
}

void SceneQuadNode::SetVisible(bool show) {
  if (visible == show || IsDropped()) return;
  // Set before the walk: an object added by a callback is counted by AddObject from the new flag,
  // and as it isn't in the copy it isn't counted twice.
  visible = show;
  SceneMgr& manager = *tree_->sceneMgr;
  if (instancingGroup_ && instancingGroup_->GetUnitCount() > 0) {
    if (show) {
      manager.instancingRoot->AddChild(instancingGroup_);
    } else {
      manager.instancingRoot->RemoveChild(instancingGroup_);
    }
    if (!manager.IsInLowQuality()) instancingGroup_->PlayFadeAnimation(show);
  }
  // The objects' callbacks may remove objects, or empty the tree: walk a copy and stop once dropped.
  const Ref<SceneQuadNode> self(this);
  ScratchLists<Ref<SceneObject>>::Lease walk(ObjectWalks());
  walk->assign(objects_.begin(), objects_.end());
  const uint32_t removals = removals_;
  for (const Ref<SceneObject>& object : *walk) {
    if (IsDropped() || visible != show) return;
    // With A, B and C, if A's callback removes B the counter differs, so B isn't found and is
    // skipped while C is found and counted. Without removals the search is saved.
    const bool held = removals == removals_ || std::any_of(objects_.begin(), objects_.end(),
                                                           [&](const auto& kept) { return kept == object; });
    if (held) object->IncVisibleCount(show ? +1 : -1);
  }
}

void SceneQuadNode::SetCull(bool culled) {
  if (isCulled == culled || IsDropped()) return;
  isCulled = culled;
  if (!instancingGroup_) return;
  instancingGroup_->isCulled = culled;
  if (visible && instancingGroup_->GetUnitCount() > 0) tree_->sceneMgr->instancingRoot->MarkChildrenDirty();
}

void SceneQuadNode::OnInstancingFadeFinish() {
  // After a fade-out the group has already left the merge, so there is nothing to mark.
  if (visible && !IsDropped()) tree_->sceneMgr->instancingRoot->MarkChildrenDirty();
}

BoundsFast SceneQuadNode::GetBounds() const {
  BoundsFast box;
  // Centimetres to metres: an edge at 1024 becomes 10.24. The nominal height is 1 m around zero;
  // taller instanced content comes in through the group's bounds.
  box.min =
      engine::Vector3(static_cast<float>(rect.xMin) * 0.01f, -0.5f, static_cast<float>(rect.zMin) * 0.01f);
  box.max =
      engine::Vector3(static_cast<float>(rect.xMax) * 0.01f, 0.5f, static_cast<float>(rect.zMax) * 0.01f);
  if (instancingGroup_ && instancingGroup_->GetUnitCount() > 0) box.Encapsulate(instancingGroup_->bounds);
  return box;
}

void SceneQuadNode::ClearContent() {
  if (const Ref<InstancingGroup> group = std::exchange(instancingGroup_, nullptr)) {
    group->fadeFinishEvent.Clear();
    group->Destroy();
  }
  if (hasChildren_) {
    for (Ref<SceneQuadNode>& child : children_) {
      if (child) child->Destroy();
      child = nullptr;
    }
    hasChildren_ = false;
  }
  // Clearing runs no exit reactions and leaves the objects' visible counts as they are.
  objects_.clear();
  ++removals_;
}

void SceneQuadNode::Destroy() {
  ClearContent();
  // Marks the node as dropped, so a SetVisible walk still running on it stops at the next object,
  // and later calls from objects do nothing.
  tree_ = nullptr;
}

}  // namespace quillon
