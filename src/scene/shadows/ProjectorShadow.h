#pragma once
/// Projector shadows: the casters rendered into a small one-channel texture from a light-aligned
/// orthographic camera and projected onto the ground.

#include <cstdint>

#include "base/OrderedMap.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/render/camera/Projector.h"
#include "platform/engine/render/frame/CommandBuffer.h"
#include "platform/engine/render/texture/RenderTexture.h"

namespace quillon {

/// Needs the shadow manager at start. In projector mode the camera renders `castLayers` with
/// `shadowShader` as replacement; in command-buffer mode a buffer filled every frame draws the
/// registered, visible casters inside the camera's view, alpha-tested ones with one material per main
/// texture. In the other modes the component disables itself. Main thread.
class ProjectorShadow final : public Extends<ProjectorShadow, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  int32_t renderTextureSize = 512;
  int32_t projectorSize = 10;
  int32_t projectorIgnoreLayers = 0;
  Ref<engine::Transform> targetCamera;
  Ref<engine::Transform> targetLight;
  float YOff = 20;
  Ref<engine::Shader> shadowAlphaShader;
  Ref<engine::Shader> shadowShader;
  int32_t castLayers = 0;

  Ref<engine::CommandBuffer> commandBuffer;
  Ref<engine::Material> commandMat;
  OrderedMap<Ref<engine::Texture>, Ref<engine::Material>> commandAlphaMats;
  Ref<engine::RenderTexture> shadowRT;
  Ref<engine::Projector> projector;
  Ref<engine::Camera> shadowCamera;

  /// Sets the camera up for the manager's current render type.
  void UpdateShadowRender();

  void Start() override;
  void Update() override;

 protected:
  void OnDestroyed() override;

 private:
  void FollowTargets();
  void FillCommandBuffer();
};

}  // namespace quillon
