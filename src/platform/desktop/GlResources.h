#pragma once
/// The device copies of meshes and textures that the renderer draws with. Private to the desktop layer.

#include <GLES3/gl3.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/math/Color32.h"

#include "base/Ref.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/render/mesh/Mesh.h"
#include "platform/engine/render/texture/RenderTexture.h"

namespace quillon::desktop {

/// Vertex attribute locations that every mesh program uses.
enum MeshAttribute : GLuint {
  kPosition = 0,
  kNormal = 1,
  kColor = 2,
  kUv = 3,
  kBoneIndices = 4,
  kBoneWeights = 5,
  kInstanceMatrix = 6,  ///< four columns, 6 to 9
};

/// A mesh on the device: one vertex array, each sub-mesh a range of one 32-bit index buffer.
struct GlMesh {
  GLuint vertexArray = 0;
  std::vector<GLuint> buffers;
  std::vector<std::pair<GLsizei, GLsizei>> subMeshes;  ///< first index and count
  bool hasNormals = false;
  bool hasColors = false;
  bool skinned = false;
  std::vector<engine::Matrix4x4> bindposes;  ///< kept here, since a mesh may drop its own
};

/// Copies are made when first drawn and again whenever the engine object changed (its revision or update
/// count); the engine's upload hooks hand over meshes and textures that drop their CPU data. Entries of
/// objects that are gone are freed at each frame's start. Needs the renderer's context current. Main
/// thread.
class GlResources {
 public:
  GlResources();
  GlResources(const GlResources&) = delete;
  GlResources& operator=(const GlResources&) = delete;
  ~GlResources();

  /// The device copy, or null when the mesh never had readable data while this cache ran.
  const GlMesh* MeshFor(const engine::Mesh& mesh);
  /// The device texture for a 2D texture or a render texture; a 1×1 white texture for anything else.
  GLuint TextureFor(const engine::Texture* texture);
  GLuint White() const { return white_; }
  /// A render texture that a camera drew into this frame reads from that picture, not from its pixels.
  void SetDrawnTexture(const engine::RenderTexture& texture, GLuint name);
  /// The buffer that instanced draws stream their matrices through; bound to every mesh's array.
  GLuint InstanceBuffer() const { return instances_; }

  /// Frees what belongs to objects that are gone, and forgets last frame's camera pictures.
  void BeginFrame();

 private:
  struct MeshEntry {
    WeakRef<engine::Mesh> owner;
    uint64_t revision = 0;
    GlMesh mesh;
  };
  struct TextureEntry {
    WeakRef<engine::Texture> owner;
    uint32_t version = 0;
    GLuint name = 0;
    bool drawn = false;  // a camera's picture, owned by the renderer
  };

  void Upload(const engine::Mesh& mesh);
  void Upload(const engine::Texture2D& texture);
  static void Free(GlMesh& mesh);

  std::unordered_map<const engine::Mesh*, MeshEntry> meshes_;
  std::unordered_map<const engine::Texture*, TextureEntry> textures_;
  std::vector<const void*> gone_;
  std::vector<engine::Color32> scratch_;
  uint32_t frame_ = 1;  // render textures upload their pixels at most once a frame
  GLuint white_ = 0;
  GLuint instances_ = 0;
};

}  // namespace quillon::desktop
