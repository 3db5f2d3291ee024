// Scene streaming and instancing against plain baselines measured in the same run: a streaming step among
// 10,000 and 100,000 objects at one density against a linear scan of the same objects, the growth of that
// step from 10,000 to 100,000 objects, re-merging 200,000 instances against a memcpy of their matrices,
// and the allocations of a steady frame of a streamed, instanced, lightmapped field.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "AllocationCounter.h"
#include "SideBySide.h"
#include "core/loop/GameLoop.h"
#include "core/loop/GameLoopBehaviour.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/render/frame/CommandBuffer.h"
#include "platform/engine/render/mesh/MeshFilter.h"
#include "platform/engine/render/renderer/MeshRenderer.h"
#include "scene/instancing/InstancingRoot.h"
#include "scene/streaming/SceneMgr.h"
#include "scene/streaming/SceneObject.h"

namespace quillon {
namespace {

using Clock = std::chrono::steady_clock;
using engine::Vector3;

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// One object per 100 m² on average, scattered over a square that grows with the count.
struct World {
  explicit World(int count) {
    engine_ = std::make_unique<engine::EngineLoop>();
    GameLoopBehaviour::Init();
    manager = SceneMgr::instance();
    target = engine::GameObject::Create("target")->GetTransform();
    manager->target = target;
    side = std::sqrt(static_cast<float>(count) * 100.0f);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> along(-side / 2, side / 2);
    for (int i = 0; i < count; ++i) {
      const Ref<engine::GameObject> object = engine::GameObject::Create("o");
      const Vector3 at(along(random), 0, along(random));
      object->GetTransform()->SetPosition(at);
      const Ref<SceneObject> streamed = object->AddComponent<SceneObject>();
      manager->AddObject(streamed);
      positions.push_back(at);
    }
    shown.assign(positions.size(), 0);
    manager->trees[0]->Update(true);
  }
  ~World() {
    manager = nullptr;
    target = nullptr;
    engine_.reset();
    if (Ref<GameLoop> loop = GameLoop::Instance()) loop->Destroy();
  }

  /// The next point on a walk along a circle inside the world, 3 m on from the last.
  Vector3 Next() {
    step_ += 3.0f / (side * 0.3f);
    return Vector3(std::cos(step_) * side * 0.3f, 0, std::sin(step_) * side * 0.3f);
  }

  /// The same question by brute force: which objects lie within the square, and which changed.
  int Scan(Vector3 at, float radius) {
    int changed = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
      const uint8_t inside =
          std::abs(positions[i].x - at.x) < radius && std::abs(positions[i].z - at.z) < radius;
      changed += inside != shown[i];
      shown[i] = inside;
    }
    return changed;
  }

  /// Best time of one streaming step on the walk, and of the scan of the same move.
  SideBySide Measure(int steps) {
    SideBySide sides;
    for (int i = 0; i < steps; ++i) {
      const Vector3 at = Next();
      target->SetPosition(at);
      const auto start = Clock::now();
      manager->trees[0]->Update(false);
      const auto middle = Clock::now();
      benchmark::DoNotOptimize(Scan(at, 30));
      const auto end = Clock::now();
      sides.Add(Seconds(middle - start), Seconds(end - middle));
    }
    return sides;
  }

  Ref<SceneMgr> manager;
  Ref<engine::Transform> target;
  std::vector<Vector3> positions;
  std::vector<uint8_t> shown;
  float side = 0;

