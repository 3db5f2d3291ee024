#pragma once
/// The system pointer's visibility.

namespace quillon::engine::Cursor {

/// Shown at start-up; the desktop player applies the setting to its window. Main thread only.
bool visible();
void SetVisible(bool visible);

}  // namespace quillon::engine::Cursor
