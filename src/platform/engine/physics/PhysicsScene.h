#pragma once
/// The simulation behind the physics components. Internal to the physics area: only its own sources
/// include this header, which is the one place the physics library's types appear.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/Collision.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Rigidbody.h"

namespace quillon::engine {

/// One world's colliders and bodies. Structure changes (a collider or body enabled, disabled, reshaped
/// or rescaled) mark the scene dirty, and the next sync rebuilds the library's objects from the
/// components; the components hold every state that must survive that (velocities, forces). Main thread.
class PhysicsScene {
 public:
  PhysicsScene();
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void MarkDirty() { dirty_ = true; }

  /// Brings the library's objects up to date with the components and transforms.
  void Sync();
  /// One fixed step: forces, the simulation, poses back into transforms, then contact calls.
  void Step(float seconds);

  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
               QueryTriggerInteraction triggers, RaycastHit* closest, std::vector<RaycastHit>* all);
  bool SweepSphere(Vector3 point1, Vector3 point2, float radius, Vector3 direction, float maxDistance,
                   int32_t layerMask, QueryTriggerInteraction triggers, RaycastHit& hit);
  std::vector<Ref<Collider>> Overlap(Vector3 point1, Vector3 point2, float radius, int32_t layerMask,
                                     QueryTriggerInteraction triggers);
  CollisionFlags MoveCharacter(CharacterController& character, Vector3 motion);
  Bounds BoundsOf(const Collider& collider);
  Vector3 BodyPosition(const Rigidbody& body);
  Quaternion BodyRotation(const Rigidbody& body);

  Vector3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;
  /// Bit b of row a set: layers a and b do not collide.
  std::array<uint32_t, 32> ignoredLayers{};

 private:
  /// What a library object's user pointer holds: a standalone collider's entry or a body's.
  enum ObjectKind : int { kColliderObject = 0, kBodyObject = 1 };
  struct BodyEntry;
  struct ColliderEntry {
    Collider* collider;
    const Transform* transform;  // the collider's own, for its whole life
    uint64_t poseStamp = ~0ull;  // the transform's world pose stamp when the pose was last written
    uint32_t shapeVersion = ~0u;
    Vector3 scale;
    Vector3 offset;  // the shape's centre in the object's space, scaled
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // standalone: not under a rigid body
    BodyEntry* body = nullptr;
    int child = -1;  // index in the body's compound
  };
  struct BodyEntry {
    Rigidbody* rigidbody;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> children;
    btTransform written;  // the pose last written into the transform, to tell a teleport
    float mass = 0;
  };
  struct Contact {
    Ref<Collider> a, b;
    bool trigger = false;
    std::vector<ContactPoint> points;  // normals point from b toward a
  };
  using ContactKey = std::pair<int32_t, int32_t>;
  class Filter;
  class QueryFilter;
  class RayCallback;
  class SweepCallback;
  class OverlapCallback;

  static btTransform PoseOf(const ColliderEntry& entry);
  int32_t MaskFor(int32_t layer) const;
  bool SweepCharacter(const btCollisionObject& self, Vector3 from, Vector3 motion, int32_t mask,
                      float& distance, Vector3& normal);
  Vector3 Depenetrate(const btCollisionObject& self, Vector3 position, int32_t mask);
  void Rebuild();
  void BuildShape(ColliderEntry& entry);
  void RefreshPoses();
  /// The box around every object, which bounds rays of unlimited length.
  void RefreshBounds();
  bool NeedsReshape(const ColliderEntry& entry) const;
  ColliderEntry* Find(const Collider& collider);
  BodyEntry* Find(const Rigidbody& body);
  /// The collider a library object stands for; `child` picks a compound's part.
  Collider* ColliderOf(const btCollisionObject* object, int child) const;
  int32_t LayerOf(const btCollisionObject* object) const;
  bool IsTriggerObject(const btCollisionObject* object) const;
  bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
  bool LayersCollide(int32_t a, int32_t b) const;
  bool HitsTriggers(QueryTriggerInteraction triggers) const;
  float Reach(Vector3 origin) const;
  void ApplyForces(float seconds);
  void WriteBack();
  void GatherContacts(std::map<ContactKey, Contact>& into);
  void Report(const std::map<ContactKey, Contact>& now);
  static void Deliver(const Contact& contact, int phase);

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<Filter> filter_;
  std::vector<std::unique_ptr<ColliderEntry>> colliders_;
  std::vector<std::unique_ptr<BodyEntry>> bodies_;
  std::map<ContactKey, Contact> contacts_;
  btVector3 worldMin_, worldMax_;
  bool dirty_ = true;
  uint64_t syncedPoses_ = 0;  // Transform::PoseChanges() at the last sync
  bool boundsStale_ = true;   // something moved since worldMin_ and worldMax_ were taken
};

}  // namespace quillon::engine
