/*
 * Tests the KCP session, a reliable message protocol over datagrams, at two levels. Some tests
 * feed or capture raw datagrams on a single session to pin the byte layout, result codes and
 * fragment limits. The others run two sessions over a simulated link with its own clock, so loss,
 * delay, minutes of time-outs and a wrapping clock cost no real time. There, side 0's messages
 * arrive in received[1] and the reverse, and the link's log of sent segments shows what happened
 * on the wire. Commands appear as numbers: 81 pushes data, 82 acknowledges, 83 asks for the
 * window.
 */
#include "platform/kcp/Kcp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kcp/SimulatedLink.h"

namespace quillon::kcp::testing {
namespace {

/// The bytes of message `index`: its length and content both follow from the index, so a swapped,
/// truncated or merged message shows.
std::string MessageBytes(uint32_t index, size_t size) {
  std::string bytes(size, '\0');
  // As 131 is odd, two indices less than 256 apart give different first bytes: message 0 starts 0,
  // 7, 14 and message 1 starts 131, 138, 145.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((index * 131 + i * 7) & 0xFF);
  return bytes;
}

size_t MessageSize(std::mt19937& random) {
  // Mostly single-segment messages, some that need many fragments, up to the largest one accepted.
  const int kind = std::uniform_int_distribution<int>(0, 9)(random);
  if (kind < 6) return std::uniform_int_distribution<size_t>(0, 376)(random);
  if (kind < 9) return std::uniform_int_distribution<size_t>(377, 8000)(random);
  return std::uniform_int_distribution<size_t>(8000, 127 * 376)(random);
}

struct CapturedOutput {
  std::vector<std::string> datagrams;
  std::vector<void*> users;
  // Static, so that it can serve as a plain C callback. The session hands back the pointer given
  // at creation, which is how the call finds its object; that object must outlive the session.
  static int Take(const char* data, int length, ikcpcb*, void* user) {
    auto* self = static_cast<CapturedOutput*>(user);
    self->datagrams.emplace_back(data, static_cast<size_t>(length));
    self->users.push_back(user);
    return length;
  }
};

TEST(Kcp, FirstUpdateEmitsASegmentInTheWireLayout) {
  CapturedOutput out;
  ikcpcb* kcp = ikcp_create(0x11223344, &out);
  ikcp_setoutput(kcp, &CapturedOutput::Take);
  ConfigureLikeTheClient(kcp);
  ASSERT_EQ(ikcp_send(kcp, "hi", 2), 0);

  ikcp_setcurrent(kcp, 0x01020304);
  ikcp_flush(kcp);  // never updated yet: nothing is due
  EXPECT_TRUE(out.datagrams.empty());
  ikcp_update(kcp, 0x01020304);
  ASSERT_EQ(out.datagrams.size(), 1u);
  EXPECT_EQ(out.users[0], &out);
  // Numbers are little-endian, so 0x11223344 appears as 44 33 22 11. The length is given because
  // the bytes contain zeros, which would otherwise end the string: 24 of header and 2 of data.
  const std::string expected(
      "\x44\x33\x22\x11"  // conversation id
      "\x51\x00"          // push, last fragment
      "\x80\x00"          // free receive window: 128
      "\x04\x03\x02\x01"  // send time
      "\x00\x00\x00\x00"  // sequence number
      "\x00\x00\x00\x00"  // next expected from the peer
      "\x02\x00\x00\x00"  // data length
      "hi",
      26);
  EXPECT_EQ(out.datagrams[0], expected);

  // Setting the clock alone never emits, even once a resend is due.
  ikcp_setcurrent(kcp, 0x01020304 + 5000);
  EXPECT_EQ(out.datagrams.size(), 1u);
  ikcp_release(kcp);
}

TEST(Kcp, InputReportsEachKindOfBadDatagram) {
  // The declared and actual data lengths are separate so that a header can promise more than
  // follows: 4 declared with 3 present gives the -2 case.
  auto segment = [](uint32_t conv, uint8_t cmd, uint32_t declared, size_t actual) {
    std::string bytes(kHeaderSize + actual, '\0');
    SegmentHeader header;
    header.conv = conv;
    header.cmd = cmd;
    header.wnd = 128;
    header.len = declared;
    EncodeHeader(header, reinterpret_cast<uint8_t*>(bytes.data()));
    return bytes;
  };
  const uint32_t conv = 7;
  const std::string push = segment(conv, 81, 3, 3);
  struct Case {
    const char* name;
    std::string datagram;
    int result;
  };
  const Case cases[] = {
      {"a push", push, 0},
      {"a push and trailing bytes too short for a header", push + std::string(10, 'x'), 0},
      {"shorter than a header", push.substr(0, kHeaderSize - 1), -1},
      {"data running past the end", segment(conv, 81, 4, 3), -2},
      {"an unknown command", segment(conv, 99, 0, 0), -3},
      {"another conversation", segment(conv + 1, 81, 3, 3), -4},
      {"another conversation after a good segment", push + segment(conv + 1, 82, 0, 0), -4},
  };
  for (const Case& c : cases) {
    // A new session for each case keeps data accepted by one from affecting the next.
    ikcpcb* kcp = ikcp_create(conv, nullptr);
    EXPECT_EQ(ikcp_input(kcp, c.datagram.data(), static_cast<long>(c.datagram.size())), c.result) << c.name;
    ikcp_release(kcp);
  }
}

struct LinkCase {
  const char* name;
  LinkFaults faults;
  uint32_t startClock;
};

// Found by the test framework when it prints a parameter; without it a failure would show the raw
// bytes of the struct.
void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class KcpOverABadLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(KcpOverABadLink, DeliversEveryMessageWholeAndInOrderBothWays) {
  const LinkCase& param = GetParam();
  SimulatedLink link(param.faults, param.startClock);
  // The seed drives the message sizes as well as the faults, so a failing case repeats exactly.
  std::mt19937 random(param.faults.seed);
  std::vector<std::string> sent[2];
  for (uint32_t i = 0; i < 120; ++i) {
    const int side = static_cast<int>(i % 2);
    sent[side].push_back(MessageBytes(i, MessageSize(random)));
    const std::string& message = sent[side].back();
    ASSERT_EQ(ikcp_send(link.kcp[side], message.data(), static_cast<int>(message.size())), 0);
    // Stepping after every seventh message mixes new sends with segments, acknowledgements and
    // resends already under way.
    if (i % 7 == 0) link.Step();
  }
  const bool done = link.StepUntil(
      [&] { return link.received[1].size() == sent[0].size() && link.received[0].size() == sent[1].size(); },
      600'000);
  ASSERT_TRUE(done) << "A got " << link.received[0].size() << ", B got " << link.received[1].size();
  for (int side = 0; side < 2; ++side) {
    for (size_t i = 0; i < sent[side].size(); ++i) {
      ASSERT_EQ(link.received[1 - side][i], sent[side][i]) << "message " << i << " from side " << side;
    }
    EXPECT_EQ(ikcp_getstate(link.kcp[side]), 0u);
  }
  // 400 is the full datagram, 376 bytes of data and the 24-byte header, so joined segments must
  // not exceed it either.
  EXPECT_LE(link.largestDatagram, 400u);
}

// The last case starts 1501 ms before the 32-bit clock returns to zero, so the wrap falls in the
// middle of lossy traffic.
INSTANTIATE_TEST_SUITE_P(
    Links, KcpOverABadLink,
    ::testing::Values(LinkCase{"clean", {}, 0},
                      LinkCase{"lossy", {.loss = 0.2, .duplicate = 0.1, .maxDelay = 40, .seed = 11}, 1000},
                      LinkCase{"clockWraps",
                               {.loss = 0.2, .duplicate = 0.1, .maxDelay = 40, .seed = 12},
                               0xFFFFFFFFu - 1500}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST(Kcp, FragmentNumbersThatNeverReachZeroEndTheMessageWithTheQueue) {
  // A hostile peer numbers two fragments 1 and 5: the reader takes both and stops at the queue's end.
  const uint32_t conv = 7;
  std::string datagram;
  for (uint32_t sn = 0; sn < 2; ++sn) {
    // The string is filled with a or b first, then the header overwrites its first 24 bytes,
    // leaving three letters of data.
    std::string bytes(kHeaderSize + 3, 'a' + static_cast<char>(sn));
    SegmentHeader header;
    header.conv = conv;
    header.cmd = 81;
    header.frg = sn == 0 ? 1 : 5;
    header.wnd = 128;
    header.sn = sn;
    header.len = 3;
    EncodeHeader(header, reinterpret_cast<uint8_t*>(bytes.data()));
    datagram += bytes;
  }
  ikcpcb* kcp = ikcp_create(conv, nullptr);
  ASSERT_EQ(ikcp_input(kcp, datagram.data(), static_cast<long>(datagram.size())), 0);
  char buffer[64];
  // Fragment numbers normally count down to 0, which marks the end of a message. Here the end of
  // the queue stops the read, giving 3 + 3 = 6 bytes, and the next read finds nothing.
  EXPECT_EQ(ikcp_recv(kcp, buffer, sizeof(buffer)), 6);
  EXPECT_EQ(std::string(buffer, 6), "aaabbb");
  EXPECT_LT(ikcp_recv(kcp, buffer, sizeof(buffer)), 0);
  ikcp_release(kcp);
}

TEST(Kcp, ClockWrapsWithoutStallingRetransmission) {
  // Every segment in flight when the clock passes 2^32 still gets resent after loss.
  SimulatedLink link({.loss = 0.3, .seed = 5}, 0xFFFFFFFFu - 100);
  const std::string big = MessageBytes(1, 127 * 376);
  ASSERT_EQ(ikcp_send(link.kcp[0], big.data(), static_cast<int>(big.size())), 0);
  ASSERT_TRUE(link.StepUntil([&] { return link.received[1].size() == 1; }, 60'000));
  // The clock began near 4.29 billion, so a small value can only come after the wrap, 101 ms into
  // the run.
  EXPECT_LT(link.now, 100'000u);  // the clock did wrap
  EXPECT_EQ(link.received[1][0], big);
}

TEST(Kcp, RefusesAMessageWithMoreFragmentsThanAReceiveWindowHolds) {
  ikcpcb* kcp = ikcp_create(1, nullptr);
  ConfigureLikeTheClient(kcp);
  // One byte more than fits in 127 segments: passing size - 1 is the largest accepted message, and
  // the full size would need a 128th segment.
  const std::string largest(127 * 376 + 1, 'x');
  EXPECT_EQ(ikcp_send(kcp, largest.data(), static_cast<int>(largest.size()) - 1), 0);
  EXPECT_EQ(ikcp_waitsnd(kcp), 127);
  EXPECT_EQ(ikcp_send(kcp, largest.data(), static_cast<int>(largest.size())), -2);
  EXPECT_EQ(ikcp_send(kcp, largest.data(), -1), -1);
  EXPECT_EQ(ikcp_send(kcp, nullptr, 0), 0);  // an empty message is one empty segment
  // 127 + 1: the two refused calls in between left nothing in the queue.
  EXPECT_EQ(ikcp_waitsnd(kcp), 128);
  ikcp_release(kcp);
}

TEST(Kcp, SenderStopsAtTheWindowsAndProbesUntilTheReaderCatchesUp) {
  SimulatedLink link({}, 0);
  // Side 1 still receives and acknowledges, but its application takes nothing out, so its free
  // window shrinks to zero.
  link.reading[1] = false;
  const int count = 300;
  for (int i = 0; i < count; ++i) {
    const std::string message = MessageBytes(static_cast<uint32_t>(i), 100);
    ASSERT_EQ(ikcp_send(link.kcp[0], message.data(), 100), 0);
  }
  for (int i = 0; i < 2000; ++i) link.Step();  // 20 s with a reader that never reads

  uint32_t highestSent = 0;
  bool askedForWindow = false;
  bool sawShutWindow = false;
  for (const WireSegment& s : link.wire) {
    if (s.from == 0 && s.header.cmd == 81) highestSent = std::max(highestSent, s.header.sn);
    if (s.from == 0 && s.header.cmd == 83) askedForWindow = true;
    if (s.from == 1 && s.header.wnd == 0) sawShutWindow = true;
  }
  // The receiver holds 128 whole segments; the sender has at most 64 more in flight beyond them.
  EXPECT_LT(highestSent, 128u + 64u);
  EXPECT_TRUE(sawShutWindow);
  EXPECT_TRUE(askedForWindow);
  EXPECT_GT(ikcp_waitsnd(link.kcp[0]), 0);

  link.reading[1] = true;
  ASSERT_TRUE(link.StepUntil([&] { return link.received[1].size() == count; }, 10'000));
  for (int i = 0; i < count; ++i) EXPECT_EQ(link.received[1][static_cast<size_t>(i)], MessageBytes(i, 100));
}

TEST(Kcp, LinkIsDeadAfterTwentySendsOfOneSegmentWithGrowingGaps) {
  SimulatedLink link({}, 0);
  // Every datagram from side 0 is lost, so no acknowledgement can come back. The link's log still
  // records the sends, which is what gets counted.
  link.drop = [](int from, const SegmentHeader&) { return from == 0; };
  ASSERT_EQ(ikcp_send(link.kcp[0], "x", 1), 0);
  std::vector<uint32_t> sendTimes;
  // The limit of 30 ends the loop if the session never gives up. The wait is at least 1 ms,
  // because a session with work due now would otherwise leave the clock standing still.
  while (ikcp_getstate(link.kcp[0]) == 0 && sendTimes.size() < 30) {
    // Jump straight to the next moment the session has work, as a caller driven by ikcp_check does.
    link.Step(std::max<uint32_t>(1, ikcp_check(link.kcp[0], link.now) - link.now));
    // The log holds the whole history, so the list is rebuilt on each pass rather than added to.
    sendTimes.clear();
    for (const WireSegment& s : link.wire) {
      if (s.from == 0 && s.header.cmd == 81) sendTimes.push_back(s.time);
    }
  }
  EXPECT_EQ(sendTimes.size(), 20u);
  EXPECT_EQ(ikcp_getstate(link.kcp[0]), 0xFFFFFFFFu);
  // Comparing two gaps takes three send times, hence the start at 2. A gap may not shrink, and it
  // stops growing at 60 s, with 10 ms allowed for the update step.
  for (size_t i = 2; i < sendTimes.size(); ++i) {
    const uint32_t gap = sendTimes[i] - sendTimes[i - 1];
    EXPECT_GE(gap, sendTimes[i - 1] - sendTimes[i - 2]) << "send " << i;
    EXPECT_LE(gap, 60'000u + 10u) << "send " << i;
  }
}

TEST(Kcp, FastResendBeatsTheTimeOut) {
  SimulatedLink link({}, 0);
  bool droppedOnce = false;
  // Loses only the first datagram that starts with segment 0; the flag lets the resend through.
  link.drop = [&](int from, const SegmentHeader& first) {
    if (from != 0 || first.cmd != 81 || first.sn != 0 || droppedOnce) return false;
    droppedOnce = true;
    return true;
  };
  // A step after each message sends them apart, so the seven after the lost one are acknowledged
  // separately and can trigger the resend.
  for (uint32_t i = 0; i < 8; ++i) {
    ASSERT_EQ(ikcp_send(link.kcp[0], "m", 1), 0);
    link.Step();
  }
  ASSERT_TRUE(link.StepUntil([&] { return link.received[1].size() == 8; }, 1000));
  std::vector<uint32_t> firstSegmentSends;
  for (const WireSegment& s : link.wire) {
    if (s.from == 0 && s.header.cmd == 81 && s.header.sn == 0) firstSegmentSends.push_back(s.time);
  }
  ASSERT_EQ(firstSegmentSends.size(), 2u);
  // Five acknowledgements of later segments resend it well before its 200 ms first time-out.
  EXPECT_LT(firstSegmentSends[1] - firstSegmentSends[0], 100u);
}

TEST(Kcp, MinimumRtoSetAfterNoDelayWins) {
  for (bool setMinimum : {true, false}) {
    SimulatedLink link({}, 0);
    // Configuring the session again replaces the link's minimum of 80 ms with 30 ms, so the order
    // of the two settings decides which one holds.
    if (!setMinimum) ikcp_nodelay(link.kcp[0], 1, 10, 5, 1);  // resets the floor to the no-delay default
    for (int i = 0; i < 20; ++i) {
      ASSERT_EQ(ikcp_send(link.kcp[0], "ping", 4), 0);
      link.Step();
    }
    link.Step();
    // A measured round trip shows that the time-out was really computed. On this quick link the
    // result is small, so with the floor at 80 the time-out is exactly 80.
    EXPECT_GT(ikcp_getsrtt(link.kcp[0]), 0);
    if (setMinimum) {
      EXPECT_EQ(ikcp_getminrto(link.kcp[0]), 80);
      EXPECT_EQ(ikcp_getrto(link.kcp[0]), 80);
    } else {
      EXPECT_EQ(ikcp_getminrto(link.kcp[0]), 30);
      EXPECT_LT(ikcp_getrto(link.kcp[0]), 80);
    }
  }
}

}  // namespace
}  // namespace quillon::kcp::testing
