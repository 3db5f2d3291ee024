/*
 * Keeps the pointer's visibility in one static flag; setting it only stores the value.
 */
#include "platform/engine/input/Cursor.h"

namespace quillon::engine::Cursor {

namespace {
bool& Visible() {
  static bool shown = true;
  return shown;
}
}  // namespace

bool visible() { return Visible(); }
void SetVisible(bool visible) { Visible() = visible; }

}  // namespace quillon::engine::Cursor
