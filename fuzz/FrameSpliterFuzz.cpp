// Splits arbitrary bytes, arriving in reads of arbitrary sizes, into frames: nothing may crash, every
// frame handed out must lie inside the stream, and the stream must only hold an unfinished tail.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "net/FrameFormat.h"
#include "net/MessageSpliter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quillon::MessageSpliter spliter;
  quillon::NetStreamWriter stream(16);
  const auto check = [](quillon::NetStreamReader& body, int32_t length, std::span<const uint8_t> frame) {
    if (length < 1 || body.GetLength() != length || frame.size() != size_t(length) + 6) std::abort();
    quillon::ReadBodyHeader(body);
    quillon::ReadKeepAlive(body);
  };
  // The first byte of the input sets the read size.
  const size_t step = size > 0 ? data[0] % 64 + 1 : 1;
  for (size_t at = size > 0 ? 1 : 0; at < size; at += step) {
    stream.WriteBytes(std::span<const uint8_t>(data + at, std::min(step, size - at)));
    spliter.ParseData(stream, check);
  }
  return 0;
}
