// The log viewer loading a 10 MB native log file against bare zlib restoring the same records, and the
// exception collector's flush when nothing was collected, which should allocate nothing.

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "core/native/CorvaneDLL.h"
#include "diagnostics/logview/LogView.h"
#include "diagnostics/report/ExceptionCollector.h"
#include "platform/corvane/LogFile.h"
#include "platform/corvane/LogScramble.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/object/GameObject.h"

namespace {

constexpr int64_t kFileBytes = 10 * 1024 * 1024;

/// A log file of varied lines, scrambled and compressed record by record as on a device.
const std::string& LogFilePath() {
  static const std::string path = [] {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("bench-log-" + std::to_string(::getpid()) + ".log"))
            .string();
    quillon::corvane::LogFile log;
    log.Configure({true, true, quillon::CorvaneDLL::fzlnelbpatni()});
    log.Open(file);
    for (int64_t i = 0; log.Tell() < kFileBytes; ++i) {
      const std::string line = "[Info][14:30:" + std::to_string(i % 60) + "-" + std::to_string(i % 1000) +
                               "]Player " + std::to_string(i * 7919 % 100000) + " entered scene meadow at (" +
                               std::to_string(i % 513) + ".5, 0, " + std::to_string(i % 97) + ".1) after " +
                               std::to_string(i % 5) + " tries";
      log.WriteLine({reinterpret_cast<const uint8_t*>(line.data()), line.size()});
    }
    log.Close();
    return file;
  }();
  return path;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
         uint32_t{bytes[at + 3]} << 24;
}

/// The file's records as zlib streams: unscrambled once, outside any timing.
std::vector<std::vector<uint8_t>> CompressedRecords() {
  const std::vector<uint8_t> file = ReadFile(LogFilePath());
  const std::vector<uint8_t> key = quillon::CorvaneDLL::fzlnelbpatni();
  std::vector<std::vector<uint8_t>> records;
  // Records follow the file's flags word: each a little-endian length, then that many bytes.
  for (size_t at = 4; at + 4 <= file.size();) {
    const uint32_t length = WordAt(file, at);
    at += 4;
    if (length > file.size() - at) throw std::runtime_error("a record runs past the end of the log file");
    records.emplace_back(file.begin() + static_cast<std::ptrdiff_t>(at),
                         file.begin() + static_cast<std::ptrdiff_t>(at + length));
    quillon::corvane::UnscrambleBytes(records.back(), 0, length, key);
    at += length;
  }
  return records;
}

// The least any reader of the records can do: restore each with one reused zlib stream into one buffer.
void BareZlibOverTheSameRecords(benchmark::State& state) {
  const std::vector<std::vector<uint8_t>> records = CompressedRecords();
  std::vector<uint8_t> restored(64 * 1024);
  z_stream stream{};
  inflateInit(&stream);
  uint64_t bytes = 0;
  for (auto _ : state) {
    for (const std::vector<uint8_t>& record : records) {
      inflateReset(&stream);
      stream.next_in = const_cast<Bytef*>(record.data());
      stream.avail_in = static_cast<uInt>(record.size());
      stream.next_out = restored.data();
      stream.avail_out = static_cast<uInt>(restored.size());
      if (inflate(&stream, Z_FINISH) != Z_STREAM_END) state.SkipWithError("a record does not restore");
      bytes += stream.total_out;
    }
    benchmark::DoNotOptimize(restored.data());
  }
  inflateEnd(&stream);
  state.SetBytesProcessed(state.iterations() * kFileBytes);
  state.counters["records"] = benchmark::Counter(static_cast<double>(records.size()));
  state.counters["text_bytes"] =
      benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}
BENCHMARK(BareZlibOverTheSameRecords)->Unit(benchmark::kMillisecond);

// The viewer's reload: read, unscramble, restore through the service library, decode and split into lines.
void LogViewReloadsTheFile(benchmark::State& state) {
  quillon::engine::EngineLoop loop;
  quillon::Ref<quillon::LogView> view =
      quillon::engine::GameObject::Create("view")->AddComponent<quillon::LogView>();
  view->logFilePath = LogFilePath();
  size_t lines = 0;
  for (auto _ : state) {
    view->ReloadLogs();
    lines = view->logs()->values.size();
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
  state.counters["lines"] = benchmark::Counter(static_cast<double>(lines));
}
BENCHMARK(LogViewReloadsTheFile)->Unit(benchmark::kMillisecond);

// A flush with nothing collected: the timer makes this call every few seconds for as long as the game runs.
void IdleCollectorFlush(benchmark::State& state) {
  quillon::engine::EngineLoop loop;
  auto collector = quillon::MakeRef<quillon::ExceptionCollector>();
  collector->Flush();
  const long before = AllocationCount();
  for (auto _ : state) collector->Flush();
  state.counters["allocations_per_flush"] = benchmark::Counter(
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(IdleCollectorFlush);

}  // namespace
