#pragma once
/// Registration of the input area's types with the type registry.

namespace quillon::engine {

/// Adds key codes, touch phases, the event system, raycaster and pointer records ("Engine.KeyCode",
/// "Engine.UI.EventSystem", ...). Safe to call more than once.
void RegisterInputTypes();

}  // namespace quillon::engine
