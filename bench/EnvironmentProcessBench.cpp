// A steady frame of an environment process whose every look kind is blending, against the same frame
// with no process, in the same run: the blends may add no allocation (so no log text is built either),
// and the cost per frame is reported as a ratio to the empty frame. Also the cost per node of loading a
// process file whose nodes come in descending start time, at 40,000 nodes against 4,000.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "content/files/FileSystem.h"
#include "content/files/IFileLoader.h"
#include "core/loop/GameLoop.h"
#include "core/loop/GameLoopBehaviour.h"
#include "environment/presets/SceneEffectManager.h"
#include "environment/process/EnviromentManager.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/render/camera/Light.h"
#include "platform/engine/render/material/Shader.h"
#include "platform/engine/render/renderer/MeshRenderer.h"
#include "platform/engine/render/settings/RenderSettings.h"
#include "platform/engine/scene/SceneManager.h"
#include "runtime/root/GameRuntime.h"
#include "scene/grading/ColorGradingPasses.h"
#include "scene/grading/TonemappingColorGrading.h"
#include "scene/settings/SceneSetting.h"

namespace quillon {
namespace {

using Clock = std::chrono::steady_clock;

// Every kind that blends through a shared expression, each over far longer than the run.
constexpr std::string_view kEveryBlend = R"({"idCounter": 9, "totalTime": 100000, "isAutoResetNode": false,
  "isAutoResetTime": false, "nodes": [
  {"id": 1, "className": "Quillon.Enviroment.EnviromentAmbient", "length": 10000, "variables": {
    "enableAmbientColor": true, "enableGlobalColor": true, "ambientSkyColor": {"r": 0.1, "g": 0.2, "b": 0.3, "a": 1}}},
  {"id": 2, "className": "Quillon.Enviroment.EnviromentFog", "length": 10000, "variables": {
    "fogEnable": true, "fogEndDistance": 90}},
  {"id": 3, "className": "Quillon.Enviroment.EnviromentLight", "length": 10000, "variables": {"intensity": 0.3}},
  {"id": 4, "className": "Quillon.Enviroment.EnviromentLightRotation", "length": 10000, "variables": {
    "eulerAngle": {"x": 40, "y": 120, "z": 0}}},
  {"id": 5, "className": "Quillon.Enviroment.EnviromentLightMap", "length": 10000, "variables": {
    "globalLightMapColor": {"r": 0.5, "g": 0.5, "b": 0.5, "a": 1}}},
  {"id": 6, "className": "Quillon.Enviroment.EnviromentSkybox", "length": 10000, "variables": {
    "colorEnd": {"r": 0.1, "g": 0.1, "b": 0.3, "a": 1}}},
  {"id": 7, "className": "Quillon.Enviroment.EnviromentSkyboxCubeMap", "length": 10000, "variables": {
    "colorEnd": {"r": 0.2, "g": 0.1, "b": 0.3, "a": 1}}},
  {"id": 8, "className": "Quillon.Enviroment.EnviromentTonemapping", "length": 10000, "variables": {
    "enableColorGrading": true, "saturation": 0.3}},
  {"id": 9, "className": "Quillon.Enviroment.EnviromentSceneEffect", "length": 10000, "variables": {
    "effectName": "Night"}}]})";

// The scene's look presets, which the scene-effect node blends towards "Night".
constexpr std::string_view kPresets = R"({"nodes": [
  {"id": 1, "className": "Quillon.Enviroment.SceneEffectIce"},
  {"id": 2, "className": "Quillon.Enviroment.SceneEffectLight", "transformPath": "Lamp"}],
  "effects": {
    "Day": {"datas": [{"id": 1, "className": "Quillon.Enviroment.CacheIceData"},
                      {"id": 2, "className": "Quillon.Enviroment.CacheLightData", "intensity": 2}]},
    "Night": {"datas": [{"id": 1, "className": "Quillon.Enviroment.CacheIceData",
                         "refractionColor": {"r": 0.2, "g": 0.3, "b": 0.9, "a": 1}},
                        {"id": 2, "className": "Quillon.Enviroment.CacheLightData", "intensity": 0.1}]}}})";

