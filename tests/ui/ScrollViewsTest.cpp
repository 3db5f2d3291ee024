#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/input/EventData.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/controls/ScrollRect.h"
#include "platform/engine/ui/controls/Slider.h"
#include "platform/engine/ui/layout/ContentSizeFitter.h"
#include "ui/scroll/FlexibleListView.h"
#include "ui/scroll/ScrollViewPro.h"

namespace quillon {
namespace {

using namespace engine;
using engine::testing::EngineTest;

Ref<GameObject> Under(const Ref<GameObject>& parent, const std::string& name) {
  Ref<GameObject> object = GameObject::Create(name);
  if (parent) object->GetTransform()->SetParent(parent->GetTransform(), false);
  return object;
}

/// A 300 × 200 scroll view with a vertical scrollbar, its content hung from the top, and a line template
/// whose text sizes itself to its preferred height.
class ListViews : public EngineTest {
 protected:
  ListViews() {
    Ref<GameObject> root = Under(nullptr, "canvas");
    root->AddComponent<Canvas>();
    Ref<GameObject> view = Under(root, "view");
    RectTransform::Of(view)->SetSizeDelta({300, 200});
    scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Ref<GameObject> content = Under(view, "content");
    Ref<RectTransform> rect = RectTransform::Of(content);
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 1});
    scroll->content = rect;
    scroll->viewport = RectTransform::Of(view);
    Ref<Scrollbar> bar = Under(root, "bar")->AddComponent<Scrollbar>();
    bar->direction = SlideDirection::BottomToTop;
    scroll->setVerticalScrollbar(bar);
    prefab = Under(nullptr, "line");
    prefab->SetActive(false);
    Ref<RectTransform> line = RectTransform::Of(prefab);
    line->SetAnchorMin({0, 1});
    line->SetAnchorMax({0, 1});
    line->SetPivot({0, 1});
    Ref<Text> text = prefab->AddComponent<Text>();
    text->setFontSize(14);
    text->setHorizontalOverflow(HorizontalWrapMode::Overflow);
    list = view->AddComponent<FlexibleListView>();
    list->itemPrefab = prefab;
    lines = MakeRef<FlexibleListView::Lines>();
  }
  void Fill(int count) {
    for (int i = 0; i < count; ++i) lines->values.push_back("line " + std::to_string(i));
  }
  std::string Shown(size_t k) { return list->VisibleItems()[k]->text(); }

  Ref<ScrollRect> scroll;
  Ref<GameObject> prefab;
  Ref<FlexibleListView> list;
  Ref<FlexibleListView::Lines> lines;
};

TEST_F(ListViews, KeepsOnlyTheWindowsLinesAndFollowsTheNewest) {
  Fill(1000);
  loop->Step(0.02f);  // starts the view
  list->SetDatas(lines);
  list->ShowLatestData();
  loop->Step(0.02f);
  loop->Step(0.02f);
  EXPECT_EQ(list->LastVisibleLine(), 1000);
  EXPECT_EQ(list->VisibleItems().back()->text(), "line 999");
  EXPECT_LT(list->ItemCount(), 30u);

  // Appended lines: the view follows them; many appends in one frame cost one pass.
  for (int i = 0; i < 50; ++i) {
    lines->values.push_back("[Warn] appended " + std::to_string(i));
    list->OnAppendData();
  }
  loop->Step(0.02f);
  loop->Step(0.02f);
  EXPECT_EQ(list->LastVisibleLine(), 1050);
  EXPECT_EQ(list->VisibleItems().back()->color(), LogLineColor("[Warn]"));
  EXPECT_LT(list->ItemCount(), 30u);

  // A far jump rebuilds around the estimated line instead of walking there.
  scroll->verticalScrollbar()->setValue(1);
  loop->Step(0.02f);
  loop->Step(0.02f);
  EXPECT_EQ(list->FirstVisibleLine(), 0);
  EXPECT_EQ(Shown(0), "line 0");
  EXPECT_LT(list->ItemCount(), 40u);

  // Removed lines do not stay on screen, and no line number passes the end.
  lines->values.resize(5);
  for (int i = 0; i < 1045; ++i) list->OnRemoveData(0);
  loop->Step(0.02f);
  EXPECT_LE(list->LastVisibleLine(), 5);

  list->ClearData();
  EXPECT_TRUE(lines->values.empty());  // the caller's list is the one emptied
  loop->Step(0.02f);
  EXPECT_TRUE(list->VisibleItems().empty());
}

