#pragma once
/// The on-screen joystick: a knob dragged within a pad, writing two virtual axes and a virtual button.

#include <string>

#include "platform/engine/input/EventInterfaces.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/effects/ImageMesh.h"
#include "ui/input/TouchPadEvents.h"
#include "ui/input/VirtualInput.h"

namespace quillon {

/// Axis values are the knob's offset over `MovementRange`, within the unit circle. The axes and the button
/// exist while the joystick is enabled. A release before the drag passed `dragStandard` is a select
/// click. Frozen axes (`isDiableUpdateMove`) keep their values, also across a release; with
/// `isAutoRestoreDisable` the next press thaws them. Main thread only.
class Joystick : public Extends<Joystick, engine::Behaviour>,
                 public engine::IPointerUpHandler,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerClickHandler {
 public:
  static const TypeInfo& StaticType();

  int32_t MovementRange = 100;
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  std::string buttonName;
  Ref<VirtualAxis> horizontalVirtualAxis;
  Ref<VirtualAxis> verticalVirtualAxis;
  Ref<VirtualButton> virtualButton;
  /// The knob, and the pad it moves in (the joystick's own rectangle when unset).
  Ref<engine::RectTransform> sphereTransform;
  Ref<engine::RectTransform> keyboardTransform;
  /// The pad jumps to the press and goes back on release.
  bool isKeyboardFloat = false;
  /// The pad shows only once a drag passed the threshold.
  bool isAutoHide = false;
  /// The axes read the opposite way.
  bool isGiddy = false;
  bool isDiableUpdateMove = false;
  bool isAutoRestoreDisable = true;
  /// Pad units a drag must reach, measured from the indicator's rest position.
  float dragStandard = 20;
  engine::Vector2 defaultKeyboardPosition;
  /// The direction indicator, whose offset pushes its tip out.
  Ref<ImageMesh> indicator;
  engine::Vector3 indicatorPos{1, 1, 1};
  engine::Vector3 indicatorDir{1, 1, 1};
  bool isTriggerActive = false;
  bool isDrag = false;
  Ref<OnClickHandler> onClick = MakeRef<OnClickHandler>();
  Ref<OnPointerUpHandler> onSelectClick = MakeRef<OnPointerUpHandler>();

  void SetIsDiableUpdateMove(bool value) { isDiableUpdateMove = value; }
  void SetIsAutoRestoreDisable(bool value) { isAutoRestoreDisable = value; }
  /// Writes (0, 0) to the axes, unless they are frozen.
  void ResetVirtualAxes() { UpdateVirtualAxes({0, 0}); }

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// Lets go of every listener of the two click events, which scripts' functions often are.
  void OnDestroyed() override;

 private:
  bool DragOffset(const engine::PointerEventData& eventData, engine::Vector2& offset) const;
  void UpdateVirtualAxes(engine::Vector2 value);
  void Move(const engine::PointerEventData& eventData);
  void SetIndicatorOffset(float offset);
  void ShowPad(bool show);
  Ref<engine::RectTransform> Pad() const;
};

}  // namespace quillon
