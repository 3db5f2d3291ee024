#pragma once
/// The TCP half of a client: the connected socket, its end points and time-outs, and the send buffer.
/// The background pass calls ReadFromSocket and WriteToSocket; any thread may append frames with
/// SendRawData, each frame whole under the send lock, so frames never interleave, and they reach the
/// socket in the order of their appends. Closing hands the
/// socket to its own close, which releases the descriptor once no thread uses it.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>

#include "base/Ref.h"
#include "net/transport/SocketConnection.h"
#include "net/transport/TransportChannel.h"

namespace quillon {

class TcpTransport {
 public:
  explicit TcpTransport(TransportChannel& channel);

  /// A connect worker for a TCP stream.
  Ref<SocketConnection> CreateSocketConnection() const;
  /// Takes a connected socket (from a connect worker or a listener) and makes it non-blocking; an old
  /// socket is closed. Throws SocketError when the socket cannot be set up.
  void Attach(Ref<Socket> socket);
  /// Whether a socket is held.
  bool HasSocket();

  /// Appends the first `length` bytes as one frame; false, with the warning "[SocketClient] Socket
  /// doesn't connected.", when the channel cannot read and write. A frame that would take the bytes
  /// waiting past the channel's `maxSendBufferSize` is dropped with a warning and sets `error`. A length
  /// outside the bytes throws ArgumentError.
  bool SendRawData(std::span<const uint8_t> bytes, int32_t length);
  /// Appends one frame given as its head and its payload, as SendRawData does with their bytes.
  bool SendRawData(std::span<const uint8_t> head, std::span<const uint8_t> payload);
  /// Moves waiting bytes into the receive stream, at most maxStreamCacheSize a read, until the socket has
  /// no more (or a pass's bound is reached). Never blocks. A failure sets `error`.
  void ReadFromSocket();
  /// Sends the send buffer; the unsent tail stays in order for the next call. A full system buffer sends
  /// nothing and is no failure until the peer has taken no byte for `stallTimeoutMs` (on the clock of
  /// `nowMs`; 0 for no time-out); that, and any other failure, sets `error`.
  void WriteToSocket(int64_t nowMs = 0, int64_t stallTimeoutMs = 0);
  /// WriteToSocket, unless another thread is writing now: then nothing, and false.
  bool TryWriteToSocket(int64_t nowMs, int64_t stallTimeoutMs);
  /// Whether the peer closed its side: its socket then stays readable with nothing to read.
  bool PeerClosed() const { return peerClosed_.load(); }
  /// Drops the bytes waiting to be sent.
  void CleanData();
  /// Shuts the socket down both ways, closes it at once and drops it; logs "[name] Socket closed.".
  void CloseSocket();
  /// Closes the socket and the send buffer for good; appends afterwards are dropped.
  void Close();

  /// The socket held now, or null.
  Ref<Socket> CurrentSocket();

  /// Bytes waiting to be sent.
  int32_t PendingSendBytes();

 private:
  void Warn(const std::string& text);
  /// Warns of a failure met on `socket` and sets `error`, unless the connection `link` names has ended
  /// or lost that socket meanwhile.
  void ReportFailure(uint64_t link, const Ref<Socket>& socket, const std::string& text);
  /// WriteToSocket's work, with the write lock held.
  void WriteHeld(int64_t nowMs, int64_t stallTimeoutMs);

  TransportChannel& channel_;
  std::mutex socketMutex_;
  Ref<Socket> socket_;
  // Appends go into `sendStream_` under the send lock; a write takes them over into `outgoing_` when that
  // is empty and sends from it under the write lock alone, so that appending never waits for a send.
  // Lock order: the write lock before the send lock.
  std::mutex sendLock_;
  NetStreamWriter sendStream_;
  bool sendClosed_ = false;
  std::mutex writeLock_;
  NetStreamWriter outgoing_;
  std::atomic<int32_t> outgoingSize_{0};
  int64_t stalledSinceMs_ = 0;  // when a write first sent nothing, 0 while bytes move; under the write lock
  std::atomic<bool> peerClosed_{false};
};

}  // namespace quillon
