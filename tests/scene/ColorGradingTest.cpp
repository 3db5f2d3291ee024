/*
 * Renders a small known picture through the colour grading effect and compares pixels, keywords
 * and the baked table with worked values. Settings go into the effect, a Step renders a frame, and
 * the camera's target texture holds the result. Other tests look at what surrounds the picture:
 * the size rule for a user's table, a device that can't run image effects, and settings read from
 * a JSON template along with its error messages.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/json/JsonReader.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/render/texture/RenderTexture.h"
#include "platform/engine/scene/HierarchyBuild.h"
#include "scene/grading/TonemappingColorGrading.h"
#include "support/SceneTest.h"

namespace quillon {
namespace {

class ColorGrading : public testing::SceneTest {
 protected:
  ColorGrading() {
    picture = MakeRef<engine::Texture2D>(4, 4, engine::TextureFormat::RGBA32, false, true);
    // Picture and target are both 4 by 4, and point filtering keeps neighbours from blending, so
    // each output pixel can be compared with one input pixel.
    picture->filterMode = engine::FilterMode::Point;
    for (int32_t y = 0; y < 4; ++y) {
      for (int32_t x = 0; x < 4; ++x) {
        // Red rises with x, green with y, and blue follows the diagonal, so swapped axes or
        // channels would show up in the comparison.
        picture->SetPixel(x, y, {x / 3.0f, y / 3.0f, ((x + y) % 4) / 3.0f, 1});
      }
    }
    // An uneven colour at (1, 1), index 5 in the image, gives the grey test channels that differ
    // clearly.
    picture->SetPixel(1, 1, {0.9f, 0.2f, 0.4f, 1});
    picture->Apply();
    camera = runtime->mainCamera;
    camera->SetSceneImage(picture);
    camera->targetTexture = MakeRef<engine::RenderTexture>(4, 4);
    effect = camera->GetGameObject()->AddComponent<TonemappingColorGrading>();
  }

  /// The camera's image after one frame with these settings.
  std::vector<engine::Color> Render(const ColorGradingSettings& settings) {
    // The settings are handed over before the Step, which is what renders the frame that is read
    // back.
    effect->set_colorGrading(settings);
    Step();
    auto pixels = camera->targetTexture->Pixels();
    return {pixels.begin(), pixels.end()};
  }

  Ref<engine::Texture2D> picture;
  Ref<engine::Camera> camera;
  Ref<TonemappingColorGrading> effect;
};

TEST_F(ColorGrading, DefaultsLeaveThePictureAndSaturationZeroMakesItGrey) {
  ColorGradingSettings settings;
  // Grading is switched on with otherwise default settings; the keyword check below proves that
  // the unchanged picture really went through the grading path.
  settings.enabled = true;
  std::vector<engine::Color> image = Render(settings);
  ASSERT_EQ(image.size(), 16u);
  EXPECT_TRUE(effect->material()->IsKeywordEnabled("ENABLE_COLOR_GRADING"));
  for (int32_t i = 0; i < 16; ++i) {
    // Pixels are stored row by row, so index 6 is x = 2, y = 1.
    engine::Color in = picture->GetPixel(i % 4, i / 4);
    EXPECT_NEAR(image[i].r, in.r, 1e-3f) << i;
    EXPECT_NEAR(image[i].g, in.g, 1e-3f) << i;
    EXPECT_NEAR(image[i].b, in.b, 1e-3f) << i;
  }

  settings.basics.saturation = 0;
  image = Render(settings);
  engine::Color in = picture->GetPixel(1, 1);
  // For (0.9, 0.2, 0.4) this is 0.2691 + 0.1174 + 0.0456 = 0.4321, the grey expected at index 5.
  float luma = 0.299f * in.r + 0.587f * in.g + 0.114f * in.b;
  for (const engine::Color& c : image) {
    EXPECT_NEAR(c.r, c.g, 2e-3f);
    EXPECT_NEAR(c.g, c.b, 2e-3f);
  }
  EXPECT_NEAR(image[5].g, luma, 2e-3f) << "grey of the same brightness";
}

// Zeros, an infinity and a black wheel can turn a division or a power into NaN or infinity.
// Whatever the settings, each channel of each pixel has to come out finite and between 0 and 1.
TEST_F(ColorGrading, ExtremeSettingsGiveAFiniteImage) {
  struct Case {
    const char* name;
    void (*change)(BasicsSettings&);
  };
  for (Case c : {Case{"gamma 0", [](BasicsSettings& b) { b.gamma = 0; }},
                 Case{"every float 0 (a document without them)",
                      [](BasicsSettings& b) { b = {{}, {}, {}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}; }},
                 Case{"gain infinite", [](BasicsSettings& b) { b.gain = INFINITY; }},
                 Case{"midtone wheel black", [](BasicsSettings& b) {
                        b.midtones = {0, 0, 0, 1};
                      }}}) {
    // Every case starts from fresh defaults, so a failure belongs to the one change named in its
    // message.
    ColorGradingSettings settings;
    settings.enabled = true;
    c.change(settings.basics);
    for (const engine::Color& pixel : Render(settings)) {
      for (float v : {pixel.r, pixel.g, pixel.b}) {
        EXPECT_TRUE(std::isfinite(v) && v >= 0 && v <= 1) << c.name << ": " << v;
      }
    }
  }
}

TEST_F(ColorGrading, TheTableIsBakedWhenDirtyAndAgainWhenTheDeviceLostIt) {
  ColorGradingSettings settings;
  settings.enabled = true;
  // A value of 0.5 halves the brightness, so graded white is 0.5, an easy number to find in both
  // the table and the image.
  settings.basics.value = 0.5f;
  Render(settings);
  // Rendering has already baked the table, which clears the dirty mark.
  EXPECT_FALSE(effect->IsDirty());
  Ref<engine::Texture2D> baked = effect->BakeLUT();
  // The table is 16 slices of 16 by 16 laid side by side: 16 * 16 = 256 wide and 16 tall.
  ASSERT_EQ(baked->width(), 256);
  ASSERT_EQ(baked->height(), 16);
  // The brightest cell of the table holds the graded white.
  EXPECT_NEAR(baked->GetPixel(255, 15).r, 0.5f, 0.01f);

  // Drops the contents of the render textures while the settings stay as they were. The effect
  // isn't dirty, so the next frame must notice the loss by itself.
  engine::RenderTexture::LoseAll();
  Step();
  // The picture's green is 1 at (3, 3), so a table baked with the same settings gives 0.5 there.
  EXPECT_NEAR(camera->targetTexture->GetPixel(3, 3).g, 0.5f, 0.01f) << "the lost table was baked again";
}

TEST_F(ColorGrading, AUserTableMustBeAsTallAsTheRootOfItsWidth) {
  ColorGradingSettings settings;
  settings.enabled = true;
  effect->set_colorGrading(settings);
  // The root of 256 is 16, so a height of 16 fits and 15 doesn't. The wrong size is refused by
  // leaving the user table's keyword off.
  for (auto [height, valid] : {std::pair{16, true}, std::pair{15, false}}) {
    effect->SetLUTTexture(MakeRef<engine::Texture2D>(256, height));
    effect->SetLUTEnabel(true);
    effect->SetLUTContribution(0.5f);
    Step();
    EXPECT_EQ(effect->validUserLutSize(), valid) << height;
    EXPECT_EQ(effect->material()->IsKeywordEnabled("ENABLE_USER_LUT"), valid) << height;
  }
}

TEST_F(ColorGrading, WithoutImageEffectsOnTheDeviceTheEffectSwitchesItselfOff) {
  // The effect was added by the fixture while the device still supported it. Switching it off and
  // on again makes it check the changed facts.
  engine::DeviceFacts facts = engine::Device::Facts();
  facts.supportsImageEffects = false;
  engine::Device::SetFacts(facts);
  effect->SetEnabled(false);
  effect->SetEnabled(true);
  EXPECT_FALSE(effect->Enabled());
  EXPECT_EQ(log.Count(engine::LogType::Warning, "Image effects aren't supported on this device"), 1);
  // The device facts are shared by the whole process, so they are put back for the tests that
  // follow.
  engine::Device::SetFacts({});
}

// A template places the effect with its two settings, field by field; what it leaves out keeps its
// default, and a value of the wrong kind is refused naming the file and the field.
TEST_F(ColorGrading, ATemplatePlacesTheGradingAndTheUserTable) {
  // The registry lasts longer than one test, so the type is registered only if nothing has done so
  // before.
  if (TypeRegistry::Find("Quillon.TonemappingColorGrading") == nullptr)
    TypeRegistry::Register<TonemappingColorGrading>();
  // Wraps the given fields in a template with one object and one component, builds it and returns
  // that component. The path passed in is the one the error messages begin with.
  const auto build = [](std::string_view fields) {
    const std::string text = R"({"objects": [{"name": "Graded", "components": [
      {"type": "Quillon.TonemappingColorGrading", "fields": )" +
                             std::string(fields) + "}]}]}";
    engine::HierarchyBuild hierarchy(engine::ParseJson(text, "art/graded.prefab"), "art/graded.prefab",
                                     nullptr);
    hierarchy.Finish(nullptr, false);
    return hierarchy.Roots()[0]->GetComponent<TonemappingColorGrading>();
  };
  const Ref<TonemappingColorGrading> placed = build(R"({
    "m_ColorGrading": {"enabled": true, "precision": 32,
      "basics": {"saturation": 0.25, "shadows": {"r": 0.5, "g": 0.5, "b": 1, "a": 1}},
      "channelMixer": {"currentChannel": 2, "channels": [{"x": 0, "y": 1, "z": 0}, {"x": 1, "y": 0, "z": 0},
                                                          {"x": 0, "y": 0, "z": 1}]},
      "curves": {"red": {"keys": [[0, 0.25], [1, 0.75]]}}},
    "m_Lut": {"enabled": true, "contribution": 0.5}})");
  ASSERT_TRUE(placed);
  const ColorGradingSettings& grading = placed->colorGrading();
  EXPECT_TRUE(grading.enabled);
  // The precision in the template is the edge length of the table.
  EXPECT_EQ(placed->lutSize(), 32);
  EXPECT_EQ(grading.basics.saturation, 0.25f);
  EXPECT_EQ(grading.basics.shadows.b, 1.0f);
  // The template gives no gamma, so it keeps its default of 1 even though its neighbours in the
  // same basics object were set.
  EXPECT_EQ(grading.basics.gamma, 1.0f);
  EXPECT_EQ(grading.channelMixer.currentChannel, 2);
  EXPECT_EQ(grading.channelMixer.channels[0].y, 1.0f);
  EXPECT_NEAR(grading.curves.red->Evaluate(0), 0.25f, 1e-5f);
  EXPECT_NEAR(grading.curves.red->Evaluate(1), 0.75f, 1e-5f);
  // Only the red curve is given; the master curve keeps its default, which starts at 0.
  EXPECT_NEAR(grading.curves.master->Evaluate(0), 0, 1e-5f);
  EXPECT_TRUE(placed->lut().enabled);
  EXPECT_EQ(placed->lut().contribution, 0.5f);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "has no field"), 0);

  // Each message carries the full path down to the field. Precision takes 16 or 32 only, so the
  // word "High" and the number 100000 are refused with the same text.
  const std::pair<const char*, const char*> wrong[] = {
      {R"({"m_Lut": {"contribution": "half"}})",
       "art/graded.prefab: objects[0].components[0].m_Lut.contribution: expected a number"},
      {R"({"m_ColorGrading": {"precision": "High"}})",
       "art/graded.prefab: objects[0].components[0].m_ColorGrading.precision: expected one of 16, 32"},
      {R"({"m_ColorGrading": {"precision": 100000}})",
       "art/graded.prefab: objects[0].components[0].m_ColorGrading.precision: expected one of 16, 32"},
      {R"({"m_ColorGrading": {"basics": {"hue": true}}})",
       "art/graded.prefab: objects[0].components[0].m_ColorGrading.basics.hue: expected a number"}};
  for (const auto& [fields, message] : wrong) {
    try {
      build(fields);
      // Reached only when the build accepts the bad value; without it a missing error would pass
      // unnoticed.
      ADD_FAILURE() << fields;
    } catch (const Error& error) {
      EXPECT_EQ(error.Message(), message);
    }
  }
}

}  // namespace
}  // namespace quillon
