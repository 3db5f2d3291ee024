#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScreen.h"
#include "ui/input/UITouchPad.h"

namespace quillon {
namespace {

using engine::InputEvent;
using engine::Vector2;
using Type = InputEvent::Type;

/// A pad over the left half of the screen; its events are written into a journal.
class TouchPad : public testing::UiScreen {
 protected:
  TouchPad() {
    pad = Target("pad", engine::Rect(0, 0, 400, 600))->AddComponent<UITouchPad>();
    pad->onWipeStart->AddListener(Note("wipeStart"));
    pad->onWipe->AddListener(Delegate<void(Vector2)>::FromCallable(
        [this](Vector2 step) { journal.push_back("wipe " + ToText(step.x) + "," + ToText(step.y)); }));
    pad->onWipeEnd->AddListener(Note("wipeEnd"));
    pad->onPinchStart->AddListener(Note("pinchStart"));
    pad->onPinch->AddListener(Delegate<void(float)>::FromCallable(
        [this](float step) { journal.push_back("pinch " + ToText(step)); }));
    pad->onPinchEnd->AddListener(Note("pinchEnd"));
    pad->onClick->AddListener(Delegate<void(Vector2)>::FromCallable(
        [this](Vector2 at) { journal.push_back("click " + ToText(at.x) + "," + ToText(at.y)); }));
    pad->onTouchStart->AddListener(Note("touchStart"));
    pad->onTouchEnd->AddListener(Note("touchEnd"));
    Frame();
  }
  Delegate<void()> Note(std::string what) {
    return Delegate<void()>::FromCallable([this, what] { journal.push_back(what); });
  }
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  Ref<UITouchPad> pad;
  std::vector<std::string> journal;
};

TEST_F(TouchPad, OneFingerWipesOnlyWhenItMovesAndItsClickIsDropped) {
  Touch(Type::TouchBegin, 0, {100, 100});
  Frame();
  Frame();  // at rest: no wipe starts
  EXPECT_EQ(Take(), (std::vector<std::string>{"touchStart"}));
  EXPECT_EQ(pad->touchType, TouchType::WipeStart);
  Touch(Type::TouchMove, 0, {120, 90});
  Frame();
  Touch(Type::TouchMove, 0, {130, 90});
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"wipeStart", "wipe 2,-1", "wipe 1,0"}));
  Touch(Type::TouchEnd, 0, {130, 90});
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"wipeEnd", "touchEnd"}))
      << "the click that ends a drag is dropped";
  EXPECT_EQ(log->Entries().back().text, "Ignore OnPointerClick, due to draging");
}

TEST_F(TouchPad, TwoFingersPinchAndAOneFingerTapAfterwardsStillClicks) {
  Touch(Type::TouchBegin, 0, {100, 100});
  Touch(Type::TouchBegin, 1, {200, 100});
  Frame();
  EXPECT_EQ(pad->touchType, TouchType::PinchStart);
  Touch(Type::TouchMove, 1, {250, 100});
  Frame();  // the drag threshold passed: the first evaluation after it only measured
  Touch(Type::TouchMove, 1, {260, 100});
  Frame();
  Touch(Type::TouchMove, 0, {90, 100});
  Frame();
  std::vector<std::string> pinch = Take();
  ASSERT_GE(pinch.size(), 3u);
  EXPECT_EQ(pinch[0], "touchStart");
  EXPECT_EQ(pinch[1], "pinchStart");
  EXPECT_EQ(pinch.back(), "pinch 1") << "spreading by 10 pixels at speed 0.1";

  Touch(Type::TouchEnd, 1, {260, 100});
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"pinchEnd"}))
      << "one finger left: WipeStart without touchStart";
  EXPECT_EQ(pad->touchType, TouchType::WipeStart);
  Touch(Type::TouchEnd, 0, {90, 100});
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"touchEnd"}));

  // Both slots were dragged; a new finger's press clears the free slots' marks, so its tap arrives.
  Touch(Type::TouchBegin, 0, {50, 50});
  Frame();
  Touch(Type::TouchEnd, 0, {50, 50});
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"touchStart", "touchEnd", "click 50,50"}));
}

TEST_F(TouchPad, DisablingOrPausingClearsTheGestureSilentlyAndDisabledTouchStillReportsTaps) {
  Touch(Type::TouchBegin, 0, {100, 100});
  Frame();
  Touch(Type::TouchMove, 0, {130, 100});
  Frame();
  Take();
  pad->OnApplicationPause(true);
  EXPECT_EQ(pad->touchType, TouchType::None);
  EXPECT_EQ(pad->pointerCount, 0);
  pad->SetEnabled(false);
  pad->SetEnabled(true);
  EXPECT_TRUE(Take().empty()) << "no end events";
  Touch(Type::TouchEnd, 0, {130, 100});
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"touchEnd"}))
      << "an untracked release still runs the state check";

  pad->enableTouch = false;
  Touch(Type::TouchBegin, 2, {300, 300});
  Frame();
  Touch(Type::TouchMove, 2, {330, 300});
  Frame();
  Touch(Type::TouchEnd, 2, {330, 300});
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"touchStart", "touchEnd"})) << "no wipe while switched off";
}

/// A handler behind the pad that counts what reaches it.
class Behind : public Extends<Behind, engine::Behaviour>,
               public engine::IPointerDownHandler,
               public engine::IPointerUpHandler,
               public engine::IPointerClickHandler {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Behind, engine::Behaviour>("Test.Behind").Build();
    return type;
  }
  void OnPointerDown(engine::PointerEventData&) override { heard += "d"; }
  void OnPointerUp(engine::PointerEventData&) override { heard += "u"; }
  void OnPointerClick(engine::PointerEventData&) override { heard += "c"; }
  std::string heard;
};

TEST_F(TouchPad, PenetrateHandsDownUpAndClickToTheElementRightBehindOnly) {
  // Drawn before the pad, so behind it; a parent handler of the one behind must hear nothing.
  Ref<engine::GameObject> under = Target("under", engine::Rect(0, 0, 200, 200));
  Ref<engine::GameObject> button = Target("button", engine::Rect(0, 0, 100, 100), under);
  Ref<Behind> parent = under->AddComponent<Behind>();
  Ref<Behind> behind = button->AddComponent<Behind>();
  pad->GetTransform()->SetAsLastSibling();
  Frame();
  Touch(Type::TouchBegin, 0, {50, 50});
  Frame();
  Touch(Type::TouchEnd, 0, {50, 50});
  Frame();
  EXPECT_EQ(behind->heard, "duc");
  EXPECT_EQ(parent->heard, "") << "no bubbling";

  pad->penetrate = false;
  Touch(Type::TouchBegin, 0, {50, 50});
  Frame();
  Touch(Type::TouchEnd, 0, {50, 50});
  Frame();
  EXPECT_EQ(behind->heard, "duc");
}

}  // namespace
}  // namespace quillon
