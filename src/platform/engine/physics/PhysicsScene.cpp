/*
 * Mirrors collider and rigid body components as Bullet objects, steps the Bullet world and reports
 * contacts to listeners. Adding or removing a component marks the scene dirty; Sync then rebuilds
 * the Bullet objects and copies in transform poses. Step runs Sync, pushes velocities and forces
 * into Bullet, simulates, writes poses back and compares this step's contacts with the last
 * step's. Bullet objects point back to scene-owned entries through their user pointers, so an
 * object must leave the world before its entry or shape is freed.
 */
#include "platform/engine/physics/PhysicsScene.h"

#include <algorithm>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/World.h"
#include "platform/engine/physics/BulletMath.h"
#include "platform/engine/render/mesh/Mesh.h"

namespace quillon::engine {

namespace {

// A sphere cannot be stretched along one axis, so its radius follows the largest scale: (1, -3, 2)
// gives 3.
float LargestAbs(Vector3 v) {
  return Mathf::Max(Mathf::Max(Mathf::Abs(v.x), Mathf::Abs(v.y)), Mathf::Abs(v.z));
}

// Scale is left out on purpose: it is baked into the shapes by BuildShape.
btTransform TransformPose(const Transform& transform) {
  return btTransform(ToBt(transform.Rotation()), ToBt(transform.Position()));
}

// Origins must lie within 1e-6 units, compared as a squared length. A quaternion and its negation
// are the same rotation, hence the absolute value of the dot product.
bool SamePose(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
         Mathf::Abs(a.getRotation().dot(b.getRotation())) > 0.9999999f;
}

}  // namespace

/// Keeps pairs apart that must not meet: layers the matrix separates, and pairs where neither side is
/// simulated (two static colliders), except where a trigger or a character is involved.
class PhysicsScene::Filter : public btOverlapFilterCallback {
 public:
  explicit Filter(const PhysicsScene& scene) : scene_(scene) {}
  // Bullet's world registers each collision object as its proxy's client object, which makes these
  // casts valid.
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return scene_.PairAllowed(static_cast<const btCollisionObject*>(a->m_clientObject),
                              static_cast<const btCollisionObject*>(b->m_clientObject));
  }

 private:
  const PhysicsScene& scene_;
};

// The world keeps raw pointers to the configuration, dispatcher, broadphase and solver. Members
// are destroyed in reverse order of declaration, so the world must stay declared after them.
PhysicsScene::PhysicsScene()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      filter_(std::make_unique<Filter>(*this)) {
  // The pair cache stores only the raw pointer; filter_ keeps the callback alive.
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  world_->setGravity(ToBt(gravity));
}

PhysicsScene::~PhysicsScene() {
  // The entry lists are declared after world_ and so are destroyed before it. Without these loops
  // the world's destructor would walk pointers to freed objects.
  for (auto& body : bodies_) {
    if (body->body) world_->removeRigidBody(body->body.get());
  }
  for (auto& entry : colliders_) {
    if (entry->object) world_->removeCollisionObject(entry->object.get());
  }
}

PhysicsScene::ColliderEntry* PhysicsScene::Find(const Collider& collider) {
  for (auto& entry : colliders_) {
    if (entry->collider == &collider) return entry.get();
  }
  return nullptr;
}

PhysicsScene::BodyEntry* PhysicsScene::Find(const Rigidbody& body) {
  for (auto& entry : bodies_) {
    if (entry->rigidbody == &body) return entry.get();
  }
  return nullptr;
}

// Only records the collider; a second Add of the same one does nothing. The new entry has no
// shape, which makes the next Rebuild build one.
void PhysicsScene::Add(Collider& collider) {
  if (Find(collider) != nullptr) return;
  auto entry = std::make_unique<ColliderEntry>();
  entry->collider = &collider;
  entry->transform = collider.GetTransform().Get();
  colliders_.push_back(std::move(entry));
  dirty_ = true;
}

