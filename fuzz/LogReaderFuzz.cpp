// Feeds the log file reader any bytes, as a damaged or foreign file on the device would be.

#include <cstdint>
#include <vector>

#include "platform/corvane/LogFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> key = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3, 2, 3, 8, 4};
  quillon::corvane::ReadLogFile(std::span(data, size), key);
  return 0;
}
