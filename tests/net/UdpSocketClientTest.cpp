/*
 * Runs a KCP client against a hand-built server over loopback datagrams. UpdateUntil is the pump:
 * each round updates the client, then lets ServeOnce pass waiting datagrams to serverPeer, whose
 * callbacks send replies through the same socket or queue frames to echo. The client's callbacks
 * record outcomes in connected, errors and received, which the tests wait on or check. Connect has
 * to come before messages are sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/PeerKcp.h"
#include "net/client/UdpSocketClient.h"
#include "net/sockets/Socket.h"
#include "support/Loopback.h"
#include "support/NetLogCapture.h"

namespace quillon {
namespace {

/// A KCP client on a bare datagram socket that plays the server: it learns the conversation from the
/// first datagram and echoes every message back.
struct UdpSession {
  UdpSession() {
    // Port 0 lets the system pick a free port, which Connect reads back with PortOf.
    server->Bind({IPAddress::Loopback(), 0});
    server->SetBlocking(false);
    // Three states: 0 until the callback runs, then 1 or -1, so Connect stops waiting on a failure
    // too and can tell it from success.
    client->onConnectedCallback =
        Delegate<void(bool)>::FromCallable([this](bool ok) { connected = ok ? 1 : -1; });
    client->onErrorCallback = Delegate<void()>::FromCallable([this] { ++errors; });
    client->messageBridge()->onReceiveMessage =
        Delegate<bool(AbstractMessage&)>::FromCallable([this](AbstractMessage& message) {
          received.push_back(message.messageType);
          return true;
        });
    serverPeer->onSendData = Delegate<void(std::span<const uint8_t>)>::FromCallable(
        [this](std::span<const uint8_t> bytes) { server->SendTo(bytes, clientEnd); });
    // The span owns nothing, so the frame is copied; ServeOnce sends it back after update has
    // returned.
    serverPeer->onReceiveData = Delegate<void(std::span<const uint8_t>)>::FromCallable(
        [this](std::span<const uint8_t> frame) { echoes.emplace_back(frame.begin(), frame.end()); });
  }
  // The callbacks write to members declared after client, which are destroyed before it, so the
  // client is shut down while they still exist.
  ~UdpSession() { client->Destroy(); }

  void Connect() {
    client->Connect("127.0.0.1", testing::PortOf(server));
    ASSERT_TRUE(UpdateUntil([&] { return connected != 0; }));
    ASSERT_EQ(connected, 1);
  }

  /// Runs both ends until `done` holds; false after five seconds.
  bool UpdateUntil(const std::function<bool()>& done) {
    // The pumping sits inside the predicate, so DrainUntil runs main-thread work between rounds.
    return testing::DrainUntil([&] {
      client->Update();
      ServeOnce();
      return done();
    });
  }

  /// Takes the waiting datagrams, answers the echoes, and lets the server's conversation advance.
  void ServeOnce() {
    std::vector<uint8_t> buffer(2048);
    // An empty datagram still yields a value, so only a socket with nothing waiting ends the loop.
    for (std::optional<int32_t> got; (got = server->ReceiveFrom(buffer, clientEnd));) {
      if (!serverPeer->connected())
        serverPeer->connect(static_cast<uint32_t>(buffer[0] | buffer[1] << 8 | buffer[2] << 16 |
                                                  static_cast<uint32_t>(buffer[3]) << 24));
      serverPeer->onReadFromNetwork(buffer, *got);
    }
    serverPeer->updateTime();
    serverPeer->update();
    for (std::vector<uint8_t>& frame : echoes) {
      // Goes straight to the socket, past serverPeer, so the client meets a zero-length datagram
      // ahead of the echo.
      if (sendEmptyFirst) server->SendTo({}, clientEnd);
      serverPeer->sendMessage(frame, static_cast<int32_t>(frame.size()));
    }
    echoes.clear();
  }

  // Declared first and so destroyed last, which keeps the capture in place while the client and
  // server are torn down.
  testing::NetLogCapture log;
  Ref<Socket> server = Socket::Create(AddressFamily::InterNetwork, SocketKind::Datagram);
  IPEndPoint clientEnd;
  Ref<PeerKcp> serverPeer = MakeRef<PeerKcp>();
  std::vector<std::vector<uint8_t>> echoes;
  bool sendEmptyFirst = false;
  Ref<UdpKcpClient> client = MakeRef<UdpKcpClient>();
  int connected = 0;
  int errors = 0;
  std::vector<int16_t> received;
};

TEST(UdpSocketClient, AnEmptyDatagramHoldsUpNoneOfThoseAfterIt) {
  UdpSession session;
  session.Connect();
  session.sendEmptyFirst = true;
  for (int16_t cmd = 1; cmd <= 3; ++cmd) session.client->SendMessage(cmd, cmd, {1, 2, 3}, 3);
  ASSERT_TRUE(session.UpdateUntil([&] { return session.received.size() == 3; }));
  EXPECT_EQ(session.received, (std::vector<int16_t>{1, 2, 3}));
  EXPECT_EQ(session.errors, 0);
  EXPECT_TRUE(session.client->available());
}

TEST(UdpSocketClient, AFrameTheConversationRefusesEndsTheConnectionWithAReport) {
  UdpSession session;
  session.Connect();
  // 376 data bytes a segment: this frame needs more fragments than a receive window holds.
  session.client->SendMessage(5, 1, std::vector<uint8_t>(128 * 376), 128 * 376);
  // The refusal shows in this update as the log line and hasError; the callback count and the
  // state are checked only after the next one.
  session.client->Update();
  EXPECT_TRUE(session.log.Has(LogSeverity::Error, "is too large for the conversation"));
  EXPECT_TRUE(session.client->hasError()) << "a reliable channel must not lose a frame silently";
  session.client->Update();
  EXPECT_EQ(session.errors, 1);
  EXPECT_EQ(session.client->GetConnectState(), ConnectState::None);
}

}  // namespace
}  // namespace quillon
