/*
 * Collects wire boxes in one shared list until Clear. Drawing another box may move the storage, so
 * a span from WireCubes must be fetched again afterwards.
 */
#include "platform/engine/render/frame/DebugDraw.h"

#include <vector>

namespace quillon::engine::DebugDraw {

namespace {
std::vector<WireCube>& Cubes() {
  static std::vector<WireCube> cubes;
  return cubes;
}
}  // namespace

void DrawWireCube(Vector3 center, Vector3 size, Color color) { Cubes().push_back({center, size, color}); }
std::span<const WireCube> WireCubes() { return Cubes(); }
void Clear() { Cubes().clear(); }

}  // namespace quillon::engine::DebugDraw
