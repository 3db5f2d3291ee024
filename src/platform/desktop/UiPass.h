#pragma once
/// Draws the UI part of the frame: canvases, the immediate-mode GUI and textures drawn over the frame.

#include <GLES3/gl3.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/desktop/GlProgram.h"
#include "platform/desktop/GlResources.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/render/frame/DrawRecord.h"
#include "platform/engine/ui/UiDrawList.h"

namespace quillon::desktop {

/// Every draw is a triangle list streamed through one buffer, blended over what is there, without depth.
/// Overlay canvases and the GUI are in screen pixels; other canvases go through their camera. Main thread,
/// with the renderer's context current.
class UiPass {
 public:
  UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;
  ~UiPass();

  /// Draws the running world's canvases, then its GUI, then the GUI records of `frame`, over a screen of
  /// width × height pixels in the bound framebuffer.
  void Draw(GlResources& resources, std::span<const engine::DrawRecord> frame, int32_t width, int32_t height);
  /// Covers the viewport of the bound framebuffer with a texture, unblended.
  void DrawPicture(GLuint texture);

 private:
  void DrawOne(GlResources& resources, const engine::UiDraw& draw, int32_t width, int32_t height);
  void DrawQuad(GLuint texture, engine::Rect screen, const engine::Matrix4x4& projection);
  void Submit(GLuint texture, const engine::Matrix4x4& projection);
  void Unclipped();

  GlProgram program_;
  GLuint array_ = 0, vertices_ = 0, indices_ = 0;
  struct Vertex {
    float x, y, z;
    uint8_t r, g, b, a;
    float u, v;
  };
  std::vector<Vertex> vertexData_;
  std::vector<uint32_t> indexData_;
};

}  // namespace quillon::desktop
