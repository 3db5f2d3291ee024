#pragma once
/// An integer rectangle on the x/z plane with inclusive bounds, as the scene quadtree keeps per node.

#include <cstdint>
#include <string>

#include "base/TypeInfo.h"

namespace quillon {

/// Fields in this order: xMin, zMin, xMax, zMax. Width and height are plain differences.
struct RectInt {
  int32_t xMin = 0;
  int32_t zMin = 0;
  int32_t xMax = 0;
  int32_t zMax = 0;

  constexpr RectInt() = default;
  /// The one-point rectangle at (x, z).
  constexpr RectInt(int32_t x, int32_t z) : xMin(x), zMin(z), xMax(x), zMax(z) {}
  constexpr RectInt(int32_t xMin, int32_t zMin, int32_t width, int32_t height)
      : xMin(xMin), zMin(zMin), xMax(xMin + width), zMax(zMin + height) {}

  constexpr int32_t width() const { return xMax - xMin; }
  constexpr int32_t height() const { return zMax - zMin; }
  /// Halved rounding toward minus infinity.
  constexpr int32_t centerX() const { return (xMin + xMax) >> 1; }
  constexpr int32_t centerZ() const { return (zMin + zMax) >> 1; }

  /// Touching edges count.
  constexpr bool Intersect(const RectInt& v) const {
    return v.xMax >= xMin && xMax >= v.xMin && v.zMax >= zMin && zMax >= v.zMin;
  }
  /// Touching edges do not count.
  constexpr bool IntersectLoose(const RectInt& v) const {
    return xMin < v.xMax && v.xMin < xMax && zMin < v.zMax && v.zMin < zMax;
  }
  constexpr bool Contains(int32_t x, int32_t z) const {
    return xMin <= x && x <= xMax && zMin <= z && z <= zMax;
  }

  /// "[xMin, zMin, xMax, zMax]".
  std::string ToString() const;

  friend constexpr bool operator==(const RectInt&, const RectInt&) = default;
};

const TypeInfo& DescribeType(TypeTag<RectInt>);

}  // namespace quillon
