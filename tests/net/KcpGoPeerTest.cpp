/*
 * Sends 120 numbered messages through a lossy UDP relay to an echo peer written in Go and checks
 * that each comes back whole and in its turn, first on a single thread and then with the
 * background loop. The client connects to the relay, which is given the echo process's port.
 * Callbacks put the connect result and the received messages into locals, which fill while the
 * test keeps calling Update and draining the main thread's tasks.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "net/client/UdpSocketClient.h"
#include "support/GoKcpPeer.h"
#include "support/Loopback.h"
#include "support/MainThread.h"
#include "support/NetLogCapture.h"
#include "support/PythonPeer.h"

namespace quillon {
namespace {

/// Message i: cmd i, and a payload whose length and bytes both follow from i, so a message cut short,
/// merged with another or delivered out of turn cannot pass for the right one.
std::vector<uint8_t> PayloadOf(int32_t i) {
  // The remainder is taken before the 1 is added, so lengths run from 1 to 2400 and no payload is
  // empty: i = 1 gives 38 bytes, i = 65 gives 1 + 2405 % 2400 = 6.
  std::vector<uint8_t> payload(static_cast<size_t>(1 + i * 37 % 2400));
  for (size_t at = 0; at < payload.size(); ++at) payload[at] = static_cast<uint8_t>(i * 31 + at);
  return payload;
}

TEST(KcpGoPeer, MessagesCrossALossyRelayToTheGoPeerAndBackCompleteAndInOrder) {
  const std::string& program = testing::GoKcpPeerProgram();
  if (program.empty()) GTEST_SKIP() << "Go or its KCP package is not installed";
  for (const bool background : {false, true}) {
    SCOPED_TRACE(background ? "background loop" : "single thread");
    testing::NetLogCapture log;
    testing::PeerProcess echo({program, "echo"});
    // 20 % loss each way, 10 % duplicated, 10 % held behind the next datagram.
    testing::PythonPeer relay("lossy_relay.py", {std::to_string(echo.Port()), "0.2", "0.1", "0.1", "11"});
    // The mode is taken from this static flag at construction, so it is set just before and
    // cleared right after, which keeps it from leaking into clients made later.
    NetworkClient::bUseNetBackgroundThread = background;
    const Ref<UdpKcpClient> client = MakeRef<UdpKcpClient>();
    NetworkClient::bUseNetBackgroundThread = false;
    int connected = 0;
    std::vector<std::pair<int16_t, std::vector<uint8_t>>> received;
    client->onConnectedCallback =
        Delegate<void(bool)>::FromCallable([&](bool ok) { connected = ok ? 1 : -1; });
    client->messageBridge()->onReceiveMessage =
        Delegate<bool(AbstractMessage&)>::FromCallable([&](AbstractMessage& message) {
          // The span only views the message's bytes, so they are copied for the comparison after
          // the loop.
          const std::span<const uint8_t> bytes = message.getProtobuf().bytes();
          received.emplace_back(message.messageType, std::vector<uint8_t>(bytes.begin(), bytes.end()));
          return true;
        });

    constexpr int32_t kCount = 120;
    client->Connect("127.0.0.1", relay.Port());
    ASSERT_TRUE(testing::DrainUntil([&] {
      client->Update();
      return connected != 0;
    }));
    ASSERT_EQ(connected, 1);
    for (int32_t i = 1; i <= kCount; ++i) {
      std::vector<uint8_t> payload = PayloadOf(i);
      // Taken before the call, since the payload is moved from there and arguments have no fixed
      // order of evaluation.
      const auto length = static_cast<int32_t>(payload.size());
      client->SendMessage(i, i, std::move(payload), length);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // A lost connection ends the wait early instead of using up the 30 seconds.
    while (received.size() < kCount && client->available() && std::chrono::steady_clock::now() < deadline) {
      client->Update();
      testing::DrainMainThread();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(received.size(), size_t{kCount}) << "available: " << client->available();
    for (int32_t i = 1; i <= kCount; ++i) {
      ASSERT_EQ(received[i - 1].first, i) << "out of order";
      ASSERT_EQ(received[i - 1].second, PayloadOf(i)) << "message " << i;
    }
    client->Destroy();
  }
}

}  // namespace
}  // namespace quillon
