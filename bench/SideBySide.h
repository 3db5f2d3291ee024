#pragma once
/// Our code and its baseline timed in the same iterations. Other work on the machine only ever adds time,
/// so the ratio is taken between the fastest iteration of each side; the mean ratio stands beside it.

#include <benchmark/benchmark.h>

#include <algorithm>

struct SideBySide {
  double ours = 0, baseline = 0;
  double bestOurs = 1e30, bestBaseline = 1e30;

  void Add(double oursSeconds, double baselineSeconds) {
    ours += oursSeconds;
    baseline += baselineSeconds;
    bestOurs = std::min(bestOurs, oursSeconds);
    bestBaseline = std::min(bestBaseline, baselineSeconds);
  }
  /// Microseconds of each side's fastest iteration under the given counter names, and both ratios.
  void Report(benchmark::State& state, const char* oursName = "ours_us",
              const char* baselineName = "baseline_us") const {
    state.counters[oursName] = bestOurs * 1e6;
    state.counters[baselineName] = bestBaseline * 1e6;
    state.counters["ratio"] = bestOurs / bestBaseline;
    state.counters["mean_ratio"] = ours / baseline;
  }
};
