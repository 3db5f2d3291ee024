#pragma once
/// The server side of one client's conversation on a SimpleUdpServer: a UDP client that answers through
/// the server's socket to its sender's latest end point, fed with the datagrams the server receives.

#include <mutex>
#include <span>
#include <string>

#include "net/client/UdpSocketClient.h"

namespace quillon {

class SimpleUdpServer;

class SimpleUdpAgent final : public Extends<SimpleUdpAgent, UdpKcpClient> {
 public:
  static const TypeInfo& StaticType();

  /// Starts Connecting; the first datagram opens its conversation.
  SimpleUdpAgent(const Ref<SimpleUdpServer>& server, std::string ip, IPEndPoint endPoint);

  /// Where the agent's datagrams go: its sender's latest end point. Any thread.
  void SetEndPoint(const IPEndPoint& value);
  IPEndPoint EndPoint() const;
  /// One datagram from the sender: the first opens the conversation with the id it carries and makes
  /// the agent Ready; then the peer takes it.
  void OnReceiveRawData(std::span<const uint8_t> bytes);
  /// The UDP client's disconnect, then removal from the server.
  void Disconnect() override;
  /// The server's socket is held and the agent is Ready.
  bool canReadWrite() const override;

  /// The agent's key in its server's map.
  const std::string ip;

 protected:
  /// The server feeds the datagrams.
  void ReadFromSocket() override {}
  int32_t WriteRawDataToSocket(std::span<const uint8_t> data) override;

 private:
  bool OpenConversation(std::span<const uint8_t> bytes);

  mutable std::mutex endPointLock_;  // the server moves it while the agent's loop may be sending
  IPEndPoint endPoint_;
  WeakRef<SimpleUdpServer> server_;
  const Ref<Socket> udp_;
};

}  // namespace quillon
