#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "SceneTestSupport.h"
#include "runtime/root/GameRuntime.h"
#include "scene/streaming/SceneMgr.h"
#include "scene/streaming/SceneObject.h"

namespace quillon {
namespace {

using engine::Vector3;
using Position = std::tuple<float, float, float>;

// A vegetation field streamed as the grid manager streams it: one recursive, instanced parent whose
// children become matrices in the Low tree's leaves (10.24 m) and are destroyed.
class InstancedStreaming : public testing::StreamedSceneTest {
 protected:
  InstancedStreaming() {
    manager = SceneMgr::instance();
    player = engine::GameObject::Create("player")->GetTransform();
    manager->target = player;
    manager->mainCamera = camera;
    manager->enableCulling = false;
    field = engine::GameObject::Create("field")->GetTransform();
    for (int x = 0; x < 40; ++x) {
      for (int z = 0; z < 40; ++z) {
        const Vector3 at(-50.3f + 2.5f * static_cast<float>(x), 0, -50.3f + 2.5f * static_cast<float>(z));
        AddProp("tuft", at, field);
        planted.push_back(at);
      }
    }
    const Ref<SceneObject> parent = field->GetGameObject()->AddComponent<SceneObject>();
    parent->recursive = true;
    parent->enableInstancing = true;
    parent->destroyChildren = true;
    parent->disableWhenInstancingFail = true;
    parent->lodExpressType = SceneLODExpressType::Grow;
    manager->AddObject(parent);
  }

  /// Every planted position whose 10.24 m leaf overlaps the 60 m square around the player, by brute force.
  std::vector<Position> Expected() const {
    const Vector3 p = player->Position();
    const auto cm = [](float metres) { return static_cast<int64_t>(static_cast<double>(metres) * 100.0); };
    const int64_t minX = cm(p.x - 30), maxX = cm(p.x + 30), minZ = cm(p.z - 30), maxZ = cm(p.z + 30);
    std::vector<Position> expected;
    for (const Vector3& at : planted) {
      const int64_t leafX = static_cast<int64_t>(std::floor(static_cast<double>(cm(at.x)) / 1024.0)) * 1024;
      const int64_t leafZ = static_cast<int64_t>(std::floor(static_cast<double>(cm(at.z)) / 1024.0)) * 1024;
      if (leafX < maxX && leafX + 1024 > minX && leafZ < maxZ && leafZ + 1024 > minZ) {
        expected.emplace_back(at.x, at.y, at.z);
      }
    }
    std::sort(expected.begin(), expected.end());
    return expected;
  }

  /// Steps a whole fade and the frame after it.
  void Settle() {
    for (int i = 0; i < 5; ++i) Step(0.25f);
  }

  Ref<SceneMgr> manager;
  Ref<engine::Transform> player;
  Ref<engine::Transform> field;
  std::vector<Vector3> planted;
};

TEST_F(InstancedStreaming, LeavesGrowInThenDrawMergedAsTheReferenceSays) {
  Step(0.25f);
  EXPECT_EQ(field->ChildCount(), 0);  // the children went; their matrices stay
  // Fading in, every leaf draws itself from below its place.
  std::vector<Position> rising = InstancePositions();
  ASSERT_EQ(rising.size(), Expected().size());
  for (const Position& at : rising) EXPECT_LT(std::get<1>(at), 0.0f);
  EXPECT_EQ(manager->instancingRoot->GetChildrenCount(),
            static_cast<int32_t>(manager->instancingRoot->children.size()));
  Settle();
  EXPECT_EQ(InstancePositions(), Expected());
  // Merged: one unit's batches, each full but the last.
  const std::vector<engine::DrawRecord> merged = Instanced();
  ASSERT_FALSE(merged.empty());
  for (size_t i = 0; i + 1 < merged.size(); ++i) EXPECT_EQ(merged[i].instances.size(), 256u);

  player->SetPosition(Vector3(37, 0, -12));
  Settle();
  EXPECT_EQ(InstancePositions(), Expected());
  player->SetPosition(Vector3(300, 0, 0));
  Settle();
  EXPECT_TRUE(Instanced().empty());
}

TEST_F(InstancedStreaming, ALeafTurnedBackWithinItsFadeKeepsItsClock) {
  Step(0.25f);
  Step(0.25f);
  player->SetPosition(Vector3(300, 0, 0));
  Step(0.25f);  // hidden half-way: the same fade turns and ends one second after it began
  EXPECT_FALSE(InstancePositions().empty());
  Step(0.25f);
  Step(0.25f);
  EXPECT_TRUE(Instanced().empty());
}

TEST_F(InstancedStreaming, CulledLeavesLeaveTheMergeButAFadingOneStillDraws) {
  manager->enableCulling = true;
  camera->GetTransform()->SetForward(Vector3::Back());
  Step(0.25f);
  const size_t fading = InstancePositions().size();
  EXPECT_EQ(fading, Expected().size());  // fading leaves draw whether culled or not
  Settle();
  std::set<float> zs;
  for (const Position& at : InstancePositions()) zs.insert(std::get<2>(at));
  ASSERT_FALSE(zs.empty());
  EXPECT_LT(*zs.rbegin(), 0.5f);  // what lies ahead of the camera is gone
  EXPECT_LT(InstancePositions().size(), fading);
  camera->GetTransform()->SetForward(Vector3::Forward());
  Step(0.25f);  // back in view: the next merge takes them in again
  zs.clear();
  for (const Position& at : InstancePositions()) zs.insert(std::get<2>(at));
  EXPECT_GT(*zs.rbegin(), 20.0f);
}

TEST_F(InstancedStreaming, InstancesAddedToAVisibleLeafAreDrawn) {
  Settle();
  const size_t before = InstancePositions().size();
  const Ref<engine::GameObject> late = engine::GameObject::Create("late");
  AddProp("tuft", Vector3(1.1f, 0, 1.1f), late->GetTransform());
  const Ref<SceneObject> parent = late->AddComponent<SceneObject>();
  parent->recursive = true;
  parent->enableInstancing = true;
  manager->AddObject(parent);
  Step(0.25f);
  EXPECT_EQ(InstancePositions().size(), before + 1);
}

TEST_F(InstancedStreaming, UnloadingMidFadeLeavesNothingBehind) {
  const Ref<GameRuntime> runtime = engine::GameObject::Create("Quillon")->AddComponent<GameRuntime>();
  Step();  // the manager subscribes at its start
  manager->target = player;
  Settle();
  std::vector<WeakRef<engine::Material>> copies;
  for (const auto& unit : manager->instancingRoot->group->units) copies.emplace_back(unit->material);
  player->SetPosition(Vector3(20, 0, 20));
  Step(0.25f);  // new leaves are fading in, others out
  ASSERT_FALSE(InstancePositions().empty());
  runtime->OnSceneUnload();
  Step(0.25f);
  EXPECT_TRUE(Instanced().empty());
  EXPECT_FALSE(manager->target);
  EXPECT_EQ(manager->instancingRoot->GetChildrenCount(), 0);
  EXPECT_EQ(manager->trees[0]->root->GetChild(0), nullptr);
  Step(0.25f);
  for (const auto& copy : copies) EXPECT_TRUE(copy.Expired());
  for (int i = 0; i < 8; ++i) Step(0.25f);
  EXPECT_TRUE(Instanced().empty());
  // Streaming resumes with a target, into the same trees.
  manager->target = player;
  Step(0.25f);
  EXPECT_TRUE(Instanced().empty());
}

}  // namespace
}  // namespace quillon
