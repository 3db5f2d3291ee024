/*
 * Turns pointer positions into values, and values into anchors, for a slider and a scrollbar. A
 * press or drag is measured as a fraction along the parent of the moving part, flipped for
 * reversed directions, and passed on to Set. Set limits and rounds the value, and on a change
 * stores it, moves the anchors and then notifies. The slider's value runs between its two limits,
 * while the scrollbar's runs from 0 to 1 and its handle has a length of its own.
 */
#include "platform/engine/ui/controls/Slider.h"

#include <cmath>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/RectTransformUtility.h"

namespace quillon::engine {

namespace {

// The result indexes a Vector2: 0 is x and 1 is y.
int AxisOf(SlideDirection direction) {
  return direction == SlideDirection::LeftToRight || direction == SlideDirection::RightToLeft ? 0 : 1;
}

bool Reversed(SlideDirection direction) {
  return direction == SlideDirection::RightToLeft || direction == SlideDirection::TopToBottom;
}

// Sets the anchors of one axis, keeping the other, and lets the rectangle stretch between them.
void SetAnchorsAlong(RectTransform& rect, int axis, float min, float max) {
  Vector2 anchorMin = rect.AnchorMin(), anchorMax = rect.AnchorMax();
  anchorMin[axis] = min;
  anchorMax[axis] = max;
  rect.SetAnchorMin(anchorMin);
  rect.SetAnchorMax(anchorMax);
}

// Where along the track a pointer is, 0 to 1 in the track's own direction; false when it misses the plane.
bool PointerFraction(const RectTransform& track, const PointerEventData& eventData, int axis, float offset,
                     float handleFraction, float& fraction) {
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, eventData.position,
                                                                eventData.pressEventCamera(), local))
    return false;
  const Rect rect = track.GetRect();
  const float length = rect.Size()[axis];
  const float free = length * (1.0f - handleFraction);
  // A handle as long as its track has nowhere to go, so the caller keeps its value.
  if (free <= 0.0f) return false;
  // Half the handle is taken off so that its centre follows the pointer. On a track of 200 with a
  // handle fraction of 0.25, a pointer at 100 gives (100 - 25) / 150 = 0.5. A pointer beyond
  // either end gives 0 or 1.
  fraction = Mathf::Clamp01((local[axis] - offset - rect.Min()[axis] - length * handleFraction / 2) / free);
  return true;
}

}  // namespace

const TypeInfo& DescribeType(TypeTag<SlideDirection>) {
  static const TypeInfo type = EnumBuilder<SlideDirection>("Engine.UI.Slider.Direction")
                                   .Value("LeftToRight", SlideDirection::LeftToRight)
                                   .Value("RightToLeft", SlideDirection::RightToLeft)
                                   .Value("BottomToTop", SlideDirection::BottomToTop)
                                   .Value("TopToBottom", SlideDirection::TopToBottom)
                                   .Build();
  return type;
}

const TypeInfo& Slider::StaticType() {
  static const TypeInfo type = ClassBuilder<Slider, Selectable>("Engine.UI.Slider")
                                   .Field("minValue", &Slider::min_, FieldFlags::SerializeField)
                                   .Field("maxValue", &Slider::max_, FieldFlags::SerializeField)
                                   .Field("wholeNumbers", &Slider::wholeNumbers_, FieldFlags::SerializeField)
                                   .Field("value", &Slider::value_, FieldFlags::SerializeField)
                                   .Field("direction", &Slider::direction)
                                   .Field("fillRect", &Slider::fillRect)
                                   .Field("handleRect", &Slider::handleRect)
                                   .Build();
  return type;
}

void Slider::setMinValue(float value) {
  min_ = value;
  // Setting the same value again brings it inside the new limits.
  Set(value_, true);
  // Needed even when Set finds the value unchanged, because its place between the limits has
  // moved. A value of 5 in 0 to 10 sits at 0.5, but at about 0.17 once the minimum is 4.
  UpdateVisuals();
}

