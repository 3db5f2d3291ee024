#pragma once
/// A counted system socket. Every call holds the descriptor for its own duration, and `Close` releases
/// it only when no call on any thread still uses it, so a descriptor number that the system hands out
/// again is never touched by a late call. Calls may come from any thread; a call after `Close` throws.
/// Writes never raise a signal: writing to a closed peer is a SocketError.

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>

#include "base/Ref.h"
#include "base/TypeInfo.h"
#include "net/sockets/IPAddress.h"

namespace quillon {

enum class SocketKind { Stream, Datagram };

class Socket : public Extends<Socket, Object> {
 public:
  static const TypeInfo& StaticType();

  /// What `Poll` waits for.
  enum class PollMode { Read, Write, Error };

  /// A new blocking TCP (stream) or UDP (datagram) socket. Throws SocketError.
  static Ref<Socket> Create(AddressFamily family, SocketKind kind);
  /// Takes ownership of an open descriptor.
  Socket(int descriptor, AddressFamily family);
  ~Socket() override;
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  /// Blocking connect; throws SocketError.
  void Connect(const IPEndPoint& remote);
  /// Switches to non-blocking and starts connecting: true when connected at once, false when under way.
  /// Throws SocketError for any other outcome.
  bool StartConnect(const IPEndPoint& remote);
  /// Waits up to `timeoutMs` for the condition; true when it holds. A connect that failed shows as Error.
  bool Poll(int32_t timeoutMs, PollMode mode);
  /// The socket's pending error number, 0 when none; reading it clears it.
  int TakePendingError();
  /// Bytes waiting to be read.
  int32_t Available();

  /// Sends what the system takes now: the count sent, 0 when its buffer is full. Throws SocketError.
  int32_t Send(std::span<const uint8_t> bytes);
  /// Receives up to `buffer.size()` bytes: 0 at an orderly close. Throws SocketError, also when a
  /// receive time-out passes.
  int32_t Receive(std::span<uint8_t> buffer);
  /// Receives what has arrived without waiting: the count, 0 at an orderly close, -1 when a non-blocking
  /// socket has nothing waiting. Throws SocketError.
  int32_t ReceiveNow(std::span<uint8_t> buffer);
  /// Waits up to `timeoutMs` until the socket is readable (with `read`), writable (with `write`), in
  /// error, or `wakeDescriptor` is readable. Nothing when the socket is closed meanwhile.
  void WaitReady(bool read, bool write, int wakeDescriptor, int32_t timeoutMs);
  /// Sends one datagram; throws SocketError.
  int32_t SendTo(std::span<const uint8_t> bytes, const IPEndPoint& remote);
  /// Receives one datagram and its sender; nothing when a non-blocking socket has none. Throws SocketError.
  std::optional<int32_t> ReceiveFrom(std::span<uint8_t> buffer, IPEndPoint& sender);

  void Bind(const IPEndPoint& local);
  /// Starts listening; a backlog of 0 or less takes the system's default.
  void Listen(int32_t backlog);
  /// Waits for the next connection; throws SocketError, also once the socket is closed meanwhile.
  Ref<Socket> Accept();

  void SetBlocking(bool blocking);
  /// Send and receive time-outs in ms; 0 waits for ever.
  int32_t sendTimeout();
  void setSendTimeout(int32_t milliseconds);
  int32_t receiveTimeout();
  void setReceiveTimeout(int32_t milliseconds);

  /// The end points; nothing when they cannot be read (not bound, not connected, closed).
  std::optional<IPEndPoint> LocalEndPoint();
  std::optional<IPEndPoint> RemoteEndPoint();

  /// Ends sending and receiving; waiting calls on other threads wake up.
  void Shutdown();
  /// Closes the socket; `immediate` drops unsent data and resets the connection. Calls waiting on other
  /// threads wake up; the descriptor is released when the last of them returns. A second call does
  /// nothing.
  void Close(bool immediate = false);
  bool IsClosed();

  AddressFamily Family() const { return family_; }

 private:
  class Use;

  int32_t Timeout(int option);
  void SetTimeout(int option, int32_t milliseconds);
  void ReleaseDescriptor();

  std::mutex mutex_;
  int descriptor_;
  int users_ = 0;
  bool closing_ = false;
  AddressFamily family_;
};

}  // namespace quillon
