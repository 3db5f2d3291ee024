// Parsing a scene-settings-like document of about 2 MB: ours against nlohmann-json and RapidJSON in the
// same run; and a number-heavy document of about 8 MB, read relaxed and strict, against RapidJSON. Peak heap
// while the tree is alive is counted for the readers that allocate through new, in one pass of its own before
// the timed ones, so that counting costs none of them time. The timed part is the parse: each tree is dropped
// with the clock stopped, and the WithTeardown runs time both. Ours and RapidJSON also run side by side.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <rapidjson/document.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <string>

#include "SideBySide.h"
#include "base/Text.h"
#include "data/json/JsonData.h"
#include "data/json/JsonParser.h"

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<bool> counting{false};
std::atomic<size_t> liveBytes{0};
std::atomic<size_t> peakBytes{0};

std::string SceneDocument() {
  std::string text = "{\"version\": 3, \"name\": \"meadow_main\", \"objects\": [";
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  auto number = [&] { return quillon::ToText(static_cast<double>(next() % 200000) / 100.0 - 1000.0); };
  for (int i = 0; text.size() < 2 * 1024 * 1024; ++i) {
    if (i > 0) text += ",";
    text += "{\"name\": \"tree_" + quillon::ToText(i) + "\", \"prefab\": \"env/trees/pine_0" +
            quillon::ToText(next() % 8) + ".prefab\", \"layer\": " + quillon::ToText(next() % 32) +
            ", \"static\": true, \"position\": {\"x\": " + number() + ", \"y\": " + number() +
            ", \"z\": " + number() + "}, \"rotation\": {\"x\": 0.0, \"y\": " + number() +
            ", \"z\": 0.0, \"w\": 1.0}, "
            "\"scale\": {\"x\": 1.0, \"y\": 1.0, \"z\": 1.0}, \"bounds\": [" +
            number() + ", " + number() + ", " + number() + ", " + number() +
            "], \"lod\": [30, 60, 120], \"lightmap\": {\"index\": " + quillon::ToText(next() % 16) +
            ", \"scaleOffset\": [0.25, 0.25, 0.5, 0.75]}}";
  }
  return text + "]}";
}

const std::string& Document() {
  static const std::string document = SceneDocument();
  return document;
}

// Records of integers, doubles written to full precision, short strings and small arrays of both.
std::string NumberDocument() {
  std::string text = "[";
  uint64_t seed = 987654321;
  auto next = [&seed] {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return seed >> 11;
  };
  auto real = [&] {
    const double value = static_cast<double>(next()) / static_cast<double>(1ull << 53) * 2000.0 - 1000.0;
    return quillon::ToText(value);  // shortest text that reads back exactly
  };
  for (int i = 0; text.size() < 8 * 1024 * 1024; ++i) {
    if (i > 0) text += ",";
    text += "{\"id\": " + quillon::ToText(i) + ", \"count\": " + quillon::ToText(next() % 100000) +
            ", \"big\": " + quillon::ToText(static_cast<int64_t>(next())) + ", \"x\": " + real() +
            ", \"y\": " + real() + ", \"scale\": 0." + quillon::ToText(next() % 1000) + ", \"tag\": \"t" +
            quillon::ToText(next() % 100) + "\", \"ids\": [" + quillon::ToText(next() % 1000) + ", " +
            quillon::ToText(next() % 1000) + ", " + quillon::ToText(next() % 1000) + "], \"weights\": [" +
            real() + ", " + real() + ", " + real() + "]}";
  }
  return text + "]";
}

const std::string& Numbers() {
  static const std::string document = NumberDocument();
  return document;
}

/// The heap the tree that `parse` returns takes at its peak, in MB.
template <class Parse>
double PeakMegabytes(Parse parse) {
  Document();  // made before counting starts: the text is not the tree
  Numbers();
  counting = true;
  peakBytes = liveBytes.load();
  const size_t before = liveBytes;
  {
    auto tree = parse();
    benchmark::DoNotOptimize(tree);
  }
  counting = false;
  return static_cast<double>(peakBytes - before) / (1024.0 * 1024.0);
}

/// Times `parse`, and the tree's destruction too when `withTeardown`.
template <class Parse>
void TimeParses(benchmark::State& state, bool withTeardown, Parse parse) {
  for (auto _ : state) {
    auto tree = parse();
    benchmark::DoNotOptimize(tree);
    if (withTeardown) continue;
    state.PauseTiming();
    { auto dropped = std::move(tree); }
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document().size()));
}

