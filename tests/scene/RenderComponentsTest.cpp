/*
 * Checks scene components on a headless scene: each test builds its objects in code, runs frames
 * with Step and then reads the component's public fields or the global render settings. The
 * components act during a frame, so setup has to come before the Step whose result is checked.
 * Several checks depend on the state left by the previous step, such as a light's stored distance
 * or a sky fade in progress, so the statements inside a test cannot be reordered freely.
 */
#include <gtest/gtest.h>

#include "platform/engine/render/settings/RenderSettings.h"
#include "scene/effects/FilterLight.h"
#include "scene/effects/ReflectionLight.h"
#include "scene/effects/SkyboxChange.h"
#include "scene/effects/UVScroll.h"
#include "support/SceneTest.h"

namespace quillon {
namespace {

using testing::SceneTest;

TEST_F(SceneTest, UVScrollMovesOnlyMaterialsWithASpeedAndWrapsTheOffset) {
  Ref<engine::Shader> shader = MakeShader("Test/Scrolled");
  auto a = MakeRef<engine::Material>(shader), b = MakeRef<engine::Material>(shader),
       c = MakeRef<engine::Material>(shader);
  a->SetTextureOffset("_MainTex", {0.95f, 0});
  Ref<engine::MeshRenderer> renderer = MakeRenderer("water", {a, b, c});
  Ref<UVScroll> scroll = MakeRef<UVScroll>();
  scroll->scrollSpeed = {{1, 0}, {0, 2}};
  renderer->GetGameObject()->AttachComponent(scroll);
  Step(0.1f);  // start takes the renderer's own instances, then the first scroll
  ASSERT_EQ(scroll->materials.size(), 3u);
  // After 0.1 s at speed 1 the offset is 0.95 + 0.1 = 1.05, which wraps to 0.05. The second
  // material goes from 0 to 2 * 0.1 = 0.2, and the third has no speed entry, so it stays put.
  EXPECT_NEAR(scroll->materials[0]->GetTextureOffset("_MainTex").x, 0.05f, 1e-5f);
  EXPECT_NEAR(scroll->materials[1]->GetTextureOffset("_MainTex").y, 0.2f, 1e-5f);
  EXPECT_EQ(scroll->materials[2]->GetTextureOffset("_MainTex"), engine::Vector2(0, 0));
  EXPECT_NEAR(a->GetTextureOffset("_MainTex").x, 0.95f, 1e-6f) << "the shared material stays";
  // Held weakly, because a strong reference here would itself keep the instance alive and defeat
  // the check.
  WeakRef<engine::Material> instance = scroll->materials[0];
  engine::EngineObject::DestroyImmediate(scroll);
  EXPECT_FALSE(instance.Lock()) << "the instances go with the component";
}

TEST_F(SceneTest, FilterLightKeepsTheNearestPointLightsWithHysteresis) {
  Ref<FilterLight> filter = engine::GameObject::Create("player")->AddComponent<FilterLight>();
  std::vector<Ref<engine::Light>> lights;
  for (float metres : {1.0f, 2.0f, 3.0f, 4.0f, 6.0f, 9.0f}) {
    Ref<engine::GameObject> lamp = engine::GameObject::Create("lamp");
    lamp->GetTransform()->SetPosition({metres, 0, 0});
    lights.push_back(lamp->AddComponent<engine::Light>());
  }
  // A directional light is not ranked, so the list below holds the six lamps and not seven lights.
  Ref<engine::Light> sun = engine::GameObject::Create("sun")->AddComponent<engine::Light>();
  sun->type = engine::LightType::Directional;
  filter->SetEnabled(false);
  filter->SetEnabled(true);  // collects the lights that exist now
  Step();
  ASSERT_EQ(filter->lights.size(), 6u);
  for (size_t i = 0; i < lights.size(); ++i) EXPECT_EQ(lights[i]->Enabled(), i < 4) << i;

  // From 6 m to 5.5 m stays within the band: the ranking distance does not change.
  lights[4]->GetTransform()->SetPosition({5.5f, 0, 0});
  Step();
  auto entry = std::find_if(filter->lights.begin(), filter->lights.end(),
                            [&](const FilterLight::LightInfo& info) { return info.light == lights[4]; });
  // Distances are stored squared: 36 is 6 * 6 from the earlier ranking, whereas a refreshed entry
  // would read 5.5 * 5.5 = 30.25.
  EXPECT_FLOAT_EQ(entry->distance, 36);

  // A destroyed light drops out and the next one takes its place.
  engine::EngineObject::DestroyImmediate(lights[0]->GetGameObject());
  Step();
  EXPECT_EQ(filter->lights.size(), 5u);
  // With the lamp at 1 m gone, those at 2, 3, 4 and 5.5 m are the four nearest, so the fifth lamp
  // is lit.
  EXPECT_TRUE(lights[4]->Enabled());
  EXPECT_EQ(log.Count(engine::LogType::Exception, ""), 0);
}

TEST_F(SceneTest, SkyboxFadesBetweenSkiesOfOneShaderAndSwitchesOtherwise) {
  Ref<engine::Shader> sky = MakeShader("Test/Sky", {"_Lerp", "_Exposure", "_Exposure2"});
  auto day = MakeRef<engine::Material>(sky), dusk = MakeRef<engine::Material>(sky);
  dusk->SetFloat("_Exposure", 0.4f);
  auto space = MakeRef<engine::Material>(MakeShader("Test/Space"));
  engine::RenderSettings::Current().skybox = day;
  Ref<SkyboxChange> change = engine::GameObject::Create("sky")->AddComponent<SkyboxChange>();
  Step();
  Ref<engine::Material> shown = engine::RenderSettings::Current().skybox;
  // The component shows a copy, so the fade values written below never reach the authored day
  // material.
  ASSERT_NE(shown, day);
  EXPECT_EQ(change->curMat, shown);

  change->ChangeMat(dusk, 1);
  EXPECT_TRUE(shown->IsKeywordEnabled("SKYBOX_IN_CHANGE"));
  // During a fade the shown material carries both skies: the incoming exposure goes into the
  // second slot while the first keeps the old one.
  EXPECT_FLOAT_EQ(shown->GetFloat("_Exposure2"), 0.4f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(shown->GetFloat("_Lerp"), 0.25f);
  // Together with the first quarter this makes 1.25 s, past the one-second fade.
  for (int i = 0; i < 4; ++i) Step(0.25f);
  EXPECT_FALSE(shown) << "the old copy goes when the new sky takes over";
  EXPECT_FLOAT_EQ(engine::RenderSettings::Current().skybox->GetFloat("_Exposure"), 0.4f);

  // The shaders differ, so there is nothing to blend and the five-second duration is ignored.
  change->ChangeMat(space, 5);
  EXPECT_EQ(engine::RenderSettings::Current().skybox->GetShader()->Name(), "Test/Space") << "at once";
  EXPECT_FALSE(change->isChanging);
}

TEST_F(SceneTest, ReflectionLightTurnsTheMainLight179Degrees) {
  Ref<engine::GameObject> sun = engine::GameObject::Create("sun");
  sun->GetTransform()->SetEulerAngles({50, 30, 0});
  runtime->mainLight = sun->AddComponent<engine::Light>();
  Ref<ReflectionLight> reflection = engine::GameObject::Create("reflection")->AddComponent<ReflectionLight>();
  Step();
  // Multiplying from the left turns the light about the world's vertical axis, not about its own
  // tilted one.
  engine::Quaternion expected =
      engine::Quaternion::AngleAxis(179, {0, 1, 0}) * sun->GetTransform()->Rotation();
  EXPECT_NEAR(engine::Quaternion::Angle(reflection->GetTransform()->Rotation(), expected), 0, 0.01f);
}

}  // namespace
}  // namespace quillon
