#include "platform/engine/render/mesh/Mesh.h"
#include "platform/engine/render/mesh/MeshFilter.h"
#include "platform/engine/render/renderer/SkinnedMeshRenderer.h"
#include "platform/lua/Sequences.h"
#include "scripting/wraps/engine/EngineWraps.h"

namespace quillon::wraps {

using engine::Mesh;
using engine::MeshFilter;
using engine::SkinnedMeshRenderer;

namespace {
Ref<Mesh> SharedMeshOf(const MeshFilter& filter) { return filter.SharedMesh(); }
void SetSharedMesh(MeshFilter& filter, Ref<Mesh> mesh) { filter.SetSharedMesh(std::move(mesh)); }
int32_t VertexCount(const Mesh& mesh) { return mesh.VertexCount(); }
int32_t SubMeshCount(const Mesh& mesh) { return mesh.SubMeshCount(); }
Ref<Mesh> SkinnedMeshOf(const SkinnedMeshRenderer& renderer) { return renderer.SharedMesh(); }
void SetSkinnedMesh(SkinnedMeshRenderer& renderer, Ref<Mesh> mesh) {
  renderer.SetSharedMesh(std::move(mesh));
}
std::vector<Ref<engine::Transform>> BonesOf(const SkinnedMeshRenderer& renderer) { return renderer.Bones(); }
void SetBones(SkinnedMeshRenderer& renderer, std::vector<Ref<engine::Transform>> bones) {
  renderer.SetBones(std::move(bones));
}
}  // namespace

void Engine_MeshWrap::Register(lua::Binder& binder) {
  binder.Class<Mesh, engine::Asset>("Mesh")
      .Constructor<>()
      .Getter("vertexCount", &VertexCount)
      .Getter("subMeshCount", &SubMeshCount)
      .End();
  binder.Class<MeshFilter, engine::Component>("MeshFilter")
      .Property("sharedMesh", &SharedMeshOf, &SetSharedMesh)
      .End();
  binder.Class<SkinnedMeshRenderer, engine::Renderer>("SkinnedMeshRenderer")
      .Property("sharedMesh", &SkinnedMeshOf, &SetSkinnedMesh)
      .Property("bones", &BonesOf, &SetBones)
      .End();
}

}  // namespace quillon::wraps
