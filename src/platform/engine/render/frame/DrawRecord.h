#pragma once
/// One draw of the frame's draw list, with the state it was drawn with.

#include <cstdint>
#include <span>

#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/render/material/Material.h"
#include "platform/engine/render/material/MaterialPropertyBlock.h"
#include "platform/engine/render/mesh/Mesh.h"
#include "platform/engine/render/renderer/Renderer.h"

namespace quillon::engine {

/// What made a draw.
enum class DrawSource : uint8_t {
  Renderer,       ///< a visible renderer, one draw per material
  Instanced,      ///< Graphics::DrawMeshInstanced
  CommandBuffer,  ///< a command buffer attached to the camera
  Projector,      ///< a projector onto a visible renderer
  Blit,           ///< an image pass between textures
  Gui,            ///< a texture drawn in the GUI pass
};

/// The state of one draw. Everything it refers to is held until the next frame's list replaces it.
struct DrawRecord {
  DrawSource source = DrawSource::Renderer;
  Ref<Camera> camera;      ///< the camera drawing; null for blits outside a camera and GUI draws
  Ref<Renderer> renderer;  ///< renderer, command buffer and projector draws
  Ref<Mesh> mesh;          ///< null for renderers that draw without a mesh
  int32_t subMesh = 0;
  Ref<Material> material;
  Ref<Shader> shader;  ///< the shader that draws: the material's, or the camera's replacement
  int32_t pass = -1;   ///< -1: every pass
  Matrix4x4 matrix = Matrix4x4::Identity();
  /// Instanced draws: the matrices as they were at the call.
  std::span<const Matrix4x4> instances;
  /// Instanced draws: the block as it was at the call; renderer draws: the renderer's overrides.
  Ref<MaterialPropertyBlock> properties;
  int32_t layer = 0;
  ShadowCastingMode castShadows = ShadowCastingMode::On;
  bool receiveShadows = true;
  int32_t lightmapIndex = -1;
  Vector4 lightmapScaleOffset{1, 1, 0, 0};
  CameraEvent event = CameraEvent::BeforeForwardOpaque;  ///< command buffer draws
  Ref<Texture> texture;                                  ///< blit source, GUI texture
  Ref<RenderTexture> target;                             ///< blit destination
  Rect screenRect;                                       ///< GUI draws, in pixels from the bottom left
};

}  // namespace quillon::engine
