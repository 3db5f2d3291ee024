#pragma once
/// A sphere or capsule that pushes spring-bone chains out (or keeps them in).

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"

namespace quillon {

/// A sphere of `m_Radius` around `m_Center` (local), stretched into a capsule of total length `m_Height`
/// along `m_Direction` when that exceeds the diameter. Main thread.
class SpringBoneCollider final : public Extends<SpringBoneCollider, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  enum class Direction : int32_t { X = 0, Y = 1, Z = 2 };
  /// Whether particles are kept outside the shape or inside it.
  enum class Bound : int32_t { Outside = 0, Inside = 1 };

  engine::Vector3 m_Center;
  float m_Radius = 0.5f;
  float m_Height = 0;
  Direction m_Direction = Direction::Y;
  Bound m_Bound = Bound::Outside;

  /// Where a particle of `radius` at `position` (world) ends up once this shape has pushed it.
  engine::Vector3 Collide(engine::Vector3 position, float radius) const;
};

const TypeInfo& DescribeType(TypeTag<SpringBoneCollider::Direction>);
const TypeInfo& DescribeType(TypeTag<SpringBoneCollider::Bound>);

}  // namespace quillon
