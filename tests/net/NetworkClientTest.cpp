#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <thread>

#include "net/client/TcpSocketClient.h"
#include "net/client/UdpSocketClient.h"
#include "support/Loopback.h"
#include "support/NetLogCapture.h"
#include "support/PythonPeer.h"

namespace quillon {
namespace {

/// A TCP client on the Python game server, on a clock the test steps.
struct Session {
  explicit Session(bool background) {
    NetworkClient::bUseNetBackgroundThread = background;
    client = MakeRef<TcpSocketClient>();
    NetworkClient::bUseNetBackgroundThread = false;
    client->clock = Delegate<int64_t()>::FromCallable([this] {
      if (std::this_thread::get_id() != mainThread) ++loopClockReads;
      return now.load();
    });
    client->onConnectedCallback =
        Delegate<void(bool)>::FromCallable([this](bool ok) { connected = ok ? 1 : -1; });
    client->onErrorCallback = Delegate<void()>::FromCallable([this] { ++errors; });
    client->messageBridge()->onReceiveMessage =
        Delegate<bool(AbstractMessage&)>::FromCallable([this](AbstractMessage& message) {
          received.push_back({message.getHeader(), message.messageType, message.serial});
          return true;
        });
  }
  ~Session() { client->Destroy(); }

  /// Updates and runs the message tasks until `done` holds; false after five seconds.
  bool UpdateUntil(const std::function<bool()>& done) {
    return testing::DrainUntil([&] {
      client->Update();
      return done();
    });
  }
  void ConnectTo(int port) {
    client->Connect("127.0.0.1", port);
    ASSERT_TRUE(UpdateUntil([&] { return connected != 0; }));
    ASSERT_EQ(connected, 1);
  }

