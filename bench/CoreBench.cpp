// The runtime core's two hot paths against plain baselines measured in the same run: a pass over 10,000
// update delegates against a vector of std::function, and 10,000 timers against std::priority_queue.
// Each benchmark times both sides in every iteration and reports their ratio and the allocations made
// by the pass.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

#include "AllocationCounter.h"
#include "SideBySide.h"
#include "core/loop/GameLoop.h"
#include "core/timer/PriorityTimer.h"

namespace quillon {
namespace {

// Each benchmark runs the core's code from `start` to `middle` and the plain baseline from
// `middle` to `end`, then gives both durations to one SideBySide. Taking both in the same
// iteration exposes them to much the same machine conditions. The two sides do equal work: the
// same counters are ticked, or the same delays are queued and fired.
constexpr int kCount = 10000;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

struct Counter : Object {
  void Tick(float deltaTime) { total += deltaTime; }
  float total = 0;
};

void UpdateQueuePass(benchmark::State& state) {
  Ref<GameLoop> loop = GameLoop::GetInstance();
  std::vector<Ref<Counter>> counters;
  std::vector<std::function<void(float)>> baseline;
  for (int i = 0; i < kCount; ++i) {
    counters.push_back(MakeRef<Counter>());
    loop->Add(UpdateQueue::LateUpdate, UpdateDelegate::Bind<&Counter::Tick>(counters.back()));
    // The baseline holds raw pointers, which stay valid because `counters` keeps a reference to
    // each object until the function ends.
    Counter* counter = counters.back().Get();
    baseline.emplace_back([counter](float deltaTime) { counter->Tick(deltaTime); });
  }
  loop->LateUpdate();  // warm
  SideBySide sides;
  long allocations = 0;
  for (auto _ : state) {
    const long before = AllocationCount();
    const auto start = Clock::now();
    loop->LateUpdate();
    const auto middle = Clock::now();
    // Read before the baseline starts, so only the loop's own pass is counted.
    allocations += AllocationCount() - before;
    for (const auto& function : baseline) {
      if (function) function(0.016f);
    }
    const auto end = Clock::now();
    sides.Add(Seconds(middle - start), Seconds(end - middle));
    // Makes the compiler treat the totals as observed, so the additions cannot be dropped.
    benchmark::ClobberMemory();
  }
  sides.Report(state);
  state.counters["allocations_per_pass"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  // The library may call this function several times, and the loop comes from GetInstance, so it
  // is torn down rather than left holding this run's delegates.
  loop->Destroy();
}
BENCHMARK(UpdateQueuePass)->Unit(benchmark::kMicrosecond);

// Due times spread over ten seconds, the same for both sides.
std::vector<double> Delays() {
  std::vector<double> delays;
  uint32_t seed = 7;
  for (int i = 0; i < kCount; ++i) {
    // Unsigned arithmetic wraps, and the fixed seed repeats the sequence on every run. The first
    // value is 1,025,555,898, whose remainder 5,898 becomes a delay of 5.898 s.
    seed = seed * 1664525u + 1013904223u;
    delays.push_back(static_cast<double>(seed % 10000) / 1000.0);
  }
  return delays;
}

struct PlainTimer {
  int64_t time;
  int64_t cookie;
  std::function<void()> callback;
};
// std::priority_queue puts its greatest element on top, so "later" as the order brings up the
// earliest timer. Equal times fire in the order they were added, by cookie.
struct PlainLater {
  bool operator()(const PlainTimer& a, const PlainTimer& b) const {
    return a.time != b.time ? a.time > b.time : a.cookie > b.cookie;
  }
};

void TenThousandTimers(benchmark::State& state) {
  const std::vector<double> delays = Delays();
  auto timer = MakeRef<PriorityTimer>();
  timer->ManualUpdate = true;
  std::priority_queue<PlainTimer, std::vector<PlainTimer>, PlainLater> plainQueue;
  int fired = 0;
  SideBySide sides;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (double delay : delays) timer->addTimer(delay, [&fired] { ++fired; });
    // 700 ticks of 16 ms reach 11,200 ms, past the longest delay of 9,999 ms, so each iteration
    // starts with no timers left over.
    for (int frame = 0; frame < 700; ++frame) timer->tick(16);
    const auto middle = Clock::now();
    int64_t now = 0, cookie = 0;
    for (double delay : delays)
      plainQueue.push({static_cast<int64_t>(delay * 1000.0), ++cookie, [&fired] { ++fired; }});
    for (int frame = 0; frame < 700; ++frame) {
      now += 16;
      while (!plainQueue.empty() && plainQueue.top().time <= now) {
        // top() is const, so the cast allows a move instead of a copy. The order depends on time
        // and cookie alone, so the emptied callback does not disturb pop().
        std::function<void()> callback = std::move(const_cast<PlainTimer&>(plainQueue.top()).callback);
        plainQueue.pop();
        callback();
      }
    }
    const auto end = Clock::now();
    sides.Add(Seconds(middle - start), Seconds(end - middle));
  }
  // Both sides increment `fired`: three iterations must give 60,000.
  if (fired != 2 * kCount * static_cast<int>(state.iterations()))
    state.SkipWithError("not every timer fired");
  sides.Report(state);
}
BENCHMARK(TenThousandTimers)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon
