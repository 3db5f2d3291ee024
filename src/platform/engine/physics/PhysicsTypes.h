#pragma once
/// Registration of the physics area's types.

namespace quillon::engine {

/// Adds the colliders, rigid bodies, the character capsule and their values ("Engine.BoxCollider",
/// "Engine.RaycastHit", ...). Safe to call more than once.
void RegisterPhysicsTypes();

}  // namespace quillon::engine
