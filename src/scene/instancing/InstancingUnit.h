#pragma once
/// The instances of one mesh and material in a group, packed into 256-instance batches.

#include <vector>

#include "platform/engine/render/material/Material.h"
#include "platform/engine/render/material/MaterialPropertyBlock.h"
#include "platform/engine/render/mesh/Mesh.h"
#include "platform/engine/render/renderer/Renderer.h"
#include "scene/instancing/InstancingBatchData.h"
#include "scene/instancing/InstancingExpress.h"

namespace quillon {

class InstancingGroup;

/// Draws sub-mesh 0 of `mesh` with its own copy of the shared material. Owned by its group, which
/// outlives it. Main thread.
class InstancingUnit final : public Extends<InstancingUnit, Object> {
 public:
  static const TypeInfo& StaticType();

  InstancingUnit(InstancingGroup& group, Ref<engine::Mesh> mesh, Ref<engine::Material> sharedMaterial);
  ~InstancingUnit() override;

  InstancingGroup* group;
  Ref<engine::Mesh> mesh;
  /// The renderers' shared material: the unit's key.
  Ref<engine::Material> sharedMaterial;
  /// The copy that draws.
  Ref<engine::Material> material;
  /// All full but the last.
  std::vector<Ref<InstancingBatchData>> batches;
  /// Only with lightmaps.
  Ref<engine::MaterialPropertyBlock> materialBlock;
  /// Apply `matrix` after every instance's own transform while drawing (the grow fade sets it).
  bool enableExtraTransform = false;
  engine::Matrix4x4 matrix = engine::Matrix4x4::Identity();
  Ref<InstancingExpress> express;
  /// The shared material has "_StampVector".
  bool isGrass = false;

  /// The last batch while it has room, else a pooled one appended.
  InstancingBatchData& RequestBatchData();
  void AddRenderer(const engine::Renderer& renderer);
  bool CanMerge(const engine::Mesh* otherMesh, const engine::Material* otherMaterial) const {
    return mesh.Get() == otherMesh && sharedMaterial.Get() == otherMaterial;
  }
  bool CanMerge(const InstancingUnit& unit) const {
    return CanMerge(unit.mesh.Get(), unit.sharedMaterial.Get());
  }
  /// Copies the other unit's instances in, densely.
  void Merge(const InstancingUnit& unit);
  /// Returns every batch to the pool.
  void Clear();
  bool IsEmpty() const;
  /// Destroys the material copy.
  void Destroy();
  void Draw();
  void UpdateFade(float ratio) { express->OnUpdate(ratio); }
  void OnFadeFinsh() { express->OnFinish(); }
};

}  // namespace quillon
