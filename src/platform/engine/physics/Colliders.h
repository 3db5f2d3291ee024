#pragma once
/// The collider shapes: box, sphere, capsule and triangle mesh.

#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/mesh/Mesh.h"

namespace quillon::engine {

/// A box of `size` around `center`, in the object's space.
class BoxCollider final : public Extends<BoxCollider, Collider> {
 public:
  static const TypeInfo& StaticType();
  Vector3 Center() const noexcept { return center_; }
  void SetCenter(Vector3 center);
  Vector3 Size() const noexcept { return size_; }
  void SetSize(Vector3 size);
  ColliderShape Shape() const override;

 private:
  Vector3 center_;
  Vector3 size_{1, 1, 1};
};

/// A sphere; the object's largest scale scales its radius.
class SphereCollider final : public Extends<SphereCollider, Collider> {
 public:
  static const TypeInfo& StaticType();
  Vector3 Center() const noexcept { return center_; }
  void SetCenter(Vector3 center);
  float Radius() const noexcept { return radius_; }
  void SetRadius(float radius);
  ColliderShape Shape() const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};

/// A capsule along one axis, `height` from end to end with its caps.
class CapsuleCollider final : public Extends<CapsuleCollider, Collider> {
 public:
  static const TypeInfo& StaticType();
  Vector3 Center() const noexcept { return center_; }
  void SetCenter(Vector3 center);
  float Radius() const noexcept { return radius_; }
  void SetRadius(float radius);
  float Height() const noexcept { return height_; }
  void SetHeight(float height);
  /// 0 for x, 1 for y, 2 for z.
  int32_t Direction() const noexcept { return direction_; }
  void SetDirection(int32_t direction);
  ColliderShape Shape() const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2;
  int32_t direction_ = 1;
};

/// The triangles of a mesh, which must stay readable while the collider uses it; a convex one collides
/// as the mesh's hull, and is the only kind a moving rigid body can carry.
class MeshCollider final : public Extends<MeshCollider, Collider> {
 public:
  static const TypeInfo& StaticType();
  const Ref<Mesh>& SharedMesh() const noexcept { return mesh_; }
  void SetSharedMesh(Ref<Mesh> mesh);
  bool Convex() const noexcept { return convex_; }
  void SetConvex(bool convex);
  ColliderShape Shape() const override;

 protected:
  void OnDestroyed() override;

 private:
  Ref<Mesh> mesh_;
  bool convex_ = false;
};

}  // namespace quillon::engine
