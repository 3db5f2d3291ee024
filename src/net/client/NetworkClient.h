#pragma once
/// The connection object the scripts drive to talk to the game server: the connect state machine, the
/// receive stream and queue, the frame codec, the hand-over to the scripts, the payload cipher, the
/// keep-alive with its round-trip estimate, the traffic counters and an optional background loop that
/// moves bytes between the socket and the streams. The byte transport comes from a subclass.
///
/// Threads: everything the scripts call, Update with its state changes and callbacks, and the message
/// tasks run on the main thread. The background pass runs on the client's own loop thread when
/// `isMultiThread`, else inside Update. Lock order: a transport's peer lock, then the receive lock, then
/// the queue lock; a send lock is never held while another is taken.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/Delegate.h"
#include "base/Ref.h"
#include "base/TypeInfo.h"
#include "net/MessageDumper.h"
#include "net/MessageSpliter.h"
#include "net/message/AbstractMessage.h"
#include "net/message/MessageBridge.h"
#include "net/message/MessageSerializer.h"
#include "net/payload/EncryptionTool.h"
#include "net/sockets/IPAddress.h"
#include "net/transport/SocketConnection.h"
#include "net/transport/TransportChannel.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

class NetworkClient : public Extends<NetworkClient, Object> {
 public:
  static const TypeInfo& StaticType();

  /// Read by each constructor: whether the new client runs a background loop. Scripts set it.
  static std::atomic<bool> bUseNetBackgroundThread;
  static bool GetUseNetBackgroundThread() { return bUseNetBackgroundThread.load(); }
  static void SetUseNetBackgroundThread(bool on) { bUseNetBackgroundThread = on; }

  ~NetworkClient() override;
  NetworkClient(const NetworkClient&) = delete;
  NetworkClient& operator=(const NetworkClient&) = delete;

  /// Starts an asynchronous connect to a host name or address; returns at once. The outcome reaches
  /// the connected callback in a later Update.
  void Connect(std::string host, int32_t port);
  /// Closes the socket and any connect in progress; state None; the connection's data is cleared.
  virtual void Disconnect();
  /// Registers or unregisters the per-frame step in the update queue Update.
  void SetEnable(bool on);
  /// The per-frame step: state changes and callbacks, the hand-over of received messages and, without
  /// a background loop, the background pass.
  void Update();
  /// Writes pending frames to the socket now.
  virtual void Flush();

  /// Sends a script table {header, cmd, counter, message}.
  void SendMessage(const lua::TableArg& table);
  /// Sends a message, which goes back to its pool afterwards: the caller must not keep it. Any thread.
  void SendMessage(Ref<AbstractMessage> message);
  /// Sends a generic message of the first `dataLength` bytes of `data`; a length outside them throws
  /// ArgumentError. Any thread.
  void SendMessage(int32_t cmd, int32_t counter, std::vector<uint8_t> data, int32_t dataLength);
  /// Sends a keep-alive with the given clock fields. Any thread.
  void SendKeepAliveMessage(int32_t cmd, int32_t counter, int64_t timeZone, int64_t timeNow, int32_t ping);
  /// The next serial, 1 to 32767 and round again; shared by keep-alives, scripts and tools. Any thread.
  int32_t GenMessageID();
  /// The round-trip estimate in ms.
  virtual int32_t GetPingTime();
  /// Logs the traffic counters under the client's name.
  void LogDebugData();
  /// Detail logging on the client and its codec objects.
  void EnableDetailLog(bool on);
  void SetConnectState(ConnectState state) { channel_.connectState = state; }
  ConnectState GetConnectState() const { return channel_.connectState.load(); }
  /// Ends the client for good: disconnects, joins the background loop and drops the callbacks.
  void Destroy();
  /// Splits the receive stream into messages and queues them. Background pass and datagram delivery.
  void ParseNetworkData();

