#pragma once
/// Queries against the physics scene and its global settings.

#include <cstdint>
#include <vector>

#include "platform/engine/math/Ray.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/physics/Collider.h"

namespace quillon::engine {

/// Whether a query sees triggers.
enum class QueryTriggerInteraction : int32_t { UseGlobal = 0, Ignore = 1, Collide = 2 };

/// The nearest surface a query met; all zero and null after a miss.
struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Ref<Collider> collider;
  int32_t triangleIndex = -1;  ///< mesh colliders: the triangle hit
};

/// Every query first brings the scene up to date with the transforms as they are now. Directions need
/// not be unit length; a zero direction hits nothing. Layer masks select the colliders' layers; 0 hits
/// nothing. Rays skip colliders they start inside. Main thread.
namespace Physics {
inline constexpr int32_t kDefaultRaycastLayers = ~(1 << 2);  ///< everything but "Ignore Raycast"
inline constexpr float kMaxDistance = Mathf::Infinity;

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kMaxDistance,
             int32_t layerMask = kDefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kMaxDistance,
             int32_t layerMask = kDefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kMaxDistance,
             int32_t layerMask = kDefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
/// Every collider the ray meets, nearest first, each once.
std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kMaxDistance,
                                   int32_t layerMask = kDefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
/// A sphere swept from `origin`; the hit's point and normal are on the surface met.
bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                float maxDistance = kMaxDistance, int32_t layerMask = kDefaultRaycastLayers,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
/// A capsule between two sphere centres swept along `direction`.
bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit& hit,
                 float maxDistance = kMaxDistance, int32_t layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
/// The colliders touching a sphere or a capsule, in the order they joined the scene.
std::vector<Ref<Collider>> OverlapSphere(
    Vector3 position, float radius, int32_t layerMask = -1,
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::vector<Ref<Collider>> OverlapCapsule(
    Vector3 point0, Vector3 point1, float radius, int32_t layerMask = -1,
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool CheckSphere(Vector3 position, float radius, int32_t layerMask = -1,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

/// Metres a second squared; (0, -9.81, 0) at the start of each world.
Vector3 Gravity();
void SetGravity(Vector3 gravity);
/// Whether queries see triggers when they use the global setting; true at the start.
bool QueriesHitTriggers();
void SetQueriesHitTriggers(bool hit);
/// Whether colliders of two layers collide and trigger each other; all pairs do at the start.
void IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore = true);
bool GetIgnoreLayerCollision(int32_t layer1, int32_t layer2);
/// Brings the scene up to date with the transforms now; queries and steps do it themselves.
void SyncTransforms();
}  // namespace Physics

const TypeInfo& DescribeType(TypeTag<QueryTriggerInteraction>);
const TypeInfo& DescribeType(TypeTag<RaycastHit>);

}  // namespace quillon::engine
