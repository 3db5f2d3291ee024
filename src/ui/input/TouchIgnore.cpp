/*
 * Decides, point by point, whether a UI element catches a pointer or lets it through a hole. The
 * hole is held in screenRect and radius, which the setters write and the raycast test reads. The
 * variant bound to another element only refreshes screenRect and inherits the test.
 */
#include "ui/input/TouchIgnore.h"

#include "ui/widgets/UITool.h"

namespace quillon {

const TypeInfo& TouchIgnore::StaticType() {
  static const TypeInfo type = ClassBuilder<TouchIgnore, engine::Behaviour>("Quillon.TouchIgnore").Build();
  return type;
}

const TypeInfo& TouchIgnoreRect::StaticType() {
  static const TypeInfo type =
      ClassBuilder<TouchIgnoreRect, engine::Behaviour>("Quillon.TouchIgnoreRect")
          .Field("screenRect", &TouchIgnoreRect::screenRect, FieldFlags::SerializeField)
          .Field("radius", &TouchIgnoreRect::radius, FieldFlags::SerializeField)
          .Build();
  return type;
}

bool TouchIgnoreRect::IsRaycastLocationValid(engine::Vector2 screenPoint,
                                             const Ref<engine::Component>&) const {
  test = screenPoint;
  // True means the element catches the pointer. Squared lengths avoid a square root: with radius
  // 5, a point 5 away gives 25 > 25, false, and passes through.
  if (radius > 0) return (screenPoint - screenRect.Center()).SqrMagnitude() > radius * radius;
  return !screenRect.Contains(screenPoint);
}

void TouchIgnoreRect::IgnoreCircle(engine::Vector2 center, float circleRadius) {
  // A rectangle of zero size has its centre at the given point, which is what the circle test
  // reads.
  screenRect = engine::Rect(center.x, center.y, 0, 0);
  radius = circleRadius;
}

void TouchIgnoreRect::IgnoreRect(engine::Rect rect) {
  screenRect = rect;
  // A radius left above 0 would keep the circle test in force.
  radius = 0;
}

const TypeInfo& TouchIgnoreUI::StaticType() {
  static const TypeInfo type =
      ClassBuilder<TouchIgnoreUI, TouchIgnoreRect>("Quillon.TouchIgnoreUI")
          .Field("uiTransform", &TouchIgnoreUI::uiTransform, FieldFlags::SerializeField)
          .Build();
  return type;
}

void TouchIgnoreUI::IgnoreTransform(const Ref<engine::RectTransform>& transform) {
  uiTransform = transform;
  TakeArea();
}

void TouchIgnoreUI::TakeArea() {
  // Without an element the last area stays in force.
  if (uiTransform) screenRect = UITool::RectTransformToScreenSpace(uiTransform);
}

}  // namespace quillon
