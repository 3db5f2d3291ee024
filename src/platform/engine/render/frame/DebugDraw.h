#pragma once
/// Debug shapes drawn over the scene: wire boxes, kept for one frame.

#include <span>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

namespace quillon::engine {

/// A box outline in world space.
struct WireCube {
  Vector3 center;
  Vector3 size;
  Color color;
};

/// Shapes drawn during a frame stay until the next frame starts, so that the frame's draw list and the
/// desktop player see them. Main thread only.
namespace DebugDraw {

void DrawWireCube(Vector3 center, Vector3 size, Color color);
/// The shapes drawn since the frame started.
std::span<const WireCube> WireCubes();
/// Forgets the shapes; the engine calls it when a frame starts.
void Clear();

}  // namespace DebugDraw
}  // namespace quillon::engine
