/*
 * Lets scripts read and build meshes and hang them on a MeshFilter or a SkinnedMeshRenderer. The
 * free functions turn the engine's accessors into plain signatures: getters return lists by value,
 * and setters take a list by value and move it into the engine object. The short properties uv and
 * triangles are fixed to channel 0 and sub-mesh 0 when written, and the methods with an index
 * reach the rest. Editing a list or bounds that a script has read leaves the mesh unchanged until
 * it is assigned back.
 */
#include "platform/engine/render/mesh/Mesh.h"
#include "platform/engine/render/mesh/MeshFilter.h"
#include "platform/engine/render/renderer/SkinnedMeshRenderer.h"
#include "platform/lua/Sequences.h"
#include "scripting/binders/EngineValueForms.h"
#include "scripting/wraps/engine/EngineWraps.h"

namespace quillon::wraps {

using engine::Mesh;
using engine::MeshFilter;
using engine::SkinnedMeshRenderer;
using engine::Vector2;
using engine::Vector3;

namespace {

Ref<Mesh> SharedMeshOf(const MeshFilter& filter) { return filter.SharedMesh(); }
// The handle arrives by value and is moved on, which saves a second copy of it.
void SetSharedMesh(MeshFilter& filter, Ref<Mesh> mesh) { filter.SetSharedMesh(std::move(mesh)); }
Ref<Mesh> SkinnedMeshOf(const SkinnedMeshRenderer& renderer) { return renderer.SharedMesh(); }
void SetSkinnedMesh(SkinnedMeshRenderer& renderer, Ref<Mesh> mesh) {
  renderer.SetSharedMesh(std::move(mesh));
}
// Returns a new vector of handles: the list is a copy, but its entries still refer to the same
// transforms.
std::vector<Ref<engine::Transform>> BonesOf(const SkinnedMeshRenderer& renderer) { return renderer.Bones(); }
void SetBones(SkinnedMeshRenderer& renderer, std::vector<Ref<engine::Transform>> bones) {
  renderer.SetBones(std::move(bones));
}

// Lists cross as copies: a script reads them, changes them and assigns them back, as it would a table.
std::vector<Vector3> Vertices(const Mesh& mesh) { return mesh.Vertices(); }
// The parameter is already this call's own copy, so moving it hands the buffer to the mesh without
// copying the vertices again.
void SetVertices(Mesh& mesh, std::vector<Vector3> vertices) { mesh.SetVertices(std::move(vertices)); }
std::vector<Vector3> Normals(const Mesh& mesh) { return mesh.Normals(); }
void SetNormals(Mesh& mesh, std::vector<Vector3> normals) { mesh.SetNormals(std::move(normals)); }
// The uv property is channel 0, the same data that GetUVs(0) returns.
std::vector<Vector2> FirstUVs(const Mesh& mesh) { return mesh.GetUVs(0); }
void SetFirstUVs(Mesh& mesh, std::vector<Vector2> uvs) { mesh.SetUVs(0, std::move(uvs)); }
std::vector<Vector2> GetUVs(const Mesh& mesh, int32_t channel) { return mesh.GetUVs(channel); }
// The channel comes before the list here, while SetTriangles takes the list first and the sub-mesh
// after it. Scripts depend on both orders.
void SetUVs(Mesh& mesh, int32_t channel, std::vector<Vector2> uvs) { mesh.SetUVs(channel, std::move(uvs)); }
std::vector<uint32_t> GetTriangles(const Mesh& mesh, int32_t subMesh) { return mesh.GetTriangles(subMesh); }
// Assigning triangles writes the whole list to sub-mesh 0; SetTriangles takes the index of another
// one.
void SetAllTriangles(Mesh& mesh, std::vector<uint32_t> indices) { mesh.SetTriangles(std::move(indices), 0); }
void SetTriangles(Mesh& mesh, std::vector<uint32_t> indices, int32_t subMesh) {
  mesh.SetTriangles(std::move(indices), subMesh);
}
engine::Bounds BoundsOf(const Mesh& mesh) { return mesh.GetBounds(); }
// Bounds cross as a copied value, so a script that changes center must assign the whole bounds
// again to get here.
void SetBounds(Mesh& mesh, engine::Bounds bounds) { mesh.SetBounds(bounds); }

}  // namespace

void Engine_MeshWrap::Register(lua::Binder& binder) {
  // isReadable, vertexCount and blendShapeCount have a getter alone; subMeshCount can also be set.
  binder.Class<Mesh, engine::Asset>("Mesh")
      .Constructor<>()
      .Getter("isReadable", &Mesh::IsReadable)
      .Getter("vertexCount", &Mesh::VertexCount)
      .Property("subMeshCount", &Mesh::SubMeshCount, &Mesh::SetSubMeshCount)
      .Property("bounds", &BoundsOf, &SetBounds)
      .Property("vertices", &Vertices, &SetVertices)
      .Property("normals", &Normals, &SetNormals)
      .Property("uv", &FirstUVs, &SetFirstUVs)
      .Property("triangles", &Mesh::Triangles, &SetAllTriangles)
      .Getter("blendShapeCount", &Mesh::BlendShapeCount)
      .Method("GetUVs", &GetUVs)
      .Method("SetUVs", &SetUVs)
      .Method("GetTriangles", &GetTriangles)
      .Method("SetTriangles", &SetTriangles)
      .Method("RecalculateBounds", &Mesh::RecalculateBounds)
      .Method("RecalculateNormals", &Mesh::RecalculateNormals)
      .Method("ClearBlendShapes", &Mesh::ClearBlendShapes)
      .Method("Clear", &Mesh::Clear)
      .Method("UploadMeshData", &Mesh::UploadMeshData)
      .End();
  // sharedMesh and mesh are bound to separate engine accessor pairs, so they are not two names for
  // one call.
  binder.Class<MeshFilter, engine::Component>("MeshFilter")
      .Property("sharedMesh", &SharedMeshOf, &SetSharedMesh)
      .Property("mesh", &MeshFilter::GetMesh, &MeshFilter::SetMesh)
      .End();
  binder.Class<SkinnedMeshRenderer, engine::Renderer>("SkinnedMeshRenderer")
      .Property("sharedMesh", &SkinnedMeshOf, &SetSkinnedMesh)
      .Property("bones", &BonesOf, &SetBones)
      .End();
}

}  // namespace quillon::wraps
