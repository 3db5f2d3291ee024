#pragma once
/// An axis-aligned rectangle stored as position and size; y grows upward.

#include <string>

#include "base/TypeInfo.h"
#include "platform/engine/math/Vector2.h"

namespace quillon::engine {

/// x, y, width, height; all zero by default. Setting a minimum edge keeps the opposite edge where it is,
/// and so does setting a maximum edge. Containment includes the minimum edges and excludes the maximum
/// ones.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
  constexpr Rect(Vector2 position, Vector2 size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}
  static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  float XMin() const { return x; }
  float YMin() const { return y; }
  float XMax() const { return x + width; }
  float YMax() const { return y + height; }
  void SetXMin(float value);
  void SetYMin(float value);
  void SetXMax(float value) { width = value - x; }
  void SetYMax(float value) { height = value - y; }

  Vector2 Position() const { return {x, y}; }
  Vector2 Size() const { return {width, height}; }
  Vector2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }
  Vector2 Min() const { return {XMin(), YMin()}; }
  Vector2 Max() const { return {XMax(), YMax()}; }
  void SetPosition(Vector2 position) { x = position.x, y = position.y; }
  void SetSize(Vector2 size) { width = size.x, height = size.y; }
  void SetCenter(Vector2 center) { x = center.x - width / 2.0f, y = center.y - height / 2.0f; }

  /// Minimum edges inside, maximum edges outside.
  bool Contains(Vector2 point) const {
    return point.x >= XMin() && point.x < XMax() && point.y >= YMin() && point.y < YMax();
  }
  bool Contains(Vector3 point) const { return Contains(Vector2(point)); }
  /// Whether the interiors meet.
  bool Overlaps(const Rect& other) const {
    return other.XMax() > XMin() && other.XMin() < XMax() && other.YMax() > YMin() && other.YMin() < YMax();
  }
  /// Normalised coordinates of a point, clamped to [0, 1], and back.
  static Vector2 PointToNormalized(const Rect& rect, Vector2 point);
  static Vector2 NormalizedToPoint(const Rect& rect, Vector2 normalized);

  /// "(x:0.00, y:0.00, width:0.00, height:0.00)".
  std::string ToString() const;

  friend bool operator==(const Rect& a, const Rect& b) = default;
};

const TypeInfo& DescribeType(TypeTag<Rect>);

}  // namespace quillon::engine
