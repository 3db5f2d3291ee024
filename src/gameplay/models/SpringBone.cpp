/*
 * Simulates a bone chain as point particles and turns the bones to follow them. Start flattens the
 * hierarchy into particles_, parents before children, and the later passes rely on that order. In
 * a frame, Update first restores the rest turns, and LateUpdate then reads the animated positions,
 * moves the particles and turns the nodes. The particles carry their motion from frame to frame as
 * a pair of positions, so making the two equal is how the chain is brought to rest.
 */
#include "gameplay/models/SpringBone.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

#include <cmath>

#include "platform/engine/frame/Time.h"
#include "platform/engine/math/Mathf.h"

namespace quillon {

using engine::Quaternion;
using engine::Vector3;

namespace {
bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

const TypeInfo& DescribeType(TypeTag<SpringBone::FreezeAxis>) {
  using F = SpringBone::FreezeAxis;
  static const TypeInfo type = EnumBuilder<F>("Quillon.SpringBone.FreezeAxis")
                                   .Value("None", F::None)
                                   .Value("X", F::X)
                                   .Value("Y", F::Y)
                                   .Value("Z", F::Z)
                                   .Build();
  return type;
}

const TypeInfo& SpringBone::StaticType() {
  using S = SpringBone;
  static const TypeInfo type =
      ClassBuilder<S, engine::Behaviour>("Quillon.SpringBone")
          .Field("m_Root", &S::m_Root, FieldFlags::SerializeField)
          .Field("m_UpdateRate", &S::m_UpdateRate, FieldFlags::SerializeField)
          .Field("m_Damping", &S::m_Damping, FieldFlags::SerializeField)
          .Field("m_DampingDistrib", &S::m_DampingDistrib, FieldFlags::SerializeField)
          .Field("m_Elasticity", &S::m_Elasticity, FieldFlags::SerializeField)
          .Field("m_ElasticityDistrib", &S::m_ElasticityDistrib, FieldFlags::SerializeField)
          .Field("m_Stiffness", &S::m_Stiffness, FieldFlags::SerializeField)
          .Field("m_StiffnessDistrib", &S::m_StiffnessDistrib, FieldFlags::SerializeField)
          .Field("m_Inert", &S::m_Inert, FieldFlags::SerializeField)
          .Field("m_InertDistrib", &S::m_InertDistrib, FieldFlags::SerializeField)
          .Field("m_Radius", &S::m_Radius, FieldFlags::SerializeField)
          .Field("m_RadiusDistrib", &S::m_RadiusDistrib, FieldFlags::SerializeField)
          .Field("m_EndLength", &S::m_EndLength, FieldFlags::SerializeField)
          .Field("m_EndOffset", &S::m_EndOffset, FieldFlags::SerializeField)
          .Field("m_Gravity", &S::m_Gravity, FieldFlags::SerializeField)
          .Field("m_Force", &S::m_Force, FieldFlags::SerializeField)
          .Field("m_Colliders", &S::m_Colliders, FieldFlags::SerializeField)
          .Field("m_Exclusions", &S::m_Exclusions, FieldFlags::SerializeField)
          .Field("m_FreezeAxis", &S::m_FreezeAxis, FieldFlags::SerializeField)
          .Field("m_DistantDisable", &S::m_DistantDisable, FieldFlags::SerializeField)
          .Field("m_ReferenceObject", &S::m_ReferenceObject, FieldFlags::SerializeField)
          .Field("m_DistanceToObject", &S::m_DistanceToObject, FieldFlags::SerializeField)
          .Build();
  return type;
}

void SpringBone::SetWeight(float weight) {
  // NaN reads as 0: the animated pose.
  weight_ = std::isnan(weight) ? 0.0f : engine::Mathf::Clamp01(weight);
}

// The hierarchy is read once, here, so nodes attached below the root later get no particle.
void SpringBone::Start() { SetUpParticles(); }

void SpringBone::OnEnable() { ResetParticles(); }

void SpringBone::SetUpParticles() {
  particles_.clear();
  if (!m_Root) return;
  // Depth first, so that a parent always comes before its children.
  std::vector<std::pair<Ref<engine::Transform>, int32_t>> pending{{m_Root, -1}};
  while (!pending.empty()) {
    // The entry is moved out before the pop, so growing the stack below cannot disturb it.
    auto [node, parent] = std::move(pending.back());
    pending.pop_back();
    // A missing node is dropped together with whatever hung below it, so no stored parent index
    // points at a skipped entry.
    if (!node) continue;
    const auto index = static_cast<int32_t>(particles_.size());
    // The index is taken before this push, so it is the particle's own place in the list. Equal
    // position and previous mean no starting velocity.
    particles_.push_back(Particle{.node = node,
                                  .parent = parent,
                                  .position = node->Position(),
                                  .previous = node->Position(),
                                  .restLocalRotation = node->LocalRotation()});
    const auto& children = node->Children();
    // Pushed in reverse because the stack pops from the back, which keeps siblings in order. A
    // root with children A and B, where A has a child C, gives root 0, A 1, C 2, B 3 with parents
    // -1, 0, 1, 0.
    for (auto child = children.rbegin(); child != children.rend(); ++child)
      pending.emplace_back(*child, index);
  }
}

// Puts the particles on their nodes with no velocity, so a chain that was off does not swing from
// a stale place. Before the particles are set up the list is empty and this does nothing.
void SpringBone::ResetParticles() {
  for (Particle& particle : particles_) {
    if (!particle.node) continue;
    particle.position = particle.previous = particle.node->Position();
  }
}

// Before the animation runs the chain's turns go back to their rest pose, so that bones the clips do not
// move start each frame where they were set up rather than where the spring left them. Only turns: the
// spring never moves a node.
void SpringBone::Update() {
  for (Particle& particle : particles_) {
    if (!particle.node) continue;
    particle.node->SetLocalRotation(particle.restLocalRotation);
  }
}

void SpringBone::LateUpdate() {
  if (particles_.empty()) return;
  if (weight_ <= 0) {
    // At weight 0 the particles keep following the animation, so raising the weight later starts
    // from the current pose without a jump.
    ResetParticles();
    return;
  }
  // Simulation comes first because it needs the animated positions, which the turns in
  // ApplyToNodes overwrite.
  Simulate(engine::Time::DeltaTime());
  ApplyToNodes();
}

// Verlet integration: velocity is not stored but is the distance moved since the last step, so
// accelerations enter as dt squared. A pull of -10 with dt 0.1 adds -0.1 units in one step.
// Damping and elasticity are shares applied once per call.
void SpringBone::Simulate(float dt) {
  const Vector3 pull = (m_Gravity + m_Force) * (dt * dt);
  const float keep = 1 - engine::Mathf::Clamp01(m_Damping);
  const float elasticity = engine::Mathf::Clamp01(m_Elasticity);
  for (Particle& particle : particles_) {
    if (!particle.node) continue;
    const Vector3 animated = particle.node->Position();
    if (particle.parent < 0) {
      // The root is pinned to its animated place and drags the rest of the chain along.
      particle.position = particle.previous = animated;
      continue;
    }
    const Particle& parent = particles_[static_cast<size_t>(particle.parent)];
    if (!parent.node) continue;
    const Vector3 velocity = particle.position - particle.previous;
    // Saved before the corrections below, so what elasticity, colliders and the length rule change
    // also counts as velocity in the next step.
    particle.previous = particle.position;
    particle.position += velocity * keep + pull;
    // The animated place relative to where the parent particle is now.
    const Vector3 bone = animated - parent.node->Position();
    const Vector3 rest = parent.position + bone;
    // With elasticity 0.1, a particle 1 unit from its rest place closes 0.1 of that; with 1 it
    // lands on it.
    particle.position += (rest - particle.position) * elasticity;
    // Colliders act in list order, each on the result of the one before.
    for (const Ref<SpringBoneCollider>& collider : m_Colliders) {
      if (collider && collider->IsActiveAndEnabled())
        particle.position = collider->Collide(particle.position, m_Radius);
    }
    const Vector3 reach = particle.position - parent.position;
    const float length = bone.Magnitude();
    const float distance = reach.Magnitude();
    // Restores the animated distance to the parent: a bone of length 2 with a reach of 4 is scaled
    // by 0.5. It runs after the colliders, so length wins over being pushed out. A particle
    // exactly on its parent has no direction, so the animated one is used.
    particle.position = parent.position + (distance > 0 ? reach * (length / distance) : bone);
    // A NaN or infinity would otherwise return in every later step through the velocity and spread
    // to the children.
    if (!IsFinite(particle.position)) particle.position = particle.previous = rest;
  }
}

// Each parent turns so that its child points at the child's particle, blended with the animated pose by
// the weight; parents come first, so each turn sees the ones above it.
void SpringBone::ApplyToNodes() {
  for (const Particle& particle : particles_) {
    if (particle.parent < 0 || !particle.node) continue;
    const Particle& parent = particles_[static_cast<size_t>(particle.parent)];
    // One turn can point a parent at one child only, so the first child decides; its siblings are
    // simulated but turn nothing. A leaf has no child and keeps its own turn.
    if (!parent.node || parent.node->ChildCount() == 0 || parent.node->GetChild(0) != particle.node) continue;
    // Read from the live node, because turning the ancestors has already carried it along.
    const Vector3 from = particle.node->Position() - parent.node->Position();
    const Vector3 wanted =
        Vector3::Lerp(particle.node->Position(), particle.position, weight_) - parent.node->Position();
    // A zero-length vector has no direction to turn from or to.
    if (from.SqrMagnitude() == 0 || wanted.SqrMagnitude() == 0) continue;
    // Multiplied on the left, the correction is a world-space turn added on top of the pose the
    // parent already has.
    parent.node->SetRotation(Quaternion::FromToRotation(from, wanted) * parent.node->Rotation());
  }
}

}  // namespace quillon
