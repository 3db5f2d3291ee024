#pragma once
/// A scene component that connects a UDP client to the host and port its scene gives and keeps it
/// updated, for trying the datagram transport against a server by hand.

#include <cstdint>
#include <string>

#include "net/client/UdpSocketClient.h"
#include "platform/engine/object/Behaviour.h"

namespace quillon {

class TestKcp final : public Extends<TestKcp, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// Sends `sendCount` messages of 100 bytes (cmd 1), each starting with the next `sendIndex`, which
  /// wraps from 255 to 0. Callable by name.
  void OnTestSend();

  Ref<UdpKcpClient> udpClient;
  std::string host;
  int32_t port = 0;
  int32_t sendCount = 1;
  uint8_t sendIndex = 0;
};

}  // namespace quillon
