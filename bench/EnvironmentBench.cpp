// Shaking the trees of a field of 5,000 against one of 500 in the same run: a random play whose batches
// all fire, the ratio taken between the fastest iterations. Ten times the trees may cost at most twelve
// times the time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/timer/PriorityTimer.h"
#include "environment/trees/SceneTreeShakeController.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/render/material/Shader.h"
#include "platform/engine/render/renderer/MeshRenderer.h"
#include "platform/engine/scene/SceneManager.h"

namespace quillon {
namespace {

using Clock = std::chrono::steady_clock;

/// A scene "Field" whose "trees" hold `count` animated trees, one leaf material per ten trees.
struct Forest {
  // The engine comes first, then the scene, the timer and the trees, because each step uses what
  // the one before it set up. Nothing in this benchmark steps the loop afterwards.
  explicit Forest(int count) {
    engine_ = std::make_unique<engine::EngineLoop>();
    const auto folder = std::filesystem::temp_directory_path() / "quillon-forest-bench";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Field.json") << R"({"objects": [{"name": "Field"}]})";
    engine::SceneManager::SetSceneFolders({folder});
    engine::SceneManager::LoadSceneNow("Field");
    timer = engine::GameObject::Create("Timer")->AddComponent<PriorityTimer>();
    // ManualUpdate leaves the clock to Shake, which advances it with an explicit tick.
    timer->ManualUpdate = true;
    PriorityTimer::SetInstance(timer);
    auto shader = MakeRef<engine::Shader>("Tree/Leaf");
    shader->AddProperty(
        {"_MainColor", engine::Shader::PropertyToID("_MainColor"), engine::ShaderPropertyType::Color});
    auto trees = engine::GameObject::Create("trees");
    trees->GetTransform()->SetParent(engine::GameObject::Find("Field")->GetTransform(), false);
    Ref<engine::Material> leaf;
    auto treeController = MakeRef<engine::AnimatorController>();
    for (const char* name : {"idle", "storm"}) {
      treeController->parameters.push_back({name, engine::AnimatorController::StringToHash(name),
                                            engine::AnimatorControllerParameterType::Trigger});
    }
    for (int i = 0; i < count; ++i) {
      auto tree = engine::GameObject::Create("tree");
      tree->GetTransform()->SetParent(trees->GetTransform(), false);
      tree->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(treeController);
      // The test is true at i = 0, so leaf is set before its first use. 500 trees share 50
      // materials and 5,000 share 500, which keeps the materials growing in step with the trees.
      if (i % 10 == 0) leaf = MakeRef<engine::Material>(shader);
      auto leaves = engine::GameObject::Create("pine_leaf");
      leaves->GetTransform()->SetParent(tree->GetTransform(), false);
      leaves->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(leaf);
    }
    // The fixed seed gives both forest sizes the same starting point for their random play.
    controller->SetSeed(1);
    controller->Init();
  }
  // This body runs before the members are destroyed, so the global timer instance is cleared while
  // the timer still exists.
  ~Forest() {
    PriorityTimer::SetInstance(nullptr);
    engine::SceneManager::SetSceneFolders({});
  }

  /// One storm: every batch fires.
  double Shake(const char* animation) {
    const auto start = Clock::now();
    controller->PlayTreeShakeAnimation(animation, engine::Color(0.5f, 0.4f, 0.1f, 1));
    // One large tick stands in for the wait between batches, so their work falls inside the
    // measured time without any real delay.
    timer->tick(1100);
    return std::chrono::duration<double>(Clock::now() - start).count();
  }

  // Members are destroyed in reverse order, so the engine declared first outlives the timer and
  // the controller.
  std::unique_ptr<engine::EngineLoop> engine_;
  Ref<PriorityTimer> timer;
  Ref<SceneTreeShakeController> controller = MakeRef<SceneTreeShakeController>();
};

void ShakeFiveThousandAgainstFiveHundred(benchmark::State& state) {
  double bestSmall = 1e30, bestLarge = 1e30;
  for (auto _ : state) {
    {
      // The inner scope destroys the small forest before the large one is built. Both set the same
      // global timer instance and scene folders, so they must not overlap.
      Forest small(500);
      // Even rounds play "idle" and odd ones "storm", so a round does not simply repeat the
      // trigger of the one before.
      for (int i = 0; i < 60; ++i) bestSmall = std::min(bestSmall, small.Shake(i % 2 ? "storm" : "idle"));
    }
    {
      Forest large(5000);
      for (int i = 0; i < 60; ++i) bestLarge = std::min(bestLarge, large.Shake(i % 2 ? "storm" : "idle"));
    }
  }
  state.counters["small_us"] = bestSmall * 1e6;
  state.counters["large_us"] = bestLarge * 1e6;
  // With 100 us for the small forest and 1,150 us for the large one the ratio is 11.5, just inside
  // the limit of twelve.
  state.counters["ratio"] = bestLarge / bestSmall;
}
// One iteration is enough because the body repeats each shake 60 times. The benchmark's own time
// includes building the forests, so the counters carry the result.
BENCHMARK(ShakeFiveThousandAgainstFiveHundred)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon
