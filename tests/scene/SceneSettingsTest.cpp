/*
 * Drives the scene settings through loading, saving, reloading and clearing, using JSON documents
 * written in the tests. A load hands the document to an ordered list of serializers, each of which
 * applies its section to the camera, the lights, the render settings or the objects under
 * "scene_config"; a save runs the same list and writes the live state back. The order shows in
 * failures, since sections before a failing one have already been applied. Render settings and
 * quality are shared global state, so the tests set the values they rely on before loading.
 */
#include <gtest/gtest.h>

#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/render/settings/QualitySettings.h"
#include "platform/engine/render/settings/RenderSettings.h"
#include "scene/settings/CameraSerializer.h"
#include "scene/settings/GridLodSerializer.h"
#include "scene/settings/LightSerializer.h"
#include "scene/settings/MiscSerializer.h"
#include "scene/settings/PostProcessSerializer.h"
#include "scene/settings/RootSerializer.h"
#include "scene/settings/SceneRoot.h"
#include "scene/settings/TonemappingSerializer.h"
#include "support/SceneTest.h"

namespace quillon {
namespace {

using testing::SceneTest;

// Holds the oddities the tests look for: a size of 3 on a perspective camera, no allowHDR key, no
// light section, and a "custom" key that belongs to no serializer.
constexpr std::string_view kDocument = R"({
  "camera": {"position": {"x": 1, "y": 2, "z": 3}, "euler": {"x": 10, "y": 20, "z": 0}, "clear_flags": 2,
             "background": {"r": 0.25, "g": 0.5, "b": 0.75, "a": 1}, "culling_mask": 7, "orthographic": false,
             "clip_near": 0.5, "clip_far": 800, "size": 3, "fov": 45,
             "viewport_rect": {"x": 0, "y": 0, "width": 1, "height": 1}, "depth": -1.0, "allowMSAA": false},
  "tonemapping": {"enabled": false, "shadows": [1, 1, 1, 1], "midtones": [1, 1, 1, 1], "highlights": [1, 1, 1, 1],
                  "shadowspower": 0.5, "midtonespower": 0.5, "highlightspower": 0.5, "temperatureShift": 0,
                  "tint": 0, "hue": 0, "saturation": 0.5, "vibrance": 0, "value": 1, "contrast": 1.25,
                  "gain": 1, "gamma": 1},
  "ambient": {"sky_color": [0.1, 0.2, 0.3, 1], "equator_color": [0.4, 0.5, 0.6, 1], "ground_color": [0.7, 0.8, 0.9, 1]},
  "fog": {"enable": true, "fogMode": 1, "fogStartDistance": 10, "fogEndDistance": 90, "fogColor": [0.5, 0.5, 0.5, 1],
          "fogDensity": 0.25},
  "gridLod": {"enable_gridlod": true, "lod_list": [], "vegetation_list": [], "tag_name": "lod"},
  "config": "{}",
  "default_lightmap": "lm0", "collisionPrefabPath": "", "audioPrefabPath": "", "footstepPrefabPath": "",
  "custom": 5
})";

// Two documents alike, numbers within float rounding (Euler angles pass through a rotation).
void ExpectSameDocument(const Ref<JsonData>& a, const Ref<JsonData>& b, const std::string& path = "") {
  // A fatal assertion leaves only this call, so after a mismatch the caller still goes on to its
  // next key. The null check also catches a key that exists in the first document but not in the
  // second.
  ASSERT_TRUE(a && b) << path;
  // Integers and doubles count as one kind, so a 1 that comes back as 1.0 is no difference.
  ASSERT_EQ(a->GetJsonType() == JsonType::Double || a->IsInt(),
            b->GetJsonType() == JsonType::Double || b->IsInt())
      << path;
  if (a->IsNumber()) {
    EXPECT_NEAR(a->AsDouble(), b->AsDouble(), 1e-4) << path;
  } else if (a->IsObject()) {
    // Equal counts make it enough to walk the first object's keys: an extra key in the second
    // would leave one of them unmatched.
    ASSERT_EQ(a->Count(), b->Count()) << path;
    for (const JsonKey& key : a->Keys())
      ExpectSameDocument(a->At(key), b->GetField(key), path + "." + key.ToString());
  } else if (a->IsArray()) {
    ASSERT_EQ(a->Count(), b->Count()) << path;
    for (int32_t i = 0; i < static_cast<int32_t>(a->Count()); ++i)
      ExpectSameDocument(a->At(i), b->At(i), path);
  } else {
    // Strings, booleans and nulls are compared by their JSON text.
    EXPECT_EQ(a->ToJson(), b->ToJson()) << path;
  }
}

