/*
 * Collects vertices and triangle indices, then delivers them as an indexed mesh or as a plain
 * triangle list. The quad and stream methods append: they note the current vertex count and shift
 * the new indices by it. A rebuild in place runs TakeStorage, the adding calls, then MoveToMesh on
 * the same UiMesh, so the vectors' capacity passes back and forth between the two.
 */
#include "platform/engine/ui/VertexHelper.h"

#include "base/Error.h"
#include "base/Text.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/GameObject.h"

namespace quillon::engine {

namespace {

void CheckIndex(int32_t index, size_t count) {
  if (index < 0 || static_cast<size_t>(index) >= count)
    throw IndexError(Format("vertex {0} is outside the {1} vertices", index, count));
}

}  // namespace

const TypeInfo& DescribeType(TypeTag<UIVertex>) {
  static const TypeInfo type = StructBuilder<UIVertex>("Engine.UI.UIVertex")
                                   .Field("position", &UIVertex::position)
                                   .Field("color", &UIVertex::color)
                                   .Field("uv0", &UIVertex::uv0)
                                   .Field("uv1", &UIVertex::uv1)
                                   .Build();
  return type;
}

void VertexHelper::PopulateUIVertex(UIVertex& vertex, int32_t index) const {
  CheckIndex(index, vertices_.size());
  vertex = vertices_[static_cast<size_t>(index)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int32_t index) {
  CheckIndex(index, vertices_.size());
  vertices_[static_cast<size_t>(index)] = vertex;
}

// Indices aren't checked here, so triangles may be added ahead of their vertices;
// GetUIVertexStream checks them when it reads.
void VertexHelper::AddTriangle(int32_t a, int32_t b, int32_t c) {
  indices_.insert(indices_.end(), {a, b, c});
}

void VertexHelper::AddUIVertexQuad(std::span<const UIVertex, 4> quad) {
  // Read before the insertion, which changes the count: with 4 vertices present, the triangles are
  // 4-5-6 and 6-7-4.
  const int32_t first = currentVertCount();
  vertices_.insert(vertices_.end(), quad.begin(), quad.end());
  AddTriangle(first, first + 1, first + 2);
  AddTriangle(first + 2, first + 3, first);
}

// Neither span may view this builder's own vectors, since growing them would invalidate it.
void VertexHelper::AddUIVertexStream(std::span<const UIVertex> vertices, std::span<const int32_t> indices) {
  const int32_t first = currentVertCount();
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (int32_t index : indices) indices_.push_back(first + index);
}

void VertexHelper::AddUIVertexTriangleStream(std::span<const UIVertex> triangles) {
  const int32_t first = currentVertCount();
  const size_t whole = triangles.size() - triangles.size() % 3;  // a trailing partial triangle is dropped
  vertices_.insert(vertices_.end(), triangles.begin(),
                   triangles.begin() + static_cast<std::ptrdiff_t>(whole));
  for (size_t i = 0; i < whole; ++i) indices_.push_back(first + static_cast<int32_t>(i));
}

// Shared vertices are copied once per index, so a quad's 4 vertices become 6. An index out of
// range throws with the stream partly filled.
void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  stream.reserve(indices_.size());
  for (int32_t index : indices_) {
    CheckIndex(index, vertices_.size());
    stream.push_back(vertices_[static_cast<size_t>(index)]);
  }
}

void VertexHelper::FillMesh(UiMesh& mesh) const {
  // 65000 vertices pass; 65001 leave the mesh empty.
  if (vertices_.size() > static_cast<size_t>(kMaxVertices)) {
    Debug::LogError(Format("Mesh can not have more than {0} vertices", kMaxVertices));
    mesh.Clear();
    return;
  }
  mesh.vertices.assign(vertices_.begin(), vertices_.end());
  mesh.indices.assign(indices_.begin(), indices_.end());
}

void VertexHelper::TakeStorage(UiMesh& mesh) {
  vertices_.swap(mesh.vertices);
  indices_.swap(mesh.indices);
  Clear();
  mesh.Clear();
}

void VertexHelper::MoveToMesh(UiMesh& mesh) {
  vertices_.swap(mesh.vertices);
  indices_.swap(mesh.indices);
  // After the swap this builder holds the mesh's previous contents; clearing drops them but keeps
  // their capacity.
  Clear();
  if (mesh.vertices.size() > static_cast<size_t>(kMaxVertices)) {
    Debug::LogError(Format("Mesh can not have more than {0} vertices", kMaxVertices));
    mesh.Clear();
  }
}

}  // namespace quillon::engine
