#pragma once
/// Cuts whole frames out of the front of a receive stream, resynchronising on the magic number after
/// junk or a bad length, and leaves an incomplete frame in place for the next read. Owned by one
/// client; its callers hold the client's receive lock.

#include <cstdint>
#include <functional>
#include <span>

#include "net/FrameFormat.h"
#include "net/NetLog.h"
#include "net/NetStreamReader.h"
#include "net/NetStreamWriter.h"

namespace quillon {

class MessageSpliter {
 public:
  /// Receives one whole frame: a reader over its body (valid only during the call, and reused for the
  /// next frame), the body length, and the whole frame's bytes for detail logging.
  using FrameHandler =
      std::function<void(NetStreamReader& body, int32_t length, std::span<const uint8_t> frame)>;

  explicit MessageSpliter(int16_t magicNumber = kDefaultMagicNumber) : magicNumber_(magicNumber) {}

  /// Hands every whole frame at the front of `receiveStream` to `onFrame`, in order, then removes the
  /// bytes it consumed: frames, junk and rejected headers. When a handler throws, the frames up to and
  /// including its own are consumed and the exception goes on to the caller.
  void ParseData(NetStreamWriter& receiveStream, const FrameHandler& onFrame);

  int32_t headerLength = kFrameHeaderLength;
  int32_t maxMessageLength = kMaxMessageLength;
  NetLogger onLog;

 private:
  void SplitFrames(NetStreamReader& reader, const FrameHandler& onFrame);
  void Log(LogSeverity severity, const std::string& text);

  int16_t magicNumber_;
  NetStreamReader streamReaderCache_;
  NetStreamReader messageReaderCache_;
};

}  // namespace quillon
