/*
 * Checks that the test UDP server keeps one agent per sending address, opens it on the first
 * usable datagram and ends it on disconnect or stop. The Server fixture wires the callbacks into
 * lists and counters, and SendAndUpdate sends a datagram and then updates the server until an
 * expected effect shows. A last test covers the sending loop of the TestKcp component, which needs
 * a running engine but no server.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "net/testserver/SimpleUdpAgent.h"
#include "net/testserver/SimpleUdpServer.h"
#include "net/testserver/TestKcp.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/object/GameObject.h"
#include "support/Loopback.h"
#include "support/NetLogCapture.h"

namespace quillon {
namespace {

/// A window-size segment of conversation `conv`: harmless to any peer of that conversation.
std::array<uint8_t, 24> WindowSegment(uint32_t conv) {
  // The conversation id fills the first four bytes in the machine's own byte order and the command
  // follows at index 4. The rest stays zero, including the data length, so no data is expected
  // after the 24-byte header.
  std::array<uint8_t, 24> segment{};
  std::memcpy(segment.data(), &conv, sizeof conv);
  segment[4] = 84;
  return segment;
}

struct Server {
  // The members are ready before this body runs, so the callbacks can use `connected` and
  // `disconnected` at once. They capture `this`, which ties them to this fixture's lifetime.
  Server() {
    server->onCreateClient = [](const Ref<SimpleUdpServer>& owner, const std::string& key,
                                const IPEndPoint& remote) {
      return MakeRef<SimpleUdpAgent>(owner, key, remote);
    };
    server->onClientConnected = [this](const Ref<SimpleUdpAgent>& agent) { connected.push_back(agent->ip); };
    server->onClientDisconnected = [this](const Ref<SimpleUdpAgent>&) { ++disconnected; };
    server->Start();
  }
  /// Sends from `from` and updates the server until `done` holds.
  bool SendAndUpdate(const Ref<Socket>& from, std::span<const uint8_t> bytes,
                     const std::function<bool()>& done) {
    // Sent once and not repeated; the loop below just gives the server further updates to pick it
    // up. The result is false if `done` did not hold in time.
    from->SendTo(bytes, {IPAddress::Loopback(), server->LocalPort()});
    return testing::DrainUntil([&] {
      server->Update();
      return done();
    });
  }

  // Declared before the server, so it captures lines from the server's construction on and is
  // destroyed after it.
  testing::NetLogCapture log;
  Ref<SimpleUdpServer> server = MakeRef<SimpleUdpServer>(0);
  std::vector<std::string> connected;
  int disconnected = 0;
};

// Binding explicitly gives the sender its port before it sends, and that address is what the
// server tells senders apart by.
Ref<Socket> Sender() {
  Ref<Socket> socket = Socket::Create(AddressFamily::InterNetwork, SocketKind::Datagram);
  socket->Bind({IPAddress::Loopback(), 0});
  return socket;
}

TEST(SimpleUdpServer, OneAgentPerSenderOpenedByItsFirstDatagram) {
  Server s;
  const int32_t port = s.server->LocalPort();
  s.server->Start();
  EXPECT_EQ(s.server->LocalPort(), port) << "binds once";
  const Ref<Socket> a = Sender();
  const Ref<Socket> b = Sender();
  // Three bytes cannot hold a four-byte conversation id.
  const std::array<uint8_t, 3> tooShort{1, 2, 3};
  // Goes out ahead of the usable datagram from the same socket, so the first agent to appear shows
  // whether the short one was passed over.
  a->SendTo(tooShort, {IPAddress::Loopback(), port});
  const auto first = WindowSegment(77);
  ASSERT_TRUE(s.SendAndUpdate(a, first, [&] { return s.connected.size() == 1; }));
  EXPECT_EQ(s.connected[0], "127.0.0.1:" + std::to_string(a->LocalEndPoint()->port))
      << "a datagram too short for a conversation id makes no agent";
  EXPECT_TRUE(s.log.Has(LogSeverity::Info, "agen peer connected: 77"));
  // One agent exists so far, so the first entry must be the one for `a`.
  const Ref<SimpleUdpAgent> agentA = s.server->clients.begin()->second;
  EXPECT_EQ(agentA->GetConnectState(), ConnectState::Ready);
  // The same sender with another conversation reaches the same agent, whose peer refuses it.
  const auto other = WindowSegment(78);
  ASSERT_TRUE(s.SendAndUpdate(a, other, [&] { return s.log.Has(LogSeverity::Error, "kcp(-4)"); }));
  // A foreign conversation is an error in the log but does not end the link.
  EXPECT_TRUE(agentA->available());
  const auto fromB = WindowSegment(90);
  ASSERT_TRUE(s.SendAndUpdate(b, fromB, [&] { return s.connected.size() == 2; }));
  // Three usable datagrams with three conversation ids came from two senders, and two agents are
  // the result.
  EXPECT_EQ(s.server->clients.size(), 2u);
  // Stopping ends every agent without announcing it.
  s.server->Stop();
  EXPECT_TRUE(s.server->clients.empty());
  EXPECT_TRUE(agentA->isDestroyed());
  EXPECT_EQ(s.disconnected, 0);
  // A stopped server has no port any more and reports 0.
  EXPECT_EQ(s.server->LocalPort(), 0);
}

TEST(SimpleUdpServer, AnAgentThatDisconnectsIsAnnouncedOnceAndTheUpdateGoesOn) {
  Server s;
  const Ref<Socket> a = Sender();
  const Ref<Socket> b = Sender();
  ASSERT_TRUE(s.SendAndUpdate(a, WindowSegment(1), [&] { return s.connected.size() == 1; }));
  ASSERT_TRUE(s.SendAndUpdate(b, WindowSegment(2), [&] { return s.connected.size() == 2; }));
  // Which sender this entry belongs to does not matter, as the checks below hold for either.
  const Ref<SimpleUdpAgent> first = s.server->clients.begin()->second;
  first->Disconnect();
  // Read without an update in between, so the announcement and the removal happen inside
  // Disconnect itself.
  EXPECT_EQ(s.disconnected, 1);
  EXPECT_TRUE(first->isDestroyed());
  EXPECT_EQ(s.server->clients.size(), 1u);
  // An update after the removal must neither fail on the missing agent nor announce it again.
  s.server->Update();
  EXPECT_EQ(s.disconnected, 1);
  s.server->Stop();
}

TEST(TestKcp, TestSendCountsItsIndexRoundAndLogsTheFirst) {
  testing::NetLogCapture log;
  // Created before the object and its component, so it is also destroyed after them.
  engine::EngineLoop engine;
  const Ref<engine::GameObject> object = engine::GameObject::Create("kcp");
  const Ref<TestKcp> test = object->AddComponent<TestKcp>();
  test->sendCount = 3;
  test->sendIndex = 254;
  // Three messages from 254 on use the indexes 254, 255 and 0, which leaves 1 as the next: the
  // index wraps at 256. The log names the first index used.
  test->OnTestSend();
  EXPECT_TRUE(log.Has(LogSeverity::Info, "send message: 254"));
  EXPECT_EQ(test->sendIndex, 1);
}

}  // namespace
}  // namespace quillon
