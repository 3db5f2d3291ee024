#pragma once
/// A view that scrolls its content by dragging, the wheel or linked scrollbars.

#include "platform/engine/input/EventInterfaces.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIBehaviour.h"
#include "platform/engine/ui/UiEvent.h"
#include "platform/engine/ui/controls/Slider.h"

namespace quillon::engine {

/// The content (a child of the viewport) moves inside the viewport (its own rectangle when none is set).
/// Unrestricted lets it go anywhere; Elastic lets it overshoot and springs it back; Clamped keeps it in.
/// After a drag it coasts with inertia, slowing by `decelerationRate` a second, until StopMovement. The
/// normalized position is 0 at the left and at the bottom, 1 at the right and the top. Scrollbars are
/// linked both ways: moving the content moves them, and moving them moves the content. onValueChanged
/// fires with the normalized position whenever the content or the view moved. The drag handlers are
/// public, so that other controls may forward drags. Main thread only.
class ScrollRect final : public Extends<ScrollRect, UIBehaviour>,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
 public:
  static const TypeInfo& StaticType();

  enum class MovementType : int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  /// Seconds the spring takes to pull elastic content back.
  float elasticity = 0.1f;
  bool inertia = true;
  /// The share of velocity left after one second.
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1;
  UiEvent<Vector2> onValueChanged;

  Ref<Scrollbar> horizontalScrollbar() const { return horizontalScrollbar_; }
  Ref<Scrollbar> verticalScrollbar() const { return verticalScrollbar_; }
  void setHorizontalScrollbar(Ref<Scrollbar> scrollbar);
  void setVerticalScrollbar(Ref<Scrollbar> scrollbar);

  Vector2 velocity() const { return velocity_; }
  void setVelocity(Vector2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = Vector2(); }

  Vector2 normalizedPosition();
  void setNormalizedPosition(Vector2 position);
  float horizontalNormalizedPosition();
  float verticalNormalizedPosition();
  void setHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  void setVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnDestroyed() override;

 private:
  Ref<RectTransform> ViewRect() const;
  void UpdateBounds();
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  void SetNormalizedPosition(float value, int axis);
  void UpdateScrollbars(Vector2 offset);
  void Link(const Ref<Scrollbar>& scrollbar, int axis, bool on);
  void HorizontalScrollbarMoved(float value) { SetNormalizedPosition(value, 0); }
  void VerticalScrollbarMoved(float value) { SetNormalizedPosition(value, 1); }

  Ref<Scrollbar> horizontalScrollbar_;
  Ref<Scrollbar> verticalScrollbar_;
  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Rect viewBounds_;
  Rect contentBounds_;
  Rect previousView_;
  Rect previousContent_;
  Vector2 previousPosition_;
  bool hasPrevious_ = false;
};

const TypeInfo& DescribeType(TypeTag<ScrollRect::MovementType>);

}  // namespace quillon::engine
