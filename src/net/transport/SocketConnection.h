#pragma once
/// The connect worker: resolves a host, tries its addresses with a connect polled at growing intervals on
/// a pool thread, and reports the outcome once on the main thread. One worker serves one connect. The
/// TCP and UDP transports and the socket latency probe each use one.

#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>

#include "base/Delegate.h"
#include "base/Ref.h"
#include "base/TypeInfo.h"
#include "net/sockets/Socket.h"

namespace quillon {

class SocketConnection : public Extends<SocketConnection, Object> {
 public:
  static const TypeInfo& StaticType();

  explicit SocketConnection(SocketKind socketType = SocketKind::Stream);

  /// Starts the connect on a pool thread and returns at once; whether every address of the host is tried
  /// is read from the game configuration now. A second call logs an error and does nothing. Main thread.
  void connect(std::string host, int32_t port);
  /// The connected socket, which the caller owns from now on; null before success.
  Ref<Socket> getResult();
  /// Drops the callback, closes the socket and forgets the result: a connect still running delivers
  /// nothing. Main thread.
  void destroy();
  /// Closes and drops the socket, if any.
  void close();

  /// Logs "{description}, Socket Connect Error: Code = {errno}, Exception: {text}" as a warning.
  static void LogException(const std::exception& error, std::string_view description);

  IPAddress remoteAddress();
  int32_t remotePort() const { return remotePort_; }
  const std::string& remoteHost() const { return remoteHost_; }
  bool isDestroyed() const { return destroyed_.load(); }
  bool finished() const { return finished_.load(); }

  /// Told the outcome on the main thread: true with a connected socket waiting in `getResult`.
  Delegate<void(bool)> onConnectedCallback;
  /// Connect time-out per address, seconds.
  int32_t timeout = 20;
  /// Non-blocking connect with polling, or a plain blocking connect; from the game configuration.
  bool nonBlocking;
  bool verbose = true;

 private:
  void RunConnect();
  bool TryAddress(const IPAddress& address, int index, int count);
  bool NonBlockingConnect(const Ref<Socket>& socket, const IPEndPoint& remote);
  void OnRunConnectComplete();
  void DeliverOnMainThread(bool succeeded);
  void SetSocket(Ref<Socket> socket);

  SocketKind socketType_;
  std::mutex mutex_;  // guards socket_ and remoteAddress_, which the job writes and the main thread reads
  Ref<Socket> socket_;
  IPAddress remoteAddress_;
  int32_t remotePort_ = 0;
  std::string remoteHost_;
  bool started_ = false;
  bool tryAllAddresses_ = false;
  std::atomic<bool> destroyed_{false};
  std::atomic<bool> finished_{false};
};

}  // namespace quillon
