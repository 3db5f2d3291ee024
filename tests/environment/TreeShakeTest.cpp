/*
 * Plants trees below one scene object and checks how a controller collects their animators and
 * leaf materials and then switches animation and colour over time. A play hands trees and leaves
 * out in batches, or one by one, through the priority timer, which the tests step by hand to look
 * between two batches. Planting comes before Init, because Init collects what exists at that
 * moment, and plays come after it. Counting set triggers and tinted leaves shows how far a pass
 * has come. The last two tests reach the controller through its cache and through the root
 * runtime.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/timer/PriorityTimer.h"
#include "environment/caches/CacheKinds.h"
#include "environment/process/EnviromentManager.h"
#include "environment/trees/SceneTreeShakeController.h"
#include "platform/engine/animation/Animator.h"
#include "scene/support/SceneTest.h"

namespace quillon {
namespace {

using engine::Animator;
using engine::Color;

constexpr Color kGreen(0.2f, 0.6f, 0.2f, 1);
constexpr Color kStorm(0.5f, 0.4f, 0.1f, 1);

/// A "trees" object below the scene root with animated trees, each with a "_leaf" child of its own leaf
/// material; the timer is stepped by hand.
class TreeShakeTest : public testing::SceneTest {
 protected:
  TreeShakeTest() {
    timer->ManualUpdate = true;
    // The controller reaches its timer through this global instance. The destructor clears it
    // again, so that later tests do not meet a timer from a scene that is gone.
    PriorityTimer::SetInstance(timer);
    leafShader = MakeRef<engine::Shader>("Tree/Leaf");
    // The colour property must be declared here, because a material without it is skipped when
    // leaves are tinted.
    leafShader->AddProperty(
        {"_MainColor", engine::Shader::PropertyToID("_MainColor"), engine::ShaderPropertyType::Color});
    trees = engine::GameObject::Create("trees");
    trees->GetTransform()->SetParent(sceneRoot->GetTransform(), false);
  }
  ~TreeShakeTest() override { PriorityTimer::SetInstance(nullptr); }

  /// A controller with the trees' three triggers.
  static Ref<engine::AnimatorController> TreeController() {
    auto controller = MakeRef<engine::AnimatorController>();
    for (const char* name : {"idle", "storm", "breeze"}) {
      // Triggers are set and read by name, so these names must match the ones the tests play.
      controller->parameters.push_back({name, engine::AnimatorController::StringToHash(name),
                                        engine::AnimatorControllerParameterType::Trigger});
    }
    return controller;
  }

  /// `count` trees; tree i uses leaf material i % `materials`.
  void Plant(int count, int materials) {
    for (int m = 0; m < materials; ++m) {
      leaves.push_back(MakeRef<engine::Material>(leafShader));
      leaves.back()->SetColor("_MainColor", kGreen);
    }
    // With 6 trees and 3 materials, trees 0 and 3 share material 0, which gives the collecting
    // something to count once.
    for (int i = 0; i < count; ++i) {
      auto tree = engine::GameObject::Create("tree" + std::to_string(i));
      tree->GetTransform()->SetParent(trees->GetTransform(), false);
      auto animator = tree->AddComponent<Animator>();
      animator->SetRuntimeAnimatorController(TreeController());
      animators.push_back(animator);
      // Zero materials means no leaf at all, and the check also keeps the modulo from dividing by
      // zero.
      if (materials > 0) MakeRenderer("pine_leaf", {leaves[i % materials]}, tree->GetTransform());
      // The trunk's material has the same shader and colour property as a leaf's, so the
      // renderer's name has to keep it out of the leaves.
      MakeRenderer("pine_trunk", {MakeRef<engine::Material>(leafShader)}, tree->GetTransform());
    }
  }

  int Triggered(const std::string& name) const {
    int n = 0;
    for (const auto& animator : animators) n += animator->IsTriggerSet(name) ? 1 : 0;
    return n;
  }
  int Tinted(Color color) const {
    int n = 0;
    for (const auto& leaf : leaves) n += leaf->GetColor("_MainColor") == color ? 1 : 0;
    return n;
  }
  void Advance(int64_t ms) { timer->tick(ms); }

  // Member initialisers run before the constructor body, so the timer exists by the time it is
  // made the instance.
  Ref<PriorityTimer> timer = engine::GameObject::Create("Timer")->AddComponent<PriorityTimer>();
  Ref<engine::Shader> leafShader;
  Ref<engine::GameObject> trees;
  std::vector<Ref<Animator>> animators;
  std::vector<Ref<engine::Material>> leaves;
  Ref<SceneTreeShakeController> controller = MakeRef<SceneTreeShakeController>();
};

TEST_F(TreeShakeTest, CollectsTreesAndTheDistinctLeafMaterialsWithTheirColour) {
  Plant(6, 3);
  controller->Init();
  EXPECT_EQ(controller->animatorArr.size(), 6u);
  EXPECT_EQ(controller->materialList.size(), 3u) << "trunks are no leaves, and a shared leaf counts once";
  EXPECT_EQ(controller->originTreeShakeColor, kGreen);
  EXPECT_EQ(controller->GetCurTreeAnimation(), "idle");
}

TEST_F(TreeShakeTest, WithoutTreesEveryPlayDoesNothing) {
  // Renaming the parent before Init makes the lookup by name fail, although trees with animators
  // exist.
  trees->SetName("bushes");
  Plant(3, 1);
  controller->Init();
  EXPECT_TRUE(controller->animatorArr.empty());
  EXPECT_EQ(log.Count(engine::LogType::Log, "get scene trees obj is null"), 1);
  controller->PlayTreeShakeAnimation("storm", kStorm);
  Advance(2000);
  EXPECT_EQ(Triggered("storm"), 0);
}

TEST_F(TreeShakeTest, RandomPlayTriggersInBatchesSpreadOverTheSecondAndRecordsWhatItPlayed) {
  Plant(25, 4);
  // A fixed seed repeats the same random order on every run; the counts below hold for any order.
  controller->SetSeed(7);
  controller->Init();
  // Leaves a trigger on every tree, so that the storm has something to reset.
  controller->ImmediatelyPlayTreeAnimator("breeze");
  controller->PlayTreeShakeAnimation("storm", kStorm);
  EXPECT_EQ(controller->GetCurTreeAnimation(), "storm") << "a recorded storm must not read as idle";
  EXPECT_EQ(controller->GetCurTreeShakeColor(), kStorm);
  // 25 trees in batches of 10 make three batches, about 333 ms apart: at 10 ms the first has run,
  // at 340 ms the second, and at 680 ms the last with its 5 trees.
  Advance(10);
  EXPECT_EQ(Triggered("storm"), 10);
  EXPECT_EQ(Tinted(kStorm), 4) << "four leaf materials fit one batch";
  Advance(330);
  EXPECT_EQ(Triggered("storm"), 20);
  Advance(340);
  EXPECT_EQ(Triggered("storm"), 25);
  EXPECT_EQ(Triggered("breeze"), 0) << "the earlier trigger is reset";
}

TEST_F(TreeShakeTest, ANewerPlayOrTheStormsEndVoidsPendingBatches) {
  Plant(25, 0);
  controller->Init();
  controller->PlayTreeShakeAnimation("storm", kStorm);
  Advance(10);
  // Replaces the storm while 15 trees still wait for it. The 10 already triggered must lose their
  // storm trigger as well, or they would be counted below.
  controller->PlayTreeShakeAnimation("breeze", kGreen);
  Advance(2000);
  EXPECT_EQ(Triggered("breeze"), 25);
  EXPECT_EQ(Triggered("storm"), 0) << "no tree keeps the old animation";

  controller->PlayTreeShakeAnimation("storm", kStorm);
  Advance(10);
  // Two batches are still waiting here; if they ran after idle was played, they would put 15 trees
  // back into the storm.
  controller->VoidPendingBatches();
  controller->ImmediatelyPlayTreeAnimator("idle");
  Advance(2000);
  EXPECT_EQ(Triggered("idle"), 25);
  EXPECT_EQ(controller->GetCurTreeAnimation(), "idle");
}

TEST_F(TreeShakeTest, ARandomPassOutlivesCollectingAgainAndTheDestructionOfItsTrees) {
  Plant(25, 0);
  controller->Init();
  controller->PlayTreeShakeAnimation("storm", kStorm);
  Advance(10);
  ASSERT_EQ(Triggered("storm"), 10);
  // One tree still waiting goes, and nothing but the pass holds it any more.
  const auto waiting = std::find_if(animators.begin(), animators.end(), [](const Ref<Animator>& animator) {
    return !animator->IsTriggerSet("storm");
  });
  // Destroying the tree leaves the vector of handles alone, so the iterator stays valid, and the
  // erase after it drops the fixture's own handle.
  engine::EngineObject::DestroyImmediate((*waiting)->GetGameObject());
  animators.erase(waiting);
  trees->SetName("bushes");
  // With the parent renamed, collecting again finds nothing and empties the controller's list,
  // while the running pass keeps the trees it was given.
  controller->ReInit();
  EXPECT_TRUE(controller->animatorArr.empty());
  Advance(2000);
  // These are the 10 triggered before and 14 of the 15 that waited; the destroyed tree is passed
  // over.
  EXPECT_EQ(Triggered("storm"), 24) << "the pass goes on over the trees it started with";
  controller->PlayTreeShakeAnimation("idle", kGreen);
  Advance(2000);
  EXPECT_EQ(Triggered("idle"), 0) << "a new pass takes the trees collected since";
}

TEST_F(TreeShakeTest, OrderedModeStaggersEachEntryWhileTheCurrentColourChangesAtOnce) {
  Plant(5, 5);
  controller->isRandomOrder = false;
  controller->Init();
  controller->PlayTreeShakeAnimation("storm", kStorm);
  // The reported colour is the target of the play, set before the first leaf changes.
  EXPECT_EQ(controller->GetCurTreeShakeColor(), kStorm);
  for (int i = 1; i <= 5; ++i) {
    // The checks fall at 5, 105, 205, 305 and 405 ms, each 5 ms after an entry is due, so exactly
    // one more has changed each time.
    Advance(i == 1 ? 5 : 100);
    EXPECT_EQ(Tinted(kStorm), i) << "entry " << i - 1 << " waits " << (i - 1) * 100 << " ms";
    EXPECT_EQ(Triggered("storm"), i);
  }
  controller->RestoreLeafMaterial();
  // One second is well past the 400 ms that the last of five staggered entries would wait.
  Advance(1000);
  EXPECT_EQ(Tinted(kGreen), 5);
}

TEST_F(TreeShakeTest, AnimatorsWithoutControllerAndMaterialsWithoutTheColourAreSkipped) {
  Plant(2, 1);
  // Tree 0 now has no controller and so no storm trigger to set, which leaves a count of 1 from
  // tree 1.
  animators[0]->SetRuntimeAnimatorController(nullptr);
  auto plain = MakeRef<engine::Material>();
  controller->Init();
  controller->SetTreeLeafShakeColor(plain, kStorm);
  EXPECT_EQ(plain->GetColor("_MainColor"), Color());
  controller->ImmediatelyPlayTreeAnimator("storm");
  EXPECT_EQ(Triggered("storm"), 1);
  // A part batch counts as a whole one, so 25 / 10 rounds up to 3.
  EXPECT_EQ(SceneTreeShakeController::GetGroupCount(25, 10), 3);
}

TEST_F(TreeShakeTest, TheTreeCacheRecordsAndReplaysThroughItsExpression) {
  Plant(3, 1);
  controller->Init();
  auto express = MakeRef<GlobalShakeTreeExpress>();
  express->sceneTreeShakeCtrl = controller;
  CacheShakeTreeData cache;
  // The cache accepts its own kind of expression and refuses a plain base one with an exception.
  EXPECT_THROW(cache.SetGlobalExpress(MakeRef<GlobalExpressBase>()), InvalidCastError);
  cache.SetGlobalExpress(express);
  EXPECT_FALSE(cache.express) << "the base expression stays empty";
  controller->PlayTreeShakeAnimation("storm", kStorm);
  cache.Record();
  EXPECT_EQ(cache.animStr, "storm");
  EXPECT_EQ(cache.shakeColor, kStorm);
  // Changing the recorded name shows that Restore plays what the cache holds and not what the
  // controller played last.
  cache.SetTreeAnimString("breeze");
  cache.Restore();
  Advance(2000);
  EXPECT_EQ(Triggered("breeze"), 3);
}

TEST_F(TreeShakeTest, TheRootRuntimeMakesItsControllerCollectsAgainAtEverySceneAndRestoresTheLeaves) {
  Plant(4, 2);
  engine::EngineObject::DestroyImmediate(runtime->GetGameObject());
  PriorityTimer::SetInstance(nullptr);  // leaf colours change at once
  const auto start = [] {
    // The factory is needed while AddComponent wakes the runtime, so it is set before and cleared
    // right after; being static, it would otherwise stay set for later tests.
    GameRuntime::makeTreeShakeController = [] {
      return Ref<ITreeShakeController>(MakeRef<SceneTreeShakeController>());
    };
    auto root = engine::GameObject::Create("Quillon");
    // The root must survive the scene change at the end, where its controller collects again.
    engine::EngineObject::DontDestroyOnLoad(root);
    Ref<GameRuntime> made = root->AddComponent<GameRuntime>();
    GameRuntime::makeTreeShakeController = nullptr;
    return made;
  };
  Ref<GameRuntime> first = start();
  // This local is the controller and hides the fixture's member of the same name, which is the
  // scene object.
  auto trees = first->sceneTreeShakeCtrl.As<SceneTreeShakeController>();
  ASSERT_TRUE(trees);
  EXPECT_EQ(trees->materialList.size(), 2u) << "collected when the runtime woke";
  trees->SetShakeShaderColor(kStorm);
  ASSERT_EQ(leaves[0]->GetColor("_MainColor"), kStorm);
  engine::EngineObject::DestroyImmediate(first->GetGameObject());
  EXPECT_EQ(leaves[0]->GetColor("_MainColor"), kGreen) << "the leaves put back when the runtime went";
  EXPECT_EQ(leaves[1]->GetColor("_MainColor"), kGreen);

  // The leaves are green again by now, so the new controller takes green as the original colour to
  // put back.
  Ref<GameRuntime> second = start();
  trees = second->sceneTreeShakeCtrl.As<SceneTreeShakeController>();
  trees->SetShakeShaderColor(kStorm);
  EnviromentManager::Instance()->OnStormEnd();
  EXPECT_EQ(leaves[0]->GetColor("_MainColor"), kGreen) << "the storm's end puts the leaves back";
  EXPECT_TRUE(animators[0]->IsTriggerSet("idle"));
  EnviromentManager::ClearInstance();
  Step();  // started: it follows scene changes now
  WriteFile("Bare.json", R"({"objects": [{"name": "Bare"}]})");
  engine::SceneManager::LoadSceneNow("Bare");
  // This is the same controller as before the scene change, since its runtime was kept, so empty
  // lists mean that it collected anew.
  EXPECT_TRUE(trees->materialList.empty()) << "collected again in a scene without trees";
  EXPECT_TRUE(trees->animatorArr.empty());
}

}  // namespace
}  // namespace quillon