  testing::NetLogCapture log;
  testing::PythonPeer server{"game_server.py"};
  std::atomic<int64_t> now{1'700'000'000'000};
  const std::thread::id mainThread = std::this_thread::get_id();
  /// How often the background loop read the clock: each of its passes reads it once it writes.
  std::atomic<int> loopClockReads{0};
  Ref<TcpSocketClient> client;
  int connected = 0;
  int errors = 0;
  std::vector<BodyHeader> received;
};

size_t ThreadCount() {
  const std::filesystem::directory_iterator tasks("/proc/self/task");
  return static_cast<size_t>(std::distance(begin(tasks), end(tasks)));
}

/// The thread count once it holds still: a connect worker or pool job of an earlier test may still be
/// ending when a count is taken. Only for a baseline: a count after a join must not wait for threads.
size_t SettledThreadCount() {
  size_t last = ThreadCount();
  for (int steady = 0, tries = 0; steady < 3 && tries < 300; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const size_t now = ThreadCount();
    steady = now == last ? steady + 1 : 0;
    last = now;
  }
  return last;
}

TEST(NetworkClient, TheBackgroundLoopLivesFromConstructionToDestroy) {
  Session session(true);
  const size_t withLoop = SettledThreadCount();
  {
    NetworkClient::bUseNetBackgroundThread = true;
    const Ref<TcpSocketClient> idle = MakeRef<TcpSocketClient>();
    NetworkClient::bUseNetBackgroundThread = false;
    EXPECT_EQ(SettledThreadCount(), withLoop + 1) << "the loop starts before any connect";
    idle->Destroy();
    EXPECT_EQ(ThreadCount(), withLoop) << "Destroy joins it, though it never had work";
  }
  // The same thread takes up the work at Ready and is joined by Destroy.
  session.ConnectTo(session.server.Port());
  session.client->SendMessage(7, session.client->GenMessageID(), {1, 2, 3}, 3);
  ASSERT_TRUE(session.UpdateUntil([&] { return !session.received.empty(); }));
  EXPECT_TRUE(session.log.Has(LogSeverity::Info, "Background thread["));
  session.client->Destroy();
  EXPECT_TRUE(session.log.Has(LogSeverity::Info, "] finish."));
}

TEST(NetworkClient, KeepAliveGoesOutAtOnceAndItsReplyMovesThePingEstimate) {
  Session session(false);
  session.ConnectTo(session.server.Port());
  EXPECT_EQ(session.client->pingTime, 50);
  session.client->enableKeepAlive = true;
  session.client->Update();  // the first pass after Ready sends the first keep-alive
  const int32_t serial = session.client->keepAliveLastSendCounter;
  EXPECT_EQ(serial, 1);
  session.now += 80;
  ASSERT_TRUE(session.UpdateUntil([&] { return !session.received.empty(); }));
  EXPECT_EQ(session.received[0].kind, 1) << "keep-alive replies reach the message hand-over too";
  EXPECT_EQ(session.received[0].serial, serial);
  EXPECT_EQ(session.client->pingTime, 70) << "(50 + 2 x 80) / 3";
  // The next one waits for the interval; serials go on from the same counter.
  session.now += 9000;
  session.client->Update();
  EXPECT_EQ(session.client->keepAliveLastSendCounter, serial);
  session.now += 1000;
  session.client->Update();
  EXPECT_EQ(session.client->keepAliveLastSendCounter, serial + 1);
  EXPECT_TRUE(session.log.Has(LogSeverity::Info, "[Network] cmdKeepAlive: zone: "));
}

TEST(NetworkClient, AStalledMainThreadDisconnectsFromTheBackgroundLoop) {
  Session session(true);
  session.ConnectTo(session.server.Port());
  session.client->enableKeepAlive = true;
  session.now += 61'000;  // the main thread sleeps; the background loop sees its stamp age
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (session.client->GetConnectState() == ConnectState::Ready &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(session.log.Has(LogSeverity::Warning, "Main thread was suspended for too long time 61s"));
  EXPECT_EQ(session.client->GetConnectState(), ConnectState::None);
  EXPECT_EQ(session.errors, 0) << "the error reaches the scripts only in the next Update";
  session.client->Update();
  EXPECT_EQ(session.errors, 1);
  EXPECT_FALSE(session.client->hasError());
}

TEST(NetworkClient, RefusedConnectReportsFalseAndNoError) {
  Session session(false);
  const int closed = testing::PortOf(testing::Listen());  // the listener is gone at once
  session.client->Connect("127.0.0.1", closed);
  ASSERT_TRUE(session.UpdateUntil([&] { return session.connected != 0; }));
  EXPECT_EQ(session.connected, -1);
  EXPECT_FALSE(session.client->hasError());
  EXPECT_EQ(session.errors, 0);
  EXPECT_EQ(session.client->GetConnectState(), ConnectState::None);
}

TEST(NetworkClient, ReconnectClearsTheOldConnectionAndKeepsTheSerials) {
  Session session(false);
  session.ConnectTo(session.server.Port());
  session.client->SendMessage(7, session.client->GenMessageID(), {1, 2, 3}, 3);
  ASSERT_TRUE(session.UpdateUntil([&] { return !session.received.empty(); }));
  EXPECT_GT(session.client->statistic()->sendMessageCount.load(), 0);
  session.connected = 0;
  session.ConnectTo(session.server.Port());
  EXPECT_TRUE(session.log.Has(LogSeverity::Info, "[Network] Socket closed."));
  EXPECT_EQ(session.client->statistic()->sendMessageCount.load(), 0);
  EXPECT_EQ(session.client->GenMessageID(), 2) << "serials are never reset";
}

// The traffic counters count the frames the transport took: one refused at the send bound, and those
// dropped once that refusal ended the connection, are not sent. Without the background loop nothing is
// written before the next Update, so the bytes waiting are exactly the frames taken.
TEST(NetworkClient, AFrameRefusedAtTheSendBoundIsNotCountedAsSent) {
  Session session(false);
  session.ConnectTo(session.server.Port());
  session.client->setMaxSendBufferSize(10'000);
  const std::vector<uint8_t> small(3000, 1), large(20'000, 2);
  for (int i = 0; i < 3; ++i) session.client->SendMessage(1, i, small, 3000);
  EXPECT_FALSE(session.client->hasError());
  session.client->SendMessage(1, 3, large, 20'000);
  EXPECT_TRUE(session.client->hasError()) << "the refusal ends the connection";
  session.client->SendMessage(1, 4, small, 3000);
  const Ref<NetworkStatistic> statistic = session.client->statistic();
  EXPECT_EQ(statistic->sendMessageCount.load(), 3);
  EXPECT_EQ(statistic->sendMaxMessageSize.load(), 3000 + 12) << "the refused frame is no maximum";
  EXPECT_TRUE(session.log.Has(LogSeverity::Warning, "Send buffer full"));
}

TEST(NetworkClient, SerialsWrapAfter32767AndLateMagicNumbersChangeNothing) {
  testing::NetLogCapture log;
  const Ref<TcpSocketClient> client = MakeRef<TcpSocketClient>();
  for (int i = 1; i <= 32767; ++i) ASSERT_EQ(client->GenMessageID(), i);
  EXPECT_EQ(client->GenMessageID(), 1);
  client->magicNumber = 1234;
  const MessageDumper::Result frame =
      client->messageDumper().Dump(BodyHeader{16, 1, 1}, std::span<const uint8_t>());
  EXPECT_EQ(frame.data[0], 0x24);
  EXPECT_EQ(frame.data[1], 0x5F);
  client->Destroy();
}

// A peer that accepts and never reads: once the system's buffers are full and the peer has taken no byte
// for the connection's time-out, on the client's clock, the connection ends with the error callback.
class StalledPeer : public ::testing::TestWithParam<bool> {};

TEST_P(StalledPeer, EndsTheConnectionAfterTheTimeOut) {
  Session session(GetParam());
  const Ref<Socket> listener = testing::Listen();
  session.ConnectTo(testing::PortOf(listener));
  const Ref<Socket> peer = listener->Accept();
  session.client->connectionTimeout = 5;
  const std::vector<uint8_t> chunk(size_t{1} << 20, 0x41);
  // Far below the bound; the system takes some of it and the rest waits in the send buffer.
  for (int i = 0; i < 24; ++i) session.client->SendMessage(1, i, chunk, static_cast<int32_t>(chunk.size()));
  for (int i = 0; i < 200; ++i) {
    session.client->Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(session.errors, 0) << "a full buffer within the time-out is no failure";
  // Each step of the clock waits until the background loop has seen the last one, so that in either
  // mode the failure is met in the first pass past the time-out.
  const int64_t start = session.now;
  int seen = session.loopClockReads;
  ASSERT_TRUE(session.UpdateUntil([&] {
    if (session.errors > 0) return true;
    if (GetParam()) {
      if (session.loopClockReads == seen) return false;
      seen = session.loopClockReads;
    }
    session.now += 250;
    return false;
  }));
  EXPECT_GE(session.now - start, 5000);
  EXPECT_LE(session.now - start, 5000 + 250 * 3) << "in the first pass past the time-out, in either mode";
  EXPECT_TRUE(session.log.Has(LogSeverity::Warning, "[Network] The peer took no byte for"));
  EXPECT_EQ(session.client->GetConnectState(), ConnectState::None);
}

INSTANTIATE_TEST_SUITE_P(ThreadModes, StalledPeer, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "BackgroundLoop" : "MainThread"; });

/// A loopback peer on its own thread that keeps bytes moving both ways: over TCP it echoes each
/// connection's bytes, one connection after another; over UDP it sends each datagram back twice.
class BusyPeer {
 public:
  explicit BusyPeer(bool udp) : udp_(udp) {
    if (udp) {
      socket_ = Socket::Create(AddressFamily::InterNetwork, SocketKind::Datagram);
      socket_->Bind({IPAddress::Loopback(), 0});
    } else {
      socket_ = testing::Listen();
    }
    thread_ = std::thread([this] { udp_ ? Reflect() : Echo(); });
  }
  ~BusyPeer() {
    stop_ = true;
    socket_->Close(true);
    {
      std::lock_guard lock(mutex_);
      if (connection_) connection_->Close(true);
    }
    thread_.join();
  }
  int Port() const { return testing::PortOf(socket_); }

 private:
  void Echo() {
    std::vector<uint8_t> buffer(256 * 1024);
    while (!stop_) {
      try {
        const Ref<Socket> connection = socket_->Accept();
        {
          std::lock_guard lock(mutex_);
          connection_ = connection;
        }
        for (int32_t got; !stop_ && (got = connection->Receive(buffer)) > 0;) {
          for (int32_t at = 0; at < got;)
            at += connection->Send(std::span(buffer).subspan(static_cast<size_t>(at), got - at));
        }
      } catch (const std::exception&) {
        // the client reset the connection, or the peer is stopping
      }
    }
  }
  void Reflect() {
    socket_->setReceiveTimeout(20);
    std::vector<uint8_t> buffer(2048);
    while (!stop_) {
      try {
        IPEndPoint from;
        const std::optional<int32_t> got = socket_->ReceiveFrom(buffer, from);
        if (!got || *got <= 0) continue;
        for (int copy = 0; copy < 2; ++copy) socket_->SendTo(std::span(buffer).first(*got), from);
      } catch (const std::exception&) {
        // a time-out, a client port that is gone, or the peer is stopping
      }
    }
  }

  const bool udp_;
  Ref<Socket> socket_;
  std::mutex mutex_;
  Ref<Socket> connection_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A script's own Disconnect or Destroy while the bytes of a burst of large frames still move: whatever
// the background pass still under way meets on the socket just closed is no failure of the connection,
// so no error callback and no warning follow, round after round, in either mode, over both transports.
class OwnDisconnect : public ::testing::TestWithParam<std::tuple<bool, bool>> {};

TEST_P(OwnDisconnect, IsNeverFollowedByAnErrorReport) {
  const auto [udp, background] = GetParam();
  testing::NetLogCapture log;
  BusyPeer peer(udp);
  int errors = 0;
  Ref<NetworkClient> client;
  const auto make = [&] {
    NetworkClient::bUseNetBackgroundThread = background;
    client =
        udp ? Ref<NetworkClient>(MakeRef<UdpKcpClient>()) : Ref<NetworkClient>(MakeRef<TcpSocketClient>());
    NetworkClient::bUseNetBackgroundThread = false;
    client->onErrorCallback = Delegate<void()>::FromCallable([&] { ++errors; });
  };
  // A conversation message holds at most some 47 KB; a TCP frame may be as large as the burst wants.
  const std::vector<uint8_t> frame(udp ? 40 * 1024 : 200 * 1024, 0x5A);
  constexpr int kRounds = 300;
  make();
  for (int round = 0; round < kRounds; ++round) {
    client->Connect("127.0.0.1", peer.Port());
    ASSERT_TRUE(testing::DrainUntil([&] {
      client->Update();
      return client->available() || errors > 0;
    })) << "round "
        << round;
    for (int i = 0; i < 20; ++i) client->SendMessage(1, i, frame, static_cast<int32_t>(frame.size()));
    // The peer's bytes arrive: passes read and write while the script disconnects.
    ASSERT_TRUE(testing::DrainUntil([&] {
      client->Update();
      return client->statistic()->receiveDataSize > 0 || errors > 0;
    })) << "round "
        << round;
    if (round % 4 == 3) {
      client->Destroy();
      make();
    } else {
      client->Disconnect();
      client->Update();
    }
    ASSERT_EQ(errors, 0) << "round " << round;
  }
  client->Destroy();
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(log.Texts(engine::LogType::Warning), std::vector<std::string>());
  EXPECT_EQ(log.Texts(engine::LogType::Error), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(TransportsAndThreadModes, OwnDisconnect,
                         ::testing::Combine(::testing::Values(false, true), ::testing::Values(false, true)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "Kcp" : "Tcp") +
                                  (std::get<1>(info.param) ? "BackgroundLoop" : "MainThread");
                         });

}  // namespace
}  // namespace quillon
