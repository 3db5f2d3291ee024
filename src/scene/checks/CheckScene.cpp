/*
 * Surveys the active scene when the component is enabled and writes the findings as a text report.
 * OnEnable empties the three tallies, passes each active root object to Count, then writes out
 * what ReportLines builds from them. The tallies are the only link between counting and reporting.
 * The check flags gate the counting alone, so a switched-off check still leaves its heading in the
 * report, with no rows below it.
 */
#include "scene/checks/CheckScene.h"

#include <algorithm>
#include <fstream>

#include "base/Error.h"
#include "base/Text.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/mesh/MeshFilter.h"
#include "platform/engine/render/renderer/LODGroup.h"
#include "platform/engine/render/renderer/Renderer.h"
#include "platform/engine/scene/SceneManager.h"

namespace quillon {

const TypeInfo& CheckScene::StaticType() {
  static const TypeInfo type = ClassBuilder<CheckScene, engine::Behaviour>("Quillon.CheckScene")
                                   .Field("checkLod", &CheckScene::checkLod)
                                   .Field("checkMaterial", &CheckScene::checkMaterial)
                                   .Field("checkMesh", &CheckScene::checkMesh)
                                   .Build();
  return type;
}

void CheckScene::Count(const Ref<engine::GameObject>& top) {
  if (checkLod) {
    for (const auto& group : top->GetComponentsInChildren<engine::LODGroup>(false)) {
      for (const engine::LOD& lod : group->GetLODs()) {
        // A level is empty when none of its renderer references is set; a level with no renderer
        // slots counts too, since none_of is true for an empty range.
        bool empty =
            std::none_of(lod.renderers.begin(), lod.renderers.end(),
                         [](const Ref<engine::Renderer>& renderer) { return static_cast<bool>(renderer); });
        if (empty) {
          ++lodDict[group->GetGameObject()->Name()];
          // Stops at the first empty level, so a group with two empty levels adds 1, not 2.
          break;
        }
      }
    }
  }
  if (checkMaterial) {
    for (const auto& renderer : top->GetComponentsInChildren<engine::Renderer>(false)) {
      // Tallied by object name: two objects called "Tree" with 2 and 3 materials give "Tree" a
      // count of 2.
      if (renderer->SharedMaterials().size() > 1) ++materialDict[renderer->GetGameObject()->Name()];
    }
  }
  if (checkMesh) {
    for (const auto& filter : top->GetComponentsInChildren<engine::MeshFilter>(false)) {
      const std::string& name = filter->GetGameObject()->Name();
      const Ref<engine::Mesh>& mesh = filter->SharedMesh();
      if (!mesh) {
        engine::Debug::Log(name + " has no mesh");
        continue;
      }
      // A row is a mesh together with an object name. One mesh on three objects "A" and one object
      // "B" gives two rows, with scene counts 3 and 1.
      auto found = std::find_if(meshList.begin(), meshList.end(), [&](const MeshInfoInScene& info) {
        return info.mesh == mesh && info.goName == name;
      });
      if (found == meshList.end()) {
        int32_t indices = 0;
        // Sums over all submeshes before dividing: 300 and 150 indices give 450, reported as 150
        // triangles.
        for (int32_t s = 0; s < mesh->SubMeshCount(); ++s) indices += mesh->GetIndexCount(s);
        meshList.push_back({mesh, mesh->Name(), name, mesh->VertexCount(), indices / 3, 0});
        // push_back may reallocate and invalidate iterators, so the new row is located again from
        // the end.
        found = meshList.end() - 1;
      }
      ++found->sceneCount;
    }
    // Runs after each root object, largest vertex count first; the search above is linear and does
    // not depend on this order.
    std::stable_sort(
        meshList.begin(), meshList.end(),
        [](const MeshInfoInScene& a, const MeshInfoInScene& b) { return a.vertCount > b.vertCount; });
  }
}

std::vector<std::string> CheckScene::ReportLines() const {
  std::vector<std::string> lines{"下列物体的LOD设置有误："};
  for (const auto& [name, count] : lodDict)
    lines.push_back(Format("Object [{0}], Count in scene:[{1}]", name, count));
  lines.emplace_back();
  lines.emplace_back("下列物体拥有多个材质：");
  for (const auto& [name, count] : materialDict) {
    lines.push_back(Format("Object [{0}], Count in scene:[{1}]", name, count));
  }
  lines.emplace_back();
  lines.emplace_back("场景内Mesh信息：");
  for (const MeshInfoInScene& info : meshList) {
    // Placeholders go by argument position, so {4} prints goName first although it is passed last.
    lines.push_back(
        Format("Object [{4}], Mesh [{0}], vertex count:{1}, triangle count:{2}, Count in scene:{3}",
               info.meshName, info.vertCount, info.trisCount, info.sceneCount, info.goName));
  }
  return lines;
}

void CheckScene::OnEnable() {
  // Each run counts the scene afresh; a second run would otherwise report doubled counts.
  lodDict.clear();
  materialDict.clear();
  meshList.clear();
  for (const auto& top : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
    if (top->ActiveInHierarchy()) Count(top);
  }
  std::ofstream out("CheckScene.txt", std::ios::binary | std::ios::trunc);
  for (const std::string& line : ReportLines()) out << line << '\n';
  // A failed open leaves the stream in a failed state through the later writes, so it is noticed
  // here.
  if (!out) throw IOError("CheckScene.txt could not be written");
  engine::Debug::Log("Finish!!!");
}

}  // namespace quillon
