#pragma once
/// Merges the static meshes of an object and all its descendants into one mesh, once, at start.

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/mesh/Mesh.h"
#include "platform/engine/render/renderer/MeshRenderer.h"

namespace quillon {

/// Every part is drawn with the first part's material and lightmap; a part of another material is
/// merged after a warning. The parts' renderers are disabled, and the children destroyed unless
/// `keepChildren`. With nothing to merge the object deactivates itself. Main thread.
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
  void Visit(const Ref<engine::Transform>& at, const engine::Matrix4x4& matrix,
             std::vector<engine::CombineInstance>& parts);
};

}  // namespace quillon
