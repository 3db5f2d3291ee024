/*
 * Stores the points and style of a line and computes the world box around it, widened by the
 * line's thickness.
 */
#include "platform/engine/render/renderer/LineRenderer.h"

#include "base/Error.h"
#include "base/Text.h"
#include "platform/engine/object/Transform.h"

namespace quillon::engine {

const TypeInfo& LineRenderer::StaticType() {
  static const TypeInfo type = ClassBuilder<LineRenderer, Renderer>("Engine.LineRenderer")
                                   .Field("useWorldSpace", &LineRenderer::useWorldSpace)
                                   .Field("loop", &LineRenderer::loop)
                                   .Field("startWidth", &LineRenderer::startWidth)
                                   .Field("endWidth", &LineRenderer::endWidth)
                                   .Field("startColor", &LineRenderer::startColor)
                                   .Field("endColor", &LineRenderer::endColor)
                                   .Field("positions", &LineRenderer::positions_, FieldFlags::SerializeField)
                                   .Build();
  return type;
}

void LineRenderer::SetPositionCount(int32_t count) {
  // A negative count is replaced before the cast, which would turn -1 into an enormous size.
  positions_.resize(count > 0 ? static_cast<size_t>(count) : 0);
}

Vector3 LineRenderer::GetPosition(int32_t index) const {
  if (index < 0 || index >= PositionCount()) {
    throw IndexError("the line has " + ToText(PositionCount()) + " points, not an index " + ToText(index));
  }
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int32_t index, Vector3 position) {
  GetPosition(index);  // checks the index
  positions_[static_cast<size_t>(index)] = position;
}

Bounds LineRenderer::GetBounds() const {
  // A line without points has a box of no size at its object's position, even when `useWorldSpace`
  // is on.
  if (positions_.empty()) return Bounds(GetTransform()->Position(), Vector3());
  const Matrix4x4 toWorld = useWorldSpace ? Matrix4x4::Identity() : LocalToWorldMatrix();
  // The box starts at the first point and not at the origin, which the line may never touch.
  // World-space points pass through the identity, so both cases share the code below.
  Bounds bounds(toWorld.MultiplyPoint3x4(positions_[0]), Vector3());
  for (const Vector3& point : positions_) bounds.Encapsulate(toWorld.MultiplyPoint3x4(point));
  // The strip reaches beyond its points, so the box grows by the larger width: 3 for a line that
  // runs from 1 to 3.
  bounds.Expand(Mathf::Max(startWidth, endWidth));
  return bounds;
}

}  // namespace quillon::engine
