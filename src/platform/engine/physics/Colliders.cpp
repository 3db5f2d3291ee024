/*
 * Supplies the concrete collider shapes, each turning its stored settings into a ColliderShape on
 * demand. The setters store the value and then call ShapeChanged, which bumps the version and
 * marks the scene dirty; Shape fills in what its kind uses and leaves the rest at the defaults.
 */
#include "platform/engine/physics/Colliders.h"

#include <algorithm>

#include "platform/engine/object/GameObject.h"

namespace quillon::engine {

// The description is built once, on first use. The quoted names are the fields' serialized names,
// so renaming one affects data stored under it.
const TypeInfo& BoxCollider::StaticType() {
  static const TypeInfo type = ClassBuilder<BoxCollider, Collider>("Engine.BoxCollider")
                                   .Field("center", &BoxCollider::center_, FieldFlags::SerializeField)
                                   .Field("size", &BoxCollider::size_, FieldFlags::SerializeField)
                                   .Build();
  return type;
}

// ShapeChanged must follow the assignment, or the scene isn't told of the new value. There is no
// test for an equal value, so setting the same centre again still counts as a change.
void BoxCollider::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
  size_ = size;
  ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.center = center_;
  shape.size = size_;
  return shape;
}

const TypeInfo& SphereCollider::StaticType() {
  static const TypeInfo type = ClassBuilder<SphereCollider, Collider>("Engine.SphereCollider")
                                   .Field("center", &SphereCollider::center_, FieldFlags::SerializeField)
                                   .Field("radius", &SphereCollider::radius_, FieldFlags::SerializeField)
                                   .Build();
  return type;
}

void SphereCollider::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

// Only kind, centre and radius matter here; size, height and direction keep defaults that don't
// describe the sphere.
ColliderShape SphereCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.center = center_;
  shape.radius = radius_;
  return shape;
}

const TypeInfo& CapsuleCollider::StaticType() {
  static const TypeInfo type =
      ClassBuilder<CapsuleCollider, Collider>("Engine.CapsuleCollider")
          .Field("center", &CapsuleCollider::center_, FieldFlags::SerializeField)
          .Field("radius", &CapsuleCollider::radius_, FieldFlags::SerializeField)
          .Field("height", &CapsuleCollider::height_, FieldFlags::SerializeField)
          .Field("direction", &CapsuleCollider::direction_, FieldFlags::SerializeField)
          .Build();
  return type;
}

void CapsuleCollider::SetCenter(Vector3 center) {
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int32_t direction) {
  // Keeps the axis within x, y and z: 5 becomes 2 and -1 becomes 0.
  direction_ = std::clamp(direction, 0, 2);
  ShapeChanged();
}

// Height is passed on as the full length with both caps, so with the defaults of height 2 and
// radius 0.5 the straight part is 1 long.
ColliderShape CapsuleCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.center = center_;
  shape.radius = radius_;
  shape.height = height_;
  shape.direction = direction_;
  return shape;
}

const TypeInfo& MeshCollider::StaticType() {
  static const TypeInfo type = ClassBuilder<MeshCollider, Collider>("Engine.MeshCollider")
                                   .Field("sharedMesh", &MeshCollider::mesh_, FieldFlags::SerializeField)
                                   .Field("convex", &MeshCollider::convex_, FieldFlags::SerializeField)
                                   .Build();
  return type;
}

void MeshCollider::SetSharedMesh(Ref<Mesh> mesh) {
  mesh_ = std::move(mesh);
  ShapeChanged();
}

// Switching between triangles and hull changes the geometry itself, so it is reported like a new
// mesh.
void MeshCollider::SetConvex(bool convex) {
  convex_ = convex;
  ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Mesh;
  // A plain pointer that owns nothing: it relies on this collider's reference to hold the mesh.
  // Without a usable mesh it is null, which whoever reads the shape must handle.
  shape.mesh = mesh_ ? mesh_.Get() : nullptr;
  shape.convex = convex_;
  return shape;
}

void MeshCollider::OnDestroyed() {
  // The base call takes the collider out of the scene first, while the mesh is still held; only
  // then is the reference dropped.
  Collider::OnDestroyed();
  mesh_ = nullptr;
}

}  // namespace quillon::engine