void PhysicsScene::Remove(Collider& collider) {
  auto found = std::find_if(colliders_.begin(), colliders_.end(),
                            [&](const auto& entry) { return entry->collider == &collider; });
  if (found == colliders_.end()) return;
  if ((*found)->object) world_->removeCollisionObject((*found)->object.get());
  (*found)->object.reset();
  // Its body's compound still points at the shape; the rebuild below replaces the body first.
  for (auto& body : bodies_) {
    // Every body is taken down, not just the one that owned this collider. Until the next Sync no
    // Bullet body exists, and BodyPosition and BodyRotation answer from the transforms.
    if (body->body) world_->removeRigidBody(body->body.get());
    body->body.reset();
    body->compound.reset();
    body->children.clear();
  }
  colliders_.erase(found);
  dirty_ = true;
}

void PhysicsScene::Add(Rigidbody& body) {
  if (Find(body) != nullptr) return;
  auto entry = std::make_unique<BodyEntry>();
  entry->rigidbody = &body;
  bodies_.push_back(std::move(entry));
  dirty_ = true;
}

void PhysicsScene::Remove(Rigidbody& body) {
  auto found = std::find_if(bodies_.begin(), bodies_.end(),
                            [&](const auto& entry) { return entry->rigidbody == &body; });
  if (found == bodies_.end()) return;
  // Erasing the entry frees the Bullet body and its compound, so the world has to let go first.
  // The compound does not own its child shapes; they stay with the collider entries for the next
  // Rebuild.
  if ((*found)->body) world_->removeRigidBody((*found)->body.get());
  bodies_.erase(found);
  dirty_ = true;
}

// Scale is part of the built shape, so a change of scale calls for a new shape just as a new shape
// version does.
bool PhysicsScene::NeedsReshape(const ColliderEntry& entry) const {
  if (entry.shapeVersion != entry.collider->ShapeVersion()) return true;
  const Vector3 scale = entry.collider->GetTransform()->LossyScale();
  return !(scale == entry.scale);
}

// Replaces the entry's shape and records the scale and version it was built from, which
// NeedsReshape compares later. The old shape is freed here, so nothing in the world may still use
// it; Rebuild removes the objects first. The shape stays null for a mesh without usable data, and
// such a collider takes no part until a later Rebuild succeeds.
void PhysicsScene::BuildShape(ColliderEntry& entry) {
  const ColliderShape spec = entry.collider->Shape();
  const Vector3 scale = entry.collider->GetTransform()->LossyScale();
  entry.scale = scale;
  entry.shapeVersion = entry.collider->ShapeVersion();
  // Scaled but not rotated: a centre of (0, 1, 0) at scale 2 becomes (0, 2, 0), and the pose code
  // applies the rotation.
  entry.offset = Vector3::Scale(spec.center, scale);
  entry.triangles.reset();
  entry.shape.reset();
  switch (spec.kind) {
    case ColliderShape::Kind::Box: {
      // Bullet takes half extents. Mirrored scales are made positive below: size 2 at scale -3
      // gives -3, stored as 3.
      const Vector3 half = Vector3::Scale(spec.size, scale) * 0.5f;
      entry.shape =
          std::make_unique<btBoxShape>(btVector3(Mathf::Abs(half.x), Mathf::Abs(half.y), Mathf::Abs(half.z)));
      break;
    }
    case ColliderShape::Kind::Sphere:
      entry.shape = std::make_unique<btSphereShape>(spec.radius * LargestAbs(scale));
      break;
    case ColliderShape::Kind::Capsule: {
      // Directions 0, 1 and 2 are the x, y and z axes; values outside are clamped so that one of
      // the three shapes is made and scale[axis] stays in range.
      const int axis = std::clamp(spec.direction, 0, 2);
      float across = 0;
      for (int i = 0; i < 3; ++i) {
        if (i != axis) across = Mathf::Max(across, Mathf::Abs(scale[i]));
      }
      const float radius = spec.radius * across;
      // Bullet's capsule length runs between the centres of the two caps, so both radii come off
      // the full height. Height 2 and radius 0.5 on the y axis give length 1; at scale (2, 1, 1)
      // the radius grows to 1 and the length drops to 0, which leaves a sphere. The floor at 0
      // covers capsules wider than they are tall.
      const float length = Mathf::Max(spec.height * Mathf::Abs(scale[axis]) - 2 * radius, 0.0f);
      if (axis == 0) entry.shape = std::make_unique<btCapsuleShapeX>(radius, length);
      if (axis == 1) entry.shape = std::make_unique<btCapsuleShape>(radius, length);
      if (axis == 2) entry.shape = std::make_unique<btCapsuleShapeZ>(radius, length);
      break;
    }
    case ColliderShape::Kind::Mesh: {
      if (spec.mesh == nullptr || !spec.mesh->IsReadable() || spec.mesh->VertexCount() == 0) break;
      const std::vector<Vector3>& vertices = spec.mesh->Vertices();
      // Bullet's triangle mesh shape is for objects that do not move dynamically, so a mesh under
      // a rigid body becomes a convex hull even when it is not marked convex.
      if (spec.convex || entry.collider->AttachedRigidbody()) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounding box update, which would otherwise run for each
        // vertex; recalcLocalAabb then does it once.
        for (const Vector3& vertex : vertices) hull->addPoint(ToBt(Vector3::Scale(vertex, scale)), false);
        hull->recalcLocalAabb();
        // Bullet's larger default margin would make the hull noticeably fatter than its vertices.
        hull->setMargin(0.001f);
        entry.shape = std::move(hull);
        break;
      }
      const std::vector<uint32_t> indices = spec.mesh->Triangles();
      if (indices.empty()) break;
      // The mesh shape refers to this triangle data without copying it, so the entry must keep
      // both alive together.
      entry.triangles = std::make_unique<btTriangleMesh>(true, false);
      // A trailing incomplete triangle is dropped: 7 indices yield two triangles.
      for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        entry.triangles->addTriangle(ToBt(Vector3::Scale(vertices[indices[i]], scale)),
                                     ToBt(Vector3::Scale(vertices[indices[i + 1]], scale)),
                                     ToBt(Vector3::Scale(vertices[indices[i + 2]], scale)));
      }
      entry.shape = std::make_unique<btBvhTriangleMeshShape>(entry.triangles.get(), true);
      break;
    }
  }
}

