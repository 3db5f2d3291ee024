/*
 * Drives PeerKcp through a hand-stepped clock and checks connecting, message delivery, error
 * reports and closing. RecordedPeer hooks a peer's callbacks into lists, and PeerPair joins two
 * such peers by moving the datagrams one has recorded into the other. A message moves when update
 * has turned it into datagrams and these are then carried across, so the tests alternate stepping
 * the clock, carrying and updating until it appears. The last test replaces the in-memory carrying
 * with two real UDP sockets but keeps the stepped clock.
 */
#include "net/PeerKcp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Error.h"
#include "platform/kcp/Segment.h"

namespace quillon {
namespace {

using Bytes = std::vector<uint8_t>;

/// A clock the test steps by hand, shared by the peers made from it.
struct SteppedClock {
  // Held by shared pointer so that copies of this struct and the delegates made from it all read
  // the same number.
  std::shared_ptr<int64_t> ms = std::make_shared<int64_t>(1'000'000);
  std::shared_ptr<int64_t> seconds = std::make_shared<int64_t>(63'900'000'000);
  // The delegates capture the pointers, not the values, so a step taken after a peer was made
  // still reaches that peer.
  PeerKcp::Clocks Clocks() const {
    auto msNow = ms;
    auto secondsNow = seconds;
    return {Delegate<int64_t()>::FromCallable([msNow] { return *msNow; }),
            Delegate<int64_t()>::FromCallable([secondsNow] { return *secondsNow; })};
  }
};

struct LogLine {
  LogSeverity severity;
  std::string text;
};

/// A peer with everything it reports recorded.
struct RecordedPeer {
  // The three delegates capture `this`, so a RecordedPeer has to stay where it was constructed; a
  // copy's peer would go on writing into the first one's lists.
  explicit RecordedPeer(const SteppedClock& clock) : peer(MakeRef<PeerKcp>(clock.Clocks())) {
    peer->onLog = Delegate<void(LogSeverity, const std::string&)>::FromCallable(
        [this](LogSeverity severity, const std::string& text) {
          log.push_back({severity, text});
        });
    peer->onReceiveData = Delegate<void(std::span<const uint8_t>)>::FromCallable(
        [this](std::span<const uint8_t> bytes) { messages.emplace_back(bytes.begin(), bytes.end()); });
    // The span is just a view of the sender's bytes, so they are copied here to be carried later.
    peer->onSendData = Delegate<void(std::span<const uint8_t>)>::FromCallable(
        [this](std::span<const uint8_t> bytes) { datagrams.emplace_back(bytes.begin(), bytes.end()); });
  }
  // Compares the whole text, so a line that merely contains `text` does not count.
  bool Logged(const std::string& text) const {
    for (const LogLine& line : log) {
      if (line.text == text) return true;
    }
    return false;
  }
  Ref<PeerKcp> peer;
  std::vector<LogLine> log;
  std::vector<Bytes> messages;
  std::deque<Bytes> datagrams;
};

/// Two peers whose datagrams cross over at each step, 10 ms apart.
struct PeerPair {
  // Declared before the peers because members are initialised in declaration order and both peers
  // take their clocks from it.
  SteppedClock clock;
  RecordedPeer a{clock};
  RecordedPeer b{clock};
  explicit PeerPair(uint32_t conv = 42) {
    a.peer->connect(conv);
    b.peer->connect(conv);
  }
  // Datagrams are carried before the updates, so what an update sends in this step reaches the
  // other side in the next one, 10 ms later.
  void Step() {
    *clock.ms += 10;
    Carry(a, b);
    Carry(b, a);
    a.peer->update();
    b.peer->update();
  }
  static void Carry(RecordedPeer& from, RecordedPeer& to) {
    // The front datagram is popped after the call has returned, since `datagram` refers to it in
    // place.
    for (; !from.datagrams.empty(); from.datagrams.pop_front()) {
      const Bytes& datagram = from.datagrams.front();
      to.peer->onReadFromNetwork(datagram, static_cast<int32_t>(datagram.size()));
    }
  }
};

// Fills bytes that differ from their neighbours, so lost, shifted or swapped pieces show up in a
// comparison. Seed 3 gives 3, 16, 29 and so on modulo 256; as 13 is odd, the sequence repeats only
// after 256 bytes.
Bytes Pattern(size_t size, uint8_t seed) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 13);
  return bytes;
}

TEST(PeerKcp, ConnectPicksTheConversationIdFromTheClockOrTakesTheOneGiven) {
  SteppedClock clock;
  *clock.seconds = 0x0000000E'DCBA9876;
  RecordedPeer recorded(clock);
  PeerKcp& peer = *recorded.peer;
  EXPECT_FALSE(peer.connected());
  // 0xFFFFFFFF asks the peer to pick an id itself. The expected one is the low 31 bits of the
  // seconds: 0xDCBA9876 without its top bit is 0x5CBA9876, or 1555732598 in the log line.
  ASSERT_TRUE(peer.connect(0xFFFFFFFF));
  EXPECT_EQ(peer.conv(), 0x5CBA9876u);  // below 2^31
  EXPECT_TRUE(recorded.Logged("Create kcp success. conv:1555732598"));
  // Connecting again without a close replaces the conversation rather than failing.
  ASSERT_TRUE(peer.connect(5));
  EXPECT_EQ(peer.conv(), 5u);
  EXPECT_TRUE(peer.connected());

  // The clock restarts at each connect and wraps at 32 bits.
  *clock.ms += (int64_t{1} << 32) + 7;
  // The clock has moved 2^32 + 7 ms since the second connect, and the low 32 bits of that are 7.
  EXPECT_EQ(peer.getCurrentTime(), 7u);
  peer.close();
  EXPECT_FALSE(peer.connected());
}

TEST(PeerKcp, GrowsItsReceiveBufferAndDeliversTheMessageInTheSameUpdate) {
  struct Case {
    size_t message;
    size_t buffer;
  };
  // 1500 bytes end in a 2048-byte buffer and 5000 in exactly 5000, a multiple of 8, while 5001
  // goes up to the next multiple, 5008. 1024 bytes fit without growth, the boundary at which no
  // resize may happen.
  for (const Case c : {Case{1500, 2048}, Case{5000, 5000}, Case{5001, 5008}, Case{1024, 1024}}) {
    PeerPair pair;
    const Bytes message = Pattern(c.message, 3);
    ASSERT_EQ(pair.a.peer->sendMessage(message, static_cast<int32_t>(message.size())),
              PeerKcp::SendResult::Queued);
    // A single step is not enough, since the first one just sends; the bound of 10 keeps a lost
    // message from looping forever.
    for (int i = 0; i < 10 && pair.b.messages.empty(); ++i) pair.Step();
    ASSERT_EQ(pair.b.messages.size(), 1u) << c.message;
    EXPECT_EQ(pair.b.messages[0], message);
    EXPECT_EQ(pair.b.peer->receiveStreamSize(), c.buffer) << c.message;
    // Compares two truth values: the resize line must be there when the buffer grew and must be
    // absent for 1024.
    EXPECT_EQ(pair.b.Logged("PeerKcp: resize receive steam to size: " + std::to_string(c.buffer)),
              c.buffer != 1024);
  }
}

TEST(PeerKcp, PingTimeIsTheSmoothedRoundTripOfTheConversation) {
  SteppedClock clock;
  RecordedPeer lone(clock);
  // Without a conversation there is no round trip to report, and -1 says so.
  EXPECT_EQ(lone.peer->getPingTime(), -1);

  PeerPair pair;
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(pair.a.peer->sendMessage(Pattern(10, 1), 10), PeerKcp::SendResult::Queued);
    pair.Step();
  }
  // One more step without a message gives acknowledgements still under way the chance to arrive.
  pair.Step();
  // Each datagram crosses at the next 10 ms step, and the acknowledgement at the one after.
  EXPECT_GE(pair.a.peer->getPingTime(), 10);
  // Out in one step and back in the next makes 20 ms, and the bounds allow one step of 10 ms
  // either side of it.
  EXPECT_LE(pair.a.peer->getPingTime(), 30);
}

