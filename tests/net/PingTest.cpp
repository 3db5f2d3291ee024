/*
 * Checks the ping tool and its probes against loopback peers: how many run at once, what they
 * send, and how success, failure and clearing are reported. The last argument of StartPing picks
 * the probe: 1 for ICMP echo, 2 for HTTP, 3 for a socket, while 4 is refused. Outcomes come back
 * through the Results callback, mostly while DrainUntil runs, so a test drains before it reads
 * them. A result of 1000 stands for no success.
 */
#include <gtest/gtest.h>

#include <map>

#include "net/FrameFormat.h"
#include "net/probe/IPPingTool.h"
#include "net/probe/NormalPing.h"
#include "net/probe/SocketPing.h"
#include "net/sockets/IcmpEcho.h"
#include "support/Loopback.h"
#include "support/NetLogCapture.h"
#include "support/PythonPeer.h"

namespace quillon {
namespace {

using testing::DrainUntil;

/// Collects the results of probes by address.
struct Results {
  // The delegate captures `this`, so the Results must outlive the probes that report to it.
  // `order` gets an entry per report, while `times` keeps the latest one for an address.
  Delegate<void(const std::string&, int32_t)> Callback() {
    return Delegate<void(const std::string&, int32_t)>::FromCallable(
        [this](const std::string& address, int32_t ms) {
          order.push_back(address);
          times[address] = ms;
        });
  }
  std::vector<std::string> order;
  std::map<std::string, int32_t> times;
};

TEST(IPPingTool, RunsFourAtOnceAndStartsTheRestInOrder) {
  testing::NetLogCapture log;
  Ref<Socket> listener = testing::Listen();
  const std::string address = "127.0.0.1:" + std::to_string(testing::PortOf(listener));
  Ref<IPPingTool> toolRef = MakeRef<IPPingTool>();
  IPPingTool& tool = *toolRef;
  Results results;
  // All six use the same address, so progress is counted by `order`, whose size grows with each
  // report, and not by `times`.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(tool.StartPing(address, 3.0f, 5, results.Callback(), 3));
  EXPECT_EQ(tool.runningCount(), 4u);
  EXPECT_EQ(tool.pendingCount(), 2u);

  // Each probe sends exactly one keep-alive frame with cmd 28800 and serial 0; the peer answers one at a
  // time, so the waiting probes start one by one as others complete.
  std::vector<Ref<Socket>> accepted;
  for (int answered = 0; answered < 6; ++answered) {
    // Runs 2, 1, 0, 0, 0, 0 over the six rounds: each finished probe lets one waiting probe start
    // until none is left.
    EXPECT_EQ(tool.pendingCount(), static_cast<size_t>(std::max(0, 2 - answered)));
    Ref<Socket> peer = listener->Accept();
    ASSERT_TRUE(DrainUntil(
        [&] { return peer->Available() >= 32; }));  // the frame goes out after the connect callback
    std::array<uint8_t, 64> frame{};
    int32_t got = 0;
    while (got < 32) got += peer->Receive(std::span(frame).subspan(static_cast<size_t>(got)));
    EXPECT_EQ(got, 32);
    NetStreamReader reader(std::span<const uint8_t>(frame).first(static_cast<size_t>(got)));
    EXPECT_EQ(reader.ReadInt16(), kDefaultMagicNumber);
    // The 32 bytes are a 2-byte magic number, a 4-byte length and 26 bytes of body, so the length
    // counts just what follows it.
    EXPECT_EQ(reader.ReadInt32(), 26);
    const BodyHeader header = ReadBodyHeader(reader);
    EXPECT_EQ(header.kind, 1);
    EXPECT_EQ(header.cmd, SocketPing::kProbeCmd);
    EXPECT_EQ(header.serial, 0);
    // A single byte is answer enough for the probe to complete.
    const uint8_t reply = 1;
    peer->Send({&reply, 1});
    // Keeps a reference to the answered connection until the test ends, so it is not released
    // while later probes run.
    accepted.push_back(peer);
    ASSERT_TRUE(DrainUntil([&] { return results.order.size() == static_cast<size_t>(answered + 1); }));
    EXPECT_LE(tool.runningCount(), 4u);
  }
  EXPECT_EQ(tool.runningCount(), 0u);
  EXPECT_LT(results.times[address], 1000);
}

TEST(IPPingTool, ReportsNoAnswerAndRefusesUnknownKinds) {
  testing::NetLogCapture log;
  Ref<IPPingTool> toolRef = MakeRef<IPPingTool>();
  IPPingTool& tool = *toolRef;
  Results results;
  // An unknown kind is refused by the return value and not through the callback.
  EXPECT_FALSE(tool.StartPing("x", 1.0f, 1, results.Callback(), 4));
  // No port: completes at once, before StartPing returns.
  ASSERT_TRUE(tool.StartPing("127.0.0.1", 1.0f, 1, results.Callback(), 3));
  EXPECT_EQ(results.times["127.0.0.1"], 1000);
  // A port that is no number raises to the caller and frees its place.
  tool.maxPingOnce = 1;
  EXPECT_THROW(tool.StartPing("127.0.0.1:http", 1.0f, 1, results.Callback(), 3), FormatError);
  // With one place in total, a place lost to the exception would keep the refused connect below
  // waiting forever.
  EXPECT_EQ(tool.runningCount(), 0u);
  // A refused connect.
  int32_t closedPort;
  {
    // Listening yields a port that was free, and leaving the scope releases it, so a connect there
    // is refused.
    Ref<Socket> listener = testing::Listen();
    closedPort = testing::PortOf(listener);
  }
  const std::string refused = "127.0.0.1:" + std::to_string(closedPort);
  ASSERT_TRUE(tool.StartPing(refused, 1.0f, 1, results.Callback(), 3));
  ASSERT_TRUE(DrainUntil([&] { return results.times.contains(refused); }));
  EXPECT_EQ(results.times[refused], 1000);
}

TEST(IPPingTool, ClearedProbesCompleteSilently) {
  testing::NetLogCapture log;
  testing::PythonPeer peer{"http_peer.py"};
  Ref<IPPingTool> toolRef = MakeRef<IPPingTool>();
  IPPingTool& tool = *toolRef;
  tool.maxPingOnce = 1;
  Results results;
  ASSERT_TRUE(tool.StartPing(peer.Url("/slow/100"), 2.0f, 1, results.Callback(), 2));
  // The slow request has been started and takes the single place when the tool is cleared; its
  // result must not turn up later.
  tool.Clear();
  ASSERT_TRUE(tool.StartPing(peer.Url("/status/200"), 2.0f, 1, results.Callback(), 2));
  ASSERT_TRUE(tool.StartPing(peer.Url("/status/204"), 2.0f, 2, results.Callback(), 2));
  testing::WaitForJobs();
  ASSERT_TRUE(DrainUntil([&] { return results.order.size() == 2; }));
  // Waits and drains once more after both expected results are in, so that a late report of the
  // cleared probe would show up in `order`.
  testing::WaitForJobs();
  testing::DrainMainThread();
  EXPECT_EQ(results.order, (std::vector<std::string>{peer.Url("/status/200"), peer.Url("/status/204")}));
  EXPECT_LT(results.times[peer.Url("/status/200")], 1000);
  EXPECT_EQ(results.times[peer.Url("/status/204")], 1000);  // an answer, but not a success
}

// Without a success the time is 1000, not a division by zero. With three, 20 + 30 + 41 = 91 is
// divided by 3 as integers, giving 30.
TEST(SinglePing, AveragesOnlySuccesses) {
  NormalPing probe;
  EXPECT_EQ(probe.GetPingTime(), 1000);
  probe.successCount = 3;
  probe.totalPingTime = 20 + 30 + 41;
  EXPECT_EQ(probe.GetPingTime(), 30);
}

TEST(NormalPing, EchoesTheLoopbackWhenTheSystemAllows) {
  testing::NetLogCapture log;
  try {
    // Opening the socket is the check itself: where the system forbids ICMP to this user the
    // constructor throws, and the test is skipped instead of failing.
    IcmpEcho echo(AddressFamily::InterNetwork);
  } catch (const std::exception& error) {
    GTEST_SKIP() << "no ICMP socket here: " << error.what();
  }
  Ref<IPPingTool> toolRef = MakeRef<IPPingTool>();
  IPPingTool& tool = *toolRef;
  // The per-step lines are wanted here; with three pings asked for, the last one is step 3.
  tool.verbose = true;
  Results results;
  ASSERT_TRUE(tool.StartPing("127.0.0.1", 1.0f, 3, results.Callback(), 1));
  ASSERT_TRUE(DrainUntil([&] { return !results.order.empty(); }));
  EXPECT_LT(results.times["127.0.0.1"], 1000);
  EXPECT_TRUE(log.Has(LogSeverity::Info, "[ping]step 3: address: 127.0.0.1"));
  EXPECT_TRUE(log.Has(LogSeverity::Info, "status: Success"));
}

}  // namespace
}  // namespace quillon
