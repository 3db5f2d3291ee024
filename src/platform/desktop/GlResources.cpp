/*
 * Keeps device copies of engine meshes and textures in two maps keyed by the engine object's
 * address. Lookups compare a stored revision or update count with the object's current one and
 * upload again on a difference, while the engine's hooks can push an upload at other times. A weak
 * owner in each entry tells a live object from a new one at a reused address. Texture entries
 * either own their GL name or, when marked drawn, borrow it from a camera's picture, and that flag
 * decides who may delete it. BeginFrame has to run once a frame, since it advances the counter
 * that lets render textures refresh.
 */
#include "platform/desktop/GlResources.h"

#include <algorithm>

#include "platform/engine/render/frame/Graphics.h"

namespace quillon::desktop {

namespace {

using engine::Color32;

// Engine arrays go to the device as they lie in memory.
static_assert(sizeof(engine::Vector2) == 2 * sizeof(float) && sizeof(engine::Vector3) == 3 * sizeof(float));
static_assert(sizeof(engine::Color) == 4 * sizeof(float) && sizeof(engine::Matrix4x4) == 16 * sizeof(float));

template <class T>
GLuint ArrayBuffer(const std::vector<T>& data) {
  // The new buffer stays bound to GL_ARRAY_BUFFER on return, and the Attribute call that follows
  // relies on that. The caller owns the name.
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(),
               GL_STATIC_DRAW);
  return buffer;
}

void Attribute(GLuint location, GLint components, GLenum type, GLboolean normalised) {
  // Records the buffer now bound to GL_ARRAY_BUFFER into the bound vertex array, so it must
  // directly follow the matching ArrayBuffer. Stride 0 means tightly packed elements.
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, components, type, normalised, 0, nullptr);
}

// A mipmap filter on a texture without a full mip chain makes it incomplete, and it would sample
// as black, hence the flag. Point reads the base level even when mipmaps exist.
GLint FilterOf(engine::FilterMode mode, bool mipmaps) {
  switch (mode) {
    case engine::FilterMode::Point:
      return GL_NEAREST;
    case engine::FilterMode::Trilinear:
      return mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    case engine::FilterMode::Bilinear:
      break;
  }
  return mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
}

GLint WrapOf(engine::TextureWrapMode mode) {
  switch (mode) {
    case engine::TextureWrapMode::Clamp:
      return GL_CLAMP_TO_EDGE;
    case engine::TextureWrapMode::Mirror:
    case engine::TextureWrapMode::MirrorOnce:
      return GL_MIRRORED_REPEAT;
    case engine::TextureWrapMode::Repeat:
      break;
  }
  return GL_REPEAT;
}

void SetSampling(const engine::Texture& texture, bool mipmaps) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, FilterOf(texture.filterMode, mipmaps));
  // Magnification has no mipmap filters, so Bilinear and Trilinear both become GL_LINEAR here.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                  texture.filterMode == engine::FilterMode::Point ? GL_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(texture.wrapMode));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(texture.wrapMode));
}

}  // namespace

GlResources::GlResources() {
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenBuffers(1, &instances_);
  // Sized for the largest instanced draw from the start, so that a plain draw's instance attribute, which
  // every mesh's array binds, always reads inside the buffer.
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  // Passing null reserves the storage without filling it.
  glBufferData(GL_ARRAY_BUFFER, sizeof(engine::Matrix4x4) * engine::Graphics::kMaxInstances, nullptr,
               GL_STREAM_DRAW);
  // The hooks capture this object's address, so they must not outlive it; the destructor clears
  // them before it frees anything.
  engine::Mesh::SetDeviceUpload([this](const engine::Mesh& mesh) { Upload(mesh); });
  engine::Texture2D::SetDeviceUpload([this](const engine::Texture2D& texture) { Upload(texture); });
}

GlResources::~GlResources() {
  engine::Mesh::SetDeviceUpload(nullptr);
  engine::Texture2D::SetDeviceUpload(nullptr);
  for (auto& [key, entry] : meshes_) Free(entry.mesh);
  for (auto& [key, entry] : textures_) {
    if (!entry.drawn) glDeleteTextures(1, &entry.name);
  }
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &instances_);
}

void GlResources::Free(GlMesh& mesh) {
  // Deleting name 0 is ignored by GL, so an entry that was never filled can be freed too. The
  // reset puts vertexArray back to 0, which Upload reads as nothing to free, and clears the flags
  // and sub-mesh ranges that Upload would otherwise add to.
  glDeleteVertexArrays(1, &mesh.vertexArray);
  glDeleteBuffers(static_cast<GLsizei>(mesh.buffers.size()), mesh.buffers.data());
  mesh = GlMesh();
}

