/*
 * Exercises the UI controls through injected input and direct setter calls, then checks their
 * state and the events they raise. The tests place controls on a canvas at known rectangles,
 * attach listeners that append to local lists, and compare those lists with the changes expected.
 * Input travels through the loop and the event system, while setters called from code report at
 * once. Several checks turn on this difference, so the places where a test steps the loop matter.
 * Listeners capture locals or the fixture by reference, so no event may fire after those are gone.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/input/GraphicRaycaster.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/controls/Button.h"
#include "platform/engine/ui/controls/Dropdown.h"
#include "platform/engine/ui/controls/InputField.h"
#include "platform/engine/ui/controls/ScrollRect.h"
#include "platform/engine/ui/controls/Toggle.h"

namespace quillon::engine::testing {
namespace {

using Lines = std::vector<std::string>;

class UiControls : public UiTest {
 protected:
  // Press and release land on the same point, so the pair counts as a click and not as a drag.
  void Click(Vector2 at) {
    Mouse(InputEvent::Type::MouseDown, at);
    Mouse(InputEvent::Type::MouseUp, at);
  }
  void Type(const std::string& text) {
    // The whole string goes in as one event. The field still handles it unit by unit, as the input
    // field test shows.
    Input::Inject({.type = InputEvent::Type::Text, .text = text});
    loop->Step(0.016f);
  }
};

TEST_F(UiControls, ButtonClicksOnlyWhileInteractableAndRemoveAllSparesSavedListeners) {
  Ref<Button> button = Place("button", Rect(10, 10, 100, 40), canvas)->AddComponent<Button>();
  int saved = 0, added = 0;
  button->onClick.AddPersistentListener(Delegate<void()>::FromCallable([&] { ++saved; }));
  button->onClick.AddListener(Delegate<void()>::FromCallable([&] { ++added; }));
  loop->Step(0.016f);
  Click({20, 20});
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(events->currentSelectedGameObject().Get(), button->GetGameObject().Get());

  // Only the listener added with AddListener goes. The next click therefore raises saved to 2 and
  // leaves added at 1.
  button->onClick.RemoveAllListeners();
  Click({20, 20});
  EXPECT_EQ(saved, 2);
  EXPECT_EQ(added, 1);

  button->setInteractable(false);
  Click({20, 20});
  EXPECT_EQ(saved, 2);
}

TEST_F(UiControls, TogglesInAGroupKeepOneOnAndReportEveryChangeSynchronously) {
  Ref<ToggleGroup> group = canvas->AddComponent<ToggleGroup>();
  std::vector<Ref<Toggle>> toggles;
  Lines heard;
  for (int i = 0; i < 3; ++i) {
    Ref<Toggle> toggle =
        Place("t" + std::to_string(i), Rect(i * 50.0f, 0, 40, 40), canvas)->AddComponent<Toggle>();
    // The starting state is set before the listener is attached and without notifying, so heard is
    // still empty when the first checked change is made.
    toggle->SetIsOnWithoutNotify(i == 0);
    toggle->setGroup(group);
    // The index is captured by value because the loop variable changes and ends before the
    // listeners run.
    toggle->onValueChanged.AddListener(Delegate<void(bool)>::FromCallable(
        [&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? " on" : " off")); }));
    toggles.push_back(toggle);
  }
  // The toggle that gives way reports first: "0 off" comes before "2 on". No step is made in
  // between, which proves that the report is synchronous.
  toggles[2]->setIsOn(true);  // from code: at once
  EXPECT_EQ(heard, (Lines{"0 off", "2 on"}));
  EXPECT_FALSE(toggles[0]->isOn());
  heard.clear();
  toggles[2]->setIsOn(false);  // the last one on stays on
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_TRUE(heard.empty());
  loop->Step(0.016f);
  Click({60, 10});  // toggle 1
  EXPECT_EQ(heard, (Lines{"2 off", "1 on"}));
  // With this set, the group lets its last active toggle go off, which it refused above.
  group->allowSwitchOff = true;
  toggles[1]->setIsOn(false);
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiControls, SliderClampsRoundsAndFollowsThePointer) {
  Ref<GameObject> track = Place("track", Rect(100, 100, 200, 20), canvas);
  Ref<Slider> slider = track->AddComponent<Slider>();
  Ref<GameObject> handle = Place("handle", Rect(0, 0, 10, 20), track);
  // The handle is a child of the track, and the slider moves it by its anchors. The last check of
  // this test reads the value back from there.
  slider->handleRect = RectTransform::Of(handle);
  slider->setMaxValue(10);
  slider->setWholeNumbers(true);
  std::vector<float> values;
  slider->onValueChanged.AddListener(
      Delegate<void(float)>::FromCallable([&](float v) { values.push_back(v); }));
  // 3.4 rounds to 3 and raises an event, and 42 is clamped to the maximum of 10 and raises
  // another.
  slider->setValue(3.4f);
  slider->setValue(42);
  slider->setValue(10);  // unchanged: no event
  EXPECT_EQ(values, (std::vector<float>{3, 10}));
  loop->Step(0.016f);
  Mouse(InputEvent::Type::MouseDown, {150, 110});  // a quarter along
  EXPECT_EQ(slider->value(), 2.0f);                // 2.5 rounds to even
  // The button is still down, so this move drags. The pointer is 190 of 200 along, which gives 9.5
  // and rounds to 10.
  Mouse(InputEvent::Type::MouseMove, {290, 110});
  EXPECT_EQ(slider->value(), 10.0f);
  EXPECT_EQ(RectTransform::Of(handle)->AnchorMin().x, 1.0f);
}

// A view 100 high over content 400 high, with a scrollbar linked to it, so 300 of the content is
// hidden at any time.
class UiScroll : public UiControls {
 protected:
  UiScroll() {
    view = Place("view", Rect(0, 0, 100, 100), canvas);
    scroll = view->AddComponent<ScrollRect>();
    Ref<GameObject> contentObject = Place("content", Rect(0, 0, 100, 400), view, false);
    content = RectTransform::Of(contentObject);
    // With anchors and pivot at the top left, the anchored y is 0 at the top and grows as the
    // content moves up, to 300 at the bottom. The tests read scroll distances straight from it.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 0});  // top edges together: showing the top
    scroll->content = content;
    scroll->horizontal = false;
    Ref<GameObject> barObject = Place("bar", Rect(100, 0, 10, 100), canvas);
    bar = barObject->AddComponent<Scrollbar>();
    // This makes a value of 1 mean the top, the same sense as the normalized vertical position, so
    // the two can be compared directly.
    bar->direction = SlideDirection::BottomToTop;
    bar->handleRect = RectTransform::Of(Place("handle", Rect(0, 0, 10, 10), barObject));
    scroll->setVerticalScrollbar(bar);
    scroll->onValueChanged.AddListener(
        Delegate<void(Vector2)>::FromCallable([this](Vector2 position) { positions.push_back(position.y); }));
  }
  Ref<GameObject> view;
  Ref<ScrollRect> scroll;
  Ref<RectTransform> content;
  Ref<Scrollbar> bar;
  std::vector<float> positions;
};

TEST_F(UiScroll, VerticalPositionIsOneAtTheTopAndTheScrollbarFollowsBothWays) {
  loop->Step(0.016f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);
  // The handle shows the visible share of the content: 100 / 400 = 0.25.
  EXPECT_FLOAT_EQ(bar->size(), 0.25f);
  // The scroll view has to report its starting position in the first frame. The assertion also
  // protects the call to back() below, which is undefined on an empty vector.
  ASSERT_FALSE(positions.empty());
  EXPECT_FLOAT_EQ(positions.back(), 1.0f);

  bar->setValue(0);  // the scrollbar moves the content: to the bottom
  // The content has moved before any step. The position event is checked only after the next
  // frame.
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 300.0f);
  loop->Step(0.016f);
  EXPECT_FLOAT_EQ(positions.back(), 0.0f);

  scroll->setVerticalNormalizedPosition(0.5f);  // and the content moves the scrollbar
  loop->Step(0.016f);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

TEST_F(UiScroll, DraggingScrollsCoastsAndStopsAndClampedContentStaysIn) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  loop->Step(0.016f);
  Mouse(InputEvent::Type::MouseDown, {50, 20});
  Mouse(InputEvent::Type::MouseMove, {50, 40});
  // The pointer has now travelled 60 upwards. The content has 300 to go, so clamping plays no part
  // in this first drag.
  Mouse(InputEvent::Type::MouseMove, {50, 80});
  Mouse(InputEvent::Type::MouseUp, {50, 80});
  const float afterDrag = content->AnchoredPosition().y;
  EXPECT_GT(afterDrag, 40.0f);  // the drag moved the content up
  EXPECT_GT(scroll->velocity().y, 0.0f);
  loop->Step(0.016f);
  EXPECT_GT(content->AnchoredPosition().y, afterDrag);  // inertia
  // This has to drop the remaining velocity as well, or the next step would coast on and the exact
  // comparison below would fail.
  scroll->StopMovement();
  const float stopped = content->AnchoredPosition().y;
  loop->Step(0.016f);
  EXPECT_EQ(content->AnchoredPosition().y, stopped);

  // Dragging down past the top: clamped content does not leave the view.
  Mouse(InputEvent::Type::MouseDown, {50, 80});
  Mouse(InputEvent::Type::MouseMove, {50, 0});
  // The pointer ends 480 below where it was pressed, far more than the content had scrolled, so
  // only the clamp can explain a final y of 0.
  Mouse(InputEvent::Type::MouseMove, {50, -400});
  Mouse(InputEvent::Type::MouseUp, {50, -400});
  EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1e-4f);
}

TEST_F(UiControls, InputFieldValidatesEachUnitLastValidatorWinsAndRaisesOnlyOnChange) {
  Ref<GameObject> fieldObject = Place("field", Rect(0, 0, 200, 30), canvas);
  Ref<InputField> field = fieldObject->AddComponent<InputField>();
  Ref<GameObject> label = Place("label", Rect(0, 0, 200, 30), fieldObject, false);
  field->textComponent = label->AddComponent<Text>();
  field->characterLimit = 6;
  // The first would let everything through upper-cased; the second, added later, has the last word.
  field->AddValidator(InputField::Validator::FromCallable(
      [](const std::string&, int32_t, char16_t c) { return static_cast<char16_t>(std::toupper(c)); }));
  // A validator returns the unit to insert, or zero to drop it. Typing "1a2b3" thus leaves "123";
  // were the first validator to rule, the field would read "1A2B3".
  field->AddValidator(InputField::Validator::FromCallable(
      [](const std::string&, int32_t, char16_t c) { return c >= u'0' && c <= u'9' ? c : u'\0'; }));
  Lines changes, ends;
  field->onValueChanged.AddListener(Delegate<void(std::string)>::FromCallable([&](std::string text) {
    // The text is stored before the nested setText call. Doing it afterwards would list "1234"
    // ahead of "123". The nested event carries "1234", which no longer matches, so the recursion
    // ends there.
    changes.push_back(text);
    if (text == "123") field->setText("1234");  // re-entrant: raises again, once
  }));
  field->onEndEdit.AddListener(
      Delegate<void(std::string)>::FromCallable([&](std::string text) { ends.push_back(text); }));

  loop->Step(0.016f);
  Click({10, 10});
  loop->Step(0.016f);  // activation finishes in the late update
  ASSERT_TRUE(field->isFocused());
  Type("1a2b3");
  EXPECT_EQ(field->text(), "1234");
  EXPECT_EQ(changes, (Lines{"1", "12", "123", "1234"}));
  field->setText("1234");  // no change, no event
  EXPECT_EQ(changes.size(), 4u);
  // Without this move the next digits would go in before the 4. From the end, 5 and 6 fit and the
  // limit of 6 drops 7, 8 and 9.
  field->MoveTextEnd(false);  // setting the text from code kept the caret where it was
  Type("56789");
  EXPECT_EQ(field->text(), "123456");  // the limit
  // Return ends the edit: the field loses focus and onEndEdit fires once with the final text.
  Input::Inject({.type = InputEvent::Type::KeyDown, .key = KeyCode::Return});
  loop->Step(0.016f);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (Lines{"123456"}));
  EXPECT_EQ(field->textComponent->text(), "123456");
}

TEST_F(UiControls, DropdownClampsAndShowsTheChosenOption) {
  Ref<Dropdown> dropdown = Place("dropdown", Rect(0, 0, 100, 30), canvas)->AddComponent<Dropdown>();
  dropdown->captionText =
      Place("caption", Rect(0, 0, 100, 30), dropdown->GetGameObject(), false)->AddComponent<Text>();
  dropdown->AddOptions({"low", "mid", "high"});
  std::vector<int32_t> values;
  dropdown->onValueChanged.AddListener(
      Delegate<void(int32_t)>::FromCallable([&](int32_t v) { values.push_back(v); }));
  // Index 7 is clamped to 2, the last of three options, and raises the one event. Setting 2 again
  // changes nothing, and the silent change to 1 still has to update the caption.
  dropdown->setValue(7);
  dropdown->setValue(2);
  dropdown->SetValueWithoutNotify(1);
  EXPECT_EQ(values, (std::vector<int32_t>{2}));
  EXPECT_EQ(dropdown->captionText->text(), "mid");
}

}  // namespace
}  // namespace quillon::engine::testing
