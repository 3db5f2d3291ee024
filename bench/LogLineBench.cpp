// One log line into the binary log file, against the least any compressed log can do: a reused zlib
// stream and fwrite. The ratio of the two is the figure to watch.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/corvane/LogFile.h"

namespace {

const std::string kLine =
    "[Info][14:30:59-120]Player 1234 entered scene meadow at (12.5, 0, 33.1) after 3 tries";
const std::vector<uint8_t> kKey(20, 0x3C);

void ReusedZlibStreamAndFwrite(benchmark::State& state) {
  std::FILE* out = std::fopen("/dev/null", "wb");
  std::setvbuf(out, nullptr, _IOFBF, 64 * 1024);
  z_stream stream{};
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 6, Z_DEFAULT_STRATEGY);
  std::vector<uint8_t> buffer(deflateBound(&stream, kLine.size()));
  for (auto _ : state) {
    deflateReset(&stream);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(kLine.data()));
    stream.avail_in = static_cast<uInt>(kLine.size());
    stream.next_out = buffer.data();
    stream.avail_out = static_cast<uInt>(buffer.size());
    deflate(&stream, Z_FINISH);
    const uint32_t length = static_cast<uint32_t>(stream.total_out);
    std::fwrite(&length, sizeof length, 1, out);
    std::fwrite(buffer.data(), 1, length, out);
  }
  deflateEnd(&stream);
  std::fclose(out);
}
BENCHMARK(ReusedZlibStreamAndFwrite);

void LogFileWriteLine(benchmark::State& state) {
  quillon::corvane::LogFile file;
  file.Configure({true, true, kKey});
  file.Open("/dev/null");
  const std::span line(reinterpret_cast<const uint8_t*>(kLine.data()), kLine.size());
  for (auto _ : state) file.WriteLine(line);
}
BENCHMARK(LogFileWriteLine);

}  // namespace
