#pragma once
// A screen of 800 × 600 pixels with an overlay canvas, its raycaster and an event system, and helpers that
// place rectangles on it and inject touches.

#include "platform/engine/UiTestSupport.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/input/GraphicRaycaster.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace quillon::testing {

class UiScreen : public engine::testing::EngineTest {
 protected:
  UiScreen() {
    engine::Device::SetScreenSize(800, 600);
    canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject::Create("events")->AddComponent<engine::EventSystem>();
  }

  /// An object whose rectangle spans `at` in screen pixels, under `parent` (the canvas by default).
  Ref<engine::GameObject> Placed(const std::string& name, engine::Rect at,
                                 Ref<engine::GameObject> parent = nullptr) {
    return engine::testing::Place(name, at, parent ? parent : canvas, false);
  }
  /// A clear image that catches pointers over `at`.
  Ref<engine::GameObject> Target(const std::string& name, engine::Rect at,
                                 Ref<engine::GameObject> parent = nullptr) {
    Ref<engine::GameObject> object = Placed(name, at, std::move(parent));
    object->AddComponent<engine::Image>()->setColor(engine::Color(1, 1, 1, 0));
    return object;
  }

  static void Touch(engine::InputEvent::Type type, int finger, engine::Vector2 at) {
    engine::Input::Inject({.type = type, .fingerId = finger, .position = at});
  }
  void Frame() { loop->Step(0.016f); }

  Ref<engine::GameObject> canvas;
};

}  // namespace quillon::testing
