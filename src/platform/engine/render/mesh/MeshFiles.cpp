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
  const JsonValue* value = document.Find(key);
  if (value == nullptr) return {};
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

void CheckCount(size_t numbers, size_t width, size_t vertexCount, std::string_view key,
                std::string_view fileName) {
  if (numbers != 0 && numbers / width != vertexCount) {
    ThrowFieldError(fileName, key, "expected one entry for each of the " + ToText(vertexCount) + " vertices");
  }
}

std::vector<uint32_t> Indices(const JsonValue& value, std::string_view path, size_t vertexCount,
                              std::string_view fileName) {
  if (!value.IsArray() || value.Size() % 3 != 0) {
    ThrowFieldError(fileName, path, "expected vertex indices, three a triangle");
  }
  std::vector<uint32_t> indices;
  indices.reserve(value.Size());
  for (size_t i = 0; i < value.Size(); ++i) {
    const JsonValue& index = value.AsArray()[i];
    if (!index.IsIntegral() || index.AsInt64() < 0 || static_cast<uint64_t>(index.AsInt64()) >= vertexCount) {
      ThrowFieldError(fileName, std::string(path) + "[" + ToText(i) + "]",
                      "expected a vertex index below " + ToText(vertexCount));
    }
    indices.push_back(static_cast<uint32_t>(index.AsInt64()));
  }
  return indices;
}

std::string FileNameFor(const AssetSource& source) {
  return (source.bundle ? source.bundle->Name() + ":" : std::string()) + std::string(source.name);
}

}  // namespace

Ref<Mesh> ReadMesh(const JsonValue& document, std::string_view fileName) {
  if (!document.IsObject()) ThrowFieldError(fileName, "", "expected an object");
  if (document.Find("vertices") == nullptr) ThrowFieldError(fileName, "", "a mesh needs \"vertices\"");
  const std::vector<float> positions = Channel(document, "vertices", 3, fileName);
  const size_t count = positions.size() / 3;
  const std::vector<float> normals = Channel(document, "normals", 3, fileName);
  const std::vector<float> colors = Channel(document, "colors", 4, fileName);
  const std::vector<float> uvs = Channel(document, "uv", 2, fileName);
  CheckCount(normals.size(), 3, count, "normals", fileName);
  CheckCount(colors.size(), 4, count, "colors", fileName);
  CheckCount(uvs.size(), 2, count, "uv", fileName);

  std::vector<std::vector<uint32_t>> subMeshes;
  if (const JsonValue* triangles = document.Find("triangles")) {
    subMeshes.push_back(Indices(*triangles, "triangles", count, fileName));
  } else if (const JsonValue* lists = document.Find("submeshes")) {
    if (!lists->IsArray()) ThrowFieldError(fileName, "submeshes", "expected a list of triangle lists");
    for (size_t i = 0; i < lists->Size(); ++i) {
      subMeshes.push_back(Indices(lists->AsArray()[i], "submeshes[" + ToText(i) + "]", count, fileName));
    }
  }

  auto mesh = MakeRef<Mesh>();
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
  for (size_t s = 0; s < subMeshes.size(); ++s) {
    mesh->SetTriangles(std::move(subMeshes[s]), static_cast<int32_t>(s));
  }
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
  AssetLoaders::Register(Mesh::StaticType(), [](const AssetSource& source) -> Ref<Asset> {
    const std::string fileName = FileNameFor(source);
    Ref<Mesh> mesh = ReadMesh(ParseJson(source.bytes, fileName), fileName);
    mesh->SetName(AssetLoaders::NameOf(source.name));
    return mesh;
  });
}

}  // namespace quillon::engine
