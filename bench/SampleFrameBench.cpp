// The playable sample's headless frame, as the player steps it: the meadow streamed around the avatar
// walking in circles, the companion on the echo server, the HUD, name boards and music, with the Lua scripts
// driving them. Against it, the baseline of the same world with the game's per-frame scripts stopped.
//
// Counters of the meadow's frame:
// - ours, lua, libraries: the share of the frame's CPU time in this program's own code, in the Lua
//   runtime, and in every other shared library (C and C++ runtimes, physics, maths), from a 2 kHz
//   profiling timer whose samples are sorted by the library their instruction lies in;
// - new_per_frame: operator new calls per steady frame, on every thread (our code and the C++ libraries);
// - lua_allocations_per_frame: blocks the Lua state's allocator hands out or grows per steady frame: the
//   tables and strings of the game's scripts, and the fresh table each message callback is given;
// - lua_bytes_per_frame: how much the Lua heap grows per steady frame, with the collector held.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <signal.h>
#include <sys/time.h>
#include <ucontext.h>
#include <unistd.h>
#include <lua.hpp>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "AllocationCounter.h"
#include "app/AppTypes.h"
#include "app/LuaClientExtend.h"
#include "platform/android/QuillonActivity.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/input/InputScript.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/lua/Memory.h"
#include "platform/lua/State.h"

namespace {

namespace fs = std::filesystem;
using namespace quillon;

constexpr float kFrame = 1.0f / 60;

const fs::path& Folder() {
  static const fs::path folder = fs::temp_directory_path() / ("bench-sample-" + std::to_string(getpid()));
  return folder;
}

// ---- The profiling timer: instruction addresses written by the signal handler, sorted afterwards.

constexpr size_t kMaxSamples = 1 << 16;
std::array<void*, kMaxSamples> samples;
std::atomic<size_t> sampleCount{0};

void OnProfileTick(int, siginfo_t*, void* context) {
  const size_t at = sampleCount.fetch_add(1, std::memory_order_relaxed);
  if (at < kMaxSamples) {
    samples[at] = reinterpret_cast<void*>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
  }
}

void Profile(bool on) {
  if (on) {
    sampleCount = 0;
    struct sigaction action {};
    action.sa_sigaction = &OnProfileTick;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigaction(SIGPROF, &action, nullptr);
  }
  const itimerval timer{{0, on ? 500 : 0}, {0, on ? 500 : 0}};
  setitimer(ITIMER_PROF, &timer, nullptr);
}

struct Shares {
  double ours = 0, lua = 0, libraries = 0;
};

/// Sorts the samples into this program, the Lua runtime and the other libraries.
Shares SortSamples() {
  Dl_info self{};
  dladdr(reinterpret_cast<void*>(&SortSamples), &self);
  const size_t count = std::min(sampleCount.load(), kMaxSamples);
  size_t ours = 0, lua = 0;
  for (size_t i = 0; i < count; ++i) {
    Dl_info info{};
    if (dladdr(samples[i], &info) == 0) continue;
    if (info.dli_fbase == self.dli_fbase) {
      ++ours;
    } else if (info.dli_fname != nullptr && std::strstr(info.dli_fname, "liblua5.3") != nullptr) {
      ++lua;
    }
  }
  Shares shares;
  if (count == 0) return shares;
  shares.ours = 100.0 * static_cast<double>(ours) / static_cast<double>(count);
  shares.lua = 100.0 * static_cast<double>(lua) / static_cast<double>(count);
  shares.libraries = 100.0 - shares.ours - shares.lua;
  return shares;
}

// ---- The game, as the player runs it headless.

void RegisterEverything() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterPlayerTypes();
}

fs::path Pack(const std::string& sample) {
  const fs::path package = Folder() / sample;
  const std::string command = std::string(QUILLON_PACK) + " build " + QUILLON_SAMPLES + "/" + sample + " " +
                              package.string() + " > /dev/null";
  if (std::system(command.c_str()) != 0) std::abort();
  return package;
}

