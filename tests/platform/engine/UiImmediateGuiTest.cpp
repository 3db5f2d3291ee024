/*
 * Drives the immediate-mode GUI through whole frames and checks what a component's GUI callback
 * sees and draws. The tests inject input or simply step the loop, then compare the overlay's
 * records, the driver's event list or the GUI draw list with what that frame should have produced.
 * Input takes effect only on a step, so a check placed before the step would still read the
 * previous frame.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "UiRaster.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/imgui/Gui.h"
#include "platform/engine/imgui/GuiDriver.h"
#include "platform/engine/imgui/GuiEvent.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/text/Font.h"
#include "platform/engine/ui/CanvasUpdateRegistry.h"

namespace quillon::engine::testing {
namespace {

/// Two overlapping buttons and a label; records what each GUI call saw.
class Overlay : public Extends<Overlay, Behaviour> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Overlay, Behaviour>("Test.Overlay").Build();
    return type;
  }
  void OnGUI() override {
    // The type is recorded before the buttons run, because a button that takes the event turns its
    // type into Used.
    Ref<GuiEvent> event = GuiEvent::current();
    seen.push_back(event->type);
    // Holds a reference to the first mouse-down only, so the driver cannot hand this event out
    // again while the test looks at it.
    if (keepMouseDown && !kept && event->type == GuiEventType::MouseDown) kept = event;
    if (event->type == GuiEventType::KeyDown) keys.push_back(event->keyCode);
    Gui::Label(Rect(10, 10, 200, 30), "Score 42");
    if (Gui::Button(Rect(10, 50, 100, 40), "First")) ++first;
    if (Gui::Button(Rect(60, 60, 100, 40), "Second")) ++second;
  }
  std::vector<GuiEventType> seen;
  std::vector<KeyCode> keys;
  bool keepMouseDown = false;
  Ref<GuiEvent> kept;
  int first = 0;
  int second = 0;
};

class UiImmediateGui : public EngineTest {
 protected:
  UiImmediateGui() {
    Device::SetScreenSize(320, 200);
    overlay = GameObject::Create("overlay")->AddComponent<Overlay>();
    loop->Step(0.016f);  // the first pass makes the GUI driver
    // Drops whatever the set-up frame recorded, so a test sees only its own passes.
    overlay->seen.clear();
  }
  void Mouse(InputEvent::Type type, Vector2 guiPoint) {
    // GUI points count down from the top and input positions up from the bottom of the 200-high
    // screen: GUI y 70 is injected as 130.
    Input::Inject({.type = type, .button = 0, .position = {guiPoint.x, 200 - guiPoint.y}});
    loop->Step(0.016f);
  }
  Ref<Overlay> overlay;
};

TEST_F(UiImmediateGui, TheFirstDrawnButtonTakesTheClickAndThePassRunsPerEvent) {
  Mouse(InputEvent::Type::MouseDown, {80, 70});  // inside both buttons
  EXPECT_EQ(overlay->seen, (std::vector<GuiEventType>{GuiEventType::MouseDown, GuiEventType::Repaint}));
  EXPECT_EQ(GuiDriver::Ensure()->FrameEvents()[0]->type, GuiEventType::Used);  // the first button took it
  EXPECT_EQ(Gui::hotControl(), 2);
  Mouse(InputEvent::Type::MouseUp, {80, 70});
  EXPECT_EQ(overlay->first, 1);
  EXPECT_EQ(overlay->second, 0);
  // x 150 lies past the first button's right edge at 110 but inside the second, which runs from 60
  // to 160.
  Mouse(InputEvent::Type::MouseDown, {150, 95});  // only the second
  Mouse(InputEvent::Type::MouseUp, {300, 150});   // released outside: no click
  EXPECT_EQ(overlay->second, 0);

  Input::Inject({.type = InputEvent::Type::KeyDown, .key = KeyCode::Escape});
  loop->Step(0.016f);
  EXPECT_EQ(overlay->keys, (std::vector<KeyCode>{KeyCode::Escape}));

  overlay->SetEnabled(false);  // disabled components get no GUI calls
  overlay->seen.clear();
  Mouse(InputEvent::Type::MouseDown, {80, 70});
  EXPECT_TRUE(overlay->seen.empty());
}

// A frame's events are reused by later frames, but never one that somebody still holds.
TEST_F(UiImmediateGui, LaterFramesReuseEventsButNotOnesStillHeld) {
  loop->Step(0.016f);
  // A raw pointer, since holding a Ref here would itself keep the event from being reused.
  const GuiEvent* repaint = GuiDriver::Ensure()->FrameEvents().back().Get();
  loop->Step(0.016f);
  EXPECT_EQ(GuiDriver::Ensure()->FrameEvents().back().Get(), repaint) << "a steady frame makes no event";

  overlay->keepMouseDown = true;
  Mouse(InputEvent::Type::MouseDown, {200, 150});  // on no button: the event stays a mouse-down
  ASSERT_TRUE(overlay->kept);
  // Three more frames with another type and position would overwrite the held event if the driver
  // reused it.
  for (int i = 0; i < 3; ++i) Mouse(InputEvent::Type::MouseUp, {20, 20});
  EXPECT_EQ(overlay->kept->type, GuiEventType::MouseDown);
  EXPECT_EQ(overlay->kept->mousePosition, Vector2(200, 150));
  for (const Ref<GuiEvent>& event : GuiDriver::Ensure()->FrameEvents()) EXPECT_NE(event, overlay->kept);
}

TEST_F(UiImmediateGui, RepaintDrawsGoToTheDrawListFromTheTopLeft) {
  if (Font::DefaultFontFiles().empty()) GTEST_SKIP() << "no system font";
  loop->Step(0.016f);
  auto draws = CanvasUpdateRegistry::Instance()->DrawList().GuiDraws();
  std::vector<std::string> texts;
  for (const UiDraw& draw : draws) {
    if (!draw.text.empty()) texts.push_back(draw.text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Score 42", "First", "Second"}));
  const UiDraw& label = draws[0];
  EXPECT_EQ(label.guiRect, Rect(10, 10, 200, 30));
  for (const UIVertex& vertex : label.vertices) {  // y flipped: the label sits near the top of the screen
    // The label spans GUI y 10 to 40, which is 190 down to 160 counted from the bottom; the lower
    // bound leaves 10 units of slack.
    EXPECT_GT(vertex.position.y, 150.0f);
    EXPECT_LE(vertex.position.y, 190.0f);
  }
  EXPECT_TRUE(
      RasteriseUi(CanvasUpdateRegistry::Instance()->DrawList(), 320, 200, PictureFolder() + "/gui.png"));
  loop->Step(0.016f);  // the next frame replaces, not adds
  EXPECT_EQ(CanvasUpdateRegistry::Instance()->DrawList().GuiDraws().size(), draws.size());
}

}  // namespace
}  // namespace quillon::engine::testing