// Every section's save into one fresh document, as an editing tool makes it.
Ref<JsonData> SaveAll(SceneSetting& settings) {
  Ref<JsonData> saved = MakeRef<JsonData>(JsonType::Object);
  for (const auto& serializer : settings.serializers()) serializer->Save(saved);
  return saved;
}

// Follows one document through load, save, ReloadData and a second load. Each stage starts from
// the state the one before it left, so the order matters.
TEST_F(SceneTest, LoadSaveAndReloadComeBackToTheSameState) {
  WriteFile("scene.json", kDocument);
  ASSERT_TRUE(settings->LoadFromFile("scene.json"));
  EXPECT_EQ(log.Count(engine::LogType::Log, "Scene Load Successed!"), 1);

  engine::Camera& camera = *runtime->mainCamera;
  EXPECT_EQ(camera.GetTransform()->Position(), engine::Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(camera.fieldOfView, 45);
  EXPECT_FLOAT_EQ(camera.depth, -1);
  EXPECT_EQ(camera.cullingMask, 7);
  EXPECT_FALSE(camera.allowMSAA);
  EXPECT_TRUE(camera.allowHDR);  // absent: allowed
  EXPECT_FLOAT_EQ(camera.orthographicSize, 5) << "a perspective camera keeps its orthographic size";
  const engine::RenderSettings& look = engine::RenderSettings::Current();
  EXPECT_FLOAT_EQ(look.ambientEquatorColor.g, 0.5f);
  EXPECT_TRUE(look.fog);
  // The document's fogMode 1 is read as the linear mode.
  EXPECT_EQ(look.fogMode, engine::FogMode::Linear);
  EXPECT_FLOAT_EQ(look.fogDensity, 0.25f);
  auto tonemapping = settings->GetSerializer<TonemappingSerializer>()->tonemapping;
  ASSERT_TRUE(tonemapping);
  EXPECT_FLOAT_EQ(tonemapping->colorGrading().basics.contrast, 1.25f);
  EXPECT_FALSE(tonemapping->Enabled()) << "the document switched it off";

  // Taken while the live state still equals the document; the edits further down would otherwise
  // end up in the saved copy.
  Ref<JsonData> first = SaveAll(*settings);
  EXPECT_FALSE(first->GetField("config"));
  EXPECT_FALSE(first->GetField("light")) << "the light section is never written";
  EXPECT_FALSE(first->At("tonemapping")->BoolField("enabled", true)) << "saved as the document had it";
  EXPECT_EQ(first->At("gridLod")->StringField("tag_name", ""), "lod");
  EXPECT_EQ(first->StringField("default_lightmap", ""), "lm0");

  // Other code changes the camera and the look; ReloadData puts the sections back.
  camera.fieldOfView = 70;
  engine::RenderSettings::Current().fog = false;
  engine::RenderSettings::Current().ambientSkyColor = {1, 1, 1, 1};
  // Undoes the three edits above from the document already loaded, without reading the file again.
  settings->ReloadData();
  EXPECT_FLOAT_EQ(camera.fieldOfView, 45);
  EXPECT_TRUE(look.fog);
  EXPECT_FLOAT_EQ(look.ambientSkyColor.r, 0.1f);

  // The saved document loads to the same state: saving again writes the same document.
  ASSERT_TRUE(settings->LoadFromData(first));
  // Comparing two saves avoids differences from the source text, which has keys such as "config"
  // and "custom" that no save writes.
  ExpectSameDocument(SaveAll(*settings), first);

  // Saving into the loaded document keeps the keys the system does not know.
  Ref<JsonData> document = JsonData::LoadFromText(kDocument);
  // Each serializer replaces only its own keys, so "custom" survives in the document passed in.
  for (const auto& serializer : settings->serializers()) serializer->Save(document);
  EXPECT_EQ(document->IntField("custom", 0), 5);
  EXPECT_TRUE(document->At("camera")->IsObject());
}

TEST_F(SceneTest, SerializersComeInTheirFixedOrder) {
  ASSERT_EQ(settings->serializers().size(), 9u);
  EXPECT_TRUE(settings->serializers()[0]->IsA(RootSerializer::StaticType()));
  // Every serializer satisfies the base type, so asking for it returns the first in the list.
  EXPECT_EQ(settings->GetSerializer(&ISceneSerializer::StaticType()), settings->serializers()[0]);
  EXPECT_EQ(settings->GetSerializer<PostProcessSerializer>(), settings->serializers()[8]);
  EXPECT_EQ(settings->GetSerializer<GridLodSerializer>(), settings->serializers()[6]);
  EXPECT_EQ(SceneSetting::instance(), settings) << "a constructed scene setting becomes the singleton";
}

// Covers three kinds of bad input: text that does not parse throws, a missing file returns false,
// and a section that parses but lacks needed data throws an error naming the field.
TEST_F(SceneTest, MalformedDocumentsFailClearlyAndLeaveTheSceneUsable) {
  WriteFile("broken.json", R"({"camera": {"position": [1, 2, 3]},)");
  // A try block is used in place of EXPECT_THROW because the message itself is checked for the
  // file name.
  try {
    settings->LoadFromFile("broken.json");
    FAIL() << "a broken document loaded";
  } catch (const FormatError& error) {
    EXPECT_NE(error.Message().find("broken.json"), std::string::npos) << error.Message();
  }
  EXPECT_FALSE(SceneRoot::Find("scene_config")) << "nothing was refreshed";
  EXPECT_FALSE(settings->LoadFromFile("missing.json"));

  struct Case {
    const char* document;
    const char* named;
  };
  // The camera has no clear_flags, the mixer has two channels where three are needed, and the
  // curves lack blue. Each error has to name the culprit.
  for (const Case& bad :
       {Case{R"({"camera": {"position": [0, 0, 0], "euler": [0, 0, 0]}})", "clear_flags"},
        Case{R"({"tonemapping": {"channelMixer": {"channels": [[1, 0, 0], [0, 1, 0]]}}})", "channels"},
        Case{R"({"tonemapping": {"curves": {"mater": {}, "red": {}, "green": {}}}})", "blue"}}) {
    try {
      settings->LoadFromData(JsonData::LoadFromText(bad.document));
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << bad.document;
    } catch (const FormatError& error) {
      EXPECT_NE(error.Message().find(bad.named), std::string::npos) << error.Message();
    }
  }
  EXPECT_EQ(log.Count(engine::LogType::Log, "Scene Load Successed!"), 0);

  // The next good document loads as if nothing had gone wrong.
  WriteFile("scene.json", kDocument);
  // The failed loads above must leave no half-applied state that blocks this one, and the
  // serializers must be usable again.
  EXPECT_TRUE(settings->LoadFromFile("scene.json"));
  EXPECT_FLOAT_EQ(runtime->mainCamera->fieldOfView, 45);
}

// An empty document still runs each section's refresh, which creates the helper objects, but
// values without a key in the document keep what they had.
TEST_F(SceneTest, EmptyDocumentRefreshesEverySectionAndChangesNothing) {
  // Set before the load so that a section writing its own defaults would show up in the checks
  // below.
  engine::RenderSettings::Current().fogDensity = 0.5f;
  runtime->mainCamera->fieldOfView = 33;
  ASSERT_TRUE(settings->LoadFromData(JsonData::LoadFromText("{}")));
  Ref<engine::GameObject> config = SceneRoot::Find("scene_config");
  ASSERT_TRUE(config);
  EXPECT_EQ(settings->rootTransform, config->GetTransform());
  EXPECT_TRUE(config->GetTransform()->Find("GridLod Mgr"));
  auto misc = config->GetComponent<MiscSerializerObject>();
  ASSERT_TRUE(misc);
  EXPECT_EQ(misc->collisionPrefabPath, "");
  EXPECT_FLOAT_EQ(runtime->mainCamera->fieldOfView, 33);
  EXPECT_FLOAT_EQ(engine::RenderSettings::Current().fogDensity, 0.5f);

  // A second load replaces "scene_config"; Clear removes it at once.
  ASSERT_TRUE(settings->LoadFromData(JsonData::LoadFromText("{}")));
  // The replaced object may last until the end of the frame, so the roots are counted only after a
  // full step.
  Step();
  std::vector<Ref<engine::GameObject>> configs;
  for (const auto& top : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
    if (top->Name() == "scene_config") configs.push_back(top);
  }
  ASSERT_EQ(configs.size(), 1u);
  settings->Clear();
  // The reference is still held here, yet it tests false because the engine object behind it has
  // been destroyed. No Step is needed after Clear.
  EXPECT_FALSE(configs[0]);
  EXPECT_FALSE(settings->rootTransform);
}

// The grid section needs the scene root and throws without it. The camera section comes earlier in
// the list, so its work is already done when the load stops.
TEST_F(SceneTest, WithoutASceneRootTheLoadEndsAtTheGridSection) {
  engine::EngineObject::DestroyImmediate(sceneRoot);
  EXPECT_THROW(settings->LoadFromData(JsonData::LoadFromText("{}")), InvalidOperationError);
  EXPECT_TRUE(settings->GetSerializer<CameraSerializer>()->mainCamera) << "the camera was refreshed before";
}

// The document's light values apply only to a light that the settings created because the scene
// had none. A light tagged as the scene's main light keeps its own intensity, and only the kind of
// its shadows follows the quality.
TEST_F(SceneTest, OnlyTheLightTheSettingsMadeTakesTheDocumentsLight) {
  const auto doc = JsonData::LoadFromText(
      R"({"light": {"euler": [50, 0, 0], "color": [1, 0, 0, 1], "shadow_type": 1, "intensity": 2,
                    "shadow_strength": 1.5, "culling_mask": 3}})");
  auto lights = settings->GetSerializer<LightSerializer>();
  // Set before the load, because the quality at that moment decides between hard and soft shadows.
  runtime->SetQualityLevel(4);
  ASSERT_TRUE(settings->LoadFromData(doc));
  Ref<engine::Light> made = lights->mainLight;
  ASSERT_TRUE(made);
  EXPECT_TRUE(lights->isCreated);
  EXPECT_EQ(runtime->mainLight, made);
  EXPECT_EQ(made->GetTransform()->Parent(), sceneRoot->GetTransform());
  EXPECT_FLOAT_EQ(made->intensity, 2);
  // The document asks for 1.5, which is limited to 0.99.
  EXPECT_FLOAT_EQ(made->shadowStrength, 0.99f);
  EXPECT_EQ(made->shadows, engine::LightShadows::Soft) << "shadows on, soft at VeryHigh";

  // Shadows follow the quality from then on.
  struct Step {
    int32_t quality;
    engine::LightShadows shadows;
  };
  // Level 2 gives hard shadows, level 1 none and level 3 soft. Going through none before soft
  // shows that a light switched off by quality comes back.
  for (Step step : {Step{2, engine::LightShadows::Hard}, Step{1, engine::LightShadows::None},
                    Step{3, engine::LightShadows::Soft}}) {
    runtime->SetQualityLevel(step.quality);
    EXPECT_EQ(made->shadows, step.shadows) << step.quality;
  }

  // A second load at Low finds the shadows off, but the same light keeps casting once quality rises.
  runtime->SetQualityLevel(1);
  ASSERT_TRUE(settings->LoadFromData(JsonData::LoadFromText("{}")));
  runtime->SetQualityLevel(3);
  EXPECT_EQ(made->shadows, engine::LightShadows::Soft);

  // A later scene's own light ignores the document's section.
  engine::EngineObject::DestroyImmediate(made->GetGameObject());
  Ref<engine::GameObject> own = engine::GameObject::Create("Sun");
  own->SetTag("MainLight");
  Ref<engine::Light> sun = own->AddComponent<engine::Light>();
  sun->intensity = 0.5f;
  sun->shadows = engine::LightShadows::Hard;
  ASSERT_TRUE(settings->LoadFromData(doc));
  EXPECT_EQ(lights->mainLight, sun);
  EXPECT_FALSE(lights->isCreated);
  // The document's intensity of 2 is not applied.
  EXPECT_FLOAT_EQ(sun->intensity, 0.5f);
  EXPECT_EQ(sun->shadows, engine::LightShadows::Soft) << "its own shadows switched on, kind by quality";
}

