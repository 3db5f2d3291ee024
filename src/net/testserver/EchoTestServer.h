#pragma once
/// A scene component that runs a TCP server on loopback and sends every byte a client writes straight
/// back to it, so that a game can try its messages end to end without the game server: what it sends
/// returns as a message of the same command, counter and body.

#include <cstdint>
#include <memory>

#include "platform/engine/object/Behaviour.h"

namespace quillon {

class EchoTestServer final : public Extends<EchoTestServer, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  EchoTestServer();
  ~EchoTestServer() override;

  /// Starts listening on loopback at `port` (0: a free one) when enabled and stops when disabled; the
  /// clients are served in Update, on the main thread.
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// The port the server listens on, 0 while it is stopped.
  int32_t localPort() const;
  /// The clients connected now.
  int32_t clientCount() const;

  int32_t port = 0;

 private:
  class Server;
  std::unique_ptr<Server> server_;
};

}  // namespace quillon