// A scene holding the objects that the blended looks act on: lights, a sky, a camera and the
// grading shader. The files are written on construction and the folder is removed on destruction,
// so each instance starts from fresh content.
struct Weather {
  Weather() {
    folder = std::filesystem::temp_directory_path() / "quillon-weather-bench";
    std::filesystem::create_directories(folder / "enviroment");
    std::filesystem::create_directories(folder / "sceneeffect");
    // Each temporary stream closes at the end of its statement, so the files are complete on disk
    // before the loader or the scene manager reads them.
    std::ofstream(folder / "sceneeffect" / "Field.cfg") << kPresets;
    std::ofstream(folder / "Field.json") << R"({"objects": [{"name": "Field"}]})";
    std::ofstream(folder / "enviroment" / "every.json") << kEveryBlend;
    // Loaders left from earlier are dropped first, so that content is looked up in this folder
    // alone.
    FileSystem::ClearLoaders();
    FileSystem::AddFileLoader(MakeRef<ReadOnlyFileLoader>(folder.generic_string()), false);
    engine::SceneManager::SetSceneFolders({folder});
    engine::SceneManager::LoadSceneNow("Field");
    GameLoopBehaviour::Init();
    runtime = engine::GameObject::Create("Quillon")->AddComponent<GameRuntime>();
    // This is the scene's main light. It is a different object from "Lamp" below, which belongs to
    // the presets.
    runtime->mainLight = engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
    auto sky = MakeRef<engine::Shader>("Sky/Blend");
    sky->AddProperty(
        {"_Threshold", engine::Shader::PropertyToID("_Threshold"), engine::ShaderPropertyType::Float});
    // The dome and the render settings each get their own material made from the same shader, so a
    // value set on one material is not set on the other.
    auto dome = engine::GameObject::Create("SkyBox");
    dome->SetTag("SkyBox");
    dome->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(MakeRef<engine::Material>(sky));
    engine::RenderSettings::Current().skybox = MakeRef<engine::Material>(sky);
    // The name must match the transformPath "Lamp" in kPresets, and the object sits under "Field",
    // the root that the scene file creates.
    engine::GameObject::Create("Lamp")->AddComponent<engine::Light>()->GetTransform()->SetParent(
        engine::GameObject::Find("Field")->GetTransform(), false);
    const Ref<engine::GameObject> eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    runtime->mainCamera = eye->AddComponent<engine::Camera>();
    // The grading shader is registered under its name before the scene settings are initialised.
    engine::Shader::Add(ColorGradingPasses::MakeShader(TonemappingColorGrading::kShaderName));
    settings = MakeRef<SceneSetting>();
    settings->Init();
    SceneEffectManager::InstallBlendProvider();
  }
  // The managers are finished and cleared first, while the scene, the settings and the engine
  // still exist. The folder goes last, once neither the scene manager nor the file system points
  // to it.
  ~Weather() {
    EnviromentManager::Instance()->Fini();
    EnviromentManager::ClearInstance();
    SceneEffectManager::ClearInstance();
    settings->Fini();
    // The loop instance may be absent, so it is destroyed only when there is one.
    if (Ref<GameLoop> loop = GameLoop::Instance()) loop->Destroy();
    engine::SceneManager::SetSceneFolders({});
    FileSystem::ClearLoaders();
    std::filesystem::remove_all(folder);
  }

  // Starts the blending process. It is kept apart from the constructor so that the empty frame can
  // be measured first in the very same scene.
  void Begin() {
    const Ref<EnviromentManager> manager = EnviromentManager::Instance();
    manager->InitGlobalEnvExpress();
    // The first argument is the name by which GetEnvProcess finds the process later, the second
    // the name of the file under "enviroment". Here both are "every".
    manager->NewEnvProcess("every", std::string("every"));
    manager->StartProcessAllNodeInit("every");
    manager->StartEnvProcess("every");
  }

