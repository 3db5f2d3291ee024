#pragma once
/// A view into the world: what it sees, how it projects, where its image goes.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/assets/Texture.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/render/camera/Frustum.h"
#include "platform/engine/render/frame/CommandBuffer.h"
#include "platform/engine/render/material/Shader.h"
#include "platform/engine/render/texture/RenderTexture.h"
#include "platform/engine/ui/ScreenCamera.h"

namespace quillon::engine {

/// What a camera clears its image to before drawing.
enum class CameraClearFlags : int32_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

/// The points in a camera's frame where command buffers run, in the order they come.
enum class CameraEvent : int32_t {
  BeforeDepthTexture = 0,
  AfterDepthTexture = 1,
  BeforeForwardOpaque = 10,
  AfterForwardOpaque = 11,
  BeforeImageEffectsOpaque = 12,
  AfterImageEffectsOpaque = 13,
  BeforeSkybox = 14,
  AfterSkybox = 15,
  BeforeForwardAlpha = 16,
  AfterForwardAlpha = 17,
  BeforeImageEffects = 18,
  AfterImageEffects = 19,
  AfterEverything = 20,
};

/// Cameras draw in the render pass by ascending depth, enabled ones only. A camera looks along its
/// object's +z with +y up; its viewport rectangle is normalised, its screen points are pixels from the
/// bottom-left corner, and the z of a screen or viewport point is the distance in front of the camera
/// (negative behind it, where x and y come out mirrored). Main thread.
class Camera final : public Extends<Camera, Behaviour>, public ScreenCamera {
 public:
  static const TypeInfo& StaticType();

  float depth = 0;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.192156866f, 0.301960796f, 0.474509805f, 0.0f};
  int32_t cullingMask = -1;
  float fieldOfView = 60;  ///< vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  ///< half the view's height in world units
  Rect rect{0, 0, 1, 1};       ///< the viewport, normalised
  bool allowHDR = true;
  bool allowMSAA = true;
  bool useOcclusionCulling = true;
  int32_t depthTextureMode = 0;  ///< bits: 1 depth, 2 depth and normals, 4 motion vectors
  /// Where the camera draws; null for the screen.
  Ref<RenderTexture> targetTexture;

  /// The first enabled camera tagged "MainCamera", or null.
  static Ref<Camera> Main();
  /// Enabled cameras in the order they were enabled.
  static std::vector<Ref<Camera>> AllCameras();
  /// The same into a list the caller keeps, so that a frame allocates nothing.
  static void AllCameras(std::vector<Ref<Camera>>& into);
  /// The same by ascending depth, keeping the enable order among equals: the order cameras draw in.
  static void AllCamerasByDepth(std::vector<Ref<Camera>>& into);

  /// Width over height: the pixel rectangle's until set, again after ResetAspect.
  float Aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0; }
  /// The viewport in pixels of the target texture or the screen.
  Rect PixelRect() const;
  int32_t PixelWidth() const;
  int32_t PixelHeight() const;

  /// Draws every object whose material's shader has the tag `replacementTag` with this shader instead,
  /// those with the same value of it; without a tag, every object.
  void SetReplacementShader(Ref<Shader> shader, std::string replacementTag);
  void ResetReplacementShader();
  const Ref<Shader>& ReplacementShader() const noexcept { return replacement_; }
  const std::string& ReplacementTag() const noexcept { return replacementTag_; }

  Vector3 WorldToViewportPoint(Vector3 position) const;
  Vector3 WorldToScreenPoint(Vector3 position) const override;
  /// The world point `z` in front of the camera at a viewport or screen point.
  Vector3 ViewportToWorldPoint(Vector3 position) const;
  Vector3 ScreenToWorldPoint(Vector3 position) const;
  Vector3 ScreenToViewportPoint(Vector3 position) const;
  Vector3 ViewportToScreenPoint(Vector3 position) const;
  /// The ray from the near plane through a screen or viewport point (z ignored).
  Ray ScreenPointToRay(Vector3 position) const;
  /// What canvases and raycasters ask of the camera they are given.
  Ray ScreenPointToRay(Vector2 position) const override {
    return ScreenPointToRay(Vector3(position.x, position.y, 0));
  }
  Vector3 CameraPosition() const override;
  Quaternion CameraRotation() const override;
  Ray ViewportPointToRay(Vector3 position) const;
  /// World to camera space, looking down -z as drawing interfaces expect.
  Matrix4x4 WorldToCameraMatrix() const;
  /// Camera space to clip space, -w to w on every axis.
  Matrix4x4 ProjectionMatrix() const;
  /// The pose and projection of this camera.
  ViewVolume GetViewVolume() const;

  /// Runs the buffer's commands at that point of every frame this camera draws, after those added
  /// before it; adding a buffer again adds it again.
  void AddCommandBuffer(CameraEvent event, Ref<CommandBuffer> buffer);
  void RemoveCommandBuffer(CameraEvent event, const Ref<CommandBuffer>& buffer);
  void RemoveCommandBuffers(CameraEvent event);
  void RemoveAllCommandBuffers();
  std::vector<Ref<CommandBuffer>> GetCommandBuffers(CameraEvent event) const;
  int32_t CommandBufferCount() const noexcept { return static_cast<int32_t>(commandBuffers_.size()); }
  const std::vector<std::pair<CameraEvent, Ref<CommandBuffer>>>& CommandBuffers() const noexcept {
    return commandBuffers_;
  }

  /// The picture that stands for the drawn scene in the image that image effects receive, since no
  /// triangles are rasterised; null: the background colour.
  void SetSceneImage(Ref<Texture> image) { sceneImage_ = std::move(image); }
  const Ref<Texture>& SceneImage() const noexcept { return sceneImage_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnDestroyed() override;

 private:
  /// A world point in the camera's own space: x right, y up, z forward, unscaled.
  Vector3 ToCameraSpace(Vector3 position) const;
  Vector3 FromCameraSpace(Vector3 local) const;

  float aspect_ = 0;  // 0: from the pixel rectangle
  Ref<Shader> replacement_;
  std::string replacementTag_;
  std::vector<std::pair<CameraEvent, Ref<CommandBuffer>>> commandBuffers_;
  Ref<Texture> sceneImage_;
};

const TypeInfo& DescribeType(TypeTag<CameraClearFlags>);
const TypeInfo& DescribeType(TypeTag<CameraEvent>);

}  // namespace quillon::engine
