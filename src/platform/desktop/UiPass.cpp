/*
 * Draws UI geometry with one shader program, one vertex array and two buffers that are refilled
 * for each draw. Draw sets the GL state once, then sends canvases and GUI through DrawOne and
 * textured records through DrawQuad; DrawPicture uses DrawQuad as well. Both routes fill
 * vertexData_ and indexData_, set the clip rectangle and end in Submit, which relies on the
 * program and vertex array being bound already.
 */
#include "platform/desktop/UiPass.h"

#include <cstddef>

#include "platform/desktop/GlShaders.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasUpdateRegistry.h"

namespace quillon::desktop {

namespace {

using engine::Matrix4x4;

// The origin is the bottom left with y upwards, and one unit is one pixel. The wide z range keeps
// elements with a z offset from being cut away.
Matrix4x4 ScreenProjection(int32_t width, int32_t height) {
  return Matrix4x4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -10000, 10000);
}

/// What a canvas's vertices are seen through: screen pixels, or its camera's view.
Matrix4x4 ProjectionOf(const engine::Canvas* canvas, int32_t width, int32_t height) {
  // A draw without a canvas is taken to be in screen pixels.
  if (canvas == nullptr || canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay) {
    return ScreenProjection(width, height);
  }
  Ref<engine::Camera> camera = RefTo(dynamic_cast<engine::Camera*>(canvas->worldCamera.Get()));
  // A canvas without a camera of its own uses the main one; if that is absent or destroyed, its
  // vertices are read as screen pixels.
  if (!camera) camera = engine::Camera::Main();
  if (!camera || !camera->IsAlive()) return ScreenProjection(width, height);
  // The right-hand matrix applies first: world to camera, then the projection.
  return camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
}

}  // namespace

UiPass::UiPass() : program_("ui", GlShaders::kUiVertex, GlShaders::kUiFragment) {
  glGenVertexArrays(1, &array_);
  glGenBuffers(1, &vertices_);
  glGenBuffers(1, &indices_);
  glBindVertexArray(array_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  // The vertex array remembers this binding, so binding array_ later brings the index buffer with
  // it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(kColor);
  // Normalizing maps the bytes 0 to 255 onto 0 to 1, so the shader receives ordinary colour
  // values.
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, r)));
  glEnableVertexAttribArray(kUv);
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, u)));
  glBindVertexArray(0);
}

UiPass::~UiPass() {
  glDeleteVertexArrays(1, &array_);
  glDeleteBuffers(1, &vertices_);
  glDeleteBuffers(1, &indices_);
}

void UiPass::Draw(GlResources& resources, std::span<const engine::DrawRecord> frame, int32_t width,
                  int32_t height) {
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 =
  // 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  glUniform1i(program_.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(array_);
  // With no registry there are no canvas or GUI lists, but the texture records below are still
  // drawn.
  if (Ref<engine::CanvasUpdateRegistry> registry = engine::CanvasUpdateRegistry::Instance()) {
    const engine::UiDrawList& list = registry->DrawList();
    for (const engine::UiDraw& draw : list.CanvasDraws()) DrawOne(resources, draw, width, height);
    for (const engine::UiDraw& draw : list.GuiDraws()) DrawOne(resources, draw, width, height);
  }
  const Matrix4x4 screen = ScreenProjection(width, height);
  for (const engine::DrawRecord& record : frame) {
    if (record.source == engine::DrawSource::Gui && record.texture) {
      DrawQuad(resources.TextureFor(record.texture.Get()), record.screenRect, screen);
    }
  }
  glBindVertexArray(0);
}

void UiPass::DrawOne(GlResources& resources, const engine::UiDraw& draw, int32_t width, int32_t height) {
  if (draw.indices.empty()) return;
  // The engine gives the mask's rectangle in the same x and y as the vertices.
  if (draw.clipped) {
    const engine::Rect& clip = draw.clipRect;
    // The shader wants two corners, not a size: x 10 with width 100 becomes the range 10 to 110.
    glUniform4f(program_.Uniform("uClip"), clip.x, clip.y, clip.x + clip.width, clip.y + clip.height);
  } else {
    Unclipped();
  }
  // Clearing keeps the capacity, so the member vectors spare an allocation for each draw.
  vertexData_.clear();
  for (const engine::UIVertex& vertex : draw.vertices) {
    vertexData_.push_back({vertex.position.x, vertex.position.y, vertex.position.z, vertex.color.r,
                           vertex.color.g, vertex.color.b, vertex.color.a, vertex.uv0.x, vertex.uv0.y});
  }
  indexData_.clear();
  const auto count = static_cast<int32_t>(draw.vertices.size());
  for (int32_t index : draw.indices) {
    // Only indices of uploaded vertices are passed on; with four vertices, 4 is left out.
    if (index >= 0 && index < count) indexData_.push_back(static_cast<uint32_t>(index));
  }
  Submit(resources.TextureFor(draw.texture.Get()), ProjectionOf(draw.canvas.Get(), width, height));
}

// Uniforms keep their value between draws, so a draw without a mask has to replace the rectangle
// left by an earlier one. The program must be in use.
void UiPass::Unclipped() { glUniform4f(program_.Uniform("uClip"), -1e30f, -1e30f, 1e30f, 1e30f); }

void UiPass::DrawQuad(GLuint texture, engine::Rect screen, const Matrix4x4& projection) {
  Unclipped();
  const float x0 = screen.x, y0 = screen.y, x1 = screen.x + screen.width, y1 = screen.y + screen.height;
  // White vertices leave the texture's colours unchanged. Texture v 0 lies on the lower edge, y0.
  vertexData_.assign({{x0, y0, 0, 255, 255, 255, 255, 0, 0},
                      {x0, y1, 0, 255, 255, 255, 255, 0, 1},
                      {x1, y1, 0, 255, 255, 255, 255, 1, 1},
                      {x1, y0, 0, 255, 255, 255, 255, 1, 0}});
  indexData_.assign({0, 1, 2, 2, 3, 0});
  Submit(texture, projection);
}

void UiPass::Submit(GLuint texture, const Matrix4x4& projection) {
  // GL_FALSE means the 16 floats starting at m00 are read column by column, so Matrix4x4 has to
  // store them that way.
  glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, &projection.m00);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Unlike the index buffer, this binding is not part of the vertex array and must be made before
  // the upload.
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexData_.size() * sizeof(Vertex)),
               vertexData_.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexData_.size() * sizeof(uint32_t)),
               indexData_.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexData_.size()), GL_UNSIGNED_INT, nullptr);
}

// The viewport and the scissor test are left as the caller set them.
void UiPass::DrawPicture(GLuint texture) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  program_.Use();
  glUniform1i(program_.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(array_);
  // With the identity matrix, the corners (-1, -1) and (1, 1) span the whole of clip space, which
  // fills the viewport.
  DrawQuad(texture, engine::Rect(-1, -1, 2, 2), Matrix4x4::Identity());
  glBindVertexArray(0);
}

}  // namespace quillon::desktop
