#pragma once
/// Counts over a scene quadtree and a drawing of its node boxes, for debugging the streaming.

#include <cstdint>

#include "scene/streaming/SceneMgr.h"
#include "scene/streaming/SceneQuadNode.h"

namespace quillon::SceneDebugTool {

/// Counts over the subtree of the node, absent children and object lists skipped. Main thread.
int32_t CountNode(const SceneQuadNode& node);
int32_t CountLeaf(const SceneQuadNode& node);
int32_t CountVisibleLeaf(const SceneQuadNode& node);
int32_t CountObjects(const SceneQuadNode& node);
int32_t CountVisibleObjects(const SceneQuadNode& node);

/// Draws the node and its subtree as wire boxes, one metre apart per depth: leaves red when not visible,
/// blue when culled, else green; inner nodes (with the manager's `drawNode`) black at odd depths and
/// white at even ones; only the manager's `drawOnlyDepth` unless it is negative. Main thread.
void DrawQuadNode(const SceneMgr& sceneMgr, const SceneQuadNode& node, int32_t depth);
/// Has nothing to draw.
inline void DrawSelectObjectBounds() {}

}  // namespace quillon::SceneDebugTool
