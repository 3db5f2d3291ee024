/*
 * Passes cursor visibility straight to the engine and reads it back, keeping no copy.
 */
#include "diagnostics/devtools/CursorCtrl.h"

#include "platform/engine/input/Cursor.h"

namespace quillon::CursorCtrl {

void cursorVisible(bool visible) { engine::Cursor::SetVisible(visible); }
bool visible() { return engine::Cursor::visible(); }

}  // namespace quillon::CursorCtrl
