/*
 * Keeps a collider's membership in the physics scene in step with its enabled state and tells the
 * scene when something about it changes. Enabling requires a scene, while the other paths accept
 * that there is none, so colliders can be edited or torn down without one.
 */
#include "platform/engine/physics/Collider.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/physics/PhysicsSystem.h"

namespace quillon::engine {

const TypeInfo& Collider::StaticType() {
  static const TypeInfo type = ClassBuilder<Collider, Behaviour>("Engine.Collider")
                                   .Field("isTrigger", &Collider::isTrigger_, FieldFlags::SerializeField)
                                   .Build();
  return type;
}

// Setting the same value leaves the scene alone. A change marks it dirty but doesn't bump the
// shape version, as the geometry is the same.
void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (PhysicsScene* scene = PhysicsSystem::TryScene()) scene->MarkDirty();
}

void Collider::ShapeChanged() {
  // Bumped even without a scene, so the change is still visible in ShapeVersion later.
  ++shapeVersion_;
  if (PhysicsScene* scene = PhysicsSystem::TryScene()) scene->MarkDirty();
}

Bounds Collider::GetBounds() const {
  if (PhysicsScene* scene = PhysicsSystem::TryScene(); scene != nullptr && IsActiveAndEnabled()) {
    return scene->BoundsOf(*this);
  }
  return Bounds(GetTransform()->Position(), Vector3());
}

// Climbs from the collider's own object and takes the first active body; a disabled one is passed
// over and the search goes on to its ancestors.
Ref<Rigidbody> Collider::AttachedRigidbody() const {
  for (Ref<Transform> at = GetTransform(); at.Get() != nullptr; at = at->Parent()) {
    if (Ref<Rigidbody> body = at->GetGameObject()->GetComponent<Rigidbody>();
        body && body->IsActiveAndEnabled()) {
      return body;
    }
  }
  return nullptr;
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
  // Exact for the shapes' boxes; good enough for what scripts ask of it (snapping to a trigger's edge).
  return GetBounds().ClosestPoint(position);
}

void Collider::OnEnable() { PhysicsSystem::Scene().Add(*this); }

void Collider::OnDisable() {
  if (PhysicsScene* scene = PhysicsSystem::TryScene()) scene->Remove(*this);
}

// Runs Remove even if OnDisable already did, so the scene must accept a collider it no longer
// holds.
void Collider::OnDestroyed() {
  if (PhysicsScene* scene = PhysicsSystem::TryScene()) scene->Remove(*this);
  Behaviour::OnDestroyed();
}

}  // namespace quillon::engine