// Builds a datagram of one header and `dataBytes` zero bytes. `declaredLength` goes into the
// header as given, so the two can disagree: 100 declared with 4 present makes the short-data case.
Bytes Datagram(uint32_t conv, uint8_t cmd, uint32_t declaredLength, size_t dataBytes) {
  Bytes bytes(kcp::kHeaderSize + dataBytes);
  kcp::SegmentHeader header;
  header.conv = conv;
  header.cmd = cmd;
  header.wnd = 128;
  header.len = declaredLength;
  kcp::EncodeHeader(header, bytes.data());
  return bytes;
}

TEST(PeerKcp, ReportsRejectedDatagramsAndEndsTheLinkOnlyForAnUnknownCommand) {
  struct Case {
    const char* name;
    Bytes datagram;
    bool listening;
    LogSeverity severity;
    std::string text;
    bool openAfter;
  };
  const uint32_t conv = 9;
  // Each row is rejected for one reason: 10 bytes are less than a header, 100 declared bytes are
  // not there, conversation 10 is not 9, and command 7 is unknown. The unknown command appears
  // twice because its outcome depends on the listener: with none set the peer stays open, with one
  // set it closes.
  const Case cases[] = {
      {"short header", Bytes(10), true, LogSeverity::Error, "kcp(-1) 包头长度不足", true},
      {"short data", Datagram(conv, 81, 100, 4), true, LogSeverity::Error, "kcp(-2) 数据长度不足", true},
      {"foreign conversation", Datagram(conv + 1, 81, 0, 0), true, LogSeverity::Error, "kcp(-4) conv不匹配",
       true},
      {"unknown command, nobody listening", Datagram(conv, 7, 0, 0), false, LogSeverity::Warning,
       "kcp(-3) 协议号不匹配", true},
      {"unknown command", Datagram(conv, 7, 0, 0), true, LogSeverity::Warning, "kcp(-3) 协议号不匹配", false},
  };
  for (const Case& c : cases) {
    SteppedClock clock;
    RecordedPeer recorded(clock);
    PeerKcp& peer = *recorded.peer;
    peer.connect(conv);
    // Holds what connected() returned during each call of the listener, so its size also tells how
    // often the listener was called.
    std::vector<bool> openWhenTold;
    if (c.listening) {
      peer.onDisconnect = Delegate<void()>::FromCallable([&] { openWhenTold.push_back(peer.connected()); });
    }
    peer.onReadFromNetwork(c.datagram, static_cast<int32_t>(c.datagram.size()));
    // The line of interest is the last one, as connect may have logged before it.
    ASSERT_FALSE(recorded.log.empty()) << c.name;
    EXPECT_EQ(recorded.log.back().text, c.text) << c.name;
    EXPECT_EQ(recorded.log.back().severity, c.severity) << c.name;
    EXPECT_EQ(peer.connected(), c.openAfter) << c.name;
    // The conversation is already released when the listener hears of an unknown command.
    EXPECT_EQ(openWhenTold, c.openAfter ? std::vector<bool>{} : std::vector<bool>{false}) << c.name;
  }
}

