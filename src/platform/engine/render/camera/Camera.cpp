/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen.
 * Enabling and disabling edit one static list, which Main and the AllCameras functions read. A
 * world point goes through camera space to the viewport and is then scaled by PixelRect to the
 * screen; the way back undoes the same steps in reverse, and the rays are built on it. The
 * replacement shader, command buffers and scene image are only stored and handed out here.
 */
#include "platform/engine/render/camera/Camera.h"

#include <algorithm>

#include "platform/engine/device/Device.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/frame/CommandBuffer.h"
#include "platform/engine/render/frame/RenderSystem.h"

namespace quillon::engine {

namespace {

// Raw pointers that own nothing: a camera must leave the list before its memory goes, which
// OnDisable and OnDestroyed both see to.
std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

/// Depth 0 exactly on the eye would divide by zero; a point there projects as if just in front.
float SafeDepth(float z) { return z == 0.0f ? 1e-7f : z; }

}  // namespace

const TypeInfo& Camera::StaticType() {
  // The aspect override, replacement shader, command buffers and scene image are not among the
  // fields, so nothing that works from this description will find them.
  static const TypeInfo type = ClassBuilder<Camera, Behaviour>("Engine.Camera")
                                   .Field("depth", &Camera::depth)
                                   .Field("clearFlags", &Camera::clearFlags)
                                   .Field("backgroundColor", &Camera::backgroundColor)
                                   .Field("cullingMask", &Camera::cullingMask)
                                   .Field("fieldOfView", &Camera::fieldOfView)
                                   .Field("nearClipPlane", &Camera::nearClipPlane)
                                   .Field("farClipPlane", &Camera::farClipPlane)
                                   .Field("orthographic", &Camera::orthographic)
                                   .Field("orthographicSize", &Camera::orthographicSize)
                                   .Field("rect", &Camera::rect)
                                   .Field("allowHDR", &Camera::allowHDR)
                                   .Field("allowMSAA", &Camera::allowMSAA)
                                   .Field("useOcclusionCulling", &Camera::useOcclusionCulling)
                                   .Field("depthTextureMode", &Camera::depthTextureMode)
                                   .Field("targetTexture", &Camera::targetTexture)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<CameraClearFlags>) {
  using F = CameraClearFlags;
  static const TypeInfo type = EnumBuilder<F>("Engine.CameraClearFlags")
                                   .Value("Skybox", F::Skybox)
                                   .Value("SolidColor", F::SolidColor)
                                   .Value("Depth", F::Depth)
                                   .Value("Nothing", F::Nothing)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<CameraEvent>) {
  using E = CameraEvent;
  static const TypeInfo type = EnumBuilder<E>("Engine.CameraEvent")
                                   .Value("BeforeDepthTexture", E::BeforeDepthTexture)
                                   .Value("AfterDepthTexture", E::AfterDepthTexture)
                                   .Value("BeforeForwardOpaque", E::BeforeForwardOpaque)
                                   .Value("AfterForwardOpaque", E::AfterForwardOpaque)
                                   .Value("BeforeImageEffectsOpaque", E::BeforeImageEffectsOpaque)
                                   .Value("AfterImageEffectsOpaque", E::AfterImageEffectsOpaque)
                                   .Value("BeforeSkybox", E::BeforeSkybox)
                                   .Value("AfterSkybox", E::AfterSkybox)
                                   .Value("BeforeForwardAlpha", E::BeforeForwardAlpha)
                                   .Value("AfterForwardAlpha", E::AfterForwardAlpha)
                                   .Value("BeforeImageEffects", E::BeforeImageEffects)
                                   .Value("AfterImageEffects", E::AfterImageEffects)
                                   .Value("AfterEverything", E::AfterEverything)
                                   .Build();
  return type;
}

Ref<Camera> Camera::Main() {
  // The list is in enable order, so the earliest enabled match wins. A camera that is disabled and
  // enabled again goes to the end and may lose its place to another with the same tag.
  for (Camera* camera : EnabledCameras()) {
    if (camera->IsAlive() && camera->CompareTag("MainCamera")) return RefTo(camera);
  }
  return nullptr;
}

std::vector<Ref<Camera>> Camera::AllCameras() {
  std::vector<Ref<Camera>> cameras;
  AllCameras(cameras);
  return cameras;
}

void Camera::AllCameras(std::vector<Ref<Camera>>& into) {
  // Clearing keeps the vector's capacity, so a list reused each frame allocates only when the
  // number of cameras outgrows it.
  into.clear();
  for (Camera* camera : EnabledCameras()) {
    if (camera->IsAlive()) into.push_back(RefTo(camera));
  }
}

void Camera::AllCamerasByDepth(std::vector<Ref<Camera>>& into) {
  AllCameras(into);
  // An insertion sort of a few cameras needs no buffer.
  for (size_t i = 1; i < into.size(); ++i) {
    // The strict comparison stops at equal depths, which keeps enable order among them: depths 1,
    // 0, 1, 0 become 0, 0, 1, 1 with each pair in its former order.
    for (size_t j = i; j > 0 && into[j]->depth < into[j - 1]->depth; --j) std::swap(into[j], into[j - 1]);
  }
}

void Camera::OnEnable() {
  RenderSystem::Current();  // a camera is what makes a world render
  // A second entry would list the camera twice in AllCameras, so it is added only when absent.
  if (std::find(EnabledCameras().begin(), EnabledCameras().end(), this) == EnabledCameras().end())
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

// Erases the camera again in case it is still listed, since erasing an absent entry does nothing.
// It then drops the references it holds to other objects before the base class finishes.
void Camera::OnDestroyed() {
  std::erase(EnabledCameras(), this);
  targetTexture = nullptr;
  replacement_ = nullptr;
  commandBuffers_.clear();
  sceneImage_ = nullptr;
  Behaviour::OnDestroyed();
}

Rect Camera::PixelRect() const {
  const float width = targetTexture ? static_cast<float>(targetTexture->width())
                                    : static_cast<float>(Device::Facts().screenWidth);
  const float height = targetTexture ? static_cast<float>(targetTexture->height())
                                     : static_cast<float>(Device::Facts().screenHeight);
  // The edges are clamped, not the size, so a viewport that hangs over the target is cut off. With
  // edges at 0.5 and 1.5 on a target 1000 wide, the result runs from 500 to 1000 and is 500 wide.
  const float xMin = Mathf::Clamp01(rect.XMin()), xMax = Mathf::Clamp01(rect.XMax());
  const float yMin = Mathf::Clamp01(rect.YMin()), yMax = Mathf::Clamp01(rect.YMax());
  return Rect::MinMaxRect(xMin * width, yMin * height, xMax * width, yMax * height);
}

int32_t Camera::PixelWidth() const { return Mathf::RoundToInt(PixelRect().width); }
int32_t Camera::PixelHeight() const { return Mathf::RoundToInt(PixelRect().height); }

// Only a positive override counts; zero or less falls back to the pixel rectangle. A rectangle
// without height gives 1, which avoids a division by zero.
float Camera::Aspect() const {
  if (aspect_ > 0.0f) return aspect_;
  const Rect pixels = PixelRect();
  return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

void Camera::SetReplacementShader(Ref<Shader> shader, std::string replacementTag) {
  replacement_ = std::move(shader);
  replacementTag_ = std::move(replacementTag);
}

void Camera::ResetReplacementShader() {
  replacement_ = nullptr;
  replacementTag_.clear();
}

Vector3 Camera::ToCameraSpace(Vector3 position) const {
  Ref<Transform> transform = GetTransform();
  // The position is subtracted before the rotation is undone, the reverse of FromCameraSpace. The
  // object's scale takes no part, so z stays a distance in world units.
  return Quaternion::Inverse(transform->Rotation()) * (position - transform->Position());
}

Vector3 Camera::FromCameraSpace(Vector3 local) const {
  Ref<Transform> transform = GetTransform();
  return transform->Position() + transform->Rotation() * local;
}

// Computes x and y from -1 to 1 across the view, then shifts them to 0 to 1. With a 90 degree
// field of view and aspect 1, the camera-space point (5, 0, 10) gives x = 5 / 10 = 0.5, hence the
// viewport point (0.75, 0.5, 10).
Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
  const Vector3 local = ToCameraSpace(position);
  const float aspect = Aspect();
  float x, y;
  if (orthographic) {
    x = local.x / (orthographicSize * aspect);
    y = local.y / orthographicSize;
  } else {
    // Half the view's height at distance 1; times the aspect it is half the width.
    const float slope = Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float z = SafeDepth(local.z);
    x = local.x / (z * slope * aspect);
    y = local.y / (z * slope);
  }
  // Returns the true z, not the substitute used for dividing, so a point level with the eye still
  // reports depth 0.
  return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 position) const {
  const Rect pixels = PixelRect();
  return {pixels.x + position.x * pixels.width, pixels.y + position.y * pixels.height, position.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position) const {
  const Rect pixels = PixelRect();
  // An empty pixel rectangle yields 0 on that axis instead of infinity or NaN.
  const float x = pixels.width != 0.0f ? (position.x - pixels.x) / pixels.width : 0.0f;
  const float y = pixels.height != 0.0f ? (position.y - pixels.y) / pixels.height : 0.0f;
  return {x, y, position.z};
}

Vector3 Camera::CameraPosition() const { return GetTransform()->Position(); }

Quaternion Camera::CameraRotation() const { return GetTransform()->Rotation(); }

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
  return ViewportToScreenPoint(WorldToViewportPoint(position));
}

// Inverse of WorldToViewportPoint. With a 90 degree field of view and aspect 1, (0.75, 0.5, 10)
// gives x = 0.5 * 10 = 5, so camera space (5, 0, 10). In perspective a z of 0 puts every viewport
// point on the camera's own position, so callers must pass a real distance.
Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
  const float x = position.x * 2.0f - 1.0f;
  const float y = position.y * 2.0f - 1.0f;
  const float aspect = Aspect();
  if (orthographic) return FromCameraSpace({x * orthographicSize * aspect, y * orthographicSize, position.z});
  const float slope = Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  return FromCameraSpace({x * slope * aspect * position.z, y * slope * position.z, position.z});
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(Vector3 position) const {
  // The caller's z is replaced by the near plane's distance, so the ray starts where the view
  // volume does.
  const Vector3 onNear = ViewportToWorldPoint({position.x, position.y, nearClipPlane});
  // Orthographic rays are all parallel to the view direction; perspective rays spread from the eye
  // through the point on the near plane.
  if (orthographic) return Ray(onNear, GetTransform()->Forward());
  return Ray(onNear, onNear - GetTransform()->Position());
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
  return ViewportPointToRay(ScreenToViewportPoint(position));
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
  Ref<Transform> transform = GetTransform();
  const Matrix4x4 cameraToWorld =
      Matrix4x4::TRS(transform->Position(), transform->Rotation(), Vector3::One());
  // The flip is applied after the inverse, in camera space: a point 10 units ahead ends up at z =
  // -10.
  return Matrix4x4::Scale({1, 1, -1}) * cameraToWorld.Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
  const float aspect = Aspect();
  if (orthographic) {
    // The size is half the height, so size 5 with aspect 2 spans -10 to 10 across and -5 to 5 up.
    return Matrix4x4::Ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize,
                            orthographicSize, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

ViewVolume Camera::GetViewVolume() const {
  Ref<Transform> transform = GetTransform();
  return ViewVolume{transform->Position(), transform->Rotation(), fieldOfView,   Aspect(),
                    orthographic,          orthographicSize,      nearClipPlane, farClipPlane};
}

void Camera::AddCommandBuffer(CameraEvent event, Ref<CommandBuffer> buffer) {
  // Rejected here so that no entry in the list is ever null.
  if (!buffer) throw ArgumentError("cannot add a null command buffer");
  commandBuffers_.emplace_back(event, std::move(buffer));
}

void Camera::RemoveCommandBuffer(CameraEvent event, const Ref<CommandBuffer>& buffer) {
  // Removes every matching entry, so a buffer added twice at this event goes completely, while the
  // same buffer at another event stays.
  std::erase_if(commandBuffers_,
                [&](const auto& entry) { return entry.first == event && entry.second == buffer; });
}

void Camera::RemoveCommandBuffers(CameraEvent event) {
  std::erase_if(commandBuffers_, [&](const auto& entry) { return entry.first == event; });
}

void Camera::RemoveAllCommandBuffers() { commandBuffers_.clear(); }

std::vector<Ref<CommandBuffer>> Camera::GetCommandBuffers(CameraEvent event) const {
  std::vector<Ref<CommandBuffer>> buffers;
  for (const auto& [at, buffer] : commandBuffers_) {
    if (at == event) buffers.push_back(buffer);
  }
  return buffers;
}

}  // namespace quillon::engine
