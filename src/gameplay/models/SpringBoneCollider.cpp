/*
 * Pushes one particle at a time out of a sphere or capsule, or holds it inside. Collide finds the
 * nearest point of the shape's core and then corrects the particle's distance from that point, so
 * both shapes share one path. It works in world space and keeps no state between calls.
 */
#include "gameplay/models/SpringBoneCollider.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/object/Transform.h"

namespace quillon {

using engine::Vector3;

const TypeInfo& DescribeType(TypeTag<SpringBoneCollider::Direction>) {
  using D = SpringBoneCollider::Direction;
  static const TypeInfo type = EnumBuilder<D>("Quillon.SpringBoneCollider.Direction")
                                   .Value("X", D::X)
                                   .Value("Y", D::Y)
                                   .Value("Z", D::Z)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<SpringBoneCollider::Bound>) {
  using B = SpringBoneCollider::Bound;
  static const TypeInfo type = EnumBuilder<B>("Quillon.SpringBoneCollider.Bound")
                                   .Value("Outside", B::Outside)
                                   .Value("Inside", B::Inside)
                                   .Build();
  return type;
}

const TypeInfo& SpringBoneCollider::StaticType() {
  using C = SpringBoneCollider;
  static const TypeInfo type = ClassBuilder<C, engine::Behaviour>("Quillon.SpringBoneCollider")
                                   .Field("m_Center", &C::m_Center, FieldFlags::SerializeField)
                                   .Field("m_Radius", &C::m_Radius, FieldFlags::SerializeField)
                                   .Field("m_Height", &C::m_Height, FieldFlags::SerializeField)
                                   .Field("m_Direction", &C::m_Direction, FieldFlags::SerializeField)
                                   .Field("m_Bound", &C::m_Bound, FieldFlags::SerializeField)
                                   .Build();
  return type;
}

Vector3 SpringBoneCollider::Collide(Vector3 position, float radius) const {
  const Ref<engine::Transform> node = GetTransform();
  const Vector3 scale = node->LossyScale();
  // The largest axis scale is used for all directions, so the shape stays round under uneven
  // scale; the absolute value covers mirrored nodes. A scale of (1, -3, 2) turns a radius of 0.5
  // into 1.5.
  const float size = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  const float shapeRadius = m_Radius * size;
  // The nearest point of the shape's core: a point for a sphere, a segment for a capsule.
  const float half = std::max(0.0f, m_Height * 0.5f - m_Radius) * size;
  const Vector3 centre = node->TransformPoint(m_Center);
  Vector3 core = centre;
  // With height 4, radius 0.5 and scale 1, half is 1.5, and the two caps bring the total back to
  // 4. A height within the diameter gives 0 and leaves a sphere.
  if (half > 0) {
    Vector3 axis = m_Direction == Direction::X   ? node->Right()
                   : m_Direction == Direction::Z ? node->Forward()
                                                 : node->Up();
    // Projects the particle onto the axis; past either end the clamp picks the centre of that cap.
    const float along = std::clamp(Vector3::Dot(position - centre, axis), -half, half);
    core = centre + axis * along;
  }
  const Vector3 offset = position - core;
  const float distance = offset.Magnitude();
  if (m_Bound == Bound::Outside) {
    const float reach = shapeRadius + radius;
    if (distance >= reach) return position;
    // A particle at the very core has no way out: push it up.
    const Vector3 out = distance > 0 ? offset / distance : Vector3::Up();
    // With a shape radius of 0.5 and a particle radius of 0.1, a particle 0.3 from the core is
    // moved to 0.6.
    return core + out * reach;
  }
  // The particle's radius is subtracted so that all of it stays inside; one larger than the shape
  // is held at the core.
  const float reach = std::max(0.0f, shapeRadius - radius);
  if (distance <= reach) return position;
  // Here distance exceeds a reach of at least 0, so the divisor is not zero.
  return core + offset / distance * reach;
}

}  // namespace quillon
