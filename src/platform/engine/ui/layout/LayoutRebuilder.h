#pragma once
/// Runs the layout passes over a tree of rectangles.

#include "platform/engine/ui/RectTransform.h"

namespace quillon::engine::LayoutRebuilder {

/// Lays out the tree under `root` now, in four passes: horizontal sizes (children first), horizontal
/// placement (parents first), vertical sizes, vertical placement. Sizes are read from the layout
/// elements; only objects with layout controllers place, and only groups are descended into.
void ForceRebuildLayoutImmediate(const Ref<RectTransform>& root);

/// Queues the layout that `rect` belongs to for the next update: the outermost group above it that it
/// takes part in, or itself when it controls its own layout. Ignored while a layout is being rebuilt.
void MarkLayoutForRebuild(const Ref<RectTransform>& rect);

/// Whether a rebuild is running, so that size changes made by the layout itself do not queue another.
bool IsRebuilding();

}  // namespace quillon::engine::LayoutRebuilder
