#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Error.h"
#include "environment/caches/CacheKinds.h"
#include "environment/presets/SceneEffectManager.h"
#include "environment/presets/SceneEffectNodeKinds.h"
#include "environment/support/ProcessTest.h"
#include "platform/engine/json/JsonReader.h"
#include "platform/engine/render/settings/RenderSettings.h"

namespace quillon {
namespace {

using engine::RenderSettings;

class ScenePresets : public testing::ProcessTest {
 protected:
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
  const Case cases[] = {
      {0.5f, 0, 5, 10, 0},    {0.5f, 0, 7.5f, 10, 0.5f}, {0.5f, 0, 10, 10, 1}, {0.5f, 0, 12, 10, 1},
      {0.5f, 2, 6, 10, 0.5f}, {0.5f, 2, 7, 10, 1},       {0, 20, 5, 10, 0.5f}, {1, 0, 0, 10, 1},
      {0, 0, 0, 0, 1},        {0.2f, 0, 0, 10, 0},
  };
  for (const Case& c : cases) {
    FogNode(c.relativeStart, c.duration)->Update(c.current, c.total);
    EXPECT_FLOAT_EQ(RenderSettings::Current().fogEndDistance, 100 * c.factor)
        << "start " << c.relativeStart << ", duration " << c.duration << ", at " << c.current << " of "
        << c.total;
  }
  const Ref<SceneEffectFog> open = FogNode(0, 0);
  open->SetEndCache(nullptr);
  RenderSettings::Current().fogEndDistance = 42;
  open->Lerp(1);
  EXPECT_EQ(RenderSettings::Current().fogEndDistance, 42) << "no end, no blend";
}

TEST_F(ScenePresets, NodesArePersistedWithTheirKindsDefaultsAndNumbering) {
  const Ref<SceneEffectManager> presets = SceneEffectManager::Instance();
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
  EXPECT_FLOAT_EQ(presets->envNodes[0]->durationTime, 0.1f);
  EXPECT_FLOAT_EQ(presets->envNodes[1]->durationTime, 1);
  EXPECT_EQ(presets->FindNodeByType<SceneEffectLight>()->flag, 255);
  EXPECT_EQ(presets->FindNodeByType(SceneEffectNode::StaticType()), presets->envNodes[0]);

  auto lone = MakeRef<SceneEffectAmbient>();
  presets->AddNode(lone, 0);
  EXPECT_EQ(presets->envNodes.front(), lone);
  EXPECT_EQ(lone->id(), 11);

  const Ref<SceneEffectObjectActive> active = presets->FindNodeByType<SceneEffectObjectActive>();
  active->SetResourceObject(sceneRoot);
  EXPECT_EQ(presets->FindNodeByResource(sceneRoot), active);
  active->SetResourceObject(nullptr);
  EXPECT_FALSE(active->transformPath.has_value());
  EXPECT_THROW(active->SetResourceObject(sun), InvalidCastError);

  const Ref<SceneEffectData> day = presets->CreateEffectData("Day");
  EXPECT_EQ(presets->CreateEffectData("Day"), day);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "[SceneEffectData]效果名称已经存在: Day"), 1);
}

TEST_F(ScenePresets, ASnapshotOverwritesInPlaceAndSwitchingNeverChangesThePreset) {
  const Ref<SceneEffectManager> presets = SceneEffectManager::Instance();
  const Ref<SceneEffectFog> fog = FogNode(0, 0);
  presets->AddNode(fog, -1);
  const Ref<SceneEffectData> dusk = presets->CreateEffectData("Dusk");
  presets->Snapshot(dusk);
  const Ref<CacheEnviromentDataBase> held = dusk->Get(fog->id());
  ASSERT_TRUE(held);
  fog->SetBeginCache(held);
  RenderSettings::Current().fogEndDistance = 75;
  presets->ReadFromScene();
  presets->Snapshot(dusk);
  EXPECT_EQ(dusk->Get(fog->id()), held);
  EXPECT_EQ(held.As<CacheFogData>()->fogEndDistance, 75) << "the begin cache sees the new value at once";

  presets->SetCurrentEffect("Dusk");
  presets->FadeToEffect("Dusk");
  presets->Lerp(1);
  fog->GetCurrentCache().As<CacheFogData>()->fogEndDistance = 5;
  EXPECT_EQ(held.As<CacheFogData>()->fogEndDistance, 75);

  presets->RemoveEffectData("Dusk");
  presets->Lerp(0.5f);  // the fade still holds the removed preset's cache
  EXPECT_EQ(RenderSettings::Current().fogEndDistance, 75);
}

}  // namespace
}  // namespace quillon
