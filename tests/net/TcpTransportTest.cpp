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

constexpr int64_t kNoStall = int64_t{1} << 40;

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

/// Waits until our end of the link holds `count` bytes from the peer; false when they never all come.
bool Holds(Connected& link, int32_t count) {
  for (int i = 0; i < 5000; ++i) {
    if (link.transport.CurrentSocket()->Available() >= count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// One pass takes what waits up to its bound and leaves the rest in the socket for the next passes, with
// the bound given and with the default one.
TEST(TcpTransport, APassReadsAtMostItsBoundAndTheRestWaitsInOrder) {
  struct Case {
    int32_t bound;  // 0: the default
    int32_t sent;
    std::vector<int32_t> afterEachPass;
  };
  for (const Case& test :
       {Case{10240, 25000, {10240, 20480, 25000, 25000}}, Case{0, 80000, {65536, 80000, 80000}}}) {
    SCOPED_TRACE(test.bound);
    Connected link;
    if (test.bound > 0) link.channel.maxReadBytesPerPass = test.bound;
    const Bytes sent = Pattern(static_cast<size_t>(test.sent));
    ASSERT_EQ(link.peer->Send(sent), test.sent);
    ASSERT_TRUE(Holds(link, test.sent));
    for (const int32_t after : test.afterEachPass) {
      link.transport.ReadFromSocket();
      EXPECT_EQ(link.channel.receiveStream.GetOffset(), after);
    }
    const auto written = link.channel.receiveStream.Written();
    EXPECT_EQ(Bytes(written.begin(), written.end()), sent);
    EXPECT_EQ(link.channel.Statistic()->receiveDataSize.load(), test.sent);
    EXPECT_EQ(link.channel.Statistic()->receivePacketCount.load(),
              static_cast<int32_t>(test.afterEachPass.size()) - 1);
    EXPECT_FALSE(link.channel.error);
  }
}

TEST(TcpTransport, AnOrderlyCloseIsSilenceNotAnError) {
  Connected link;
  link.transport.ReadFromSocket();  // nothing waits: the pass neither blocks nor fails
  link.peer->Shutdown();
  for (int i = 0; i < 100 && !link.transport.PeerClosed(); ++i) {
    link.transport.ReadFromSocket();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(link.transport.PeerClosed());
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
  link.transport.WriteToSocket(0, kNoStall);
  EXPECT_GT(link.transport.PendingSendBytes(), 0);
  for (int i = 0; i < 1000000 && received.size() < frame.size(); ++i) {
    link.transport.WriteToSocket(0, kNoStall);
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
    link.transport.WriteToSocket(0, kNoStall);
    link.transport.ReadFromSocket();
  }
  EXPECT_TRUE(link.channel.error);
  EXPECT_TRUE(log.Has(LogSeverity::Warning, "SocketError"));
}

// A peer that takes nothing: the bytes waiting are bounded, and a peer that takes no byte for the time-out
// ends the connection; one that reads a little starts the time-out again.
TEST(TcpTransport, APeerThatStopsReadingIsBoundedAndTimedOut) {
  testing::NetLogCapture log;
  Connected link;
  link.channel.maxSendBufferSize = 8 << 20;
  const Bytes frame = Pattern(size_t{1} << 20);
  const auto length = static_cast<int32_t>(frame.size());
  const int64_t start = 1000;
  // Fill the system's buffers until 6 MB wait in ours.
  for (int i = 0; i < 10000 && link.transport.PendingSendBytes() < (6 << 20); ++i) {
    ASSERT_TRUE(link.transport.SendRawData(frame, length));
    link.transport.WriteToSocket(start, 20000);
    ASSERT_FALSE(link.channel.error) << "a full buffer is no failure within the time-out";
  }
  ASSERT_GE(link.transport.PendingSendBytes(), 6 << 20);
  // Past the bound: the frame is refused, the connection is in error, and what waits is kept.
  bool refused = false;
  for (int i = 0; i < 4 && !refused; ++i) refused = !link.transport.SendRawData(frame, length);
  EXPECT_TRUE(refused);
  EXPECT_TRUE(link.channel.error);
  EXPECT_TRUE(log.Has(LogSeverity::Warning, "[Network] Send buffer full"));
  EXPECT_LE(link.transport.PendingSendBytes(), 8 << 20);
  EXPECT_GE(link.transport.PendingSendBytes(), 7 << 20);
  link.channel.error = false;
  // The time-out runs from the first write that sent nothing.
  link.transport.WriteToSocket(start, 20000);
  link.transport.WriteToSocket(start + 19999, 20000);
  EXPECT_FALSE(link.channel.error);
  // The peer takes a little: the time-out starts again from the next write that sends nothing.
  Bytes buffer(65536);
  link.peer->SetBlocking(false);
  const int32_t before = link.transport.PendingSendBytes();
  int64_t now = start + 19999;
  for (int i = 0; i < 2000 && link.transport.PendingSendBytes() == before; ++i) {
    if (link.peer->Poll(1, Socket::PollMode::Read)) link.peer->Receive(buffer);
    link.transport.WriteToSocket(now, 20000);
  }
  ASSERT_LT(link.transport.PendingSendBytes(), before);
  EXPECT_FALSE(link.channel.error);
  for (int i = 0; i < 1000 && link.transport.PendingSendBytes() > 0; ++i) {
    const int32_t waiting = link.transport.PendingSendBytes();
    link.transport.WriteToSocket(now, 20000);
    if (link.transport.PendingSendBytes() == waiting) break;  // the write that sent nothing
  }
  link.transport.WriteToSocket(now + 19999, 20000);
  EXPECT_FALSE(link.channel.error) << "the peer took bytes, so the time-out started again";
  link.transport.WriteToSocket(now + 20000, 20000);
  EXPECT_TRUE(link.channel.error);
  EXPECT_TRUE(log.Has(LogSeverity::Warning, "[Network] The peer took no byte for 20000 ms"));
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
