/*
 * Records where an object has been as a list of timed points and boxes them in world space.
 * Advance() drives it, dropping aged points before it considers the present position.
 */
#include "platform/engine/render/renderer/TrailRenderer.h"

#include "base/Error.h"
#include "base/Text.h"
#include "platform/engine/object/Transform.h"

namespace quillon::engine {

const TypeInfo& TrailRenderer::StaticType() {
  static const TypeInfo type = ClassBuilder<TrailRenderer, Renderer>("Engine.TrailRenderer")
                                   .Field("time", &TrailRenderer::time)
                                   .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
                                   .Field("startWidth", &TrailRenderer::startWidth)
                                   .Field("endWidth", &TrailRenderer::endWidth)
                                   .Field("emitting", &TrailRenderer::emitting)
                                   .Build();
  return type;
}

Vector3 TrailRenderer::GetPosition(int32_t index) const {
  if (index < 0 || index >= PositionCount()) {
    throw IndexError("the trail has " + ToText(PositionCount()) + " points, not an index " + ToText(index));
  }
  return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::AddPosition(Vector3 position, float now) { points_.push_back(Point{position, now}); }

void TrailRenderer::Advance(float now) {
  // Runs before the early return, so a trail that stops emitting still ages away. With `time` 5, a
  // point born at 10 survives at 15 and goes after that. The whole list is scanned because
  // AddPosition() accepts any `now`, so births need not be in order.
  std::erase_if(points_, [&](const Point& point) { return now - point.born > time; });
  if (!emitting || !IsDrawable()) return;
  const Vector3 here = GetTransform()->Position();
  // The empty test comes first because back() needs an element.
  if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance) {
    AddPosition(here, now);
  }
}

Bounds TrailRenderer::GetBounds() const {
  // Starting at a real point keeps the world origin out of the box.
  Bounds bounds(points_.empty() ? GetTransform()->Position() : points_[0].position, Vector3());
  for (const Point& point : points_) bounds.Encapsulate(point.position);
  bounds.Expand(Mathf::Max(startWidth, endWidth));
  return bounds;
}

}  // namespace quillon::engine
