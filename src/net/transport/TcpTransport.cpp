#include "net/transport/TcpTransport.h"

#include <algorithm>

#include "base/Error.h"
#include "base/Text.h"
#include "net/transport/NetServices.h"

namespace quillon {

TcpTransport::TcpTransport(TransportChannel& channel)
    : channel_(channel), sendStream_(channel.maxStreamCacheSize) {}

Ref<SocketConnection> TcpTransport::CreateSocketConnection() const {
  return MakeRef<SocketConnection>(SocketKind::Stream);
}

void TcpTransport::Attach(Ref<Socket> socket) {
  socket->SetBlocking(false);
  Ref<Socket> old;
  {
    std::lock_guard lock(socketMutex_);
    old = std::exchange(socket_, std::move(socket));
  }
  if (old) old->Close(true);
}

bool TcpTransport::HasSocket() { return static_cast<bool>(CurrentSocket()); }

bool TcpTransport::SendRawData(std::span<const uint8_t> bytes, int32_t length) {
  if (length < 0 || static_cast<size_t>(length) > bytes.size())
    throw ArgumentError("SendRawData: length " + ToText(length) + " is outside the " + ToText(bytes.size()) +
                        " bytes given");
  if (!channel_.canReadWrite()) {
    Warn("[SocketClient] Socket doesn't connected.");
    return false;
  }
  std::lock_guard lock(sendLock_);
  if (sendClosed_) return false;
  sendStream_.WriteBytes(bytes.first(static_cast<size_t>(length)));
  return true;
}

void TcpTransport::ReadFromSocket() {
  const Ref<Socket> socket = CurrentSocket();
  if (!socket) return;
  const int32_t cap = channel_.maxStreamCacheSize;
  int32_t total = 0;
  try {
    while (total < cap && channel_.canReadWrite()) {
      std::lock_guard lock(channel_.receiveLock);
      const int32_t waiting = std::min(socket->Available(), cap);
      if (waiting <= 0) return;
      NetStreamWriter& stream = channel_.receiveStream;
      stream.EnsureSize(waiting);
      const int32_t offset = stream.GetOffset();
      const int32_t got = socket->Receive(stream.Array().subspan(static_cast<size_t>(offset), waiting));
      if (got <= 0) return;
      total += got;
      stream.SetOffset(offset + got);
      channel_.Statistic()->ReceivePacket(got);
    }
  } catch (const std::exception& error) {
    channel_.error = true;
    Warn(DescribeException(error));
  }
}

void TcpTransport::WriteToSocket() {
  const Ref<Socket> socket = CurrentSocket();
  std::lock_guard lock(sendLock_);
  const int32_t size = sendStream_.GetOffset();
  if (!socket || !channel_.canReadWrite() || size == 0) return;
  int32_t sent = 0;
  try {
    sent = socket->Send(sendStream_.Written());
  } catch (const std::exception& error) {
    Warn(DescribeException(error));
    channel_.error = true;
    return;
  }
  if (sent > 0) {
    channel_.Statistic()->SendPacket(sent);
    sendStream_.DiscardFront(sent);
  }
}

void TcpTransport::CleanData() {
  std::lock_guard lock(sendLock_);
  sendStream_.SetOffset(0);
}

void TcpTransport::CloseSocket() {
  Ref<Socket> socket;
  {
    std::lock_guard lock(socketMutex_);
    socket = std::exchange(socket_, nullptr);
  }
  if (!socket) return;
  try {
    socket->Shutdown();
  } catch (const std::exception& error) {
    Warn(DescribeException(error));
  }
  socket->Close(true);
  NetServices::Log(LogSeverity::Info, "[" + channel_.name + "] Socket closed.");
}

void TcpTransport::Close() {
  CloseSocket();
  std::lock_guard lock(sendLock_);
  sendClosed_ = true;
  sendStream_.Cleanup();
}

int32_t TcpTransport::PendingSendBytes() {
  std::lock_guard lock(sendLock_);
  return sendStream_.GetOffset();
}

Ref<Socket> TcpTransport::CurrentSocket() {
  std::lock_guard lock(socketMutex_);
  return socket_;
}

void TcpTransport::Warn(const std::string& text) { NetServices::Log(LogSeverity::Warning, text); }

}  // namespace quillon
