/*
 * Slides a content rectangle about behind a view. Drags, the wheel, scrollbars and normalized
 * positions move the content directly. UpdateBounds then measures both rectangles in the view's
 * local space, and CalculateOffset tells how far the content must go back to cover the view.
 * LateUpdate adds the spring and the coasting, measures the speed of a drag, and reports a change
 * to the scrollbars and listeners. The stored bounds are only as fresh as the last UpdateBounds,
 * so it has to run before they are read.
 */
#include "platform/engine/ui/controls/ScrollRect.h"

#include <cmath>

#include "platform/engine/frame/Time.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/RectTransformUtility.h"

namespace quillon::engine {

namespace {

// How far elastic content follows a pull past its edge: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize == 0.0f) return 0.0f;
  // The result grows with the pull but stays below the view's size. In a view of 100, a pull of
  // 100 gives about 35 and a pull of 1000 about 85. The sign follows the pull.
  return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         Mathf::Sign(overStretching);
}

// The comparison is exact, so even the smallest change makes LateUpdate report.
bool Same(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

const TypeInfo& DescribeType(TypeTag<ScrollRect::MovementType>) {
  static const TypeInfo type = EnumBuilder<ScrollRect::MovementType>("Engine.UI.ScrollRect.MovementType")
                                   .Value("Unrestricted", ScrollRect::MovementType::Unrestricted)
                                   .Value("Elastic", ScrollRect::MovementType::Elastic)
                                   .Value("Clamped", ScrollRect::MovementType::Clamped)
                                   .Build();
  return type;
}

const TypeInfo& ScrollRect::StaticType() {
  static const TypeInfo type = ClassBuilder<ScrollRect, UIBehaviour>("Engine.UI.ScrollRect")
                                   .Field("content", &ScrollRect::content)
                                   .Field("viewport", &ScrollRect::viewport)
                                   .Field("horizontal", &ScrollRect::horizontal)
                                   .Field("vertical", &ScrollRect::vertical)
                                   .Field("movementType", &ScrollRect::movementType)
                                   .Field("elasticity", &ScrollRect::elasticity)
                                   .Field("inertia", &ScrollRect::inertia)
                                   .Field("decelerationRate", &ScrollRect::decelerationRate)
                                   .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
                                   .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar_)
                                   .Field("verticalScrollbar", &ScrollRect::verticalScrollbar_)
                                   .Build();
  return type;
}

Ref<RectTransform> ScrollRect::ViewRect() const { return viewport ? viewport : RectTransform::Find(*this); }

void ScrollRect::UpdateBounds() {
  Ref<RectTransform> view = ViewRect();
  if (!view) return;
  viewBounds_ = view->GetRect();
  if (!content) {
    contentBounds_ = Rect();
    return;
  }
  Ref<Transform> viewTransform = view->GetTransform();
  // Starts inside out, so that the first corner sets both ends. Taking all corners gives the
  // enclosing box even when the content is rotated against the view.
  Vector2 min(1e30f, 1e30f), max(-1e30f, -1e30f);
  for (const Vector3& corner : content->GetWorldCorners()) {
    const Vector2 local(viewTransform->InverseTransformPoint(corner));
    min = Vector2::Min(min, local);
    max = Vector2::Max(max, local);
  }
  // Content smaller than the view counts as the view's size, placed around its pivot.
  const Vector2 pivot = content->Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    // For example, content 60 high in a view of 100 has an excess of 40. With a pivot of 1 the
    // bottom drops by 40 and the top stays, so the content rests at the top.
    const float excess = viewBounds_.Size()[axis] - (max[axis] - min[axis]);
    if (excess > 0.0f) {
      min[axis] -= excess * pivot[axis];
      max[axis] += excess * (1.0f - pivot[axis]);
    }
  }
  contentBounds_ = Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

// Gives the correction to add after a move by `delta` that has not been made yet. With a view from
// 0 to 100 and content from -50 to 150, a delta of 70 would put the left edge at 20, so the offset
// is -20. An axis that does not scroll keeps an offset of 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  const Vector2 min = contentBounds_.Min() + delta;
  const Vector2 max = contentBounds_.Max() + delta;
  const bool axes[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!axes[axis]) continue;
    if (min[axis] > viewBounds_.Min()[axis]) {
      offset[axis] = viewBounds_.Min()[axis] - min[axis];
    } else if (max[axis] < viewBounds_.Max()[axis]) {
      offset[axis] = viewBounds_.Max()[axis] - max[axis];
    }
  }
  return offset;
}

