/*
 * Checks the components that swap, extend or fade the materials of a model's renderers, and above
 * all that the originals come back and that replacement copies are destroyed. The fixture builds a
 * small nested model whose two renderers share a material, and each test attaches one effect,
 * switches it on and compares the slots before and after. Copies are tracked through weak
 * references, taken while the effect is showing and tested once it has been undone or its owner
 * destroyed. The last test covers relinking materials to the engine's shader of the same name.
 */
#include <gtest/gtest.h>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/render/renderer/ParticleSystemRenderer.h"
#include "platform/engine/render/renderer/TrailRenderer.h"
#include "scene/materials/AnimateAlpha.h"
#include "scene/materials/OutlineEffect.h"
#include "scene/materials/ReconnectMaterials.h"
#include "scene/materials/ShaderEffect.h"
#include "scene/materials/ShaderReplace.h"
#include "support/SceneTest.h"

namespace quillon {
namespace {

class MaterialEffects : public testing::SceneTest {
 protected:
  MaterialEffects() {
    lit = MakeShader("Test/Lit", {"_Alpha", "_Clipbias"});
    lit->SetTag("SupportOutline", "true");
    MakeShader("Test/Unlit");
    edged = MakeShader("Test/Edged", {}, {"FORWARD", "EDGE"});
    edged->SetTag("SupportOutline", "true");
    body = MakeRef<engine::Material>(lit);
    body->SetName("body");
    face = MakeRef<engine::Material>(lit);
    face->SetName("face");
    model = engine::GameObject::Create("model");
    // The first renderer has two slots and the second hangs below it, not directly below the
    // model. So a gathering must search the whole tree, and a recovery must restore every slot.
    // Both use the face material, so a write into it would show on both.
    first = MakeRenderer("a", {body, face}, model->GetTransform());
    second = MakeRenderer("b", {face}, first->GetTransform());
  }

  /// Every material a renderer shows that is not one of its own, for the leak checks.
  static std::vector<WeakRef<engine::Material>> Copies(
      const std::vector<Ref<engine::MeshRenderer>>& renderers) {
    // Weak, so that the list itself keeps no copy alive. It takes whatever the slots hold at the
    // moment of the call, so it has to be called while the replacements are shown.
    std::vector<WeakRef<engine::Material>> copies;
    for (const auto& renderer : renderers) {
      for (const auto& material : renderer->SharedMaterials()) copies.emplace_back(material);
    }
    return copies;
  }
  static void ExpectAllGone(const std::vector<WeakRef<engine::Material>>& copies) {
    for (const auto& copy : copies) EXPECT_FALSE(copy.Lock()) << "a replacement material leaked";
  }

