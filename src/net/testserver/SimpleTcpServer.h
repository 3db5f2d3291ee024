#pragma once
/// A small in-process TCP server for exercising the client's transports without the game server: it
/// accepts connections on a background thread and drives one client object per connection from the
/// thread that calls Update, once a frame.
///
/// `Client` is the client type the server drives (normally the TCP client made on an accepted socket):
/// it offers Update(), hasError(), Destroy(), isDestroyed() and name(). Set onCreateClient before Start.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "base/Ref.h"
#include "net/sockets/Socket.h"
#include "net/transport/NetServices.h"

namespace quillon {

template <class Client>
class SimpleTcpServer {
 public:
  using CreateTcpClientHandler = std::function<Ref<Client>(SimpleTcpServer&, Ref<Socket> accepted)>;
  using ClientConnectedHandler = std::function<void(const Ref<Client>&)>;

  SimpleTcpServer(IPAddress address, int32_t port) : Address(address), Port(port) {}
  ~SimpleTcpServer() { Stop(); }
  SimpleTcpServer(const SimpleTcpServer&) = delete;
  SimpleTcpServer& operator=(const SimpleTcpServer&) = delete;

  /// Listens and starts accepting; nothing when running. A backlog of 0 takes the system's default.
  /// Throws SocketError when the address cannot be bound.
  void Start(int32_t backlog = 0) {
    if (IsRunning) return;
    Info("server start...");
    listener_ = Socket::Create(Address.Family(), SocketKind::Stream);
    listener_->Bind({Address, Port});
    listener_->Listen(backlog);
    IsRunning = true;
    acceptThread_ = std::thread([this, listener = listener_] { AcceptLoop(listener); });
    Info("server started.");
  }

  /// Stops listening and destroys every client; nothing when not running.
  void Stop() {
    if (!IsRunning) return;
    IsRunning = false;
    Info("server stop...");
    listener_->Close();
    acceptThread_.join();
    listener_ = nullptr;
    MergeClients();
    for (const Ref<Client>& client : clients) client->Destroy();
    clients.clear();
    Info("server stoped");
  }

  /// Announces the clients accepted since the last call, in accept order, then updates every client;
  /// one that reports an error is destroyed, and a destroyed one is removed in the same pass.
  void Update() {
    const size_t known = clients.size();
    MergeClients();
    for (size_t i = known; i < clients.size(); ++i)
      if (onClientConnected) onClientConnected(clients[i]);
    for (size_t i = 0; i < clients.size();) {
      const Ref<Client> client = clients[i];
      client->Update();
      if (client->hasError()) client->Destroy();
      if (!client->isDestroyed()) {
        ++i;
        continue;
      }
      clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(i));
      Info("server: remove client: " + client->name());
    }
  }

  /// Destroys the client; the next Update removes it.
  void RemoveClient(const Ref<Client>& client) { client->Destroy(); }

  /// Moves the clients accepted on the background thread into `clients`, in accept order.
  void MergeClients() {
    std::lock_guard lock(connectingMutex_);
    clients.insert(clients.end(), connectingClients_.begin(), connectingClients_.end());
    connectingClients_.clear();
  }

  /// The clients the server updates, in accept order.
  std::vector<Ref<Client>> clients;
  CreateTcpClientHandler onCreateClient;
  ClientConnectedHandler onClientConnected;
  std::atomic<bool> IsRunning{false};
  const IPAddress Address;
  /// The port to listen on; 0 picks a free one, and the bound port is read from LocalPort.
  const int32_t Port;

  /// The port the listener is bound to, 0 when stopped.
  int32_t LocalPort() {
    const auto endPoint = listener_ ? listener_->LocalEndPoint() : std::nullopt;
    return endPoint ? endPoint->port : 0;
  }

 private:
  void AcceptLoop(Ref<Socket> listener) {
    while (IsRunning) {
      Ref<Socket> accepted;
      try {
        accepted = listener->Accept();
      } catch (const std::exception&) {
        return;  // the listener was closed by Stop
      }
      const auto local = accepted->LocalEndPoint();
      const auto remote = accepted->RemoteEndPoint();
      Info("new client connected to " + (local ? local->ToString() : std::string()) +
           ". client ip: " + (remote ? remote->ToString() : std::string()));
      Ref<Client> client = onCreateClient(*this, accepted);
      std::lock_guard lock(connectingMutex_);
      connectingClients_.push_back(std::move(client));
    }
  }

  static void Info(const std::string& text) { NetServices::Log(LogSeverity::Info, text); }

  Ref<Socket> listener_;
  std::thread acceptThread_;
  std::mutex connectingMutex_;
  std::vector<Ref<Client>> connectingClients_;
};

}  // namespace quillon
