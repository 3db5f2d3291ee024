#pragma once
/// Cuts whole frames out of the front of a receive stream, resynchronising on the magic number after
/// junk or a bad length, and leaves an incomplete frame in place for the next read. Owned by one
/// client; its callers hold the client's receive lock.

#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>

#include "net/FrameFormat.h"
#include "net/NetLog.h"
#include "net/NetStreamReader.h"
#include "net/NetStreamWriter.h"

namespace quillon {

class MessageSpliter {
 public:
  /// Receives one whole frame: a reader over its body (valid only during the call, and reused for the
  /// next frame), the body length, and the whole frame's bytes for detail logging. It refers to the
  /// caller's callable without copying it, so that splitting allocates nothing.
  class FrameHandler {
   public:
    template <class F, class = std::enable_if_t<
                           !std::is_same_v<std::decay_t<F>, FrameHandler> &&
                           std::is_invocable_v<F&, NetStreamReader&, int32_t, std::span<const uint8_t>>>>
    FrameHandler(F&& callable)
        : target_(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
          call_(&Call<std::remove_reference_t<F>>) {}

    void operator()(NetStreamReader& body, int32_t length, std::span<const uint8_t> frame) const {
      call_(target_, body, length, frame);
    }

   private:
    template <class F>
    static void Call(void* target, NetStreamReader& body, int32_t length, std::span<const uint8_t> frame) {
      (*static_cast<F*>(target))(body, length, frame);
    }

    void* target_;
    void (*call_)(void*, NetStreamReader&, int32_t, std::span<const uint8_t>);
  };

  explicit MessageSpliter(int16_t magicNumber = kDefaultMagicNumber) : magicNumber_(magicNumber) {}

  /// Hands every whole frame at the front of `receiveStream` to `onFrame`, in order, then removes the
  /// bytes it consumed: frames, junk and rejected headers. When a handler throws, the frames up to and
  /// including its own are consumed and the exception goes on to the caller.
  void ParseData(NetStreamWriter& receiveStream, FrameHandler onFrame);

  int32_t headerLength = kFrameHeaderLength;
  int32_t maxMessageLength = kMaxMessageLength;
  NetLogger onLog;

 private:
  void SplitFrames(NetStreamReader& reader, FrameHandler onFrame);
  void Log(LogSeverity severity, const std::string& text);

  int16_t magicNumber_;
  NetStreamReader streamReaderCache_;
  NetStreamReader messageReaderCache_;
};

}  // namespace quillon
