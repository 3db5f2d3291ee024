// The content update against baselines measured in the same run:
// - validating a cache of 10,000 files (8 KiB each) against its file list, against md5sum over the same
//   files;
// - a whole update of QUILLON_BENCH_UPDATE_MB (default 500) megabytes of new content through the player,
//   served by nginx on loopback, against curl + unzip + md5sum + cp of the same archive; the player's
//   peak resident memory is reported beside that of a start with nothing to update.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "content/files/FileTool.h"
#include "content/package/HotUpdateFileParse.h"
#include "core/config/GameConfig.h"
#include "support/NginxServer.h"
#include "update/StageValidateFiles.h"

namespace {

namespace fs = std::filesystem;
using quillon::CachedFileInfo;
using quillon::CachedFileList;

// At 8 KiB each this makes 81,920,000 bytes, spread over 100 folders of 100 files.
constexpr int kFiles = 10000;

const fs::path& Folder() {
  static const fs::path folder = fs::temp_directory_path() / ("bench-update-" + std::to_string(getpid()));
  // The update's files run to gigabytes; they go when the run ends.
  static const struct Cleanup {
    // Declared after `folder`, so it is destroyed first, while the path still exists. It runs on a
    // normal exit, not after abort or _exit.
    ~Cleanup() { fs::remove_all(folder); }
  } cleanup;
  (void)cleanup;
  return folder;
}

// Stops the whole benchmark on a failed command, since later steps and times build on its results.
void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    std::abort();
  }
}

// The same seed gives the same bytes. Whole 4-byte words are filled, so a size of 10 leaves its
// last 2 bytes zero. Random content hardly compresses, which keeps an archive of it about as large
// as the data.
std::string RandomBytes(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (size_t i = 0; i + 4 <= size; i += 4) {
    const uint32_t word = random();
    std::memcpy(bytes.data() + i, &word, 4);
  }
  return bytes;
}

const fs::path& ValidationCache() {
  // Built on the first call and shared by both validation benchmarks, so they read the same files.
  static const fs::path cache = [] {
    const fs::path folder = Folder() / "cache";
    CachedFileList list;
    for (int i = 0; i < kFiles; ++i) {
      // File 1234 becomes "34/1234.qv".
      const std::string name = std::to_string(i % 100) + "/" + std::to_string(i) + ".qv";
      const std::string bytes = RandomBytes(8192, static_cast<uint32_t>(i));
      fs::create_directories((folder / name).parent_path());
      std::ofstream(folder / name, std::ios::binary) << bytes;
      // The MD5 and size recorded here describe exactly the bytes written above; a change to one
      // needs the other.
      list.insert_or_assign(name, CachedFileInfo{name, quillon::FileTool::GetBytesMD5(bytes), 8192});
    }
    std::ofstream(folder / "version.json") << "{}";
    quillon::HotUpdateFileParse::SaveFile((folder / "files.txt").string(), list);
    return folder;
  }();
  return cache;
}

void BM_ValidateCache(benchmark::State& state) {
  // Evaluated before the loop, so creating the cache is not timed. The path is global and has to
  // be set before a stage checks it.
  quillon::GameConfig::cachedAssetPath = ValidationCache().string();
  for (auto _ : state) {
    // A new stage for each iteration, so that no result of an earlier check is carried over.
    quillon::Ref<quillon::StageValidateFiles> stage = quillon::MakeRef<quillon::StageValidateFiles>();
    stage->packageFiles.insert_or_assign("version.json", CachedFileInfo{"version.json", "", 0});
    if (!stage->Check()) state.SkipWithError("validation failed");
  }
}

void BM_Md5sumBaseline(benchmark::State& state) {
  // The name pattern leaves out files.txt and version.json, so only the 10,000 content files are
  // hashed. The time includes the shell, find and each md5sum process that xargs starts.
  const std::string command =
      "cd '" + ValidationCache().string() + "' && find . -name '*.qv' -print0 | xargs -0 md5sum > /dev/null";
  for (auto _ : state) Run(command);
}

// ---- the whole update

int UpdateMegabytes() {
  // Values have to stay below 2048, because the file list stores the size as an int32_t: 2047 <<
  // 20 still fits, 2048 << 20 is 2^31.
  const char* size = std::getenv("QUILLON_BENCH_UPDATE_MB");
  return size ? std::atoi(size) : 500;
}

// Kept in a static for the whole run, so the server stays up for all benchmarks that use it. It is
// destroyed before the folder it serves is removed.
struct UpdateSetup {
  std::unique_ptr<quillon::testing::NginxServer> server;
  fs::path package;
  std::string archiveUrl;
};

