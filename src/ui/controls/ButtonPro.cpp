/*
 * Adds press feedback to the engine's button: pointer down and up run the base handling first,
 * then repaint the entries of `transitions` if the button is interactable. The entries are plain
 * data, and SetColorOrSprite alone interprets them.
 */
#include "ui/controls/ButtonPro.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/text/Text.h"
#include "platform/engine/ui/Image.h"

namespace quillon {

using engine::GameObject;

const TypeInfo& DescribeType(TypeTag<ButtonPro::TransitionInfo>) {
  using Info = ButtonPro::TransitionInfo;
  static const TypeInfo type = StructBuilder<Info>("Quillon.ButtonPro.TransitionInfo")
                                   .Field("transition", &Info::transition)
                                   .Field("value", &Info::value)
                                   .Field("normal", &Info::normal)
                                   .Field("pressed", &Info::pressed)
                                   .Field("normalColor", &Info::normalColor)
                                   .Field("pressedColor", &Info::pressedColor)
                                   .Build();
  return type;
}

const TypeInfo& ButtonPro::StaticType() {
  static const TypeInfo type = ClassBuilder<ButtonPro, engine::Button>("Quillon.ButtonPro")
                                   .Field("transitions", &ButtonPro::transitions)
                                   .Build();
  return type;
}

void ButtonPro::OnPointerDown(engine::PointerEventData& eventData) {
  engine::Button::OnPointerDown(eventData);
  if (interactable()) SetColorOrSprite(true);
}

void ButtonPro::OnPointerUp(engine::PointerEventData& eventData) {
  engine::Button::OnPointerUp(eventData);
  if (interactable()) SetColorOrSprite(false);
}

// Remembers nothing about how the objects looked before: the normal look is the one stored in the
// entry, so a colour set elsewhere is overwritten at the next press or release.
void ButtonPro::SetColorOrSprite(bool isDown) {
  for (const TransitionInfo& info : transitions) {
    // An entry without a usable object is skipped and the rest still apply.
    Ref<GameObject> object = info.value.As<GameObject>();
    if (!object) continue;
    Ref<engine::Image> image = object->GetComponent<engine::Image>();
    // The name is compared exactly, case included, so "color tint" would match neither branch.
    if (info.transition == "Color Tint") {
      engine::Color color = isDown ? info.pressedColor : info.normalColor;
      if (image) {
        image->setColor(color);
      } else if (Ref<engine::Text> text = object->GetComponent<engine::Text>()) {
        text->setColor(color);
      }
    } else if (info.transition == "Sprite Swap" && image) {
      // The sprites are stored as general engine objects, so the chosen one is narrowed to a
      // Sprite here.
      image->setSprite((isDown ? info.pressed : info.normal).As<engine::Sprite>());
    }
  }
}

}  // namespace quillon