TEST_F(ListViews, CutsLongLinesAndColoursByPrefix) {
  EXPECT_EQ(LogLineColor("[Error] x"), Color(1, 0, 0, 1));
  EXPECT_EQ(LogLineColor("[Exception] x"), Color(1, 0, 0, 1));
  EXPECT_EQ(LogLineColor("[Warn] x"), Color(1, 235.0f / 255, 4.0f / 255, 1));
  EXPECT_EQ(LogLineColor("[Info] x"), Color(1, 1, 1, 1));

  lines->values = {"[Error] " + std::string(600, 'x'), std::string(511, 'a') + "\xF0\x9F\x98\x80tail"};
  loop->Step(0.02f);
  list->SetDatas(lines);
  loop->Step(0.02f);
  ASSERT_GE(list->VisibleItems().size(), 2u);
  EXPECT_EQ(Shown(0), "[Error] " + std::string(504, 'x') + " ...");
  EXPECT_EQ(list->VisibleItems()[0]->color(), Color(1, 0, 0, 1));
  // A cut through a surrogate pair leaves the whole pair out.
  EXPECT_EQ(Shown(1), std::string(511, 'a') + " ...");
}

class WheelPicker : public EngineTest {
 protected:
  /// A 400-high mask, a content with `children` 80-high items each holding a "text".
  Ref<ScrollViewPro> Make(int children) {
    Ref<GameObject> view = Under(nullptr, "wheel");
    view->SetActive(false);
    Ref<GameObject> mask = Under(view, "mask");
    RectTransform::Of(mask)->SetSizeDelta({300, 400});
    Ref<GameObject> content = Under(mask, "content");
    RectTransform::Of(content);
    for (int i = 0; i < children; ++i) {
      Ref<GameObject> item = Under(content, "item");
      RectTransform::Of(item)->SetSizeDelta({300, 80});
      Under(item, "text")->AddComponent<Text>();
    }
    auto wheel = MakeRef<ScrollViewPro>();
    wheel->m_content = RectTransform::Of(content);
    wheel->m_mask = RectTransform::Of(mask);
    wheel->m_colors = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)};
    view->AttachComponent(wheel);
    view->SetActive(true);
    return wheel;
  }
};

TEST_F(WheelPicker, ItemsBendOntoTheArcAndTheNearestIsSelected) {
  Ref<ScrollViewPro> wheel = Make(3);
  wheel->SetItemCount(5);
  ASSERT_EQ(wheel->scrollViewItems.size(), 5u);
  EXPECT_EQ(wheel->scrollViewItems[3]->GetGameObject()->Name(), "page4");
  EXPECT_EQ(wheel->textInViewItems[4]->text(), "5");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(wheel->scrollViewItems[i]->LocalPosition().y, -80.0f * i);
  EXPECT_EQ(wheel->CenterItemId(), 1);
  EXPECT_EQ(wheel->scrollViewItems[0]->LocalPosition().x, 0);  // on the centre line
  EXPECT_EQ(wheel->textInViewItems[0]->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(wheel->textInViewItems[4]->color().b, 1);  // distance capped at the last colour
  // Farther than the radius: the distance is capped, and x rounds up to 579.
  wheel->_circleRadius = 200;
  wheel->_circleOffset = -200;
  wheel->UpdateDisplay();
  EXPECT_EQ(wheel->scrollViewItems[4]->LocalPosition().x, 199);  // 579 with the defaults

  // Fewer items than children: the surplus stays, inactive, updated but never selected.
  Ref<ScrollViewPro> fewer = Make(4);
  fewer->SetItemCount(2);
  EXPECT_FALSE(fewer->scrollViewItems[3]->GetGameObject()->ActiveSelf());
  fewer->SetFocusPage(4);
  fewer->UpdateDisplay();
  EXPECT_EQ(fewer->CenterItemId(), 2);

  // A drag that ends glides the selected item onto the centre line.
  wheel->_circleRadius = 580;
  wheel->_circleOffset = -580;
  wheel->m_content->GetTransform()->SetLocalPosition({0, 170, 0});
  wheel->UpdateDisplay();
  EXPECT_EQ(wheel->CenterItemId(), 3);
  auto data = MakeRef<PointerEventData>();
  wheel->OnEndDrag(*data);
  for (int i = 0; i < 20; ++i) loop->Step(0.02f);
  EXPECT_NEAR(wheel->m_content->GetTransform()->LocalPosition().y, 160, 0.01f);
}

TEST_F(WheelPicker, PageTurnsNeedTheThreshold) {
  Ref<GameObject> object = GameObject::Create("pages");
  RectTransform::Of(object)->SetSizeDelta({1000, 100});
  RectTransform::Of(object)->SetPivot({0, 0});
  Ref<ScrollPage> page = object->AddComponent<ScrollPage>();
  auto data = MakeRef<PointerEventData>();
  auto drag = [&](float from, float to) {
    size_t before = log->Entries().size();
    data->position = {from, 50};
    page->OnBeginDrag(*data);
    data->position = {to, 50};
    page->OnEndDrag(*data);
    auto entries = log->Entries();
    return entries.size() > before ? entries.back().text : std::string();
  };
  EXPECT_EQ(drag(500, 301), "");
  EXPECT_EQ(drag(500, 300), "翻页：True");
  EXPECT_EQ(drag(300, 500), "翻页：False");
  EXPECT_EQ(ScrollRectMoveMentType::getClamped(), 2);
}

}  // namespace
}  // namespace quillon