// The order is the reverse of the unknown command's: here the listener still finds the peer
// connected, and the release follows its return.
TEST(PeerKcp, DeadLinkIsReportedBeforeTheConversationIsReleased) {
  SteppedClock clock;
  RecordedPeer recorded(clock);
  PeerKcp& peer = *recorded.peer;
  peer.connect(1);
  std::vector<bool> openWhenTold;
  peer.onDisconnect = Delegate<void()>::FromCallable([&] { openWhenTold.push_back(peer.connected()); });
  ASSERT_EQ(peer.sendMessage(Pattern(20, 0), 20), PeerKcp::SendResult::Queued);
  // The bound is 2,000 simulated seconds, and the loop ends as soon as resending has been given up
  // and the peer has closed.
  for (int i = 0; i < 200'000 && peer.connected(); ++i) {  // nobody answers
    *clock.ms += 10;
    peer.update();
  }
  EXPECT_EQ(openWhenTold, std::vector<bool>{true});
  EXPECT_FALSE(peer.connected());

  // Drops the resends recorded so far, so that the emptiness check below sees just what a closed
  // peer would send.
  recorded.datagrams.clear();
  const Bytes datagram = Datagram(1, 81, 0, 0);
  EXPECT_EQ(peer.sendMessage(Pattern(20, 0), 20), PeerKcp::SendResult::NotConnected);
  peer.onReadFromNetwork(datagram, static_cast<int32_t>(datagram.size()));
  peer.flush();
  peer.update();
  EXPECT_TRUE(recorded.datagrams.empty());
  // The calls on the closed peer must not report the disconnect a second time.
  EXPECT_EQ(openWhenTold.size(), 1u);
}

