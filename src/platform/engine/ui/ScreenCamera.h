#pragma once
/// What the UI needs of a camera: projecting between the world and the screen.

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Component.h"

namespace quillon::engine {

/// Implemented by the render area's camera, and by tests. Screen points are pixels from the bottom left;
/// the z of a projected point is its signed depth in front of the camera. Main thread only.
class ScreenCamera {
 public:
  virtual ~ScreenCamera() = default;
  virtual Vector3 WorldToScreenPoint(Vector3 world) const = 0;
  virtual Ray ScreenPointToRay(Vector2 screen) const = 0;
  /// The camera's own pose, for placing camera-space canvases in front of it.
  virtual Vector3 CameraPosition() const = 0;
  virtual Quaternion CameraRotation() const = 0;
};

/// The camera behind a component that projects, or null for none (overlay drawing, no camera given).
inline const ScreenCamera* AsScreenCamera(const Ref<Component>& camera) {
  return camera ? dynamic_cast<const ScreenCamera*>(camera.Get()) : nullptr;
}

}  // namespace quillon::engine
