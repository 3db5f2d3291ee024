// A steady frame of 10,000 behaviours that override Update, against a plain loop of virtual calls over
// the same number of objects. Counts the allocations made during steady frames: the target is none.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/engine/frame/EngineLoop.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// The replacements pair malloc with free themselves; GCC cannot see that through inlined calls.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace quillon::engine {
namespace {

constexpr int kComponents = 10000;

class Spinner : public Extends<Spinner, Behaviour> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Spinner, Behaviour>("Bench.Spinner").Build();
    return type;
  }
  void Update() override { angle += 1.0f; }
  float angle = 0;
};

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};
struct PlainSpinner final : PlainBase {
  void Update() override { angle += 1.0f; }
  float angle = 0;
};

void SteadyEngineFrame(benchmark::State& state) {
  EngineLoop loop;
  for (int i = 0; i < kComponents / 10; ++i) {
    Ref<GameObject> object = GameObject::Create("spinner");
    for (int k = 0; k < 10; ++k) object->AddComponent<Spinner>();
  }
  for (int warm = 0; warm < 3; ++warm) loop.Step(0.016f);  // starts done, unused hooks dropped
  long before = allocations.load();
  for (auto _ : state) loop.Step(0.016f);
  long made = allocations.load() - before;
  state.counters["allocations_per_frame"] =
      static_cast<double>(made) / static_cast<double>(state.iterations());
  state.counters["components"] = kComponents;
}
BENCHMARK(SteadyEngineFrame)->Unit(benchmark::kMicrosecond);

void BaselineVirtualCalls(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> objects;
  for (int i = 0; i < kComponents; ++i) objects.push_back(std::make_unique<PlainSpinner>());
  for (auto _ : state) {
    for (auto& object : objects) object->Update();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BaselineVirtualCalls)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillon::engine
