#pragma once
/// Wire shapes that development components draw as aids in a scene view, apart from the game's picture.

#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

namespace quillon::engine {

/// One aid, in world space.
struct GizmoShape {
  enum class Kind : uint8_t { WireSphere, WireCube };
  Kind kind = Kind::WireSphere;
  Vector3 center;
  /// A cube's edges; a sphere's radius in x.
  Vector3 size;
  Color color;
};

/// A behaviour that also derives from GizmoSource adds its aids when a scene view collects them, while it
/// is active and enabled.
class GizmoSource {
 public:
  virtual ~GizmoSource() = default;
  virtual void OnDrawGizmos() = 0;
};

/// The draw calls are only heard while Collect runs; outside it they do nothing. Main thread.
namespace Gizmos {

void SetColor(Color color);
Color GetColor();
void DrawWireSphere(Vector3 center, float radius);
void DrawWireCube(Vector3 center, Vector3 size);

/// Every active and enabled source's aids, sources in scene order, each starting in white.
std::vector<GizmoShape> Collect();

}  // namespace Gizmos

}  // namespace quillon::engine
