#pragma once
/// Controls that pick a value by dragging a handle along a track.

#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiEvent.h"
#include "platform/engine/ui/controls/Selectable.h"

namespace quillon::engine {

/// Which way a slider or scrollbar grows.
enum class SlideDirection : int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

/// A value between minValue and maxValue (whole numbers when asked), shown by a fill rectangle and a
/// handle whose anchors follow it. Pressing or dragging on the track sets it from the pointer.
/// onValueChanged fires synchronously on every change, also when code sets the value. Main thread only.
class Slider final : public Extends<Slider, Selectable>,
                     public IDragHandler,
                     public IInitializePotentialDragHandler {
 public:
  static const TypeInfo& StaticType();

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void setMinValue(float value);
  void setMaxValue(float value);
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool value);
  float value() const { return value_; }
  /// Clamped to the range (and rounded for whole numbers).
  void setValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float normalizedValue() const;
  void setNormalizedValue(float value);
  SlideDirection direction = SlideDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override { eventData.useDragThreshold = false; }
  void OnEnable() override;

 protected:
  void OnDestroyed() override;

 private:
  void Set(float value, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& eventData);

  float min_ = 0;
  float max_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

/// A handle of `size` (a fraction of the track) at `value` (0 to 1), snapped to `numberOfSteps` when
/// above 1. Dragging the handle moves it with the pointer; pressing the track beside it jumps there.
/// onValueChanged fires synchronously on every change. Main thread only.
class Scrollbar final : public Extends<Scrollbar, Selectable>,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IInitializePotentialDragHandler {
 public:
  static const TypeInfo& StaticType();

  float value() const { return value_; }
  void setValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float size() const { return size_; }
  void setSize(float size);
  int32_t numberOfSteps() const { return steps_; }
  void setNumberOfSteps(int32_t steps);
  SlideDirection direction = SlideDirection::LeftToRight;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override { eventData.useDragThreshold = false; }
  void OnEnable() override;

 protected:
  void OnDestroyed() override;

 private:
  void Set(float value, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& eventData);

  float value_ = 0;
  float size_ = 0.2f;
  int32_t steps_ = 0;
  float grabOffset_ = 0;  // pointer minus handle centre when the drag began, along the axis
};

const TypeInfo& DescribeType(TypeTag<SlideDirection>);

}  // namespace quillon::engine
