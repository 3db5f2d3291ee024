/*
 * Checks the static helpers of Utility against small scenes, colliders, a navigation mesh,
 * particle systems and device facts that each test builds for itself. The fixture writes two scene
 * documents to a temporary folder and registers them, so that tests can load them by name. Several
 * helpers work on state that is shared beyond a test object, such as the ray mask, lightmaps,
 * device facts and clipboard, so a test sets what it needs before it asks.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SceneTestSupport.h"
#include "base/Files.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/math/LayerMask.h"
#include "platform/engine/navigation/NavMesh.h"
#include "platform/engine/navigation/NavMeshBuilder.h"
#include "platform/engine/physics/Colliders.h"
#include "platform/engine/render/renderer/SkinnedMeshRenderer.h"
#include "platform/engine/render/settings/LightmapSettings.h"
#include "platform/engine/scene/SceneManager.h"
#include "scene/utility/ParticleInfo.h"
#include "scene/utility/Utility.h"

namespace quillon {
namespace {

using engine::Vector3;

class UtilityTest : public testing::StreamedSceneTest {
 protected:
  UtilityTest() {
    folder_ = std::filesystem::temp_directory_path() / "quillon-utility-scenes";
    // Clears what an interrupted run may have left. No directory is created afterwards, so
    // WriteFileAtomic has to make the folder.
    std::filesystem::remove_all(folder_);
    // Lamp stands before Meadow, so a lookup that took the first root instead of the one named
    // after the scene would fail.
    WriteFileAtomic(folder_ / "Meadow.json",
                    R"({"objects": [{"name": "Lamp"}, {"name": "Meadow", "children": [{"name": "rocks",
                        "children": [{"name": "rock"}]}]}]})");
    WriteFileAtomic(folder_ / "Cave.json", R"({"objects": [{"name": "Cave"}]})");
    engine::SceneManager::SetSceneFolders({folder_});
    engine::SceneManager::SetBuildScenes({"Meadow", "Cave"});
  }
  ~UtilityTest() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
};

// Yaw is in whole degrees, 0 along +z and 90 along +x, and runs from -90 up to below 270. The last
// case is really about 269.994 degrees and is cut to 269, not rounded to 270.
TEST_F(UtilityTest, YawsDirectionsAndTexts) {
  const struct {
    float x, z, yaw;
  } yaws[] = {{0, 1, 0}, {1, 0, 90}, {0, -1, 180}, {-1, 0, -90}, {1, 1, 45}, {-1, -0.0001f, 269}};
  for (const auto& c : yaws) {
    EXPECT_EQ(Utility::dir2yaw(c.x, c.z), c.yaw) << c.x << "," << c.z;
    const Vector3 back = Utility::yaw2dir(Utility::dir2yaw(c.x, c.z));
    // Cutting to whole degrees loses less than one degree, so the direction that comes back must
    // lie within one degree of the first: its dot product exceeds the cosine of one degree.
    EXPECT_GT(Vector3::Dot(back, Vector3(c.x, 0, c.z).Normalized()), std::cos(1.0f * 0.017453292f));
  }
  // A text with fewer than three parts gives the zero vector, while a single unreadable part
  // becomes 0 and the others are kept.
  EXPECT_EQ(Utility::StrToVec3("1|2"), Vector3::Zero());
  EXPECT_EQ(Utility::StrToVec3("a|2|3"), Vector3(0, 2, 3));
  EXPECT_EQ(Utility::StrToVec3(Utility::Vec3ToStr(Vector3(1, 2.5f, -3))), Vector3(1, 2.5f, -3));
  EXPECT_EQ(Utility::Vec3ToStr(Vector3(1, 2.5f, -3)), "1.000|2.500|-3.000");
  EXPECT_EQ(Utility::VectorDecimal(Vector3(1.23456f, -0.0004f, 2.0005f)).x, 1.235f);
  // 0.125 is exact in binary, so this is a true tie and shows the rounding rule; the default is
  // three places.
  EXPECT_EQ(Utility::VectorDecimal(Vector3(0.125f, 0, 0), 2).x, 0.12f);  // halves go to even
}

// Paths leave out the scene's own root: a child gives its path below it, the root itself an empty
// path, and null no value. An object under another root, such as Lamp, gets a path that begins
// with that root's name.
TEST_F(UtilityTest, SceneRootPathsFollowTheActiveScene) {
  engine::SceneManager::LoadSceneNow("Meadow");
  const Ref<engine::GameObject> root = Utility::GetSceneRootObj();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->Name(), "Meadow");
  const Ref<engine::GameObject> rock = Utility::FindSceneObject("rocks/rock");
  ASSERT_TRUE(rock);
  EXPECT_EQ(Utility::GetSceneObjectPath(rock->GetTransform()), "rocks/rock");
  EXPECT_EQ(Utility::GetSceneObjectPath(root->GetTransform()), "");
  EXPECT_EQ(Utility::GetSceneObjectPath(nullptr), std::nullopt);
  EXPECT_EQ(Utility::GetSceneObjectPath(Utility::GetSceneRootObj("Lamp")->GetTransform()), "Lamp");
  EXPECT_FALSE(Utility::FindSceneObject("rocks/none"));
  engine::SceneManager::LoadSceneNow("Cave");
  Step();
  ASSERT_TRUE(Utility::GetSceneRootObj());
  EXPECT_EQ(Utility::GetSceneRootObj()->Name(), "Cave");
  EXPECT_FALSE(Utility::FindSceneObject("rocks"));
}

TEST_F(UtilityTest, GroundRaysAndTheNavigationMesh) {
  engine::LayerMask::SetLayerName(8, "Terrain");
  // The mask is looked up by layer name, so the name has to be given to layer 8 first.
  Utility::raycastTargetMask() = engine::LayerMask::GetMask({"Terrain"});
  const Ref<engine::GameObject> ground = engine::GameObject::Create("ground");
  ground->SetLayer(8);
  ground->GetTransform()->SetPosition(Vector3(0, -1, 0));
  ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(20, 0.0f, 20));
  // Ground 1 m below: the down ray only looks above the position.
  EXPECT_EQ(Utility::FindPositionDownRay(Vector3(2, 0, 2)), Vector3(2, 0, 2));
  EXPECT_NEAR(Utility::FindPositionUpDownRay(Vector3(2, 0, 2)).y, -1.0f, 1e-4f);
  EXPECT_NEAR(Utility::FindPositionDownRay(Vector3(2, -3, 2)).y, -1.0f, 1e-4f);
  // The ground is 31 m below, beyond the ray's reach, and a miss returns the position unchanged.
  EXPECT_EQ(Utility::FindPositionUpDownRay(Vector3(2, 30, 2)), Vector3(2, 30, 2));

  auto quad = MakeRef<engine::Mesh>("floor");
  quad->SetVertices({Vector3(-10, 0, -10), Vector3(10, 0, -10), Vector3(-10, 0, 10), Vector3(10, 0, 10)});
  // Both triangles face up: for the first, (0, 0, 20) x (20, 0, 20) = (0, 400, 0). The mesh has to
  // be in the scene before the sources are collected below.
  quad->SetTriangles({0, 2, 3, 0, 3, 1}, 0);
  AddProp("floor", Vector3::Zero())->GetComponent<engine::MeshFilter>()->SetSharedMesh(quad);
  engine::NavMesh::AddNavMeshData(
      engine::NavMeshBuilder::BuildNavMeshData({}, engine::NavMeshBuilder::CollectSources()));
  EXPECT_NEAR(Utility::GetYFromNavMesh(Vector3(1, 0.5f, 1)), 0.0f, 0.2f);
  EXPECT_EQ(Utility::GetYFromNavMesh(1, 2.5f, 1), 2.5f);  // 2 m above: out of reach
}

// The first scaling records each system's values, and later ones start from that record. The limit
// of 1000 is recorded as 200, so 0.5 gives 100 both times and a scale of 1 gives 200, not 1000. A
// limit as small as 5 is left alone.
TEST_F(UtilityTest, ParticlesScaleFromWhatTheyFirstHad) {
  const Ref<engine::GameObject> effect = engine::GameObject::Create("effect");
  const Ref<engine::ParticleSystem> big = effect->AddComponent<engine::ParticleSystem>();
  big->maxParticles = 1000;
  big->rateMultiplier = 2;
  const Ref<engine::GameObject> spark = engine::GameObject::Create("spark");
  spark->GetTransform()->SetParent(effect->GetTransform());
  const Ref<engine::ParticleSystem> small = spark->AddComponent<engine::ParticleSystem>();
  small->maxParticles = 5;
  small->duration = 2;
  small->startDelay = 4;
  Utility::SetScaleParticlesOfGameObject(0.5f, effect);
  EXPECT_EQ(big->maxParticles, 100);  // recorded as 200
  EXPECT_EQ(big->rateMultiplier, 1);
  EXPECT_EQ(small->maxParticles, 5);
  Utility::SetScaleParticlesOfGameObject(0.5f, effect);
  EXPECT_EQ(big->maxParticles, 100);  // never compounds
  Utility::SetParticleSystemScale(big, 1);
  EXPECT_EQ(big->maxParticles, 200);
  // An object with a system of its own answers for that one, although the child would last longer.
  // Without one, as for holder below, the child counts: delay 4 plus duration 2 gives 6.
  EXPECT_EQ(Utility::GetParticleDuration(effect), 5);  // its own system's duration
  EXPECT_EQ(Utility::GetParticleDuration(spark->GetTransform()->Parent()->GetGameObject()), 5);
  EXPECT_EQ(Utility::GetParticleDuration(engine::GameObject::Create("empty")), 0);
  const Ref<engine::GameObject> holder = engine::GameObject::Create("holder");
  spark->GetTransform()->SetParent(holder->GetTransform());
  EXPECT_EQ(Utility::GetParticleDuration(holder), 6);
  EXPECT_THROW(Utility::GetParticleDuration(nullptr), NullReferenceError);
}

TEST_F(UtilityTest, LightmapsBlendShapesAndDeviceQuestions) {
  auto texture = MakeRef<engine::Texture2D>(2, 2);
  Utility::SetDefaultLightMap(texture);
  EXPECT_EQ(Utility::GetDefaultLightMap(), texture);
  EXPECT_EQ(engine::LightmapSettings::Lightmaps().size(), 1u);
  Utility::SetDefaultLightMap(nullptr);
  EXPECT_FALSE(Utility::GetDefaultLightMap());

  const Ref<engine::GameObject> model = engine::GameObject::Create("model");
  const Ref<engine::Animator> animator = model->AddComponent<engine::Animator>();
  const Ref<engine::SkinnedMeshRenderer> skin = model->AddComponent<engine::SkinnedMeshRenderer>();
  auto face = Cube();
  face->AddBlendShapeFrame("smile", 100, std::vector<Vector3>(8));
  skin->SetSharedMesh(face);
  // The shapes are removed from the shared mesh itself, so any other renderer showing it loses
  // them too. The animator is rebound once and stays enabled.
  Utility::ClearBlendShape(model);
  EXPECT_EQ(face->BlendShapeCount(), 0);
  EXPECT_EQ(animator->RebindCount(), 1u);
  EXPECT_TRUE(animator->Enabled());
  EXPECT_EQ(log.Count(engine::LogType::Log, "Clear Blend Shape for: "), 1);

  engine::DeviceFacts facts = engine::Device::Facts();
  facts.graphicsShaderLevel = 3;
  facts.supportedRenderTargetCount = 4;
  engine::Device::SetFacts(facts);
  EXPECT_TRUE(Utility::IsDeferredSupported());
  // One render target fewer than before, with the shader level unchanged, is enough to turn the
  // answer to no.
  facts.supportedRenderTargetCount = 3;
  engine::Device::SetFacts(facts);
  EXPECT_FALSE(Utility::IsDeferredSupported());
  Utility::SetClipboard("copied");
  EXPECT_EQ(Utility::GetClipboard(), "copied");
  EXPECT_TRUE(Utility::is64BitMode);
}

}  // namespace
}  // namespace quillon
