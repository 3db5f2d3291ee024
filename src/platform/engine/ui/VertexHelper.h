#pragma once
/// The mesh builder that graphics fill and mesh effects rewrite.

#include <span>
#include <vector>

#include "platform/engine/ui/UIVertex.h"

namespace quillon::engine {

/// Vertices and triangles under construction. A mesh holds 65000 vertices at most: filling a mesh from
/// more logs an error and gives an empty mesh. Main thread only.
class VertexHelper {
 public:
  static constexpr int32_t kMaxVertices = 65000;

  VertexHelper() = default;
  /// Starts from a built mesh.
  explicit VertexHelper(const UiMesh& mesh) : vertices_(mesh.vertices), indices_(mesh.indices) {}

  void Clear() {
    vertices_.clear();
    indices_.clear();
  }
  int32_t currentVertCount() const { return static_cast<int32_t>(vertices_.size()); }
  int32_t currentIndexCount() const { return static_cast<int32_t>(indices_.size()); }

  void AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }
  void AddVert(Vector3 position, Color32 color, Vector2 uv0) {
    vertices_.push_back({position, color, uv0, {}});
  }
  /// Reads and overwrites vertex `index`; throws IndexError outside the vertices.
  void PopulateUIVertex(UIVertex& vertex, int32_t index) const;
  void SetUIVertex(const UIVertex& vertex, int32_t index);
  /// A triangle of three vertex indices, clockwise seen from the front.
  void AddTriangle(int32_t a, int32_t b, int32_t c);
  /// Four vertices in order (bottom left, top left, top right, bottom right, or any loop) and the two
  /// triangles 0-1-2 and 2-3-0.
  void AddUIVertexQuad(std::span<const UIVertex, 4> quad);
  /// Vertices with their own indices, which count from the first of them.
  void AddUIVertexStream(std::span<const UIVertex> vertices, std::span<const int32_t> indices);
  /// A triangle list: every three vertices one triangle; a quad is six.
  void AddUIVertexTriangleStream(std::span<const UIVertex> triangles);
  /// The mesh as a triangle list, three vertices a triangle, replacing what `stream` held.
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;

  /// Copies the mesh out; an over-large one becomes empty, with an error logged.
  void FillMesh(UiMesh& mesh) const;

  /// Builds from empty in the storage the mesh holds, so that a rebuild re-uses what the last one grew;
  /// the mesh stays empty until MoveToMesh gives the storage back.
  void TakeStorage(UiMesh& mesh);
  /// FillMesh without the copy: the mesh takes this builder's storage, which is left empty.
  void MoveToMesh(UiMesh& mesh);

  const std::vector<UIVertex>& Vertices() const { return vertices_; }
  const std::vector<int32_t>& Indices() const { return indices_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<int32_t> indices_;
};

}  // namespace quillon::engine
