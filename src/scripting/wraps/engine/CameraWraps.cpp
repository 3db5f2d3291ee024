#include "platform/engine/render/camera/Camera.h"
#include "scripting/wraps/engine/EngineWraps.h"

namespace quillon::wraps {

using engine::Camera;

void Engine_CameraWrap::Register(lua::Binder& binder) {
  binder.Class<Camera, engine::Behaviour>("Camera")
      .Variable("fieldOfView", &Camera::fieldOfView)
      .Variable("nearClipPlane", &Camera::nearClipPlane)
      .Variable("farClipPlane", &Camera::farClipPlane)
      .Variable("depth", &Camera::depth)
      .StaticProperty("main", &Camera::Main)
      .End();
}

}  // namespace quillon::wraps