  /// The state is Ready and there is no error.
  bool available() const { return GetConnectState() == ConnectState::Ready && !channel_.error.load(); }
  bool hasError() const { return channel_.error.load(); }
  virtual bool isUdp() const { return false; }
  bool enabled() const { return enabled_; }
  bool isDestroyed() const { return isDestroyed_.load(); }
  bool showDetailLog() const { return showDetailLog_.load(); }
  const std::string& name() const { return channel_.name; }
  /// The tag of the client's log lines; set it before connecting.
  void setName(std::string value) { channel_.name = std::move(value); }
  Ref<NetworkStatistic> statistic() { return channel_.Statistic(); }
  /// Null is refused with ArgumentError.
  void setStatistic(Ref<NetworkStatistic> value);
  Ref<EncryptionTool> encryption();
  /// Null is refused with ArgumentError.
  void setEncryption(Ref<EncryptionTool> value);
  Ref<lua::LuaFunction> onMessageCallback() const;
  void setOnMessageCallback(Ref<lua::LuaFunction> callback);
  /// The codec objects and the bridge, for in-process tools; null bridge after Destroy.
  const Ref<MessageBridge>& messageBridge() const { return messageBridge_; }
  MessageSerializer& messageSerializer() { return *messageSerializer_; }
  MessageSpliter& messageSpliter() { return messageSpliter_; }
  MessageDumper& messageDumper() { return messageDumper_; }

  /// Frame magic; copied into the codec at construction, so a later change reaches no frame.
  int16_t magicNumber = kDefaultMagicNumber;
  /// Connect time-out handed to each connect worker, seconds; also how long a stream transport lets a
  /// peer take no byte of what waits to be sent.
  std::atomic<int32_t> connectionTimeout{20};
  /// Unix seconds of the last received message; also set at every clean-up.
  std::atomic<int64_t> lastActiveTime{0};
  /// Unix seconds stamped by every main-thread Update.
  std::atomic<int64_t> mainThreadLastActiveTime{0};
  /// Longest main-thread silence the keep-alive tolerates, seconds.
  std::atomic<int32_t> mainThreadPauseTimeout{60};
  /// Unix ms when the last keep-alive went out.
  std::atomic<int64_t> keepAliveLastSendTimeMs{0};
  /// Serial of the last keep-alive sent.
  std::atomic<int32_t> keepAliveLastSendCounter{0};
  /// Keep-alive period, seconds.
  std::atomic<int32_t> keepAliveInterval{10};
  std::atomic<int32_t> keepAliveCmd{100};
  std::atomic<bool> enableKeepAlive{false};
  /// Smoothed round trip, ms.
  std::atomic<int32_t> pingTime{0};
  /// The longest the background loop waits after a pass (for the socket, or for a send to wake it), and
  /// while not Ready or in error, ms.
  std::atomic<int32_t> busySleepTimeMs{10};
  std::atomic<int32_t> idleSleepTimeMs{100};
  /// Told the outcome of each connect; main thread. It may replace itself or destroy the client.
  Delegate<void(bool)> onConnectedCallback;
  /// Told when an error ended the connection; main thread.
  Delegate<void()> onErrorCallback;
  /// Where the last connect reached.
  IPAddress remoteAddress;
  int32_t remotePort = 0;
  /// The most bytes a stream transport keeps waiting to be sent; a send that would pass it ends the
  /// connection as a failed write does.
  int32_t maxSendBufferSize() const { return channel_.maxSendBufferSize; }
  void setMaxSendBufferSize(int32_t bytes);
  /// Whether this client runs the background loop; fixed at construction.
  const bool isMultiThread;
  /// Unix milliseconds; tests step it. Read on the background thread, so set it before connecting.
  Delegate<int64_t()> clock;

 protected:
  /// `madeType` is the class being made, for the creation line.
  explicit NetworkClient(const TypeInfo& madeType);

