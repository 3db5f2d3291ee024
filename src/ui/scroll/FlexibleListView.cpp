/*
 * Shows a long list of lines with text items for just the stretch near the viewport. Data, scroll
 * and size changes mark the view dirty, and LateUpdate then drops and adds items at both ends.
 * visibleItems_ holds the lines from firstVisibleLineNo_ up to, but not including,
 * lastVisibleLineNo_, and spanTop_ and spanBottom_ are the edges of that block. Heights run
 * downwards from 0 at the content's top, so lower means more negative. The content's size assumes
 * lineHeight for each line, while items use their real wrapped height; LateUpdate evens out the
 * difference at the ends.
 */
#include "ui/scroll/FlexibleListView.h"

#include "base/Numbers.h"
#include "base/Unicode.h"
#include "core/containers/ListExtension.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/layout/LayoutRebuilder.h"
#include "platform/engine/ui/layout/LayoutUtility.h"

namespace quillon {

using engine::RectTransform;
using engine::Text;

// Picks the colour from the line's exact, case-sensitive prefix; a line without a known prefix, or
// an empty one, is white.
engine::Color LogLineColor(std::string_view line) {
  auto starts = [line](std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; };
  if (starts("[Error]") || starts("[Assert]") || starts("[Exception]")) return {1, 0, 0, 1};
  if (starts("[Warn]")) return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
  return {1, 1, 1, 1};
}

namespace {

/// The first `limit` UTF-16 units and " ..."; a surrogate pair at the cut is left out whole.
std::string Shortened(const std::string& line, int32_t limit) {
  std::u16string units = ToUtf16(line);
  // A negative limit switches shortening off.
  if (limit < 0 || units.size() <= static_cast<size_t>(limit)) return line;
  size_t cut = static_cast<size_t>(limit);
  // With limit 5 and a pair on units 4 and 5, the cut falls after the pair's first half, so it
  // moves back to 4.
  if (cut > 0 && units[cut - 1] >= 0xD800 && units[cut - 1] <= 0xDBFF) --cut;
  return ToUtf8(std::u16string_view(units).substr(0, cut)) + " ...";
}

}  // namespace

const TypeInfo& FlexibleListView::StaticType() {
  static const TypeInfo type = ClassBuilder<FlexibleListView, engine::UIBehaviour>("Quillon.FlexibleListView")
                                   .Field("itemPrefab", &FlexibleListView::itemPrefab)
                                   .Field("enableTest", &FlexibleListView::enableTest)
                                   .Field("autoScroll", &FlexibleListView::autoScroll)
                                   .Field("lineHeight", &FlexibleListView::lineHeight)
                                   .Field("maxLineLength", &FlexibleListView::maxLineLength)
                                   .Build();
  return type;
}

void FlexibleListView::Start() {
  scrollRect_ = GetGameObject()->GetComponent<engine::ScrollRect>();
  if (scrollRect_) scrollbar_ = scrollRect_->verticalScrollbar();
  if (scrollbar_) {
    // Set before the listener is added, so this first change does not reach onScrollChanged.
    scrollbar_->setValue(0);
    scrollbar_->onValueChanged.AddListener(
        Delegate<void(float)>::Bind(this, &FlexibleListView::onScrollChanged));
  }
  firstVisibleLineNo_ = lastVisibleLineNo_ = 0;
  ResetContentSize();
  ShowLatestData();
}

void FlexibleListView::SetDatas(Ref<Lines> lines) {
  datas_ = std::move(lines);
  ClearView();
  ResetContentSize();
  // Must follow ClearView, which resets the mark; the other way round the new lines would not be
  // drawn.
  isViewDirty_ = true;
}

void FlexibleListView::SetDatas(const std::vector<std::string>& lines) { SetDatas(MakeRef<Lines>(lines)); }

void FlexibleListView::ShowLatestData() {
  ScrollToBottom();
  isViewDirty_ = true;
}

void FlexibleListView::ScrollToBottom() {
  if (!scrollbar_) return;
  scrollbar_->setValue(0);
  // A scrollbar already at 0 moves nothing, though the content may have grown since.
  if (scrollRect_) scrollRect_->setVerticalNormalizedPosition(0);
}

void FlexibleListView::OnAddData(int32_t) {
  if (scrollRect_ && scrollRect_->content) {
    engine::Vector2 size = scrollRect_->content->SizeDelta();
    // Grows by the estimate for one line, so one call stands for one added line. The index is not
    // used.
    scrollRect_->content->SetSizeDelta({size.x, size.y + lineHeight});
  }
  SetDirty();
}

void FlexibleListView::OnRemoveData(int32_t) {
  if (scrollRect_ && scrollRect_->content) {
    engine::Vector2 size = scrollRect_->content->SizeDelta();
    scrollRect_->content->SetSizeDelta({size.x, size.y - lineHeight});
  }
  // The removed lines may be on screen, and the visible range may now pass the list's end: start over.
  ClearView();
  // Comes after ClearView for the same reason as in SetDatas: the mark would be lost otherwise.
  SetDirty();
}

void FlexibleListView::OnAppendData() {
  if (datas_) OnAddData(LineCount() - 1);
}

void FlexibleListView::SetDirty() {
  isViewDirty_ = true;
  if (autoScroll) ScrollToBottom();
}

void FlexibleListView::onScrollChanged(float) { isViewDirty_ = true; }

void FlexibleListView::OnRectTransformDimensionsChange() {
  engine::Debug::Log("size changed.");
  ResetContentSize();
  SetDirty();
}

void FlexibleListView::ClearData() {
  // Empties the list object itself, so whoever shares the Ref given to SetDatas sees it empty too.
  if (datas_) datas_->values.clear();
  ClearView();
  ResetContentSize();
}

// Returns the items to the pool and resets the range and span to an empty block at 0. It also
// clears the dirty mark, so a caller that wants a redraw has to set it afterwards.
void FlexibleListView::ClearView() {
  for (const auto& item : visibleItems_) {
    item->setText("");
    ReleaseItem(item);
  }
  visibleItems_.clear();
  firstVisibleLineNo_ = lastVisibleLineNo_ = 0;
  isViewDirty_ = false;
  spanTop_ = spanBottom_ = 0;
}

void FlexibleListView::ResetContentSize() {
  if (!scrollRect_ || !scrollRect_->content || !datas_) return;
  Ref<RectTransform> viewport =
      scrollRect_->viewport ? scrollRect_->viewport : RectTransform::Find(*scrollRect_);
  float width = viewport ? viewport->SizeDelta().x : 0;
  // The height is an estimate: 50 lines at a lineHeight of 20 give 1000, whatever the lines wrap
  // to.
  scrollRect_->content->SetSizeDelta({width, lineHeight * static_cast<float>(LineCount())});
}

// Takes an item from the pool, or makes one from the prefab, and fills it for `line`, which must
// be a valid index. The caller places it and updates the range.
Ref<Text> FlexibleListView::CreateItem(int32_t line) {
  Ref<Text> item;
  if (!freeItems_.empty()) {
    item = ListExtension::PopBack(freeItems_);
    item->GetGameObject()->SetActive(true);
  } else {
    Ref<engine::GameObject> made =
        engine::Instantiate(itemPrefab, scrollRect_->content->GetTransform(), false);
    made->SetActive(true);
    item = made->GetComponent<Text>();
  }
  const std::string& text = datas_->values[static_cast<size_t>(line)];
  item->setText(Shortened(text, maxLineLength));
  // The colour comes from the full line, because a small maxLineLength could cut into the prefix.
  item->setColor(LogLineColor(text));
  // Sized to the content's width, then laid out at once so that its preferred height is the wrapped one.
  Ref<RectTransform> rect = item->rectTransform();
  rect->SetSizeDelta({scrollRect_->content->GetRect().width, 20});
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  return item;
}

void FlexibleListView::ReleaseItem(const Ref<Text>& item) {
  item->GetGameObject()->SetActive(false);
  freeItems_.push_back(item);
}

// Measured anew on each call. Adding and removing an item both use it, so an item's text and width
// must not change while it is visible, or the span drifts.
float FlexibleListView::HeightOf(const Text& item) const {
  return engine::LayoutUtility::GetPreferredHeight(*item.rectTransform());
}

void FlexibleListView::Place(const Text& item, float y) const {
  item.rectTransform()->SetAnchoredPosition({0, y});
}

// Needs a first line of at least 1. The top edge rises by the item's height before placing, since
// an item is placed by its top.
void FlexibleListView::ShowPrevLine() {
  --firstVisibleLineNo_;
  Ref<Text> item = CreateItem(firstVisibleLineNo_);
  visibleItems_.insert(visibleItems_.begin(), item);
  spanTop_ += HeightOf(*item);
  Place(*item, spanTop_);
}

void FlexibleListView::ShowNextLine() {
  Ref<Text> item = CreateItem(lastVisibleLineNo_);
  visibleItems_.push_back(item);
  ++lastVisibleLineNo_;
  // The mirror of ShowPrevLine: the old bottom edge is the new item's top, so it is placed before
  // the edge moves. From -40, an item 30 high is placed at -40 and leaves the edge at -70.
  Place(*item, spanBottom_);
  spanBottom_ -= HeightOf(*item);
}

void FlexibleListView::LateUpdate() {
  // A dirty view that still lacks its list or content keeps the mark and is tried again in the
  // next frame.
  if (!isViewDirty_ || !datas_ || !scrollRect_ || !scrollRect_->content) return;
  isViewDirty_ = false;
  Ref<RectTransform> viewport =
      scrollRect_->viewport ? scrollRect_->viewport : RectTransform::Find(*scrollRect_);
  float viewportHeight = viewport ? viewport->GetRect().height : 0;
  float contentHeight = scrollRect_->content->GetRect().height;
  float anchored = scrollRect_->content->AnchoredPosition().y;
  // The visible window in content coordinates: scrolled by 300 with a viewport 200 high, it runs
  // from -300 down to -500.
  float top = -anchored, bottom = top - viewportHeight;
  if (enableTest) {
    engine::Debug::Log(Format("ratio {0}, yMax {1}, yMin {2} ",
                              engine::Mathf::Clamp01(1 - (scrollbar_ ? scrollbar_->value() : 0)), top,
                              bottom));
  }
  const int32_t lines = LineCount();
  if (spanBottom_ > top || bottom > spanTop_ || visibleItems_.empty()) {
    // The window left the items behind: start from the estimated first line instead of walking there.
    ClearView();
    int32_t start = std::max(0, std::min(SaturatingCast<int32_t>(anchored / lineHeight), lines - 1));
    firstVisibleLineNo_ = lastVisibleLineNo_ = start;
    // An empty block at the window's top edge, which the loops below fill downwards.
    spanTop_ = spanBottom_ = top;
    if (enableTest) engine::Debug::Log(Format("rebuild start {0}", start));
  }
  // An end may stick out by up to one lineHeight before its item goes, so small scrolls do not
  // swap items back and forth. Removal comes before adding, so the released items can be used
  // again in the same pass.
  while (!visibleItems_.empty() && spanTop_ > top + lineHeight) {
    Ref<Text> item = ListExtension::PopFront(visibleItems_);
    ++firstVisibleLineNo_;
    // Measured before ReleaseItem switches the object off.
    spanTop_ -= HeightOf(*item);
    ReleaseItem(item);
  }
  while (!visibleItems_.empty() && spanBottom_ < bottom - lineHeight) {
    Ref<Text> item = ListExtension::PopBack(visibleItems_);
    --lastVisibleLineNo_;
    spanBottom_ += HeightOf(*item);
    ReleaseItem(item);
  }
  while (firstVisibleLineNo_ >= 1 && spanTop_ < top) ShowPrevLine();
  while (lastVisibleLineNo_ < lines && spanBottom_ > bottom) ShowNextLine();
  // Real heights can push the block above the content's top. Stacking the items again from 0
  // downwards lets the first one start exactly at the top.
  if (spanTop_ > 0) {
    float y = 0;
    for (const auto& item : visibleItems_) {
      Place(*item, y);
      y -= HeightOf(*item);
    }
    spanTop_ = 0;
    spanBottom_ = y;
  } else if (spanBottom_ < -contentHeight) {
    // The opposite case, where the block reaches past the content's bottom. The items are stacked
    // upwards from there, last one first, and y grows before each placing because it must be the
    // item's top edge.
    float y = -contentHeight;
    for (auto it = visibleItems_.rbegin(); it != visibleItems_.rend(); ++it) {
      y += HeightOf(**it);
      Place(**it, y);
    }
    spanBottom_ = -contentHeight;
    spanTop_ = y;
  }
}

void FlexibleListView::OnDestroyed() {
  // The scrollbar's listener holds this view: dropping both ends breaks the cycle.
  if (scrollbar_) {
    // Names the same object and method as in Start, and has to run while scrollbar_ is still set.
    scrollbar_->onValueChanged.RemoveListener(
        Delegate<void(float)>::Bind(this, &FlexibleListView::onScrollChanged));
  }
  scrollbar_ = nullptr;
  scrollRect_ = nullptr;
  visibleItems_.clear();
  freeItems_.clear();
  datas_ = nullptr;
  itemPrefab = nullptr;
  engine::UIBehaviour::OnDestroyed();
}

}  // namespace quillon
