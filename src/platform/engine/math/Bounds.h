#pragma once
/// An axis-aligned box given by its centre and half-size, in world units.

#include <optional>
#include <string>

#include "base/TypeInfo.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/math/Vector3.h"

namespace quillon::engine {

/// Centre and extents (half the size); all zero by default. Containment includes every face.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  /// From centre and full size.
  constexpr Bounds(Vector3 center, Vector3 size)
      : center(center), extents(size.x / 2, size.y / 2, size.z / 2) {}

  Vector3 Size() const { return extents * 2.0f; }
  void SetSize(Vector3 size) { extents = size * 0.5f; }
  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  void SetMinMax(Vector3 min, Vector3 max);

  /// Grows the box to take in a point or another box.
  void Encapsulate(Vector3 point);
  void Encapsulate(const Bounds& other);
  /// Grows every side by half the amount.
  void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
  void Expand(Vector3 amount) { extents += amount * 0.5f; }

  bool Contains(Vector3 point) const;
  bool Intersects(const Bounds& other) const;
  /// The distance along the ray to where it enters the box (0 when it starts inside); empty on a miss.
  std::optional<float> IntersectRay(const Ray& ray) const;
  /// The point of the box nearest to `point`.
  Vector3 ClosestPoint(Vector3 point) const { return Vector3::Min(Vector3::Max(point, Min()), Max()); }
  float SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).SqrMagnitude(); }

  /// "Center: (x, y, z), Extents: (x, y, z)".
  std::string ToString() const;

  friend bool operator==(const Bounds& a, const Bounds& b) = default;
};

const TypeInfo& DescribeType(TypeTag<Bounds>);

}  // namespace quillon::engine
