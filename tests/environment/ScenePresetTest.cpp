/*
 * Drives the scene presets through their singleton manager, where nodes blend parts of the scene
 * and named presets hold caches looked up by node id. Data passes from the scene into the nodes'
 * current caches with ReadFromScene, from there into a preset with Snapshot, and back to the scene
 * through SetCurrentEffect, ApplyToScene or a fade stepped by Lerp and Update. Results are read
 * from the global RenderSettings and from real scene objects, so the values set by the base
 * fixture matter. The manager outlives a test body, which is why the fixture drops it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/Error.h"
#include "environment/caches/CacheKinds.h"
#include "environment/presets/SceneEffectManager.h"
#include "environment/presets/SceneEffectNodeKinds.h"
#include "environment/support/ProcessTest.h"
#include "platform/engine/json/JsonReader.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/render/settings/RenderSettings.h"

namespace quillon {
namespace {

using engine::RenderSettings;

/// Clears the presets when its object is switched off, as a script's hook may.
class ClearPresetsOnDisable final : public Extends<ClearPresetsOnDisable, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type =
        ClassBuilder<ClearPresetsOnDisable, engine::Behaviour>("Tests.ClearPresetsOnDisable").Build();
    return type;
  }
  // Runs inside the call that switches the object off, so the manager's node list is emptied while
  // a walk over it is still on the stack.
  void OnDisable() override { SceneEffectManager::Instance()->Clear(); }
};

class ScenePresets : public testing::ProcessTest {
 protected:
  // Dropping the singleton keeps the nodes and presets of one test out of the next. A derived
  // destructor runs before its base's, so the presets go while the environment manager still
  // exists.
  ~ScenePresets() override { SceneEffectManager::ClearInstance(); }

  /// A fog node blending the fog's end distance from 0 to 100, so the distance reads as the factor.
  static Ref<SceneEffectFog> FogNode(float relativeStart, float duration) {
    auto node = MakeRef<SceneEffectFog>();
    node->relativeStartTime = relativeStart;
    node->durationTime = duration;
    node->Init();
    auto from = MakeRef<CacheFogData>(), to = MakeRef<CacheFogData>();
    to->fogEndDistance = 100;
    node->SetBeginCache(from);
    node->SetEndCache(to);
    return node;
  }
};

TEST_F(ScenePresets, EachNodeBlendsInItsOwnWindowOfTheWholeBlend) {
  struct Case {
    float relativeStart, duration, current, total, factor;
  };
  // The window opens at relativeStart * total, and a duration of 0 lasts to the end of the blend:
  // {0.5, 0, 7.5, 10} opens at 5, runs for 5 and gives (7.5 - 5) / 5 = 0.5. A duration of 20 in a
  // total of 10 is cut to 10, so time 5 gives 0.5 and not 0.25. An empty window, from a relative
  // start of 1 or a total of 0, counts as finished even at time 0.
  const Case cases[] = {
      {0.5f, 0, 5, 10, 0},    {0.5f, 0, 7.5f, 10, 0.5f}, {0.5f, 0, 10, 10, 1}, {0.5f, 0, 12, 10, 1},
      {0.5f, 2, 6, 10, 0.5f}, {0.5f, 2, 7, 10, 1},       {0, 20, 5, 10, 0.5f}, {1, 0, 0, 10, 1},
      {0, 0, 0, 0, 1},        {0.2f, 0, 0, 10, 0},
  };
  for (const Case& c : cases) {
    // A fresh node per case carries no state over from the case before.
    FogNode(c.relativeStart, c.duration)->Update(c.current, c.total);
    EXPECT_FLOAT_EQ(RenderSettings::Current().fogEndDistance, 100 * c.factor)
        << "start " << c.relativeStart << ", duration " << c.duration << ", at " << c.current << " of "
        << c.total;
  }
  const Ref<SceneEffectFog> open = FogNode(0, 0);
  open->SetEndCache(nullptr);
  // 42 is neither end of the blend, so an unchanged value shows that Lerp wrote nothing.
  RenderSettings::Current().fogEndDistance = 42;
  open->Lerp(1);
  EXPECT_EQ(RenderSettings::Current().fogEndDistance, 42) << "no end, no blend";
}

TEST_F(ScenePresets, NodesArePersistedWithTheirKindsDefaultsAndNumbering) {
  const Ref<SceneEffectManager> presets = SceneEffectManager::Instance();
  // Nodes without an id take the next numbers after idCounter in file order, 8, 9 and 10, and the
  // explicit 3 uses up none of them. The last entry names a type that is no node kind, so it is
  // logged and skipped, leaving four nodes of five entries.
  presets->LoadFromValue(engine::ParseJson(R"({"idCounter": 7, "nodes": [
      {"className": "Quillon.Enviroment.SceneEffectObjectActive"},
      {"className": "Quillon.Enviroment.SceneEffectSkybox", "id": 3},
      {"className": "Quillon.Enviroment.SceneEffectLight"},
      {"className": "Quillon.Enviroment.SceneEffectNode", "transformPath": null},
      {"className": "Quillon.GameRuntime"}]})"));
  ASSERT_EQ(presets->envNodes.size(), 4u);
  EXPECT_EQ(log.Count(engine::LogType::Error, "[SceneEffect]Failed find type: Quillon.GameRuntime"), 1);
  std::vector<int32_t> ids;
  for (const auto& node : presets->envNodes) ids.push_back(node->id());
  EXPECT_EQ(ids, (std::vector<int32_t>{8, 3, 9, 10}));
  // The file gives no durations, so these are the kinds' own defaults: 0.1 for the object switch
  // and 1 for the skybox.
  EXPECT_FLOAT_EQ(presets->envNodes[0]->durationTime, 0.1f);
  EXPECT_FLOAT_EQ(presets->envNodes[1]->durationTime, 1);
  EXPECT_EQ(presets->FindNodeByType<SceneEffectLight>()->flag, 255);
  // A lookup by the base type also matches derived kinds and gives the first one in list order.
  EXPECT_EQ(presets->FindNodeByType(SceneEffectNode::StaticType()), presets->envNodes[0]);

  auto lone = MakeRef<SceneEffectAmbient>();
  // Index 0 puts the node in front of the loaded ones, and the numbering goes on from 10.
  presets->AddNode(lone, 0);
  EXPECT_EQ(presets->envNodes.front(), lone);
  EXPECT_EQ(lone->id(), 11);

  const Ref<SceneEffectObjectActive> active = presets->FindNodeByType<SceneEffectObjectActive>();
  active->SetResourceObject(sceneRoot);
  EXPECT_EQ(presets->FindNodeByResource(sceneRoot), active);
  // A null object clears the stored path, so the optional has no value rather than an empty
  // string.
  active->SetResourceObject(nullptr);
  EXPECT_FALSE(active->transformPath.has_value());
  // The sun is a light component, while this node kind takes a game object.
  EXPECT_THROW(active->SetResourceObject(sun), InvalidCastError);

  const Ref<SceneEffectData> day = presets->CreateEffectData("Day");
  // A name already in use gives back the same preset with a warning, not a second one.
  EXPECT_EQ(presets->CreateEffectData("Day"), day);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "[SceneEffectData]效果名称已经存在: Day"), 1);
}

TEST_F(ScenePresets, ASnapshotOverwritesInPlaceAndSwitchingNeverChangesThePreset) {
  const Ref<SceneEffectManager> presets = SceneEffectManager::Instance();
  const Ref<SceneEffectFog> fog = FogNode(0, 0);
  presets->AddNode(fog, -1);
  const Ref<SceneEffectData> dusk = presets->CreateEffectData("Dusk");
  presets->Snapshot(dusk);
  // This is the preset's own cache object and not a copy, which the identity check after the
  // second snapshot relies on.
  const Ref<CacheEnviromentDataBase> held = dusk->Get(fog->id());
  ASSERT_TRUE(held);
  fog->SetBeginCache(held);
  RenderSettings::Current().fogEndDistance = 75;
  // ReadFromScene has to come before Snapshot: the snapshot takes what the nodes' current caches
  // hold, not the scene itself, so the 75 must reach those caches first.
  presets->ReadFromScene();
  presets->Snapshot(dusk);
  EXPECT_EQ(dusk->Get(fog->id()), held);
  EXPECT_EQ(held.As<CacheFogData>()->fogEndDistance, 75) << "the begin cache sees the new value at once";

  presets->SetCurrentEffect("Dusk");
  presets->FadeToEffect("Dusk");
  presets->Lerp(1);
  // Writing to the node's working cache after the switch shows that it is separate from the
  // preset, which keeps its 75.
  fog->GetCurrentCache().As<CacheFogData>()->fogEndDistance = 5;
  EXPECT_EQ(held.As<CacheFogData>()->fogEndDistance, 75);

  presets->RemoveEffectData("Dusk");
  presets->Lerp(0.5f);  // the fade still holds the removed preset's cache
  // Both ends are 75, so halfway is 75 too; a fade beginning at the 5 written above would give 40.
  EXPECT_EQ(RenderSettings::Current().fogEndDistance, 75);
}

TEST_F(ScenePresets, ASceneEffectCacheRecordsAndRestoresThePresetsBeingBlended) {
  const Ref<SceneEffectManager> presets = SceneEffectManager::Instance();
  const Ref<SceneEffectFog> fog = FogNode(0, 0);
  presets->AddNode(fog, -1);
  presets->Snapshot(presets->CreateEffectData("Dawn"));
  presets->Snapshot(presets->CreateEffectData("Noon"));
  presets->SetLerpBegin("Dawn");
  presets->SetLerpEnd("Noon");
  CacheSceneEffectData blend;
  blend.Record();
  EXPECT_EQ(blend.beginEffect, "Dawn");
  EXPECT_EQ(blend.endEffect, "Noon");
  // Swapping the names makes Restore visible: putting back what was just recorded would pass even
  // if it did nothing.
  std::swap(blend.beginEffect, blend.endEffect);
  blend.Restore();
  EXPECT_EQ(presets->beginEffect(), "Noon");
  EXPECT_EQ(presets->endEffect(), "Dawn");
  // The nodes point at the presets' own caches, so identity is compared here and not value.
  EXPECT_EQ(fog->beginCache(), presets->FindEffectData("Noon")->Get(fog->id()));
  EXPECT_EQ(fog->endCache(), presets->FindEffectData("Dawn")->Get(fog->id()));
}

TEST_F(ScenePresets, AHookThatClearsThePresetsWhileTheyApplyLeavesNothingDangling) {
  const Ref<engine::GameObject> banner = engine::GameObject::Create("Banner");
  banner->GetTransform()->SetParent(sceneRoot->GetTransform(), false);
  banner->AddComponent<ClearPresetsOnDisable>();
  const Ref<SceneEffectManager> presets = SceneEffectManager::Instance();
  const std::string file = R"({"nodes": [
      {"id": 1, "className": "Quillon.Enviroment.SceneEffectObjectActive", "transformPath": "Banner"},
      {"id": 2, "className": "Quillon.Enviroment.SceneEffectFog"}],
    "effects": {"Closed": {"datas": [
      {"id": 1, "className": "Quillon.Enviroment.CacheObjectActiveData", "enabled": false},
      {"id": 2, "className": "Quillon.Enviroment.CacheFogData", "fogEndDistance": 60}]}}})";

  presets->LoadFromValue(engine::ParseJson(file));
  // Node 1 switches the banner off first, the hook clears the presets, and node 2 with its 60 is
  // not applied, so the fog keeps the 400 set by the base fixture.
  presets->SetCurrentEffect("Closed");
  EXPECT_FALSE(banner->ActiveSelf());
  EXPECT_TRUE(presets->envNodes.empty());
  EXPECT_EQ(RenderSettings::Current().fogEndDistance, 400) << "the nodes cleared mid-walk are not applied";

  // The hook fires on the change from active to inactive, so the banner must be on again before
  // the second walk.
  banner->SetActive(true);
  presets->LoadFromValue(engine::ParseJson(file));
  // Editing the node's working cache lets ApplyToScene, the other walk over the nodes, run into
  // the same hook without choosing a preset.
  presets->FindNode(1)->GetCurrentCache()->enabled = false;
  presets->ApplyToScene();
  EXPECT_FALSE(banner->ActiveSelf());
  EXPECT_TRUE(presets->envNodes.empty());
}

TEST_F(ScenePresets, ASceneChangeMidFadeLeavesTheGoneObjectsAloneAndTheGlobalLookReachesItsEnd) {
  const Ref<engine::Light> lamp = engine::GameObject::Create("Lamp")->AddComponent<engine::Light>();
  lamp->GetTransform()->SetParent(sceneRoot->GetTransform(), false);
  const Ref<engine::GameObject> banner = engine::GameObject::Create("Banner");
  banner->GetTransform()->SetParent(sceneRoot->GetTransform(), false);
  std::filesystem::create_directories(Folder() / "sceneeffect");
  WriteFile("sceneeffect/Field.cfg", R"({"nodes": [
      {"id": 1, "className": "Quillon.Enviroment.SceneEffectLight", "transformPath": "Lamp"},
      {"id": 2, "className": "Quillon.Enviroment.SceneEffectObjectActive", "transformPath": "Banner"},
      {"id": 3, "className": "Quillon.Enviroment.SceneEffectFog"}],
    "effects": {
      "Day": {"datas": [
        {"id": 1, "className": "Quillon.Enviroment.CacheLightData", "intensity": 2},
        {"id": 2, "className": "Quillon.Enviroment.CacheObjectActiveData", "enabled": true},
        {"id": 3, "className": "Quillon.Enviroment.CacheFogData", "fogEndDistance": 300}]},
      "Night": {"datas": [
        {"id": 1, "className": "Quillon.Enviroment.CacheLightData", "intensity": 0},
        {"id": 2, "className": "Quillon.Enviroment.CacheObjectActiveData", "enabled": false},
        {"id": 3, "className": "Quillon.Enviroment.CacheFogData", "fogEndDistance": 100}]}}})");
  const Ref<SceneEffectManager> presets = SceneEffectManager::Instance();
  ASSERT_TRUE(presets->TryLoadCurrentSceneData());
  // Loading alone already applies Day, so the lamp has its 2 before a fade starts.
  EXPECT_EQ(lamp->intensity, 2);
  presets->FadeToEffect("Night");
  presets->Update(1, 4);
  // A quarter of the way from 2 to 0 leaves 1.5.
  EXPECT_FLOAT_EQ(lamp->intensity, 1.5f);

  WriteFile("Harbour.json", R"({"objects": [{"name": "Harbour"}]})");
  engine::SceneManager::LoadSceneNow("Harbour");
  Step(0.25f);
  // A Ref to a destroyed engine object tests false, although the handle itself is still held.
  EXPECT_FALSE(lamp);
  EXPECT_FALSE(banner);
  // Three quarters of the way from 300 to 100 is 150, which ReadFromScene and Snapshot then record
  // as Late. The lamp's and banner's nodes have lost their targets and must not keep the fog from
  // going on.
  presets->Update(3, 4);
  presets->ReadFromScene();
  presets->Snapshot(presets->CreateEffectData("Late"));
  presets->Update(4, 4);
  EXPECT_EQ(RenderSettings::Current().fogEndDistance, 100);
  presets->SetCurrentEffect("Late");
  EXPECT_FLOAT_EQ(RenderSettings::Current().fogEndDistance, 150) << "as recorded three quarters through";
  // Zeroing the setting shows that ApplyToScene writes the current caches out again, with no
  // preset chosen anew.
  RenderSettings::Current().fogEndDistance = 0;
  presets->ApplyToScene();
  EXPECT_FLOAT_EQ(RenderSettings::Current().fogEndDistance, 150);

  // A failed load also drops the presets of the scene before, so they cannot be applied to the new
  // one.
  EXPECT_FALSE(presets->TryLoadCurrentSceneData()) << "the harbour has no presets";
  EXPECT_FALSE(presets->isLoaded());
  EXPECT_TRUE(presets->envNodes.empty());
}

}  // namespace
}  // namespace quillon
