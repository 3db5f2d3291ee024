#pragma once
/// Builds one frame around a body header and a payload, in an array of its own that the caller keeps or
/// in a stream the caller reuses. Owned by one client; it holds no state of its own while building, so
/// the client's sending threads may use it at once.

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "net/FrameFormat.h"
#include "net/NetLog.h"

namespace quillon {

class AbstractMessage;
class MessageSerializer;

class MessageDumper {
 public:
  /// A built frame: the first `length` bytes of `data`, which may be longer.
  struct Result {
    std::vector<uint8_t> data;
    int32_t length = 0;
  };

  explicit MessageDumper(int16_t magicNumber = kDefaultMagicNumber) : magicNumber_(magicNumber) {}

  /// Frames `header` and `payload`. `description` names the message in the detail log line.
  Result Dump(const BodyHeader& header, std::span<const uint8_t> payload, std::string_view description = {});
  /// Frames a message, its body written by `serializer`.
  Result Dump(AbstractMessage& message, MessageSerializer& serializer);
  /// Frames a message into `frame` from its start, for a sender that reuses one stream for all its
  /// frames: the frame is `frame.Written()`.
  void Dump(AbstractMessage& message, MessageSerializer& serializer, NetStreamWriter& frame);

  /// The magic every frame starts with.
  int16_t magicNumber() const { return magicNumber_; }

  /// Logs every frame built, with its bytes in hexadecimal.
  bool showDetailLog = false;
  NetLogger onLog;

 private:
  void Frame(NetStreamWriter& writer, int16_t cmd, size_t payloadSize,
             const std::function<void(NetStreamWriter&)>& writeBody,
             const std::function<std::string()>& describe);

  int16_t magicNumber_;
};

/// Upper-case hexadecimal pairs joined by "-", as in 24-5F-00-00-00-09.
std::string HexPairs(std::span<const uint8_t> bytes);

}  // namespace quillon
