#pragma once
/// Merges the static meshes of an object and all its descendants into one mesh, once, at start.

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/mesh/Mesh.h"
#include "platform/engine/render/renderer/MeshRenderer.h"

namespace quillon {

/// Every part is drawn with the first part's material and lightmap; a part of another material is
/// merged after a warning. A part whose mesh cannot be read is left out with a warning and keeps drawing
/// itself. Once merged, the parts' renderers are disabled, and the children destroyed unless
/// `keepChildren` (those that hold a part left out stay). With nothing to merge the object deactivates
/// itself. Main thread.
class MeshCombineComponent final : public Extends<MeshCombineComponent, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  bool enableLightMap = true;
  bool keepChildren = false;
  /// The merged mesh, owned.
  Ref<engine::Mesh> mesh;
  Ref<engine::MeshRenderer> firstRenderer;

  void Start() override;

 protected:
  void OnDestroyed() override;

 private:
  /// What the walk found: the parts to merge with their renderers, and the parts that cannot be read.
  struct Gathered {
    std::vector<engine::CombineInstance>& parts;
    std::vector<Ref<engine::MeshRenderer>> renderers;
    std::vector<Ref<engine::Transform>> kept;
  };
  void Visit(const Ref<engine::Transform>& at, const engine::Matrix4x4& matrix, Gathered& gathered);
  /// Destroys the children, except those that hold a part left out of the merge.
  void DestroyMergedChildren(const std::vector<Ref<engine::Transform>>& kept);
};

}  // namespace quillon
