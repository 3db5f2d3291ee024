/*
 * Moves a rectangle's minimum edges, maps points to and from its normalised coordinates, and
 * describes it as text and as a type.
 */
#include "platform/engine/math/Rect.h"

#include "base/Text.h"

namespace quillon::engine {

void Rect::SetXMin(float value) {
  // The far edge must be read before x changes, because XMax() is derived from x. With x 10 and
  // width 20, a value of 15 leaves width 15; a value past 30 makes it negative.
  float right = XMax();
  x = value;
  width = right - x;
}

void Rect::SetYMin(float value) {
  float top = YMax();
  y = value;
  height = top - y;
}

Vector2 Rect::PointToNormalized(const Rect& rect, Vector2 point) {
  return {Mathf::InverseLerp(rect.x, rect.XMax(), point.x), Mathf::InverseLerp(rect.y, rect.YMax(), point.y)};
}

Vector2 Rect::NormalizedToPoint(const Rect& rect, Vector2 normalized) {
  return {Mathf::Lerp(rect.x, rect.XMax(), normalized.x), Mathf::Lerp(rect.y, rect.YMax(), normalized.y)};
}

std::string Rect::ToString() const {
  return Format("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", x, y, width, height);
}

const TypeInfo& DescribeType(TypeTag<Rect>) {
  static const TypeInfo type = StructBuilder<Rect>("Engine.Rect")
                                   .Field("x", &Rect::x)
                                   .Field("y", &Rect::y)
                                   .Field("width", &Rect::width)
                                   .Field("height", &Rect::height)
                                   .Build();
  return type;
}

}  // namespace quillon::engine
