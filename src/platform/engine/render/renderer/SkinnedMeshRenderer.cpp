/*
 * Registers the skinned renderer's fields, keeps its blend shape weights and places its bounds in
 * the world. The weight array grows only when a weight is set, so it can be shorter than the
 * mesh's shape count, and reads past its end give 0. Indices are checked against the mesh assigned
 * now, not against the array.
 */
#include "platform/engine/render/renderer/SkinnedMeshRenderer.h"

#include "base/Error.h"
#include "base/Text.h"

namespace quillon::engine {

const TypeInfo& SkinnedMeshRenderer::StaticType() {
  static const TypeInfo type =
      ClassBuilder<SkinnedMeshRenderer, Renderer>("Engine.SkinnedMeshRenderer")
          .Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh_, FieldFlags::SerializeField)
          .Field("bones", &SkinnedMeshRenderer::bones_, FieldFlags::SerializeField)
          .Field("rootBone", &SkinnedMeshRenderer::rootBone_, FieldFlags::SerializeField)
          .Field("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen)
          .Build();
  return type;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int32_t index) const {
  // Without a mesh the count is 0, so every index throws.
  const int32_t shapes = sharedMesh_ ? sharedMesh_->BlendShapeCount() : 0;
  if (index < 0 || index >= shapes) throw IndexError("no blend shape " + ToText(index));
  return static_cast<size_t>(index) < blendShapeWeights_.size()
             ? blendShapeWeights_[static_cast<size_t>(index)]
             : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int32_t index, float weight) {
  GetBlendShapeWeight(index);  // checks the index
  if (static_cast<size_t>(index) >= blendShapeWeights_.size()) {
    // Setting shape 5 on an empty array makes six entries, with 0 to 4 at weight 0.
    blendShapeWeights_.resize(static_cast<size_t>(index) + 1, 0.0f);
  }
  blendShapeWeights_[static_cast<size_t>(index)] = weight;
}

Bounds SkinnedMeshRenderer::GetBounds() const {
  const Bounds local = sharedMesh_ ? sharedMesh_->GetBounds() : Bounds();
  // The mesh's own box is moved as a whole; the poses of the other bones do not change it.
  const Matrix4x4 placement = rootBone_ ? rootBone_->LocalToWorldMatrix() : LocalToWorldMatrix();
  return TransformBounds(placement, local);
}

void SkinnedMeshRenderer::OnDestroyed() {
  sharedMesh_ = nullptr;
  bones_.clear();
  rootBone_ = nullptr;
  Renderer::OnDestroyed();
}

}  // namespace quillon::engine
