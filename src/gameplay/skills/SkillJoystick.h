#pragma once
/// The on-screen skill button, dragged like a small joystick to aim.

#include "platform/engine/input/EventInterfaces.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

/// Pad and knob show while pressed. The aim axis is the pointer's offset from the pad's origin over
/// `movementRange`, within the unit circle; a release that lands anywhere the pad's plane can be reached
/// reports the button's release and a click. Unset callbacks are skipped. Main thread.
class SkillJoystick final : public Extends<SkillJoystick, engine::Behaviour>,
                            public engine::IPointerDownHandler,
                            public engine::IDragHandler,
                            public engine::IPointerUpHandler {
 public:
  static const TypeInfo& StaticType();

  /// Radius of the knob's travel, in the pad's local units.
  float movementRange = 100;
  /// The knob.
  Ref<engine::RectTransform> sphereTransform;
  /// The pad in whose local space the pointer is measured.
  Ref<engine::RectTransform> keyboardTransform;
  /// Called with (x, y), each in [-1, 1].
  Ref<lua::LuaFunction> onAxis;
  /// Called with true on press, false on release.
  Ref<lua::LuaFunction> onButton;
  /// Called on release.
  Ref<lua::LuaFunction> onClick;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

  void OnEnable() override;

 protected:
  void OnDestroyed() override;

 private:
  bool PadPoint(const engine::PointerEventData& eventData, engine::Vector2& local) const;
  void UpdateAxis(const engine::PointerEventData& eventData);
  void Show(bool shown);
};

}  // namespace quillon
