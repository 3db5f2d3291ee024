/*
 * Forwards queries and global settings to whatever scene PhysicsSystem::Scene() returns at the
 * time of the call, and keeps no physics state of its own. The ray overloads narrow down to one
 * scene raycast that fills either a single hit or a list. Sphere and capsule calls share one sweep
 * and one overlap, a sphere being a capsule whose two ends coincide. Settings are read and written
 * directly on the scene. The last two functions describe the query types by name for the type
 * system.
 */
#include "platform/engine/physics/Physics.h"

#include "base/Error.h"
#include "base/Text.h"
#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/physics/PhysicsSystem.h"

namespace quillon::engine {

namespace {

// A layer is both a table index and a shift count on a 32-bit word, and shifting by 32 or more is
// undefined, so callers check before touching the table.
void CheckLayer(int32_t layer) {
  if (layer < 0 || layer > 31) throw ArgumentError("layer " + ToText(layer) + " is not 0 to 31");
}

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int32_t layerMask, QueryTriggerInteraction triggers) {
  // The scene writes the hit when something is met and leaves it alone otherwise; clearing it
  // first keeps a reused RaycastHit from showing an earlier result after a miss.
  hit = RaycastHit();
  return PhysicsSystem::Scene().Raycast(origin, direction, maxDistance, layerMask, triggers, &hit, nullptr);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int32_t layerMask, QueryTriggerInteraction triggers) {
  // Passing a list instead of a single hit makes the scene gather all colliders and sort them by
  // distance; a miss leaves the list empty.
  std::vector<RaycastHit> hits;
  PhysicsSystem::Scene().Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr, &hits);
  return hits;
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int32_t layerMask, QueryTriggerInteraction triggers) {
  // The origin goes in twice: with no span between the ends the scene builds a sphere rather than
  // a capsule.
  hit = RaycastHit();
  return PhysicsSystem::Scene().SweepSphere(origin, origin, radius, direction, maxDistance, layerMask,
                                            triggers, hit);
}

bool Physics::CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit& hit,
                          float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
  hit = RaycastHit();
  return PhysicsSystem::Scene().SweepSphere(point1, point2, radius, direction, maxDistance, layerMask,
                                            triggers, hit);
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vector3 position, float radius, int32_t layerMask,
                                                  QueryTriggerInteraction triggers) {
  return PhysicsSystem::Scene().Overlap(position, position, radius, layerMask, triggers);
}

std::vector<Ref<Collider>> Physics::OverlapCapsule(Vector3 point0, Vector3 point1, float radius,
                                                   int32_t layerMask, QueryTriggerInteraction triggers) {
  return PhysicsSystem::Scene().Overlap(point0, point1, radius, layerMask, triggers);
}

bool Physics::CheckSphere(Vector3 position, float radius, int32_t layerMask,
                          QueryTriggerInteraction triggers) {
  // Builds the full overlap list before testing it, so this costs as much as OverlapSphere.
  return !OverlapSphere(position, radius, layerMask, triggers).empty();
}

Vector3 Physics::Gravity() { return PhysicsSystem::Scene().gravity; }

void Physics::SetGravity(Vector3 gravity) { PhysicsSystem::Scene().gravity = gravity; }

bool Physics::QueriesHitTriggers() { return PhysicsSystem::Scene().queriesHitTriggers; }

void Physics::SetQueriesHitTriggers(bool hit) { PhysicsSystem::Scene().queriesHitTriggers = hit; }

// Keeps the table symmetric: ignoring layers 3 and 8 sets bit 8 in row 3 and bit 3 in row 8. Both
// layers are checked before either row is written, so a bad argument changes nothing.
void Physics::IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore) {
  CheckLayer(layer1);
  CheckLayer(layer2);
  PhysicsScene& scene = PhysicsSystem::Scene();
  const auto set = [&](int32_t row, int32_t column) {
    uint32_t& bits = scene.ignoredLayers[static_cast<size_t>(row)];
    // The unsigned 1u keeps the shift well defined for column 31.
    bits = ignore ? bits | (1u << column) : bits & ~(1u << column);
  };
  set(layer1, layer2);
  set(layer2, layer1);
  scene.MarkDirty();  // pairs already found must be filtered again
}

bool Physics::GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) {
  CheckLayer(layer1);
  CheckLayer(layer2);
  // One row is enough, since the setter writes both. The shift binds tighter than the mask, so the
  // wanted bit is brought down to bit 0 and then isolated.
  return (PhysicsSystem::Scene().ignoredLayers[static_cast<size_t>(layer1)] >> layer2 & 1u) != 0;
}

void Physics::SyncTransforms() { PhysicsSystem::Scene().Sync(); }

const TypeInfo& DescribeType(TypeTag<QueryTriggerInteraction>) {
  using Q = QueryTriggerInteraction;
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const TypeInfo type = EnumBuilder<Q>("Engine.QueryTriggerInteraction")
                                   .Value("UseGlobal", Q::UseGlobal)
                                   .Value("Ignore", Q::Ignore)
                                   .Value("Collide", Q::Collide)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<RaycastHit>) {
  static const TypeInfo type = StructBuilder<RaycastHit>("Engine.RaycastHit")
                                   .Field("point", &RaycastHit::point)
                                   .Field("normal", &RaycastHit::normal)
                                   .Field("distance", &RaycastHit::distance)
                                   .Field("collider", &RaycastHit::collider)
                                   .Field("triangleIndex", &RaycastHit::triangleIndex)
                                   .Build();
  return type;
}

}  // namespace quillon::engine
