#pragma once
/// Widens the camera's view once at start on screens that are not wide enough.

#include <cstdint>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/render/camera/Camera.h"

namespace quillon {

/// With `isUseSetSize`, a screen whose height over width exceeds `UseSetSizeAspectratio` gets the field of
/// view `setSize`: a 2048 × 1536 screen does, a 1920 × 1080 one keeps its own. Main thread.
class SetCameraFov final : public Extends<SetCameraFov, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The camera on this object when unset at start.
  Ref<engine::Camera> mainCamera;
  /// The screen's size at start, in pixels.
  int32_t width = 0;
  int32_t height = 0;
  double UseSetSizeAspectratio = 0.65;
  bool isUseSetSize = false;
  /// Field of view to use, degrees.
  int32_t setSize = 0;

  void Start() override;
};

}  // namespace quillon
