#pragma once
/// A chain of bones (hair, a tail, a cloak) that trails its animated pose like a spring.

#include <vector>

#include "gameplay/models/SpringBoneCollider.h"
#include "platform/engine/animation/AnimationCurve.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Transform.h"

namespace quillon {

/// Every node below `m_Root` is a particle that keeps its animated distance to its parent. Each late frame
/// a particle carries on with its velocity less `m_Damping`, falls by `m_Gravity` and `m_Force`, is
/// pulled back toward its animated place by `m_Elasticity`, and is pushed out of the colliders by its
/// `m_Radius`; the chain then turns to point along the particles. The weight blends the result with the
/// animated pose, 0 being the animated pose itself. The distributions, stiffness, inertia, end point,
/// exclusions, axis freeze and distance switch are kept for the content and not applied. Main thread.
class SpringBone final : public Extends<SpringBone, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  enum class FreezeAxis : int32_t { None = 0, X = 1, Y = 2, Z = 3 };

  Ref<engine::Transform> m_Root;
  float m_UpdateRate = 60;
  float m_Damping = 0.1f;
  Ref<engine::AnimationCurve> m_DampingDistrib;
  float m_Elasticity = 0.1f;
  Ref<engine::AnimationCurve> m_ElasticityDistrib;
  float m_Stiffness = 0.1f;
  Ref<engine::AnimationCurve> m_StiffnessDistrib;
  float m_Inert = 0;
  Ref<engine::AnimationCurve> m_InertDistrib;
  float m_Radius = 0;
  Ref<engine::AnimationCurve> m_RadiusDistrib;
  float m_EndLength = 0;
  engine::Vector3 m_EndOffset;
  /// Accelerations, units per second squared.
  engine::Vector3 m_Gravity;
  engine::Vector3 m_Force;
  std::vector<Ref<SpringBoneCollider>> m_Colliders;
  std::vector<Ref<engine::Transform>> m_Exclusions;
  FreezeAxis m_FreezeAxis = FreezeAxis::None;
  bool m_DistantDisable = false;
  Ref<engine::Transform> m_ReferenceObject;
  float m_DistanceToObject = 20;

  /// Clamped to [0, 1].
  void SetWeight(float weight);
  float GetWeight() const { return weight_; }

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnEnable() override;

 private:
  struct Particle {
    Ref<engine::Transform> node;
    int32_t parent = -1;
    engine::Vector3 position, previous;
    engine::Quaternion restLocalRotation;
  };

  void SetUpParticles();
  void ResetParticles();
  void Simulate(float dt);
  void ApplyToNodes();

  std::vector<Particle> particles_;
  float weight_ = 1;
};

const TypeInfo& DescribeType(TypeTag<SpringBone::FreezeAxis>);

}  // namespace quillon