// Tears down every Bullet object, renews outdated shapes, sorts colliders into standalone objects
// and body children, then builds one compound per body. Velocities survive because they are read
// back from the components.
void PhysicsScene::Rebuild() {
  dirty_ = false;
  boundsStale_ = true;
  // Bodies go first, since their compounds point at collider shapes that BuildShape may free in
  // the next loop.
  for (auto& body : bodies_) {
    if (body->body) world_->removeRigidBody(body->body.get());
    body->body.reset();
    body->compound.reset();
    body->children.clear();
  }
  for (auto& entry : colliders_) {
    if (entry->object) world_->removeCollisionObject(entry->object.get());
    entry->object.reset();
    entry->body = nullptr;
    entry->child = -1;
    entry->poseStamp = ~0ull;  // the new objects take their poses in the refresh that follows
    if (NeedsReshape(*entry) || !entry->shape) BuildShape(*entry);
  }
  for (auto& entry : colliders_) {
    if (!entry->shape) continue;
    // A character never joins a body's compound, even with a rigid body attached; it always gets
    // an object of its own.
    Ref<Rigidbody> owner =
        dynamic_cast<CharacterController*>(entry->collider) ? nullptr : entry->collider->AttachedRigidbody();
    BodyEntry* body = owner ? Find(*owner) : nullptr;
    // The no-response flag belongs to a whole Bullet object, so a trigger inside the compound
    // would make the entire body a trigger. Triggers stay standalone, as do colliders whose rigid
    // body is not registered here.
    if (body != nullptr && !entry->collider->IsTrigger()) {
      entry->body = body;
      body->children.push_back(entry.get());
      continue;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(entry->shape.get());
    // The index tells which entry type the pointer holds, so the two must be set together. Both,
    // and the flags, have to be in place before the object is added, because adding it can already
    // run the pair filter.
    object->setUserPointer(entry.get());
    object->setUserIndex(kColliderObject);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Characters move by hand, and so do triggers that ride on a body: both count as moving.
    if (dynamic_cast<CharacterController*>(entry->collider) || body != nullptr) {
      flags = btCollisionObject::CF_KINEMATIC_OBJECT;
      object->setActivationState(DISABLE_DEACTIVATION);
    }
    if (entry->collider->IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    entry->object = std::move(object);
    // Group and mask let everything through, which leaves the decision to PairAllowed.
    world_->addCollisionObject(entry->object.get(), btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
  }
  for (auto& body : bodies_) {
    // A body without solid colliders gets no Bullet body, so stepping leaves its transform and
    // velocity alone.
    if (body->children.empty()) continue;
    Rigidbody& rigidbody = *body->rigidbody;
    body->compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body->children.size()));
    const btTransform bodyPose = TransformPose(*rigidbody.GetTransform());
    for (size_t i = 0; i < body->children.size(); ++i) {
      ColliderEntry& child = *body->children[i];
      const Ref<Transform> transform = child.collider->GetTransform();
      btTransform childPose = TransformPose(*transform);
      childPose.setOrigin(childPose * ToBt(child.offset));
      // Child poses are relative to the body: with no rotation, a body at (0, 5, 0) and a shape
      // centred at (0, 7, 0) give a child at (0, 2, 0). Children are added in list order, because
      // ColliderOf uses the compound's child index to look into that list.
      body->compound->addChildShape(bodyPose.inverseTimes(childPose), child.shape.get());
      child.child = static_cast<int>(i);
    }
    const bool dynamic = !rigidbody.isKinematic;
    // Bullet treats mass 0 as immovable, so a simulated body is held to at least 1e-4 while a
    // kinematic one gets exactly 0.
    body->mass = dynamic ? Mathf::Max(rigidbody.mass, 1e-4f) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (dynamic) body->compound->calculateLocalInertia(body->mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(body->mass, nullptr, body->compound.get(), inertia);
    info.m_startWorldTransform = bodyPose;
    body->body = std::make_unique<btRigidBody>(info);
    body->body->setUserPointer(body.get());
    body->body->setUserIndex(kBodyObject);
    if (!dynamic) {
      body->body->setCollisionFlags(body->body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      // A kinematic body is moved from outside, so it must not fall asleep between moves.
      body->body->setActivationState(DISABLE_DEACTIVATION);
    }
    body->body->setLinearVelocity(ToBt(rigidbody.velocity_));
    body->body->setAngularVelocity(ToBt(rigidbody.angularVelocity_));
    // Recording the starting pose keeps RefreshPoses from taking the fresh body for one that was
    // teleported.
    body->written = bodyPose;
    world_->addRigidBody(body->body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  }
}

btTransform PhysicsScene::PoseOf(const ColliderEntry& entry) {
  const Ref<Transform> transform = entry.collider->GetTransform();
  // A character's capsule stays upright whatever its object's rotation.
  const bool upright = dynamic_cast<const CharacterController*>(entry.collider) != nullptr;
  const btTransform object(upright ? btQuaternion::getIdentity() : ToBt(transform->Rotation()),
                           ToBt(transform->Position()));
  // The offset is turned by the object's rotation before the position is added: (1, 0, 0) under a
  // quarter turn about z lands at (0, 1, 0) from the object.
  return btTransform(object.getRotation(), object * ToBt(entry.offset));
}

// Copies transform poses into Bullet, skipping colliders whose stamp and shape version are
// unchanged. If a built shape turns out to be outdated, everything is rebuilt at the end, after
// the loops, since Rebuild replaces the objects they walk over.
void PhysicsScene::RefreshPoses() {
  bool reshape = false;
  for (auto& entry : colliders_) {
    // Neither the collider's shape nor any transform above it changed: its pose and scale are as written.
    const uint64_t stamp = entry->transform->WorldPoseStamp();
    if (stamp == entry->poseStamp && entry->shapeVersion == entry->collider->ShapeVersion()) continue;
    if (entry->shape && NeedsReshape(*entry)) reshape = true;
    entry->poseStamp = stamp;
    // A collider inside a body's compound has no object of its own; it moves with the body.
    if (!entry->object) continue;
    const btTransform pose = PoseOf(*entry);
    if (!SamePose(pose, entry->object->getWorldTransform())) {
      entry->object->setWorldTransform(pose);
      // The broadphase keeps its own boxes, so they must follow a pose that is set by hand.
      world_->updateSingleAabb(entry->object.get());
      boundsStale_ = true;
    }
  }
  for (auto& body : bodies_) {
    if (!body->body) continue;
    const btTransform pose = TransformPose(*body->rigidbody->GetTransform());
    // A kinematic body follows its transform; a dynamic one only when someone moved the transform.
    if (body->rigidbody->isKinematic || !SamePose(pose, body->written)) {
      body->body->setWorldTransform(pose);
      body->written = pose;
      world_->updateSingleAabb(body->body.get());
      boundsStale_ = true;
    }
  }
  if (reshape) {
    Rebuild();
    // Rebuild reset the pose stamps, so this pass places the new objects. It does not recurse
    // again, because BuildShape has stored the scale and version that NeedsReshape checks.
    RefreshPoses();
  }
}

// Cheap when nothing changed, so queries such as BoundsOf can call it each time. A new shape
// version alone does not start a refresh here; whoever changes a shape must also call MarkDirty.
void PhysicsScene::Sync() {
  for (const auto& body : bodies_) {
    // A body switched between kinematic and simulated is made again.
    if (body->body && body->rigidbody->isKinematic != body->body->isKinematicObject()) dirty_ = true;
  }
  // Nothing rebuilt and no transform moved anywhere: every pose is as it was.
  if (dirty_ || Transform::PoseChanges() != syncedPoses_) {
    if (dirty_) Rebuild();
    RefreshPoses();
    syncedPoses_ = Transform::PoseChanges();
  }
  // Comes last because the bounds are taken from the poses written above.
  if (boundsStale_) RefreshBounds();
}

void PhysicsScene::RefreshBounds() {
  boundsStale_ = false;
  // Starts as an inside-out box, so the first object sets both corners. With no objects it stays
  // that way, with the minimum above the maximum.
  btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), high = -low;
  for (int i = 0; i < world_->getNumCollisionObjects(); ++i) {
    btVector3 a, b;
    const btCollisionObject* object = world_->getCollisionObjectArray()[i];
    object->getCollisionShape()->getAabb(object->getWorldTransform(), a, b);
    low.setMin(a);
    high.setMax(b);
  }
  worldMin_ = low;
  worldMax_ = high;
}

Collider* PhysicsScene::ColliderOf(const btCollisionObject* object, int child) const {
  if (object == nullptr || object->getUserPointer() == nullptr) return nullptr;
  // The user index must be checked before the cast, as the pointer may hold either entry type.
  if (object->getUserIndex() == kColliderObject)
    return static_cast<ColliderEntry*>(object->getUserPointer())->collider;
  const auto* body = static_cast<const BodyEntry*>(object->getUserPointer());
  if (body->children.empty()) return nullptr;
  // A child index outside the list, such as -1, falls back to the body's first collider.
  const size_t index =
      child >= 0 && static_cast<size_t>(child) < body->children.size() ? static_cast<size_t>(child) : 0;
  return body->children[index]->collider;
}

// A body answers with the layer of the rigid body's own object, whatever layers its child
// colliders are on. The user pointer must not be null; PairAllowed checks that first.
int32_t PhysicsScene::LayerOf(const btCollisionObject* object) const {
  if (object->getUserIndex() == kColliderObject) {
    return static_cast<ColliderEntry*>(object->getUserPointer())->collider->GetGameObject()->Layer();
  }
  return static_cast<BodyEntry*>(object->getUserPointer())->rigidbody->GetGameObject()->Layer();
}

bool PhysicsScene::IsTriggerObject(const btCollisionObject* object) const {
  return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

bool PhysicsScene::LayersCollide(int32_t a, int32_t b) const {
  // Layers outside 0 to 31 have no row or bit in the matrix, so they collide with everything.
  if (a < 0 || a > 31 || b < 0 || b > 31) return true;
  // Only row a is read, so both rows must carry the bit. With bit 5 set in row 3, layers 3 and 5
  // give 32 >> 5 & 1 = 1 and do not collide.
  return (ignoredLayers[static_cast<size_t>(a)] >> b & 1u) == 0;
}

bool PhysicsScene::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
  if (a->getUserPointer() == nullptr || b->getUserPointer() == nullptr) return true;  // query probes
  if (!LayersCollide(LayerOf(a), LayerOf(b))) return false;
  const auto moving = [](const btCollisionObject* object) {
    return object->getUserIndex() == kBodyObject || object->isKinematicObject();
  };
  // True when at least one side is a dynamic body. A dynamic body on a static floor passes; two
  // static colliders do not.
  const bool simulated = (a->getUserIndex() == kBodyObject && !a->isStaticOrKinematicObject()) ||
                         (b->getUserIndex() == kBodyObject && !b->isStaticOrKinematicObject());
  // Triggers need something that moves on one side; contacts need a simulated body.
  if (IsTriggerObject(a) || IsTriggerObject(b)) return moving(a) || moving(b);
  return simulated;
}

// Works from the transform rather than the simulated body. A collider that is not registered or
// has no shape gives an empty box at its transform's position.
Bounds PhysicsScene::BoundsOf(const Collider& collider) {
  Sync();
  ColliderEntry* entry = Find(collider);
  Bounds bounds(collider.GetTransform()->Position(), Vector3());
  if (entry == nullptr || !entry->shape) return bounds;
  btVector3 low, high;
  entry->shape->getAabb(PoseOf(*entry), low, high);
  bounds.SetMinMax(FromBt(low), FromBt(high));
  return bounds;
}

// Reads the pose Bullet holds now, without a Sync; falls back to the transform when no Bullet body
// has been built.
Vector3 PhysicsScene::BodyPosition(const Rigidbody& body) {
  BodyEntry* entry = Find(body);
  if (entry == nullptr || !entry->body) return body.GetTransform()->Position();
  return FromBt(entry->body->getWorldTransform().getOrigin());
}

Quaternion PhysicsScene::BodyRotation(const Rigidbody& body) {
  BodyEntry* entry = Find(body);
  if (entry == nullptr || !entry->body) return body.GetTransform()->Rotation();
  return FromBt(entry->body->getWorldTransform().getRotation());
}

void PhysicsScene::ApplyForces(float seconds) {
  // Setting the world's gravity also overwrites the gravity of its bodies, so the choice per body
  // below has to come after it.
  world_->setGravity(ToBt(gravity));
  for (auto& entry : bodies_) {
    if (!entry->body) continue;
    Rigidbody& rigidbody = *entry->rigidbody;
    btRigidBody& body = *entry->body;
    if (rigidbody.isKinematic) {
      if (rigidbody.pendingPosition_ || rigidbody.pendingRotation_) {
        const Ref<Transform> transform = rigidbody.GetTransform();
        // A missing half of the request keeps the transform's present value, so a position can be
        // set without a rotation.
        transform->SetPositionAndRotation(rigidbody.pendingPosition_.value_or(transform->Position()),
                                          rigidbody.pendingRotation_.value_or(transform->Rotation()));
        const btTransform target = TransformPose(*transform);
        // Travelling there at the speed it takes lets the body push what it meets.
        if (seconds > 0.0f)
          body.setLinearVelocity((target.getOrigin() - body.getWorldTransform().getOrigin()) / seconds);
        // The velocity above is measured from the old pose, so the pose may only change now.
        // Moving 0.1 units in 0.02 seconds gives 5 units per second.
        body.setWorldTransform(target);
        entry->written = target;
      } else {
        // Without a new target the speed of the last move must be cleared, or the resting body
        // would go on pushing.
        body.setLinearVelocity(btVector3(0, 0, 0));
      }
    } else {
      if (rigidbody.pendingPosition_ || rigidbody.pendingRotation_) {
        // A simulated body jumps to the requested pose and keeps its velocity. WriteBack carries
        // the result to the transform.
        btTransform pose = body.getWorldTransform();
        if (rigidbody.pendingPosition_) pose.setOrigin(ToBt(*rigidbody.pendingPosition_));
        if (rigidbody.pendingRotation_) pose.setRotation(ToBt(*rigidbody.pendingRotation_));
        body.setWorldTransform(pose);
      }
      const float mass = Mathf::Max(rigidbody.mass, 1e-4f);
      // Inertia depends on mass, so the two are renewed together, and only when the mass has
      // changed.
      if (mass != entry->mass) {
        btVector3 inertia(0, 0, 0);
        entry->compound->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        entry->mass = mass;
      }
      body.setGravity(rigidbody.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
      body.setDamping(Mathf::Clamp01(rigidbody.drag * seconds),
                      Mathf::Clamp01(rigidbody.angularDrag * seconds));
      body.setAngularFactor(rigidbody.freezeRotation ? 0.0f : 1.0f);
      // The component holds the velocity between steps, so changes made there since the last step
      // take effect here.
      body.setLinearVelocity(ToBt(rigidbody.velocity_));
      body.setAngularVelocity(ToBt(rigidbody.angularVelocity_));
      body.clearForces();
      body.applyCentralForce(ToBt(rigidbody.force_));
      // A sleeping body would ignore the new velocity and force, so it is woken each step.
      body.activate(true);
    }
    // Forces and requested poses count for one step only. A kinematic body drops its force unused.
    rigidbody.force_ = Vector3();
    rigidbody.pendingPosition_.reset();
    rigidbody.pendingRotation_.reset();
  }
}

void PhysicsScene::WriteBack() {
  for (auto& entry : bodies_) {
    // A kinematic body's transform leads and Bullet follows, so there is nothing to write back.
    if (!entry->body || entry->rigidbody->isKinematic) continue;
    Rigidbody& rigidbody = *entry->rigidbody;
    const btTransform& pose = entry->body->getWorldTransform();
    rigidbody.GetTransform()->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    // Read back from the transform instead of copied from Bullet: passing through a parent's space
    // can round the pose, and RefreshPoses would take the difference for a teleport.
    entry->written = TransformPose(*rigidbody.GetTransform());
    rigidbody.velocity_ = FromBt(entry->body->getLinearVelocity());
    rigidbody.angularVelocity_ = FromBt(entry->body->getAngularVelocity());
  }
}

void PhysicsScene::Step(float seconds) {
  Sync();
  ApplyForces(seconds);
  // Zero substeps make Bullet take a single step of exactly this length. With a length of 0
  // nothing is simulated, yet contacts are still gathered and reported.
  if (seconds > 0.0f) world_->stepSimulation(seconds, 0);
  WriteBack();
  boundsStale_ = true;
  // Listeners run last, after poses and velocities are written back and Bullet's contact lists
  // have been read, so they see the finished step and may change the scene.
  std::map<ContactKey, Contact> now;
  GatherContacts(now);
  Report(now);
}

void PhysicsScene::GatherContacts(std::map<ContactKey, Contact>& into) {
  // Character capsules and kinematic bodies do not take part in the simulation's own pass.
  world_->performDiscreteCollisionDetection();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
    const btCollisionObject* objectA = manifold->getBody0();
    const btCollisionObject* objectB = manifold->getBody1();
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      // Bullet also keeps points that are close but not touching. A distance of -0.02 is an
      // overlap and counts; 0.01 is a gap and is skipped.
      if (point.getDistance() > 0.001f) continue;
      Collider* a = ColliderOf(objectA, point.m_index0);
      Collider* b = ColliderOf(objectB, point.m_index1);
      if (a == nullptr || b == nullptr || a == b) continue;
      // Bullet may list a pair either way round. Putting the smaller id first gives one key per
      // pair: ids 7 and 4 are swapped and filed under (4, 7), so Report can match them across
      // steps.
      bool swap = a->InstanceId() > b->InstanceId();
      if (swap) std::swap(a, b);
      Contact& contact = into[{a->InstanceId(), b->InstanceId()}];
      // Set on the pair's first point only; later points, even from another manifold, join the
      // same contact.
      if (!contact.a) {
        contact.a = RefTo(a);
        contact.b = RefTo(b);
        contact.trigger = a->IsTrigger() || b->IsTrigger();
      }
      // The library's normal points from B's surface toward A.
      const btVector3 normal = swap ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
      // After a swap the sides change places, so the other surface point is taken and the normal
      // negated. The stored point thus lies on b's surface and the normal points toward a.
      contact.points.push_back(
          ContactPoint{FromBt(swap ? point.getPositionWorldOnA() : point.getPositionWorldOnB()),
                       FromBt(normal), point.getDistance()});
    }
  }
}

// Compares two steps by key. With (1,2) and (1,3) before and (1,3) and (1,4) now, the calls are
// stay for (1,3), enter for (1,4), then exit for (1,2). The phase values must match the 0, 1 and 2
// tested in Deliver.
void PhysicsScene::Report(const std::map<ContactKey, Contact>& now) {
  enum Phase { kEnter, kStay, kExit };
  // The stored contacts are replaced before any listener runs, and the loops walk over separate
  // maps.
  const std::map<ContactKey, Contact> before = std::exchange(contacts_, now);
  for (const auto& [key, contact] : now) Deliver(contact, before.contains(key) ? kStay : kEnter);
  for (const auto& [key, contact] : before) {
    if (!now.contains(key)) Deliver(contact, kExit);
  }
}

namespace {

/// The object that hears a collider's contacts: its rigid body's, else its own.
Ref<GameObject> HearerOf(Collider& collider) {
  if (Ref<Rigidbody> body = collider.AttachedRigidbody()) return body->GetGameObject();
  return collider.GetGameObject();
}

// An attached rigid body wins over the character's own velocity; a collider with neither counts as
// standing still.
Vector3 VelocityOf(Collider& collider) {
  if (Ref<Rigidbody> body = collider.AttachedRigidbody()) return body->Velocity();
  if (auto* character = dynamic_cast<CharacterController*>(&collider)) return character->Velocity();
  return {};
}

template <class Call>
void Tell(const Ref<GameObject>& object, Call&& call) {
  if (!object) return;
  // Walks a copy of the list, since a listener may add or remove components. The enabled check
  // comes right before each call, so a listener switched off by an earlier one is skipped.
  for (const Ref<Component>& component : std::vector<Ref<Component>>(object->Components())) {
    auto* listener = dynamic_cast<CollisionListener*>(component.Get());
    auto* behaviour = dynamic_cast<Behaviour*>(component.Get());
    if (listener == nullptr || behaviour == nullptr || !behaviour->IsActiveAndEnabled()) continue;
    World::Guard(*behaviour, [&] { call(*listener); });
  }
}

}  // namespace

// Tells both sides of a pair, each with the other as its partner. References are tested again
// between calls because a listener can destroy either collider.
void PhysicsScene::Deliver(const Contact& contact, int phase) {
  if (!contact.a || !contact.b) return;  // destroyed since: nobody to tell
  const Ref<Collider> sides[2] = {contact.a, contact.b};
  for (int side = 0; side < 2; ++side) {
    const Ref<Collider>& other = sides[1 - side];
    if (!sides[side] || !other) return;  // a listener destroyed one of them
    Collider& self = *sides[side];
    if (contact.trigger) {
      Tell(HearerOf(self), [&](CollisionListener& listener) {
        if (!other) return;
        if (phase == 0) listener.OnTriggerEnter(*other);
        if (phase == 1) listener.OnTriggerStay(*other);
        if (phase == 2) listener.OnTriggerExit(*other);
      });
      continue;
    }
    Collision collision;
    collision.collider = other;
    collision.rigidbody = other->AttachedRigidbody();
    collision.gameObject = other->GetGameObject();
    // The other's velocity as seen from this side: falling at (0, -3, 0) onto a static floor gives
    // (0, 3, 0), and the floor's side gets the opposite.
    collision.relativeVelocity = VelocityOf(*other) - VelocityOf(self);
    for (const ContactPoint& point : contact.points) {
      // Stored normals point toward a, which is side 0. Flipping them for side 1 makes the normal
      // point toward whichever side is listening.
      collision.contacts.push_back(side == 0 ? point
                                             : ContactPoint{point.point, -point.normal, point.separation});
    }
    Tell(HearerOf(self), [&](CollisionListener& listener) {
      if (phase == 0) listener.OnCollisionEnter(collision);
      if (phase == 1) listener.OnCollisionStay(collision);
      if (phase == 2) listener.OnCollisionExit(collision);
    });
  }
}

}  // namespace quillon::engine