void GlResources::Upload(const engine::Mesh& mesh) {
  MeshEntry& entry = meshes_[&mesh];
  if (entry.mesh.vertexArray != 0) Free(entry.mesh);
  // The owner is held weakly, so the cache doesn't keep the mesh alive. The const_cast is only
  // needed to make the reference.
  entry.owner = RefTo(const_cast<engine::Mesh*>(&mesh));
  entry.revision = mesh.Revision();
  GlMesh& gl = entry.mesh;
  glGenVertexArrays(1, &gl.vertexArray);
  glBindVertexArray(gl.vertexArray);
  const auto count = static_cast<size_t>(mesh.VertexCount());

  gl.buffers.push_back(ArrayBuffer(mesh.Vertices()));
  Attribute(kPosition, 3, GL_FLOAT, GL_FALSE);
  // An optional stream is used only when it has exactly one element per vertex; a shorter one
  // would let the device read past its buffer.
  if (mesh.Normals().size() == count && count > 0) {
    gl.buffers.push_back(ArrayBuffer(mesh.Normals()));
    Attribute(kNormal, 3, GL_FLOAT, GL_FALSE);
    gl.hasNormals = true;
  }
  if (mesh.Colors().size() == count && count > 0) {
    gl.buffers.push_back(ArrayBuffer(mesh.Colors()));
    Attribute(kColor, 4, GL_FLOAT, GL_FALSE);
    gl.hasColors = true;
  } else {
    // Without an array the shader reads the attribute's current value, whose GL default is black,
    // so it is set to white. This value belongs to the context, not to the vertex array.
    glVertexAttrib4f(kColor, 1, 1, 1, 1);
  }
  if (mesh.GetUVs(0).size() == count && count > 0) {
    gl.buffers.push_back(ArrayBuffer(mesh.GetUVs(0)));
    Attribute(kUv, 2, GL_FLOAT, GL_FALSE);
  }
  const std::vector<engine::BoneWeight>& weights = mesh.BoneWeights();
  // Skinning needs bind poses as well as one weight entry per vertex; otherwise the mesh stays
  // unskinned.
  if (weights.size() == count && count > 0 && !mesh.Bindposes().empty()) {
    std::vector<float> indices, amounts;
    indices.reserve(count * 4);
    amounts.reserve(count * 4);
    for (const engine::BoneWeight& weight : weights) {
      // Bone indices travel as floats because glVertexAttribPointer feeds float inputs; small
      // whole numbers stay exact.
      indices.insert(indices.end(),
                     {static_cast<float>(weight.boneIndex0), static_cast<float>(weight.boneIndex1),
                      static_cast<float>(weight.boneIndex2), static_cast<float>(weight.boneIndex3)});
      amounts.insert(amounts.end(), {weight.weight0, weight.weight1, weight.weight2, weight.weight3});
    }
    gl.buffers.push_back(ArrayBuffer(indices));
    Attribute(kBoneIndices, 4, GL_FLOAT, GL_FALSE);
    gl.buffers.push_back(ArrayBuffer(amounts));
    Attribute(kBoneWeights, 4, GL_FLOAT, GL_FALSE);
    gl.skinned = true;
    gl.bindposes = mesh.Bindposes();
  }

  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  // A matrix attribute takes four consecutive locations, one per column. With a 64-byte stride,
  // the columns start at bytes 0, 16, 32 and 48. The divisor of 1 advances the matrix once per
  // instance instead of once per vertex.
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(kInstanceMatrix + column);
    glVertexAttribPointer(kInstanceMatrix + column, 4, GL_FLOAT, GL_FALSE, sizeof(float) * 16,
                          reinterpret_cast<const void*>(sizeof(float) * 4 * column));
    glVertexAttribDivisor(kInstanceMatrix + column, 1);
  }

  std::vector<uint32_t> indices;
  for (int32_t sub = 0; sub < mesh.SubMeshCount(); ++sub) {
    const std::vector<uint32_t>& part = mesh.GetTriangles(sub);
    // The range is taken before the part is appended, so its start is the count so far. Sub-meshes
    // of 6 and 3 indices give (0, 6) and (6, 3), counted in indices, not bytes.
    gl.subMeshes.emplace_back(static_cast<GLsizei>(indices.size()), static_cast<GLsizei>(part.size()));
    indices.insert(indices.end(), part.begin(), part.end());
  }
  GLuint elements = 0;
  glGenBuffers(1, &elements);
  // The element buffer binding is part of the vertex array's state, so it must happen while that
  // array is bound. Unbinding the array at the end keeps later element buffer binds from changing
  // this mesh.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elements);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  gl.buffers.push_back(elements);
  glBindVertexArray(0);
}

