/*
 * Builds a Mesh from a JSON document and registers that conversion as the loader for the mesh
 * asset type. ReadMesh first reads and checks the whole document into plain vectors and makes the
 * mesh only afterwards, so a field error never leaves a half-filled mesh behind. The positions set
 * the vertex count, which the other non-empty channels and the triangle indices are checked
 * against. The helpers report a bad field by throwing, with the file name and field path passed
 * down to them.
 */
#include "platform/engine/render/mesh/MeshFiles.h"

#include "base/Text.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetLoaders.h"
#include "platform/engine/json/JsonFields.h"
#include "platform/engine/json/JsonReader.h"

namespace quillon::engine {

namespace {

/// A flat array of numbers, `width` of them a vertex; empty when the channel is absent.
std::vector<float> Channel(const JsonValue& document, std::string_view key, size_t width,
                           std::string_view fileName) {
  // An absent channel and an empty array give the same empty vector, so callers test only for
  // emptiness.
  const JsonValue* value = document.Find(key);
  if (value == nullptr) return {};
  // Size is asked only of an array, since the first test ends the condition. With a width of 3,
  // nine numbers pass as three entries and ten are refused.
  if (!value->IsArray() || value->Size() % width != 0) {
    ThrowFieldError(fileName, key, "expected numbers in groups of " + ToText(width));
  }
  std::vector<float> numbers;
  numbers.reserve(value->Size());
  for (size_t i = 0; i < value->Size(); ++i) {
    const JsonValue& number = value->AsArray()[i];
    if (!number.IsNumber())
      ThrowFieldError(fileName, std::string(key) + "[" + ToText(i) + "]", "expected a number");
    numbers.push_back(static_cast<float>(number.AsDouble()));
  }
  return numbers;
}

// Zero numbers pass, because an empty channel counts as left out. The division is exact, as
// Channel has already refused partial groups: for 4 vertices at width 2, eight numbers pass and
// six, being three entries, throw.
void CheckCount(size_t numbers, size_t width, size_t vertexCount, std::string_view key,
                std::string_view fileName) {
  if (numbers != 0 && numbers / width != vertexCount) {
    ThrowFieldError(fileName, key, "expected one entry for each of the " + ToText(vertexCount) + " vertices");
  }
}

// Serves both "triangles" and each list in "submeshes"; `path` is the prefix for errors, so a bad
// fifth index in the second list is reported as "submeshes[1][4]".
std::vector<uint32_t> Indices(const JsonValue& value, std::string_view path, size_t vertexCount,
                              std::string_view fileName) {
  if (!value.IsArray() || value.Size() % 3 != 0) {
    ThrowFieldError(fileName, path, "expected vertex indices, three a triangle");
  }
  std::vector<uint32_t> indices;
  indices.reserve(value.Size());
  for (size_t i = 0; i < value.Size(); ++i) {
    const JsonValue& index = value.AsArray()[i];
    // The order of the tests matters: the number must be integral before it is read as an integer,
    // and not negative before it is cast to unsigned. With 3 vertices only 0, 1 and 2 pass; with
    // none, no index does.
    if (!index.IsIntegral() || index.AsInt64() < 0 || static_cast<uint64_t>(index.AsInt64()) >= vertexCount) {
      ThrowFieldError(fileName, std::string(path) + "[" + ToText(i) + "]",
                      "expected a vertex index below " + ToText(vertexCount));
    }
    indices.push_back(static_cast<uint32_t>(index.AsInt64()));
  }
  return indices;
}

/// Up to four bones a vertex: "bones" gives their indices, "weights" their shares, four numbers a vertex
/// each. Every index must name a bind pose.
std::vector<BoneWeight> Skin(const JsonValue& document, size_t vertexCount, size_t bindposeCount,
                             std::string_view fileName) {
  const JsonValue* bones = document.Find("bones");
  const JsonValue* weights = document.Find("weights");
  if (bones == nullptr && weights == nullptr) return {};
  // The conditional names the missing one of the pair as the field at fault.
  if (bones == nullptr || weights == nullptr)
    ThrowFieldError(fileName, bones ? "weights" : "bones", "\"bones\" and \"weights\" come together");
  const std::vector<float> shares = Channel(document, "weights", 4, fileName);
  CheckCount(shares.size(), 4, vertexCount, "weights", fileName);
  // Bone indices are read here and not through Channel, which would turn them into floats.
  if (!bones->IsArray() || bones->Size() != vertexCount * 4)
    ThrowFieldError(fileName, "bones",
                    "expected four bone indices for each of the " + ToText(vertexCount) + " vertices");
  std::vector<int32_t> indices;
  indices.reserve(bones->Size());
  for (size_t i = 0; i < bones->Size(); ++i) {
    const JsonValue& index = bones->AsArray()[i];
    // The limit is the number of bind poses, so a skin with vertices cannot be read without
    // "bindposes". A slot of weight 0 still needs a valid index.
    if (!index.IsIntegral() || index.AsInt64() < 0 || static_cast<uint64_t>(index.AsInt64()) >= bindposeCount)
      ThrowFieldError(fileName, "bones[" + ToText(i) + "]",
                      "expected the index of one of the " + ToText(bindposeCount) + " bind poses");
    indices.push_back(static_cast<int32_t>(index.AsInt64()));
  }
  std::vector<BoneWeight> skin(vertexCount);
  for (size_t v = 0; v < vertexCount; ++v) {
    // Vertex v owns the four slots from v * 4 on, so vertex 2 takes entries 8 to 11.
    const int32_t* b = &indices[v * 4];
    const float* w = &shares[v * 4];
    skin[v] = {b[0], b[1], b[2], b[3], w[0], w[1], w[2], w[3]};
  }
  return skin;
}

/// Sixteen numbers a bone, the matrix row by row.
std::vector<Matrix4x4> Bindposes(const JsonValue& document, std::string_view fileName) {
  // These groups belong to bones, not vertices, so their number is not compared with the vertex
  // count.
  const std::vector<float> numbers = Channel(document, "bindposes", 16, fileName);
  std::vector<Matrix4x4> poses(numbers.size() / 16);
  for (size_t b = 0; b < poses.size(); ++b) {
    const float* n = &numbers[b * 16];
    // The file lists rows while FromColumns takes columns, so each column gathers every fourth
    // number. A translation written at the ends of the first three rows, n[3], n[7] and n[11],
    // lands in the last column.
    poses[b] = Matrix4x4::FromColumns({n[0], n[4], n[8], n[12]}, {n[1], n[5], n[9], n[13]},
                                      {n[2], n[6], n[10], n[14]}, {n[3], n[7], n[11], n[15]});
  }
  return poses;
}

// Gives "bundle:name" for an asset from a bundle and the bare name otherwise; the loader uses it
// to label parse and field errors.
std::string FileNameFor(const AssetSource& source) {
  return (source.bundle ? source.bundle->Name() + ":" : std::string()) + std::string(source.name);
}

}  // namespace

Ref<Mesh> ReadMesh(const JsonValue& document, std::string_view fileName) {
  if (!document.IsObject()) ThrowFieldError(fileName, "", "expected an object");
  // Channel would turn a missing key into an empty vector, so presence is tested here. An empty
  // "vertices" array is accepted and gives a mesh of no vertices.
  if (document.Find("vertices") == nullptr) ThrowFieldError(fileName, "", "a mesh needs \"vertices\"");
  const std::vector<float> positions = Channel(document, "vertices", 3, fileName);
  const size_t count = positions.size() / 3;
  const std::vector<float> normals = Channel(document, "normals", 3, fileName);
  const std::vector<float> colors = Channel(document, "colors", 4, fileName);
  const std::vector<float> uvs = Channel(document, "uv", 2, fileName);
  CheckCount(normals.size(), 3, count, "normals", fileName);
  CheckCount(colors.size(), 4, count, "colors", fileName);
  CheckCount(uvs.size(), 2, count, "uv", fileName);
  // Bind poses are read before the skin, which checks its bone indices against their number.
  std::vector<Matrix4x4> bindposes = Bindposes(document, fileName);
  std::vector<BoneWeight> skin = Skin(document, count, bindposes.size(), fileName);

  std::vector<std::vector<uint32_t>> subMeshes;
  // When both keys are present "triangles" wins and "submeshes" is not looked at. With neither,
  // the mesh gets no triangles and no computed normals.
  if (const JsonValue* triangles = document.Find("triangles")) {
    subMeshes.push_back(Indices(*triangles, "triangles", count, fileName));
  } else if (const JsonValue* lists = document.Find("submeshes")) {
    if (!lists->IsArray()) ThrowFieldError(fileName, "submeshes", "expected a list of triangle lists");
    for (size_t i = 0; i < lists->Size(); ++i) {
      subMeshes.push_back(Indices(lists->AsArray()[i], "submeshes[" + ToText(i) + "]", count, fileName));
    }
  }

  auto mesh = MakeRef<Mesh>();
  // Sixteen bits reach index 65,535, so 65,536 vertices still fit and 65,537 are the first to need
  // the wider format.
  if (count > 65536) mesh->SetIndexFormat(IndexFormat::UInt32);
  std::vector<Vector3> vertices(count);
  for (size_t v = 0; v < count; ++v)
    vertices[v] = {positions[v * 3], positions[v * 3 + 1], positions[v * 3 + 2]};
  mesh->SetVertices(std::move(vertices));
  if (!colors.empty()) {
    std::vector<Color> channel(count);
    for (size_t v = 0; v < count; ++v)
      channel[v] = {colors[v * 4], colors[v * 4 + 1], colors[v * 4 + 2], colors[v * 4 + 3]};
    mesh->SetColors(std::move(channel));
  }
  if (!uvs.empty()) {
    std::vector<Vector2> channel(count);
    for (size_t v = 0; v < count; ++v) channel[v] = {uvs[v * 2], uvs[v * 2 + 1]};
    mesh->SetUVs(0, std::move(channel));
  }
  if (!skin.empty()) mesh->SetBoneWeights(std::move(skin));
  if (!bindposes.empty()) mesh->SetBindposes(std::move(bindposes));
  // A list's position in the file becomes its sub-mesh index; a lone "triangles" list is sub-mesh
  // 0.
  for (size_t s = 0; s < subMeshes.size(); ++s) {
    mesh->SetTriangles(std::move(subMeshes[s]), static_cast<int32_t>(s));
  }
  // Runs after the positions and triangles are set, because RecalculateNormals works from them.
  // Normals from the file are stored as written, without being brought to unit length here.
  if (!normals.empty()) {
    std::vector<Vector3> channel(count);
    for (size_t v = 0; v < count; ++v) channel[v] = {normals[v * 3], normals[v * 3 + 1], normals[v * 3 + 2]};
    mesh->SetNormals(std::move(channel));
  } else if (!subMeshes.empty()) {
    mesh->RecalculateNormals();
  }
  return mesh;
}

void RegisterMeshLoader() {
  // The parsed document lasts until ReadMesh returns. ReadMesh sets no name, so the loader adds it
  // from the source's name.
  AssetLoaders::Register(Mesh::StaticType(), [](const AssetSource& source) -> Ref<Asset> {
    const std::string fileName = FileNameFor(source);
    Ref<Mesh> mesh = ReadMesh(ParseJson(source.bytes, fileName), fileName);
    mesh->SetName(AssetLoaders::NameOf(source.name));
    return mesh;
  });
}

}  // namespace quillon::engine