// Expects content to be set. An axis that does not scroll keeps its present coordinate, and the
// bounds are measured again so that callers can go on using them.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  const Vector2 current = content->AnchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position.x == current.x && position.y == current.y) return;
  content->SetAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  // Pressing catches coasting content at once, before any drag begins.
  if (eventData.button == PointerButton::Left) velocity_ = Vector2();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  Ref<RectTransform> view = ViewRect();
  if (eventData.button != PointerButton::Left || !IsActive() || !content || !view) return;
  UpdateBounds();
  pointerStart_ = Vector2();
  RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position,
                                                           eventData.pressEventCamera(), pointerStart_);
  // OnDrag works from these two starting points and not from the last step, so the rubber band's
  // resistance does not build up from one event to the next.
  contentStart_ = content->AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  Ref<RectTransform> view = ViewRect();
  if (!dragging_ || eventData.button != PointerButton::Left || !IsActive() || !content || !view) return;
  Vector2 pointer;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position,
                                                                eventData.pressEventCamera(), pointer))
    return;
  UpdateBounds();
  Vector2 position = contentStart_ + (pointer - pointerStart_);
  // The bounds belong to the content's present place, so the offset is asked for the move from
  // there to the wanted position.
  const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    for (int axis = 0; axis < 2; ++axis) {
      // The content was just put back on the edge, and this lets it out again by the softened
      // amount. Pulled 20 past the edge of a view of 100, it shows about 9.9 past it.
      if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], viewBounds_.Size()[axis]);
    }
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
  if (!IsActive() || !content) return;
  UpdateBounds();
  Vector2 delta = eventData.scrollDelta;
  delta.y *= -1;  // wheel up shows what is above
  // With one scrolling axis, the stronger wheel direction drives it: a delta of (3, 1) scrolls a
  // vertical view by 3.
  if (vertical && !horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  } else if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = content->AnchoredPosition() + delta * scrollSensitivity;
  // Only Clamped is held at the edge here; Elastic may overshoot and is sprung back by LateUpdate.
  if (movementType == MovementType::Clamped)
    position += CalculateOffset(position - content->AnchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  UpdateBounds();
  const float deltaTime = Time::UnscaledDeltaTime();
  Vector2 offset = CalculateOffset(Vector2());
  // The spring and the coasting wait while a drag holds the content. A frame of no length is
  // skipped here and below, where the time is a divisor.
  if (!dragging_ && (offset.SqrMagnitude() > 0.0f || velocity_.SqrMagnitude() > 0.0f) && deltaTime > 0.0f) {
    Vector2 position = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
        float speed = velocity_[axis];
        // The target is the edge itself. The present velocity is fed in, so content flung past the
        // edge slows down smoothly before it returns.
        position[axis] =
            Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, deltaTime);
        velocity_[axis] = std::fabs(speed) < 1.0f ? 0.0f : speed;
      } else if (inertia) {
        // The power makes the slowing independent of the frame rate. At 0.135, half a second
        // leaves about 0.37 of the speed, and a second half leaves 0.135 of it.
        velocity_[axis] *= std::pow(decelerationRate, deltaTime);
        // Multiplying alone would go on creeping for a long time, so below one unit a second the
        // content stops.
        if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
        position[axis] += velocity_[axis] * deltaTime;
      } else {
        velocity_[axis] = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped) {
      // Worked out again for the new position, because this step may have carried the content past
      // an edge.
      offset = CalculateOffset(position - content->AnchoredPosition());
      position += offset;
    }
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && deltaTime > 0.0f) {
    const Vector2 measured = (content->AnchoredPosition() - previousPosition_) / deltaTime;
    // Moves only part of the way to the measured speed, about 16% in a frame of 0.016 seconds, so
    // one jerky frame does not decide the fling. Holding the pointer still lets the speed die away
    // before the release.
    velocity_ = Vector2::Lerp(velocity_, measured, deltaTime * 10.0f);
  }
  // Read before the listeners run. If one of them moves the content, the next LateUpdate sees a
  // difference and reports that move too.
  const Vector2 position = content->AnchoredPosition();
  if (!hasPrevious_ || !Same(viewBounds_, previousView_) || !Same(contentBounds_, previousContent_) ||
      position.x != previousPosition_.x || position.y != previousPosition_.y) {
    UpdateScrollbars(offset);
    onValueChanged.Invoke(normalizedPosition());
    previousView_ = viewBounds_;
    previousContent_ = contentBounds_;
    previousPosition_ = position;
    hasPrevious_ = true;
  }
}

float ScrollRect::horizontalNormalizedPosition() {
  UpdateBounds();
  // Without this the division below would be by zero, since UpdateBounds widens small content to
  // exactly the view's size.
  if (contentBounds_.width <= viewBounds_.width)
    return viewBounds_.XMin() > contentBounds_.XMin() ? 1.0f : 0.0f;
  // With a view from 0 to 100 and content from -50 to 150, 50 of the 100 hidden units lie to the
  // left, which gives 0.5.
  return (viewBounds_.XMin() - contentBounds_.XMin()) / (contentBounds_.width - viewBounds_.width);
}

