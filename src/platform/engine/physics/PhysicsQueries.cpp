/*
 * Runs the scene's ray, sweep and overlap queries on the Bullet world, and moves character
 * controllers with the same sweeps and contact tests. A public query syncs the scene, turns away
 * input that can hit nothing, then hands Bullet a callback that collects results. The callbacks
 * share one filter with two stages: a coarse test on the broadphase proxy, then an exact one on
 * the collider behind the part that was hit. SweepCharacter and Depenetrate do not sync
 * themselves; MoveCharacter does so before calling them.
 */
#include "platform/engine/physics/PhysicsScene.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include "platform/engine/math/LayerMask.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/physics/BulletMath.h"

namespace quillon::engine {

namespace {

/// Whether a point lies inside a convex shape placed at `pose`; meshes have no inside.
bool Contains(const btCollisionShape& shape, const btTransform& pose, const btVector3& point) {
  // In the shape's own frame the tests below need no rotation: a box becomes a comparison on each
  // axis.
  const btVector3 local = pose.invXform(point);
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      return btFabs(local.x()) <= half.x() && btFabs(local.y()) <= half.y() && btFabs(local.z()) <= half.z();
    }
    case SPHERE_SHAPE_PROXYTYPE:
      return local.length() <= static_cast<const btSphereShape&>(shape).getRadius();
    // Measures from the nearest point of the core segment. With half height 1, radius 0.5 and the
    // axis along y, the point (0.3, 1.2, 0) clamps to (0, 1, 0), lies about 0.36 away and so is
    // inside.
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const int axis = capsule.getUpAxis();
      btVector3 onAxis(0, 0, 0);
      onAxis[axis] = btClamped(local[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
      return (local - onAxis).length() <= capsule.getRadius();
    }
    // Child transforms are relative to the compound, so each is combined with the pose before
    // recursing; being inside one child is enough.
    case COMPOUND_SHAPE_PROXYTYPE: {
      const auto& compound = static_cast<const btCompoundShape&>(shape);
      for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        if (Contains(*compound.getChildShape(i), pose * compound.getChildTransform(i), point)) return true;
      }
      return false;
    }
    default:
      return false;
  }
}

// Finds the shape and world pose of the part that was hit. A child of -1 or past the end falls
// back to the whole shape at the object's pose, and `pose` is set in either case.
const btCollisionShape* PartOf(const btCollisionObject* object, int child, btTransform& pose) {
  pose = object->getWorldTransform();
  const btCollisionShape* shape = object->getCollisionShape();
  if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE && child >= 0) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (child < compound->getNumChildShapes()) {
      pose = pose * compound->getChildTransform(child);
      return compound->getChildShape(child);
    }
  }
  return shape;
}

bool IsCompound(const btCollisionObject* object) {
  return object->getCollisionShape()->getShapeType() == COMPOUND_SHAPE_PROXYTYPE;
}

/// The library reports a compound's part and a mesh's triangle in the same field.
int HitPart(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
  // Plain convex shapes come without shape info, hence the null test; -1 then means the object as
  // a whole.
  return IsCompound(object) && info ? info->m_triangleIndex : -1;
}

// The counterpart of HitPart: for a compound the index is a child number, so no triangle is
// reported.
int HitTriangle(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
  return !IsCompound(object) && info ? info->m_triangleIndex : -1;
}

/// The capsule between two points, or a sphere where they meet; `turn` stands it on their axis.
std::unique_ptr<btConvexShape> ProbeShape(Vector3 point1, Vector3 point2, float radius, Quaternion& turn) {
  const Vector3 axis = point2 - point1;
  const float span = axis.Magnitude();
  // Bullet's capsule stands along y and takes the distance between its sphere centres, not its
  // full height: points 2 apart with radius 0.5 make a capsule 3 tall. Below the threshold there
  // is no reliable axis to turn to.
  if (span > 1e-6f) {
    turn = Quaternion::FromToRotation(Vector3::Up(), axis);
    return std::make_unique<btCapsuleShape>(radius, span);
  }
  turn = Quaternion::Identity();
  return std::make_unique<btSphereShape>(radius);
}

}  // namespace

