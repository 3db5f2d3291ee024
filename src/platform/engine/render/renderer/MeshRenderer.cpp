/*
 * Finds the mesh to draw through the mesh filter beside it at each call, so a filter or mesh that
 * is swapped takes effect without any notice to the renderer.
 */
#include "platform/engine/render/renderer/MeshRenderer.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/mesh/MeshFilter.h"

namespace quillon::engine {

const TypeInfo& MeshRenderer::StaticType() {
  static const TypeInfo type = ClassBuilder<MeshRenderer, Renderer>("Engine.MeshRenderer").Build();
  return type;
}

Ref<Mesh> MeshRenderer::DrawnMesh() const {
  const GameObject* owner = OwnerOrNull();
  if (owner == nullptr) return nullptr;
  Ref<MeshFilter> filter = owner->GetComponent<MeshFilter>();
  // Reads the shared mesh, since GetMesh would make a copy for the filter just by drawing.
  return filter ? filter->SharedMesh() : nullptr;
}

Bounds MeshRenderer::LocalBounds() const {
  Ref<Mesh> mesh = DrawnMesh();
  return mesh ? mesh->GetBounds() : Bounds();
}

}  // namespace quillon::engine
