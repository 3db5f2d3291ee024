#pragma once
/// Registration of the immediate-mode GUI's types with the type registry.

namespace quillon::engine {

/// Adds the GUI event, its type, styles and skin ("Engine.Event", "Engine.GUIStyle", ...). Safe to call
/// more than once.
void RegisterGuiTypes();

}  // namespace quillon::engine
