/*
 * Holds the CPU copy of a mesh and guards access to it. Channel setters funnel through
 * ReplaceChannel and CheckChannel, and triangle lists through CheckIndices, so new data is tested
 * against the current vertices_; positions therefore have to be set before the rest. vertexCount_,
 * indexCounts_ and bounds_ are kept apart from the arrays, so they can still answer after DropData
 * has emptied those. UploadMeshData hands the mesh to a hook shared by all meshes and can then
 * drop the arrays, after which CheckReadable throws.
 */
#include "platform/engine/render/mesh/Mesh.h"

#include "base/Error.h"
#include "base/Text.h"

namespace quillon::engine {

namespace {

// The largest value an unsigned 16-bit integer holds: index 65,535 still fits, 65,536 does not.
constexpr uint32_t kLargest16BitIndex = 65535;

}  // namespace

const TypeInfo& Mesh::StaticType() {
  // Built on the first call; later calls return the same object.
  static const TypeInfo type = ClassBuilder<Mesh, Asset>("Engine.Mesh").Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<IndexFormat>) {
  static const TypeInfo type = EnumBuilder<IndexFormat>("Engine.IndexFormat")
                                   .Value("UInt16", IndexFormat::UInt16)
                                   .Value("UInt32", IndexFormat::UInt32)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<BoneWeight>) {
  static const TypeInfo type = StructBuilder<BoneWeight>("Engine.BoneWeight")
                                   .Field("boneIndex0", &BoneWeight::boneIndex0)
                                   .Field("boneIndex1", &BoneWeight::boneIndex1)
                                   .Field("boneIndex2", &BoneWeight::boneIndex2)
                                   .Field("boneIndex3", &BoneWeight::boneIndex3)
                                   .Field("weight0", &BoneWeight::weight0)
                                   .Field("weight1", &BoneWeight::weight1)
                                   .Field("weight2", &BoneWeight::weight2)
                                   .Field("weight3", &BoneWeight::weight3)
                                   .Build();
  return type;
}

void Mesh::CheckReadable() const {
  if (!readable_) throw InvalidOperationError("the mesh '" + Name() + "' is not readable");
}

// An empty channel passes, since it means the mesh lacks that channel. With 4 vertices, 0 or 4
// entries are accepted and 3 throw.
template <class T>
void Mesh::CheckChannel(const std::vector<T>& channel, const char* name) const {
  CheckReadable();
  if (!channel.empty() && channel.size() != vertices_.size()) {
    throw ArgumentError(std::string("the mesh '") + Name() + "' has " + ToText(vertices_.size()) +
                        " vertices, not " + ToText(channel.size()) + " " + name);
  }
}

template <typename T>
void Mesh::ReplaceChannel(std::vector<T>& channel, std::vector<T> values, const char* name) {
  ++revision_;
  // Runs before the move, so a refused array leaves the old channel in place.
  CheckChannel(values, name);
  channel = std::move(values);
}

// Tests against the vertices and format the mesh has now. With 4 vertices, indices 0 to 3 pass and
// 4 throws; a list of 7 indices is refused outright, while an empty list passes.
void Mesh::CheckIndices(const std::vector<uint32_t>& indices) const {
  if (indices.size() % 3 != 0) throw ArgumentError("a triangle list needs a multiple of three indices");
  for (uint32_t index : indices) {
    if (index >= vertices_.size()) {
      throw ArgumentError("index " + ToText(index) + " is past the " + ToText(vertices_.size()) +
                          " vertices of the mesh '" + Name() + "'");
    }
    if (indexFormat_ == IndexFormat::UInt16 && index > kLargest16BitIndex) {
      throw ArgumentError("index " + ToText(index) + " does not fit a 16-bit mesh; use 32-bit indices");
    }
  }
}

const std::vector<Vector3>& Mesh::Vertices() const {
  CheckReadable();
  return vertices_;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  ++revision_;
  CheckReadable();
  vertices_ = std::move(vertices);
  // The count is stored separately because VertexCount() must still answer once vertices_ has been
  // dropped.
  vertexCount_ = static_cast<int32_t>(vertices_.size());
  RecalculateBounds();
}

const std::vector<Vector3>& Mesh::Normals() const {
  CheckReadable();
  return normals_;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  ReplaceChannel(normals_, std::move(normals), "normals");
}

const std::vector<Vector4>& Mesh::Tangents() const {
  CheckReadable();
  return tangents_;
}

void Mesh::SetTangents(std::vector<Vector4> tangents) {
  ReplaceChannel(tangents_, std::move(tangents), "tangents");
}

const std::vector<Color>& Mesh::Colors() const {
  CheckReadable();
  return colors_;
}

void Mesh::SetColors(std::vector<Color> colors) { ReplaceChannel(colors_, std::move(colors), "colours"); }

const std::vector<Vector2>& Mesh::GetUVs(int32_t channel) const {
  CheckReadable();
  if (channel < 0 || channel >= static_cast<int32_t>(uvs_.size())) {
    throw IndexError("UV channel " + ToText(channel) + " is not 0 to 3");
  }
  return uvs_[static_cast<size_t>(channel)];
}

void Mesh::SetUVs(int32_t channel, std::vector<Vector2> uvs) {
  // This must come before uvs_ is indexed below: -1 cast to size_t would land far outside the four
  // sets.
  GetUVs(channel);  // checks the channel
  ReplaceChannel(uvs_[static_cast<size_t>(channel)], std::move(uvs), "texture coordinates");
}

const std::vector<BoneWeight>& Mesh::BoneWeights() const {
  CheckReadable();
  return boneWeights_;
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
  ReplaceChannel(boneWeights_, std::move(weights), "bone weights");
}

const std::vector<Matrix4x4>& Mesh::Bindposes() const {
  CheckReadable();
  return bindposes_;
}

void Mesh::SetBindposes(std::vector<Matrix4x4> bindposes) {
  ++revision_;
  CheckReadable();
  // No length check against the vertices here: there is one matrix per bone, not per vertex.
  bindposes_ = std::move(bindposes);
}

// Indices are held as uint32_t in either format, so switching converts nothing; the format only
// limits which values are accepted. The scan comes before the assignment, so a refused switch
// keeps the old format.
void Mesh::SetIndexFormat(IndexFormat format) {
  ++revision_;
  if (format == IndexFormat::UInt16) {
    for (const auto& indices : subMeshes_) {
      for (uint32_t index : indices) {
        if (index > kLargest16BitIndex) throw ArgumentError("the mesh has indices past 65,535");
      }
    }
  }
  indexFormat_ = format;
}

void Mesh::SetSubMeshCount(int32_t count) {
  ++revision_;
  CheckReadable();
  if (count < 0) throw ArgumentError("a mesh cannot have " + ToText(count) + " sub-meshes");
  // subMeshes_ and indexCounts_ must keep the same length: SubMeshCount() reads the second, and
  // its result is used as the range check for both.
  subMeshes_.resize(static_cast<size_t>(count));
  indexCounts_.resize(static_cast<size_t>(count), 0);
}

const std::vector<uint32_t>& Mesh::GetTriangles(int32_t subMesh) const {
  CheckReadable();
  if (subMesh < 0 || subMesh >= SubMeshCount()) {
    throw IndexError("the mesh '" + Name() + "' has no sub-mesh " + ToText(subMesh));
  }
  return subMeshes_[static_cast<size_t>(subMesh)];
}

void Mesh::SetTriangles(std::vector<uint32_t> indices, int32_t subMesh, bool calculateBounds) {
  ++revision_;
  CheckReadable();
  if (subMesh < 0) throw IndexError("sub-mesh " + ToText(subMesh) + " does not exist");
  // Checked before any sub-mesh is added, so a refused list leaves the existing sub-meshes as they
  // were.
  CheckIndices(indices);
  // With one sub-mesh present, setting sub-mesh 3 makes the count 4 and leaves 1 and 2 empty.
  if (subMesh >= SubMeshCount()) SetSubMeshCount(subMesh + 1);
  // The size has to be read before the next line moves the list away.
  indexCounts_[static_cast<size_t>(subMesh)] = static_cast<int32_t>(indices.size());
  subMeshes_[static_cast<size_t>(subMesh)] = std::move(indices);
  if (calculateBounds) RecalculateBounds();
}

std::vector<uint32_t> Mesh::Triangles() const {
  CheckReadable();
  std::vector<uint32_t> all;
  for (const auto& indices : subMeshes_) all.insert(all.end(), indices.begin(), indices.end());
  return all;
}

// Has no readable check on purpose of the stored count: indexCounts_ outlives the index lists.
int32_t Mesh::GetIndexCount(int32_t subMesh) const {
  if (subMesh < 0 || subMesh >= SubMeshCount()) {
    throw IndexError("the mesh '" + Name() + "' has no sub-mesh " + ToText(subMesh));
  }
  return indexCounts_[static_cast<size_t>(subMesh)];
}

void Mesh::RecalculateBounds() {
  CheckReadable();
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starts from a real vertex rather than zero, which would pull the origin into the box: for x
  // values 2 and 5 the low side must be 2, not 0. Vertices that no triangle uses count too.
  Vector3 low = vertices_[0];
  Vector3 high = vertices_[0];
  for (const Vector3& vertex : vertices_) {
    low = Vector3::Min(low, vertex);
    high = Vector3::Max(high, vertex);
  }
  bounds_.SetMinMax(low, high);
}

void Mesh::RecalculateNormals() {
  ++revision_;
  CheckReadable();
  std::vector<Vector3> normals(vertices_.size());
  for (const auto& indices : subMeshes_) {
    // Writing the test as i + 2 < size avoids the unsigned wrap that size - 2 would give on an
    // empty list.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      const Vector3& a = vertices_[indices[i]];
      // The cross product is left unnormalised. Its length is twice the triangle's area, so larger
      // faces pull harder on a shared vertex. Corners (0,0,0), (1,0,0) and (0,1,0) add (0,0,1) to
      // each of their three vertices.
      const Vector3 face = Vector3::Cross(vertices_[indices[i + 1]] - a, vertices_[indices[i + 2]] - a);
      for (size_t corner = 0; corner < 3; ++corner) normals[indices[i + corner]] += face;
    }
  }
  for (Vector3& normal : normals) normal = normal.Normalized();
  normals_ = std::move(normals);
}