const GlMesh* GlResources::MeshFor(const engine::Mesh& mesh) {
  auto found = meshes_.find(&mesh);
  if (found != meshes_.end() && found->second.owner.Lock().Get() != &mesh) {  // a new mesh at an old address
    Free(found->second.mesh);
    meshes_.erase(found);
    found = meshes_.end();
  }
  if (found != meshes_.end() && found->second.revision == mesh.Revision()) return &found->second.mesh;
  // With no readable data there is nothing to upload, so an outdated copy is still preferred to
  // none.
  if (!mesh.IsReadable()) return found != meshes_.end() ? &found->second.mesh : nullptr;
  Upload(mesh);
  // Map entries don't move when the table grows, so the pointer holds until this entry is erased.
  return &meshes_[&mesh].mesh;
}

void GlResources::Upload(const engine::Texture2D& texture) {
  TextureEntry& entry = textures_[&texture];
  // A drawn name belongs to the renderer, so uploading into it would overwrite a camera's picture;
  // a fresh name is made instead. An owned name is reused, and its storage replaced.
  if (entry.name == 0 || entry.drawn) glGenTextures(1, &entry.name);
  entry.drawn = false;
  entry.owner = Ref<engine::Texture>(RefTo(const_cast<engine::Texture2D*>(&texture)));
  entry.version = texture.updateCount();
  const std::vector<Color32> texels = texture.GetPixels32();
  glBindTexture(GL_TEXTURE_2D, entry.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texels.data());
  const bool mipmaps = texture.mipmapCount() > 1;
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  SetSampling(texture, mipmaps);
}

GLuint GlResources::TextureFor(const engine::Texture* texture) {
  if (texture == nullptr || !texture->IsAlive()) return white_;
  auto found = textures_.find(texture);
  // The address now belongs to another texture, so the old entry must go before its version could
  // be mistaken for a match.
  if (found != textures_.end() && found->second.owner.Lock().Get() != texture) {
    if (!found->second.drawn) glDeleteTextures(1, &found->second.name);
    textures_.erase(found);
    found = textures_.end();
  }
  if (const auto* image = dynamic_cast<const engine::Texture2D*>(texture)) {
    if (found != textures_.end() && !found->second.drawn && found->second.version == image->updateCount()) {
      return found->second.name;
    }
    if (!image->isReadable()) return found != textures_.end() ? found->second.name : white_;
    Upload(*image);
    return textures_[texture].name;
  }
  const auto* target = dynamic_cast<const engine::RenderTexture*>(texture);
  if (target == nullptr) return white_;
  // A camera's picture wins over the pixels. Otherwise the copy made earlier in this frame is good
  // enough, so pixel changes later in the same frame show up only after the next BeginFrame.
  if (found != textures_.end() && (found->second.drawn || found->second.version == frame_)) {
    return found->second.name;
  }
  TextureEntry& entry = textures_[texture];
  if (entry.name == 0) glGenTextures(1, &entry.name);
  entry.owner = RefTo(const_cast<engine::Texture*>(texture));
  entry.version = frame_;
  const std::span<const engine::Color> pixels = target->Pixels();
  scratch_.resize(pixels.size());
  std::transform(pixels.begin(), pixels.end(), scratch_.begin(), [](engine::Color c) { return Color32(c); });
  glBindTexture(GL_TEXTURE_2D, entry.name);
  // A render texture without pixels gets a single transparent texel, so the name still refers to a
  // complete texture.
  if (scratch_.empty()) {
    const uint8_t clear[4] = {0, 0, 0, 0};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target->width(), target->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 scratch_.data());
  }
  SetSampling(*target, false);
  return entry.name;
}

void GlResources::SetDrawnTexture(const engine::RenderTexture& texture, GLuint name) {
  TextureEntry& entry = textures_[&texture];
  // The name from an earlier pixel upload is owned here and would leak once overwritten; a drawn
  // one is left to the renderer.
  if (entry.name != 0 && !entry.drawn) glDeleteTextures(1, &entry.name);
  entry.owner = Ref<engine::Texture>(RefTo(const_cast<engine::RenderTexture*>(&texture)));
  entry.name = name;
  entry.drawn = true;
}

void GlResources::BeginFrame() {
  ++frame_;
  // Keys are collected first because erasing inside the range loop would invalidate its iterator.
  // They may point to destroyed objects, so they serve only for lookup and are never dereferenced.
  gone_.clear();
  for (auto& [key, entry] : meshes_) {
    if (entry.owner.Expired()) gone_.push_back(key);
  }
  for (const void* key : gone_) {
    auto found = meshes_.find(static_cast<const engine::Mesh*>(key));
    Free(found->second.mesh);
    meshes_.erase(found);
  }
  gone_.clear();
  for (auto& [key, entry] : textures_) {
    // Drawn entries are dropped even when their texture lives, so a render texture reads from its
    // pixels again until a camera's picture is set for it in the new frame.
    if (entry.owner.Expired() || entry.drawn) gone_.push_back(key);
  }
  for (const void* key : gone_) {
    auto found = textures_.find(static_cast<const engine::Texture*>(key));
    if (!found->second.drawn) glDeleteTextures(1, &found->second.name);
    textures_.erase(found);
  }
}

}  // namespace quillon::desktop
