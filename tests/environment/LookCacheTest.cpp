/*
 * Checks the caches that each hold one kind of look, such as fog, sky, ambient or light, apart
 * from a running process. A cache can be blended from two others, cloned, saved to and loaded from
 * JSON, and made by its kind name, and these operations do not all cover the same fields. Through
 * an attached expression a cache records from the scene or is applied to it, and
 * CacheEnvProcessDataManager does this for a whole set of caches keyed by node class name.
 */
#include <gtest/gtest.h>

#include "base/Error.h"
#include "core/support/CoreTest.h"
#include "environment/caches/CacheEnvProcessDataManager.h"
#include "environment/caches/CacheKinds.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/json/JsonReader.h"
#include "platform/engine/json/JsonWriter.h"

namespace quillon {
namespace {

using engine::Color;
using engine::JsonValue;
using engine::Quaternion;
using engine::Vector3;

class LookCacheTest : public testing::CoreTest {};

/// Writes into the scene by counting what it was asked to do.
class CountingExpress final : public GlobalExpressBase {
 public:
  void Apply(CacheEnviromentDataBase&) override { ++applied; }
  // The cast is unchecked, so this expression may only be attached to a fog cache. The fixed 0.25
  // lets a test see that the recorded value reached that cache.
  void Record(CacheEnviromentDataBase& cache) override {
    ++recorded;
    static_cast<CacheFogData&>(cache).fogDensity = 0.25f;
  }
  int applied = 0, recorded = 0;
};

TEST_F(LookCacheTest, TheDominantLightmapAndSkyTextureGoesFirstAndTheFactorNeverPassesOneHalf) {
  auto day = MakeRef<engine::Texture2D>(2, 2);
  auto night = MakeRef<engine::Texture2D>(2, 2);
  CacheLightMapData a, b, blend;
  a.lightMapTexture1 = day, b.lightMapTexture1 = night;
  CacheSkyData skyA, skyB, sky;
  skyA.mainTexture = day, skyA.texturePath = "sky/day";
  skyB.mainTexture = night, skyB.texturePath = "sky/night";
  struct Case {
    float t;
    Ref<engine::Texture> first, second;
    float factor;
    const char* path;
  };
  // At t = 0.75 the second look outweighs the first, so night moves to the first slot and the
  // factor becomes 1 - 0.75 = 0.25. At exactly 0.5 the slots have already swapped and the factor
  // is at its largest. The texture path follows the first slot.
  for (const Case& c :
       {Case{0.25f, day, night, 0.25f, "sky/day"}, Case{0.75f, night, day, 0.25f, "sky/night"},
        Case{0.5f, night, day, 0.5f, "sky/night"}}) {
    blend.Lerp(a, b, c.t);
    EXPECT_EQ(blend.lightMapTexture1, c.first) << c.t;
    EXPECT_EQ(blend.lightMapTexture2, c.second) << c.t;
    EXPECT_FLOAT_EQ(blend.lightMapLerp, c.factor) << c.t;
    sky.Lerp(skyA, skyB, c.t);
    EXPECT_EQ(sky.mainTexture, c.first) << c.t;
    EXPECT_EQ(sky.secondTexture, c.second) << c.t;
    EXPECT_FLOAT_EQ(sky.threshold, c.factor) << c.t;
    EXPECT_EQ(sky.texturePath, c.path) << c.t;
  }
}

TEST_F(LookCacheTest, BlendsSwitchAtOneHalfClampTheFactorAndKeepTheirOwnRules) {
  CacheFogData a, b, fog;
  a.fogMode = 1, a.enabled = true, a.fogEndDistance = 100;
  b.fogMode = 3, b.enabled = false, b.fogEndDistance = 300;
  // Mode and enabled cannot be mixed, so they jump from a's value to b's at 0.5. Distances are
  // interpolated: 100 + 0.5 x (300 - 100) = 200.
  fog.Lerp(a, b, 0.49f);
  EXPECT_EQ(fog.fogMode, 1);
  EXPECT_TRUE(fog.enabled);
  fog.Lerp(a, b, 0.5f);
  EXPECT_EQ(fog.fogMode, 3);
  EXPECT_FALSE(fog.enabled);
  EXPECT_FLOAT_EQ(fog.fogEndDistance, 200);
  fog.Lerp(a, b, 1.5f);
  EXPECT_FLOAT_EQ(fog.fogEndDistance, 300) << "the factor is clamped";

  CacheAmbientData dawn, dusk, ambient;
  dusk.flag = CacheAmbientData::Flags::Global;
  dusk.ambientSkyColor = Color(1, 0, 0, 1);
  // The flag is dusk's already at 0.3, unlike the fog mode, which would wait for one half.
  ambient.Lerp(dawn, dusk, 0.3f);
  EXPECT_FLOAT_EQ(ambient.globalColorLerp, 0.3f) << "t itself, though both caches hold 0";
  EXPECT_FLOAT_EQ(ambient.ambientSkyColor.r, 0.3f);
  EXPECT_EQ(ambient.flag, CacheAmbientData::Flags::Global);

  CacheLightData east, west, light;
  east.rotation = Quaternion::Euler(0, 0, 0), west.rotation = Quaternion::Euler(0, 90, 0);
  west.position = Vector3(10, 0, 0);
  light.Lerp(east, west, 0.5f);
  EXPECT_NEAR(light.rotation.EulerAngles().y, 45, 1e-3);
  EXPECT_FLOAT_EQ(light.position.x, 5);

  CacheSkyData sky;
  // At 0.3 a blend would take enabled from a, where it is true. It is still false from the last
  // blend, which shows that the kind is checked before that field is written.
  EXPECT_THROW(fog.Lerp(a, sky, 0.3f), InvalidCastError);
  EXPECT_FALSE(fog.enabled) << "a refused blend changes nothing";
  EXPECT_THROW(fog.CopyFrom(sky), InvalidCastError);
}

TEST_F(LookCacheTest, ClonesHoldExactlyWhatCopyingCopies) {
  CacheSkyData sky;
  sky.texturePath = "sky/day", sky.mainTexture = MakeRef<engine::Texture2D>(2, 2);
  sky.secondTexture = MakeRef<engine::Texture2D>(2, 2), sky.threshold = 0.4f, sky.enabled = false;
  // A clone covers less than the whole object: the second texture and the threshold, which Lerp
  // fills in for a blend, are back at their defaults in it.
  const auto skyClone = sky.Clone();
  const auto& copy = static_cast<const CacheSkyData&>(*skyClone);
  EXPECT_EQ(copy.mainTexture, sky.mainTexture);
  EXPECT_EQ(copy.texturePath, "sky/day");
  EXPECT_FALSE(copy.secondTexture);
  EXPECT_EQ(copy.threshold, 0);
  EXPECT_FALSE(copy.enabled);

  CacheShakeTreeData trees;
  trees.animStr = "storm", trees.enabled = false;
  const auto treeClone = trees.Clone();
  EXPECT_EQ(static_cast<const CacheShakeTreeData&>(*treeClone).animStr, "");
  EXPECT_FALSE(treeClone->enabled);

  CacheLightRotationData turn;
  EXPECT_EQ(turn.Clone()->KindName(), "Quillon.Enviroment.CacheLightRotationData");
}

TEST_F(LookCacheTest, RecordsRoundTripWithTheirKeysInOrderAndLeaveUnwrittenFieldsAtTheirDefaults) {
  CacheLightData light;
  light.flag = CacheLightData::Flags::All;
  light.lightColor = Color(1, 0.5f, 0.25f, 1), light.intensity = 1.5f, light.range = 20;
  light.position = Vector3(1, 2, 3), light.rotation = Quaternion::Euler(30, 60, 0), light.enabled = false;
  JsonValue record;
  light.Save(record);
  std::vector<std::string> keys;
  for (const auto& [key, value] : record.AsObject()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"className", "lightColor", "intensity", "strength", "range",
                                            "position", "rotation", "enabled"}));
  EXPECT_EQ(record["className"].AsString(), "Quillon.Enviroment.CacheLightData");
  EXPECT_TRUE(record["rotation"].Find("w") != nullptr);

