// The audio-file importer against bare library decoding of the same three-minute MP3, in the same run (the
// ratio of the two is the figure that matters), the allocations of a mixing frame with 64 sources, and those
// of a frame in which the audio manager fades 64 state sounds.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "audio/AudioManager.h"
#include "platform/engine/audio/AudioFileImporter.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/AudioTypes.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/threading/ThreadPool.h"

namespace {

using namespace quillon;
using namespace quillon::engine;

// Two benchmarks decode one generated MP3, first with plain libsndfile calls and then through the
// importer component. The other two step an engine loop and divide the allocations made meanwhile
// by the number of frames. Setup comes before each timed loop, and the frame benchmarks also step
// once before they read the counter, which keeps first-frame work out of the figure. The counter
// covers the whole program, so allocations on other threads during the loop are included.
constexpr int kRate = 44100;

/// A three-minute stereo MP3, written once per run.
const std::string& ThreeMinuteMp3() {
  // The first caller encodes the file and later calls return the same path. Both callers fetch it
  // before their loop, so the encoding stays out of the timings.
  static const std::string path = [] {
    std::string file = (std::filesystem::temp_directory_path() / "quillon-bench-3min.mp3").string();
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 2;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    // One second of interleaved stereo, 88,200 floats, reused for all 180 seconds so the whole
    // track never sits in memory.
    std::vector<float> block(2 * kRate);
    for (int second = 0; second < 180; ++second) {
      for (int i = 0; i < kRate; ++i) {
        // Time runs on across blocks, so the tones don't restart each second: second 2 with i =
        // 22,050 gives 110,250 / 44,100 = 2.5 s. The largest sample index, 7,937,999, still fits a
        // float exactly.
        const float t = static_cast<float>(second * kRate + i) / kRate;
        block[2 * i] = 0.4f * std::sin(2 * std::numbers::pi_v<float> * 440 * t);
        block[2 * i + 1] = 0.3f * std::sin(2 * std::numbers::pi_v<float> * 660 * t);
      }
      sf_writef_float(out, block.data(), kRate);
    }
    sf_close(out);
    return file;
  }();
  return path;
}

void BareLibraryDecode(benchmark::State& state) {
  const std::string& path = ThreeMinuteMp3();
  for (auto _ : state) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    // libsndfile counts frames here, one sample per channel, so the buffer needs frames times
    // channels: about 15.9 million floats for this file. Its allocation is part of the timing.
    std::vector<float> samples(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t got = sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    benchmark::DoNotOptimize(got);
  }
}

void ImporterImport(benchmark::State& state) {
  const std::string& path = ThreeMinuteMp3();
  auto loop = std::make_unique<EngineLoop>();
  RegisterAudioTypes();
  Ref<AudioFileImporter> importer = GameObject::Create("importer")->AddComponent<AudioFileImporter>();
  double callMicros = 0;
  for (auto _ : state) {
    const auto before = std::chrono::steady_clock::now();
    importer->Import(path);
    // Only the call itself is added up here; the benchmark's own time also covers the wait for the
    // decoding below.
    callMicros +=
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before).count();
    // Both flags are checked because a failed import must end the wait too. Later iterations
    // import again after Shutdown, so this relies on the pool taking new work afterwards.
    while (!importer->isDone() && !importer->isError()) {
      ThreadPool::Shared().Shutdown();  // waits for the decoding worker
      loop->Step(0.02f);
    }
    if (importer->isError()) state.SkipWithError(importer->errorMessage().c_str());
  }
  // The main thread's share: only starting the import, which decodes nothing.
  state.counters["main_thread_us_per_import"] = callMicros / static_cast<double>(state.iterations());
}

void MixFrameOf64Sources(benchmark::State& state) {
  auto loop = std::make_unique<EngineLoop>();
  RegisterAudioTypes();
  Ref<AudioClip> clip = AudioClip::Create("tone", kRate, 1, kRate);
  for (int i = 0; i < 64; ++i) {
    Ref<AudioSource> source = GameObject::Create("source")->AddComponent<AudioSource>();
    source->SetClip(clip);
    // Looping keeps the sources playing however many frames the library decides to run.
    source->SetLoop(true);
    // Volumes run from 0 for the first source to 63/64 for the last, so one of the 64 is silent.
    source->SetVolume(static_cast<float>(i) / 64);
    source->Play();
  }
  loop->Step(1.0f / 60);
  const long before = AllocationCount();
  for (auto _ : state) loop->Step(1.0f / 60);
  // The right side of the assignment is evaluated first, so creating the counter's own entry is
  // not counted.
  state.counters["allocations_per_frame"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}

void ManagerFrameFading64States(benchmark::State& state) {
  auto loop = std::make_unique<EngineLoop>();
  RegisterAudioTypes();
  Ref<GameObject> root = GameObject::Create("AudioManager");
  Ref<AudioManager> manager = root->AddComponent<AudioManager>();
  Ref<GameObject> sample = GameObject::Create("Sound2D");
  sample->GetTransform()->SetParent(root->GetTransform());
  manager->_audioSourceSample2D = sample->AddComponent<AudioSource>();
  Ref<AudioClip> clip = AudioClip::Create("loop", kRate, 1, kRate);
  // Fades that never finish inside the run: each frame steps all 64 and releases none.
  for (int id = 0; id < 64; ++id) manager->PlayState(id, clip, 1e9f, 1);
  loop->Step(1.0f / 60);
  const long before = AllocationCount();
  for (auto _ : state) loop->Step(1.0f / 60);
  state.counters["allocations_per_frame"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
  // Reported as a check on the setup: a value other than 64 means the frames did not step the
  // intended number of fades.
  state.counters["states"] = static_cast<double>(manager->StateCount());
}

}  // namespace

BENCHMARK(BareLibraryDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(ImporterImport)->Unit(benchmark::kMillisecond);
BENCHMARK(MixFrameOf64Sources)->Unit(benchmark::kMicrosecond);
BENCHMARK(ManagerFrameFading64States)->Unit(benchmark::kMicrosecond);
