#pragma once
/// The client that owns a platform socket: end points and time-outs of the socket it holds.

#include <cstdint>
#include <optional>
#include <string>

#include "net/client/NetworkClient.h"

namespace quillon {

class SocketClient : public Extends<SocketClient, NetworkClient> {
 public:
  static const TypeInfo& StaticType();

  /// Whether bytes may move now.
  virtual bool canReadWrite() const { return available(); }

  /// The end points' addresses as text and their ports; empty or 0 without a socket, or when the end
  /// point cannot be read.
  std::string GetLocalIP();
  int32_t GetLocalPort();
  std::string GetRemoteIP();
  int32_t GetRemotePort();
  /// The socket's time-outs in ms; 0 without a socket, and setting one without a socket does nothing.
  int32_t sendTimeout();
  void setSendTimeout(int32_t milliseconds);
  int32_t receiveTimeout();
  void setReceiveTimeout(int32_t milliseconds);

 protected:
  using Extends::Extends;

  /// The socket held now, or null.
  virtual Ref<Socket> CurrentSocket() = 0;

 private:
  std::optional<IPEndPoint> EndPoint(bool local);
};

}  // namespace quillon
