#pragma once
/// Draws the engine's recorded frame with OpenGL ES 3. Private to the desktop layer.

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/desktop/GlProgram.h"
#include "platform/desktop/GlResources.h"
#include "platform/desktop/UiPass.h"
#include "platform/engine/math/Color32.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/render/frame/DrawRecord.h"

namespace quillon::engine {
class Camera;
class LineRenderer;
}  // namespace quillon::engine

namespace quillon::desktop {

/// Draws into a picture of its own the size of the screen, which lasts until the next frame draws, so that
/// captures read a whole frame and a window only copies it out. A frame is: for each enabled camera by
/// depth, its clear or sky, its opaque then its transparent draws, lit by the brightest directional light
/// and the ambient, fogged, then its image effects run again on what was drawn, then the command buffers
/// that come after the effects; then the canvases and the GUI on top. Needs its context current for its
/// whole life. Main thread.
class FrameRenderer {
 public:
  FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;
  ~FrameRenderer();

  /// Draws the engine's last recorded frame at the screen's size.
  void Draw(int32_t width, int32_t height);
  /// The framebuffer that holds the picture, and its size.
  GLuint Framebuffer() const { return screen_.framebuffer; }
  int32_t Width() const { return screen_.width; }
  int32_t Height() const { return screen_.height; }
  /// Reads a rectangle of the picture, bottom row first; false before the first frame or outside it.
  bool ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height, std::span<engine::Color32> into) const;

 private:
  /// A colour texture with a depth buffer to draw into.
  struct Target {
    GLuint framebuffer = 0, color = 0, depth = 0;
    int32_t width = 0, height = 0;
    void Resize(int32_t width, int32_t height);
    void Free();
  };
  /// The scene-wide light of this frame.
  struct Lighting {
    engine::Vector3 direction{0, -1, 0};
    engine::Vector3 color;
    engine::Vector3 sky, equator, ground;
  };

  void DrawCamera(const engine::Camera& camera, std::span<const engine::DrawRecord> draws);
  /// The camera's opaque then its transparent draws, of those before its image effects or after them.
  void DrawScene(const engine::Camera& camera, std::span<const engine::DrawRecord> draws, bool afterEffects);
  void ClearCamera(const engine::Camera& camera, const engine::Matrix4x4& viewProjection);
  void DrawSky(const engine::Matrix4x4& viewProjection);
  void DrawRecordMesh(const engine::DrawRecord& record, const engine::Camera& camera);
  void DrawLine(const engine::DrawRecord& record, const engine::LineRenderer& line,
                const engine::Camera& camera);
  void SetMaterial(const engine::DrawRecord& record, bool lit, bool vertexColors);
  void SetCameraUniforms();
  void RunImageEffects(const engine::Camera& camera, std::span<const engine::DrawRecord> draws,
                       GLuint framebuffer);
  /// The viewport's picture in the bound framebuffer, as a texture the engine's passes can read.
  Ref<engine::RenderTexture> ReadDrawnPicture(GLuint framebuffer);
  Target& TargetFor(const engine::RenderTexture& texture);
  void GatherLighting();

  GlResources resources_;
  /// Where the mesh program's uniforms are, looked up once.
  struct MeshUniforms {
    GLint model, viewProjection, mode, bones, mainTex, mainTexST, color, lit, cutoff;
    GLint lightDirection, lightColor, ambientSky, ambientEquator, ambientGround;
    GLint fogMode, fogColor, fogParams, eye;
  };

  GlProgram meshProgram_;
  GlProgram skyProgram_;
  MeshUniforms uniforms_{};
  UiPass ui_;
  Target screen_;
  std::vector<std::pair<WeakRef<engine::RenderTexture>, Target>> cameraTargets_;
  Lighting lighting_;
  engine::Matrix4x4 viewProjection_;
  engine::Vector3 eye_;
  GLuint emptyArray_ = 0;
  GLuint lineArray_ = 0, lineBuffer_ = 0;
  std::vector<float> lineVertices_;
  std::vector<engine::Matrix4x4> bones_;
  std::vector<const engine::DrawRecord*> transparent_;
  std::vector<engine::Color32> readBack_;
  /// The frame's cameras, kept so that a frame allocates nothing.
  std::vector<Ref<engine::Camera>> cameras_;
};

}  // namespace quillon::desktop
