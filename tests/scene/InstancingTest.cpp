/*
 * Checks how renderers are packed into units by mesh and material, in batches of at most 256
 * matrices, and how a component captures and draws its children that way. The group tests call
 * InstancingGroup directly and read its units and bounds, while the component tests step frames
 * and read the recorded draws. The batch cache and the device facts are static state that outlives
 * a test, so the cache is cleared before it is counted and the changed facts are put back.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/render/renderer/LineRenderer.h"
#include "scene/instancing/InstancingBatchDataCache.h"
#include "scene/instancing/InstancingBehaviour.h"
#include "scene/instancing/InstancingGroup.h"

namespace quillon {
namespace {

using engine::Vector3;

class Instancing : public testing::StreamedSceneTest {
 protected:
  Ref<InstancingGroup> group = MakeRef<InstancingGroup>(MakeRef<InstancingConfig>());

  static int32_t Instances(const InstancingUnit& unit) {
    int32_t count = 0;
    for (const auto& batch : unit.batches) count += batch->Count;
    return count;
  }
};

TEST_F(Instancing, RefusedRenderersStayAsTheyAre) {
  const Ref<engine::MeshRenderer> mirrored = AddProp("mirrored", Vector3::Zero());
  // One negative axis is enough for a refusal; the other two stay at 1.
  mirrored->GetTransform()->SetLocalScale(Vector3(1, -1, 1));
  const Ref<engine::MeshRenderer> bare = AddProp("bare", Vector3::Zero());
  bare->SetSharedMaterials({});
  auto plain = InstancingMaterial("plain");
  plain->enableInstancing = false;
  const Ref<engine::MeshRenderer> uninstanced = AddProp("uninstanced", Vector3::Zero(), nullptr, 1, plain);
  const Ref<engine::MeshRenderer> hollow = AddProp("hollow", Vector3::Zero());
  hollow->GetComponent<engine::MeshFilter>()->SetSharedMesh(nullptr);
  const Ref<engine::LineRenderer> line =
      engine::GameObject::Create("line")->AddComponent<engine::LineRenderer>();

  for (const Ref<engine::Renderer>& renderer :
       std::vector<Ref<engine::Renderer>>{mirrored, bare, uninstanced, hollow, line}) {
    // A refused renderer has to stay enabled: the group does not draw it, so switching it off
    // would make the object vanish.
    group->AddRenderer(renderer);
    EXPECT_TRUE(renderer->Enabled()) << renderer->Name();
  }
  EXPECT_EQ(group->GetUnitCount(), 0);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "[InstancingGroup]物体缩放为负数"), 1);
  EXPECT_EQ(log.Count(engine::LogType::Error, "[InstancingGroup]材质缺失"), 1);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "[InstancingGroup]材质没有开启instancing"), 1);
  EXPECT_EQ(log.Count(engine::LogType::Error, "[InstancingGroup]模型缺失"), 1);
}

TEST_F(Instancing, UnitsPackByMeshAndMaterialIntoFullBatches) {
  const Ref<engine::Material> other = InstancingMaterial("other");
  // All 300 share one mesh and material and so one unit, split 256 + 44. The one with the other
  // material opens a second unit.
  for (int i = 0; i < 300; ++i) group->AddRenderer(AddProp("p", Vector3(static_cast<float>(i), 0, 5)));
  group->AddRenderer(AddProp("q", Vector3(0, 3, 5), nullptr, 1, other));
  ASSERT_EQ(group->GetUnitCount(), 2);
  const InstancingUnit& unit = *group->units[0];
  ASSERT_EQ(unit.batches.size(), 2u);
  EXPECT_EQ(unit.batches[0]->Count, 256);
  EXPECT_EQ(unit.batches[1]->Count, 44);
  EXPECT_EQ(Instances(*group->units[1]), 1);
  EXPECT_NE(unit.material, material);  // draws with its own copy
  // The bounds cover the cubes, not just their centres: x runs from 0 - 0.5 to 299 + 0.5, and the
  // top at 3.5 comes from the single prop at height 3.
  EXPECT_EQ(group->bounds.min, Vector3(-0.5f, -0.5f, 4.5f));
  EXPECT_EQ(group->bounds.max, Vector3(299.5f, 3.5f, 5.5f));

  // Merging 100 instances behind a batch of 200 fills it to 256 and starts one with 44.
  auto into = MakeRef<InstancingGroup>(group->config);
  auto from = MakeRef<InstancingGroup>(group->config);
  for (int i = 0; i < 200; ++i) into->AddRenderer(AddProp("a", Vector3(0, 0, static_cast<float>(i))));
  for (int i = 0; i < 100; ++i) from->AddRenderer(AddProp("b", Vector3(1, 0, static_cast<float>(i))));
  into->Merge(*from);
  ASSERT_EQ(into->units[0]->batches.size(), 2u);
  EXPECT_EQ(into->units[0]->batches[0]->Count, 256);
  EXPECT_EQ(into->units[0]->batches[1]->Count, 44);
  // The first 56 merged instances top up the open batch (200 + 56 = 256), so index 43 here is
  // instance 56 + 43 = 99, the last one added. Order survives the merge.
  EXPECT_EQ(into->units[0]->batches[1]->matrices[43].MultiplyPoint(Vector3::Zero()), Vector3(1, 0, 99));
}

TEST_F(Instancing, PoolKeepsTwentyAndEmptyUnitsKeepTheirReserve) {
  InstancingBatchDataCache::Clear();
  InstancingBatchDataCache::Reserve(20);
  auto extra = MakeRef<InstancingBatchData>(256);
  extra->Count = 7;
  // The cache is full at 20, so this batch is dropped instead of growing it.
  InstancingBatchDataCache::Release(extra);
  EXPECT_EQ(InstancingBatchDataCache::CachedCount(), 20);
  const Ref<InstancingBatchData> taken = InstancingBatchDataCache::Get();
  EXPECT_EQ(InstancingBatchDataCache::CachedCount(), 19);
  taken->Count = 5;
  InstancingBatchDataCache::Release(taken);
  // Release resets the count, so the next taker does not start with five stale instances.
  EXPECT_EQ(taken->Count, 0);

  for (int i = 0; i < 12; ++i) group->GetOrAddUnit(Cube(), material);
  // Nine empty units remain for an argument of 10, one less than the number passed.
  group->RemoveEmptyUnits(10);
  EXPECT_EQ(group->GetUnitCount(), 9);
}

TEST_F(Instancing, StandaloneComponentDrawsItsChildrenInFullBatchesAndCulls) {
  const Ref<engine::GameObject> holder = engine::GameObject::Create("vegetation");
  for (int i = 0; i < 300; ++i)
    AddProp("p", Vector3(static_cast<float>(i % 20), 0, 10.0f + i / 20), holder->GetTransform());
  holder->AddComponent<Vegetations>()->mainCamera = camera;
  Step();
  Step();
  ASSERT_EQ(Instanced().size(), 2u);
  EXPECT_EQ(Instanced()[0].instances.size(), 256u);
  EXPECT_EQ(Instanced()[1].instances.size(), 44u);
  EXPECT_EQ(InstancePositions().size(), 300u);
  // Culling takes the group as a whole: once it lies behind the camera, neither batch is drawn.
  camera->GetTransform()->SetForward(Vector3::Back());
  Step();
  EXPECT_TRUE(holder->GetComponent<Vegetations>()->isCulled);
  EXPECT_TRUE(Instanced().empty());
}

TEST_F(Instancing, WithoutInstancingNothingIsCapturedButChildrenStillGo) {
  engine::DeviceFacts facts = engine::Device::Facts();
  facts.supportsInstancing = false;
  engine::Device::SetFacts(facts);
  const Ref<engine::GameObject> holder = engine::GameObject::Create("vegetation");
  const Ref<engine::MeshRenderer> child = AddProp("p", Vector3(0, 0, 10), holder->GetTransform());
  const Ref<InstancingBehaviour> instancing = MakeRef<InstancingBehaviour>();
  // Set before the component is attached, so that nothing it does on attachment sees the default.
  instancing->destroyChildren = true;
  holder->AttachComponent(instancing);
  Step();
  Step();
  // The test still holds this reference; it reads false because the object behind it was
  // destroyed.
  EXPECT_FALSE(child);
  EXPECT_EQ(instancing->group->GetUnitCount(), 0);
  EXPECT_TRUE(Instanced().empty());
  facts.supportsInstancing = true;
  engine::Device::SetFacts(facts);
}

}  // namespace
}  // namespace quillon
