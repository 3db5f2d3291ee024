#include "platform/engine/render/camera/Camera.h"
#include "scripting/binders/EngineValueForms.h"
#include "scripting/wraps/engine/EngineWraps.h"

namespace quillon::wraps {

using engine::Camera;

namespace {
engine::Vector3 WorldToScreenPoint(const Camera& camera, engine::Vector3 position) {
  return camera.WorldToScreenPoint(position);
}
}  // namespace

void Engine_CameraWrap::Register(lua::Binder& binder) {
  binder.Class<Camera, engine::Behaviour>("Camera")
      .Variable("fieldOfView", &Camera::fieldOfView)
      .Variable("nearClipPlane", &Camera::nearClipPlane)
      .Variable("farClipPlane", &Camera::farClipPlane)
      .Variable("depth", &Camera::depth)
      .Method("WorldToScreenPoint", &WorldToScreenPoint)
      .StaticProperty("main", &Camera::Main)
      .End();
}

}  // namespace quillon::wraps
