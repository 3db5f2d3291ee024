#include "net/client/NetworkClient.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <limits>

#include "base/Text.h"
#include "core/loop/GameLoop.h"
#include "core/profiling/ProfilerTool.h"
#include "core/tasks/TaskManager.h"
#include "core/time/TimeTool.h"
#include "net/message/MessageFactory.h"
#include "net/transport/NetServices.h"

namespace quillon {
namespace {

void LogCodecLine(LogSeverity severity, const std::string& text) { NetServices::Log(severity, text); }

int64_t SystemClockMs() { return TimeTool::GetCurTimeStampMs(); }

constexpr int32_t kMaxSerial = 32767;
constexpr int32_t kResetPingTime = 50;
constexpr int32_t kKeptFrameCapacity = 64 * 1024;

/// The stream a send frames its message in. Each sending thread (the scripts', the keep-alive's) keeps
/// one from message to message, so that sending allocates nothing once it has grown to the usual size;
/// a send made while another is under way on the same thread (a detail log line sent on) gets its own.
class FrameScratch {
 public:
  FrameScratch() : reused_(!inUse) { inUse = true; }
  ~FrameScratch() {
    if (!reused_) return;
    inUse = false;
    if (kept.GetLength() > kKeptFrameCapacity) kept = NetStreamWriter(0);  // a rare big frame is not kept
  }
  FrameScratch(const FrameScratch&) = delete;
  FrameScratch& operator=(const FrameScratch&) = delete;

  NetStreamWriter& Stream() { return reused_ ? kept : own_; }

