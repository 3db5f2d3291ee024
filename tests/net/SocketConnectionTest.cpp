/*
 * Checks SocketConnection from connect to the one-time handover of the socket, covering both
 * address families, blocking and non-blocking mode, refusal, failed lookup, timeout and
 * destruction. StartConnect sets the options and the callback before it connects, since connecting
 * may be tried once per object. The callback fills an Outcome while the test drains, and only then
 * is getResult asked for the socket. After destroy, tests wait for the jobs and drain again to
 * show that nothing is delivered late.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "net/transport/SocketConnection.h"
#include "support/Loopback.h"
#include "support/NetLogCapture.h"

namespace quillon {
namespace {

using testing::DrainUntil;
using testing::Listen;
using testing::PortOf;

// An empty optional means that the callback has not run, which the destroy tests must tell apart
// from a reported failure.
struct Outcome {
  std::optional<bool> result;
};

// The callback writes through a reference, so `outcome` has to live as long as a result may still
// arrive. `timeout` is in seconds.
Ref<SocketConnection> StartConnect(const std::string& host, int32_t port, Outcome& outcome,
                                   bool nonBlocking = true, int32_t timeout = 20) {
  auto connection = MakeRef<SocketConnection>();
  connection->nonBlocking = nonBlocking;
  connection->timeout = timeout;
  connection->onConnectedCallback =
      Delegate<void(bool)>::FromCallable([&outcome](bool ok) { outcome.result = ok; });
  connection->connect(host, port);
  return connection;
}

TEST(SocketConnection, ConnectsToLiteralsOfBothFamiliesInEitherMode) {
  testing::NetLogCapture log;
  for (const auto family : {AddressFamily::InterNetwork, AddressFamily::InterNetworkV6}) {
    for (const bool nonBlocking : {true, false}) {
      Ref<Socket> listener = Listen(family);
      const std::string host = family == AddressFamily::InterNetwork ? "127.0.0.1" : "::1";
      Outcome outcome;
      auto connection = StartConnect(host, PortOf(listener), outcome, nonBlocking);
      ASSERT_TRUE(DrainUntil([&] { return outcome.result.has_value(); }));
      EXPECT_TRUE(*outcome.result);
      Ref<Socket> socket = connection->getResult();
      ASSERT_TRUE(socket);
      EXPECT_FALSE(connection->getResult());  // handed over once
      EXPECT_EQ(connection->remoteAddress().ToString(), host);
      Ref<Socket> accepted = listener->Accept();
      const uint8_t byte = 7;
      // The socket may come out of a non-blocking connect, so the mode is set before the plain
      // send.
      socket->SetBlocking(true);
      EXPECT_EQ(socket->Send({&byte, 1}), 1);
      uint8_t got = 0;
      EXPECT_EQ(accepted->Receive({&got, 1}), 1);
      EXPECT_EQ(got, 7);
    }
  }
  EXPECT_FALSE(log.Has(LogSeverity::Info, "DNS host address [1]"));  // a literal is its only address
}

TEST(SocketConnection, RefusedConnectFailsWithTheSocketError) {
  testing::NetLogCapture log;
  int32_t closedPort;
  {
    // Takes a port that was free and closes it again, so connecting to it is refused at once.
    Ref<Socket> listener = Listen();
    closedPort = PortOf(listener);
    listener->Close();
  }
  Outcome nonBlocking;
  auto first = StartConnect("127.0.0.1", closedPort, nonBlocking, true);
  Outcome blocking;
  auto second = StartConnect("127.0.0.1", closedPort, blocking, false);
  // Both attempts run side by side, and the wait ends when both have reported.
  ASSERT_TRUE(DrainUntil([&] { return nonBlocking.result && blocking.result; }));
  EXPECT_FALSE(*nonBlocking.result);
  EXPECT_FALSE(*blocking.result);
  EXPECT_FALSE(first->getResult());
  EXPECT_TRUE(log.Has(LogSeverity::Warning, "[Connection] This Socket has an error."));
  // 111 is ECONNREFUSED on Linux.
  EXPECT_TRUE(log.Has(LogSeverity::Warning, "[Connection] socket connect, Socket Connect Error: Code = 111"));
}

TEST(SocketConnection, UnknownHostFailsAfterTheLookup) {
  testing::NetLogCapture log;
  Outcome outcome;
  // The top-level domain .invalid is reserved and never resolves, so the attempt ends at the
  // lookup.
  auto connection = StartConnect("no-such-host.invalid", 80, outcome);
  ASSERT_TRUE(DrainUntil([&] { return outcome.result.has_value(); }));
  EXPECT_FALSE(*outcome.result);
  EXPECT_TRUE(log.Has(LogSeverity::Warning, "[Connection] DNS get host address, Socket Connect Error"));
}

TEST(SocketConnection, SecondConnectIsRefusedAndDestroyDeliversNothing) {
  testing::NetLogCapture log;
  Ref<Socket> listener = Listen();
  Outcome outcome;
  auto connection = StartConnect("127.0.0.1", PortOf(listener), outcome);
  // The second call must leave the first attempt alone, which the unchanged remote port shows.
  connection->connect("127.0.0.1", 1);
  EXPECT_TRUE(log.Has(LogSeverity::Error, "[Connection] Has been started!"));
  EXPECT_EQ(connection->remotePort(), PortOf(listener));
  connection->destroy();
  // Background work finishes first and whatever it posted is then drained, so a callback that
  // slipped past destroy would have run before the checks.
  testing::WaitForJobs();
  testing::DrainMainThread();
  EXPECT_FALSE(outcome.result.has_value());
  EXPECT_FALSE(connection->getResult());
  EXPECT_TRUE(log.Has(LogSeverity::Info, "[Connection] destroyed"));
}

/// A listener whose queue is full: further connects get no answer.
struct SilentListener {
  // On Linux a backlog of 1 admits two finished connections, which is why two fillers are enough.
  // Nobody accepts them, so the kernel leaves later connects unanswered.
  SilentListener() : listener(Listen(AddressFamily::InterNetwork, 1)) {
    for (auto& filler : fillers) {
      filler = Socket::Create(AddressFamily::InterNetwork, SocketKind::Stream);
      filler->StartConnect({IPAddress::Loopback(), PortOf(listener)});
    }
  }
  Ref<Socket> listener;
  // Kept as members so the connections stay open and go on filling the queue.
  std::array<Ref<Socket>, 2> fillers;
};

TEST(SocketConnection, UnansweredConnectTimesOutAfterTheGrowingPolls) {
  testing::NetLogCapture log;
  SilentListener silent;
  Outcome outcome;
  auto connection = StartConnect("127.0.0.1", PortOf(silent.listener), outcome, true, 1);
  ASSERT_TRUE(DrainUntil([&] { return outcome.result.has_value(); }));
  EXPECT_FALSE(*outcome.result);
  // Waits of 10, 20, 40, 80, 160 and 320 ms, each counted twice: 1260 reaches the one second.
  EXPECT_TRUE(log.Has(LogSeverity::Warning, "[Connection] timeout: 1260"));
  // The line gives the time counted so far and the next wait: 10 + 20 + 40 + 80 + 160 = 310,
  // doubled to 620, is still under 1000, so 320 more follows. Because of the doubling, the real
  // wait is about 630 ms.
  EXPECT_TRUE(log.Has(LogSeverity::Info, "connection 620, 320"));
}

TEST(SocketConnection, DestroyDuringAConnectClosesItsSocket) {
  testing::NetLogCapture log;
  SilentListener silent;
  Outcome outcome;
  auto connection = StartConnect("127.0.0.1", PortOf(silent.listener), outcome);
  // Counted 60 after the waits of 10 and 20, with 40 next, shows that the connect is in the middle
  // of its polls when it is destroyed.
  ASSERT_TRUE(DrainUntil([&] { return log.Has(LogSeverity::Info, "connection 60, 40"); }));
  connection->destroy();
  testing::WaitForJobs();  // the poll wakes on the close rather than running out its 20 seconds
  testing::DrainMainThread();
  EXPECT_FALSE(outcome.result.has_value());
  // A destroyed attempt does not count as finished, neither as a success nor as a failure.
  EXPECT_FALSE(connection->finished());
  EXPECT_FALSE(connection->getResult());
  EXPECT_FALSE(log.Has(LogSeverity::Warning, "Socket Connect Error"))
      << "the close is the destroy's, no fault";
}

}  // namespace
}  // namespace quillon