// The effect runs only while both the section and the runtime's screen effect switch are on. The
// section is given here as a string holding JSON, which loads like a plain object.
TEST_F(SceneTest, ColourGradingSectionFollowsTheScreenEffectSwitch) {
  auto tone = settings->GetSerializer<TonemappingSerializer>();
  auto text = JsonData::LoadFromText(
      R"({"tonemapping": "{\"enabled\": true, \"saturation\": 1, \"value\": 1, \"contrast\": 1, \"gain\": 1}"})");
  // Switched off before the load, so the effect has to come up disabled although its section says
  // enabled.
  runtime->showScreenEffect = false;
  ASSERT_TRUE(settings->LoadFromData(text));
  ASSERT_TRUE(tone->tonemapping);
  EXPECT_FALSE(tone->tonemapping->Enabled()) << "screen effects are off";
  EXPECT_FLOAT_EQ(tone->tonemapping->colorGrading().basics.gamma, 0) << "an absent float reads 0";
  runtime->SetShowScreenEffect(true);
  EXPECT_TRUE(tone->tonemapping->Enabled());
  tone->SetEnable(false);
  EXPECT_FALSE(tone->tonemapping->Enabled());

  Ref<JsonData> saved = MakeRef<JsonData>(JsonType::Object);
  // An old string value under the key has to be replaced, not merged into.
  saved->SetField("tonemapping", JsonData::From(std::string("old text")));
  tone->Save(saved);
  EXPECT_TRUE(saved->At("tonemapping")->IsObject()) << "written as an object";
  // The effect was just switched off by SetEnable, yet the save writes true: it records what the
  // document asked for, not the effect's current state.
  EXPECT_TRUE(saved->At("tonemapping")->BoolField("enabled", false));
  // The section had no channelMixer, but a save writes all three channels, the number a load
  // insists on.
  EXPECT_EQ(saved->At("tonemapping")->At("channelMixer")->At("channels")->Count(), 3u);

  // A load in the frame of a Clear gives the camera a new effect, not the dying one.
  Ref<TonemappingColorGrading> dying = tone->tonemapping;
  settings->Clear();
  ASSERT_TRUE(settings->LoadFromData(text));
  EXPECT_NE(tone->tonemapping, dying);
  // Lets the pending destruction finish, so the checks can tell the old effect, now gone, from the
  // new one.
  Step();
  EXPECT_FALSE(dying);
  EXPECT_TRUE(tone->tonemapping);
}

}  // namespace
}  // namespace quillon
