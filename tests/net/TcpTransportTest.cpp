#include <gtest/gtest.h>

#include <numeric>
#include <thread>

#include "net/sockets/SocketError.h"
#include "net/transport/TcpTransport.h"
#include "support/Loopback.h"
#include "support/NetLogCapture.h"

namespace quillon {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Pattern(size_t size) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
  return bytes;
}

/// A ready channel whose transport holds our end of a loopback connection.
struct Connected {
  Connected() : transport(channel) {
    auto [ours, theirs] = testing::ConnectedPair();
    peer = theirs;
    transport.Attach(ours);
    channel.connectState = ConnectState::Ready;
  }
  ~Connected() { transport.Close(); }

  TransportChannel channel;
  TcpTransport transport;
  Ref<Socket> peer;
};

TEST(TcpTransport, ReadsAtMostTheCapInOnePass) {
  Connected link;
  const Bytes sent = Pattern(25000);
  ASSERT_EQ(link.peer->Send(sent), 25000);
  std::vector<int32_t> passes;
  for (int i = 0; i < 200 && link.channel.receiveStream.GetOffset() < 25000; ++i) {
    const int32_t before = link.channel.receiveStream.GetOffset();
    link.transport.ReadFromSocket();
    const int32_t read = link.channel.receiveStream.GetOffset() - before;
    if (read > 0) passes.push_back(read);
    if (read < 10240) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(link.channel.receiveStream.GetOffset(), 25000);
  for (const int32_t pass : passes) EXPECT_LE(pass, 2 * 10240);  // a pass stops once the cap is reached
  const auto written = link.channel.receiveStream.Written();
  EXPECT_EQ(Bytes(written.begin(), written.end()), sent);
  EXPECT_EQ(link.channel.Statistic()->receiveDataSize.load(), 25000);
  EXPECT_LE(link.channel.Statistic()->receiveMaxPacketSize.load(), 10240);
  EXPECT_FALSE(link.channel.error);
}

TEST(TcpTransport, FullSocketBufferKeepsTheTailInOrder) {
  testing::NetLogCapture log;
  Connected link;
  const Bytes frame = Pattern(size_t{16} << 20);
  ASSERT_TRUE(link.transport.SendRawData(frame, static_cast<int32_t>(frame.size())));
  Bytes received;
  received.reserve(frame.size());
  Bytes buffer(65536);
  link.peer->SetBlocking(false);
  // The peer reads only after the first write, so the system buffer fills and a write sends nothing.
  link.transport.WriteToSocket();
  EXPECT_GT(link.transport.PendingSendBytes(), 0);
  for (int i = 0; i < 1000000 && received.size() < frame.size(); ++i) {
    link.transport.WriteToSocket();
    ASSERT_FALSE(link.channel.error) << "a full buffer is no failure";
    if (link.peer->Poll(1, Socket::PollMode::Read)) {
      const int32_t got = link.peer->Receive(buffer);
      received.insert(received.end(), buffer.begin(), buffer.begin() + got);
    }
  }
  EXPECT_EQ(received, frame);
  EXPECT_EQ(link.transport.PendingSendBytes(), 0);
  EXPECT_EQ(link.channel.Statistic()->sendDataSize.load(), static_cast<int64_t>(frame.size()));
}

TEST(TcpTransport, WriteToAClosedPeerIsAnErrorNotASignal) {
  testing::NetLogCapture log;
  Connected link;
  link.peer->Close(true);  // the peer resets the connection
  const Bytes frame = Pattern(100);
  for (int i = 0; i < 100 && !link.channel.error; ++i) {
    ASSERT_TRUE(link.transport.SendRawData(frame, 100));
    link.transport.WriteToSocket();
    link.transport.ReadFromSocket();
  }
  EXPECT_TRUE(link.channel.error);
  EXPECT_TRUE(log.Has(LogSeverity::Warning, "SocketError"));
}

TEST(TcpTransport, DropsFramesWhileNotReadyAndChecksLengths) {
  testing::NetLogCapture log;
  TransportChannel channel;
  TcpTransport transport(channel);
  const Bytes frame = Pattern(10);
  EXPECT_FALSE(transport.SendRawData(frame, 10));
  EXPECT_TRUE(log.Has(LogSeverity::Warning, "[SocketClient] Socket doesn't connected."));
  EXPECT_THROW(transport.SendRawData(frame, 11), ArgumentError);
  EXPECT_THROW(transport.SendRawData(frame, -1), ArgumentError);
}

TEST(TcpTransport, CleansPendingBytesAndClosesOnce) {
  testing::NetLogCapture log;
  Connected link;
  ASSERT_TRUE(link.transport.SendRawData(Pattern(10), 10));
  link.transport.CleanData();
  EXPECT_EQ(link.transport.PendingSendBytes(), 0);
  link.transport.CloseSocket();
  EXPECT_TRUE(log.Has(LogSeverity::Info, "[Network] Socket closed."));
  EXPECT_FALSE(link.transport.HasSocket());
}

TEST(TcpTransport, CloseWhileAnotherThreadPollsLeavesTheDescriptorUntilItReturns) {
  auto [ours, theirs] = testing::ConnectedPair();
  std::atomic<bool> returned{false};
  std::thread poller([&, socket = ours] {
    socket->Poll(5000, Socket::PollMode::Read);
    returned = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ours->Close(true);
  poller.join();  // woken by the close rather than after five seconds
  EXPECT_TRUE(returned);
  EXPECT_THROW(ours->Available(), SocketError);
}

}  // namespace
}  // namespace quillon
