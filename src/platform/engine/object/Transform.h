#pragma once
/// Position, rotation and scale of a game object, and its place in the hierarchy.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Component.h"

namespace quillon::engine {

/// Which axes a translation or rotation is given in.
enum class Space : int32_t { World = 0, Self = 1 };

/// Every game object has exactly one, made with it and destroyed with it. Local values are relative to
/// the parent; world values are computed through the parents. Angles are degrees, Euler order z, x, y.
/// Children keep their sibling order. Main thread only.
class Transform final : public Extends<Transform, Component> {
 public:
  static const TypeInfo& StaticType();

  /// Null for a root.
  Ref<Transform> Parent() const { return parent_; }
  /// Moves the transform under `parent` (null: to the root of its scene) as its last child. With
  /// worldPositionStays the world pose is kept, else the local one. Throws InvalidOperationError when
  /// the parent is this transform or one of its descendants.
  void SetParent(const Ref<Transform>& parent, bool worldPositionStays = true);
  Ref<Transform> Root() const;
  bool IsChildOf(const Transform& ancestor) const;

  int ChildCount() const noexcept { return static_cast<int>(children_.size()); }
  /// Throws IndexError outside [0, ChildCount()).
  Ref<Transform> GetChild(int index) const;
  const std::vector<Ref<Transform>>& Children() const noexcept { return children_; }
  /// The position among the parent's children, or among the scene's roots for a root.
  int GetSiblingIndex() const;
  /// Moves among the siblings; the index is clamped to the valid range.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  /// A direct child by exact name, or a path of them ("a/b/c"); inactive children are found too.
  Ref<Transform> Find(std::string_view nameOrPath) const;
  /// This transform and every descendant, depth-first, inactive ones included.
  std::vector<Ref<Transform>> SelfAndDescendants() const;

  Vector3 LocalPosition() const noexcept { return localPosition_; }
  void SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    MarkPoseChanged();
  }
  Quaternion LocalRotation() const noexcept { return localRotation_; }
  void SetLocalRotation(Quaternion rotation) {
    localRotation_ = rotation.Normalized();
    MarkPoseChanged();
  }
  Vector3 LocalScale() const noexcept { return localScale_; }
  void SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    MarkPoseChanged();
  }
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  Vector3 Position() const;
  void SetPosition(Vector3 position);
  Quaternion Rotation() const;
  void SetRotation(Quaternion rotation);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);
  /// The world scale, read only: the product of the local scales up the chain.
  Vector3 LossyScale() const;

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  /// Turns the transform so that its +z points along the direction.
  void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }

  Matrix4x4 LocalToWorldMatrix() const;
  /// Counts every change of any transform's pose or parent in this process, so that caches of world
  /// poses (the physics scene's) can tell that nothing has moved since they last looked. Main thread.
  static uint64_t PoseChanges() noexcept { return poseChanges_; }
  /// Grows whenever the world pose or scale of this transform may have changed: when it or an ancestor
  /// moves or is reparented. Lets a cache of one transform's world pose skip the recomputation. Main
  /// thread.
  uint64_t WorldPoseStamp() const noexcept {
    uint64_t stamp = poseStamp_;
    for (const Transform* at = parent_.Get(); at != nullptr; at = at->parent_.Get())
      stamp = stamp > at->poseStamp_ ? stamp : at->poseStamp_;
    return stamp;
  }
  Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

  /// Local point to world point: scale, rotation and position of every level.
  Vector3 TransformPoint(Vector3 point) const;
  Vector3 InverseTransformPoint(Vector3 point) const;
  /// Directions: rotation only.
  Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }
  Vector3 InverseTransformDirection(Vector3 direction) const {
    return Quaternion::Inverse(Rotation()) * direction;
  }
  /// Vectors: rotation and scale, no position.
  Vector3 TransformVector(Vector3 vector) const;
  Vector3 InverseTransformVector(Vector3 vector) const;

  void Translate(Vector3 offset, Space relativeTo = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
  /// Turns about a world axis through a world point, moving the position with it.
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  /// Points +z at the target, with +y as near to `worldUp` as it can be.
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) {
    LookAt(target.Position(), worldUp);
  }

 protected:
  void OnDestroyed() override;

 private:
  friend class GameObject;
  friend class World;

  /// Takes this transform out of its parent's children or the world's roots.
  void Detach();
  /// Appends this transform and its descendants, depth-first in sibling order.
  void CollectSubtree(std::vector<Ref<Transform>>& into) const;

  Vector3 localPosition_;
  Quaternion localRotation_ = Quaternion::Identity();
  Vector3 localScale_ = Vector3::One();
  Ref<Transform> parent_;
  std::vector<Ref<Transform>> children_;
  // Every change takes the next count as its stamp, so a later change always stamps higher.
  void MarkPoseChanged() noexcept { poseStamp_ = ++poseChanges_; }

  uint64_t poseStamp_ = 0;
  inline static uint64_t poseChanges_ = 0;
};

const TypeInfo& DescribeType(TypeTag<Space>);

}  // namespace quillon::engine