TEST(PeerKcp, LengthsOutsideTheBytesGivenAreErrors) {
  PeerPair pair;
  const Bytes bytes = Pattern(8, 0);
  // The length may run from 0 to the size of the span; -1 and 9 lie just outside what 8 bytes
  // allow.
  EXPECT_THROW(pair.a.peer->sendMessage(bytes, -1), ArgumentError);
  EXPECT_THROW(pair.a.peer->sendMessage(bytes, 9), ArgumentError);
  EXPECT_THROW(pair.a.peer->onReadFromNetwork(bytes, -1), ArgumentError);
  EXPECT_THROW(pair.a.peer->onReadFromNetwork(bytes, 9), ArgumentError);
  EXPECT_EQ(pair.a.peer->sendMessage(bytes, 3), PeerKcp::SendResult::Queued);
  // 376 bytes of data and a 24-byte header fill a datagram of 400, the size checked in the
  // loopback test. These 48,128 bytes would take 128 such pieces, and the peer answers with
  // Refused instead of throwing.
  const Bytes tooLarge(128 * 376);
  EXPECT_EQ(pair.a.peer->sendMessage(tooLarge, static_cast<int32_t>(tooLarge.size())),
            PeerKcp::SendResult::Refused);
  // The first step sends the datagram and the second carries it over. Exactly one message may
  // arrive, so the throwing and refused calls must have queued nothing.
  pair.Step();
  pair.Step();
  ASSERT_EQ(pair.b.messages.size(), 1u);
  EXPECT_EQ(pair.b.messages[0], Bytes(bytes.begin(), bytes.begin() + 3));
}

TEST(PeerKcp, AFailingSendCallbackIsLoggedAndTheLayerResendsLater) {
  PeerPair pair;
  int failures = 1;
  // The recording delegate is copied out first, because the next statement overwrites it and the
  // new callback still has to pass datagrams on.
  auto record = pair.a.peer->onSendData;
  pair.a.peer->onSendData =
      Delegate<void(std::span<const uint8_t>)>::FromCallable([&](std::span<const uint8_t> b) {
        // Throws on the first call alone: `failures` goes from 1 to 0 there and is no longer
        // positive afterwards.
        if (failures-- > 0) throw std::runtime_error("socket gone");
        record(b);
      });
  ASSERT_EQ(pair.a.peer->sendMessage(Pattern(5, 0), 5), PeerKcp::SendResult::Queued);
  // 50 steps are 500 ms of clock time, room for the resend timer to run out and the datagram to
  // cross.
  for (int i = 0; i < 50 && pair.b.messages.empty(); ++i) pair.Step();
  EXPECT_EQ(pair.b.messages.size(), 1u);
  ASSERT_FALSE(pair.a.log.empty());
  EXPECT_EQ(pair.a.log.back().severity, LogSeverity::Exception);
  EXPECT_NE(pair.a.log.back().text.find("socket gone"), std::string::npos);
}

