#pragma once
/// A report for scene builders: broken level-of-detail groups, renderers of several materials, and a
/// census of the meshes in the scene with their sizes and uses.

#include <cstdint>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/mesh/Mesh.h"

namespace quillon {

/// One mesh under one object name in the census.
struct MeshInfoInScene {
  Ref<engine::Mesh> mesh;
  std::string meshName;
  std::string goName;
  int32_t vertCount = 0;
  int32_t trisCount = 0;
  int32_t sceneCount = 0;
};

/// Each enable counts the active scene afresh and writes "CheckScene.txt" into the current folder.
/// Main thread.
class CheckScene final : public Extends<CheckScene, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  bool checkLod = true;
  bool checkMaterial = true;
  bool checkMesh = true;
  OrderedMap<std::string, int32_t> lodDict;
  OrderedMap<std::string, int32_t> materialDict;
  std::vector<MeshInfoInScene> meshList;

  /// The report's lines, from the counts as they are.
  std::vector<std::string> ReportLines() const;

  void OnEnable() override;

 private:
  void Count(const Ref<engine::GameObject>& top);
};

}  // namespace quillon
