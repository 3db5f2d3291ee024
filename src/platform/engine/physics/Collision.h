#pragma once
/// What collision and trigger calls receive, and the interface that receives them.

#include <vector>

#include "base/Ref.h"
#include "platform/engine/math/Vector3.h"

namespace quillon::engine {

class Collider;
class GameObject;
class Rigidbody;

/// One point where two colliders touch, in world space; the normal points from the other collider
/// toward this one's side.
struct ContactPoint {
  Vector3 point;
  Vector3 normal;
  float separation = 0;  ///< negative while they overlap
};

/// A contact as one side sees it: everything named is the other side's.
struct Collision {
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  ///< null when the other side has none
  Ref<GameObject> gameObject;
  Vector3 relativeVelocity;  ///< the other side's velocity less this side's
  std::vector<ContactPoint> contacts;
};

/// A behaviour that also derives from CollisionListener hears the contacts of the colliders on its
/// object, or, for colliders under a rigid body, on the body's object; both sides hear each contact.
/// Enter comes the first fixed step two colliders touch, stay every fixed step after while they do, exit
/// the first step they no longer do (or one of them is disabled). Only enabled behaviours hear them; an
/// exception is logged and the rest still hear. Main thread, in the fixed step after the simulation.
class CollisionListener {
 public:
  virtual ~CollisionListener() = default;
  virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
  virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
  virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
  /// Trigger contacts: `other` is the collider on the other side.
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerStay(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }
};

}  // namespace quillon::engine
