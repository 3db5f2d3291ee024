/*
 * Drives five UI controls through their public calls and checks the state they leave on images,
 * texts, toggles and transforms. The button and toggle tests act by direct calls and need no
 * frame, while the sibling order and the countdown change as the fixture's `loop` is stepped.
 * Times are given as fixed steps, so the results don't depend on the real clock.
 */
#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/input/EventData.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/text/Text.h"
#include "platform/engine/ui/Image.h"
#include "ui/controls/BetterToggleGroup.h"
#include "ui/controls/ButtonPro.h"
#include "ui/controls/ProgressTimer.h"
#include "ui/controls/UIChangeOrder.h"

namespace quillon {
namespace {

using namespace engine;
using engine::testing::EngineTest;

class Controls : public EngineTest {};

TEST_F(Controls, ButtonProTintsTheImageBeforeTheTextAndOnlyWhenInteractable) {
  Ref<ButtonPro> button = GameObject::Create("button")->AddComponent<ButtonPro>();
  Ref<GameObject> both = GameObject::Create("both");
  Ref<Image> image = both->AddComponent<Image>();
  Ref<GameObject> label = GameObject::Create("label");
  Ref<Text> text = label->AddComponent<Text>();
  Color red(1, 0, 0, 1), grey(0.5f, 0.5f, 0.5f, 1);
  // The last two values are the released and pressed colours: grey after pointer up, red after
  // pointer down.
  button->transitions = {{"Color Tint", both, nullptr, nullptr, grey, red},
                         {"Color Tint", label, nullptr, nullptr, grey, red},
                         {"Color Tint", image, nullptr, nullptr, grey, red}};  // a component: skipped
  auto data = MakeRef<PointerEventData>();
  button->OnPointerDown(*data);
  EXPECT_EQ(image->color(), red);
  EXPECT_EQ(text->color(), red);
  button->OnPointerUp(*data);
  EXPECT_EQ(image->color(), grey);

  // The image is grey at this point, so a press that got through would show as red.
  button->setInteractable(false);
  button->OnPointerDown(*data);
  EXPECT_EQ(image->color(), grey);
}

TEST_F(Controls, ToggleGroupKeepsOneOnAndReportsTheChoice) {
  Ref<GameObject> object = GameObject::Create("group");
  std::vector<Ref<Toggle>> toggles;
  for (int i = 0; i < 3; ++i) {
    toggles.push_back(GameObject::Create("toggle")->AddComponent<Toggle>());
    toggles.back()->setIsOn(i == 1);
  }
  auto group = MakeRef<BetterToggleGroup>();
  // The list is filled in while the group is still detached, so the group already has its toggles
  // when it joins the object. No loop step is needed before it reacts.
  group->toggles = toggles;
  object->AttachComponent(group);
  std::vector<int32_t> reports;
  group->onToggleChanged->AddListener(
      Delegate<void(int32_t)>::FromCallable([&](int32_t i) { reports.push_back(i); }));

  // A click on the toggle that is on: it stays on and the choice is reported again.
  toggles[1]->setIsOn(false);
  EXPECT_TRUE(toggles[1]->isOn());
  toggles[2]->setIsOn(true);
  EXPECT_EQ(group->GetActiveToggle(), 2);
  EXPECT_FALSE(toggles[1]->isOn());
  // The 1 comes from the refused switch-off and the 2 from the new choice. Toggle 1 being turned
  // off by the group adds no third entry.
  EXPECT_EQ(reports, (std::vector<int32_t>{1, 2}));

  // The group's own switching reports nothing; an index outside turns all off.
  group->SetActiveToggle(5);
  EXPECT_EQ(group->GetActiveToggle(), -1);
  EXPECT_EQ(reports.size(), 2u);

  group->RemoveToggle(toggles[0]);
  EXPECT_EQ(group->GetToggleIndex(toggles[0]), -1);
  // Dropping the toggle from the list is not enough: a listener left behind would report the
  // switch below.
  EXPECT_EQ(toggles[0]->onValueChanged.ListenerCount(), 0u);
  toggles[0]->setIsOn(true);
  EXPECT_EQ(reports.size(), 2u);
  // Unlike SetActiveToggle, which takes an outside index to mean none, reading a toggle by such an
  // index throws.
  EXPECT_THROW(group->GetToggle(7), IndexError);
}

TEST_F(Controls, SiblingOrderAndRadialCountdown) {
  Ref<GameObject> parent = GameObject::Create("parent");
  std::vector<Ref<GameObject>> children;
  for (int i = 0; i < 5; ++i) {
    children.push_back(GameObject::Create("c"));
    children.back()->GetTransform()->SetParent(parent->GetTransform(), false);
  }
  Ref<UIChangeOrder> order = children[0]->AddComponent<UIChangeOrder>();
  loop->Step(0.1f);
  std::vector<int> seen;
  for (float value : {0.0f, 0.9f, 1.0f, 2.5f, 3.7f}) {
    order->order = value;
    loop->Step(0.1f);
    seen.push_back(children[0]->GetTransform()->GetSiblingIndex());
  }
  // The fraction is dropped, not rounded: 0.9 gives 0 and 3.7 gives 3. With five children, each of
  // these indices exists.
  EXPECT_EQ(seen, (std::vector<int>{0, 0, 1, 2, 3}));

  Ref<ProgressTimer> timer = GameObject::Create("timer")->AddComponent<ProgressTimer>();
  timer->MaskImage = GameObject::Create("mask")->AddComponent<Image>();
  loop->Step(0.1f);
  timer->playRadial(10, 4, true, nullptr);
  EXPECT_TRUE(timer->isInProgress());
  for (int i = 0; i < 10; ++i) loop->Step(0.1f);
  // Ten steps of 0.1 s take the remaining 4 s to 3 s, and 3 of 10 is 0.3. The tolerance absorbs
  // the error of adding 0.1f repeatedly.
  EXPECT_NEAR(timer->MaskImage->fillAmount(), 0.3f, 1e-4f);
  // Brings the total to 4.1 s, one step past the end, so that rounding cannot leave the timer just
  // short of finishing.
  for (int i = 0; i < 31; ++i) loop->Step(0.1f);
  EXPECT_FALSE(timer->isInProgress());
  EXPECT_EQ(timer->MaskImage->fillAmount(), 0);
}

}  // namespace
}  // namespace quillon
