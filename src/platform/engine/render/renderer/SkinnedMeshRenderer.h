#pragma once
/// Draws a mesh that bones deform.

#include <vector>

#include "platform/engine/object/Transform.h"
#include "platform/engine/render/mesh/Mesh.h"
#include "platform/engine/render/renderer/Renderer.h"

namespace quillon::engine {

/// Holds the mesh, its bones (null entries allowed, matching the mesh's bind poses by index) and the
/// root bone whose pose places the bounds. Deforming the vertices is the animation's business. Main
/// thread.
class SkinnedMeshRenderer final : public Extends<SkinnedMeshRenderer, Renderer> {
 public:
  static const TypeInfo& StaticType();

  const Ref<Mesh>& SharedMesh() const noexcept { return sharedMesh_; }
  void SetSharedMesh(Ref<Mesh> mesh) { sharedMesh_ = std::move(mesh); }
  const std::vector<Ref<Transform>>& Bones() const noexcept { return bones_; }
  void SetBones(std::vector<Ref<Transform>> bones) { bones_ = std::move(bones); }
  const Ref<Transform>& RootBone() const noexcept { return rootBone_; }
  void SetRootBone(Ref<Transform> bone) { rootBone_ = std::move(bone); }

  /// Blend shape weights by shape index, 0 until set; an index past the mesh's shapes throws IndexError.
  float GetBlendShapeWeight(int32_t index) const;
  void SetBlendShapeWeight(int32_t index, float weight);

  /// Keep deforming while no camera sees the renderer.
  bool updateWhenOffscreen = false;

  Ref<Mesh> DrawnMesh() const override { return sharedMesh_; }
  /// The mesh's bounds around the root bone, or around the renderer's own object without one.
  Bounds GetBounds() const override;

 protected:
  void OnDestroyed() override;

 private:
  Ref<Mesh> sharedMesh_;
  std::vector<Ref<Transform>> bones_;
  Ref<Transform> rootBone_;
  std::vector<float> blendShapeWeights_;
};

}  // namespace quillon::engine
