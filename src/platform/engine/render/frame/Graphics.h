#pragma once
/// Immediate drawing: instanced meshes, image passes between textures, and the frame's draw list.

#include <cstdint>
#include <span>

#include "platform/engine/render/frame/DrawRecord.h"

namespace quillon::engine::Graphics {

/// The largest instance count of one instanced draw.
inline constexpr int32_t kMaxInstances = 256;

/// Draws `count` copies of a sub-mesh this frame, one per matrix, with every camera whose culling mask
/// holds `layer` (or only `camera`). The matrices and the block are copied at the call, so the caller
/// may reuse them at once. Throws InvalidOperationError when the device has no instancing or the material
/// does not enable it, ArgumentError for a null mesh or material, a sub-mesh the mesh lacks, or a count
/// below 0, above 256 or above the matrices given. A count of 0 draws nothing.
void DrawMeshInstanced(const Ref<Mesh>& mesh, int32_t subMesh, const Ref<Material>& material,
                       std::span<const Matrix4x4> matrices, int32_t count = -1,
                       const MaterialPropertyBlock* properties = nullptr,
                       ShadowCastingMode castShadows = ShadowCastingMode::On, bool receiveShadows = true,
                       int32_t layer = 0, const Ref<Camera>& camera = nullptr);

/// Writes every pixel of `destination` (null: the active render texture, or the screen image) from
/// `source` through the material's pass: its CPU function gets each destination pixel's centre and
/// samples the source bilinearly. Without a material, or a pass without a function, the source is
/// copied, scaled to fit; a null source reads transparent black. A pass of -1 runs pass 0.
void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination,
          const Ref<Material>& material = nullptr, int32_t pass = -1);

/// The pixel work of Blit without its record: every pixel of `destination` through the material's pass,
/// or copied from the source. For players that redo a frame's image passes on their own pictures.
void RunImagePass(const Ref<Texture>& source, RenderTexture& destination, const Material* material,
                  int32_t pass);

/// Draws a texture over the frame in the GUI pass, at a rectangle in pixels from the bottom left.
void DrawTexture(Rect screenRect, const Ref<Texture>& texture, const Ref<Material>& material = nullptr);

/// The draws of the last rendered frame: for each camera by ascending depth, its command buffers,
/// visible renderers, instanced draws and projections in frame order, then its image effects; the GUI's
/// draws last. Valid until the next frame renders.
std::span<const DrawRecord> FrameDraws();

/// What the screen shows as far as image passes wrote it, at the device's screen size.
Ref<RenderTexture> ScreenImage();

}  // namespace quillon::engine::Graphics
