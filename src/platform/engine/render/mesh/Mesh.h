#pragma once
/// Geometry that renderers draw: vertex channels, index lists per sub-mesh, bounds and blend shapes.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/assets/Asset.h"
#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"

namespace quillon::engine {

/// The width of the indices a mesh stores.
enum class IndexFormat : int32_t { UInt16 = 0, UInt32 = 1 };

/// Up to four bones that move one vertex, with their weights.
struct BoneWeight {
  int32_t boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
  float weight0 = 0, weight1 = 0, weight2 = 0, weight3 = 0;
  friend bool operator==(const BoneWeight&, const BoneWeight&) = default;
};

class Mesh;

/// One mesh's part in a combined mesh: which sub-mesh, where it goes, and how its lightmap coordinates
/// map into the combined mesh's.
struct CombineInstance {
  Ref<Mesh> mesh;
  int32_t subMeshIndex = 0;
  Matrix4x4 transform = Matrix4x4::Identity();
  Vector4 lightmapScaleOffset{1, 1, 0, 0};          ///< xy scale, zw offset of the second UV set
  Vector4 realtimeLightmapScaleOffset{1, 1, 0, 0};  ///< the same for the third UV set
};

/// Vertex channels are parallel arrays: each is empty or has one entry a vertex. Indices name vertices
/// and must lie below the vertex count; 16-bit meshes refuse indices past 65,535. After
/// UploadMeshData(true) the data stays on the device only: counts and bounds remain, reading or writing
/// the channels throws InvalidOperationError. Main thread.
class Mesh final : public Extends<Mesh, Asset> {
 public:
  static const TypeInfo& StaticType();

  Mesh() = default;
  explicit Mesh(std::string name) : Extends(std::move(name)) {}
  Mesh(const Mesh& other) = default;

  bool IsReadable() const noexcept { return readable_; }
  int32_t VertexCount() const noexcept { return vertexCount_; }

  const std::vector<Vector3>& Vertices() const;
  /// Sets the vertex positions; the other channels must be set again if their length no longer fits.
  void SetVertices(std::vector<Vector3> vertices);
  const std::vector<Vector3>& Normals() const;
  void SetNormals(std::vector<Vector3> normals);
  const std::vector<Vector4>& Tangents() const;
  void SetTangents(std::vector<Vector4> tangents);
  const std::vector<Color>& Colors() const;
  void SetColors(std::vector<Color> colors);
  /// Texture coordinate sets 0 to 3; another channel throws IndexError.
  const std::vector<Vector2>& GetUVs(int32_t channel) const;
  void SetUVs(int32_t channel, std::vector<Vector2> uvs);
  const std::vector<BoneWeight>& BoneWeights() const;
  void SetBoneWeights(std::vector<BoneWeight> weights);
  /// The inverse bind pose of each bone, in the order of the renderer's bones.
  const std::vector<Matrix4x4>& Bindposes() const;
  void SetBindposes(std::vector<Matrix4x4> bindposes);

  IndexFormat GetIndexFormat() const noexcept { return indexFormat_; }
  /// Switching to 16 bits refuses a mesh that already has larger indices.
  void SetIndexFormat(IndexFormat format);
  int32_t SubMeshCount() const noexcept { return static_cast<int32_t>(indexCounts_.size()); }
  /// Adds empty sub-meshes or drops the last ones.
  void SetSubMeshCount(int32_t count);
  /// The triangle list of a sub-mesh, three indices a triangle.
  const std::vector<uint32_t>& GetTriangles(int32_t subMesh) const;
  /// Replaces a sub-mesh's triangles, adding sub-meshes up to it; the bounds follow unless asked not to.
  void SetTriangles(std::vector<uint32_t> indices, int32_t subMesh, bool calculateBounds = true);
  /// Every sub-mesh's triangles, in order.
  std::vector<uint32_t> Triangles() const;
  /// Indices in a sub-mesh; known even after the data has gone to the device.
  int32_t GetIndexCount(int32_t subMesh) const;

