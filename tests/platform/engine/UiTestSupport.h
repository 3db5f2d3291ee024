#pragma once
// Widgets placed in pixels, and a screen with an overlay canvas and an event system, for the UI tests.

#include <string>

#include "EngineTestSupport.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/input/GraphicRaycaster.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace quillon::engine::testing {

/// A child of `parent` covering `rect`, measured from the parent's bottom-left corner, with an image
/// that catches the pointer unless `image` is false.
inline Ref<GameObject> Place(const std::string& name, Rect rect, const Ref<GameObject>& parent,
                             bool image = true) {
  Ref<GameObject> object = GameObject::Create(name);
  object->GetTransform()->SetParent(parent->GetTransform(), false);
  Ref<RectTransform> transform = RectTransform::Of(object);
  transform->SetAnchorMin({0, 0});
  transform->SetAnchorMax({0, 0});
  transform->SetPivot({0, 0});
  transform->SetSizeDelta(rect.Size());
  transform->SetAnchoredPosition(rect.Position());
  if (image) object->AddComponent<Image>();
  return object;
}

/// A 400 × 300 screen, an overlay canvas and its event system.
class UiTest : public EngineTest {
 protected:
  UiTest() {
    Device::SetScreenSize(400, 300);
    canvas = GameObject::Create("canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    events = GameObject::Create("events")->AddComponent<EventSystem>();
  }
  /// One mouse event with the first button, then a frame.
  void Mouse(InputEvent::Type type, Vector2 at) {
    Input::Inject({.type = type, .button = 0, .position = at});
    loop->Step(0.016f);
  }

  Ref<GameObject> canvas;
  Ref<EventSystem> events;
};

}  // namespace quillon::engine::testing