// Unlike DropData, this also resets the counts and bounds and leaves the mesh readable, ready to
// be filled again. The index format is kept.
void Mesh::Clear() {
  ++revision_;
  CheckReadable();
  vertexCount_ = 0;
  vertices_ = {};
  normals_ = {};
  tangents_ = {};
  colors_ = {};
  for (auto& uvs : uvs_) uvs = {};
  boneWeights_ = {};
  bindposes_ = {};
  subMeshes_ = {};
  indexCounts_ = {};
  bounds_ = Bounds();
  blendShapes_ = {};
}

void Mesh::AddBlendShapeFrame(std::string_view shapeName, float frameWeight,
                              std::vector<Vector3> deltaVertices, std::vector<Vector3> deltaNormals,
                              std::vector<Vector3> deltaTangents) {
  CheckChannel(deltaVertices, "blend shape offsets");
  // CheckChannel lets an empty array through, but position offsets are required, so the length is
  // compared again here.
  if (deltaVertices.size() != vertices_.size()) {
    throw ArgumentError("a blend shape frame needs an offset for each vertex");
  }
  CheckChannel(deltaNormals, "blend shape normals");
  CheckChannel(deltaTangents, "blend shape tangents");
  int32_t index = GetBlendShapeIndex(shapeName);
  if (index < 0) {
    blendShapes_.push_back(BlendShape{std::string(shapeName), {}});
    index = BlendShapeCount() - 1;
  }
  auto& frames = blendShapes_[static_cast<size_t>(index)].frames;
  // Frames stay sorted by strictly rising weight: after 50 and 100, another 100 throws. A shape
  // made just above has no frames yet, so this cannot fail and leave an empty shape behind.
  if (!frames.empty() && frameWeight <= frames.back().weight) {
    throw ArgumentError("blend shape frames must be added in increasing weight");
  }
  frames.push_back(BlendShapeFrame{frameWeight, std::move(deltaVertices), std::move(deltaNormals),
                                   std::move(deltaTangents)});
}

