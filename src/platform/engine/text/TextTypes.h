#pragma once
/// Registration of the text area's types with the type registry.

namespace quillon::engine {

/// Adds fonts, the text graphic, the text-mesh label and the text enums ("Engine.UI.Text",
/// "Engine.Font", ...). Safe to call more than once.
void RegisterTextTypes();

}  // namespace quillon::engine
