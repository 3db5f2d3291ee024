#pragma once
/// Buttons with more to tell: one that reports press and release, one that ignores a second tap for half a
/// second, and the alpha-shaped hit area of an image.

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/UiEvent.h"
#include "platform/engine/ui/controls/Button.h"

namespace quillon {

/// Raised with true on press and false on release.
class ButtonPressEvent final : public Extends<ButtonPressEvent, Object>, public engine::UiEvent<bool> {
 public:
  static const TypeInfo& StaticType();
};

/// After the button's own handling, a press and a release raise onPress while the button is interactable.
/// Main thread only.
class PressButton : public Extends<PressButton, engine::Button> {
 public:
  static const TypeInfo& StaticType();

  Ref<ButtonPressEvent> onPress = MakeRef<ButtonPressEvent>();

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

 protected:
  void OnDestroyed() override;
};

/// Once clicked or submitted it stays non-interactable for `delay` seconds of the priority timer, so a
/// double tap fires once. Main thread only.
class DelayedClickBtn : public Extends<DelayedClickBtn, engine::Button> {
 public:
  static const TypeInfo& StaticType();

  float delay = 0.5f;
  /// The pending re-enable timer; 0 when none.
  int64_t timerHandle = 0;

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnSubmit(engine::BaseEventData& eventData) override;

 protected:
  void OnDestroyed() override;

 private:
  void HoldOff();
};

/// At start, the image beside it takes pointers only where its sprite's alpha is at least 0.5.
class SharpBtnClick : public Extends<SharpBtnClick, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();
  void Start() override;
};

}  // namespace quillon
