#pragma once
/// Counts below a quadtree node, for the manager's debug counters and the debug tools.

#include <cstdint>

#include "scene/streaming/SceneQuadNode.h"

namespace quillon {

/// Walks children through GetChild. Main thread.
struct SceneDebugCounts {
  /// Every node, the given one included.
  int32_t nodes = 0;
  int32_t leaves = 0;
  int32_t visibleLeaves = 0;
  /// The sizes of the leaves' object lists, and of the visible leaves' lists.
  int32_t objects = 0;
  int32_t visibleObjects = 0;

  static SceneDebugCounts Of(const SceneQuadNode& node);
};

}  // namespace quillon