  /// Steps `frames` frames; the best frame's seconds and the allocations of all.
  std::pair<double, long> Run(int frames) {
    double best = 1e30;
    // Allocations are counted over all frames while time is taken from the best one. A single
    // frame in 600 that allocates therefore still shows in the count, though it would not show in
    // the time.
    const long before = AllocationCount();
    for (int i = 0; i < frames; ++i) {
      const auto start = Clock::now();
      // The step is fixed and independent of real time. The 120 and 600 frames after Begin add up
      // to 720 / 60 = 12 seconds of game time.
      engine.Step(1.0f / 60);
      best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return {best, AllocationCount() - before};
  }

  // Declared first so that the engine is destroyed last, after the components held below. The
  // reference after it is bound to this object and must stay behind it in the declaration order.
  std::unique_ptr<engine::EngineLoop> engineHolder = std::make_unique<engine::EngineLoop>();
  engine::EngineLoop& engine = *engineHolder;
  std::filesystem::path folder;
  Ref<GameRuntime> runtime;
  Ref<SceneSetting> settings;
};

void EveryBlendingKindInOneFrame(benchmark::State& state) {
  double empty = 0, blending = 0;
  long emptyAllocations = 0, blendAllocations = 0;
  size_t running = 0;
  for (auto _ : state) {
    // Both measurements share one scene, so the process is the only intended difference between
    // them.
    Weather weather;
    weather.Run(120);  // the engine settles
    std::tie(empty, emptyAllocations) = weather.Run(600);
    weather.Begin();
    weather.Run(120);  // the blends have started and the clock has evaluated at least once
    // Read after the warm-up, since nodes that have not started would not be counted yet.
    running = EnviromentManager::Instance()->GetEnvProcess("every")->afterEnvNodes.size();
    std::tie(blending, blendAllocations) = weather.Run(600);
  }
  state.counters["empty_frame_us"] = empty * 1e6;
  state.counters["blend_frame_us"] = blending * 1e6;
  state.counters["ratio"] = blending / empty;
  state.counters["blends"] = static_cast<double>(running);
  // Allocations that the empty frame makes as well cancel out, because both runs have 600 frames.
  // Zero means that the blends added none.
  state.counters["extra_allocations"] = static_cast<double>(blendAllocations - emptyAllocations);
  std::fprintf(stderr,
               "%zu blends: frame %.2f us against %.2f us empty (ratio %.2f); allocations %ld against %ld\n",
               running, blending * 1e6, empty * 1e6, blending / empty, blendAllocations, emptyAllocations);
  // kEveryBlend lists nine nodes. If one failed to start, the frame would look cheaper than it is,
  // so the result is marked as an error instead of being reported as good.
  if (running != 9) state.SkipWithError("not every blending kind was running");
}
BENCHMARK(EveryBlendingKindInOneFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

/// A process file of `count` delay nodes, the later in the file the earlier they start.
std::string DescendingNodes(int count) {
  std::string text =
      R"({"idCounter": 1, "totalTime": 100000, "isAutoResetNode": false, "isAutoResetTime": false, "nodes": [)";
  // Start times run against the file order: a count of 3 gives ids 1, 2, 3 with start times 3, 2,
  // 1. A loader that keeps its nodes sorted by start time then meets each new node at the front.
  for (int i = 0; i < count; ++i) {
    text += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(i + 1) +
            R"(, "className": "Quillon.Enviroment.EnviromentDelayNode", "startTime": )" +
            std::to_string(count - i) + R"(, "length": 1})";
  }
  return text + "]}";
}

void LoadingDescendingNodesFortyThousandAgainstFourThousand(benchmark::State& state) {
  double small = 0, large = 0;
  for (auto _ : state) {
    Weather weather;
    // These files need the folder that the Weather constructor creates, so they are written after
    // it and before any timing.
    std::ofstream(weather.folder / "enviroment" / "small.json") << DescendingNodes(4000);
    std::ofstream(weather.folder / "enviroment" / "large.json") << DescendingNodes(40000);
    const Ref<EnviromentManager> manager = EnviromentManager::Instance();
    // Returns the seconds per node of the fastest of three loads, which filters out disturbance
    // from the rest of the machine.
    auto perNode = [&](const std::string& file, int count) {
      double best = 1e30;
      for (int i = 0; i < 3; ++i) {
        const auto start = Clock::now();
        // The name gets a number, as in "small0", "small1" and "small2", so each round makes a
        // process of its own from the same file.
        manager->NewEnvProcess(file + std::to_string(i), file);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        // Checked after the clock has been read, so it costs the measurement nothing. A file
        // loaded only in part would be divided by the full count and look too cheap.
        if (manager->GetEnvProcess(file + std::to_string(i))->Count() != count) {
          state.SkipWithError("the file did not load whole");
        }
      }
      // A load of 8 ms for 4,000 nodes comes out as 2 us per node.
      return best / count;
    };
    small = perNode("small", 4000);
    large = perNode("large", 40000);
  }
  state.counters["small_us"] = small * 1e6;
  state.counters["large_us"] = large * 1e6;
  // Both figures are per node, so a load that grows linearly gives a ratio near 1, while one that
  // grows with the square of the count would approach 10.
  state.counters["ratio"] = large / small;
}
// The time shown for the single iteration also covers the scene setup and the writing of the
// files. The counters hold the figures to compare.
BENCHMARK(LoadingDescendingNodesFortyThousandAgainstFourThousand)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon
