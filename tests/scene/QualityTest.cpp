/*
 * Checks that objects and components switch on and off with the quality level, that quality
 * settings read back what was written, and that screen resolutions are listed without duplicates.
 * The adapters are attached first and stepped once, and the runtime's level changes then reach
 * them without a further step.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/engine/device/Device.h"
#include "runtime/root/GameRuntime.h"
#include "scene/quality/QualityAdapter.h"
#include "scene/quality/QuilitySetting.h"
#include "scene/quality/ResolutionSetting.h"

namespace quillon {
namespace {

class Quality : public testing::StreamedSceneTest {};

TEST_F(Quality, AdaptersFollowTheLevelFromTheirThreshold) {
  const Ref<GameRuntime> runtime = engine::GameObject::Create("Quillon")->AddComponent<GameRuntime>();
  runtime->SetQualityLevel(1);
  const auto adapter = [](bool inverted) {
    const Ref<QualityAdapter> made = MakeRef<QualityAdapter>();
    made->qualityThreshold = 3;
    // Turns the rule round: such an object is active below the threshold of 3 and hidden from it
    // upwards.
    made->visible = inverted;
    return engine::GameObject::Create("adapted")->AttachComponent(made).As<QualityAdapter>();
  };
  const Ref<QualityAdapter> plain = adapter(false);
  const Ref<QualityAdapter> inverted = adapter(true);
  const Ref<engine::GameObject> switched = engine::GameObject::Create("switched");
  const Ref<engine::Camera> part = switched->AddComponent<engine::Camera>();
  const Ref<engine::Camera> gone = switched->AddComponent<engine::Camera>();
  const Ref<QualityAdapter> parts = MakeRef<QualityAdapter>();
  parts->qualityThreshold = 3;
  // With components listed, the adapter switches those and leaves its game object active.
  parts->components = {part, gone};
  switched->AttachComponent(parts);
  // Leaves a destroyed entry in the adapter's list, which it has to pass over while still
  // switching the other one.
  engine::EngineObject::DestroyImmediate(gone);
  Step();
  for (int level = 1; level <= 5; ++level) {
    runtime->SetQualityLevel(level);
    EXPECT_EQ(plain->GetGameObject()->ActiveSelf(), level >= 3) << level;
    EXPECT_EQ(inverted->GetGameObject()->ActiveSelf(), level < 3) << level;
    EXPECT_EQ(part->Enabled(), level >= 3) << level;
    EXPECT_TRUE(switched->ActiveSelf());
  }
}

TEST_F(Quality, SettingsAndResolutions) {
  // Written both ways, so that a value which merely matches the default cannot pass.
  QuilitySetting::SetShadows(false);
  EXPECT_FALSE(QuilitySetting::GetShadows());
  QuilitySetting::SetShadows(true);
  EXPECT_TRUE(QuilitySetting::GetShadows());
  QuilitySetting::SetLodBias(2);
  EXPECT_EQ(QuilitySetting::GetLodBias(), 2.0f);
  QuilitySetting::SetQualityLevel(1);
  EXPECT_EQ(QuilitySetting::GetQualityLevel(), 1);
  QuilitySetting::SetTextureQuality(1);
  QuilitySetting::SetAntiAliasing(4);
  EXPECT_EQ(QuilitySetting::GetTextureQuality(), 1);
  EXPECT_EQ(QuilitySetting::GetAntiAliasing(), 4);

  using List = std::vector<std::string>;
  // Widest first. The two 1920*1080 entries differ only in their third value, which is not part of
  // the text, so they become one.
  EXPECT_EQ(
      ResolutionSetting::DistinctResolutions({{1280, 720}, {1920, 1080}, {1920, 1080, 30}, {2400, 1080}}),
      (List{"2400*1080", "1920*1080", "1280*720"}));
  EXPECT_EQ(ResolutionSetting::DistinctResolutions({{1920, 1080}, {1920, 1080, 30}}), (List{"1920*1080"}));
  EXPECT_EQ(ResolutionSetting::DistinctResolutions({}), List{});
  engine::Device::SetScreenSize(1920, 1080);
  EXPECT_EQ(ResolutionSetting::GetCurrentResolution(), "1920*1080");
}

}  // namespace
}  // namespace quillon
