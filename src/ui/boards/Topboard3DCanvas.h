#pragma once
/// The world-space canvas of 3D name boards: their camera and base width.

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/ui/Canvas.h"

namespace quillon {

/// Main thread only.
class Topboard3DCanvas final : public Extends<Topboard3DCanvas, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// Board width at the camera's near plane, world units.
  float viewSpacleWidth = 0.03f;
  /// The root runtime's main camera when not set; it becomes the canvas's event camera.
  Ref<engine::Camera> worldCamera;
  Ref<engine::Canvas> canvas;

  void Start() override;
};

}  // namespace quillon
