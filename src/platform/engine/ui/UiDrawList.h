#pragma once
/// The UI's part of the frame's draw list: what the canvases and the immediate-mode GUI drew.

#include <span>
#include <string>
#include <vector>

#include "platform/engine/assets/Asset.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/ui/UIVertex.h"

namespace quillon::engine {

class Canvas;
class Graphic;

/// One textured triangle mesh, in drawing order. Vertices are in world space, which for overlay canvases
/// and the GUI is screen pixels from the bottom left; their colours carry the group alpha.
struct UiDraw {
  Ref<Canvas> canvas;    ///< null for the GUI
  Ref<Graphic> graphic;  ///< null for the GUI
  Ref<Asset> material;   ///< null: the default UI material
  Ref<Texture> texture;  ///< null: white
  std::vector<UIVertex> vertices;
  std::vector<int32_t> indices;
  /// Pixels outside this screen rectangle are not drawn, when `clipped`.
  bool clipped = false;
  Rect clipRect;
  /// GUI draws only: the rectangle as the GUI gave it (pixels from the top left), the text drawn, if
  /// any, and the colour.
  Rect guiRect;
  std::string text;
  Color color;
};

/// Records are reused from frame to frame, so a steady frame allocates nothing. The canvas part is
/// recorded in the render phase, the GUI part in the GUI pass; both keep the last frame's records until
/// they are recorded again. Canvases draw first, the GUI on top. Main thread only.
class UiDrawList {
 public:
  std::span<const UiDraw> CanvasDraws() const { return {canvas_.data(), canvasCount_}; }
  std::span<const UiDraw> GuiDraws() const { return {gui_.data(), guiCount_}; }

  void ClearCanvas() { canvasCount_ = 0; }
  void ClearGui() { guiCount_ = 0; }
  /// A fresh record at the end of its part, emptied but keeping its storage.
  UiDraw& AddCanvas() { return Next(canvas_, canvasCount_); }
  UiDraw& AddGui() { return Next(gui_, guiCount_); }

 private:
  static UiDraw& Next(std::vector<UiDraw>& records, size_t& count);

  std::vector<UiDraw> canvas_;
  std::vector<UiDraw> gui_;
  size_t canvasCount_ = 0;
  size_t guiCount_ = 0;
};

}  // namespace quillon::engine
