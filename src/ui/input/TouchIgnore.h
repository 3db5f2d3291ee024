#pragma once
/// Raycast filters that let touches pass through a UI element: everywhere, or inside a circle, a
/// rectangle or the screen area of another element (holes in a blocking mask).

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

namespace quillon {

/// The element never catches pointers. Main thread only.
class TouchIgnore : public Extends<TouchIgnore, engine::Behaviour>, public engine::ICanvasRaycastFilter {
 public:
  static const TypeInfo& StaticType();
  bool IsRaycastLocationValid(engine::Vector2, const Ref<engine::Component>&) const override { return false; }
};

/// Pointers pass inside `screenRect` (left and bottom edges in, right and top out), or with `radius` > 0
/// inside the circle of that radius around the rectangle's centre, its edge included. Main thread only.
class TouchIgnoreRect : public Extends<TouchIgnoreRect, engine::Behaviour>,
                        public engine::ICanvasRaycastFilter {
 public:
  static const TypeInfo& StaticType();

  /// Screen pixels.
  engine::Rect screenRect;
  float radius = 0;
  /// The last point tested, for inspection.
  mutable engine::Vector2 test;

  bool IsRaycastLocationValid(engine::Vector2 screenPoint,
                              const Ref<engine::Component>& eventCamera) const override;
  /// A circular hole: the rectangle shrinks to the centre.
  void IgnoreCircle(engine::Vector2 center, float circleRadius);
  void IgnoreRect(engine::Rect rect);
};

/// The hole is the screen area of another element, taken when enabled, at start and when it is set; the
/// radius stays, so a circular hole follows the element's centre. Main thread only.
class TouchIgnoreUI : public Extends<TouchIgnoreUI, TouchIgnoreRect> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::RectTransform> uiTransform;

  void IgnoreTransform(const Ref<engine::RectTransform>& transform);

  void OnEnable() override { TakeArea(); }
  void Start() override { TakeArea(); }

 private:
  void TakeArea();
};

}  // namespace quillon
