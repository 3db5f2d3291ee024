/*
 * Tests that values written by hand into scene records reach the objects they describe. Text
 * properties are parsed, attached to a renderer and read back from its property block; a fade
 * swaps a body's material and gives it back; lightmap, fog and stage records are saved, disturbed
 * and looked up again. Each test builds its objects through SceneTest and moves time only with
 * Step.
 */
#include <gtest/gtest.h>

#include "platform/engine/render/renderer/SkinnedMeshRenderer.h"
#include "platform/engine/render/settings/RenderSettings.h"
#include "scene/materials/AnimateAlphaOld.h"
#include "scene/materials/MaterialBlockBehaviour.h"
#include "scene/settings/PrefabLightMapData.h"
#include "scene/settings/PrefabRenderSettingsData.h"
#include "scene/settings/StageObj.h"
#include "support/SceneTest.h"

namespace quillon {
namespace {

using testing::SceneTest;
using Type = MaterialBlockData::PropType;

TEST_F(SceneTest, PropertyTextParsesWithItsFallbacksAndReachesTheRenderer) {
  // The checks below address these entries by position, from 0 for _Tint to 5 for _Bad, so a new
  // entry belongs at the end.
  Ref<MaterialBlockData> data = MakeRef<MaterialBlockData>();
  data->properties = {
      {Type::Color, "_Tint", "0.5, 0.25, 1", {}},  // three parts: white
      {Type::Color, "_Edge", "1,0,0,1,9", {}},     // five parts: the first four
      {Type::Vector, "_Wind", "1,2,3,4", {}},     {Type::Float, "_Gloss", "shiny", {}},   // not a number: 0
      {Type::Range, "_Cut", "0.75", {}},          {Type::Color, "_Bad", "1,x,0,1", {}}};  // fails, skipped
  data->ParseProperties();
  EXPECT_EQ(std::get<engine::Color>(data->properties[0].valueBox), engine::Color::White());
  EXPECT_EQ(std::get<engine::Color>(data->properties[1].valueBox), engine::Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(std::get<float>(data->properties[3].valueBox), 0);
  // A failed parse leaves the box on monostate, which sets it apart from _Gloss, whose unreadable
  // number still becomes a real 0.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(data->properties[5].valueBox));
  EXPECT_EQ(log.Count(engine::LogType::Warning, "Failed party material property: _Bad(Color) = 1,x,0,1"), 1);

  Ref<engine::MeshRenderer> renderer =
      MakeRenderer("rock", {MakeRef<engine::Material>(MakeShader("Test/Rock"))});
  // The block is filled before the behaviour is attached, so _Keep shows whether applying the
  // record merges into the existing values or replaces them.
  engine::MaterialPropertyBlock before;
  before.SetFloat("_Keep", 3);
  renderer->SetPropertyBlock(before);
  Ref<MaterialBlockBehaviour> behaviour = MakeRef<MaterialBlockBehaviour>();
  behaviour->propertyData = data;
  // Attaching is what applies the record, so propertyData has to be set first; the block is read
  // back with no Step in between.
  renderer->GetGameObject()->AttachComponent(behaviour);
  engine::MaterialPropertyBlock after;
  renderer->GetPropertyBlock(after);
  EXPECT_FLOAT_EQ(after.GetFloat("_Cut"), 0.75f);
  EXPECT_EQ(after.GetVector("_Wind"), engine::Vector4(1, 2, 3, 4));
  EXPECT_FLOAT_EQ(after.GetFloat("_Keep"), 3) << "values the record does not name stay";

  // Entry 4 is declared as a Range, so a colour in its box no longer matches the declared type,
  // and applying must throw instead of writing a wrong value.
  data->properties[4].valueBox = engine::Color::White();
  engine::MaterialPropertyBlock block;
  EXPECT_THROW(data->ApplyProperties(block), InvalidCastError);
}

TEST_F(SceneTest, OldAlphaFadeIgnoresARequestWhileFadingAndEndsOnTheOwnMaterials) {
  Ref<engine::Shader> alpha = MakeShader("Test/Alpha", {"_Alpha"});
  Ref<engine::Material> skin = MakeRef<engine::Material>(MakeShader("Test/Skin"));
  Ref<engine::GameObject> body = engine::GameObject::Create("body");
  body->AddComponent<engine::SkinnedMeshRenderer>()->SetSharedMaterial(skin);
  Ref<AnimateAlphaOld> fade = MakeRef<AnimateAlphaOld>();
  fade->alphaShader = alpha;
  body->AttachComponent(fade);
  Step();
  fade->SetAnimateAlpha(0.5f, 0.2f);
  auto renderer = body->GetComponent<engine::SkinnedMeshRenderer>();
  // While the fade runs, the body draws with the alpha shader in place of its own Test/Skin.
  EXPECT_EQ(renderer->SharedMaterial()->GetShader(), alpha);
  fade->SetAnimateAlpha(0, 5);  // ignored
  // Twenty steps of 0.05 add up to 1 s, by which time the alpha rests on 0.5, the first request's
  // target; the ignored one asked for 0.
  for (int i = 0; i < 20; ++i) Step(0.05f);
  EXPECT_FLOAT_EQ(fade->curAlpha, 0.5f);
  fade->SetAnimateAlpha(1, 0.1f);
  for (int i = 0; i < 10; ++i) Step(0.05f);
  // Back at full alpha the renderer must hold the very same material object as at the start, not a
  // copy with the same shader.
  EXPECT_EQ(renderer->SharedMaterial(), skin);
}

TEST_F(SceneTest, AuthoredLightmapRenderAndStageData) {
  Ref<engine::MeshRenderer> still = MakeRenderer("still", {}, sceneRoot->GetTransform());
  still->GetGameObject()->SetStatic(true);
  still->lightmapIndex = 3;
  still->lightmapScaleOffset = {0.5f, 0.5f, 0, 0.5f};
  // Of the two renderers only the static one may be recorded, hence the single entry expected
  // after Reset.
  MakeRenderer("moving", {}, sceneRoot->GetTransform());
  Ref<PrefabLightMapData> lightmaps = sceneRoot->AddComponent<PrefabLightMapData>();
  lightmaps->Reset();
  ASSERT_EQ(lightmaps->lightMapDatas.size(), 1u);
  // The live index is spoiled on purpose: without this the 3 checked below could simply be the
  // value that was never touched.
  still->lightmapIndex = -1;
  lightmaps->Apply();
  EXPECT_EQ(still->lightmapIndex, 3);

  Ref<PrefabRenderSettingsData> look = sceneRoot->AddComponent<PrefabRenderSettingsData>();
  look->LoadFogSettings();
  look->fogDensity = 0.9f;
  look->SaveFogSettings();  // useFog is off
  EXPECT_NE(engine::RenderSettings::Current().fogDensity, 0.9f);
  look->useFog = true;
  look->SaveFogSettings();
  EXPECT_FLOAT_EQ(engine::RenderSettings::Current().fogDensity, 0.9f);

  Ref<StageObj> stage = sceneRoot->AddComponent<StageObj>();
  // Two fields share one name. The lookup returns the first, so "hp" reads 10 and the 20 is not
  // reached by name.
  stage->fields = {{StageObjFieldType::type_int, "hp", "", "10"},
                   {StageObjFieldType::type_int, "hp", "", "20"}};
  ASSERT_TRUE(stage->GetField("hp"));
  EXPECT_EQ(stage->GetField("hp")->fieldValue, "10");
  EXPECT_EQ(stage->GetField("mp"), nullptr);
}

}  // namespace
}  // namespace quillon
