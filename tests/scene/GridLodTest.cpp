/*
 * Checks how scene objects are sorted into level-of-detail trees, both from a JSON record and from
 * a distance set on a single object. The fixture writes a scene file, registers the component
 * types and loads the scene; tests then feed records to the grid manager and look at the
 * components, trees and saved JSON that result. Removals show only after a Step, so the tests take
 * one before they check for them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SceneTestSupport.h"
#include "base/Files.h"
#include "data/json/JsonData.h"
#include "platform/engine/CoreTypes.h"
#include "platform/engine/scene/ContentTypes.h"
#include "platform/engine/scene/SceneManager.h"
#include "runtime/root/GameRuntime.h"
#include "scene/SceneTypes.h"
#include "scene/streaming/DistanceLOD.h"
#include "scene/streaming/GridLodManager.h"
#include "scene/streaming/SceneMgr.h"
#include "scene/streaming/SceneObject.h"

namespace quillon {
namespace {

using engine::Vector3;

class GridLod : public testing::StreamedSceneTest {
 protected:
  GridLod() {
    // The folder has a fixed name, so leftovers of an interrupted run are cleared before the scene
    // is written.
    folder_ = std::filesystem::temp_directory_path() / "quillon-gridlod-scenes";
    std::filesystem::remove_all(folder_);
    WriteFileAtomic(folder_ / "Field.json", R"({"objects": [{"name": "Field", "children": [
        {"name": "trees"}, {"name": "grass"},
        {"name": "beacon", "components": [{"type": "Quillon.DistanceLOD", "fields": {"visibleDistance": 61}}]}]}]})");
    // The types must be known before the scene is loaded, since its JSON names
    // Quillon.DistanceLOD. The folder and the list of scenes are set before the load as well.
    engine::RegisterCoreTypes();
    engine::RegisterContentTypes();
    RegisterSceneTypes();
    engine::SceneManager::SetSceneFolders({folder_});
    engine::SceneManager::SetBuildScenes({"Field"});
    engine::SceneManager::LoadSceneNow("Field");
    engine::GameObject::Create("Quillon")->AddComponent<GameRuntime>();
  }
  ~GridLod() override { std::filesystem::remove_all(folder_); }

  static Ref<JsonData> Parse(std::string_view text) { return JsonData::LoadFromText(text); }

  std::filesystem::path folder_;
};

TEST_F(GridLod, ListedParentsStreamTheirChildrenWhateverTheSwitch) {
  const Ref<engine::Transform> trees = engine::GameObject::Find("Field/trees")->GetTransform();
  const Ref<engine::MeshRenderer> oak = AddProp("oak", Vector3(3, 0, 3), trees);
  // Oak and sign differ in this tag alone, which the record's tag_name lists; that decides which
  // of them becomes a scene object.
  oak->GetGameObject()->SetTag("Tree");
  const Ref<engine::MeshRenderer> sign = AddProp("sign", Vector3(4, 0, 3), trees);
  const Ref<engine::Transform> grass = engine::GameObject::Find("Field/grass")->GetTransform();
  AddProp("tuft", Vector3(5, 0, 3), grass);

  const Ref<GridLodManager> manager = GridLodManager::Attach();
  // Attaching again returns the manager that already exists, not a second one.
  EXPECT_EQ(GridLodManager::Attach(), manager);
  // The switch is off, yet the lists are worked through all the same; it only sets whether the
  // component is enabled.
  manager->LoadFromData(Parse(R"({"enable_gridlod": false, "lod_list": ["trees", "missing", 7],
      "vegetation_list": ["grass"], "tag_name": "Tree,Rock"})"));
  EXPECT_FALSE(manager->Enabled());
  // The record keeps what was listed, including the name that wasn't found, and the number 7 turns
  // into an empty string.
  EXPECT_EQ(manager->gridInfo->lodParents, (std::vector<std::string>{"trees", "missing", ""}));
  EXPECT_EQ(log.Count(engine::LogType::Error, "LodObjects:没有找到物体->missing"), 1);
  // Only tagged children below the level-of-detail parent become scene objects of their own.
  ASSERT_TRUE(oak->GetComponent<SceneObject>());
  EXPECT_EQ(oak->GetComponent<SceneObject>()->lodExpressType, SceneLODExpressType::Dissolve);
  EXPECT_FALSE(sign->GetComponent<SceneObject>());
  // The vegetation's children became matrices and go.
  Step();
  EXPECT_EQ(grass->ChildCount(), 0);
  // The tuft's place leads to the tree node that now holds it as one instance, so its drawing data
  // outlived the removed object.
  EXPECT_EQ(
      SceneMgr::instance()->trees[0]->QueryNode(Vector3(5, 0, 3), false)->instancingGroup()->GetUnitCount(),
      1);

  // A second load replaces the record and registers nothing more.
  manager->LoadFromData(Parse(R"({"enable_gridlod": true, "lod_list": ["trees", "trees", "", "grass"]})"));
  EXPECT_TRUE(manager->Enabled());
  const Ref<JsonData> saved = MakeRef<JsonData>(JsonType::Object);
  manager->SaveToData(saved);
  // The repeated "trees" and the empty name are gone from the saved list, and the order is kept.
  // Lists missing from the input are written as empty instead of being left out.
  EXPECT_EQ(saved->ToJson(),
            R"({"enable_gridlod":true,"lod_list":["trees","grass"],"vegetation_list":[],"tag_name":""})");
  GridLodManager::Release();
  Step();
  // The reference is still held here, but it tests false once the object behind it has been
  // destroyed.
  EXPECT_FALSE(manager);
}

// Nothing was loaded, so the saved record shows the defaults: switched on, with empty lists and no
// tag name.
TEST_F(GridLod, SavingWithoutARecordWritesEmptyLists) {
  const Ref<GridLodManager> manager = GridLodManager::Attach();
  const Ref<JsonData> saved = MakeRef<JsonData>(JsonType::Object);
  manager->SaveToData(saved);
  EXPECT_EQ(saved->ToJson(), R"({"enable_gridlod":true,"lod_list":[],"vegetation_list":[],"tag_name":""})");
}

TEST_F(GridLod, DistanceChoosesTheTree) {
  // Authored in the scene: the distance is in place before the component's creation.
  const Ref<SceneObject> authored = engine::GameObject::Find("Field/beacon")->GetComponent<SceneObject>();
  ASSERT_TRUE(authored);
  // The beacon's 61 was read from the file. A component created before its fields were filled in
  // would have chosen by the default distance instead.
  EXPECT_EQ(authored->lodLevel, SceneLODLevel::High);
  const struct {
    float distance;
    SceneLODLevel level;
  } cases[] = {{10, SceneLODLevel::Low},
               {30, SceneLODLevel::Low},
               {60, SceneLODLevel::Middle},
               {61, SceneLODLevel::High}};
  for (const auto& c : cases) {
    const Ref<DistanceLOD> lod = MakeRef<DistanceLOD>();
    // The distance is set before attaching, because the level is chosen when the component is
    // created; a later change would miss it.
    lod->visibleDistance = c.distance;
    engine::GameObject::Create("lod")->AttachComponent(lod);
    const Ref<SceneObject> object = lod->GetComponent<SceneObject>();
    ASSERT_TRUE(object);
    EXPECT_EQ(object->lodLevel, c.level) << c.distance;
    EXPECT_EQ(object->lodExpressType, SceneLODExpressType::HideNode);
  }
}

}  // namespace
}  // namespace quillon
