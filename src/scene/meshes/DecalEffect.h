#pragma once
/// A flat grid mesh that follows the ground under its object.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/mesh/Mesh.h"
#include "platform/engine/render/mesh/MeshFilter.h"
#include "platform/engine/render/renderer/MeshRenderer.h"

namespace quillon {

/// Each grid vertex is dropped onto the colliders below it by a short downward ray, so that the decal's
/// material lies on uneven ground. The grid spans the unit square in the object's local x/z plane; scale
/// the object to size it. It is re-dropped when it moves or turns by more than `offsetGround` (metres or
/// degrees), when made dirty, on every enable, or every frame with `alwaysUpdate`. Main thread.
class DecalEffect final : public Extends<DecalEffect, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  int32_t row = 1;
  int32_t col = 1;
  float offsetGround = 0.01f;
  float pickupDistance = 2;
  std::string pickupLayers = "Terrain";
  bool alwaysUpdate = false;

  void SetDirty(bool value) { dirty_ = value; }
  void SetLayerMask(int32_t mask) { layerMask_ = mask; }
  int32_t LayerMask() const noexcept { return layerMask_; }
  int32_t UpdateCount() const noexcept { return updateCount_; }
  const Ref<engine::Mesh>& GetMesh() const noexcept { return mesh_; }

  /// Builds the grid for the current size; nothing for a size below one cell.
  void GenerateMesh();
  /// Drops every vertex onto the ground.
  void UpdateVertices();

  void Start() override;
  void OnEnable() override { dirty_ = true; }
  void Update() override;

 protected:
  void OnDestroyed() override;

 private:
  int32_t layerMask_ = 0;
  bool dirty_ = true;
  int32_t updateCount_ = 0;
  int32_t currentRow_ = 0;
  int32_t currentCol_ = 0;
  engine::Vector3 currentPosition_;
  engine::Vector3 currentRotation_;
  Ref<engine::Mesh> mesh_;
  Ref<engine::MeshRenderer> meshRenderer_;
  Ref<engine::MeshFilter> meshFilter_;
  std::vector<engine::Vector3> vertices_;
  std::vector<uint32_t> triangles_;
  std::vector<engine::Vector2> uvs_;
  bool started_ = false;
};

}  // namespace quillon