/// A UDP socket on 127.0.0.1 connected to another, non-blocking.
class LoopbackSocket {
 public:
  // Binding to port 0 lets the system choose a free port, which Port() reads back afterwards.
  LoopbackSocket() : fd_(socket(AF_INET, SOCK_DGRAM, 0)) {
    EXPECT_GE(fd_, 0);
    sockaddr_in address = Loopback(0);
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // Without this the loop in ReceiveInto would block once the queue is empty instead of ending.
    fcntl(fd_, F_SETFL, O_NONBLOCK);
  }
  ~LoopbackSocket() { ::close(fd_); }
  uint16_t Port() const {
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
  }
  // Connecting a UDP socket sends nothing. It fixes the address for send and makes the kernel drop
  // datagrams from other senders.
  void ConnectTo(uint16_t port) {
    sockaddr_in address = Loopback(port);
    EXPECT_EQ(::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  }
  void Send(std::span<const uint8_t> bytes) {
    EXPECT_EQ(send(fd_, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
  }
  /// Hands every datagram waiting now to `peer`.
  void ReceiveInto(PeerKcp& peer) {
    uint8_t buffer[2048];
    // A negative result ends the loop, normally because nothing is waiting; zero does not, as an
    // empty datagram is still a datagram.
    for (ssize_t n; (n = recv(fd_, buffer, sizeof(buffer), 0)) >= 0;) {
      peer.onReadFromNetwork(std::span<const uint8_t>(buffer, static_cast<size_t>(n)),
                             static_cast<int32_t>(n));
    }
  }

 private:
  static sockaddr_in Loopback(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
  }
  int fd_;
};

TEST(PeerKcp, TwoPeersExchangeMessagesOverUdpOnLoopback) {
  SteppedClock clock;
  RecordedPeer a(clock);
  RecordedPeer b(clock);
  LoopbackSocket socketA;
  LoopbackSocket socketB;
  // Both sockets are bound on construction, so both ports are known before either connects.
  socketA.ConnectTo(socketB.Port());
  socketB.ConnectTo(socketA.Port());
  a.peer->onSendData = Delegate<void(std::span<const uint8_t>)>::FromCallable(
      [&](std::span<const uint8_t> bytes) { socketA.Send(bytes); });
  size_t largestDatagram = 0;
  b.peer->onSendData =
      Delegate<void(std::span<const uint8_t>)>::FromCallable([&](std::span<const uint8_t> bytes) {
        largestDatagram = std::max(largestDatagram, bytes.size());
        socketB.Send(bytes);
      });
  a.peer->connect(0xFFFFFFFF);
  // Both ends need the same conversation id, or datagrams would be rejected with kcp(-4), so b
  // takes the one a has picked.
  b.peer->connect(a.peer->conv());

  std::vector<Bytes> sent;
  for (uint8_t i = 0; i < 40; ++i) {
    // Every fourth message has 40,000 bytes and is split into many datagrams; the others run from
    // 38 bytes at i = 1 to 1444 at i = 39. The seed i makes messages of equal size differ, so a
    // change of order is noticed.
    sent.push_back(Pattern(i % 4 == 0 ? 40'000 : 1 + i * 37, i));
    ASSERT_EQ(b.peer->sendMessage(sent.back(), static_cast<int32_t>(sent.back().size())),
              PeerKcp::SendResult::Queued);
  }
  // Loopback delivers inside send(), so a step never waits on the network.
  for (int i = 0; i < 3000 && a.messages.size() < sent.size(); ++i) {
    *clock.ms += 10;
    b.peer->update();
    socketA.ReceiveInto(*a.peer);
    a.peer->update();
    socketB.ReceiveInto(*b.peer);
  }
  ASSERT_EQ(a.messages.size(), sent.size());
  for (size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(a.messages[i], sent[i]) << i;
  EXPECT_LE(largestDatagram, 400u);
}

}  // namespace
}  // namespace quillon