void Slider::setMaxValue(float value) {
  max_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::setWholeNumbers(bool value) {
  wholeNumbers_ = value;
  Set(value_, true);
  UpdateVisuals();
}

// Equal limits leave no range to divide by, so the slider then counts as being at its start.
float Slider::normalizedValue() const { return min_ == max_ ? 0.0f : Mathf::InverseLerp(min_, max_, value_); }

void Slider::setNormalizedValue(float value) { setValue(Mathf::Lerp(min_, max_, value)); }

void Slider::Set(float value, bool notify) {
  // The limits may be given either way round; the smaller one is the lower bound.
  float clamped = Mathf::Clamp(value, Mathf::Min(min_, max_), Mathf::Max(min_, max_));
  if (wholeNumbers_) clamped = Mathf::Round(clamped);
  if (clamped == value_) return;
  value_ = clamped;
  // Drawn before the event, so listeners find the fill and the handle already in place.
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  const int axis = AxisOf(direction);
  const float shown = normalizedValue();
  if (fillRect) {
    if (Reversed(direction)) {
      // A reversed fill grows from the far end: at 0.25 it covers 0.75 to 1.
      SetAnchorsAlong(*fillRect, axis, 1.0f - shown, 1.0f);
    } else {
      SetAnchorsAlong(*fillRect, axis, 0.0f, shown);
    }
  }
  if (handleRect) {
    const float at = Reversed(direction) ? 1.0f - shown : shown;
    // Both anchors sit on one point, so the handle moves along the track without being stretched.
    SetAnchorsAlong(*handleRect, axis, at, at);
  }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  Ref<RectTransform> track =
      handleRect ? handleRect->ParentRect() : (fillRect ? fillRect->ParentRect() : nullptr);
  if (!track) return;
  float fraction = 0;
  // No grab offset and no handle length are passed, so the value goes straight to the pointer.
  if (!PointerFraction(*track, eventData, AxisOf(direction), 0, 0, fraction)) return;
  setNormalizedValue(Reversed(direction) ? 1.0f - fraction : fraction);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  // Checked before the base is called, so unlike a plain Selectable, a slider that is not
  // interactable does not record the press.
  if (!IsActive() || !IsInteractable() || eventData.button != PointerButton::Left) return;
  Selectable::OnPointerDown(eventData);
  UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (!IsActive() || !IsInteractable() || eventData.button != PointerButton::Left) return;
  UpdateDrag(eventData);
}

// Draws the stored value, which Set would pass over as unchanged.
void Slider::OnEnable() { UpdateVisuals(); }

void Slider::OnDestroyed() {
  onValueChanged.Clear();
  fillRect = nullptr;
  handleRect = nullptr;
  Selectable::OnDestroyed();
}

const TypeInfo& Scrollbar::StaticType() {
  static const TypeInfo type = ClassBuilder<Scrollbar, Selectable>("Engine.UI.Scrollbar")
                                   .Field("value", &Scrollbar::value_, FieldFlags::SerializeField)
                                   .Field("size", &Scrollbar::size_, FieldFlags::SerializeField)
                                   .Field("numberOfSteps", &Scrollbar::steps_, FieldFlags::SerializeField)
                                   .Field("direction", &Scrollbar::direction)
                                   .Field("handleRect", &Scrollbar::handleRect)
                                   .Build();
  return type;
}

void Scrollbar::setSize(float size) {
  // The value stays as it is and no event is raised; only the handle is redrawn.
  size_ = Mathf::Clamp01(size);
  UpdateVisuals();
}

void Scrollbar::setNumberOfSteps(int32_t steps) {
  steps_ = steps;
  // Moves the present value to the nearest of the new steps, and notifies if that changes it.
  Set(value_, true);
}

void Scrollbar::Set(float value, bool notify) {
  float clamped = Mathf::Clamp01(value);
  // Steps include both ends, so 5 steps leave 4 gaps: 0.3 becomes round(1.2) / 4 = 0.25. With 1
  // step or fewer the value moves freely, which also avoids dividing by zero.
  if (steps_ > 1)
    clamped = Mathf::Round(clamped * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
  if (!handleRect) return;
  const int axis = AxisOf(direction);
  // Only the part of the track that the handle leaves free is shared out. A value of 0.5 with a
  // size of 0.2 spans 0.4 to 0.6, and at a value of 1 the handle ends exactly at 1.
  const float start = value_ * (1.0f - size_);
  if (Reversed(direction)) {
    // Mirrors the same span: a value of 0.25 with a size of 0.2 starts at 0.2 and so covers 0.6 to
    // 0.8.
    SetAnchorsAlong(*handleRect, axis, 1.0f - start - size_, 1.0f - start);
  } else {
    SetAnchorsAlong(*handleRect, axis, start, start + size_);
  }
}

void Scrollbar::UpdateDrag(const PointerEventData& eventData) {
  Ref<RectTransform> track = handleRect ? handleRect->ParentRect() : nullptr;
  if (!track) return;
  float fraction = 0;
  if (!PointerFraction(*track, eventData, AxisOf(direction), grabOffset_, size_, fraction)) return;
  setValue(Reversed(direction) ? 1.0f - fraction : fraction);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
  if (!IsActive() || !IsInteractable() || eventData.button != PointerButton::Left) return;
  Selectable::OnPointerDown(eventData);
  // Cleared first, so an offset from an earlier grab does not shift a press beside the handle.
  grabOffset_ = 0;
  // A press on the handle grabs it where it was pressed; beside it, the handle jumps under the pointer.
  Vector2 local;
  if (handleRect &&
      RectTransformUtility::ScreenPointToLocalPointInRectangle(*handleRect, eventData.position,
                                                               eventData.pressEventCamera(), local) &&
      handleRect->GetRect().Contains(local)) {
    // Remembers how far from the handle's centre it was pressed. UpdateDrag subtracts this, so a
    // handle held 10 units off centre does not jump when the drag starts. The press alone leaves
    // the value unchanged.
    grabOffset_ = (local - handleRect->GetRect().Center())[AxisOf(direction)];
    return;
  }
  UpdateDrag(eventData);
}

// Nothing is left to prepare, as OnPointerDown has already set the grab offset.
void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& eventData) {
  if (!IsActive() || !IsInteractable() || eventData.button != PointerButton::Left) return;
  UpdateDrag(eventData);
}

void Scrollbar::OnEnable() { UpdateVisuals(); }

void Scrollbar::OnDestroyed() {
  onValueChanged.Clear();
  handleRect = nullptr;
  Selectable::OnDestroyed();
}

}  // namespace quillon::engine