 private:
  static thread_local NetStreamWriter kept;
  static thread_local bool inUse;
  bool reused_;
  NetStreamWriter own_{0};
};

thread_local NetStreamWriter FrameScratch::kept{0};
thread_local bool FrameScratch::inUse = false;

}  // namespace

/// What the client and its loop thread share, so that the thread can sleep on it after dropping its
/// hold on the client. The thread is made with the client but cannot reference it until the client,
/// once owned, hands itself over.
struct NetworkClient::LoopControl {
  LoopControl() : wakeDescriptor(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
  ~LoopControl() {
    if (wakeDescriptor >= 0) close(wakeDescriptor);
  }
  LoopControl(const LoopControl&) = delete;
  LoopControl& operator=(const LoopControl&) = delete;

  // A failed write or read of the counter only costs the wait its early end.
  void Wake() const {
    const uint64_t one = 1;
    if (wakeDescriptor >= 0 && write(wakeDescriptor, &one, sizeof one) < 0) return;
  }
  void TakeWakes() const {
    uint64_t count = 0;
    if (wakeDescriptor >= 0 && read(wakeDescriptor, &count, sizeof count) < 0) return;
  }
  /// Waits up to `ms` for the target socket or a wake; without a socket, for a wake alone.
  void Wait(const WaitTarget& target, int32_t ms) const {
    if (target.socket) {
      target.socket->WaitReady(target.read, target.write, wakeDescriptor, ms);
    } else {
      pollfd entry{wakeDescriptor, POLLIN, 0};
      while (poll(&entry, wakeDescriptor >= 0 ? 1 : 0, ms < 0 ? 0 : ms) < 0 && errno == EINTR) {
      }
    }
    TakeWakes();
  }

  std::mutex mutex;
  std::condition_variable wake;
  bool stop = false;
  bool handedOver = false;
  WeakRef<NetworkClient> client;  // set once, at the first Ready
  /// Written by a send or a stop to end the loop's wait early.
  const int wakeDescriptor;
  /// The loop is about to wait or waits: a send must wake it.
  std::atomic<bool> waiting{false};
};

std::atomic<bool> NetworkClient::bUseNetBackgroundThread{false};

const TypeInfo& NetworkClient::StaticType() {
  static const TypeInfo type = ClassBuilder<NetworkClient, Object>("Quillon.NetworkClient").Build();
  return type;
}

NetworkClient::NetworkClient(const TypeInfo& madeType)
    : isMultiThread(bUseNetBackgroundThread.load()),
      clock(Delegate<int64_t()>::Bind(&SystemClockMs)),
      messageSerializer_(MakeRef<TcpMessageSerializer>()),
      messageSpliter_(magicNumber),
      messageDumper_(magicNumber),
      messageBridge_(MakeRef<MessageBridge>()),
      encryption_(MakeRef<EncryptionTool>()) {
  Log(LogSeverity::Info, "[NetowkClient] create:" + madeType.fullName);
  messageSpliter_.onLog = NetLogger::Bind(&LogCodecLine);
  messageDumper_.onLog = NetLogger::Bind(&LogCodecLine);
  mainThreadLastActiveTime = NowMs() / 1000;
  if (isMultiThread) StartBackgroundLoop();
}

NetworkClient::~NetworkClient() { StopBackgroundLoop(); }

void NetworkClient::Connect(std::string host, int32_t port) {
  if (isDestroyed_) {
    Log(LogSeverity::Warning, "[" + name() + "] Connect after Destroy is ignored.");
    return;
  }
  bool connecting;
  {
    std::lock_guard lock(connectionLock_);
    connecting = static_cast<bool>(connection_);
  }
  if (connecting || HasSocket()) Disconnect();
  channel_.connectState = ConnectState::Connecting;
  channel_.error = false;
  Ref<SocketConnection> connection = CreateSocketConnection();
  connection->onConnectedCallback =
      Delegate<void(bool)>::Bind(RefTo(this), &NetworkClient::OnSocketConnectFinished);
  connection->timeout = connectionTimeout;
  connection->verbose = showDetailLog_;
  {
    std::lock_guard lock(connectionLock_);
    connection_ = connection;
  }
  connection->connect(std::move(host), port);
}

void NetworkClient::OnSocketConnectFinished(bool succeeded) {
  if (!succeeded) {
    channel_.connectState = ConnectState::ConnectFailed;
    Log(LogSeverity::Info, "[" + name() + "] Socket connect failed");
    return;
  }
  Ref<SocketConnection> connection;
  {
    std::lock_guard lock(connectionLock_);
    connection = std::exchange(connection_, nullptr);
  }
  if (!connection) return;
  try {
    Ref<Socket> socket = connection->getResult();
    remoteAddress = connection->remoteAddress();
    remotePort = connection->remotePort();
    connection->destroy();
    if (!socket) throw InvalidOperationError("the connect worker holds no socket");
    const auto local = socket->LocalEndPoint();
    Log(LogSeverity::Info,
        Format("[{0}] Local adress: {1}", name(), local ? local->ToString() : std::string()));
    AttachSocket(std::move(socket));
  } catch (const std::exception& error) {
    channel_.connectState = ConnectState::ConnectFailed;
    Log(LogSeverity::Warning, DescribeException(error));
    return;
  }
  OnSocketConnectSuccess();
}

void NetworkClient::OnSocketConnectSuccess() {
  Log(LogSeverity::Info, "[" + name() + "] Socket connect success.");
  CleanData();
  channel_.connectState = ConnectState::ConnectSucced;
}

void NetworkClient::Disconnect() {
  CloseSocket();
  Ref<SocketConnection> connection;
  {
    std::lock_guard lock(connectionLock_);
    connection = std::exchange(connection_, nullptr);
  }
  if (connection) connection->destroy();
  channel_.connectState = isDestroyed_ ? ConnectState::Destroyed : ConnectState::None;
  // A background pass may still be under way on the socket closed above; what it meets there is
  // dropped, so that a script's own disconnect is never followed by the error callback.
  channel_.EndLink();
  CleanData();
}

void NetworkClient::SetEnable(bool on) {
  if (on == enabled_) return;
  Log(LogSeverity::Info, Format("[{0}] SetEnable: {1}", name(), on));
  const UpdateDelegate step = UpdateDelegate::Bind<&NetworkClient::OnUpdate>(RefTo(this));
  if (enabled_) GameLoop::SRemove(UpdateQueue::Update, step);
  enabled_ = on;
  if (on) GameLoop::SAdd(UpdateQueue::Update, step);
}

void NetworkClient::OnUpdate(float) {
  if (!enabled_) return;
  ProfilerTool::BeginSample("NetworkClient.OnUpdate");
  Update();
  ProfilerTool::EndSample();
}

void NetworkClient::Update() {
  mainThreadLastActiveTime = NowMs() / 1000;
  UpdateConnectState();
  DispatchMessage();
  if (!isMultiThread && available()) UpdateInBackground();
}

void NetworkClient::UpdateConnectState() {
  switch (channel_.connectState.load()) {
    case ConnectState::ConnectFailed:
      channel_.connectState = ConnectState::None;
      if (onConnectedCallback) onConnectedCallback(false);
      channel_.error = false;
      break;
    case ConnectState::ConnectSucced:
      channel_.connectState = ConnectState::Ready;
      if (isMultiThread) HandOverToBackgroundLoop();
      if (onConnectedCallback) onConnectedCallback(true);
      break;
    default:
      break;
  }
  if (channel_.error) OnConnectError();
}

void NetworkClient::OnConnectError() {
  Disconnect();
  if (onErrorCallback) onErrorCallback();
}

void NetworkClient::Flush() { WriteToSocket(); }

void NetworkClient::CleanData() {
  channel_.Statistic()->Reset();
  const Ref<EncryptionTool> cipher = encryption();
  cipher->bEnableEncrytion = false;
  cipher->bEnableCompress = false;
  {
    std::lock_guard lock(channel_.receiveLock);
    channel_.receiveStream.SetOffset(0);
  }
  {
    std::lock_guard lock(queueLock_);
    receiveMessageQueue_.clear();
  }
  keepAliveLastSendTimeMs = 0;
  keepAliveLastSendCounter = 0;
  pingTime = kResetPingTime;
  lastActiveTime = NowMs() / 1000;
}

void NetworkClient::SendMessage(const lua::TableArg& table) {
  if (!table) throw ArgumentError("SendMessage: the message table is nil");
  const BodyHeader header = MessageBridge::ReadHeader(table);
  // A generic message whose payload stays as it is, with no detail log, is framed straight from the
  // script's bytes: the same frame as through a message object, without the object and the copy.
  if (header.kind == AbstractMessage::GENERIC_HEADER_FLAG && !isDestroyed_ && !messageDumper_.showDetailLog) {
    bool framed = false;
    const bool hasText = table.ReadString("message", [&](std::string_view text) {
      const std::span payload(reinterpret_cast<const uint8_t*>(text.data()), text.size());
      if (encryption()->Transforms(header, static_cast<int32_t>(payload.size()))) return;
      SendFrame(header, payload);
      framed = true;
    });
    if (!hasText) SendFrame(header, {});
    if (framed || !hasText) return;
  }
  OnSendMessage(MessageBridge::WriteMessage(table, header));
}

void NetworkClient::SendFrame(const BodyHeader& header, std::span<const uint8_t> payload) {
  constexpr size_t kHeadLength = kFrameHeaderLength + kBodyHeaderLength;
  if (payload.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()) - kHeadLength)
    throw ArgumentError("a stream cannot grow that far");
  // The frame's head as the dumper writes it, big-endian; the payload follows it from where it lies.
  std::array<uint8_t, kHeadLength> head;
  const auto put = [&head](size_t at, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i, value >>= 8)
      head[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value);
  };
  put(0, static_cast<uint16_t>(messageDumper_.magicNumber()), 2);
  put(2, static_cast<uint32_t>(kBodyHeaderLength + payload.size()), 4);
  put(6, static_cast<uint16_t>(header.kind), 2);
  put(8, static_cast<uint16_t>(header.cmd), 2);
  put(10, static_cast<uint16_t>(header.serial), 2);
  if (!SendRawFrame(head, payload)) return;
  channel_.Statistic()->SendMessage(static_cast<int32_t>(kHeadLength + payload.size()));
  WakeBackgroundLoop();
}

