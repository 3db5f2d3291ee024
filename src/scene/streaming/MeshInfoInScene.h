#pragma once
/// One mesh of the scene mesh census.

#include <cstdint>
#include <string>

#include "platform/engine/render/mesh/Mesh.h"

namespace quillon {

/// Filled by its user. Main thread.
class MeshInfoInScene final : public Extends<MeshInfoInScene, Object> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Mesh> mesh;
  std::string meshName;
  /// The object that carries it.
  std::string goName;
  int32_t vertCount = 0;
  int32_t trisCount = 0;
  /// How often it was found.
  int32_t sceneCount = 0;
};

}  // namespace quillon
