/*
 * Sorts scene content into square leaves and keeps the set of leaves near the target. AddObject
 * files an object, and if asked its children, into leaves made on demand; a new node marks the
 * tree dirty. Update queries the square around the target, compares the result with the previous
 * set, and shows or hides leaves, whose objects may call scripts. The node sets hold raw pointers
 * that the root keeps alive, so Destroy empties them before the nodes go and raises the generation
 * to stop an Update in progress.
 */
#include "scene/streaming/SceneQuadTree.h"

#include <bit>

#include "base/Numbers.h"
#include "core/extensions/TransformExtension.h"
#include "platform/engine/object/GameObject.h"
#include "scene/streaming/SceneMgr.h"
#include "scene/streaming/SceneObject.h"
#include "scene/streaming/ScratchLists.h"

namespace quillon {

using engine::Vector3;

namespace {
ScratchLists<Ref<SceneQuadNode>>& NodeWalks() {
  static ScratchLists<Ref<SceneQuadNode>> walks;
  return walks;
}

/// Quadrant of a point in a square: bit 0 for the high x half, bit 1 for the high z half.
int QuadrantOf(const RectInt& rect, int32_t x, int32_t z) {
  // A point on the centre line goes to the high side: with the centre at 0, x 0 and z -5 give 1, x
  // 0 and z 0 give 3.
  return (x >= rect.centerX() ? 1 : 0) | (z >= rect.centerZ() ? 2 : 0);
}

RectInt ChildRect(const RectInt& parent, int index) {
  // The bits match QuadrantOf: index 2 of -1024..1024 gives x -1024..0 and z 0..1024. Halving
  // leaves no remainder because the world size is a power of two.
  const int32_t half = (parent.xMax - parent.xMin) >> 1;
  RectInt child;
  child.xMin = parent.xMin + half * (index & 1);
  child.zMin = parent.zMin + half * ((index >> 1) & 1);
  child.xMax = child.xMin + half;
  child.zMax = child.zMin + half;
  return child;
}

bool Overlaps(const RectInt& node, const RectInt& q) {
  // Touching edges don't count: 0..1024 and 1024..2000 are apart. A zero-width query at 500 still
  // hits 0..1024, but one at 1024 hits neither neighbour.
  return node.zMin < q.zMax && node.xMin < q.xMax && node.xMax > q.xMin && node.zMax > q.zMin;
}
}  // namespace

const TypeInfo& DescribeType(TypeTag<SceneQuadTreeCreateConfig>) {
  static const TypeInfo type = StructBuilder<SceneQuadTreeCreateConfig>("Quillon.SceneQuadTreeCreateConfig")
                                   .Field("maxWorldSize", &SceneQuadTreeCreateConfig::maxWorldSize)
                                   .Field("chunkSize", &SceneQuadTreeCreateConfig::chunkSize)
                                   .Field("visibleRadius", &SceneQuadTreeCreateConfig::visibleRadius)
                                   .Build();
  return type;
}

const TypeInfo& SceneQuadTree::StaticType() {
  static const TypeInfo type = ClassBuilder<SceneQuadTree, Object>("Quillon.SceneQuadTree")
                                   .Field("root", &SceneQuadTree::root)
                                   .Field("chunkSize", &SceneQuadTree::chunkSize)
                                   .Field("maxWorldSize", &SceneQuadTree::maxWorldSize)
                                   .Field("visibleRadius", &SceneQuadTree::visibleRadius)
                                   .Field("isDirty", &SceneQuadTree::isDirty)
                                   .Build();
  return type;
}

int32_t SceneQuadTree::ToCentimetres(float metres) {
  // The product in single precision, as positions are: 10.24 m is the 1024 cm border, not 1023 cm.
  return SaturatingCast<int32_t>(static_cast<double>(metres * 100.0f));
}

// The world size becomes a power of two: 10000 m is 1000000 cm and rounds up to 1048576. The clamp
// to 2^30 keeps the rounded value within int32_t.
SceneQuadTree::SceneQuadTree(SceneMgr& manager, const SceneQuadTreeCreateConfig& config)
    : sceneMgr(&manager),
      chunkSize(ToCentimetres(config.chunkSize)),
      maxWorldSize(static_cast<int32_t>(
          std::bit_ceil(static_cast<uint32_t>(std::clamp(ToCentimetres(config.maxWorldSize), 1, 1 << 30))))),
      visibleRadius(config.visibleRadius) {
  const int32_t min = -(maxWorldSize >> 1);
  root = MakeRef<SceneQuadNode>(*this, RectInt(min, min, maxWorldSize, maxWorldSize), false, 0);
}

SceneQuadTree::~SceneQuadTree() {
  Destroy();
  // Destroy keeps the root, so it is dropped separately; a reference held elsewhere must not reach
  // the dead tree.
  root->Destroy();
}

Ref<SceneQuadNode> SceneQuadTree::CreateNode(SceneQuadNode& parent, int index, RectInt rect) {
  const bool leaf = chunkSize >= rect.width();
  auto node = MakeRef<SceneQuadNode>(*this, rect, leaf, parent.depth + 1);
  parent.SetChild(index, node);
  // The new node may lie within range of a target that doesn't move, so the next Update has to
  // query.
  isDirty = true;
  return node;
}

Ref<SceneQuadNode> SceneQuadTree::QueryNode(Vector3 position, bool createIfMissing) {
  const int32_t x = ToCentimetres(position.x);
  const int32_t z = ToCentimetres(position.z);
  Ref<SceneQuadNode> node = root;
  // Outside the world the same side wins at each level, so such a position ends in a leaf on the
  // border. Null comes back only when a node is missing and none may be made.
  while (!node->isLeaf) {
    const int index = QuadrantOf(node->rect, x, z);
    Ref<SceneQuadNode> child = node->GetChild(index);
    if (!child) {
      if (!createIfMissing) return nullptr;
      child = CreateNode(*node, index, ChildRect(node->rect, index));
    }
    node = std::move(child);
  }
  return node;
}

void SceneQuadTree::QueryNodes(float x, float z, float width, float depth, OrderedSet<SceneQuadNode*>& result,
                               bool createIfMissing) {
  result.clear();
  RectInt query;
  query.xMin = ToCentimetres(x);
  query.zMin = ToCentimetres(z);
  query.xMax = ToCentimetres(x + width);
  query.zMax = ToCentimetres(z + depth);
  stack_.clear();
  stack_.push_back(root.Get());
  while (!stack_.empty()) {
    SceneQuadNode* node = stack_.back();
    stack_.pop_back();
    for (int i = 0; i < 4; ++i) {
      SceneQuadNode* child = node->GetChild(i).Get();
      if (child != nullptr) {
        if (!Overlaps(child->rect, query)) continue;
      } else {
        if (!createIfMissing) continue;
        const RectInt rect = ChildRect(node->rect, i);
        if (!Overlaps(rect, query)) continue;
        child = CreateNode(*node, i, rect).Get();
      }
      if (child->isLeaf) {
        result.insert(child);
      } else {
        stack_.push_back(child);
      }
    }
  }
}

void SceneQuadTree::AddObject(const Ref<SceneObject>& sceneObject) {
  const Ref<engine::Renderer>& renderer = sceneObject->renderComponent;
  if (sceneObject->enableInstancing && renderer && !sceneObject->GetGameObject()->IsStatic()) {
    // Only the renderer is filed; the scene object itself enters no leaf and gets no visible
    // count.
    AddInstancing(renderer, *sceneObject);
  } else {
    AddSceneObject(sceneObject);
  }
  if (!sceneObject->recursive) return;
  const Ref<engine::Transform> transform = sceneObject->GetTransform();
  AddChildren(transform, *sceneObject);
  if (sceneObject->enableInstancing && sceneObject->destroyChildren)
    TransformExtension::RemoveAllChildren(transform);
}

void SceneQuadTree::AddInstancing(const Ref<engine::Renderer>& renderer, const SceneObject& sceneObject) {
  if (sceneMgr->instancingConfig->isGPUInstancingSupported) {
    // One leaf by position, whatever the size; the leaf's bounds grow with its content, so culling
    // takes the overhang into account.
    QueryNode(renderer->GetTransform()->Position(), true)->AddInstancing(renderer);
  } else if (sceneObject.disableWhenInstancingFail) {
    renderer->SetEnabled(false);
  }
}

void SceneQuadTree::AddSceneObject(const Ref<SceneObject>& sceneObject) {
  if (sceneObject->renderComponent) {
    const BoundsFast box = sceneObject->GetBounds();
    const Vector3 size = box.size();
    // The largest side decides, height included: at a limit of 1 m, a pole of 0.2 by 4 by 0.2 goes
    // into each leaf it overlaps, while a 0.8 m box goes by position alone.
    if (std::max({size.x, size.y, size.z}) > sceneMgr->smallObjectSize) {
      OrderedSet<SceneQuadNode*> leaves;
      QueryNodes(box.min.x, box.min.z, size.x, size.z, leaves, true);
      // A box flat on a border, or outside the world, overlaps no leaf: it stands in the one at its place.
      if (leaves.empty()) leaves.insert(QueryNode(sceneObject->GetTransform()->Position(), true).Get());
      for (SceneQuadNode* leaf : leaves) leaf->AddObject(sceneObject);
      return;
    }
  }
  QueryNode(sceneObject->GetTransform()->Position(), true)->AddObject(sceneObject);
}

void SceneQuadTree::AddChildren(const Ref<engine::Transform>& transform, const SceneObject& parent) {
  // Copied: registering may destroy or move children.
  const std::vector<Ref<engine::Transform>> children = transform->Children();
  for (const Ref<engine::Transform>& child : children) {
    // Skips the whole subtree of an inactive child. A child that TryAddChild turns down still has
    // its own children visited.
    if (!child || !child->GetGameObject()->ActiveSelf()) continue;
    TryAddChild(child, parent);
    AddChildren(child, parent);
  }
}

void SceneQuadTree::TryAddChild(const Ref<engine::Transform>& child, const SceneObject& parent) {
  const Ref<engine::GameObject> object = child->GetGameObject();
  if (object->GetComponent<SceneObject>()) return;
  if ((parent.layerMask & (1 << object->Layer())) == 0) return;
  if (parent.includeTags && !parent.HasIncludeTag(object->Tag())) return;
  const Ref<engine::Renderer> renderer = object->GetComponent<engine::Renderer>();
  if (!renderer || !renderer->Enabled()) return;
  if (parent.enableInstancing && !object->IsStatic()) {
    AddInstancing(renderer, parent);
    return;
  }
  const Ref<SceneObject> sceneObject = object->AddComponent<SceneObject>();
  sceneObject->renderComponent = renderer;
  sceneObject->CopyFrom(parent);
  // The component's own Start can still make its reaction, but the manager then ignores it, as it
  // is filed here.
  sceneObject->isHandled = true;
  AddSceneObject(sceneObject);
}

void SceneQuadTree::Update(bool force) {
  const Vector3 p = sceneMgr->target->Position();
  // Compared as squares: at 2 m the limit is 4, so a move of 1.9 m (3.61) is skipped.
  if (!isDirty && !force &&
      (p - lastTargetPosition).SqrMagnitude() < sceneMgr->minCheckDistance * sceneMgr->minCheckDistance)
    return;
  // Cleared before the walk, so a node made by a callback forces the next query.
  isDirty = false;
  lastTargetPosition = p;
  // The range is a square: 30 m at scale 1.5 gives 45 m to each side, and the corners count too.
  const float r = visibleRadius * sceneMgr->lodScale;
  QueryNodes(p.x - r, p.z - r, 2 * r, 2 * r, tempNodes_, false);
  // Leaves may call into scripts that remove objects or empty the tree: walk counted copies, and stop
  // when the tree was emptied under the walk.
  const uint64_t generation = generation_;
  {
    ScratchLists<Ref<SceneQuadNode>>::Lease shown(NodeWalks());
    for (SceneQuadNode* node : tempNodes_) shown->emplace_back(node);
    ScratchLists<Ref<SceneQuadNode>>::Lease hidden(NodeWalks());
    for (SceneQuadNode* node : visibleNodes_) {
      if (!tempNodes_.contains(node)) hidden->emplace_back(node);
    }
    visibleNodes_.clear();
    std::swap(visibleNodes_, tempNodes_);
    // Shown before hidden: an object that spans a leaf of each goes from 1 to 2 and back to 1, and
    // so never leaves range. Leaves already visible return at once.
    for (const Ref<SceneQuadNode>& node : *shown) {
      if (generation != generation_) return;
      node->SetVisible(true);
    }
    for (const Ref<SceneQuadNode>& node : *hidden) {
      if (generation != generation_) return;
      node->SetVisible(false);
    }
  }
}

void SceneQuadTree::UpdateCameraCulling(Frustum& frustum) {
  for (SceneQuadNode* node : visibleNodes_) {
    const BoundsFast box = node->GetBounds();
    const Vector3 half = box.extents();
    // The box test runs only when the sphere passes. Culling touches the instanced group, not the
    // visible flag or the objects' reactions.
    const bool inView = frustum.IsSphereVisible(box.center(), std::max({half.x, half.y, half.z})) &&
                        frustum.IsBoundsVisible(box);
    node->SetCull(!inView);
  }
}

void SceneQuadTree::Destroy() {
  ++generation_;
  visibleNodes_.clear();
  tempNodes_.clear();
  // The root stays in the tree, so the tree can be filled again afterwards.
  if (root) root->ClearContent();
}

}  // namespace quillon