bool NetworkClient::SendRawFrame(std::span<const uint8_t> head, std::span<const uint8_t> payload) {
  FrameScratch scratch;
  NetStreamWriter& frame = scratch.Stream();
  frame.SetOffset(0);
  frame.WriteBytes(head);
  frame.WriteBytes(payload);
  return SendRawData(frame.Written(), frame.GetOffset());
}

void NetworkClient::WakeBackgroundLoop() {
  // Only the first send after the loop began to wait pays: it writes what waits itself, which costs the
  // same call as a wake and spares the loop's thread a wake-up; what the socket does not take wakes it.
  if (!loop_ || !loop_->waiting.load(std::memory_order_relaxed) || !loop_->waiting.exchange(false)) return;
  if (!WriteWhileLoopWaits()) loop_->Wake();
}

void NetworkClient::SendMessage(Ref<AbstractMessage> message) {
  if (!message) throw ArgumentError("SendMessage: the message is null");
  OnSendMessage(std::move(message));
}

void NetworkClient::SendMessage(int32_t cmd, int32_t counter, std::vector<uint8_t> data, int32_t dataLength) {
  if (dataLength < 0 || static_cast<size_t>(dataLength) > data.size())
    throw ArgumentError("SendMessage: length " + ToText(dataLength) + " is outside the " +
                        ToText(data.size()) + " bytes given");
  Ref<AbstractMessage> message = MessageFactory::Create(AbstractMessage::GENERIC_HEADER_FLAG);
  message->serial = static_cast<int16_t>(counter);
  message->messageType = static_cast<int16_t>(cmd);
  message->setProtobuf(std::move(data), dataLength);
  OnSendMessage(std::move(message));
}

