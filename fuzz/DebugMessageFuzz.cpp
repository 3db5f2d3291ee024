// Feeds the debug agent's decoder any payload under any message number, as a broken or hostile debug tool
// would: it must end in a message or a FormatError, and a decoded message must encode to bytes that
// decode to the same message.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "diagnostics/debugagent/DebugProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quillon::NetworkDebug;
  if (size < 1) return 0;
  const ProtocolType* type = FindProtocolType(data[0] % 24);
  if (!type) return 0;
  try {
    const auto message = DecodeProtocol(*type, std::span(data + 1, size - 1));
    const std::vector<uint8_t> encoded = EncodeProtocol(*message);
    const auto again = DecodeProtocol(*type, encoded);
    if (EncodeProtocol(*again) != encoded) std::abort();
  } catch (const quillon::FormatError&) {
    // Malformed bytes: the agent reports this error's text.
  }
  return 0;
}
