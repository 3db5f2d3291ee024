// Feeds the log viewer's reader any bytes, as a damaged or foreign file in the logs folder would be: it
// must end in lines and at most an end-of-stream error, never a crash or an allocation the file does not
// pay for.

#include <cstdint>
#include <string>
#include <vector>

#include "diagnostics/logview/LogFileLines.h"
#include "platform/corvane/LogScramble.h"
#include "platform/corvane/Zlib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> key = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3, 2, 3, 8, 4};
  static const quillon::LogFileLines::RecordCodec codec{
      &quillon::corvane::UnscrambleBytes,
      [](std::span<const uint8_t> bytes) { return quillon::corvane::Uncompress(bytes); }};
  const std::span<const uint8_t> file(data, size);
  std::vector<std::string> lines;
  try {
    if (!quillon::LogFileLines::ReadBinary(file, key, codec, lines))
      quillon::LogFileLines::ReadText(file, lines);
  } catch (const quillon::EndOfStreamError&) {
    // A file shorter than its header: the viewer shows this error's text.
  }
  return 0;
}
