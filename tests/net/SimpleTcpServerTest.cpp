/*
 * Runs the test TCP server with a client type that echoes its input, and checks accepting,
 * updating, removal and restarting. The accept thread creates clients through onCreateClient;
 * Update, called by the test, announces them, drops failed ones and updates the rest. The tests
 * therefore first wait until a client has been made, then call Update, and then look at the
 * results.
 */
#include "net/testserver/SimpleTcpServer.h"

#include <gtest/gtest.h>

#include <atomic>

#include "net/transport/TcpTransport.h"
#include "support/Loopback.h"
#include "support/NetLogCapture.h"

namespace quillon {
namespace {

/// A server-side client that echoes what it reads, on the TCP transport.
class EchoClient : public Extends<EchoClient, Object> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<EchoClient, Object>("EchoClient").Build();
    return type;
  }
  // The transport works on `channel`. There is no handshake in this test, so the state is set to
  // Ready by hand once the socket is attached.
  EchoClient(Ref<Socket> socket, std::string clientName) : transport(channel) {
    channel.name = std::move(clientName);
    transport.Attach(std::move(socket));
    channel.connectState = ConnectState::Ready;
  }
  // Reads, queues the same bytes for sending and writes them out in one pass. `bytes` is a view
  // into the receive stream, so it is sent before the offset goes back to 0; without that reset
  // the next update would echo the same bytes again.
  void Update() {
    ++updates;
    transport.ReadFromSocket();
    std::lock_guard lock(channel.receiveLock);
    const auto bytes = channel.receiveStream.Written();
    if (!bytes.empty()) transport.SendRawData(bytes, static_cast<int32_t>(bytes.size()));
    channel.receiveStream.SetOffset(0);
    transport.WriteToSocket();
  }
  // A test sets channel.error directly to make this client look failed to the server.
  bool hasError() const { return channel.error; }
  void Destroy() {
    destroyed = true;
    transport.Close();
  }
  bool isDestroyed() const { return destroyed; }
  const std::string& name() const { return channel.name; }

  // Declared before `transport`, which is constructed with it.
  TransportChannel channel;
  TcpTransport transport;
  bool destroyed = false;
  // Lets a test see whether, and how often, the server has updated this client.
  int updates = 0;
};

using Server = SimpleTcpServer<EchoClient>;

// The servers are made with port 0, so the port the system chose has to be asked for after Start.
Ref<Socket> ConnectTo(Server& server) {
  Ref<Socket> socket = Socket::Create(AddressFamily::InterNetwork, SocketKind::Stream);
  socket->Connect({IPAddress::Loopback(), server.LocalPort()});
  return socket;
}

TEST(SimpleTcpServer, AnnouncesInAcceptOrderThenUpdatesAndEchoes) {
  testing::NetLogCapture log;
  Server server(IPAddress::Loopback(), 0);
  // Atomic because the accept thread increments it while the test thread polls it. The count also
  // goes into the name, so names follow the order of accepting.
  std::atomic<int> made{0};
  server.onCreateClient = [&](Server&, Ref<Socket> socket) {
    return MakeRef<EchoClient>(std::move(socket), "client" + std::to_string(++made));
  };
  std::vector<std::string> announced;
  server.onClientConnected = [&](const Ref<EchoClient>& client) {
    EXPECT_EQ(client->updates, 0);  // announced before any client update runs
    announced.push_back(client->name());
  };
  server.Start();
  server.Start();  // binds once
  Ref<Socket> first = ConnectTo(server);
  // Waiting here ensures that the first connection becomes client1 before the second one exists.
  ASSERT_TRUE(testing::DrainUntil([&] { return made == 1; }));
  Ref<Socket> second = ConnectTo(server);
  // The accept thread hands a client over before it accepts the next, so a third accept means that the
  // second one is waiting.
  Ref<Socket> third = ConnectTo(server);
  ASSERT_TRUE(testing::DrainUntil([&] { return made == 3; }));
  server.Update();
  // Two and not three: `made` reaches 3 inside the create callback, so the third client may not
  // have been handed over yet.
  ASSERT_GE(announced.size(), 2u);
  EXPECT_EQ(announced[0], "client1");
  EXPECT_EQ(announced[1], "client2");

  const uint8_t ping[3] = {1, 2, 3};
  first->Send(ping);
  uint8_t echoed[3] = {};
  first->setReceiveTimeout(5000);
  // The server works when updated, so the condition itself calls Update until all three echoed
  // bytes have arrived.
  ASSERT_TRUE(testing::DrainUntil([&] {
    server.Update();
    return first->Available() >= 3;
  }));
  EXPECT_EQ(first->Receive(echoed), 3);
  EXPECT_EQ(echoed[2], 3);
  EXPECT_EQ(log.Count("new client connected to 127.0.0.1:"), 3u);
  server.Stop();
  EXPECT_TRUE(server.clients.empty());
  EXPECT_TRUE(log.Has(LogSeverity::Info, "server stoped"));
}

TEST(SimpleTcpServer, RemovesAFailedClientAndStillUpdatesTheNext) {
  testing::NetLogCapture log;
  Server server(IPAddress::Loopback(), 0);
  std::atomic<int> made{0};
  server.onCreateClient = [&](Server&, Ref<Socket> socket) {
    return MakeRef<EchoClient>(std::move(socket), "client" + std::to_string(++made));
  };
  server.Start();
  Ref<Socket> first = ConnectTo(server);
  Ref<Socket> second = ConnectTo(server);
  Ref<Socket> third = ConnectTo(server);
  ASSERT_TRUE(testing::DrainUntil([&] { return made == 3; }));
  server.Update();
  ASSERT_GE(server.clients.size(), 2u);
  // These references keep both clients alive, so the failed one can still be inspected after the
  // server has dropped it.
  const Ref<EchoClient> failing = server.clients[0];
  const Ref<EchoClient> next = server.clients[1];
  failing->channel.error = true;
  // Taken after the first Update, so the later comparison counts the second one alone.
  const int before = next->updates;
  server.Update();
  EXPECT_TRUE(failing->isDestroyed());
  ASSERT_GE(server.clients.size(), 1u);
  EXPECT_EQ(server.clients[0], next);
  // Removing entry 0 moves this client into its place. One more update exactly means that it was
  // neither skipped nor updated twice in that pass.
  EXPECT_EQ(next->updates, before + 1);
  EXPECT_TRUE(log.Has(LogSeverity::Info, "server: remove client: client1"));
  server.Stop();
  // The first Stop has logged already, so the second is judged by the count staying the same.
  const size_t lines = log.Count("server stop");
  server.Stop();  // a stopped server logs nothing
  EXPECT_EQ(log.Count("server stop"), lines);
  server.Start();  // and can start again
  EXPECT_TRUE(server.IsRunning);
}

}  // namespace
}  // namespace quillon
