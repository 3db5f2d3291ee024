/*
 * Hands the descriptions of the physics classes, enums and raycast hit to the type registry.
 */
#include "platform/engine/physics/PhysicsTypes.h"

#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/Colliders.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/PhysicsSystem.h"
#include "platform/engine/physics/Rigidbody.h"

namespace quillon::engine {

void RegisterPhysicsTypes() {
  TypeRegistry::Register<Collider, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider,
                         CharacterController, Rigidbody, PhysicsSystem>();
  // The list holds addresses, so each description has to outlive this call, as a function-local
  // static like ForceMode's does.
  for (const TypeInfo* type : {&TypeOf<ForceMode>(), &TypeOf<CollisionFlags>(),
                               &TypeOf<QueryTriggerInteraction>(), &TypeOf<RaycastHit>()}) {
    TypeRegistry::Add(*type);
  }
}

}  // namespace quillon::engine
