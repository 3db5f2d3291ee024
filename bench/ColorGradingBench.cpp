// Colour grading against a plain copy measured in the same run: a graded frame whose table is already
// baked against the same frame copied through without grading, and a frame that rebakes its table (as
// an environment blend writes the settings every frame) against the steady graded frame; and the
// allocations of a steady graded frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "AllocationCounter.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/render/frame/CommandBuffer.h"
#include "scene/grading/ColorGradingPasses.h"
#include "scene/grading/TonemappingColorGrading.h"

namespace quillon {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// A camera drawing a 256 × 144 picture through the grading effect.
struct GradedView {
  GradedView() {
    engine::Shader::Add(ColorGradingPasses::MakeShader(TonemappingColorGrading::kShaderName));
    Ref<engine::GameObject> object = engine::GameObject::Create("camera");
    camera = object->AddComponent<engine::Camera>();
    camera->targetTexture = MakeRef<engine::RenderTexture>(256, 144);
    Ref<engine::Texture2D> picture = MakeRef<engine::Texture2D>(256, 144);
    for (int32_t y = 0; y < 144; ++y)
      for (int32_t x = 0; x < 256; ++x) picture->SetPixel(x, y, {x / 255.0f, y / 143.0f, 0.5f, 1});
    picture->Apply();
    camera->SetSceneImage(picture);
    effect = object->AddComponent<TonemappingColorGrading>();
    settings.enabled = true;
    settings.basics.saturation = 0.8f;
    effect->set_colorGrading(settings);
    loop.Step(0.016f);
  }
  double Frame() {
    Clock::time_point start = Clock::now();
    loop.Step(0.016f);
    return Seconds(Clock::now() - start);
  }

  engine::EngineLoop loop;
  Ref<engine::Camera> camera;
  Ref<TonemappingColorGrading> effect;
  ColorGradingSettings settings;
};

struct Best {
  double value = 1e30;
  void Add(double seconds) { value = std::min(value, seconds); }
};

void BM_GradedFrameAgainstCopy(benchmark::State& state) {
  GradedView view;
  Best graded, copied;
  for (auto _ : state) {
    view.effect->SetEnabled(true);
    graded.Add(view.Frame());
    view.effect->SetEnabled(false);
    copied.Add(view.Frame());
  }
  state.counters["graded_us"] = graded.value * 1e6;
  state.counters["copy_us"] = copied.value * 1e6;
  state.counters["ratio"] = graded.value / copied.value;
}
BENCHMARK(BM_GradedFrameAgainstCopy)->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_RebakingFrameAgainstSteady(benchmark::State& state) {
  GradedView view;
  Best rebaking, steady;
  for (auto _ : state) {
    view.effect->set_colorGrading(view.settings);
    rebaking.Add(view.Frame());
    steady.Add(view.Frame());
  }
  state.counters["rebake_us"] = rebaking.value * 1e6;
  state.counters["steady_us"] = steady.value * 1e6;
  state.counters["ratio"] = rebaking.value / steady.value;
}
BENCHMARK(BM_RebakingFrameAgainstSteady)->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_SteadyGradedFrameAllocations(benchmark::State& state) {
  GradedView view;
  view.Frame();
  long allocations = 0;
  for (auto _ : state) {
    long before = AllocationCount();
    view.Frame();
    allocations = AllocationCount() - before;
  }
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_SteadyGradedFrameAllocations)->Iterations(10);

}  // namespace
}  // namespace quillon