/// What a query lets through: colliders on the layers of its mask, triggers only when it asks for them,
/// and never the object it is made for.
class PhysicsScene::QueryFilter {
 public:
  // `self` may be null, which excludes nothing.
  QueryFilter(const PhysicsScene& scene, const btCollisionObject* self, int32_t mask, bool triggers)
      : scene_(scene), self_(self), mask_(mask), triggers_(triggers) {}

  /// The broad test. A body always passes: its compound may hold solid parts beside trigger parts.
  bool Admits(const btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != self_ &&
           (triggers_ || !scene_.IsTriggerObject(object) || object->getUserIndex() == kBodyObject);
  }

  /// The collider that `part` of `object` stands for, or null when the query does not take it.
  Collider* Accept(const btCollisionObject* object, int part) const {
    // Admits looks at neither layers nor single parts, so both are settled here, where the part
    // has been resolved to its collider.
    Collider* collider = scene_.ColliderOf(object, part);
    if (collider == nullptr || !LayerMask(mask_).Contains(collider->GetGameObject()->Layer()) ||
        (!triggers_ && collider->IsTrigger())) {
      return nullptr;
    }
    return collider;
  }

 private:
  const PhysicsScene& scene_;
  const btCollisionObject* self_;
  int32_t mask_;
  bool triggers_;
};

/// Rays: every filter, and colliders the ray starts inside, applied here.
class PhysicsScene::RayCallback : public btCollisionWorld::RayResultCallback {
 public:
  RayCallback(const PhysicsScene& scene, btVector3 from, btVector3 to, int32_t mask, bool triggers, bool all)
      : filter_(scene, nullptr, mask, triggers), from_(from), to_(to), all_(all) {
    // Triangles facing away from the ray are skipped, so a mesh is hit from its front side.
    m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Admits(proxy); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const btCollisionObject* object = result.m_collisionObject;
    const int part = HitPart(object, result.m_localShapeInfo);
    Collider* collider = filter_.Accept(object, part);
    // Returning the fraction unchanged leaves the ray at its present length, so colliders behind a
    // rejected one can still be found.
    if (collider == nullptr) return m_closestHitFraction;
    if (!all_ && result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    btTransform pose;
    const btCollisionShape* shape = PartOf(object, part, pose);
    // Tests the part that was hit, not the whole compound: a ray starting in one part of a body
    // can still hit another.
    if (Contains(*shape, pose, from_)) return m_closestHitFraction;
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    RaycastHit hit;
    hit.point = FromBt(from_.lerp(to_, result.m_hitFraction));
    hit.normal = FromBt(normal.normalized());
    // The fraction runs over the whole ray: 0.25 of a ray 20 long is a distance of 5.
    hit.distance = (to_ - from_).length() * result.m_hitFraction;
    hit.collider = RefTo(collider);
    hit.triangleIndex = HitTriangle(object, result.m_localShapeInfo);
    // A collider may report several surfaces, such as triangles of one mesh. The nearest is kept:
    // hits at 7 and then 4 leave a single entry at 4.
    if (all_) {
      auto same = std::find_if(hits.begin(), hits.end(),
                               [&](const RaycastHit& h) { return h.collider == hit.collider; });
      if (same == hits.end()) {
        hits.push_back(std::move(hit));
      } else if (hit.distance < same->distance) {
        *same = std::move(hit);
      }
      m_collisionObject = object;
      return m_closestHitFraction;  // keep going: every collider counts
    }
    if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    // hasHit() looks at this field, and Raycast relies on that to tell a hit from a miss.
    m_collisionObject = object;
    nearest = std::move(hit);
    return result.m_hitFraction;
  }

  std::vector<RaycastHit> hits;  // every collider met, when all are asked for
  RaycastHit nearest;            // otherwise

 private:
  QueryFilter filter_;
  btVector3 from_, to_;
  bool all_;
};

/// Convex sweeps: the nearest surface met, past colliders the shape starts in.
class PhysicsScene::SweepCallback : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCallback(const PhysicsScene& scene, const btCollisionObject* self, int32_t mask, bool triggers,
                bool skipStartOverlaps)
      : filter_(scene, self, mask, triggers), skipStartOverlaps_(skipStartOverlaps) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Admits(proxy); }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const btCollisionObject* object = result.m_hitCollisionObject;
    Collider* collider = filter_.Accept(object, HitPart(object, result.m_localShapeInfo));
    if (collider == nullptr) return m_closestHitFraction;
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // A shape that starts touching a surface passes it when asked to, or when moving away from it.
    if (result.m_hitFraction <= 0.0f && (skipStartOverlaps_ || normal.dot(direction) > -1e-4f)) {
      // Moving along (1, 0, 0), a floor normal (0, 1, 0) gives a dot of 0 and is passed, so a
      // capsule resting on the floor can slide over it. A wall normal (-1, 0, 0) gives -1 and
      // still blocks.
      return m_closestHitFraction;
    }
    if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    hitFraction = result.m_hitFraction;
    hitNormal = normal.normalized();
    // Despite the field's name, Bullet delivers the sweep's hit point in world space, so unlike
    // the normal it needs no conversion.
    hitPoint = result.m_hitPointLocal;
    hitCollider = collider;
    triangle = HitTriangle(object, result.m_localShapeInfo);
    return result.m_hitFraction;
  }

  // Set this to the unit sweep direction before the test. Left at zero, each dot product would be
  // 0 and every surface touched at the start would be passed.
  btVector3 direction{0, 0, 0};
  float hitFraction = 1;
  btVector3 hitNormal{0, 0, 0}, hitPoint{0, 0, 0};
  // Null after the sweep means a miss; the other result fields count only when this is set.
  Collider* hitCollider = nullptr;
  int triangle = -1;

 private:
  QueryFilter filter_;
  bool skipStartOverlaps_;
};

/// Contact tests: every collider touching the probe, and how deep.
class PhysicsScene::OverlapCallback : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCallback(const PhysicsScene& scene, const btCollisionObject* self, int32_t mask, bool triggers)
      : filter_(scene, self, mask, triggers), self_(self) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != skip && filter_.Admits(proxy);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    // The probe can arrive as either object of the pair, so the other side and its part index are
    // picked accordingly.
    const bool probeIsA = a->getCollisionObject() == self_;
    const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
    const int part = probeIsA ? indexB : indexA;
    // Bullet can report points that are near but still apart. Exact touching, at distance 0,
    // counts as overlap.
    if (point.getDistance() > 0.0f) return 0;
    // For a shape that is not a compound the index is no part number, so it must not reach the
    // collider lookup.
    Collider* collider = filter_.Accept(other, IsCompound(other) ? part : -1);
    if (collider == nullptr) return 0;
    // One collider can yield several contact points but is listed once.
    if (std::find(found.begin(), found.end(), collider) == found.end()) found.push_back(collider);
    // The probe leaves along the normal on the other side by the depth.
    const btVector3 normal = probeIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    // Triggers are found but do not push. A distance of -0.02 becomes a push of 0.02, and each
    // contact point adds its own entry.
    if (!collider->IsTrigger()) pushes.emplace_back(normal, -point.getDistance());
    return 0;
  }

  std::vector<Collider*> found;
  std::vector<std::pair<btVector3, float>> pushes;
  const btCollisionObject* skip = nullptr;  // the character the probe stands for

 private:
  QueryFilter filter_;
  const btCollisionObject* self_;
};

