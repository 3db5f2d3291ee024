/*
 * Drives a vertical wheel of items from the position of one content transform. Scrolling,
 * SetFocusPage and the glide after a drag only move the content; the next Update sees that it
 * differs from prevPosition_ and runs UpdateDisplay, which bends, scales and fades the items,
 * picks the nearest active one and reports a changed selection to Lua. Awake has to measure the
 * template child first, and until then SetItemCount, SetFocusPage, UpdateDisplay and OnEndDrag
 * return early. A separate behaviour compares where a horizontal drag starts and ends and reports
 * a page turn to its own Lua function.
 */
#include "ui/scroll/ScrollViewPro.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/Numbers.h"
#include "base/Text.h"
#include "platform/engine/input/EventData.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "platform/tween/TweenManager.h"

namespace quillon {

using engine::Transform;
using engine::Vector3;

namespace {

int32_t CeilToInt(float value) { return SaturatingCast<int32_t>(std::ceil(value)); }

// A curve that isn't set counts as a constant 1, so items keep full size and full alpha.
float CurveAt(const Ref<engine::AnimationCurve>& curve, float t) { return curve ? curve->Evaluate(t) : 1.0f; }

/// A relative move of a transform's local position over `seconds` that adds to any other move running at
/// the same time: each step applies only its own share of the distance.
void BlendableLocalMoveBy(const Ref<Transform>& transform, Vector3 by, float seconds) {
  // Both callbacks share this number, which outlives the function through their captures.
  auto progress = std::make_shared<float>(0.0f);
  // Held weakly so that the setter doesn't keep the transform alive; a step that comes after its
  // end moves nothing.
  WeakRef<Transform> moved(transform);
  auto tween =
      tween::To<float>(tween::Tweener<float>::Getter::FromCallable([progress] { return *progress; }),
                       tween::Tweener<float>::Setter::FromCallable([progress, moved, by](float value) {
                         // Tween values 0.25 and then 0.6 add 0.25 and 0.35 of the distance, so by
                         // the end the shares sum to the whole move.
                         float step = value - *progress;
                         *progress = value;
                         if (Ref<Transform> target = moved.Lock())
                           target->SetLocalPosition(target->LocalPosition() + by * step);
                       }),
                       1.0f, seconds);
  tween->SetTarget(transform);
}

}  // namespace

const TypeInfo& DescribeType(TypeTag<CenterDefault>) {
  static const TypeInfo type = EnumBuilder<CenterDefault>("Quillon.CenterDefault")
                                   .Value("FirstItem", CenterDefault::FirstItem)
                                   .Build();
  return type;
}

const TypeInfo& ScrollViewPro::StaticType() {
  static const TypeInfo type = ClassBuilder<ScrollViewPro, engine::Behaviour>("Quillon.ScrollViewPro")
                                   .Field("m_content", &ScrollViewPro::m_content)
                                   .Field("m_mask", &ScrollViewPro::m_mask)
                                   .Field("centerDefault", &ScrollViewPro::centerDefault)
                                   .Field("scaleCurve", &ScrollViewPro::scaleCurve)
                                   .Field("positCurve", &ScrollViewPro::positCurve)
                                   .Field("alphaCurve", &ScrollViewPro::alphaCurve)
                                   .Field("m_colors", &ScrollViewPro::m_colors)
                                   .Field("_circleRadius", &ScrollViewPro::_circleRadius)
                                   .Field("_circleOffset", &ScrollViewPro::_circleOffset)
                                   .Build();
  return type;
}

// Records the rest pose that all later arithmetic refers to: the content's starting position and,
// in the same coordinates, the centre line through the template.
void ScrollViewPro::Awake() {
  if (!m_content) {
    engine::Debug::LogError("please set content to the ScrollViewPro");
    return;
  }
  Ref<Transform> content = m_content->GetTransform();
  prevPosition_ = initPosition_ = content->LocalPosition();
  scrollRect_ = GetGameObject()->GetComponent<engine::ScrollRect>();
  if (content->ChildCount() == 0) return;  // no template: the view stays uninitialised
  Ref<Transform> first = content->GetChild(0);
  positCenter_ = content->LocalPosition() + first->LocalPosition();
  Ref<engine::RectTransform> templateRect = engine::RectTransform::Find(*first);
  // Rounded up to whole units, so a template 79.5 high gives rows 80 apart.
  itemHeight_ = templateRect ? CeilToInt(templateRect->SizeDelta().y) : 0;
  halfViewHeight_ = m_mask ? CeilToInt(m_mask->SizeDelta().y) : 0;
  init_ = true;
}

bool ScrollViewPro::CheckInit() const {
  if (!init_) engine::Debug::LogError("please set the ScrollViewPro attach gameObject to active!");
  return init_;
}

// Idle while the content rests. Changes that leave the content where it is, such as a new item
// count, have to call UpdateDisplay themselves, as RefreshLayout does.
void ScrollViewPro::Update() {
  if (CheckInit() && !(m_content->GetTransform()->LocalPosition() == prevPosition_)) UpdateDisplay();
}

// Reuses the children already there, clones the first for those still lacking and never destroys
// extras. With 3 children, a count of 5 adds page4 and page5; a later count of 2 leaves all five
// in the lists and RefreshLayout deactivates the last three.
void ScrollViewPro::SetItemCount(int32_t count) {
  if (!CheckInit()) return;
  showCount_ = count;
  scrollViewItems.clear();
  textInViewItems.clear();
  Ref<Transform> content = m_content->GetTransform();
  auto adopt = [this](const Ref<Transform>& item, int32_t number) {
    item->GetGameObject()->SetName(Format("page{0}", number));
    scrollViewItems.push_back(item);
    Ref<Transform> label = item->Find("text");
    Ref<engine::Text> text = label ? label->GetGameObject()->GetComponent<engine::Text>() : nullptr;
    if (text) text->setText(ToText(number));
    // Pushed even when null, so that one index means the same item in both lists.
    textInViewItems.push_back(text);
  };
  for (int32_t i = 0; i < content->ChildCount(); ++i) adopt(content->GetChild(i), i + 1);
  while (content->ChildCount() < count) {
    Ref<engine::GameObject> copy = engine::Instantiate(content->GetChild(0)->GetGameObject(), content, false);
    // The copy is already a child here, so the child count is its 1-based number.
    adopt(copy->GetTransform(), content->ChildCount());
  }
  RefreshLayout();
}

void ScrollViewPro::RefreshLayout() {
  Ref<Transform> content = m_content->GetTransform();
  for (int32_t i = 0; i < content->ChildCount(); ++i) {
    Ref<Transform> child = content->GetChild(i);
    // Rows run downwards: with a height of 80 they lie at y = 0, -80, -160. UpdateDisplay then
    // replaces the x of 0 with the arc offset and keeps y.
    child->SetLocalPosition(Vector3(0, static_cast<float>(-itemHeight_ * i), 0));
    child->GetGameObject()->SetActive(i < showCount_);
  }
  UpdateDisplay();
}

// Raises the content by the rows above the page: for page 3 and a height of 80 it goes 160 up,
// which cancels the item's y of -160. Display and selection follow in the next Update.
void ScrollViewPro::SetFocusPage(int32_t pageId) {
  if (!CheckInit()) return;
  m_content->GetTransform()->SetLocalPosition(initPosition_ +
                                              Vector3(0, static_cast<float>(itemHeight_ * (pageId - 1)), 0));
}

void ScrollViewPro::UpdateDisplay() {
  if (!CheckInit()) return;
  alphaList.clear();
  float best = 2048.0f;
  // Stays 0 when no active item is found, so 0 can also reach the callback as "nothing selected".
  int32_t selected = 0;
  Vector3 contentPosition = m_content->GetTransform()->LocalPosition();
  const float radius = static_cast<float>(_circleRadius);
  for (size_t i = 0; i < scrollViewItems.size(); ++i) {
    const Ref<Transform>& item = scrollViewItems[i];
    if (!item) {
      // Keeps alphaList in step with the item indices that the colour loop uses.
      alphaList.push_back(0);
      continue;
    }
    Vector3 p = contentPosition + item->LocalPosition();
    // Capping at the radius keeps the argument of asin within 1; beyond it the result would be
    // NaN. Far items therefore tie at the radius, and the strict comparison below lets the lowest
    // index win.
    float d = std::min(radius, std::abs((p - positCenter_).y));
    if (item->GetGameObject()->ActiveSelf() && d < best) {
      best = d;
      selected = static_cast<int32_t>(i) + 1;
    }
    // In double precision: at d = radius the cosine is a hair above 0, so r rounds up to 1.
    double angle = std::asin(static_cast<double>(d) / _circleRadius);
    int32_t r = SaturatingCast<int32_t>(std::ceil(std::cos(angle) * _circleRadius));
    // Without a mask height every item is drawn as if centred. The ratio can pass 1: a distance of
    // 580 over a height of 400 asks the curves for 1.45.
    float t = halfViewHeight_ != 0 ? d / static_cast<float>(halfViewHeight_) : 0.0f;
    float scale = CurveAt(scaleCurve, t);
    alphaList.push_back(CurveAt(alphaCurve, t));
    // With radius 580 and offset -580, a centred item gets x = 0; at a distance of 300, r is 497
    // and x is 83, so items swing right as they leave the centre.
    item->SetLocalPosition(Vector3(static_cast<float>(-(r + _circleOffset)), item->LocalPosition().y, 0));
    item->SetLocalScale(Vector3(scale, scale, 1));
  }
  if (selected != centerItemId_) {
    // Stored before the call, so a callback that asks for CenterItemId gets the new value.
    centerItemId_ = selected;
    if (luaCallback && luaCallback->IsLive()) luaCallback->Invoke(centerItemId_);
  }
  if (!m_colors.empty()) {
    for (size_t k = 0; k < textInViewItems.size(); ++k) {
      if (!textInViewItems[k]) continue;
      // Colours go by steps from the selected item, and the last one serves all farther items.
      // With three colours and item 4 selected, item 4 takes the first, 3 and 5 the second, the
      // rest the third.
      size_t c = std::min(m_colors.size() - 1,
                          static_cast<size_t>(std::abs(static_cast<int32_t>(k) + 1 - centerItemId_)));
      engine::Color color = m_colors[c];
      // The curve's alpha replaces the colour's own; with no colours set, the texts are left
      // untouched.
      color.a = alphaList[k];
      textInViewItems[k]->setColor(color);
    }
  }
  prevPosition_ = m_content->GetTransform()->LocalPosition();
}

void ScrollViewPro::OnEndDrag(engine::PointerEventData&) {
  if (!CheckInit()) return;
  // Stops the scroll rectangle's own motion, which would otherwise add to the glide.
  if (scrollRect_) scrollRect_->StopMovement();
  if (centerItemId_ <= 0 || centerItemId_ > static_cast<int32_t>(scrollViewItems.size())) return;
  const Ref<Transform>& item = scrollViewItems[static_cast<size_t>(centerItemId_ - 1)];
  if (!item) return;
  Ref<Transform> content = m_content->GetTransform();
  // An item at y = -160 is centred when the content stands 160 above its initial position.
  Vector3 goal = initPosition_ + Vector3(0, -item->LocalPosition().y, 0);
  BlendableLocalMoveBy(content, goal - content->LocalPosition(), 0.2f);
}

void ScrollViewPro::OnDestroyed() {
  luaCallback = nullptr;
  engine::Behaviour::OnDestroyed();
}

const TypeInfo& ScrollPage::StaticType() {
  static const TypeInfo type = ClassBuilder<ScrollPage, engine::Behaviour>("Quillon.ScrollPage")
                                   .Field("pageThreshold", &ScrollPage::pageThreshold)
                                   .Build();
  return type;
}

void ScrollPage::Awake() {
  rectTransform = engine::RectTransform::Of(GetGameObject());
  viewWidth = rectTransform->SizeDelta().x;
}

// Converts to the rectangle's own coordinates, so drag distances compare with viewWidth whatever
// the screen scale.
float ScrollPage::LocalX(const engine::PointerEventData& eventData) const {
  engine::Vector2 local;
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rectTransform, eventData.position,
                                                                   eventData.pressEventCamera(), local);
  return local.x;
}

void ScrollPage::OnBeginDrag(engine::PointerEventData& eventData) { startDragPos = LocalX(eventData); }

void ScrollPage::OnEndDrag(engine::PointerEventData& eventData) {
  float x = LocalX(eventData);
  // With a width of 1000 and a threshold of 0.2, a drag from 300 to 50 covers 0.25 and reports
  // true; one from 300 to 200 covers 0.1 and reports nothing.
  if (std::abs(x - startDragPos) / viewWidth >= pageThreshold) TurnPage(x < startDragPos);
}

void ScrollPage::TurnPage(bool isLeft) {
  engine::Debug::Log(std::string("翻页：") + ToText(isLeft));
  if (luaCallback && luaCallback->IsLive()) luaCallback->Invoke(isLeft);
}

void ScrollPage::OnDestroyed() {
  luaCallback = nullptr;
  engine::Behaviour::OnDestroyed();
}

const TypeInfo& ScrollRectMoveMentType::StaticType() {
  static const TypeInfo type =
      ClassBuilder<ScrollRectMoveMentType, engine::Behaviour>("Quillon.ScrollRectMoveMentType").Build();
  return type;
}

}  // namespace quillon
