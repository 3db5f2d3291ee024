#pragma once
/// One reliable conversation over datagrams, with its own clock and receive buffer: frames go in through
/// `sendMessage`, datagrams come in through `onReadFromNetwork`, and `update` advances the conversation,
/// handing out the datagrams to send and the whole messages that arrived. Takes no lock of its own: its
/// owner serialises every call (the UDP client holds its peer lock around each one). Made with MakeRef.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/Delegate.h"
#include "base/TypeInfo.h"
#include "net/NetLog.h"

namespace quillon::kcp {
class Session;
}

namespace quillon {

class PeerKcp : public Extends<PeerKcp, Object> {
 public:
  static const TypeInfo& StaticType();

  /// The layer's log bits, as `setLogMask` takes them.
  enum LogMask : int32_t {
    LOG_NONE = 0,
    LOG_OUTPUT = 1,
    LOG_INPUT = 2,
    LOG_SEND = 4,
    LOG_RECV = 8,
    LOG_IN_DATA = 16,
    LOG_IN_ACK = 32,
    LOG_IN_PROBE = 64,
    LOG_IN_WINS = 128,
    LOG_OUT_DATA = 256,
    LOG_OUT_ACK = 512,
    LOG_OUT_PROBE = 1024,
    LOG_OUT_WINS = 2048,
    LOG_ALL = 0x7FFFFFFF,
  };

  /// What became of a message handed to `sendMessage`.
  enum class SendResult { Queued, NotConnected, Refused };

  /// Where the peer reads time. `milliseconds` is monotonic and drives the conversation's clock;
  /// `seconds` is local wall-clock time in whole seconds since the start of year 1 and only picks a
  /// conversation id.
  struct Clocks {
    Delegate<int64_t()> milliseconds;
    Delegate<int64_t()> seconds;
  };
  static Clocks SystemClocks();

  explicit PeerKcp(Clocks clocks = SystemClocks());
  ~PeerKcp() override;
  PeerKcp(const PeerKcp&) = delete;
  PeerKcp& operator=(const PeerKcp&) = delete;

  /// Creates the conversation anew, configured as the game server expects. A `defaultConv` of
  /// 0xFFFFFFFF picks the id from the clock; any other value is used as it is. False when the
  /// conversation cannot be created.
  bool connect(uint32_t defaultConv);
  /// Releases the conversation; later calls that need it do nothing.
  void close();
  /// Advances the conversation: due datagrams go to `onSendData`, whole messages to `onReceiveData`, and
  /// a dead link to `onDisconnect`, after which the conversation is released.
  void update();
  /// Sets the conversation's clock to `getCurrentTime` without sending anything.
  void updateTime();
  /// Sets the clock and sends what is due now.
  void flush();
  /// Queues the first `length` bytes of `data` as one message. A length outside the data throws
  /// ArgumentError.
  SendResult sendMessage(std::span<const uint8_t> data, int32_t length);
  /// Feeds one received datagram, its first `length` bytes; reports a rejected one. A length outside the
  /// buffer throws ArgumentError.
  void onReadFromNetwork(std::span<const uint8_t> buffer, int32_t length);
  /// Smoothed round-trip time in ms, or -1 without a conversation.
  int32_t getPingTime() const;
  /// Milliseconds since the last successful `connect`, wrapping at 32 bits.
  uint32_t getCurrentTime() const;
  /// Makes the receive buffer hold at least `dataSize` bytes; it only grows, and drops its contents when
  /// it does.
  void resizeReceiveStream(int32_t dataSize);
  /// Chooses the layer events that are logged, as `LogMask` bits.
  void setLogMask(int32_t mask);

  /// True while a conversation exists.
  bool connected() const { return session_ != nullptr; }
  uint32_t conv() const { return conv_; }
  void setConv(uint32_t conv) { conv_ = conv; }
  /// Bytes the receive buffer holds now.
  size_t receiveStreamSize() const { return receiveSteam_.size(); }

  /// Chooses, at `connect`, whether every layer event is logged.
  bool verbose = false;
  /// Told when the link is dead or a datagram carries an unknown command.
  Delegate<void()> onDisconnect;
  /// Receives each whole message; the bytes are valid only during the call.
  Delegate<void(std::span<const uint8_t>)> onReceiveData;
  /// Carries each datagram to send; the bytes are valid only during the call.
  Delegate<void(std::span<const uint8_t>)> onSendData;
  /// Receives the peer's log lines.
  NetLogger onLog;

 private:
  static int onWriteToNetwork(const char* data, int length, kcp::Session* session, void* user);
  static void onWriteLog(const char* text, kcp::Session* session, void* user);
  void Log(LogSeverity severity, const std::string& text);
  void ReportRejectedDatagram(int result);

  Clocks clocks_;
  kcp::Session* session_ = nullptr;
  std::vector<uint8_t> receiveSteam_;
  int64_t startTime_ = 0;
  uint32_t conv_ = 0;
};

}  // namespace quillon