void NetworkClient::SendKeepAliveMessage(int32_t cmd, int32_t counter, int64_t timeZone, int64_t timeNow,
                                         int32_t ping) {
  Ref<GenericKeepAliveMessage> message =
      MessageFactory::Create(AbstractMessage::KEEP_ALIVE_FLAG).Cast<GenericKeepAliveMessage>();
  message->serial = static_cast<int16_t>(counter);
  message->messageType = static_cast<int16_t>(cmd);
  message->SetInfo(timeZone, timeNow, ping);
  OnSendMessage(std::move(message));
}

void NetworkClient::OnSendMessage(Ref<AbstractMessage> message) {
  if (isDestroyed_) return MessageFactory::Release(std::move(message));
  ProtobufData& payload = message->protobuf;
  if (payload.data) {
    const BodyHeader header{message->getHeader(), message->messageType, message->serial};
    // A payload that cannot be transformed must not go out in the clear; the tool has reported it.
    if (!encryption()->EncryptMessageData(header, *payload.data, payload.length))
      return MessageFactory::Release(std::move(message));
  }
  FrameScratch scratch;
  NetStreamWriter& frame = scratch.Stream();
  messageDumper_.Dump(*message, *messageSerializer_, frame);
  MessageFactory::Release(std::move(message));
  const int32_t length = frame.GetOffset();
  if (!SendRawData(frame.Written(), length)) return;
  channel_.Statistic()->SendMessage(length);
  WakeBackgroundLoop();
}

int32_t NetworkClient::GenMessageID() {
  std::lock_guard lock(channel_.receiveLock);
  const int32_t next = messageIdCounter_ + 1;
  messageIdCounter_ = next > kMaxSerial ? 1 : next;
  return messageIdCounter_;
}

int32_t NetworkClient::GetPingTime() { return pingTime; }

void NetworkClient::LogDebugData() { channel_.Statistic()->LogDebugData(name()); }

void NetworkClient::EnableDetailLog(bool on) {
  showDetailLog_ = on;
  messageDumper_.showDetailLog = on;
  if (messageBridge_) messageBridge_->showDetailLog = on;
}

void NetworkClient::setMaxSendBufferSize(int32_t bytes) {
  if (bytes <= 0) throw ArgumentError("maxSendBufferSize must be positive");
  channel_.maxSendBufferSize = bytes;
}

void NetworkClient::setStatistic(Ref<NetworkStatistic> value) {
  if (!value) throw ArgumentError("statistic must not be nil");
  channel_.SetStatistic(std::move(value));
}

Ref<EncryptionTool> NetworkClient::encryption() {
  std::lock_guard lock(encryptionLock_);
  return encryption_;
}

void NetworkClient::setEncryption(Ref<EncryptionTool> value) {
  if (!value) throw ArgumentError("encryption must not be nil");
  std::lock_guard lock(encryptionLock_);
  encryption_ = std::move(value);
}

Ref<lua::LuaFunction> NetworkClient::onMessageCallback() const {
  return messageBridge_ ? messageBridge_->onMessageCallback : nullptr;
}

void NetworkClient::setOnMessageCallback(Ref<lua::LuaFunction> callback) {
  if (messageBridge_) messageBridge_->onMessageCallback = std::move(callback);
}

void NetworkClient::UpdateInBackground() {
  ReadFromSocket();
  ParseNetworkData();
  UpdateKeepAliveMessage();
  WriteToSocket();
}

void NetworkClient::ParseNetworkData() {
  std::lock_guard lock(channel_.receiveLock);
  if (channel_.receiveStream.GetOffset() == 0) return;
  // Frames parsed before a failure are still queued, in their order.
  struct QueueOnExit {
    NetworkClient& client;
    ~QueueOnExit() { client.QueueParsed(); }
  } queueOnExit{*this};
  const Ref<EncryptionTool> cipher = encryption();
  const Ref<NetworkStatistic> statistic = channel_.Statistic();
  const bool detail = showDetailLog_;
  // The frames of one pass arrived in one read: they share its time, read once at the first of them.
  int64_t nowMs = -1;
  messageSpliter_.ParseData(
      channel_.receiveStream, [&](NetStreamReader& body, int32_t length, std::span<const uint8_t> frame) {
        Ref<AbstractMessage> message = messageSerializer_->decode(body, length);
        if (!message) return;
        if (detail) message->netBytes.emplace(frame.begin(), frame.end());
        if (nowMs < 0) {
          nowMs = NowMs();
          lastActiveTime = nowMs / 1000;
        }
        statistic->ReceiveMessage(message->totalLength);
        ProtobufData& payload = message->protobuf;
        if (payload.data) {
          // A payload that fails to decrypt reaches the scripts as it arrived; the tool has reported it.
          cipher->DecryptMessageData(BodyHeader{message->getHeader(), message->messageType, message->serial},
                                     *payload.data, payload.length);
        }
        if (message->getHeader() == AbstractMessage::KEEP_ALIVE_FLAG) HandleKeepAliveMessage(*message, nowMs);
        parsed_.push_back(std::move(message));
      });
}

void NetworkClient::QueueParsed() {
  if (parsed_.empty()) return;
  {
    std::lock_guard lock(queueLock_);
    for (Ref<AbstractMessage>& message : parsed_) receiveMessageQueue_.push_back(std::move(message));
  }
  parsed_.clear();
}

void NetworkClient::HandleKeepAliveMessage(const AbstractMessage& message, int64_t nowMs) {
  if (message.serial != keepAliveLastSendCounter) return;
  const auto rtt = static_cast<int32_t>(std::max<int64_t>(0, nowMs - keepAliveLastSendTimeMs));
  pingTime = (pingTime + 2 * rtt) / 3;
}

void NetworkClient::UpdateKeepAliveMessage() {
  if (!enableKeepAlive || !available()) return;
  const int64_t nowMs = NowMs();
  const int64_t nowS = nowMs / 1000;
  const int32_t silence = static_cast<int32_t>(nowS) - static_cast<int32_t>(mainThreadLastActiveTime.load());
  if (silence > mainThreadPauseTimeout) {
    Log(LogSeverity::Warning,
        Format("[{0}] Main thread was suspended for too long time {1}s, dissconnect network", name(),
               silence));
    Disconnect();
    channel_.error = true;
    return;
  }
  if (nowMs - keepAliveLastSendTimeMs < int64_t{keepAliveInterval} * 1000) return;
  keepAliveLastSendTimeMs = nowMs;
  keepAliveLastSendCounter = GenMessageID();
  const auto timeZone = static_cast<int64_t>(TimeTool::GetTimeZone());
  const int32_t ping = pingTime;
  SendKeepAliveMessage(keepAliveCmd, keepAliveLastSendCounter, timeZone, nowS, ping);
  Log(LogSeverity::Info,
      Format("[{0}] cmdKeepAlive: zone: {1}, time: {2}, ping: {3}", name(), timeZone, nowMs, ping));
}

void NetworkClient::DispatchMessage() {
  const ConnectState state = GetConnectState();
  if (state == ConnectState::None || state == ConnectState::Destroyed) return;
  // Everything queued so far is taken at once, oldest first; handing a message over only adds its task,
  // so nothing can run between the takes that a single take would change.
  {
    std::lock_guard lock(queueLock_);
    if (receiveMessageQueue_.empty()) return;
    dispatching_.swap(receiveMessageQueue_);
  }
  for (Ref<AbstractMessage>& message : dispatching_) OnReceiveMessage(std::move(message));
  dispatching_.clear();
}

void NetworkClient::OnReceiveMessage(Ref<AbstractMessage> message) {
  TaskManager::Instance()->Add(
      [client = RefTo(this), message = std::move(message)] { client->HandleMessage(message); },
      TaskPriority::High);
}

void NetworkClient::HandleMessage(const Ref<AbstractMessage>& message) {
  // Held for the call: the hook or the script may destroy this client, which drops the bridge.
  if (const Ref<MessageBridge> bridge = messageBridge_) bridge->HandleMessage(*message);
  MessageFactory::Release(message);
}

void NetworkClient::Destroy() {
  if (isDestroyed_.exchange(true)) return;
  Log(LogSeverity::Info, "[" + name() + "] Destroyed");
  StopBackgroundLoop();
  OnDestroy();
}

void NetworkClient::OnDestroy() {
  Disconnect();
  {
    std::lock_guard lock(channel_.receiveLock);
    channel_.receiveStream.Cleanup();
  }
  channel_.connectState = ConnectState::Destroyed;
  // Dropping the scripts' functions breaks the cycles through closures that hold this client.
  messageBridge_ = nullptr;
  onConnectedCallback = nullptr;
  onErrorCallback = nullptr;
  SetEnable(false);
}

void NetworkClient::StartBackgroundLoop() {
  loop_ = std::make_shared<LoopControl>();
  loopThread_ = std::thread(&NetworkClient::RunBackgroundLoop, loop_);
}

void NetworkClient::HandOverToBackgroundLoop() {
  {
    std::lock_guard lock(loop_->mutex);
    if (loop_->handedOver) return;
    loop_->handedOver = true;
    loop_->client = WeakRef<NetworkClient>(RefTo(this));
  }
  loop_->wake.notify_all();
}

void NetworkClient::StopBackgroundLoop() {
  if (!loop_) return;
  {
    std::lock_guard lock(loop_->mutex);
    loop_->stop = true;
  }
  loop_->wake.notify_all();
  loop_->Wake();
  if (!loopThread_.joinable()) return;
  // The loop itself may end the client (a silent main thread disconnects an agent, which removes it).
  if (loopThread_.get_id() == std::this_thread::get_id()) {
    loopThread_.detach();
  } else {
    loopThread_.join();
  }
}

void NetworkClient::RunBackgroundLoop(std::shared_ptr<LoopControl> control) {
  WeakRef<NetworkClient> client;
  {
    // Until the first Ready there is nothing to move, so the thread sleeps without polling.
    std::unique_lock lock(control->mutex);
    control->wake.wait(lock, [&] { return control->stop || control->handedOver; });
    if (control->stop) return;
    client = control->client;
  }
  const size_t threadId = std::hash<std::thread::id>()(std::this_thread::get_id());
  std::string name;
  for (bool first = true;; first = false) {
    int32_t waitMs;
    WaitTarget target;
    {
      const Ref<NetworkClient> self = client.Lock();
      if (!self || self->isDestroyed_) break;
      name = self->name();
      if (first)
        self->Log(LogSeverity::Info, Format("[{0}] Background thread[{1}] start...", name, threadId));
      const bool busy = self->available();
      if (busy) self->RunGuardedPass();
      waitMs = busy ? self->busySleepTimeMs : self->idleSleepTimeMs;
      // Announced before the target is read, so that a send made after the read wakes the wait.
      control->waiting = true;
      if (busy && self->available()) target = self->BackgroundWaitTarget();
    }
    {
      std::lock_guard lock(control->mutex);
      if (control->stop) break;
    }
    control->Wait(target, waitMs);
    control->waiting = false;
    std::lock_guard lock(control->mutex);
    if (control->stop) break;
  }
  NetServices::Log(LogSeverity::Info, Format("[{0}] Background thread[{1}] finish.", name, threadId));
}

void NetworkClient::RunGuardedPass() {
  const uint64_t link = channel_.Link();
  try {
    UpdateInBackground();
  } catch (const std::exception& error) {
    // The loop goes on; the error turns into a disconnect and the error callback on the main thread.
    if (link != channel_.Link()) return;  // the connection ended under the pass
    Log(LogSeverity::Error, "[" + name() + "] " + DescribeException(error));
    channel_.Fail(link);
  }
}

void NetworkClient::Log(LogSeverity severity, const std::string& text) const {
  NetServices::Log(severity, text);
}

}  // namespace quillon
