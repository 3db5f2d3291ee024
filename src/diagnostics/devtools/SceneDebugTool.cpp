/*
 * Answers node, leaf and object counts for a quadtree node and draws its subtree as wire boxes.
 * Each count function runs the shared tally and picks one figure from it; DrawQuadNode recurses
 * through up to four children, coloured by depth or leaf state.
 */
#include "diagnostics/devtools/SceneDebugTool.h"

#include "platform/engine/render/frame/DebugDraw.h"
#include "scene/streaming/SceneDebugCounts.h"

namespace quillon::SceneDebugTool {

int32_t CountNode(const SceneQuadNode& node) { return SceneDebugCounts::Of(node).nodes; }
int32_t CountLeaf(const SceneQuadNode& node) { return SceneDebugCounts::Of(node).leaves; }
int32_t CountVisibleLeaf(const SceneQuadNode& node) { return SceneDebugCounts::Of(node).visibleLeaves; }
int32_t CountObjects(const SceneQuadNode& node) { return SceneDebugCounts::Of(node).objects; }
int32_t CountVisibleObjects(const SceneQuadNode& node) { return SceneDebugCounts::Of(node).visibleObjects; }

namespace {

// Inner nodes alternate white at even depths and black at odd ones. For leaves, visibility is
// tested first, so an invisible leaf is red even when culled.
engine::Color NodeColor(const SceneQuadNode& node, int32_t depth) {
  if (!node.isLeaf) return depth % 2 != 0 ? engine::Color::Black() : engine::Color::White();
  if (!node.visible) return engine::Color::Red();
  return node.isCulled ? engine::Color::Blue() : engine::Color::Green();
}

}  // namespace

void DrawQuadNode(const SceneMgr& sceneMgr, const SceneQuadNode& node, int32_t depth) {
  // A negative drawOnlyDepth selects all levels. The filter affects drawing only; the recursion
  // goes on, so a deeper chosen level is still reached.
  const bool atDepth = sceneMgr.drawOnlyDepth < 0 || depth == sceneMgr.drawOnlyDepth;
  if (atDepth && (sceneMgr.drawNode || node.isLeaf)) {
    const RectInt& rect = node.rect;
    // Centimetres on the ground plane, halved with a shift as the tree's own integer maths does.
    const engine::Vector3 center(static_cast<float>(rect.centerX()) * 0.01f, static_cast<float>(depth),
                                 static_cast<float>(rect.centerZ()) * 0.01f);
    // A side of 1000 centimetres becomes 9.8 units, leaving a 0.2 gap between neighbours; the 0.8
    // height does the same between levels 1 unit apart.
    const engine::Vector3 size(static_cast<float>(rect.xMax - rect.xMin) * 0.01f - 0.2f, 0.8f,
                               static_cast<float>(rect.zMax - rect.zMin) * 0.01f - 0.2f);
    engine::DebugDraw::DrawWireCube(center, size, NodeColor(node, depth));
  }
  for (int i = 0; i < 4; ++i) {
    if (const Ref<SceneQuadNode>& child = node.GetChild(i)) DrawQuadNode(sceneMgr, *child, depth + 1);
  }
}

}  // namespace quillon::SceneDebugTool