float ScrollRect::verticalNormalizedPosition() {
  UpdateBounds();
  if (contentBounds_.height <= viewBounds_.height)
    return viewBounds_.YMin() > contentBounds_.YMin() ? 1.0f : 0.0f;
  return (viewBounds_.YMin() - contentBounds_.YMin()) / (contentBounds_.height - viewBounds_.height);
}

Vector2 ScrollRect::normalizedPosition() {
  return Vector2(horizontalNormalizedPosition(), verticalNormalizedPosition());
}

void ScrollRect::setNormalizedPosition(Vector2 position) {
  SetNormalizedPosition(position.x, 0);
  SetNormalizedPosition(position.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  if (!content) return;
  UpdateBounds();
  const float hidden = contentBounds_.Size()[axis] - viewBounds_.Size()[axis];
  // Reverses the reading above: with 100 units hidden, a value of 0.25 wants the content's lower
  // edge 25 units before the view's.
  const float wantedMin = viewBounds_.Min()[axis] - value * hidden;
  Ref<Transform> transform = content->GetTransform();
  Vector3 local = transform->LocalPosition();
  // The distance is measured in the view's units and added to the content's local position, which
  // relies on the content being a child of the view.
  const float moved = local[axis] + wantedMin - contentBounds_.Min()[axis];
  // A shift this small is left out, and the velocity is then left alone as well.
  if (std::fabs(local[axis] - moved) <= 0.01f) return;
  local[axis] = moved;
  transform->SetLocalPosition(local);
  // Otherwise the content would coast away from the place just asked for.
  velocity_[axis] = 0;
  UpdateBounds();
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
  const Ref<Scrollbar> bars[2] = {horizontalScrollbar_, verticalScrollbar_};
  for (int axis = 0; axis < 2; ++axis) {
    if (!bars[axis]) continue;
    const float contentSize = contentBounds_.Size()[axis];
    // The bar shows the visible share of the content and shrinks during overshoot. A view of 100
    // over content of 200 gives 0.5, and 20 past the edge gives 0.4.
    bars[axis]->setSize(
        contentSize > 0.0f
            ? Mathf::Clamp01((viewBounds_.Size()[axis] - std::fabs(offset[axis])) / contentSize)
            : 1.0f);
    // A notifying change would come back through the linked listener, move the content and stop
    // its velocity.
    bars[axis]->SetValueWithoutNotify(axis == 0 ? horizontalNormalizedPosition()
                                                : verticalNormalizedPosition());
  }
}

void ScrollRect::Link(const Ref<Scrollbar>& scrollbar, int axis, bool on) {
  if (!scrollbar) return;
  auto listener = axis == 0 ? Delegate<void(float)>::Bind(this, &ScrollRect::HorizontalScrollbarMoved)
                            : Delegate<void(float)>::Bind(this, &ScrollRect::VerticalScrollbarMoved);
  // Removing first keeps the bar from being linked twice, for instance when OnEnable runs after a
  // setter. It needs delegates bound to the same object and method to compare equal.
  scrollbar->onValueChanged.RemoveListener(listener);
  if (on) scrollbar->onValueChanged.AddListener(listener);
}

void ScrollRect::setHorizontalScrollbar(Ref<Scrollbar> scrollbar) {
  // The old bar is unlinked while it is still known; otherwise it would go on moving this content.
  // On an inactive view the new bar waits for OnEnable.
  Link(horizontalScrollbar_, 0, false);
  horizontalScrollbar_ = std::move(scrollbar);
  if (IsActive()) Link(horizontalScrollbar_, 0, true);
}

void ScrollRect::setVerticalScrollbar(Ref<Scrollbar> scrollbar) {
  Link(verticalScrollbar_, 1, false);
  verticalScrollbar_ = std::move(scrollbar);
  if (IsActive()) Link(verticalScrollbar_, 1, true);
}

void ScrollRect::OnEnable() {
  Link(horizontalScrollbar_, 0, true);
  Link(verticalScrollbar_, 1, true);
}

void ScrollRect::OnDisable() {
  Link(horizontalScrollbar_, 0, false);
  Link(verticalScrollbar_, 1, false);
  // A drag cut off here does not resume: OnDrag ignores events until another OnBeginDrag.
  dragging_ = false;
  velocity_ = Vector2();
}

void ScrollRect::OnDestroyed() {
  onValueChanged.Clear();
  content = nullptr;
  viewport = nullptr;
  horizontalScrollbar_ = nullptr;
  verticalScrollbar_ = nullptr;
  UIBehaviour::OnDestroyed();
}

}  // namespace quillon::engine
