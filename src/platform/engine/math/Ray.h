#pragma once
/// A half-line from an origin along a unit direction.

#include <string>

#include "base/TypeInfo.h"
#include "platform/engine/math/Vector3.h"

namespace quillon::engine {

/// Origin and direction; the constructor normalises the direction. All zero by default.
struct Ray {
  Vector3 origin;
  Vector3 direction;

  constexpr Ray() = default;
  Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.Normalized()) {}

  /// The point `distance` units along the ray.
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }

  /// "Origin: (x, y, z), Dir: (x, y, z)".
  std::string ToString() const;

  friend bool operator==(const Ray& a, const Ray& b) = default;
};

const TypeInfo& DescribeType(TypeTag<Ray>);

}  // namespace quillon::engine
