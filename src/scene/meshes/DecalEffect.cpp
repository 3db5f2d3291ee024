/*
 * Builds a flat grid of vertices and moves each one up or down to the ground a ray finds. Start
 * prepares the layer mask and an empty mesh. The first Update with a valid size sees it differ
 * from the stored 0 by 0 and calls GenerateMesh, which ends in UpdateVertices. Later updates
 * compare size, position and rotation with the stored values and return early when little has
 * changed.
 */
#include "scene/meshes/DecalEffect.h"

#include "base/Text.h"
#include "platform/engine/math/LayerMask.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/physics/Physics.h"

namespace quillon {

const TypeInfo& DecalEffect::StaticType() {
  static const TypeInfo type = ClassBuilder<DecalEffect, engine::Behaviour>("Quillon.DecalEffect")
                                   .Field("row", &DecalEffect::row)
                                   .Field("col", &DecalEffect::col)
                                   .Field("offsetGround", &DecalEffect::offsetGround)
                                   .Field("pickupDistance", &DecalEffect::pickupDistance)
                                   .Field("pickupLayers", &DecalEffect::pickupLayers)
                                   .Field("alwaysUpdate", &DecalEffect::alwaysUpdate)
                                   .Field("layerMask", &DecalEffect::layerMask_, FieldFlags::SerializeField)
                                   .Build();
  return type;
}

void DecalEffect::Start() {
  // A mask that is already set wins over `pickupLayers`; 0 stands for "not set".
  if (layerMask_ == 0) {
    for (std::string_view name : Split(pickupLayers, ',')) {
      int32_t layer = engine::LayerMask::NameToLayer(name);
      // Names without a layer are skipped. Layer 8 adds 1 << 8 = 256, and the unsigned 1 lets
      // layer 31 reach the top bit.
      if (layer >= 0) layerMask_ |= static_cast<int32_t>(1u << layer);
    }
  }
  Ref<engine::GameObject> object = GetGameObject();
  meshRenderer_ = object->GetOrAddComponent<engine::MeshRenderer>();
  meshFilter_ = object->GetOrAddComponent<engine::MeshFilter>();
  mesh_ = MakeRef<engine::Mesh>("Decal");
  meshFilter_->SetSharedMesh(mesh_);
  started_ = true;
}

void DecalEffect::GenerateMesh() {
  // A bad size leaves the stored size and the old grid untouched, so Update tries again each frame
  // until the size is valid.
  if (row <= 0 || col <= 0 || !mesh_) return;
  currentRow_ = row;
  currentCol_ = col;
  vertices_.clear();
  uvs_.clear();
  triangles_.clear();
  mesh_->Clear();
  float rows = static_cast<float>(row);
  float cols = static_cast<float>(col);
  for (int32_t i = 0; i <= row; ++i) {
    for (int32_t j = 0; j <= col; ++j) {
      vertices_.push_back({static_cast<float>(j) / cols - 0.5f, 0, 0.5f - static_cast<float>(i) / rows});
      uvs_.push_back({static_cast<float>(j) / cols, 1 - static_cast<float>(i) / rows});
    }
  }
  for (int32_t i = 0; i < row; ++i) {
    for (int32_t j = 0; j < col; ++j) {
      // `a` is the cell's corner in this vertex row, `b` the one below it, with col + 1 vertices
      // to a row. For row 1 and col 2 the first cell has a = 0 and b = 3, giving the triangles 0,
      // 1, 3 and 1, 4, 3.
      uint32_t a = static_cast<uint32_t>(i * (col + 1) + j);
      uint32_t b = static_cast<uint32_t>((i + 1) * (col + 1) + j);
      triangles_.insert(triangles_.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
  }
  mesh_->SetVertices(vertices_);
  mesh_->SetUVs(0, uvs_);
  mesh_->SetTriangles(triangles_, 0);
  UpdateVertices();
}

void DecalEffect::UpdateVertices() {
  if (!mesh_) return;
  dirty_ = false;
  ++updateCount_;
  Ref<engine::Transform> transform = GetTransform();
  currentPosition_ = transform->Position();
  currentRotation_ = transform->EulerAngles();
  for (engine::Vector3& vertex : vertices_) {
    // Starts from local height 0, not from the last result, so repeated drops do not add up.
    engine::Vector3 p = transform->TransformPoint({vertex.x, 0, vertex.z});
    engine::RaycastHit hit;
    // Starting half the distance above the plane lets the ray find ground on both sides of it: a
    // distance of 2 covers 1 above to 1 below.
    engine::Vector3 origin = p + engine::Vector3(0, pickupDistance / 2, 0);
    if (engine::Physics::Raycast(origin, {0, -1, 0}, hit, pickupDistance, layerMask_)) {
      vertex.y = transform->InverseTransformPoint(hit.point + engine::Vector3(0, offsetGround, 0)).y;
    } else {
      vertex.y = 0;
    }
  }
  mesh_->SetVertices(vertices_);
}

void DecalEffect::Update() {
  if (!started_) return;
  if (row != currentRow_ || col != currentCol_) GenerateMesh();
  if (!dirty_ && !alwaysUpdate) {
    Ref<engine::Transform> transform = GetTransform();
    engine::Vector3 moved = transform->Position() - currentPosition_;
    engine::Vector3 turned = transform->EulerAngles() - currentRotation_;
    // Squared to match the squared lengths: 0.01 gives 0.0001, so a move of 0.02 (0.0004) triggers
    // a drop. Scale is not compared; SetDirty forces a drop after it changes.
    float limit = offsetGround * offsetGround;
    if (engine::Vector3::Dot(moved, moved) <= limit && engine::Vector3::Dot(turned, turned) <= limit) return;
  }
  UpdateVertices();
}

void DecalEffect::OnDestroyed() {
  if (mesh_) engine::EngineObject::DestroyImmediate(mesh_);
  mesh_ = nullptr;
  meshRenderer_ = nullptr;
  meshFilter_ = nullptr;
  Behaviour::OnDestroyed();
}

}  // namespace quillon
