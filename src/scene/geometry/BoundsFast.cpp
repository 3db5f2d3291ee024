/*
 * Builds, grows and transforms a box stored as its minimum and maximum corners. The transform
 * reuses the point version of Encapsulate to wrap the moved corners in a new box.
 */
#include "scene/geometry/BoundsFast.h"

#include <array>

namespace quillon {

using engine::Vector3;

BoundsFast::BoundsFast(Vector3 center, Vector3 size) : max(center + size * 0.5f), min(center - size * 0.5f) {}

void BoundsFast::Encapsulate(Vector3 point) {
  min = Vector3::Min(min, point);
  max = Vector3::Max(max, point);
}

void BoundsFast::Encapsulate(const BoundsFast& other) {
  min = Vector3::Min(min, other.min);
  max = Vector3::Max(max, other.max);
}

// All eight corners are needed because a rotation can make a different one the extreme. A square
// from -1 to 1 turned by 45 degrees reaches about 1.414, so repeated transforms can loosen the
// box.
BoundsFast BoundsFast::ApplyMatrix(const engine::Matrix4x4& matrix) const {
  const std::array<Vector3, 8> corners{Vector3(min.x, min.y, min.z), Vector3(min.x, min.y, max.z),
                                       Vector3(min.x, max.y, min.z), Vector3(min.x, max.y, max.z),
                                       Vector3(max.x, min.y, min.z), Vector3(max.x, min.y, max.z),
                                       Vector3(max.x, max.y, min.z), Vector3(max.x, max.y, max.z)};
  BoundsFast result;
  // Seeding with a real corner keeps the default box's values out of the result.
  result.min = result.max = matrix.MultiplyPoint(corners[0]);
  for (size_t i = 1; i < corners.size(); ++i) result.Encapsulate(matrix.MultiplyPoint(corners[i]));
  return result;
}

const TypeInfo& DescribeType(TypeTag<BoundsFast>) {
  static const TypeInfo type = StructBuilder<BoundsFast>("Quillon.BoundsFast")
                                   .Field("max", &BoundsFast::max)
                                   .Field("min", &BoundsFast::min)
                                   .Build();
  return type;
}

}  // namespace quillon