 private:
  std::unique_ptr<engine::EngineLoop> engine_;
  float step_ = 0;
};

void StreamingStep(benchmark::State& state) {
  World world(static_cast<int>(state.range(0)));
  SideBySide sides;
  for (auto _ : state) {
    const SideBySide step = world.Measure(1);
    sides.Add(step.ours, step.baseline);
  }
  sides.Report(state);
}
BENCHMARK(StreamingStep)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same step among ten times the objects at the same density; the ratio is 100,000 over 10,000.
void StreamingStepGrowth(benchmark::State& state) {
  for (auto _ : state) {
    // Mean step times over the same walk: each world crosses the same share of leaf borders.
    double small = 0, large = 0;
    {
      World world(10000);
      small = world.Measure(2000).ours / 2000;
    }
    {
      World world(100000);
      large = world.Measure(2000).ours / 2000;
    }
    state.counters["ours_10k_us"] = small * 1e6;
    state.counters["ours_100k_us"] = large * 1e6;
    state.counters["ratio"] = large / small;
  }
}
BENCHMARK(StreamingStepGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

Ref<engine::Material> InstancingMaterial() {
  auto material = MakeRef<engine::Material>(MakeRef<engine::Shader>("Bench/grass"));
  material->enableInstancing = true;
  return material;
}

// 200,000 instances in 800 leaf groups of 250, merged into one group of 782 batches.
void Remerge(benchmark::State& state) {
  engine::EngineLoop engine;
  auto config = MakeRef<InstancingConfig>();
  config->isGPUInstancingSupported = true;
  InstancingRoot root(config);
  auto mesh = MakeRef<engine::Mesh>("grass");
  auto material = InstancingMaterial();
  constexpr int kGroups = 800, kEach = 250;
  std::vector<Ref<InstancingGroup>> groups;
  for (int g = 0; g < kGroups; ++g) {
    auto group = MakeRef<InstancingGroup>(config);
    InstancingUnit& unit = group->GetOrAddUnit(mesh, material);
    for (int i = 0; i < kEach; ++i) {
      unit.RequestBatchData().Add(
          engine::Matrix4x4::Translate(Vector3(static_cast<float>(g), 0, static_cast<float>(i))),
          engine::Vector4(1, 1, 0, 0));
    }
    root.AddChild(group);
    groups.push_back(group);
  }
  std::vector<engine::Matrix4x4> source(static_cast<size_t>(kGroups) * kEach), copy(source.size());
  root.MergeChildren();  // warm: the merged unit and its copy exist from here on
  SideBySide sides;
  for (auto _ : state) {
    const auto start = Clock::now();
    root.MergeChildren();
    const auto middle = Clock::now();
    std::memcpy(copy.data(), source.data(), source.size() * sizeof(engine::Matrix4x4));
    benchmark::DoNotOptimize(copy.data());
    const auto end = Clock::now();
    sides.Add(Seconds(middle - start), Seconds(end - middle));
  }
  state.counters["instances"] = config->grassCount;
  sides.Report(state);
}
BENCHMARK(Remerge)->Unit(benchmark::kMicrosecond);

// A streamed field of 10,000 instanced tufts and 2,000 scene objects around a still target, in view of a
// camera: a steady frame re-queries nothing, re-merges nothing and draws the merged batches.
void SteadyFrame(benchmark::State& state) {
  engine::EngineLoop engine;
  GameLoopBehaviour::Init();
  const Ref<engine::GameObject> eye = engine::GameObject::Create("Main Camera");
  eye->SetTag("MainCamera");
  eye->AddComponent<engine::Camera>();
  const Ref<SceneMgr> manager = SceneMgr::instance();
  manager->target = engine::GameObject::Create("target")->GetTransform();
  manager->mainCamera = engine::Camera::Main();
  manager->instancingConfig->enableLightMap = true;  // each batch also hands over its lightmap offsets
  auto mesh = MakeRef<engine::Mesh>("grass");
  mesh->SetVertices({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)});
  mesh->SetTriangles({0, 1, 2}, 0);
  auto material = InstancingMaterial();
  const Ref<engine::GameObject> field = engine::GameObject::Create("field");
  for (int i = 0; i < 10000; ++i) {
    const Ref<engine::GameObject> tuft = engine::GameObject::Create("tuft");
    tuft->GetTransform()->SetParent(field->GetTransform(), false);
    tuft->GetTransform()->SetPosition(
        Vector3(static_cast<float>(i % 100) - 50, 0, static_cast<float>(i / 100) - 20));
    tuft->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    tuft->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  }
  const Ref<SceneObject> parent = field->AddComponent<SceneObject>();
  parent->recursive = true;
  parent->enableInstancing = true;
  manager->AddObject(parent);
  for (int i = 0; i < 2000; ++i) {
    const Ref<engine::GameObject> rock = engine::GameObject::Create("rock");
    rock->GetTransform()->SetPosition(
        Vector3(static_cast<float>(i % 50) - 25, 0, static_cast<float>(i / 50) - 20));
    manager->AddObject(rock->AddComponent<SceneObject>());
  }
  for (int i = 0; i < 20; ++i) engine.Step(0.1f);  // every fade ends and the merge settles
  long allocations = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    const long before = AllocationCount();
    engine.Step(0.016f);
    allocations += AllocationCount() - before;
    ++frames;
  }
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["merged_instances"] = manager->instancingConfig->grassCount;
  if (Ref<GameLoop> loop = GameLoop::Instance()) loop->Destroy();
}
BENCHMARK(SteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillon
