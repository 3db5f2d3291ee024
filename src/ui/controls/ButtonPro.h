#pragma once
/// A button that also tints or swaps the look of other objects while it is pressed.

#include <string>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/ui/controls/Button.h"

namespace quillon {

/// Main thread only.
class ButtonPro final : public Extends<ButtonPro, engine::Button> {
 public:
  static const TypeInfo& StaticType();

  /// One object's press feedback. `transition` is "Color Tint" or "Sprite Swap"; any other does nothing.
  /// Only an object of the scene hierarchy counts as `value`.
  struct TransitionInfo {
    std::string transition;
    Ref<engine::EngineObject> value;
    Ref<engine::EngineObject> normal;
    Ref<engine::EngineObject> pressed;
    engine::Color normalColor = engine::Color::White();
    engine::Color pressedColor = engine::Color::White();
  };
  std::vector<TransitionInfo> transitions;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  /// Shows every entry's pressed (isDown) or normal look: an image's colour or sprite, else a text's
  /// colour.
  void SetColorOrSprite(bool isDown);
};

const TypeInfo& DescribeType(TypeTag<ButtonPro::TransitionInfo>);

}  // namespace quillon
