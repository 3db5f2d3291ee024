/*
 * Checks the widget helpers and input components on a real canvas. The first tests call static
 * helpers for placement, conversion between spaces and text cutting, and compare numbers; the
 * later ones put a component on a target, inject touches or mouse events and look at clicks,
 * colours and visibility. Components are configured before the first Frame, and injected events
 * are handled by the Frame that follows them.
 */
#include <gtest/gtest.h>

#include "UiScreen.h"
#include "core/timer/PriorityTimer.h"
#include "ui/input/MouseCtrlSwitchImage.h"
#include "ui/input/PressButton.h"
#include "ui/input/TouchIgnore.h"
#include "ui/widgets/UITool.h"
#include "ui/widgets/WidgetExtension.h"

namespace quillon {
namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using Type = engine::InputEvent::Type;

class WidgetTools : public testing::UiScreen {
 protected:
  // A box 100 wide and 50 high; the expected positions below are worked out from this size.
  Ref<RectTransform> Box(Vector2 pivot) {
    Ref<RectTransform> rect = RectTransform::Of(Placed("box", Rect(0, 0, 100, 50)));
    rect->SetPivot(pivot);
    return rect;
  }
};

TEST_F(WidgetTools, CornerAndCentrePlacementUseTheRectanglesSizeAndPivot) {
  struct Case {
    const char* name;
    void (*place)(const Ref<RectTransform>&, float, float);
    Vector2 pivot;
    float x, y;
    Vector3 local;
  };
  // `local` is where the pivot lands, with y pointing up. A left top corner at (0, 0) puts a
  // centred pivot at (50, -25). A centre at (10, 10) puts a corner pivot at (10 - 50, 10 - 25) =
  // (-40, -15). With pivot (1, 0) the pivot is the right bottom corner itself, so the position
  // passes through unchanged.
  const Case cases[] = {
      {"left top, centred pivot", &WidgetExtension::SetLeftTopPos, {0.5f, 0.5f}, 0, 0, {50, -25, 0}},
      {"centre, corner pivot", &WidgetExtension::SetCenterPos, {0, 0}, 10, 10, {-40, -15, 0}},
      {"left bottom", &WidgetExtension::SetLeftBottomPos, {0.5f, 0.5f}, 0, 0, {50, 25, 0}},
      {"right top", &WidgetExtension::SetRightTopPos, {0.5f, 0.5f}, 0, 0, {-50, -25, 0}},
      {"right bottom", &WidgetExtension::SetRightBottomPos, {1, 0}, 5, 5, {5, 5, 0}},
  };
  for (const Case& c : cases) {
    Ref<RectTransform> box = Box(c.pivot);
    c.place(box, c.x, c.y);
    EXPECT_EQ(box->GetTransform()->LocalPosition(), c.local) << c.name;
  }
  Ref<RectTransform> box = Box({0.5f, 0.5f});
  // The position is the rectangle's corner plus half its size, as the pivot is centred: (10 + 20,
  // 20 + 30).
  WidgetExtension::SetRect(box, Rect(10, 20, 40, 60));
  EXPECT_EQ(box->SizeDelta(), Vector2(40, 60));
  EXPECT_EQ(box->GetTransform()->LocalPosition(), Vector3(30, 50, 0));
  WidgetExtension::SetWidth(box, 7);
  EXPECT_EQ(WidgetExtension::GetWidth(box), 7);
  EXPECT_EQ(WidgetExtension::GetHeight(box), 60);
}

TEST_F(WidgetTools, RectanglesMoveBetweenSpacesAndACopyTakesSizeAndPlace) {
  Ref<RectTransform> source = RectTransform::Of(Placed("source", Rect(100, 200, 80, 40)));
  EXPECT_EQ(UITool::RectTransformToScreenSpace(source), Rect(100, 200, 80, 40));
  const Rect own = source->GetRect();
  EXPECT_EQ(UITool::RectTransformToTargetSpace(source, source), own);

  Ref<RectTransform> target = RectTransform::Of(Placed("target", Rect(300, 100, 10, 10)));
  // The target differs from the source in size, place and pivot, so copying the position alone
  // would not give the same rectangle.
  target->SetPivot({0.5f, 0.5f});
  UITool::RectTransformCopyRect(source, target);
  EXPECT_EQ(UITool::RectTransformToScreenSpace(target), Rect(100, 200, 80, 40));

  // The last two digits are alpha: hex 80 is 128 of 255. Text that is not a colour gives white.
  EXPECT_EQ(UITool::ParseHexColorString("#FF000080"), engine::Color(1, 0, 0, 128 / 255.0f));
  EXPECT_EQ(UITool::ParseHexColorString("no colour"), engine::Color::White());
}

TEST_F(WidgetTools, TextsAreCutWithAnEllipsisOrASuffixByWeight) {
  Ref<engine::Text> text = Placed("text", Rect(0, 0, 100, 30))->AddComponent<engine::Text>();
  text->setFontSize(16);
  WidgetExtension::SetTextWithEllipsis(text, "fits");
  EXPECT_EQ(text->text(), "fits");
  const std::string longText = "abcdefghijklmnopqrstuvwxyz0123";
  // The number of characters that fit depends on the font, so it is measured, and the assertion
  // makes sure the text really overflows.
  const int32_t visible = text->VisibleCharacterCount(longText, {100, 30});
  ASSERT_LT(visible, 30);
  WidgetExtension::SetTextWithEllipsis(text, longText);
  // The three dots take the place of three visible characters, so the result is no longer than
  // what fits.
  EXPECT_EQ(text->text(), longText.substr(0, visible - 3) + "...");
  // Giving up five characters more than are visible leaves a negative count, which must end as an
  // empty text plus the suffix.
  WidgetExtension::SetTextWithEllipsis(text, longText, visible + 5, "~");
  EXPECT_EQ(text->text(), "~") << "nothing left before the ellipsis";

  struct Case {
    const char* source;
    int32_t show;
    const char* shown;
  };
  // Widths are weighed, not counted: a Latin letter weighs 1 and a Chinese one 2, so "ab你" uses up
  // the 4 (1 + 1 + 2) and "好" is cut. A text within the limit gets no suffix.
  const Case cases[] = {{"abcdef", 4, "abcd..."}, {"ab你好", 4, "ab你..."}, {"ab", 4, "ab"}, {"", 4, ""}};
  for (const Case& c : cases) {
    WidgetExtension::SetDescWithSuffix(text, std::string(c.source), c.show);
    EXPECT_EQ(text->text(), c.shown) << c.source;
  }
  WidgetExtension::SetDescWithSuffix(text, std::nullopt, 4);
  EXPECT_EQ(text->text(), "");
  // SetAlpha returns the alpha from before the call.
  EXPECT_EQ(WidgetExtension::SetAlpha(Ref<engine::Graphic>(text), 0.25f), 1.0f);
  EXPECT_EQ(WidgetExtension::GetAlpha(Ref<engine::Graphic>(text)), 0.25f);
}

TEST_F(WidgetTools, HolesLetPointersThroughInsideACircleOrARectangle) {
  TouchIgnoreRect hole;
  hole.IgnoreCircle({100, 100}, 50);
  // The offset (30, 40) is exactly 50 long, equal to the radius; (31, 40) is about 50.6 and is
  // blocked.
  EXPECT_FALSE(hole.IsRaycastLocationValid({130, 140}, nullptr)) << "on the edge: passes";
  EXPECT_TRUE(hole.IsRaycastLocationValid({131, 140}, nullptr));
  EXPECT_EQ(hole.test, Vector2(131, 140));
  // The rectangle replaces the circle: (100, 50) lies on the old circle's edge, yet it is blocked
  // below. The left and bottom edges belong to the hole, the right edge does not.
  hole.IgnoreRect(Rect(0, 0, 100, 100));
  EXPECT_FALSE(hole.IsRaycastLocationValid({0, 0}, nullptr));
  EXPECT_FALSE(hole.IsRaycastLocationValid({99.9f, 50}, nullptr));
  EXPECT_TRUE(hole.IsRaycastLocationValid({100, 50}, nullptr));

  // A blocking mask with a hole over another element: a touch inside the hole reaches what is behind.
  Ref<engine::GameObject> button = Target("button", Rect(10, 10, 50, 50));
  Ref<engine::Button> behind = button->AddComponent<engine::Button>();
  int clicks = 0;
  behind->onClick.AddListener(Delegate<void()>::FromCallable([&] { ++clicks; }));
  Ref<engine::GameObject> mask = Target("mask", Rect(0, 0, 800, 600));
  mask->AddComponent<TouchIgnoreUI>()->IgnoreTransform(RectTransform::Of(button));
  Frame();
  // The first point is inside the button and the hole, the second hits the mask alone, so one
  // click is expected.
  for (Vector2 at : {Vector2(30, 30), Vector2(200, 200)}) {
    Touch(Type::TouchBegin, 0, at);
    Frame();
    Touch(Type::TouchEnd, 0, at);
    Frame();
  }
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTools, ADelayedButtonFiresOnceForADoubleTapAndAgainAfterItsDelay) {
  Ref<PriorityTimer> timer = engine::GameObject::Create("timer")->AddComponent<PriorityTimer>();
  // The button's delay runs on this shared timer, so it must be set before the first tap, and it
  // is cleared at the end because the test's timer object does not outlast the test.
  PriorityTimer::SetInstance(timer);
  Ref<engine::GameObject> object = Target("button", Rect(0, 0, 100, 100));
  Ref<DelayedClickBtn> button = object->AddComponent<DelayedClickBtn>();
  int clicks = 0;
  button->onClick.AddListener(Delegate<void()>::FromCallable([&] { ++clicks; }));
  auto tap = [&] {
    Touch(Type::TouchBegin, 0, {50, 50});
    Frame();
    Touch(Type::TouchEnd, 0, {50, 50});
    Frame();
  };
  Frame();
  tap();
  // The second tap comes within a few frames of the first, inside the delay, and is swallowed.
  tap();
  EXPECT_EQ(clicks, 1);
  EXPECT_NE(button->timerHandle, 0);
  // 40 frames of 0.016 s are 0.64 s, enough for the delay to end; a handle of 0 means that no
  // timer is pending.
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(button->timerHandle, 0);
  tap();
  EXPECT_EQ(clicks, 2);
  engine::EngineObject::DestroyImmediate(object);  // cancels the pending timer
  // Runs past the delay once more, when a timer still pending would call into the destroyed
  // button.
  for (int i = 0; i < 40; ++i) Frame();
  PriorityTimer::SetInstance(nullptr);
}

TEST_F(WidgetTools, APressButtonReportsPressAndReleaseOnlyWhileInteractable) {
  Ref<PressButton> button = Target("button", Rect(0, 0, 100, 100))->AddComponent<PressButton>();
  std::string heard;
  button->onPress->AddListener(
      Delegate<void(bool)>::FromCallable([&](bool down) { heard += down ? "v" : "^"; }));
  Frame();
  // The first round adds "v^"; the second, with the button not interactable, adds nothing.
  for (bool interactable : {true, false}) {
    button->setInteractable(interactable);
    Touch(Type::TouchBegin, 0, {50, 50});
    Frame();
    Touch(Type::TouchEnd, 0, {50, 50});
    Frame();
  }
  EXPECT_EQ(heard, "v^");
}

TEST_F(WidgetTools, AHoverLookStaysWhileAPressIsDraggedOutAndGoesOnRelease) {
  Ref<engine::GameObject> control = Target("control", Rect(0, 0, 100, 100));
  Ref<engine::Image> icon = Placed("icon", Rect(0, 0, 10, 10), control)->AddComponent<engine::Image>();
  Ref<engine::GameObject> badge = Placed("badge", Rect(0, 0, 10, 10), control);
  Ref<MouseCtrlSwitchImage> look = control->AddComponent<MouseCtrlSwitchImage>();
  // The lists below are matched to the variables by index: 0 is the icon, which changes colour,
  // and 1 is the badge, which is shown and hidden.
  look->variables = {{"Image", icon}, {"Other", badge->GetTransform()}};
  look->useColorChanges = {true};  // shorter than the variables: false for the badge
  look->enterColors = {engine::Color(1, 0, 0, 1)};
  look->exitColors = {engine::Color(0, 0, 1, 1)};
  look->useShowOrHides = {false, true};
  Frame();
  auto at = [](Vector2 p) { engine::Input::Inject({.type = Type::MouseMove, .position = p}); };
  at({50, 50});
  Frame();
  EXPECT_EQ(icon->color(), engine::Color(1, 0, 0, 1));
  engine::Input::Inject({.type = Type::MouseDown, .button = 0, .position = {50, 50}});
  Frame();
  // The pointer leaves with the button held down, so the exit look has to wait for the release,
  // although that happens outside the control.
  at({300, 300});
  Frame();
  EXPECT_EQ(icon->color(), engine::Color(1, 0, 0, 1)) << "still pressed: the enter look stays";
  EXPECT_TRUE(badge->ActiveSelf());
  engine::Input::Inject({.type = Type::MouseUp, .button = 0, .position = {300, 300}});
  Frame();
  EXPECT_EQ(icon->color(), engine::Color(0, 0, 1, 1));
  EXPECT_FALSE(badge->ActiveSelf());
}

}  // namespace
}  // namespace quillon
