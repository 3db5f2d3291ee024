#pragma once
/// Mouse calls on behaviours of 3D objects with colliders: enter, over, exit, down, drag, up.

#include <functional>

#include "platform/engine/math/Vector2.h"
#include "platform/engine/object/GameObject.h"

namespace quillon::engine {

/// Implemented by behaviours that want the mouse calls of their object; each call has an empty default.
class IMouseHandler {
 public:
  virtual ~IMouseHandler() = default;
  virtual void OnMouseEnter() {}
  virtual void OnMouseOver() {}
  virtual void OnMouseExit() {}
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  /// The release came over the object that took the press.
  virtual void OnMouseUpAsButton() {}
};

/// Finds the object under the mouse through a picker that the physics area installs (a camera ray
/// against the colliders); without a picker no call is made. Each frame: exit on the object left and
/// enter on the one reached, over while it stays; down on the object under the primary button's press,
/// drag on it while held, and on release up on that same object, then up-as-button when the pointer is
/// still over it. Main thread only.
namespace ColliderMouse {
using Picker = std::function<Ref<GameObject>(Vector2 screenPoint)>;
void SetPicker(Picker picker);
bool HasPicker();
/// Runs this frame's calls; the input driver calls it after the UI events.
void Process();
/// Forgets the hovered and pressed objects and the picker.
void Reset();
}  // namespace ColliderMouse

}  // namespace quillon::engine
