#pragma once
/// Keeps a node (a sign, a name board, a sprite) turned toward a camera.

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/render/camera/Camera.h"

namespace quillon {

/// The node's forward axis points at the camera's position, world up kept as up: once at start with
/// `lookOnlyOnAwake`, otherwise every frame. Main thread.
class LookAtCamera final : public Extends<LookAtCamera, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The main camera when unset at start.
  Ref<engine::Camera> lookAtCamera;
  bool lookOnlyOnAwake = false;

  void Start() override;
  void Update() override;

 private:
  void Face();
};

}  // namespace quillon
