/*
 * Builds one mesh out of several in local arrays and swaps them in at the end. CombineMeshes first
 * checks the parts, then uses Gather to join each channel across them, so that one index means the
 * same vertex in each joined array. A second pass walks the parts in order, transforming their
 * vertices and shifting bone and vertex indices by what came before. Only then is the old content
 * cleared, because the target may also be a source.
 */
#include <algorithm>

#include "base/Error.h"
#include "base/Text.h"
#include "platform/engine/render/mesh/Mesh.h"

namespace quillon::engine {

namespace {

/// Normals go through the inverse transpose, so that non-uniform scale keeps them perpendicular.
Matrix4x4 NormalMatrix(const Matrix4x4& transform) { return transform.Inverse().Transpose(); }

// Scale first, then offset: uv (0.5, 1) with (0.5, 0.5, 0.25, 0) gives (0.5, 0.5).
Vector2 ScaleOffset(Vector2 uv, Vector4 scaleOffset) {
  return {uv.x * scaleOffset.x + scaleOffset.z, uv.y * scaleOffset.y + scaleOffset.w};
}

/// The channel of every part, or empty when no part has it; parts without it add zeros.
template <class T, class Get>
std::vector<T> Gather(std::span<const CombineInstance> parts, Get&& get) {
  // The getter is passed in by CombineMeshes because the channels are private to Mesh and this
  // free function cannot name them.
  bool any = false;
  size_t total = 0;
  for (const CombineInstance& part : parts) {
    any = any || !get(*part.mesh).empty();
    total += static_cast<size_t>(part.mesh->VertexCount());
  }
  std::vector<T> out;
  if (!any) return out;
  out.reserve(total);
  for (const CombineInstance& part : parts) {
    const std::vector<T>& channel = get(*part.mesh);
    if (channel.empty()) {
      // The padding keeps later parts aligned: if a 3-vertex part without colours precedes a
      // 2-vertex part with them, the coloured entries must start at 3.
      out.resize(out.size() + static_cast<size_t>(part.mesh->VertexCount()), T{});
    } else {
      out.insert(out.end(), channel.begin(), channel.end());
    }
  }
  return out;
}

void CheckPart(const CombineInstance& part, size_t index) {
  // The null test comes first because the tests after it dereference the mesh.
  if (!part.mesh) throw ArgumentError("combine part " + ToText(index) + " has no mesh");
  if (!part.mesh->IsReadable()) {
    throw ArgumentError("combine part " + ToText(index) + ": the mesh '" + part.mesh->Name() +
                        "' is not readable");
  }
  if (part.subMeshIndex < 0 || part.subMeshIndex >= part.mesh->SubMeshCount()) {
    throw ArgumentError("combine part " + ToText(index) + ": the mesh '" + part.mesh->Name() +
                        "' has no sub-mesh " + ToText(part.subMeshIndex));
  }
}

}  // namespace

void Mesh::CombineMeshes(std::span<const CombineInstance> parts, bool mergeSubMeshes, bool useMatrices,
                         bool hasLightmapData) {
  CheckReadable();
  // All parts are checked before anything changes, so a bad part leaves this mesh as it was.
  for (size_t i = 0; i < parts.size(); ++i) CheckPart(parts[i], i);
  // Gathered before this mesh is cleared: a part may be this mesh itself.
  std::vector<Vector3> vertices = Gather<Vector3>(
      parts, [](const Mesh& m) -> auto& { return m.vertices_; });
  std::vector<Vector3> normals = Gather<Vector3>(
      parts, [](const Mesh& m) -> auto& { return m.normals_; });
  std::vector<Vector4> tangents = Gather<Vector4>(
      parts, [](const Mesh& m) -> auto& { return m.tangents_; });
  std::vector<Color> colors = Gather<Color>(
      parts, [](const Mesh& m) -> auto& { return m.colors_; });
  std::array<std::vector<Vector2>, 4> uvs;
  for (size_t channel = 0; channel < uvs.size(); ++channel) {
    uvs[channel] = Gather<Vector2>(
        parts, [channel](const Mesh& m) -> auto& { return m.uvs_[channel]; });
  }
  std::vector<BoneWeight> weights = Gather<BoneWeight>(
      parts, [](const Mesh& m) -> auto& { return m.boneWeights_; });
  std::vector<Matrix4x4> bindposes;
  // Merging no parts gives no sub-mesh rather than one empty one.
  std::vector<std::vector<uint32_t>> subMeshes(mergeSubMeshes ? (parts.empty() ? 0 : 1) : parts.size());

  size_t firstVertex = 0;
  for (size_t p = 0; p < parts.size(); ++p) {
    const CombineInstance& part = parts[p];
    const Mesh& mesh = *part.mesh;
    const size_t count = static_cast<size_t>(mesh.VertexCount());
    const Matrix4x4 normalMatrix = NormalMatrix(part.transform);
    for (size_t v = firstVertex; v < firstVertex + count; ++v) {
      if (useMatrices) {
        // Needs no empty test, unlike the other channels: without positions the vertex count is 0
        // and the loop does not run.
        vertices[v] = part.transform.MultiplyPoint3x4(vertices[v]);
        if (!normals.empty()) normals[v] = normalMatrix.MultiplyVector(normals[v]).Normalized();
        if (!tangents.empty()) {
          // Tangents lie in the surface, so they take the transform itself, not the normal matrix.
          // The w component is carried over unchanged.
          const Vector3 t = part.transform.MultiplyVector(Vector3(tangents[v])).Normalized();
          tangents[v] = Vector4(t, tangents[v].w);
        }
      }
      if (hasLightmapData) {
        if (!uvs[1].empty()) uvs[1][v] = ScaleOffset(uvs[1][v], part.lightmapScaleOffset);
        if (!uvs[2].empty()) uvs[2][v] = ScaleOffset(uvs[2][v], part.realtimeLightmapScaleOffset);
      }
      if (!weights.empty()) {
        // Bind poses of this part are appended only after the loop, so the size is still the
        // number before it. If the first part brought 3, bone 1 of the second becomes 4.
        const auto offset = static_cast<int32_t>(bindposes.size());
        BoneWeight& weight = weights[v];
        weight.boneIndex0 += offset, weight.boneIndex1 += offset;
        weight.boneIndex2 += offset, weight.boneIndex3 += offset;
      }
    }
    bindposes.insert(bindposes.end(), mesh.bindposes_.begin(), mesh.bindposes_.end());
    std::vector<uint32_t>& into = subMeshes[mergeSubMeshes ? 0 : p];
    for (uint32_t index : mesh.subMeshes_[static_cast<size_t>(part.subMeshIndex)]) {
      // Indices are local to their own mesh; after a 4-vertex part, index 2 becomes 6.
      into.push_back(index + static_cast<uint32_t>(firstVertex));
    }
    firstVertex += count;
  }

  // Must follow the loop, which still reads bind poses and indices from the parts. It also drops
  // this mesh's blend shapes and raises the revision.
  Clear();
  // Exactly 65,536 vertices still fit 16 bits, as their last index is 65,535. A mesh already set
  // to 32 bits stays so.
  if (vertices.size() > 65536) indexFormat_ = IndexFormat::UInt32;
  vertices_ = std::move(vertices);
  // The arrays are assigned directly instead of through the setters, so this count and
  // indexCounts_ have to be filled by hand.
  vertexCount_ = static_cast<int32_t>(vertices_.size());
  normals_ = std::move(normals);
  tangents_ = std::move(tangents);
  colors_ = std::move(colors);
  uvs_ = std::move(uvs);
  boneWeights_ = std::move(weights);
  bindposes_ = std::move(bindposes);
  for (auto& indices : subMeshes) indexCounts_.push_back(static_cast<int32_t>(indices.size()));
  subMeshes_ = std::move(subMeshes);
  RecalculateBounds();
}

}  // namespace quillon::engine
