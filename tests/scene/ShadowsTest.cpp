/*
 * Tests how shadow casters, lights and the projector work together through one shared manager. The
 * manager holds the render level and render type; casters switch their renderers by the level,
 * lights set their shadows by the type, and the projector chooses between a camera with a layer
 * mask and a command buffer filled with the visible casters. The projector makes its choice when
 * it starts, so a test must set the type before attaching it. The last test covers a separate
 * component that fits the global shadow distance to the camera's distance.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/physics/Colliders.h"
#include "platform/engine/render/settings/QualitySettings.h"
#include "scene/shadows/FollowTargetSource.h"
#include "scene/shadows/ProjectorShadow.h"
#include "scene/shadows/ShadowDistanceAdapter.h"
#include "scene/shadows/ShadowObjMgr.h"
#include "support/SceneTest.h"

namespace quillon {
namespace {

class Shadows : public testing::SceneTest {
 protected:
  // The manager exists before a test body runs, so casters and lights made there find it.
  Shadows() { manager = engine::GameObject::Create("shadows")->AddComponent<ShadowObjMgr>(); }

  Ref<ShadowObj> MakeCaster(const std::string& name, ShadowRenderLevel level, engine::Vector3 at) {
    Ref<engine::MeshRenderer> renderer =
        MakeRenderer(name, {MakeRef<engine::Material>(MakeShader("Test/Opaque"))});
    renderer->GetTransform()->SetPosition(at);
    Ref<ShadowObj> caster = MakeRef<ShadowObj>();
    // Set before the component is attached, so it starts with the right level; AddComponent would
    // leave no chance for that.
    caster->renderLevel = level;
    renderer->GetGameObject()->AttachComponent(caster);
    return caster;
  }
  static bool Casts(const Ref<ShadowObj>& caster) {
    // Needs a renderer on the caster's own object, which MakeCaster provides.
    return caster->GetGameObject()->GetComponent<engine::Renderer>()->shadowCastingMode ==
           engine::ShadowCastingMode::On;
  }

  Ref<ShadowObjMgr> manager;
};

// A caster casts when its level is not above the manager's, in an order that runs from Always at
// the bottom to Never at the top. The manager begins at Middle, which admits the first caster
// only.
TEST_F(Shadows, CastersFollowTheLevelAndLightsTheRenderType) {
  Ref<ShadowObj> always = MakeCaster("always", ShadowRenderLevel::Always, {});
  Ref<ShadowObj> usual = MakeCaster("usual", ShadowRenderLevel::VeryHigh, {});
  Ref<ShadowObj> never = MakeCaster("never", ShadowRenderLevel::Never, {});
  Ref<engine::GameObject> lamp = engine::GameObject::Create("lamp");
  Ref<engine::Light> light = lamp->AddComponent<engine::Light>();
  lamp->AddComponent<ShadowLight>();
  Step();
  EXPECT_EQ(manager->objList.size(), 3u);
  EXPECT_EQ(manager->lightList.size(), 1u);
  EXPECT_TRUE(Casts(always));
  EXPECT_FALSE(Casts(usual)) << "Middle is below VeryHigh";
  EXPECT_EQ(light->shadows, engine::LightShadows::Soft);

  struct Case {
    ShadowRenderLevel level;
    bool always, usual, never;
  };
  // At VeryHigh the first two pass, at Always only the caster marked Always, and at Never even the
  // one marked Never, since its level equals the manager's.
  for (Case c : {Case{ShadowRenderLevel::VeryHigh, true, true, false},
                 Case{ShadowRenderLevel::Always, true, false, false},
                 Case{ShadowRenderLevel::Never, true, true, true}}) {
    manager->SetRenderLevel(c.level);
    EXPECT_EQ(Casts(always), c.always);
    EXPECT_EQ(Casts(usual), c.usual);
    EXPECT_EQ(Casts(never), c.never);
  }
  manager->SetRenderType(ShadowRenderType::NoShadow);
  EXPECT_EQ(light->shadows, engine::LightShadows::None);
  manager->SetRenderType(ShadowRenderType::Projector);
  EXPECT_EQ(light->shadows, engine::LightShadows::Soft);

  engine::EngineObject::DestroyImmediate(usual->GetGameObject());
  // No Step comes in between: a destroyed caster leaves the list immediately.
  EXPECT_EQ(manager->objList.size(), 2u);
  // A second manager logs an exception and does not displace the first.
  Ref<ShadowObjMgr> second = engine::GameObject::Create("again")->AddComponent<ShadowObjMgr>();
  EXPECT_EQ(ShadowObjMgr::Instance(), manager);
  EXPECT_EQ(log.Count(engine::LogType::Exception, "ShadowObjMgr can only have one instance."), 1);
}

// Six casters are set up and four are drawn: one is out of view, and one uses the alpha-tested
// shader without a texture.
TEST_F(Shadows, CommandBufferDrawsVisibleCastersInViewWithOneAlphaMaterialPerTexture) {
  // Has to come before the projector starts, because the command buffer is made only then.
  manager->SetRenderType(ShadowRenderType::ProjectorCommandBuff);
  Ref<engine::Shader> alphaTested = MakeShader("Test/AlphaTested", {"_Cutoff"});
  alphaTested->AddProperty(
      {"_MainTex", engine::Shader::PropertyToID("_MainTex"), engine::ShaderPropertyType::Texture});
  Ref<engine::Texture2D> leaves = MakeRef<engine::Texture2D>(1, 1);

  Ref<ShadowObj> inside = MakeCaster("inside", ShadowRenderLevel::Always, {0, 0, 5});
  Ref<ShadowObj> far = MakeCaster("far", ShadowRenderLevel::Always, {500, 0, 5});
  Ref<ShadowObj> treeA = MakeCaster("treeA", ShadowRenderLevel::Always, {1, 0, 5});
  Ref<ShadowObj> treeB = MakeCaster("treeB", ShadowRenderLevel::Always, {-1, 0, 5});
  Ref<ShadowObj> bare = MakeCaster("bare", ShadowRenderLevel::Always, {0, 1, 5});
  for (const auto& tree : {treeA, treeB, bare}) {
    Ref<engine::Material> cut = MakeRef<engine::Material>(alphaTested);
    // Both trees get separate materials with the same texture, while the bare one has no texture
    // and is left out of the buffer.
    if (tree != bare) cut->SetMainTexture(leaves);
    tree->GetGameObject()->GetComponent<engine::Renderer>()->SetSharedMaterial(cut);
  }
  // Colliders decide the bounds: this caster's collider lies in view though its renderer does not.
  Ref<ShadowObj> walled = MakeCaster("walled", ShadowRenderLevel::Always, {300, 0, 5});
  Ref<engine::GameObject> wall = engine::GameObject::Create("wall");
  wall->GetTransform()->SetParent(walled->GetTransform(), false);
  // Positioned after parenting, so the wall ends up in view although its parent stands at x = 300.
  wall->GetTransform()->SetPosition({0, -1, 5});
  wall->AddComponent<engine::BoxCollider>();

  Ref<engine::GameObject> projectorObject = engine::GameObject::Create("projector");
  Ref<ProjectorShadow> projector = MakeRef<ProjectorShadow>();
  // Both shaders are assigned before the component is attached, so they are there when it starts.
  projector->shadowShader = MakeShader("Test/ShadowCaster");
  projector->shadowAlphaShader = alphaTested;
  projectorObject->AttachComponent(projector);
  Step();
  Step();
  ASSERT_TRUE(projector->commandBuffer);
  EXPECT_EQ(projector->shadowRT->width(), 512);
  EXPECT_EQ(projector->shadowRT->format(), engine::RenderTextureFormat::R8) << "one 8-bit channel";
  ASSERT_EQ(projector->shadowCamera->CommandBuffers().size(), 1u);
  EXPECT_EQ(projector->shadowCamera->CommandBuffers()[0].first,
            engine::CameraEvent::BeforeImageEffectsOpaque);
  EXPECT_EQ(projector->shadowCamera->depth, -100);
  EXPECT_TRUE(walled->bounds.Contains({0, -1, 5}));
  std::vector<std::string> drawn;
  for (const auto& command : projector->commandBuffer->Commands()) drawn.push_back(command.renderer->Name());
  EXPECT_EQ(drawn, (std::vector<std::string>{"inside", "treeA", "treeB", "walled"}));
  EXPECT_EQ(projector->commandAlphaMats.size(), 1u) << "the two trees share one alpha material";
  // Entries 1 and 2 are the trees. Their own materials differ, so sharing here shows that the
  // alpha material is chosen by texture.
  EXPECT_EQ(projector->commandBuffer->Commands()[1].material,
            projector->commandBuffer->Commands()[2].material);

  // Disables the caster component and not its renderer; treeA, treeB and walled remain.
  inside->SetEnabled(false);
  Step();
  EXPECT_EQ(projector->commandBuffer->Commands().size(), 3u) << "an invisible caster is left out";
}

// A projector started in plain mode has no command buffer, and changing the type later does not
// create one. The frames after the switch have to run without touching the missing buffer.
TEST_F(Shadows, SwitchingToCommandBuffersLaterFillsNoBufferThatWasNeverMade) {
  manager->SetRenderType(ShadowRenderType::Projector);
  Ref<ProjectorShadow> projector = MakeRef<ProjectorShadow>();
  projector->castLayers = 1;
  engine::GameObject::Create("projector")->AttachComponent(projector);
  Step();
  // In plain projector mode the cast layers become the shadow camera's culling mask.
  EXPECT_EQ(projector->shadowCamera->cullingMask, 1);
  manager->SetRenderType(ShadowRenderType::ProjectorCommandBuff);
  Step();
  Step();
  EXPECT_FALSE(projector->commandBuffer);
  EXPECT_EQ(log.Count(engine::LogType::Exception, ""), 0);
}

/// A follow camera as the shadows see it: the point it follows, or none.
class Follower : public Extends<Follower, engine::Behaviour>, public FollowTargetSource {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Follower, engine::Behaviour>("Tests.Follower").Build();
    return type;
  }
  std::optional<engine::Vector3> FollowedTargetPosition() const override { return followed; }
  // Empty means nothing is followed. Tests change it between frames, and the projector has to
  // notice.
  std::optional<engine::Vector3> followed;
};

TEST_F(Shadows, TheProjectorFollowsTheFollowedTargetOrElseTheCamerasView) {
  manager->SetRenderType(ShadowRenderType::Projector);
  Ref<engine::GameObject> rig = engine::GameObject::Create("rig");
  Ref<Follower> follower = rig->AddComponent<Follower>();
  Ref<engine::Transform> eye = engine::GameObject::Create("eye")->GetTransform();
  // The projector is given only the camera's transform, so it has to reach the follower through
  // this parent.
  eye->SetParent(rig->GetTransform());
  // With the camera at z = -10 looking along +z, the point ten metres ahead is the origin. The
  // light shines straight down, so pulling back by 20 gives (0, 20, 0).
  eye->SetPosition({0, 0, -10});
  Ref<engine::Transform> sun = engine::GameObject::Create("sun")->GetTransform();
  sun->SetEulerAngles({90, 0, 0});  // straight down
  Ref<ProjectorShadow> projector = MakeRef<ProjectorShadow>();
  projector->targetCamera = eye;
  projector->targetLight = sun;
  engine::GameObject::Create("projector")->AttachComponent(projector);
  Step();
  Step();
  // Following nothing yet: ten metres ahead of the camera, pulled back up the light by YOff.
  EXPECT_LT(engine::Vector3::Distance(projector->GetTransform()->Position(), {0, 20, 0}), 1e-3f);
  // Now the followed point counts and the camera's view does not: (4, 0, 4) raised by 20 gives (4,
  // 20, 4).
  follower->followed = engine::Vector3(4, 0, 4);
  Step();
  EXPECT_LT(engine::Vector3::Distance(projector->GetTransform()->Position(), {4, 20, 4}), 1e-3f);
  EXPECT_EQ(log.Count(engine::LogType::Exception, ""), 0);
}

TEST_F(Shadows, ShadowDistanceFollowsTheCameraDistance) {
  Ref<ShadowDistanceAdapter> adapter =
      engine::GameObject::Create("adapter")->AddComponent<ShadowDistanceAdapter>();
  Ref<engine::Transform> target = engine::GameObject::Create("target")->GetTransform();
  runtime->target = target;
  // A reference to the global setting, so the test writes the starting value and reads the result
  // through the same name.
  float& distance = engine::QualitySettings::Current().shadowDistance;
  struct Case {
    float metres;
    float before, expected;
  };
  // At 1 m the result stops at the minimum of 5 and at 20 m at the maximum of 30. The last case
  // starts at 13.05 where 13 would be chosen, and so small a change is not applied.
  for (Case c : {Case{1, 40, 5}, Case{6.3f, 40, 13}, Case{20, 40, 30}, Case{6.3f, 13.05f, 13.05f}}) {
    distance = c.before;
    runtime->mainCamera->GetTransform()->SetPosition({0, 0, -c.metres});
    Step();
    EXPECT_FLOAT_EQ(distance, c.expected) << c.metres << " m";
  }
  // An authored range upside down settles on its minimum rather than on an undefined clamp.
  adapter->minDistance = 30;
  adapter->maxDistance = 5;
  Step();
  EXPECT_FLOAT_EQ(adapter->currentDistance, 30);
  // The normal range is restored so that the last check depends only on the missing target.
  adapter->minDistance = 5;
  adapter->maxDistance = 30;
  // Without the runtime's pair and without transforms the distance is left alone.
  runtime->target = nullptr;
  distance = 7;
  Step();
  EXPECT_FLOAT_EQ(distance, 7);
}

}  // namespace
}  // namespace quillon
