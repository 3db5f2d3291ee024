#pragma once
/// An axis-aligned box kept as its two corners, for the streaming and instancing code.

#include "base/TypeInfo.h"
#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Vector3.h"

namespace quillon {

/// Growing and testing need no centre and half-size arithmetic. World units (metres). Copied by value.
struct BoundsFast {
  engine::Vector3 max;
  engine::Vector3 min;

  constexpr BoundsFast() = default;
  BoundsFast(engine::Vector3 center, engine::Vector3 size);
  explicit BoundsFast(const engine::Bounds& box) : max(box.Max()), min(box.Min()) {}

  engine::Vector3 center() const { return (max + min) * 0.5f; }
  engine::Vector3 size() const { return max - min; }
  engine::Vector3 extents() const { return (max - min) * 0.5f; }

  void Encapsulate(engine::Vector3 point);
  void Encapsulate(const engine::Bounds& box) { Encapsulate(BoundsFast(box)); }
  void Encapsulate(const BoundsFast& other);
  void SetBounds(const engine::Bounds& box) { *this = BoundsFast(box); }
  engine::Bounds ToBounds() const { return engine::Bounds(center(), size()); }
  /// The box around the eight corners carried through `matrix` as points (projective divide included).
  BoundsFast ApplyMatrix(const engine::Matrix4x4& matrix) const;

  friend bool operator==(const BoundsFast&, const BoundsFast&) = default;
};

const TypeInfo& DescribeType(TypeTag<BoundsFast>);

}  // namespace quillon
