#include "net/testserver/EchoTestServer.h"

#include <mutex>

#include "net/testserver/SimpleTcpServer.h"
#include "net/transport/TcpTransport.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

namespace {

/// One accepted connection: what it reads goes back out in the same update.
class EchoConnection : public Extends<EchoConnection, Object> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<EchoConnection, Object>("Quillon.EchoConnection").Build();
    return type;
  }
  EchoConnection(Ref<Socket> socket, std::string connectionName) : transport_(channel_) {
    channel_.name = std::move(connectionName);
    transport_.Attach(std::move(socket));
    channel_.connectState = ConnectState::Ready;
  }
  void Update() {
    transport_.ReadFromSocket();
    {
      std::lock_guard lock(channel_.receiveLock);
      const auto bytes = channel_.receiveStream.Written();
      if (!bytes.empty()) transport_.SendRawData(bytes, static_cast<int32_t>(bytes.size()));
      channel_.receiveStream.SetOffset(0);
    }
    transport_.WriteToSocket();
  }
  bool hasError() const { return channel_.error; }
  void Destroy() {
    destroyed_ = true;
    transport_.Close();
  }
  bool isDestroyed() const { return destroyed_; }
  const std::string& name() const { return channel_.name; }

 private:
  TransportChannel channel_;
  TcpTransport transport_;
  bool destroyed_ = false;
};

}  // namespace

class EchoTestServer::Server : public SimpleTcpServer<EchoConnection> {
 public:
  explicit Server(int32_t port) : SimpleTcpServer(IPAddress::Loopback(), port) {
    onCreateClient = [this](SimpleTcpServer&, Ref<Socket> accepted) {
      return MakeRef<EchoConnection>(std::move(accepted), "echo" + std::to_string(++made_));
    };
  }

 private:
  int made_ = 0;  // counted on the accept thread only
};

const TypeInfo& EchoTestServer::StaticType() {
  static const TypeInfo type = ClassBuilder<EchoTestServer, engine::Behaviour>("Quillon.EchoTestServer")
                                   .Field("port", &EchoTestServer::port)
                                   .Build();
  return type;
}

EchoTestServer::EchoTestServer() = default;
EchoTestServer::~EchoTestServer() = default;

void EchoTestServer::OnEnable() {
  server_ = std::make_unique<Server>(port);
  server_->Start();
}

void EchoTestServer::OnDisable() { server_.reset(); }

void EchoTestServer::Update() {
  if (server_) server_->Update();
}

int32_t EchoTestServer::localPort() const { return server_ ? server_->LocalPort() : 0; }

int32_t EchoTestServer::clientCount() const {
  return server_ ? static_cast<int32_t>(server_->clients.size()) : 0;
}

}  // namespace quillon
