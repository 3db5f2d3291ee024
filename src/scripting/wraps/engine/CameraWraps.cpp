/*
 * Registers cameras, projectors and lights for scripts, mostly by binding their data members
 * directly. Values that the engine exposes through functions, such as the aspect and the pixel
 * sizes, are bound as properties or getters instead. There are two entry points, one for cameras
 * with projectors and one for lights, and neither calls the other, so both must run for scripts to
 * see everything.
 */
#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/render/camera/Light.h"
#include "platform/engine/render/camera/Projector.h"
#include "scripting/binders/EngineValueForms.h"
#include "scripting/wraps/engine/EngineWraps.h"

namespace quillon::wraps {

using engine::Camera;
using engine::Light;
using engine::Ray;
using engine::Vector3;

namespace {

// Both arguments arrive by value and are moved into the camera, so neither may be used after this
// call. ResetReplacementShader is the way back.
void SetReplacementShader(Camera& camera, Ref<engine::Shader> shader, std::string replacementTag) {
  camera.SetReplacementShader(std::move(shader), std::move(replacementTag));
}
// Fixes the script's form of the call to a single Vector3 argument.
Ray ScreenPointToRay(Camera& camera, Vector3 position) { return camera.ScreenPointToRay(position); }
// The list is returned by value and is as it stood at the call; a script that wants later cameras
// must read allCameras again.
std::vector<Ref<Camera>> AllCameras() { return Camera::AllCameras(); }

}  // namespace

void Engine_CameraWrap::Register(lua::Binder& binder) {
  // Registered ahead of Camera, whose clearFlags has this type.
  binder.Enum<engine::CameraClearFlags>("CameraClearFlags");
  // aspect goes through SetAspect and can be undone with ResetAspect, so do not turn it into a
  // plain Variable. pixelRect, pixelWidth and pixelHeight have no setter, and scripts change the
  // view through rect or targetTexture. main and allCameras belong to the class and are read-only.
  binder.Class<Camera, engine::Behaviour>("Camera")
      .Variable("fieldOfView", &Camera::fieldOfView)
      .Variable("nearClipPlane", &Camera::nearClipPlane)
      .Variable("farClipPlane", &Camera::farClipPlane)
      .Variable("depth", &Camera::depth)
      .Variable("clearFlags", &Camera::clearFlags)
      .Variable("backgroundColor", &Camera::backgroundColor)
      .Variable("cullingMask", &Camera::cullingMask)
      .Variable("orthographic", &Camera::orthographic)
      .Variable("orthographicSize", &Camera::orthographicSize)
      .Variable("rect", &Camera::rect)
      .Variable("allowHDR", &Camera::allowHDR)
      .Variable("allowMSAA", &Camera::allowMSAA)
      .Variable("useOcclusionCulling", &Camera::useOcclusionCulling)
      .Variable("depthTextureMode", &Camera::depthTextureMode)
      .Variable("targetTexture", &Camera::targetTexture)
      .Property("aspect", &Camera::Aspect, &Camera::SetAspect)
      .Getter("pixelRect", &Camera::PixelRect)
      .Getter("pixelWidth", &Camera::PixelWidth)
      .Getter("pixelHeight", &Camera::PixelHeight)
      .Method("ResetAspect", &Camera::ResetAspect)
      .Method("SetReplacementShader", &SetReplacementShader)
      .Method("ResetReplacementShader", &Camera::ResetReplacementShader)
      .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
      .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
      .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
      .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint)
      .Method("ScreenToViewportPoint", &Camera::ScreenToViewportPoint)
      .Method("ViewportToScreenPoint", &Camera::ViewportToScreenPoint)
      .Method("ScreenPointToRay", &ScreenPointToRay)
      .Method("ViewportPointToRay", &Camera::ViewportPointToRay)
      .StaticProperty("main", &Camera::Main)
      .StaticProperty("allCameras", &AllCameras)
      .End();
  using engine::Projector;
  // aspectRatio is a plain field here, unlike the camera's aspect, and has no reset.
  binder.Class<Projector, engine::Behaviour>("Projector")
      .Variable("nearClipPlane", &Projector::nearClipPlane)
      .Variable("farClipPlane", &Projector::farClipPlane)
      .Variable("fieldOfView", &Projector::fieldOfView)
      .Variable("aspectRatio", &Projector::aspectRatio)
      .Variable("orthographic", &Projector::orthographic)
      .Variable("orthographicSize", &Projector::orthographicSize)
      .Variable("ignoreLayers", &Projector::ignoreLayers)
      .Variable("material", &Projector::material)
      .End();
}

// A separate entry point: registering cameras does not bring the lights along.
void Engine_LightWrap::Register(lua::Binder& binder) {
  // These three enums are the types behind type, shadows and shadowResolution below, and are
  // registered before the class that uses them.
  binder.Enum<engine::LightType>("LightType");
  binder.Enum<engine::LightShadows>("LightShadows");
  binder.Enum<engine::LightShadowResolution>("LightShadowResolution");
  // Every member is a bare field, so a script's write involves no setter named here.
  binder.Class<Light, engine::Behaviour>("Light")
      .Variable("type", &Light::type)
      .Variable("color", &Light::color)
      .Variable("intensity", &Light::intensity)
      .Variable("range", &Light::range)
      .Variable("spotAngle", &Light::spotAngle)
      .Variable("shadows", &Light::shadows)
      .Variable("shadowStrength", &Light::shadowStrength)
      .Variable("shadowResolution", &Light::shadowResolution)
      .Variable("shadowBias", &Light::shadowBias)
      .Variable("cullingMask", &Light::cullingMask)
      .End();
}

}  // namespace quillon::wraps