const std::string& Mesh::GetBlendShapeName(int32_t index) const {
  if (index < 0 || index >= BlendShapeCount()) throw IndexError("no blend shape " + ToText(index));
  return blendShapes_[static_cast<size_t>(index)].name;
}

int32_t Mesh::GetBlendShapeIndex(std::string_view shapeName) const {
  for (size_t i = 0; i < blendShapes_.size(); ++i) {
    if (blendShapes_[i].name == shapeName) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t Mesh::GetBlendShapeFrameCount(int32_t index) const {
  // The returned name is ignored; the call is made for its IndexError.
  GetBlendShapeName(index);  // checks the index
  return static_cast<int32_t>(blendShapes_[static_cast<size_t>(index)].frames.size());
}

void Mesh::UploadMeshData(bool markNoLongerReadable) {
  ++uploads_;
  ++revision_;
  // The hook must run before DropData, while the arrays are still filled. Once the data has been
  // dropped, later calls skip the hook.
  if (readable_ && deviceUpload_) deviceUpload_(*this);
  if (markNoLongerReadable) DropData();
}

void Mesh::SetDeviceUpload(std::function<void(const Mesh&)> upload) { deviceUpload_ = std::move(upload); }

// Leaves vertexCount_, indexCounts_ and bounds_ alone, so they keep describing the dropped
// geometry.
void Mesh::DropData() {
  readable_ = false;
  vertices_ = {};
  normals_ = {};
  tangents_ = {};
  colors_ = {};
  for (auto& uvs : uvs_) uvs = {};
  boneWeights_ = {};
  bindposes_ = {};
  // Keeps as many lists as before, each now empty, so the length still matches indexCounts_.
  subMeshes_ = std::vector<std::vector<uint32_t>>(subMeshes_.size());
  blendShapes_ = {};
}

void Mesh::OnDestroyed() {
  ++uploads_;
  ++revision_;
  DropData();
  Asset::OnDestroyed();
}

}  // namespace quillon::engine