  /// A new connect worker for the transport.
  virtual Ref<SocketConnection> CreateSocketConnection() = 0;
  /// Takes the connected socket and makes it non-blocking; throws when it cannot.
  virtual void AttachSocket(Ref<Socket> socket) = 0;
  /// Shuts the held socket down, closes it and drops it; nothing without one.
  virtual void CloseSocket() = 0;
  virtual bool HasSocket() = 0;
  /// Logs, cleans up and moves to ConnectSucced.
  virtual void OnSocketConnectSuccess();
  /// Disconnects, then tells the error callback.
  void OnConnectError();
  /// Resets the streams, the queue, the cipher switches and the counters.
  virtual void CleanData();
  /// Appends one whole frame for sending; a transport that is not ready drops it with a warning. True
  /// when the transport took the frame: only those count as sent.
  virtual bool SendRawData(std::span<const uint8_t> bytes, int32_t length) = 0;
  /// Appends one whole frame given as its head and its payload, as SendRawData does.
  virtual bool SendRawFrame(std::span<const uint8_t> head, std::span<const uint8_t> payload);
  virtual void ReadFromSocket() {}
  virtual void WriteToSocket() {}
  /// Read, parse, keep-alive, write.
  virtual void UpdateInBackground();
  /// What the background loop waits on after a pass: a socket becoming readable (`read`) or writable
  /// (`write`), besides a send that wakes it; without a socket it waits only for its time.
  struct WaitTarget {
    Ref<Socket> socket;
    bool read = false;
    bool write = false;
  };
  virtual WaitTarget BackgroundWaitTarget() { return {}; }
  /// Writes pending bytes from a sending thread while the background loop waits, without waiting for a
  /// write under way; true when nothing is left for the loop to write.
  virtual bool WriteWhileLoopWaits() { return false; }
  /// Ends the client; transports add their own clean-up after the base's.
  virtual void OnDestroy();
  /// Turns ConnectSucced into Ready and ConnectFailed into None, with the connected callback, and an
  /// error into a disconnect with the error callback.
  void UpdateConnectState();

  int64_t NowMs() const { return clock(); }
  void Log(LogSeverity severity, const std::string& text) const;

  TransportChannel channel_;

 private:
  struct LoopControl;

  void OnSocketConnectFinished(bool succeeded);
  void OnUpdate(float deltaTime);
  void DispatchMessage();
  void OnReceiveMessage(Ref<AbstractMessage> message);
  void HandleMessage(const Ref<AbstractMessage>& message);
  void OnSendMessage(Ref<AbstractMessage> message);
  /// Frames and sends a generic message's header and payload as they stand.
  void SendFrame(const BodyHeader& header, std::span<const uint8_t> payload);
  /// Moves the messages of a parse into the receive queue under one hold of its lock.
  void QueueParsed();
  void UpdateKeepAliveMessage();
  void HandleKeepAliveMessage(const AbstractMessage& message, int64_t nowMs);
  void RunGuardedPass();
  void StartBackgroundLoop();
  /// Gives the idle loop thread its client; the first Ready calls it, later ones change nothing.
  void HandOverToBackgroundLoop();
  void StopBackgroundLoop();
  /// Wakes a background loop that waits, after a frame was queued for sending.
  void WakeBackgroundLoop();
  static void RunBackgroundLoop(std::shared_ptr<LoopControl> control);

  bool enabled_ = false;
  std::atomic<bool> isDestroyed_{false};
  std::atomic<bool> showDetailLog_{false};
  int32_t messageIdCounter_ = 0;  // guarded by the receive lock
  Ref<MessageSerializer> messageSerializer_;
  MessageSpliter messageSpliter_;
  MessageDumper messageDumper_;
  Ref<MessageBridge> messageBridge_;
  std::mutex encryptionLock_;
  Ref<EncryptionTool> encryption_;
  std::mutex queueLock_;
  // Oldest first. It trades storage with `dispatching_` (main thread) at each dispatch, and `parsed_`
  // (under the receive lock) collects a parse's messages, so that none of them allocates once grown.
  std::vector<Ref<AbstractMessage>> receiveMessageQueue_;
  std::vector<Ref<AbstractMessage>> dispatching_;
  std::vector<Ref<AbstractMessage>> parsed_;
  std::mutex connectionLock_;  // the silence check may disconnect on the background thread
  Ref<SocketConnection> connection_;
  std::shared_ptr<LoopControl> loop_;
  std::thread loopThread_;
};

}  // namespace quillon