// An explicit choice wins over the scene setting: Ignore gives false even while queriesHitTriggers
// is on.
bool PhysicsScene::HitsTriggers(QueryTriggerInteraction triggers) const {
  return triggers == QueryTriggerInteraction::Collide ||
         (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
}

// Gives a finite length that still passes everything in the world bounds, since an infinite ray
// has no end point to hand to Bullet. From the centre of a box reaching 10 each way, the farthest
// corner is about 17.32 off and the result 18.32. Inverted bounds mean an empty world and give 0,
// which the queries treat as a miss.
float PhysicsScene::Reach(Vector3 origin) const {
  if (worldMin_.x() > worldMax_.x()) return 0;
  const btVector3 from = ToBt(origin);
  float farthest = 0;
  for (int corner = 0; corner < 8; ++corner) {
    // The bits of `corner` choose the maximum or minimum on each axis: 5 takes maximum x, minimum
    // y and maximum z.
    const btVector3 point(corner & 1 ? worldMax_.x() : worldMin_.x(),
                          corner & 2 ? worldMax_.y() : worldMin_.y(),
                          corner & 4 ? worldMax_.z() : worldMin_.z());
    farthest = Mathf::Max(farthest, (point - from).length());
  }
  return farthest + 1.0f;
}

// When `all` is given it receives the hits and `closest` is not used; otherwise `closest` must not
// be null. A miss leaves `closest` untouched, as do the early returns for both outputs.
bool PhysicsScene::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* closest,
                           std::vector<RaycastHit>* all) {
  Sync();
  const Vector3 unit = direction.Normalized();
  const float length = Mathf::Min(maxDistance, Reach(origin));
  // A zero direction normalizes to the zero vector. The negated comparison also refuses a length
  // that is NaN.
  if (layerMask == 0 || unit == Vector3() || !(length > 0.0f)) return false;
  const btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
  RayCallback callback(*this, from, to, layerMask, HitsTriggers(triggers), all != nullptr);
  world_->rayTest(from, to, callback);
  if (all != nullptr) {
    std::sort(callback.hits.begin(), callback.hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    *all = std::move(callback.hits);
    return !all->empty();
  }
  if (!callback.hasHit()) return false;
  *closest = std::move(callback.nearest);
  return true;
}

bool PhysicsScene::SweepSphere(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                               float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers,
                               RaycastHit& hit) {
  Sync();
  const Vector3 unit = direction.Normalized();
  // Reach is measured from the middle because that is the point the probe's transform moves.
  const float length = Mathf::Min(maxDistance, Reach((point1 + point2) * 0.5f));
  if (layerMask == 0 || unit == Vector3() || !(length > 0.0f) || !(radius > 0.0f)) return false;
  Quaternion turn;
  const std::unique_ptr<btConvexShape> shape = ProbeShape(point1, point2, radius, turn);
  const btVector3 middle = ToBt((point1 + point2) * 0.5f);
  // Both ends share one rotation, so the shape slides without turning.
  const btTransform from(ToBt(turn), middle), to(ToBt(turn), middle + ToBt(unit * length));
  SweepCallback callback(*this, nullptr, layerMask, HitsTriggers(triggers), true);
  callback.direction = ToBt(unit);
  world_->convexSweepTest(shape.get(), from, to, callback, 0.0f);
  if (callback.hitCollider == nullptr) return false;
  // The distance is how far the probe travels, not how far away the surface is: a sphere of radius
  // 0.5 that stops after 3 met a surface 3.5 ahead of its centre.
  hit = RaycastHit{FromBt(callback.hitPoint), FromBt(callback.hitNormal), length * callback.hitFraction,
                   RefTo(callback.hitCollider), callback.triangle};
  return true;
}

std::vector<Ref<Collider>> PhysicsScene::Overlap(Vector3 point1, Vector3 point2, float radius,
                                                 int32_t layerMask, QueryTriggerInteraction triggers) {
  Sync();
  std::vector<Ref<Collider>> found;
  if (layerMask == 0 || !(radius > 0.0f)) return found;
  Quaternion turn;
  const std::unique_ptr<btConvexShape> shape = ProbeShape(point1, point2, radius, turn);
  // A temporary object that is not added to the world. It borrows the shape, which is declared
  // earlier and therefore outlives it.
  btCollisionObject probe;
  probe.setCollisionShape(shape.get());
  probe.setWorldTransform(btTransform(ToBt(turn), ToBt((point1 + point2) * 0.5f)));
  OverlapCallback callback(*this, &probe, layerMask, HitsTriggers(triggers));
  world_->contactTest(&probe, callback);
  // In the order colliders joined the scene, whatever order the library met them in.
  for (const auto& entry : colliders_) {
    if (std::find(callback.found.begin(), callback.found.end(), entry->collider) != callback.found.end()) {
      found.push_back(RefTo(entry->collider));
    }
  }
  return found;
}

// Turns the row of ignored layers into a mask of layers to collide with: if layer 3 ignores only
// layer 8, its row is 0x100 and the mask has every bit but 8. A layer out of range collides with
// all.
int32_t PhysicsScene::MaskFor(int32_t layer) const {
  return layer >= 0 && layer < 32 ? static_cast<int32_t>(~ignoredLayers[static_cast<size_t>(layer)]) : -1;
}

bool PhysicsScene::SweepCharacter(const btCollisionObject& self, Vector3 from, Vector3 motion, int32_t mask,
                                  float& distance, Vector3& normal) {
  const float length = motion.Magnitude();
  // Too short to give a stable direction, so the way is reported free. `distance` and `normal` are
  // written only on a hit.
  if (length <= 1e-7f) return false;
  const Vector3 unit = motion / length;
  // Triggers do not block a character. Start contacts are not skipped outright, so a wall it
  // already touches still stops it from moving further in.
  SweepCallback callback(*this, &self, mask, false, false);
  callback.direction = ToBt(unit);
  // The identity rotation keeps the capsule upright however the character's transform is turned.
  const btTransform start(btQuaternion::getIdentity(), ToBt(from));
  const btTransform end(btQuaternion::getIdentity(), ToBt(from + motion));
  world_->convexSweepTest(static_cast<const btConvexShape*>(self.getCollisionShape()), start, end, callback,
                          0.0f);
  if (callback.hitCollider == nullptr) return false;
  distance = length * callback.hitFraction;
  normal = FromBt(callback.hitNormal);
  return true;
}

Vector3 PhysicsScene::Depenetrate(const btCollisionObject& self, Vector3 position, int32_t mask) {
  btCollisionObject probe;
  probe.setCollisionShape(const_cast<btCollisionShape*>(self.getCollisionShape()));
  // Leaving one collider can push the probe into another, so the test is repeated, at most four
  // times.
  for (int pass = 0; pass < 4; ++pass) {
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    OverlapCallback callback(*this, &probe, mask, false);
    // The filter excludes the probe, not the character it stands for; without this the probe would
    // be pushed out of the character's own capsule.
    callback.skip = &self;
    world_->contactTest(&probe, callback);
    if (callback.pushes.empty()) break;
    btVector3 push(0, 0, 0);
    for (const auto& [normal, depth] : callback.pushes) {
      const float already = push.dot(normal);
      // Adds just what is missing along each normal. Two floor contacts 0.1 and 0.12 deep give a
      // push of 0.12, not 0.22.
      if (depth > already) push += normal * (depth - already);
    }
    if (push.length2() < 1e-10f) break;
    position += FromBt(push);
  }
  return position;
}

CollisionFlags PhysicsScene::MoveCharacter(CharacterController& character, Vector3 motion) {
  Sync();
  ColliderEntry* entry = Find(character);
  const Ref<Transform> transform = character.GetTransform();
  // With no collision object there is nothing to sweep, so the full motion is applied unchecked.
  if (entry == nullptr || !entry->object) {
    transform->SetPosition(transform->Position() + motion);
    return CollisionFlags::None;
  }
  const btCollisionObject& self = *entry->object;
  const int32_t mask = MaskFor(character.GetGameObject()->Layer());
  // From here positions are those of the capsule's centre; the offset is taken off again when the
  // transform is written.
  const Vector3 offset = transform->Rotation() * entry->offset;
  const float skin = Mathf::Max(character.skinWidth, 0.0f);
  // The cosine of the slope limit compares directly with a unit normal's y. A limit of 45 degrees
  // gives about 0.707, so a 30 degree slope, with y about 0.866, is walkable.
  const float walkable = Mathf::Cos(Mathf::Clamp(character.slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);
  // Shared by the lambdas below and holding the last hit, so they are meaningful only right after
  // `advance` returns true.
  float distance = 0;
  Vector3 normal;
  // Moves as far as the sweep allows, stopping the skin short of what it meets.
  const auto advance = [&](Vector3& at, Vector3 step) {
    if (!SweepCharacter(self, at, step, mask, distance, normal)) {
      at += step;
      return false;
    }
    // The clamp prevents backing up: a surface 0.05 away with a skin of 0.08 gives no movement
    // rather than -0.03.
    at += step.Normalized() * Mathf::Max(distance - skin, 0.0f);
    return true;
  };

  // Both attempts begin here, already pushed out of overlaps, so the second is not affected by
  // where the first ended.
  const Vector3 start = Depenetrate(self, transform->Position() + offset, mask);
  const Vector3 across(motion.x, 0, motion.z);
  // One attempt at the move, lifted first by `lift` so that ledges up to it are climbed.
  const auto attempt = [&](float lift, Vector3& position, bool& steepLanding) {
    // The order is rise, lift, slide across, then drop. The drop comes last so that the lift is
    // taken back after a ledge has been crossed.
    CollisionFlags flags = CollisionFlags::None;
    position = start;
    steepLanding = false;
    if (motion.y > 0.0f && advance(position, {0, motion.y, 0})) flags = flags | CollisionFlags::Above;
    const float liftedFrom = position.y;
    if (lift > 0.0f) advance(position, {0, lift, 0});
    // A ceiling can cut the lift short, so the height really gained is measured and given back
    // later.
    const float lifted = position.y - liftedFrom;
    Vector3 remaining = across;
    // Each obstacle redirects what is left of the motion; the limit of four ends the loop in
    // corners that keep turning it.
    for (int slide = 0; slide < 4 && remaining.SqrMagnitude() > 1e-12f; ++slide) {
      const Vector3 before = position;
      if (!advance(position, remaining)) break;
      remaining -= position - before;
      if (normal.y >= walkable) {
        remaining = Vector3::ProjectOnPlane(remaining, normal);  // up the slope
      } else {
        flags = flags | CollisionFlags::Sides;
        // Flattening the normal keeps a steep face from turning sideways motion into climbing.
        // With (1, 0, 1) left and a wall normal (-1, 0, 0), (0, 0, 1) remains. A normal with no
        // horizontal part leaves no wall to slide along, so the move ends.
        const Vector3 wall = Vector3(normal.x, 0, normal.z).Normalized();
        remaining = wall == Vector3() ? Vector3() : remaining - wall * Vector3::Dot(remaining, wall);
      }
    }
    // A lift of 0.3 with a fall of 0.1 drops 0.4. If nothing is met, the character ends at its
    // intended height and Below stays unset.
    const float drop = lifted + (motion.y < 0.0f ? -motion.y : 0.0f);
    if (drop > 0.0f && advance(position, {0, -drop, 0})) {
      flags = flags | (normal.y > 0.0f ? CollisionFlags::Below : CollisionFlags::Sides);
      steepLanding = normal.y < walkable;
    }
    return flags;
  };
  Vector3 position;
  bool steep = false;
  // Without horizontal motion there is no ledge to climb, so the lift is left out.
  const float stepOffset = across.SqrMagnitude() > 0.0f ? Mathf::Max(character.stepOffset, 0.0f) : 0.0f;
  CollisionFlags flags = attempt(stepOffset, position, steep);
  // The step height must not carry the capsule up a surface too steep to walk: then move without it.
  if (stepOffset > 0.0f && steep && position.y > start.y + 1e-4f) {
    // Starts over from `start`, replacing position and flags. Sides is added because the steep
    // surface is what held the character back.
    flags = attempt(0.0f, position, steep) | CollisionFlags::Sides;
  }
  // Must be read before SetPosition, which changes the pose count.
  const bool wasSynced = syncedPoses_ == Transform::PoseChanges();
  transform->SetPosition(position - offset);
  // Moves the collision object and its broadphase box at once, so later queries and other
  // characters meet the capsule where it now stands.
  entry->object->setWorldTransform(PoseOf(*entry));
  world_->updateSingleAabb(entry->object.get());
  boundsStale_ = true;
  // Only this capsule moved: the scene stays in step without a full look at every transform.
  if (wasSynced && transform->ChildCount() == 0) syncedPoses_ = Transform::PoseChanges();
  return flags;
}

}  // namespace quillon::engine
