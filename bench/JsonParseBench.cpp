// Parsing a scene-settings-like document of about 2 MB: ours against nlohmann-json and RapidJSON in the
// same run. Peak heap while the tree is alive is counted for the readers that allocate through new.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <rapidjson/document.h>
#include <atomic>
#include <cstdlib>
#include <new>
#include <nlohmann/json.hpp>
#include <string>

#include "base/Text.h"
#include "data/json/JsonData.h"

namespace {

std::atomic<size_t> liveBytes{0};
std::atomic<size_t> peakBytes{0};

void ResetPeak() { peakBytes = liveBytes.load(); }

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

void Ours(benchmark::State& state) {
  const std::string& text = Document();
  for (auto _ : state) {
    ResetPeak();
    const size_t before = liveBytes;
    quillon::Ref<quillon::JsonData> tree = quillon::JsonData::LoadFromText(text);
    benchmark::DoNotOptimize(tree.Get());
    state.counters["peak_MB"] = static_cast<double>(peakBytes - before) / (1024.0 * 1024.0);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(Ours)->Unit(benchmark::kMillisecond);

void Nlohmann(benchmark::State& state) {
  const std::string& text = Document();
  for (auto _ : state) {
    ResetPeak();
    const size_t before = liveBytes;
    nlohmann::json tree = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(tree);
    state.counters["peak_MB"] = static_cast<double>(peakBytes - before) / (1024.0 * 1024.0);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(Nlohmann)->Unit(benchmark::kMillisecond);

void RapidJson(benchmark::State& state) {
  const std::string& text = Document();
  for (auto _ : state) {
    rapidjson::Document tree;
    tree.Parse(text.c_str(), text.size());
    benchmark::DoNotOptimize(tree.IsObject());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(RapidJson)->Unit(benchmark::kMillisecond);

}  // namespace

// Counting every allocation through new: the figure compared is the heap the tree takes at its peak.
void* operator new(size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  const size_t now = liveBytes += malloc_usable_size(block);
  for (size_t peak = peakBytes; now > peak && !peakBytes.compare_exchange_weak(peak, now);) {
  }
  return block;
}
void operator delete(void* block) noexcept {
  if (block == nullptr) return;
  liveBytes -= malloc_usable_size(block);
  std::free(block);
}
void operator delete(void* block, size_t) noexcept { operator delete(block); }