auto ParseOurs() { return quillon::JsonData::LoadFromText(Document()); }
auto ParseNlohmann() { return nlohmann::json::parse(Document()); }
auto ParseRapidJson() {
  auto tree = std::make_unique<rapidjson::Document>();
  tree->Parse(Document().c_str(), Document().size());
  return tree;
}

void Ours(benchmark::State& state) {
  state.counters["peak_MB"] = PeakMegabytes(&ParseOurs);
  TimeParses(state, state.range(0) != 0, &ParseOurs);
}
BENCHMARK(Ours)->ArgName("WithTeardown")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void Nlohmann(benchmark::State& state) {
  state.counters["peak_MB"] = PeakMegabytes(&ParseNlohmann);
  TimeParses(state, state.range(0) != 0, &ParseNlohmann);
}
BENCHMARK(Nlohmann)->ArgName("WithTeardown")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Its pool allocator takes memory from malloc directly, so its heap is not counted.
void RapidJson(benchmark::State& state) { TimeParses(state, state.range(0) != 0, &ParseRapidJson); }
BENCHMARK(RapidJson)->ArgName("WithTeardown")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// Seconds that `parse` takes; the tree is dropped after the clock stops.
template <class Parse>
double TimeParse(Parse parse) {
  const auto start = Clock::now();
  auto tree = parse();
  const auto end = Clock::now();
  benchmark::DoNotOptimize(tree);
  return std::chrono::duration<double>(end - start).count();
}

// Ours and RapidJSON in the same iterations, their fastest parses compared: the two apart moved by a tenth
// between runs on a loaded machine, which is more than the margin of the target.
void OursAgainstRapidJson(benchmark::State& state) {
  SideBySide sides;
  for (auto _ : state) sides.Add(TimeParse(&ParseOurs), TimeParse(&ParseRapidJson));
  sides.Report(state);
}
BENCHMARK(OursAgainstRapidJson)->MinTime(2.0)->Unit(benchmark::kMillisecond);

auto ParseNumbersRelaxed() { return quillon::JsonData::LoadFromText(Numbers()); }
auto ParseNumbersStrict() { return quillon::JsonParser::ParseText(Numbers(), quillon::JsonSyntax::Strict); }
auto ParseNumbersNlohmann() { return nlohmann::json::parse(Numbers()); }
auto ParseNumbersRapidJson() {
  auto tree = std::make_unique<rapidjson::Document>();
  tree->Parse(Numbers().c_str(), Numbers().size());
  return tree;
}

// The number document, relaxed and strict, side by side with RapidJSON as above.
void NumbersRelaxedAgainstRapidJson(benchmark::State& state) {
  SideBySide sides;
  for (auto _ : state) sides.Add(TimeParse(&ParseNumbersRelaxed), TimeParse(&ParseNumbersRapidJson));
  sides.Report(state);
}
BENCHMARK(NumbersRelaxedAgainstRapidJson)->MinTime(2.0)->Unit(benchmark::kMillisecond);

void NumbersStrictAgainstRapidJson(benchmark::State& state) {
  SideBySide sides;
  for (auto _ : state) sides.Add(TimeParse(&ParseNumbersStrict), TimeParse(&ParseNumbersRapidJson));
  sides.Report(state);
}
BENCHMARK(NumbersStrictAgainstRapidJson)->MinTime(2.0)->Unit(benchmark::kMillisecond);

// The heap of the number document's tree, ours against nlohmann-json's.
void NumbersPeak(benchmark::State& state) {
  const double ours = PeakMegabytes(&ParseNumbersRelaxed);
  const double nlohmann = PeakMegabytes(&ParseNumbersNlohmann);
  for (auto _ : state) benchmark::DoNotOptimize(ours);
  state.counters["ours_MB"] = ours;
  state.counters["nlohmann_MB"] = nlohmann;
  state.counters["ratio"] = ours / nlohmann;
}
BENCHMARK(NumbersPeak)->Iterations(1);

}  // namespace

// Counting every allocation through new: the figure compared is the heap the tree takes at its peak.
void* operator new(size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  if (!counting.load(std::memory_order_relaxed)) return block;
  const size_t now = liveBytes += malloc_usable_size(block);
  for (size_t peak = peakBytes; now > peak && !peakBytes.compare_exchange_weak(peak, now);) {
  }
  return block;
}
void operator delete(void* block) noexcept {
  if (block == nullptr) return;
  if (counting.load(std::memory_order_relaxed)) liveBytes -= malloc_usable_size(block);
  std::free(block);
}
void operator delete(void* block, size_t) noexcept { operator delete(block); }
