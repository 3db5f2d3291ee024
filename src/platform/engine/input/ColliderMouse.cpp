/*
 * Turns the picked object and the primary button's state into mouse calls on components. Process
 * picks once, settles exit and enter, then sends over, down, drag and up in that order through
 * Tell. The hovered and pressed objects last between calls in one static state, which Reset
 * replaces as a whole.
 */
#include "platform/engine/input/ColliderMouse.h"

#include "platform/engine/input/ExecuteEvents.h"
#include "platform/engine/input/Input.h"

namespace quillon::engine::ColliderMouse {

namespace {

struct State {
  Picker picker;
  Ref<GameObject> hovered;
  Ref<GameObject> pressed;
};

State& S() {
  static State state;
  return state;
}

void Tell(const Ref<GameObject>& object, void (IMouseHandler::*call)()) {
  if (!object || !object->ActiveInHierarchy()) return;
  // Walks a copy, since a handler may add or remove components of its own object.
  for (const auto& component : std::vector<Ref<Component>>(object->Components())) {
    auto* handler = dynamic_cast<IMouseHandler*>(component.Get());
    if (handler == nullptr || !ExecuteEvents::IsListening(component)) continue;
    try {
      (handler->*call)();
    } catch (const std::exception& error) {
      // A handler that throws is logged, and the remaining components still get the call.
      Debug::LogException(error, component);
    }
  }
}

}  // namespace

void SetPicker(Picker picker) { S().picker = std::move(picker); }

bool HasPicker() { return static_cast<bool>(S().picker); }

void Process() {
  State& s = S();
  if (!s.picker) return;
  const Ref<GameObject> under = s.picker(Vector2(Input::mousePosition()));
  if (under.Get() != s.hovered.Get() || !s.hovered) {
    Tell(s.hovered, &IMouseHandler::OnMouseExit);
    s.hovered = under;
    Tell(s.hovered, &IMouseHandler::OnMouseEnter);
  }
  Tell(s.hovered, &IMouseHandler::OnMouseOver);
  if (Input::GetMouseButtonDown(0)) {
    s.pressed = under;
    Tell(s.pressed, &IMouseHandler::OnMouseDown);
  }
  if (Input::GetMouseButton(0)) Tell(s.pressed, &IMouseHandler::OnMouseDrag);
  if (Input::GetMouseButtonUp(0) && s.pressed) {
    // Cleared before the calls, so the press is already over while handlers run.
    const Ref<GameObject> released = std::exchange(s.pressed, nullptr);
    Tell(released, &IMouseHandler::OnMouseUp);
    if (released.Get() == under.Get()) Tell(released, &IMouseHandler::OnMouseUpAsButton);
  }
}

void Reset() { S() = State(); }

}  // namespace quillon::engine::ColliderMouse