/// Version 1 of the minimal sample, version 2 the same with one large new file, the patch on nginx.
UpdateSetup& Setup() {
  static UpdateSetup setup = [] {
    UpdateSetup made;
    const fs::path www = Folder() / "www";
    fs::create_directories(www);
    // Comes before the config is written, because the config needs the server's address.
    made.server = std::make_unique<quillon::testing::NginxServer>(www, Folder() / "nginx");
    const fs::path source = Folder() / "source";
    fs::copy(fs::path(QUILLON_SAMPLES) / "minimal", source, fs::copy_options::recursive);
    // The raw string ends inside the patchURL value and the server's address continues it. The
    // temporary stream closes at the end of the statement, so the file is complete before the pack
    // command reads it.
    std::ofstream(source / "game-config.cfg")
        << R"({"enableHostHotUpdate": true, "servers": [{"name": "en", "channels": "zv_release", "patchURL": ")"
        << made.server->Http() << "/{1}/AssetBundles/{2}\"}]}";
    // Quits as soon as Main runs, so a player run ends with its start-up and not with the
    // 50,000,000 frames allowed to it.
    std::ofstream(source / "scripts" / "Main.lua") << "function Main()\n  Engine.Application.Quit()\nend\n";
    made.package = Folder() / "package1";
    Run(std::string(QUILLON_PACK) + " build " + source.string() + " " + made.package.string() +
        " > /dev/null");
    const fs::path next = Folder() / "package2";
    // Starting from a copy of version 1 makes the big file and its list entry the only differences
    // for the patch.
    fs::copy(made.package, next, fs::copy_options::recursive);
    // The shift turns megabytes into bytes: 500 becomes 524,288,000.
    const std::string big = RandomBytes(static_cast<size_t>(UpdateMegabytes()) << 20, 99);
    std::ofstream(next / "AssetBundles" / "big.qv", std::ios::binary) << big;
    CachedFileList list =
        *quillon::HotUpdateFileParse::ParseFile((next / "AssetBundles" / "files.txt").string());
    list.insert_or_assign("big.qv", CachedFileInfo{"big.qv", quillon::FileTool::GetBytesMD5(big),
                                                   static_cast<int32_t>(big.size())});
    // The list has to name the new file before the patch command compares the two packages.
    quillon::HotUpdateFileParse::SaveFile((next / "AssetBundles" / "files.txt").string(), list);
    Run(std::string(QUILLON_PACK) + " patch " + made.package.string() + " " + next.string() + " " +
        www.string() + " --version 0.507.14779 > /dev/null");
    // The file name repeats the `--version` given to the patch command; the two must change
    // together.
    made.archiveUrl = made.server->Http() + "/linux/AssetBundles/0.507.14779.zip";
    return made;
  }();
  return setup;
}

/// A data folder that has started version 1 once.
fs::path StartedData(const std::string& name) {
  // Only the first call starts the player; later calls copy its result. Setup must have run
  // before, as the renames below need the published version.txt.
  static bool prepared = false;
  const fs::path started = Folder() / "started";
  if (!prepared) {
    prepared = true;
    // Started while the server still publishes nothing newer.
    const fs::path list = Folder() / "www" / "linux" / "AssetBundles" / "version.txt";
    fs::rename(list, list.string() + ".held");
    Run(std::string(QUILLON_PLAYER) + " " + Setup().package.string() +
        " --headless --frames 50000000 --data " + started.string() + " > /dev/null 2>&1");
    fs::rename(list.string() + ".held", list);
  }
  const fs::path data = Folder() / name;
  // Removes what the last iteration downloaded, so each run starts again from version 1.
  fs::remove_all(data);
  fs::copy(started, data, fs::copy_options::recursive);
  return data;
}

/// Runs the player and returns its peak resident memory in kilobytes.
long PlayMeasured(const fs::path& data) {
  // Forked by hand instead of through std::system, because wait4 then reports the resource use of
  // this one child.
  const pid_t child = fork();
  if (child == 0) {
    const std::string frames = "50000000";
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
    // Setup was built before the fork, so the child only reads the finished package path. The cast
    // gives the variadic call a null of pointer type to end its list.
    execl(QUILLON_PLAYER, QUILLON_PLAYER, Setup().package.c_str(), "--headless", "--frames", frames.c_str(),
          "--data", data.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit skips the static destructors, which would otherwise
    // remove the folder the parent is still using.
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  // Linux gives ru_maxrss in kilobytes.
  return usage.ru_maxrss;
}

void BM_UpdateThroughPlayer(benchmark::State& state) {
  Setup();
  long peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path data = StartedData("updating");
    state.ResumeTiming();
    peak = PlayMeasured(data);
    state.PauseTiming();
    // A player that started without updating would also give a time; the big file in the data
    // folder shows that the content arrived.
    if (!fs::exists(data / "AssetBundles" / "big.qv")) state.SkipWithError("the update did not arrive");
    state.ResumeTiming();
  }
  state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
}

void BM_StartWithNothingToUpdate(benchmark::State& state) {
  Setup();
  long peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path data = StartedData("current");
    const fs::path list = Folder() / "www" / "linux" / "AssetBundles" / "version.txt";
    // Hidden only after StartedData has returned, since its first call renames the same file and
    // would throw if it were already gone.
    fs::rename(list, list.string() + ".held");
    state.ResumeTiming();
    peak = PlayMeasured(data);
    state.PauseTiming();
    // Put back for the next iteration and for the other benchmarks.
    fs::rename(list.string() + ".held", list);
    state.ResumeTiming();
  }
  state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
}

void BM_CurlUnzipMd5sumCpBaseline(benchmark::State& state) {
  Setup();
  const fs::path work = Folder() / "baseline";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(work);
    fs::create_directories(work / "cache");
    state.ResumeTiming();
    // The steps are joined by &&, so the first one that fails ends the chain and Run aborts.
    Run("cd '" + work.string() + "' && curl -s -o patch.zip '" + Setup().archiveUrl +
        "' && md5sum patch.zip > /dev/null && unzip -q patch.zip -d unpacked && md5sum unpacked/big.qv > "
        "/dev/null"
        " && cp -r unpacked/. cache/");
  }
}

// The counts are fixed because a single iteration is long. Where the work happens in child
// processes, the wall time shows it and the benchmark's own CPU time does not.
BENCHMARK(BM_ValidateCache)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Md5sumBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UpdateThroughPlayer)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CurlUnzipMd5sumCpBaseline)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_StartWithNothingToUpdate)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
