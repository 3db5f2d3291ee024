/*
 * Tallies a quadtree by recursion, adding every node of the subtree to one shared counter set.
 */
#include "scene/streaming/SceneDebugCounts.h"

namespace quillon {

namespace {
void Count(const SceneQuadNode& node, SceneDebugCounts& counts) {
  ++counts.nodes;
  // Objects are added at leaves only. A root with four leaves, two of them visible, gives 5 nodes,
  // 4 leaves and 2 visible leaves.
  if (node.isLeaf) {
    ++counts.leaves;
    counts.objects += node.GetObjectCount();
    if (node.visible) {
      ++counts.visibleLeaves;
      counts.visibleObjects += node.GetObjectCount();
    }
  }
  for (int i = 0; i < 4; ++i) {
    if (const Ref<SceneQuadNode>& child = node.GetChild(i)) Count(*child, counts);
  }
}
}  // namespace

SceneDebugCounts SceneDebugCounts::Of(const SceneQuadNode& node) {
  SceneDebugCounts counts;
  Count(node, counts);
  return counts;
}

}  // namespace quillon
