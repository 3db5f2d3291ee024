/*
 * Checks the expressions, which carry a look cache into the live scene and back: Apply writes a
 * cache to render settings, shader globals, lights, materials or objects, and Record reads the
 * current values into one. An expression that drives a scene object must find it first, by path
 * through SetTransform or in Init. GlobalEnvExpressController makes expressions by node class
 * name, holds each name once and ends its expressions in Dtor. Caches attached to them can record
 * the shared look and put it back later.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "base/Error.h"
#include "environment/caches/CacheEnvProcessDataManager.h"
#include "environment/caches/CacheKinds.h"
#include "environment/express/GlobalEnvExpressController.h"
#include "environment/express/GlobalLookExpressions.h"
#include "environment/process/EnviromentManager.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/json/JsonReader.h"
#include "platform/engine/render/material/Shader.h"
#include "platform/engine/render/settings/RenderSettings.h"
#include "scene/support/SceneTest.h"

namespace quillon {
namespace {

using engine::Color;
using engine::RenderSettings;
using engine::Shader;

class LookExpressionTest : public testing::SceneTest {};

TEST_F(LookExpressionTest, AFogBlendWrittenAndRecordedReadsBackExactly) {
  CacheFogData day, night, blend, recorded;
  day.fogMode = 1, day.fogColor = Color(0.8f, 0.9f, 1, 1), day.fogStartDistance = 50,
  day.fogEndDistance = 400;
  night.fogMode = 2, night.fogColor = Color(0.1f, 0.1f, 0.2f, 1), night.fogDensity = 0.04f;
  night.enabled = false;
  GlobalFogExpress fog;
  // At 0.75 the mode and enabled come from night. The end distance is 400 x 0.25 = 100, as night
  // leaves its own at 0, and the density is 0.04 x 0.75 = 0.03.
  blend.Lerp(day, night, 0.75f);
  fog.Apply(blend);
  EXPECT_FALSE(RenderSettings::Current().fog);
  EXPECT_EQ(RenderSettings::Current().fogMode, engine::FogMode::Exponential);
  fog.Record(recorded);
  EXPECT_EQ(recorded.fogColor, blend.fogColor);
  EXPECT_FLOAT_EQ(recorded.fogEndDistance, 100);
  EXPECT_FLOAT_EQ(recorded.fogDensity, 0.03f);
  EXPECT_EQ(recorded.fogMode, 2);
  CacheSkyData sky;
  EXPECT_THROW(fog.Apply(sky), InvalidCastError);
}

TEST_F(LookExpressionTest, AnExpressionMadeByNameKnowsItsControllerAndEachNameIsHeldOnce) {
  const auto controller = MakeRef<GlobalEnvExpressController>();
  const Ref<GlobalExpressBase> fog = controller->CreateGlobalExpress("Quillon.Enviroment.EnviromentFog");
  // typeid gives the dynamic type only for a polymorphic object, so it is applied to a reference
  // to the expression and not to the Ref that holds it.
  const GlobalExpressBase& fogKind = *fog;
  EXPECT_EQ(typeid(fogKind), typeid(GlobalFogExpress));
  EXPECT_EQ(fog->ctrl.Lock(), controller);
  EXPECT_EQ(controller->GetGlobalExpress("Quillon.Enviroment.EnviromentFog"), fog);
  // A name without a type of its own still gets an expression, a plain base object that counts as
  // initialised, and the miss is logged.
  const Ref<GlobalExpressBase> rain = controller->CreateGlobalExpress("Quillon.Enviroment.EnviromentRain");
  const GlobalExpressBase& rainKind = *rain;
  EXPECT_EQ(typeid(rainKind), typeid(GlobalExpressBase));
  EXPECT_TRUE(rain->isInit);
  EXPECT_EQ(log.Count(engine::LogType::Log,
                      "GLOBALEXPRESSTYPES not Exist express type , className : "
                      "Quillon.Enviroment.EnviromentRain"),
            1);
  EXPECT_THROW(controller->CreateGlobalExpress("Quillon.Enviroment.EnviromentFog"), ArgumentError);
  // Dtor also ends expressions that others still hold: the link back is cut and isInit turns
  // false, although the fog object itself lives on.
  controller->Dtor();
  EXPECT_FALSE(fog->ctrl.Lock());
  EXPECT_FALSE(fog->isInit);
}

TEST_F(LookExpressionTest, AmbientFlagsChooseWhatIsWrittenWhileRecordingReadsEverything) {
  GlobalAmbientExpress ambient;
  CacheAmbientData look;
  look.ambientSkyColor = Color(1, 0, 0, 1), look.globalColor = Color(0, 1, 0, 1), look.globalColorLerp = 0.5f;
  const Color before = RenderSettings::Current().ambientSkyColor;
  // Under the Global flag the shader globals are written and the render settings are not, so the
  // sky colour must keep its old value.
  look.flag = CacheAmbientData::Flags::Global;
  ambient.Apply(look);
  EXPECT_EQ(RenderSettings::Current().ambientSkyColor, before);
  EXPECT_EQ(Shader::GetGlobalColor("Global_Color"), look.globalColor);
  look.flag = CacheAmbientData::Flags::Ambient;
  ambient.Apply(look);
  EXPECT_EQ(RenderSettings::Current().ambientSkyColor, look.ambientSkyColor);
  CacheAmbientData recorded;
  // No flag is chosen for this cache, yet both groups are read. The 0.5 was written by the first
  // Apply, under the Global flag, and is still in the shader globals.
  ambient.Record(recorded);
  EXPECT_EQ(recorded.ambientSkyColor, look.ambientSkyColor);
  EXPECT_FLOAT_EQ(recorded.globalColorLerp, 0.5f);
}

TEST_F(LookExpressionTest, ALightFromAPresetRecordChangesOnlyColourIntensityShadowAndEnabled) {
  auto lamp = engine::GameObject::Create("Lamp");
  lamp->GetTransform()->SetParent(sceneRoot->GetTransform(), false);
  auto light = lamp->AddComponent<engine::Light>();
  GlobalLightExpress express;
  express.SetTransform("Lamp");
  ASSERT_EQ(express.light, light);
  CacheLightData look;
  // The flag is not part of a record, so a loaded light keeps the default one. Range and position
  // stand in the JSON, yet Apply must leave the lamp's own values alone.
  look.Load(engine::ParseJson(R"({"lightColor": {"r": 1, "g": 0.5, "b": 0, "a": 1}, "intensity": 2,
      "strength": 0.3, "range": 99, "position": {"x": 5, "y": 5, "z": 5}, "enabled": false})"));
  express.Apply(look);
  EXPECT_EQ(light->color, Color(1, 0.5f, 0, 1));
  EXPECT_FLOAT_EQ(light->intensity, 2);
  EXPECT_FLOAT_EQ(light->shadowStrength, 0.3f);
  EXPECT_FLOAT_EQ(light->range, 10) << "flag 1 leaves the range";
  EXPECT_EQ(lamp->GetTransform()->LocalPosition(), engine::Vector3());
  EXPECT_FALSE(light->Enabled());

  // A failed lookup clears the previous light, so a later Apply cannot go on changing Lamp.
  express.SetTransform("Nowhere");
  EXPECT_FALSE(express.light);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "[SceneEffect]Failed to find light: Nowhere"), 1);
  express.Apply(look);  // without a light, nothing
}

TEST_F(LookExpressionTest, LightmapTexturesStayWhenACacheHasNoneAndObjectsSwitchByTheirOwnFlag) {
  auto texture = MakeRef<engine::Texture2D>(2, 2);
  GlobalLightMapExpress lightmap;
  CacheLightMapData look;
  look.lightMapTexture1 = texture, look.lightMapLerp = 0.2f;
  lightmap.Apply(look);
  // A null texture means that there is nothing to set, not that the global should be cleared, so
  // the texture from the first Apply stays.
  look.lightMapTexture1 = nullptr;
  lightmap.Apply(look);
  EXPECT_EQ(Shader::GetGlobalTexture("Global_LightMapTex1"), texture);

  auto rocks = engine::GameObject::Create("rocks");
  rocks->GetTransform()->SetParent(sceneRoot->GetTransform(), false);
  GlobalObjectActiveExpress active;
  active.SetTransform("rocks");
  CacheObjectActiveData off;
  off.enabled = false;
  active.Apply(off);
  EXPECT_FALSE(rocks->ActiveSelf());
  CacheObjectActiveData recorded;
  active.Record(recorded);
  EXPECT_FALSE(recorded.enabled);
}

TEST_F(LookExpressionTest, TwoSkyExpressionsOnOneRendererShareItsOwnMaterialCopy) {
  auto shared = MakeRef<engine::Material>();
  auto renderer = MakeRenderer("Sky", {shared}, sceneRoot->GetTransform());
  renderer->GetGameObject()->SetTag("SkyBox");
  GlobalSkyExpress tagged, byPath;
  // One expression finds the renderer by its SkyBox tag, the other by its path. They must end up
  // on the same material instance, or the second could not read what the first wrote.
  tagged.Init();
  byPath.SetTransform("Sky");
  ASSERT_TRUE(tagged.isInit);
  EXPECT_EQ(tagged.skybox, byPath.skybox);
  EXPECT_NE(tagged.skybox, shared) << "the renderer's own copy, not the shared material";

  CacheSkyData dusk;
  dusk.mainTexture = MakeRef<engine::Texture2D>(2, 2), dusk.secondTexture = MakeRef<engine::Texture2D>(2, 2);
  dusk.threshold = 0.3f, dusk.skyboxColor = Color(0.9f, 0.4f, 0.2f, 1);
  tagged.Apply(dusk);
  CacheSkyData recorded;
  byPath.Record(recorded);
  EXPECT_EQ(recorded.mainTexture, dusk.mainTexture);
  EXPECT_EQ(recorded.secondTexture, dusk.secondTexture);
  EXPECT_FLOAT_EQ(recorded.threshold, 0.3f);
  EXPECT_EQ(recorded.skyboxColor, dusk.skyboxColor);

  GlobalSkyExpress missing;
  missing.SetTransform("Nowhere");
  // The cache still holds dusk's texture here. Recording without a skybox has to clear it, so that
  // no stale sky is kept.
  missing.Record(recorded);
  EXPECT_FALSE(recorded.mainTexture);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "[SceneEffect]Failed to find skybox: Nowhere"), 1);
}

TEST_F(LookExpressionTest, AStoppedProcessRecordsTheSharedLookAndPutsItBackWhenItContinues) {
  auto sun = engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
  runtime->mainLight = sun;
  auto controller = MakeRef<GlobalEnvExpressController>();
  controller->InitGlobalEnvExpress();
  EXPECT_NE(controller->GetGlobalExpress("Quillon.Enviroment.EnviromentLight"),
            controller->GetGlobalExpress("Quillon.Enviroment.EnviromentLightRotation"))
      << "two expressions, both on the main light";
  EXPECT_TRUE(controller->GetGlobalExpress("Quillon.Enviroment.EnviromentLight")->isInit);

  auto caches = MakeRef<CacheEnvProcessDataManager>();
  caches->Init();
  caches->InitAttachGlobalExpress([&](const std::string& key) { return controller->GetGlobalExpress(key); });
  RenderSettings::Current().fogDensity = 0.07f;
  sun->intensity = 1.25f;
  caches->Record();
  RenderSettings::Current().fogDensity = 0.5f;
  sun->intensity = 3;
  // Both values were changed after Record, so the return to 0.07 and 1.25 can only come from the
  // caches.
  caches->ReStore();
  EXPECT_FLOAT_EQ(RenderSettings::Current().fogDensity, 0.07f);
  EXPECT_FLOAT_EQ(sun->intensity, 1.25f);

  EnviromentManager::Instance()->SetIsLog(true);
  // The second call names the key that is already current and adds no message, so one line is
  // logged for the two.
  controller->SwicthProcessExpress("dawn");
  controller->SwicthProcessExpress("dawn");
  EnviromentManager::ClearInstance();
  EXPECT_TRUE(controller->IsCanExpress("dawn"));
  EXPECT_EQ(log.Count(engine::LogType::Log, "SwicthProcessExpress , currentKey : dawn"), 1);

  controller->Dtor();
  EXPECT_FALSE(controller->IsCanExpress("dawn"));
  const auto light = caches->GetCacheEnviromentData("Quillon.Enviroment.EnviromentLight");
  ASSERT_TRUE(light->express) << "the cache keeps its expression alive past the controller";
  // The cache still holds 1.25 for the sun. The 2 survives Restore because Dtor has ended the
  // expression that would have written it.
  sun->intensity = 2;
  light->Restore();
  EXPECT_FLOAT_EQ(sun->intensity, 2) << "an ended expression drives nothing";
}

}  // namespace
}  // namespace quillon
