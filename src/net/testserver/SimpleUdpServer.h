#pragma once
/// A small in-process UDP server for exercising the client's datagram transport without the game
/// server: it receives on one port on a background thread and drives one SimpleUdpAgent per sender from
/// the thread that calls Update, once a frame. Set onCreateClient before Start; make it with MakeRef.

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/OrderedMap.h"
#include "base/Ref.h"
#include "base/TypeInfo.h"
#include "net/sockets/Socket.h"

namespace quillon {

class SimpleUdpAgent;

class SimpleUdpServer final : public Extends<SimpleUdpServer, Object> {
 public:
  static const TypeInfo& StaticType();

  using CreateAgentHandler = std::function<Ref<SimpleUdpAgent>(
      const Ref<SimpleUdpServer>& server, const std::string& key, const IPEndPoint& remote)>;
  using AgentHandler = std::function<void(const Ref<SimpleUdpAgent>& agent)>;

  /// `port` 0 picks a free one, read from LocalPort once started.
  explicit SimpleUdpServer(int32_t port);
  ~SimpleUdpServer() override;

  /// Binds the port on every local address and starts receiving; nothing when started. A failure to
  /// bind is logged as an error and sets `error`.
  void Start();
  /// Closes the socket, destroys every agent without telling onClientDisconnected, and drops the
  /// datagrams not yet handled.
  void Stop();
  void Dispose() { Stop(); }
  /// Hands the datagrams received since the last call to their agents, making an agent for each new
  /// sender, then updates every agent. A server whose receiving failed stops here.
  void Update();
  /// Forgets the agent, tells onClientDisconnected once, and destroys it.
  void RemoveClient(const Ref<SimpleUdpAgent>& agent);

  /// The socket while started, else null.
  Ref<Socket> udp() const;
  /// The bound port, 0 when stopped.
  int32_t LocalPort() const;

  CreateAgentHandler onCreateClient;
  AgentHandler onClientConnected;
  AgentHandler onClientDisconnected;
  const int32_t port;
  /// Set when receiving cannot go on; the next Update stops the server.
  std::atomic<bool> error{false};
  /// One agent per sender, under "address:port".
  OrderedMap<std::string, Ref<SimpleUdpAgent>> clients;

 private:
  struct ReceivedData {
    IPEndPoint remoteEP;
    std::vector<uint8_t> receivedBytes;
  };

  void ReceiveLoop(Ref<Socket> udp);
  void Deliver(ReceivedData& datagram);

  mutable std::mutex socketLock_;
  Ref<Socket> udp_;
  std::thread receiveThread_;
  std::mutex cacheLock_;
  std::deque<ReceivedData> receivedCache_;
};

}  // namespace quillon