  // The record names its own kind, so loading makes a default object from className and lets Load
  // fill it. Going through text as well puts the JSON writer and parser into the round trip.
  const auto loaded = MakeCacheByKindName(record["className"].AsString());
  ASSERT_TRUE(loaded);
  loaded->Load(engine::ParseJson(engine::WriteJson(record)));
  const auto& back = static_cast<const CacheLightData&>(*loaded);
  EXPECT_EQ(back.lightColor, light.lightColor);
  EXPECT_EQ(back.position, light.position);
  EXPECT_FLOAT_EQ(back.rotation.y, light.rotation.y);
  EXPECT_FALSE(back.enabled);
  EXPECT_EQ(back.flag, CacheLightData::Flags::Normal) << "the flag is not persisted";

  CacheFogData fog;
  fog.fogDensity = 0.1f;
  // Keys that are not fields of the cache, such as id, are passed over, while a known key with a
  // value of the wrong type throws.
  fog.Load(engine::ParseJson(R"({"className": "x", "id": 4, "fogMode": 2})"));
  EXPECT_EQ(fog.fogMode, 2);
  EXPECT_FLOAT_EQ(fog.fogDensity, 0.1f) << "absent keys keep their value";
  EXPECT_ANY_THROW(fog.Load(engine::ParseJson(R"({"fogColor": 3})")));

