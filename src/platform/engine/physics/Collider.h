#pragma once
/// The base of the shapes that rays hit and bodies collide with.

#include <cstdint>

#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"

namespace quillon::engine {

class Mesh;
class Rigidbody;

/// The geometry of a collider in its object's space, before the object's scale.
struct ColliderShape {
  enum class Kind : uint8_t { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vector3 center;
  Vector3 size{1, 1, 1};  ///< boxes: full size
  float radius = 0.5f;    ///< spheres and capsules
  float height = 2;       ///< capsules: end to end, the caps included
  int32_t direction = 1;  ///< capsules: the axis, 0 x, 1 y, 2 z
  const Mesh* mesh = nullptr;
  bool convex = false;  ///< meshes: use the convex hull
};

/// A collider joins the physics scene while it is enabled on an active object. Colliders below a rigid
/// body move with it; others stay where their transform puts them, which queries and steps read afresh.
/// Triggers report overlaps instead of colliding. Main thread.
class Collider : public Extends<Collider, Behaviour> {
 public:
  static const TypeInfo& StaticType();

  bool IsTrigger() const noexcept { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  /// The world-space box around the collider; empty at the object's position while not in the scene.
  Bounds GetBounds() const;
  /// The rigid body the collider moves with: its object's or an ancestor's; null for none.
  Ref<Rigidbody> AttachedRigidbody() const;
  /// The point of the collider nearest to `position`; the position itself when inside.
  Vector3 ClosestPoint(Vector3 position) const;

  /// The shape in the object's space.
  virtual ColliderShape Shape() const = 0;
  /// Tells the scene that the shape changed; setters call it.
  void ShapeChanged();
  /// Bumped by ShapeChanged, so the scene knows to rebuild.
  uint32_t ShapeVersion() const noexcept { return shapeVersion_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnDestroyed() override;

 private:
  bool isTrigger_ = false;
  uint32_t shapeVersion_ = 0;
};

}  // namespace quillon::engine
