#pragma once
/// Registration of the tween layer's types, so that scenes and templates can carry tween components.

namespace quillon::tween {

/// Adds the tween types to the type registry; calling it again does nothing.
void RegisterTweenTypes();

}  // namespace quillon::tween