  EXPECT_FALSE(MakeCacheByKindName("Quillon.Enviroment.EnviromentFog")) << "only cache kinds";
  EXPECT_FALSE(MakeCacheByKindName("Quillon.SceneSetting"));
}

TEST_F(LookCacheTest, AProcessManagerHoldsNineCachesAndRecordsAndRestoresThroughTheirExpressions) {
  auto manager = MakeRef<CacheEnvProcessDataManager>();
  manager->Init();
  EXPECT_EQ(manager->Caches().size(), 9u);
  const auto fog = manager->GetCacheEnviromentData("Quillon.Enviroment.EnviromentFog");
  ASSERT_TRUE(fog);
  EXPECT_EQ(fog->KindName(), "Quillon.Enviroment.CacheFogData");
  // The factory would make a sky cache, but the key is taken, so the fog cache comes back and its
  // kind does not change under those who hold it.
  EXPECT_EQ(
      manager->CreateCacheData("Quillon.Enviroment.EnviromentFog",
                               []() -> Ref<CacheEnviromentDataBase> { return MakeRef<CacheSkyData>(); }),
      fog)
      << "an existing key keeps its cache, whatever kind is asked for";
  EXPECT_FALSE(manager->CreateCacheData("", nullptr));

  auto express = MakeRef<CountingExpress>();
  // Only the fog key gets an expression. The other eight caches get null and must pass through
  // Record and ReStore without effect, which is why both counts come to 1.
  manager->InitAttachGlobalExpress([&](const std::string& key) -> Ref<GlobalExpressBase> {
    return key == "Quillon.Enviroment.EnviromentFog" ? Ref<GlobalExpressBase>(express) : nullptr;
  });
  manager->Record();
  manager->ReStore();
  EXPECT_EQ(express->recorded, 1);
  EXPECT_EQ(express->applied, 1);
  EXPECT_FLOAT_EQ(static_cast<CacheFogData&>(*fog).fogDensity, 0.25f);
  EXPECT_EQ(log.Count(engine::LogType::Log, "Environment: Record data"), 1);
  EXPECT_EQ(log.Count(engine::LogType::Log, "Environment: Restore data"), 1);

  manager->Dtor();
  EXPECT_EQ(manager->Caches().size(), 0u);
  EXPECT_EQ(fog->express, express) << "a cache still held elsewhere keeps its expression alive";
}

}  // namespace
}  // namespace quillon