  const Bounds& GetBounds() const noexcept { return bounds_; }
  void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
  void RecalculateBounds();
  /// Smooth normals from the triangles, each vertex the normalised sum of its faces' normals.
  void RecalculateNormals();
  /// Drops every channel, index and blend shape.
  void Clear();

  int32_t BlendShapeCount() const noexcept { return static_cast<int32_t>(blendShapes_.size()); }
  /// Adds a frame to the shape of that name, making the shape when new; deltas are per vertex (normal and
  /// tangent deltas may be empty).
  void AddBlendShapeFrame(std::string_view shapeName, float frameWeight, std::vector<Vector3> deltaVertices,
                          std::vector<Vector3> deltaNormals = {}, std::vector<Vector3> deltaTangents = {});
  /// Throws IndexError outside [0, BlendShapeCount()).
  const std::string& GetBlendShapeName(int32_t index) const;
  /// -1 when no shape has that name.
  int32_t GetBlendShapeIndex(std::string_view shapeName) const;
  int32_t GetBlendShapeFrameCount(int32_t index) const;
  void ClearBlendShapes() { blendShapes_.clear(); }

  /// Sends the data to the device; with `markNoLongerReadable` the CPU copy is dropped for good.
  void UploadMeshData(bool markNoLongerReadable);
  /// How often the data was uploaded.
  uint32_t UploadCount() const noexcept { return uploads_; }
  /// Counts every change of the data and every upload; a renderer's copy is current while it matches.
  uint64_t Revision() const noexcept { return revision_; }
  /// What the device does with a readable mesh's data at each upload, before a no-longer-readable mesh
  /// drops its CPU copy: the desktop player keeps its own copy here. Null: nothing. Main thread.
  static void SetDeviceUpload(std::function<void(const Mesh&)> upload);

  /// Replaces this mesh with the given parts. Each part brings every vertex of its mesh and the indices
  /// of its sub-mesh; with `useMatrices` positions, normals and tangents go through its matrix, and with
  /// `hasLightmapData` its second and third UV sets through its lightmap scale and offsets. Merged, the
  /// parts form one sub-mesh; apart, one sub-mesh each. Each part appends its mesh's bind poses and
  /// offsets its bone indices by the bind poses before it. Past 65,535 vertices the indices become 32-bit.
  /// Throws ArgumentError for a null or unreadable part or a sub-mesh it lacks.
  void CombineMeshes(std::span<const CombineInstance> parts, bool mergeSubMeshes = true,
                     bool useMatrices = true, bool hasLightmapData = false);

 protected:
  void OnDestroyed() override;

 private:
  struct BlendShapeFrame {
    float weight;
    std::vector<Vector3> deltaVertices, deltaNormals, deltaTangents;
  };
  struct BlendShape {
    std::string name;
    std::vector<BlendShapeFrame> frames;
  };

  void CheckReadable() const;
  void DropData();
  template <class T>
  void CheckChannel(const std::vector<T>& channel, const char* name) const;
  /// Checks a per-vertex channel's new values and puts them in place.
  template <typename T>
  void ReplaceChannel(std::vector<T>& channel, std::vector<T> values, const char* name);
  void CheckIndices(const std::vector<uint32_t>& indices) const;

  static inline std::function<void(const Mesh&)> deviceUpload_;
  bool readable_ = true;
  uint32_t uploads_ = 0;
  uint64_t revision_ = 0;
  int32_t vertexCount_ = 0;
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector4> tangents_;
  std::vector<Color> colors_;
  std::array<std::vector<Vector2>, 4> uvs_;
  std::vector<BoneWeight> boneWeights_;
  std::vector<Matrix4x4> bindposes_;
  IndexFormat indexFormat_ = IndexFormat::UInt16;
  std::vector<std::vector<uint32_t>> subMeshes_;
  std::vector<int32_t> indexCounts_;
  Bounds bounds_;
  std::vector<BlendShape> blendShapes_;
};

const TypeInfo& DescribeType(TypeTag<IndexFormat>);
const TypeInfo& DescribeType(TypeTag<BoneWeight>);

}  // namespace quillon::engine