/// One game started in a fresh engine loop and stepped `warmFrames` frames, walking when `walk` is set.
class Game {
 public:
  static lua_State* Lua() {
    const Ref<LuaClientExtend> client = LuaClientExtend::Instance();
    if (!client || client->GetState() == nullptr) std::abort();  // the game's scripts did not start
    return client->GetState()->Raw();
  }
  Game(const std::string& sample, int warmFrames, bool walk) {
    RegisterEverything();
    const fs::path package = Pack(sample);
    const fs::path data = Folder() / ("data-" + sample);
    fs::remove_all(data);
    engine::DeviceFacts facts = engine::HostDeviceFacts();
    facts.dataPath = facts.streamingAssetsPath = package.string();
    facts.persistentDataPath = data.string();
    facts.temporaryCachePath = (data / "temp").string();
    facts.deviceModel = "Headless";
    engine::Device::SetFacts(facts);
    engine::SceneManager::SetSceneFolders({package / "scenes"});
    android::QuillonActivity::Launch({package, data, {}});
    engine::SceneManager::LoadSceneNow("Entry");
    if (walk) {
      // A finger held on the stick and turned a little every half second, so that the avatar walks in a
      // circle of about 20 metres through the grass and trees for as long as the run lasts.
      std::string circle = "1 touch-begin 0 200 190\n";
      for (int step = 0; step < 1000; ++step) {
        const double angle = step * 0.157;  // a full turn in 40 steps, 20 seconds
        circle += std::to_string(3 + step * 30) + " touch-move 0 " +
                  std::to_string(static_cast<int>(200 + 80 * std::cos(angle))) + " " +
                  std::to_string(static_cast<int>(190 + 80 * std::sin(angle))) + "\n";
      }
      input_.emplace(engine::InputScript::Parse(circle, "walk"));
      input_->Play();
    }
    for (int i = 0; i < warmFrames; ++i) loop_.Step(kFrame);
  }
  void Step() { loop_.Step(kFrame); }
  /// The Lua heap in bytes.
  static double LuaHeap() {
    lua_State* L = Lua();
    return lua_gc(L, LUA_GCCOUNT, 0) * 1024.0 + lua_gc(L, LUA_GCCOUNTB, 0);
  }
  /// Lets the Lua collector run, or holds it.
  static void LuaCollector(bool run) { lua_gc(Lua(), run ? LUA_GCRESTART : LUA_GCSTOP, 0); }

 private:
  engine::EngineLoop loop_;
  std::optional<engine::InputScript> input_;
};

/// Counts what the Lua state's own allocator hands out, in front of the allocator the state was made with.
class LuaAllocations {
 public:
  explicit LuaAllocations(lua_State* L) : L_(L) {
    inner_ = lua_getallocf(L, &innerData_);
    lua_setallocf(L, &Count, this);
  }
  ~LuaAllocations() { lua_setallocf(L_, inner_, innerData_); }
  LuaAllocations(const LuaAllocations&) = delete;
  LuaAllocations& operator=(const LuaAllocations&) = delete;

  long count() const { return count_; }

 private:
  static void* Count(void* self, void* block, size_t oldSize, size_t newSize) {
    auto& counter = *static_cast<LuaAllocations*>(self);
    // A new block, or one that grows; for a new block the old size names its kind instead.
    if (newSize > 0 && (block == nullptr || newSize > oldSize)) ++counter.count_;
    return counter.inner_(counter.innerData_, block, oldSize, newSize);
  }

  lua_State* L_;
  lua_Alloc inner_;
  void* innerData_ = nullptr;
  long count_ = 0;
};

/// Set in the process that runs the frame with the game's Lua state on the C heap.
constexpr const char* kLuaOnCHeap = "QUILLON_BENCH_LUA_ON_C_HEAP";

/// The one game of the process: the start-up road runs once a process, as on a phone.
Game& Meadow() {
  if (std::getenv(kLuaOnCHeap) != nullptr) lua::SetMemoryForNewStates(lua::LuaMemory::CHeap);
  static Game* game = new Game("meadow", 300, true);  // lives until the process ends
  return *game;
}

