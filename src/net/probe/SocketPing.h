#pragma once
/// The game-server probe: connects to host:port, sends one keep-alive frame (cmd 28800) in the game's
/// wire format and times the first answer; a connection that the server closes also counts as one.
/// Always one attempt.

#include <vector>

#include "net/probe/SinglePing.h"
#include "net/sockets/Socket.h"
#include "net/transport/SocketConnection.h"

namespace quillon {

class SocketPing : public Extends<SocketPing, SinglePing> {
 public:
  static const TypeInfo& StaticType();

  static constexpr int16_t kProbeCmd = 28800;

  /// Completes at once (1000) for an address without ':'; throws FormatError for a port that is no
  /// decimal number.
  void Start() override;
  /// The one frame the probe sends: a keep-alive with cmd 28800, serial = successCount, the time zone,
  /// the Unix time in seconds and ping 0.
  std::vector<uint8_t> KeepAliveMessage() const;

  std::string host = "127.0.0.1";
  int32_t port = 8888;

 private:
  void OnConnectedCallback(bool ok);
  void Attempt();
  void CloseSocket();

  Ref<SocketConnection> connection_;
  Ref<Socket> socket_;
};

}  // namespace quillon
