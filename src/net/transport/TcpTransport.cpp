#include "net/transport/TcpTransport.h"

#include <algorithm>

#include "base/Error.h"
#include "base/Text.h"
#include "net/transport/NetServices.h"

namespace quillon {
namespace {

/// The most one read pass takes from the socket, bytes.
constexpr int32_t kMaxPassReadBytes = 1024 * 1024;

}  // namespace

TcpTransport::TcpTransport(TransportChannel& channel)
    : channel_(channel), sendStream_(channel.maxStreamCacheSize), outgoing_(channel.maxStreamCacheSize) {}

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
  peerClosed_ = false;
}

bool TcpTransport::HasSocket() { return static_cast<bool>(CurrentSocket()); }

bool TcpTransport::SendRawData(std::span<const uint8_t> bytes, int32_t length) {
  if (length < 0 || static_cast<size_t>(length) > bytes.size())
    throw ArgumentError("SendRawData: length " + ToText(length) + " is outside the " + ToText(bytes.size()) +
                        " bytes given");
  return SendRawData(bytes.first(static_cast<size_t>(length)), std::span<const uint8_t>());
}

bool TcpTransport::SendRawData(std::span<const uint8_t> head, std::span<const uint8_t> payload) {
  const uint64_t link = channel_.Link();
  if (!channel_.canReadWrite()) {
    Warn("[SocketClient] Socket doesn't connected.");
    return false;
  }
  const int64_t length = static_cast<int64_t>(head.size() + payload.size());
  int32_t waiting;
  {
    std::lock_guard lock(sendLock_);
    if (sendClosed_) return false;
    waiting = sendStream_.GetOffset() + outgoingSize_.load();
    if (waiting + length <= channel_.maxSendBufferSize.load()) {
      sendStream_.WriteBytes(head);
      sendStream_.WriteBytes(payload);
      return true;
    }
  }
  // The peer does not take what is sent: the connection ends as for a failed write.
  Warn(Format("[{0}] Send buffer full: {1} bytes wait and a frame of {2} would pass the bound of {3}",
              channel_.name, waiting, length, channel_.maxSendBufferSize.load()));
  channel_.Fail(link);
  return false;
}

void TcpTransport::ReadFromSocket() {
  const uint64_t link = channel_.Link();  // before the socket: see TransportChannel::Link
  const Ref<Socket> socket = CurrentSocket();
  if (!socket) return;
  const int32_t cap = std::max(1, channel_.maxStreamCacheSize);
  int32_t total = 0;
  try {
    // Each read takes at most the cap; the pass goes on until the socket has nothing more, or a pass's
    // bound is reached, so that a peer that sends without pause cannot hold the pass.
    while (total < kMaxPassReadBytes && channel_.canReadWrite()) {
      std::lock_guard lock(channel_.receiveLock);
      NetStreamWriter& stream = channel_.receiveStream;
      stream.EnsureSize(cap);
      const int32_t offset = stream.GetOffset();
      const int32_t got = socket->ReceiveNow(stream.Array().subspan(static_cast<size_t>(offset), cap));
      if (got == 0) peerClosed_ = true;
      if (got <= 0) return;
      total += got;
      stream.SetOffset(offset + got);
      channel_.Statistic()->ReceivePacket(got);
    }
  } catch (const std::exception& error) {
    ReportFailure(link, socket, DescribeException(error));
  }
}

void TcpTransport::WriteToSocket(int64_t nowMs, int64_t stallTimeoutMs) {
  std::lock_guard write(writeLock_);
  WriteHeld(nowMs, stallTimeoutMs);
}

bool TcpTransport::TryWriteToSocket(int64_t nowMs, int64_t stallTimeoutMs) {
  std::unique_lock write(writeLock_, std::try_to_lock);
  if (!write) return false;
  WriteHeld(nowMs, stallTimeoutMs);
  return true;
}

void TcpTransport::WriteHeld(int64_t nowMs, int64_t stallTimeoutMs) {
  const uint64_t link = channel_.Link();  // before the socket: see TransportChannel::Link
  const Ref<Socket> socket = CurrentSocket();
  if (outgoing_.GetOffset() == 0) {
    // What was appended so far becomes the batch on its way; appends go on into the other buffer.
    std::lock_guard lock(sendLock_);
    if (sendClosed_) return;
    std::swap(outgoing_, sendStream_);
    outgoingSize_ = outgoing_.GetOffset();
  }
  const int32_t size = outgoing_.GetOffset();
  if (!socket || !channel_.canReadWrite() || size == 0) {
    stalledSinceMs_ = 0;
    return;
  }
  int32_t sent = 0;
  try {
    sent = socket->Send(outgoing_.Written());
  } catch (const std::exception& error) {
    ReportFailure(link, socket, DescribeException(error));
    return;
  }
  if (sent > 0) {
    stalledSinceMs_ = 0;
    channel_.Statistic()->SendPacket(sent);
    outgoing_.DiscardFront(sent);
    outgoingSize_ = outgoing_.GetOffset();
    return;
  }
  // A full system buffer is no failure by itself; a peer that takes nothing for the time-out is.
  if (stallTimeoutMs <= 0) return;
  if (stalledSinceMs_ == 0) {
    stalledSinceMs_ = nowMs;
  } else if (nowMs - stalledSinceMs_ >= stallTimeoutMs) {
    Warn(Format("[{0}] The peer took no byte for {1} ms; {2} bytes wait to be sent", channel_.name,
                nowMs - stalledSinceMs_, PendingSendBytes()));
    channel_.Fail(link);
  }
}

void TcpTransport::CleanData() {
  std::lock_guard write(writeLock_);
  std::lock_guard lock(sendLock_);
  sendStream_.SetOffset(0);
  outgoing_.SetOffset(0);
  outgoingSize_ = 0;
  stalledSinceMs_ = 0;
  peerClosed_ = false;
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
  std::lock_guard write(writeLock_);
  std::lock_guard lock(sendLock_);
  sendClosed_ = true;
  sendStream_.Cleanup();
  outgoing_.Cleanup();
  outgoingSize_ = 0;
}

int32_t TcpTransport::PendingSendBytes() {
  std::lock_guard lock(sendLock_);
  return sendStream_.GetOffset() + outgoingSize_.load();
}

Ref<Socket> TcpTransport::CurrentSocket() {
  std::lock_guard lock(socketMutex_);
  return socket_;
}

void TcpTransport::Warn(const std::string& text) { NetServices::Log(LogSeverity::Warning, text); }

void TcpTransport::ReportFailure(uint64_t link, const Ref<Socket>& socket, const std::string& text) {
  // A socket that a disconnect closed under a pass fails the pass; that is the disconnect, not a fault.
  // The disconnect takes the socket away before it shuts it down, so the failure sees it gone.
  if (link != channel_.Link() || CurrentSocket() != socket) return;
  Warn(text);
  channel_.Fail(link);
}

}  // namespace quillon