void BM_MeadowFrame(benchmark::State& state) {
  Game& game = Meadow();
  // What the scripts allocate: the heap's growth over a second of frames with the collector held.
  constexpr int kHeldFrames = 60;
  Game::LuaCollector(false);
  const double heapBefore = Game::LuaHeap();
  for (int i = 0; i < kHeldFrames; ++i) game.Step();
  const double luaBytesPerFrame = (Game::LuaHeap() - heapBefore) / kHeldFrames;
  Game::LuaCollector(true);

  std::optional<LuaAllocations> luaAllocations(std::in_place, Game::Lua());
  const long allocationsBefore = AllocationCount();
  int frames = 0;
  Profile(true);
  TraceAllocations(true);
  for (auto _ : state) {
    game.Step();
    ++frames;
  }
  TraceAllocations(false);
  Profile(false);
  const long allocationCount = AllocationCount() - allocationsBefore;  // before the sorting below
  const long luaAllocationCount = luaAllocations->count();
  luaAllocations.reset();
  const Shares shares = SortSamples();
  state.counters["ours_pct"] = shares.ours;
  state.counters["lua_pct"] = shares.lua;
  state.counters["libraries_pct"] = shares.libraries;
  state.counters["new_per_frame"] = static_cast<double>(allocationCount) / std::max(frames, 1);
  state.counters["lua_allocations_per_frame"] = static_cast<double>(luaAllocationCount) / std::max(frames, 1);
  state.counters["lua_bytes_per_frame"] = luaBytesPerFrame;
}
BENCHMARK(BM_MeadowFrame)->Unit(benchmark::kMicrosecond)->Iterations(6000);

// The baseline of Lua's small-block memory: the same frame with the game's Lua state on the C heap, as it
// was before. The game starts once a process, so this program runs the frame again in two more processes at
// the same time, one on each memory, so that the load on the machine falls on both alike.
class FrameInSecondProcess {
 public:
  explicit FrameInSecondProcess(bool luaOnCHeap)
      : pipe_(popen(((luaOnCHeap ? std::string(kLuaOnCHeap) + "=1 " : std::string()) +
                     fs::read_symlink("/proc/self/exe").string() +
                     " --benchmark_filter='^BM_MeadowFrame/' --benchmark_format=json 2>/dev/null")
                        .c_str(),
                    "r"),
              &pclose) {}
  /// The process's report, once it has ended.
  std::string Report() {
    std::string report;
    char buffer[4096];
    while (pipe_ && std::fgets(buffer, sizeof buffer, pipe_.get()) != nullptr) report += buffer;
    return report;
  }

 private:
  std::unique_ptr<FILE, int (*)(FILE*)> pipe_;
};

/// A figure of the one benchmark a report holds (its times in microseconds); -1 when there is none.
double Figure(const std::string& report, const char* name) {
  const size_t at = report.find(std::string("\"") + name + "\": ");
  return at == std::string::npos ? -1.0 : std::atof(report.c_str() + at + std::strlen(name) + 4);
}

void BM_MeadowFrameLuaOnCHeap(benchmark::State& state) {
  FrameInSecondProcess smallBlocks(false);
  FrameInSecondProcess cHeap(true);
  const std::string oursReport = smallBlocks.Report();
  const std::string baselineReport = cHeap.Report();
  const double oursUs = Figure(oursReport, "real_time");
  const double baselineUs = Figure(baselineReport, "real_time");
  if (oursUs <= 0 || baselineUs <= 0) {
    state.SkipWithError("no figure from a second process");
    return;
  }
  for (auto _ : state) state.SetIterationTime(baselineUs * 1e-6);
  state.counters["small_blocks_us"] = oursUs;
  state.counters["c_heap_us"] = baselineUs;
  state.counters["ratio"] = oursUs / baselineUs;
  state.counters["small_blocks_lua_pct"] = Figure(oursReport, "lua_pct");
  state.counters["c_heap_lua_pct"] = Figure(baselineReport, "lua_pct");
}
BENCHMARK(BM_MeadowFrameLuaOnCHeap)->Unit(benchmark::kMicrosecond)->Iterations(1)->UseManualTime();

// The baseline: the same world and host a moment later with the game's per-frame scripts stopped, so
// that streaming, instancing, followers, boards and the engine run as before and only the Lua game
// logic is gone.
void BM_MeadowFrameScriptsIdle(benchmark::State& state) {
  Game& game = Meadow();
  LuaClientExtend::Instance()->GetState()->DoString("UpdateBeat:Clear()");
  for (int i = 0; i < 60; ++i) game.Step();  // what the scripts had under way settles
  const long allocationsBefore = AllocationCount();
  int frames = 0;
  TraceAllocations(true);
  for (auto _ : state) {
    game.Step();
    ++frames;
  }
  TraceAllocations(false);
  state.counters["new_per_frame"] =
      static_cast<double>(AllocationCount() - allocationsBefore) / std::max(frames, 1);
}
BENCHMARK(BM_MeadowFrameScriptsIdle)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace
