#include "net/client/UdpSocketClient.h"

#include <algorithm>

#include "base/Error.h"
#include "base/Text.h"
#include "net/transport/NetServices.h"

namespace quillon {
namespace {

constexpr uint32_t kPickConversation = 0xFFFFFFFF;
// Room for a whole datagram of the conversation; a larger one grows the buffer.
constexpr int32_t kMinDatagramRoom = 2048;

void LogPeerLine(LogSeverity severity, const std::string& text) { NetServices::Log(severity, text); }

}  // namespace

const TypeInfo& UdpSocketClient::StaticType() {
  static const TypeInfo type = ClassBuilder<UdpSocketClient, SocketClient>("Quillon.UdpSocketClient").Build();
  return type;
}

const TypeInfo& UdpKcpClient::StaticType() {
  static const TypeInfo type = ClassBuilder<UdpKcpClient, UdpSocketClient>("Quillon.UdpKcpClient").Build();
  return type;
}

UdpKcpClient::UdpKcpClient() : Extends(StaticType()) {}

UdpSocketClient::UdpSocketClient() : UdpSocketClient(StaticType()) {}

UdpSocketClient::UdpSocketClient(const TypeInfo& madeType)
    : Extends(madeType), peer_(MakeRef<PeerKcp>()), tempReceiveStream_(channel_.maxStreamCacheSize) {
  BindPeer();
}

void UdpSocketClient::BindPeer() {
  // The peer is this client's own and calls back only inside calls the client makes, so its callbacks
  // point at the client without holding it (a held reference would be a cycle).
  peer_->onSendData = Delegate<void(std::span<const uint8_t>)>::FromCallable(
      [this](std::span<const uint8_t> bytes) { OnPeerSendData(bytes); });
  peer_->onReceiveData = Delegate<void(std::span<const uint8_t>)>::FromCallable(
      [this](std::span<const uint8_t> bytes) { OnPeerReceiveData(bytes); });
  peer_->onDisconnect = Delegate<void()>::FromCallable([this] { OnPeerDisconnect(); });
  peer_->onLog = NetLogger::Bind(&LogPeerLine);
}

Ref<SocketConnection> UdpSocketClient::CreateSocketConnection() {
  return MakeRef<SocketConnection>(SocketKind::Datagram);
}

void UdpSocketClient::AttachSocket(Ref<Socket> socket) {
  socket->SetBlocking(false);
  Ref<Socket> old;
  {
    std::lock_guard lock(socketLock_);
    old = std::exchange(socket_, std::move(socket));
  }
  if (old) old->Close(true);
}

void UdpSocketClient::CloseSocket() {
  Ref<Socket> socket;
  {
    std::lock_guard lock(socketLock_);
    socket = std::exchange(socket_, nullptr);
  }
  if (!socket) return;
  try {
    socket->Shutdown();
  } catch (const std::exception& error) {
    Log(LogSeverity::Warning, DescribeException(error));
  }
  socket->Close(true);
  Log(LogSeverity::Info, "[" + name() + "] Socket closed.");
}

Ref<Socket> UdpSocketClient::CurrentSocket() {
  std::lock_guard lock(socketLock_);
  return socket_;
}

bool UdpSocketClient::canReadWrite() const {
  const ConnectState state = GetConnectState();
  bool held;
  {
    std::lock_guard lock(socketLock_);
    held = static_cast<bool>(socket_);
  }
  return held && (state == ConnectState::Connecting || state == ConnectState::Ready) && !hasError();
}

void UdpSocketClient::OnSocketConnectSuccess() {
  SocketClient::OnSocketConnectSuccess();
  bool created;
  {
    std::lock_guard lock(peerLock_);
    peer_->verbose = showDetailLog();
    created = peer_->connect(kPickConversation);
  }
  // Without a conversation nothing could ever be sent or received: report the connect as failed.
  if (!created) channel_.connectState = ConnectState::ConnectFailed;
}

bool UdpSocketClient::SendRawData(std::span<const uint8_t> bytes, int32_t length) {
  if (length < 0 || static_cast<size_t>(length) > bytes.size())
    throw ArgumentError("SendRawData: length " + ToText(length) + " is outside the " + ToText(bytes.size()) +
                        " bytes given");
  std::vector<uint8_t> frame(bytes.begin(), bytes.begin() + length);
  std::lock_guard lock(queueLock_);
  sendMessageBufferQueue_.push_back(std::move(frame));
  return true;
}

void UdpSocketClient::ReadFromSocket() {
  const uint64_t link = channel_.Link();  // before the socket: see TransportChannel::Link
  const Ref<Socket> socket = CurrentSocket();
  if (!socket) return;
  try {
    while (canReadWrite()) {
      tempReceiveStream_.Reserve(std::max(socket->Available(), kMinDatagramRoom));
      IPEndPoint sender;
      const std::optional<int32_t> got = socket->ReceiveFrom(tempReceiveStream_.Array(), sender);
      if (!got) return;         // nothing more waiting
      if (*got <= 0) continue;  // an empty datagram carries nothing and must not stop the read
      channel_.Statistic()->ReceivePacket(*got);
      std::lock_guard lock(peerLock_);
      peer_->onReadFromNetwork(tempReceiveStream_.Array(), *got);
    }
  } catch (const std::exception& error) {
    // A socket that a disconnect closed under the read fails it; that is the disconnect, not a fault.
    // The disconnect takes the socket away before it shuts it down, so the failure sees it gone.
    if (link != channel_.Link() || CurrentSocket() != socket) return;
    Log(LogSeverity::Warning, DescribeException(error));
    channel_.Fail(link);
  }
}

void UdpSocketClient::WriteToSocket() {
  for (;;) {
    // Taking a frame and handing it over is one step, so that a Flush and the background pass never
    // swap two frames.
    std::lock_guard peerLock(peerLock_);
    std::vector<uint8_t> frame;
    {
      std::lock_guard lock(queueLock_);
      if (sendMessageBufferQueue_.empty()) return;
      frame = std::move(sendMessageBufferQueue_.front());
      sendMessageBufferQueue_.pop_front();
    }
    try {
      if (peer_->sendMessage(frame, static_cast<int32_t>(frame.size())) == PeerKcp::SendResult::Refused) {
        Log(LogSeverity::Error, "[" + name() + "] a frame of " + ToText(frame.size()) +
                                    " bytes is too large for the conversation");
        channel_.error = true;
        return;
      }
    } catch (const std::exception& error) {
      Log(LogSeverity::Warning, DescribeException(error));
      channel_.error = true;
      return;
    }
  }
}

void UdpSocketClient::Flush() {
  {
    std::lock_guard lock(peerLock_);
    peer_->flush();
  }
  WriteToSocket();
}

void UdpSocketClient::Disconnect() {
  {
    std::lock_guard lock(peerLock_);
    peer_->close();
  }
  SocketClient::Disconnect();
}

void UdpSocketClient::CleanData() {
  SocketClient::CleanData();
  std::lock_guard lock(queueLock_);
  sendMessageBufferQueue_.clear();
}

void UdpSocketClient::UpdateInBackground() {
  {
    std::lock_guard lock(peerLock_);
    peer_->updateTime();
    if (canReadWrite()) peer_->update();
  }
  SocketClient::UpdateInBackground();
}

void UdpSocketClient::OnDestroy() {
  SocketClient::OnDestroy();
  {
    std::lock_guard lock(peerLock_);
    peer_->onSendData = nullptr;
    peer_->onReceiveData = nullptr;
    peer_->onDisconnect = nullptr;
  }
  tempReceiveStream_.Cleanup();
}

int32_t UdpSocketClient::GetPingTime() {
  std::lock_guard lock(peerLock_);
  return peer_->getPingTime();
}

int32_t UdpSocketClient::WriteRawDataToSocket(std::span<const uint8_t> data) {
  const Ref<Socket> socket = CurrentSocket();
  if (!socket) throw InvalidOperationError("no socket to send on");
  return socket->Send(data);
}

void UdpSocketClient::OnPeerSendData(std::span<const uint8_t> bytes) {
  if (!canReadWrite()) {
    Log(LogSeverity::Warning, "Tcp doesn't connected.");
    return;
  }
  const auto length = static_cast<int32_t>(bytes.size());
  try {
    if (WriteRawDataToSocket(bytes) != length) {
      Log(LogSeverity::Warning, "[udp]send data to socket failed.");
      channel_.error = true;
      return;
    }
    channel_.Statistic()->SendPacket(length);
  } catch (const std::exception& error) {
    Log(LogSeverity::Warning, DescribeException(error));
    channel_.error = true;
  }
}

void UdpSocketClient::OnPeerReceiveData(std::span<const uint8_t> bytes) {
  {
    std::lock_guard lock(channel_.receiveLock);
    channel_.receiveStream.WriteBytes(bytes);
  }
  ParseNetworkData();
}

void UdpSocketClient::OnPeerDisconnect() {
  Log(LogSeverity::Info, "onPeerDisconnect");
  channel_.error = true;
  if (GetConnectState() == ConnectState::Connecting) channel_.connectState = ConnectState::ConnectFailed;
}

}  // namespace quillon
