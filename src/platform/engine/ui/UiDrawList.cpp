/*
 * Hands out blanked draw records from a pool whose count, not its vector size, marks how many are
 * in use.
 */
#include "platform/engine/ui/UiDrawList.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"

namespace quillon::engine {

// The returned reference holds only until the next call on the same vector, which may grow it and
// move the records.
UiDraw& UiDrawList::Next(std::vector<UiDraw>& records, size_t& count) {
  if (count == records.size()) records.emplace_back();
  UiDraw& draw = records[count++];
  draw.canvas = nullptr;
  draw.graphic = nullptr;
  draw.material = nullptr;
  draw.texture = nullptr;
  draw.vertices.clear();
  draw.indices.clear();
  draw.clipped = false;
  draw.clipRect = Rect();
  draw.guiRect = Rect();
  draw.text.clear();
  draw.color = Color::White();
  return draw;
}

}  // namespace quillon::engine