  Ref<engine::Shader> lit;
  Ref<engine::Shader> edged;
  Ref<engine::Material> body;
  Ref<engine::Material> face;
  Ref<engine::GameObject> model;
  Ref<engine::MeshRenderer> first;
  Ref<engine::MeshRenderer> second;
};

TEST_F(MaterialEffects, ShaderSwapAndItsUndoRestoreTheMaterialsAndLeakNone) {
  Ref<ShaderReplace> replace = model->AddComponent<ShaderReplace>();
  ASSERT_TRUE(replace->ChangeShader("Test/Unlit"));
  ASSERT_EQ(replace->Count(), 2);
  ASSERT_EQ(first->SharedMaterials().size(), 1u) << "a replaced renderer shows slot 0 only";
  EXPECT_EQ(first->SharedMaterial()->GetShader()->Name(), "Test/Unlit");
  EXPECT_NE(first->SharedMaterial(), body);
  EXPECT_EQ(body->GetShader(), lit) << "the renderer's own material is untouched";
  auto copies = Copies({first, second});

  // With false the originals return but the replacements are kept for the next ApplyMaterial; the
  // call without an argument further down destroys them.
  replace->RecoverMaterial(false);
  EXPECT_EQ(first->SharedMaterials(), (std::vector<Ref<engine::Material>>{body, face}));
  for (const auto& copy : copies) EXPECT_TRUE(copy.Lock()) << "kept for the next apply";
  replace->ApplyMaterial();
  EXPECT_EQ(first->SharedMaterial(), copies[0].Lock()) << "the same replacement, no new copy";

  replace->RecoverMaterial();
  EXPECT_EQ(second->SharedMaterials(), (std::vector<Ref<engine::Material>>{face}));
  ExpectAllGone(copies);

  // An unknown shader name returns false, warns once and leaves the renderers showing what they
  // had.
  EXPECT_FALSE(replace->ChangeShader("Test/Nowhere"));
  EXPECT_EQ(log.Count(engine::LogType::Warning, "[ShaderReplace]Failed find shader: Test/Nowhere"), 1);
  EXPECT_EQ(first->SharedMaterial(), body);

  // Destroying the component gives everything back.
  replace->AddMaterial(MakeRef<engine::Material>(edged));
  EXPECT_EQ(first->SharedMaterials().size(), 2u) << "slot 0 and the extra pass";
  // Taken again because the earlier copies are gone; the extra pass is in this list too and must
  // also go with the component.
  copies = Copies({first, second});
  // Immediate destruction runs the clean-up within the call, so the slots can be checked without a
  // step.
  engine::EngineObject::DestroyImmediate(replace);
  EXPECT_EQ(first->SharedMaterials(), (std::vector<Ref<engine::Material>>{body, face}));
  ExpectAllGone(copies);
}

TEST_F(MaterialEffects, ASecondReplacementOverAShownOneKeepsTheOriginals) {
  Ref<ShaderReplace> outer = model->AddComponent<ShaderReplace>();
  outer->ChangeShader("Test/Unlit");
  // The inner replacement starts while the first renderer already shows the outer one's copy. If
  // it recorded that copy as the original, its recovery would put back a replacement instead of
  // body and face.
  Ref<ShaderReplace> inner = first->GetGameObject()->AddComponent<ShaderReplace>();
  inner->ChangeShader("Test/Edged");
  EXPECT_EQ(first->SharedMaterial()->GetShader(), edged);
  inner->RecoverMaterial();
  EXPECT_EQ(first->SharedMaterials(), (std::vector<Ref<engine::Material>>{body, face}));
  EXPECT_TRUE(body && face) << "the originals survive";
}

TEST_F(MaterialEffects, GatheringSkipsParticlesTrailsAndShadersOffTheList) {
  Ref<engine::GameObject> fx = engine::GameObject::Create("fx");
  fx->GetTransform()->SetParent(model->GetTransform());
  // It carries a material whose shader the other renderers use as well, so only its renderer type
  // can keep it out.
  fx->AddComponent<engine::ParticleSystemRenderer>()->SetSharedMaterial(body);
  Ref<engine::GameObject> tail = engine::GameObject::Create("tail");
  tail->GetTransform()->SetParent(model->GetTransform());
  tail->AddComponent<engine::TrailRenderer>()->SetSharedMaterial(body);

  Ref<ShaderReplace> replace = model->AddComponent<ShaderReplace>();
  replace->RefreshRenderer();
  EXPECT_EQ(replace->Count(), 2);
  replace->ignoreParticleSystem = false;
  replace->ignoreTrailRenderer = false;
  replace->RefreshRenderer();
  // Two mesh renderers, the particles and the trail. A second refresh picks up the newly allowed
  // ones without a clean first.
  EXPECT_EQ(replace->Count(), 4);

  // Without this the four renderers gathered above would still be counted, and the zero below
  // would not show the shader list at work.
  replace->CleanRenderer();
  // The list is split at the comma and not trimmed, which gives "Test/Unlit" and " Test/Lit". All
  // four renderers use "Test/Lit", so neither entry matches.
  replace->SetIncludeShaders("Test/Unlit, Test/Lit");
  replace->RefreshRenderer();
  EXPECT_EQ(replace->Count(), 0) << "\" Test/Lit\" keeps its blank and matches nothing";
  replace->AddIncludeShader("Test/Lit");
  replace->RefreshRenderer();
  EXPECT_EQ(replace->Count(), 4);

  // A renderer moved out from below the target gets its materials back and loses its record.
  replace->ApplyMaterial();
  // Moved out while its replacement is showing, so the refresh has to restore the material as well
  // as drop the entry.
  second->GetTransform()->SetParent(nullptr);
  replace->RefreshRenderer();
  EXPECT_EQ(replace->Count(), 3);
  EXPECT_EQ(second->SharedMaterials(), (std::vector<Ref<engine::Material>>{face}));
  EXPECT_FALSE(second->GetGameObject()->GetComponent<RenderMaterialInfo>());
  // Three entries are left, with indices 0 to 2, so 3 is the first one out of range.
  EXPECT_THROW(replace->GetMaterial(3), IndexError);
}

// Four renderers cover the cases: the first two use a tagged shader without an EDGE pass and need
// an extra material, the third has no tag and gets no outline, and the fourth has the pass already
// and only needs its values set.
TEST_F(MaterialEffects, OutlineDrawsWithTheEdgePassOrAnExtraMaterialAndEndsWithoutLeaks) {
  Ref<engine::Material> plain = MakeRef<engine::Material>(MakeShader("Test/Plain"));  // no outline tag
  Ref<engine::Material> edgedOwn = MakeRef<engine::Material>(edged);
  Ref<engine::MeshRenderer> third = MakeRenderer("c", {plain}, model->GetTransform());
  Ref<engine::MeshRenderer> fourth = MakeRenderer("d", {edgedOwn}, model->GetTransform());
  Ref<engine::Material> outlineSource =
      MakeRef<engine::Material>(MakeShader("Test/Outline", {"_EdgeFactor"}));
  Ref<engine::Material> cutout = MakeRef<engine::Material>(MakeShader("Test/Cutout", {"_EdgeFactor"}));

  Ref<OutlineEffect> outline = model->AddComponent<OutlineEffect>();
  outline->sourceMaterial = outlineSource;
  outline->cutoutMaterial = cutout;
  Step();  // start: takes the shader replacement
  ASSERT_TRUE(outline->shaderReplace);
  // Set before the outline is switched on; the values must reach both the extra material (the
  // factor 0.3) and the replacement of the material that has its own pass (the red colour).
  outline->SetOutlineProperty(0.3f, {1, 0, 0, 1});
  outline->SetOutlie(true);

  ASSERT_EQ(first->SharedMaterials().size(), 2u);
  Ref<engine::Material> extra = first->SharedMaterials()[1];
  EXPECT_EQ(extra->GetShader()->Name(), "Test/Cutout") << "a cut-out material takes the cut-out template";
  EXPECT_FLOAT_EQ(extra->GetFloat("_EdgeFactor"), 0.3f);
  EXPECT_EQ(third->SharedMaterials().size(), 1u) << "no outline without the tag";
  ASSERT_EQ(fourth->SharedMaterials().size(), 1u) << "its own pass draws the outline";
  EXPECT_EQ(fourth->SharedMaterial()->GetColor("_EdgeColor").r, 1);

  outline->StartOutline();
  EXPECT_EQ(first->SharedMaterials()[1], extra) << "the extra copy is reused";
  auto copies = Copies({first, second, third, fourth});
  // Ends the outline and destroys the copies in one go, unlike a recovery that keeps them.
  outline->EndOutline();
  EXPECT_EQ(first->SharedMaterials(), (std::vector<Ref<engine::Material>>{body, face}));
  EXPECT_EQ(fourth->SharedMaterial(), edgedOwn);
  ExpectAllGone(copies);

  // Switched on again so that the model is destroyed while the outline is showing, a second way
  // for copies to leak.
  outline->StartOutline();
  copies = Copies({first, second, third, fourth});
  // This form of destruction is deferred, so a step has to pass before the copies can be checked.
  engine::EngineObject::Destroy(model);
  Step();
  ExpectAllGone(copies);
  EXPECT_TRUE(body && face && edgedOwn && outlineSource) << "only copies are destroyed";
}

TEST_F(MaterialEffects, ShaderEffectSwitchesAndPutsTheMaterialsBackWhenDestroyed) {
  Ref<ShaderEffect> effect = MakeRef<ShaderEffect>();
  // Both shaders are set before the component is attached, because the renderers are gathered on
  // attachment, with no step in between.
  effect->oriShader = lit;
  effect->effectShader = edged;
  model->AttachComponent(effect);
  ASSERT_EQ(effect->Renderers().size(), 2u);
  effect->SetEffectOutline(true, {0, 1, 0, 1});
  Ref<engine::Material> copy = first->SharedMaterial();
  EXPECT_EQ(copy->GetShader(), edged);
  EXPECT_EQ(copy->Name(), "body(effect)");
  EXPECT_TRUE(copy->GetShaderPassEnabled("Always"));
  effect->SetEffectOutline(false, {0, 1, 0, 1});
  EXPECT_EQ(first->SharedMaterial(), body);
  // Puts an effect back on, so that the component is destroyed in the middle of one and has to
  // restore the material itself.
  effect->SetEffectAlpha(true);
  engine::EngineObject::DestroyImmediate(effect);
  EXPECT_EQ(first->SharedMaterial(), body) << "not left on a destroyed copy";
  EXPECT_FALSE(copy);
}

TEST_F(MaterialEffects, AlphaFadesLastAtLeastATenthOfASecond) {
  Ref<AnimateAlpha> fade = model->AddComponent<AnimateAlpha>();
  // Fades from 1 to 0 with a duration of 0, which is stretched to a tenth of a second: after 0.05
  // s the alpha is still above 0, and the five further steps (0.3 s in all) take it past the end.
  fade->SetAnimateAlpha(1, 0, 0);
  EXPECT_EQ(first->shadowCastingMode, engine::ShadowCastingMode::Off);
  Step(0.05f);
  EXPECT_GT(body->GetFloat("_Alpha"), 0.0f);
  for (int i = 0; i < 5; ++i) Step(0.05f);
  EXPECT_FALSE(fade->IsAnimating());
  // Read from the original material: the fade writes into it and not into a copy.
  EXPECT_FLOAT_EQ(body->GetFloat("_Alpha"), 0);
  EXPECT_EQ(first->shadowCastingMode, engine::ShadowCastingMode::Off) << "ended below 0.99";
  // Above 0.99 the object counts as opaque and casts shadows again; the fade that ended at 0 left
  // them off.
  fade->SetCurAnimateAlpha(0.995f);
  EXPECT_EQ(second->shadowCastingMode, engine::ShadowCastingMode::On);
}

TEST_F(MaterialEffects, ReconnectingKeepsAShaderThatTheEngineDoesNotHave) {
  Ref<engine::Shader> loaded = MakeRef<engine::Shader>("Test/Lit");  // a loaded copy under the same name
  Ref<engine::Material> fromBundle = MakeRef<engine::Material>(loaded);
  Ref<engine::Material> stranger = MakeRef<engine::Material>(MakeRef<engine::Shader>("Test/Unknown"));
  first->SetSharedMaterials(std::vector<Ref<engine::Material>>{fromBundle, stranger});
  ReconnectMaterials::ReconnectForGameObject(model);
  // Matched by name: the material moves from its loaded copy to the shader the engine has
  // registered as "Test/Lit". Where no such name is registered, as for the other material, the old
  // shader stays rather than becoming null.
  EXPECT_EQ(fromBundle->GetShader(), lit);
  ASSERT_TRUE(stranger->GetShader());
  EXPECT_EQ(stranger->GetShader()->Name(), "Test/Unknown");
  ReconnectMaterials::ReconnectForResource(MakeRef<engine::Texture2D>(1, 1));  // ignored
}

}  // namespace
}  // namespace quillon
