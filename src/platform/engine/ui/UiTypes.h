#pragma once
/// Registration of the UI area's types with the type registry.

namespace quillon::engine {

/// Adds the rectangles, canvases, graphics, sprites, layouts and controls under their full names
/// ("Engine.UI.Image", ...). Safe to call more than once.
void RegisterUiTypes();

}  // namespace quillon::engine
