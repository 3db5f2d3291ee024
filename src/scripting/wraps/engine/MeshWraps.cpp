#include "platform/engine/render/mesh/Mesh.h"
#include "platform/engine/render/mesh/MeshFilter.h"
#include "scripting/wraps/engine/EngineWraps.h"

namespace quillon::wraps {

using engine::Mesh;
using engine::MeshFilter;

namespace {
Ref<Mesh> SharedMeshOf(const MeshFilter& filter) { return filter.SharedMesh(); }
void SetSharedMesh(MeshFilter& filter, Ref<Mesh> mesh) { filter.SetSharedMesh(std::move(mesh)); }
}  // namespace

void Engine_MeshWrap::Register(lua::Binder& binder) {
  binder.Class<Mesh, engine::Asset>("Mesh").Constructor<>().End();
  binder.Class<MeshFilter, engine::Component>("MeshFilter")
      .Property("sharedMesh", &SharedMeshOf, &SetSharedMesh)
      .End();
}

}  // namespace quillon::wraps
