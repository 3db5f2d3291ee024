// The start-up road against baselines measured in the same run:
// - a headless start of the minimal sample to its Main, against the same player on a start scene with
//   nothing in it (same binary, same libraries): the difference is what start-up adds;
// - requiring 1,000 modules out of a script archive, against the same modules required as loose files
//   through Lua's own searcher;
// - 100 script reboots of the whole road in one player: its resident memory after the 10th and the 100th.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/corvane/ArchiveWriter.h"
#include "platform/corvane/LuaScripts.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/State.h"

namespace {

namespace fs = std::filesystem;

constexpr int kModules = 1000;

const fs::path& Folder() {
  static const fs::path folder = fs::temp_directory_path() / ("bench-startup-" + std::to_string(getpid()));
  return folder;
}

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

/// The minimal sample packed, and a package whose start scene holds nothing.
void PreparePackages() {
  static bool done = false;
  if (done) return;
  done = true;
  fs::remove_all(Folder());
  const std::string pack = std::string(QUILLON_PACK) + " build " + QUILLON_SAMPLES + "/minimal " +
                           (Folder() / "minimal").string() + " > /dev/null";
  if (std::system(pack.c_str()) != 0) std::abort();
  Write(Folder() / "empty" / "scenes" / "Entry.json", R"({"objects": []})");
}

void Play(const std::string& package) {
  const fs::path data = Folder() / ("data-" + package);
  fs::remove_all(data);
  const std::string command = std::string(QUILLON_PLAYER) + " " + (Folder() / package).string() +
                              " --headless --frames 2 --data " + data.string() + " > /dev/null 2>&1";
  if (std::system(command.c_str()) != 0) std::abort();
}

void BM_PlayerEmptyScene(benchmark::State& state) {
  PreparePackages();
  for (auto _ : state) Play("empty");
}
BENCHMARK(BM_PlayerEmptyScene)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PlayerFreshStartToMain(benchmark::State& state) {
  PreparePackages();
  for (auto _ : state) Play("minimal");
}
BENCHMARK(BM_PlayerFreshStartToMain)->Unit(benchmark::kMillisecond)->Iterations(10);

std::string ModuleText(int i) { return "return {index = " + std::to_string(i) + "}\n"; }

constexpr std::string_view kRequireAll = R"(
  local sum = 0
  for i = 1, 1000 do
    local name = "mods.m" .. i
    package.loaded[name] = nil
    sum = sum + require(name).index
  end
  return sum)";

void BM_RequireModulesFromArchive(benchmark::State& state) {
  const fs::path archive = Folder() / "modules.dat";
  if (!fs::exists(archive)) {
    quillon::corvane::ArchiveWriter writer;
    for (int i = 1; i <= kModules; ++i) writer.Add("mods/m" + std::to_string(i) + ".lua", ModuleText(i));
    const auto sealed = writer.Seal(quillon::corvane::kScriptArchiveText, {});
    Write(archive, std::string(sealed->begin(), sealed->end()));
  }
  quillon::lua::State lua;
  quillon::corvane::OpenCvlua(lua.Raw());
  lua.DoString("assert(cvlua.LuaFileLoader['function'](... or '" + archive.string() + "', 'string'))");
  auto requireAll = lua.Load(kRequireAll, "=requireAll");
  for (auto _ : state) benchmark::DoNotOptimize(requireAll->Call<int>());
}
BENCHMARK(BM_RequireModulesFromArchive)->Unit(benchmark::kMillisecond);

void BM_RequireLooseModules(benchmark::State& state) {
  const fs::path loose = Folder() / "loose";
  if (!fs::exists(loose)) {
    for (int i = 1; i <= kModules; ++i)
      Write(loose / "mods" / ("m" + std::to_string(i) + ".lua"), ModuleText(i));
  }
  quillon::lua::State lua;
  lua.DoString("package.path = '" + loose.string() + "/?.lua'");
  auto requireAll = lua.Load(kRequireAll, "=requireAll");
  for (auto _ : state) benchmark::DoNotOptimize(requireAll->Call<int>());
}
BENCHMARK(BM_RequireLooseModules)->Unit(benchmark::kMillisecond);

/// Resident kilobytes of the player after its 10th and 100th start of the road, as the scripts read them.
void BM_HundredReboots(benchmark::State& state) {
  const fs::path source = Folder() / "reboots-source";
  fs::remove_all(source);
  fs::create_directories(Folder());
  fs::copy(fs::path(QUILLON_SAMPLES) / "minimal", source, fs::copy_options::recursive);
  Write(source / "scripts" / "Main.lua", R"lua(
    starts = (starts or 0) + 1
    local function rss()
      for line in io.lines("/proc/self/status") do
        local kb = line:match("^VmRSS:%s+(%d+)")
        if kb then return kb end
      end
    end
    function Main()
      if starts == 10 or starts == 100 then print("rss " .. starts .. " " .. rss()) end
      if starts < 100 then Quillon.GameRuntime.instance:Reboot() end
    end)lua");
  const std::string pack = std::string(QUILLON_PACK) + " build " + source.string() + " " +
                           (Folder() / "reboots").string() + " > /dev/null";
  if (std::system(pack.c_str()) != 0) std::abort();
  for (auto _ : state) {
    const fs::path data = Folder() / "data-reboots";
    fs::remove_all(data);
    const std::string command = std::string(QUILLON_PLAYER) + " " + (Folder() / "reboots").string() +
                                " --headless --frames 1000 --data " + data.string() + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    char line[256];
    while (fgets(line, sizeof line, pipe) != nullptr) {
      int start = 0;
      long kb = 0;
      if (std::sscanf(line, "rss %d %ld", &start, &kb) == 2)
        state.counters[start == 10 ? "rss_kb_at_10" : "rss_kb_at_100"] = static_cast<double>(kb);
    }
    pclose(pipe);
  }
}
BENCHMARK(BM_HundredReboots)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
