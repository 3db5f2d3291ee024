#pragma once
/// Two sessions joined by an in-process link that drops, duplicates and delays datagrams by a seeded
/// random choice, driven by a stepped clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/kcp/Kcp.h"
#include "platform/kcp/Segment.h"

namespace quillon::kcp::testing {

/// The settings the game client runs with.
inline void ConfigureLikeTheClient(ikcpcb* kcp) {
  ikcp_nodelay(kcp, 1, 10, 5, 1);
  ikcp_setmtu(kcp, 400);
  ikcp_setminrto(kcp, 80);
  ikcp_wndsize(kcp, 64, 64);
}

/// How the link mistreats datagrams.
struct LinkFaults {
  double loss = 0;        ///< chance that a datagram is dropped
  double duplicate = 0;   ///< chance that a delivered datagram arrives twice
  uint32_t maxDelay = 0;  ///< each copy is delayed by 0 to maxDelay ms, which reorders them
  uint32_t seed = 1;
};

/// One segment seen on the wire.
struct WireSegment {
  uint32_t time;
  int from;
  SegmentHeader header;
};

class SimulatedLink {
 public:
  SimulatedLink(LinkFaults faults, uint32_t startClock, uint32_t conv = 0x0A0B0C0D)
      : now(startClock), faults_(faults), random_(faults.seed) {
    for (int side = 0; side < 2; ++side) {
      ends_[side] = {this, side};
      kcp[side] = ikcp_create(conv, &ends_[side]);
      ikcp_setoutput(kcp[side], &Output);
      ConfigureLikeTheClient(kcp[side]);
    }
  }
  ~SimulatedLink() {
    for (ikcpcb* session : kcp) ikcp_release(session);
  }

  /// Advances the clock, delivers what is due, updates both sessions and reads what they hold.
  void Step(uint32_t ms = 10) {
    now += ms;
    Deliver();
    for (int side = 0; side < 2; ++side) {
      ikcp_update(kcp[side], now);
      if (reading[side]) Drain(side);
    }
  }

  /// Steps until `done` holds or `limit` ms have passed; true when it held.
  bool StepUntil(const std::function<bool()>& done, uint32_t limit) {
    for (uint32_t waited = 0; waited < limit; waited += 10) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  void Drain(int side) {
    for (int size; (size = ikcp_peeksize(kcp[side])) >= 0;) {
      std::string message(static_cast<size_t>(size), '\0');
      EXPECT_EQ(ikcp_recv(kcp[side], message.data(), size), size);
      received[side].push_back(std::move(message));
    }
  }

  ikcpcb* kcp[2] = {};
  bool reading[2] = {true, true};
  std::vector<std::string> received[2];
  std::vector<WireSegment> wire;
  size_t largestDatagram = 0;
  /// Decides, before the random faults, that a datagram is lost; sees its first segment.
  std::function<bool(int from, const SegmentHeader& first)> drop;
  uint32_t now;

 private:
  struct End {
    SimulatedLink* link;
    int side;
  };
  struct Datagram {
    uint32_t at;
    int to;
    std::string bytes;
  };

  static int Output(const char* data, int length, ikcpcb*, void* user) {
    auto* end = static_cast<End*>(user);
    end->link->Carry(end->side, std::string(data, static_cast<size_t>(length)));
    return length;
  }

  void Carry(int from, std::string bytes) {
    largestDatagram = std::max(largestDatagram, bytes.size());
    const auto* raw = reinterpret_cast<const uint8_t*>(bytes.data());
    for (size_t at = 0; at + kHeaderSize <= bytes.size();) {
      const SegmentHeader header = DecodeHeader(raw + at);
      wire.push_back({now, from, header});
      at += kHeaderSize + header.len;
    }
    if (drop && drop(from, DecodeHeader(raw))) return;
    if (Chance(faults_.loss)) return;
    const int copies = Chance(faults_.duplicate) ? 2 : 1;
    for (int i = 0; i < copies; ++i) inFlight_.push_back({now + Delay(), 1 - from, bytes});
  }

  void Deliver() {
    // Oldest due first; what is not due yet stays in its place.
    std::deque<Datagram> later;
    for (Datagram& datagram : inFlight_) {
      if (static_cast<int32_t>(now - datagram.at) < 0) {
        later.push_back(std::move(datagram));
        continue;
      }
      EXPECT_EQ(ikcp_input(kcp[datagram.to], datagram.bytes.data(), static_cast<long>(datagram.bytes.size())),
                0);
    }
    inFlight_ = std::move(later);
  }

  bool Chance(double p) { return p > 0 && std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  uint32_t Delay() {
    return faults_.maxDelay == 0 ? 0 : std::uniform_int_distribution<uint32_t>(0, faults_.maxDelay)(random_);
  }

  LinkFaults faults_;
  std::mt19937 random_;
  End ends_[2];
  std::deque<Datagram> inFlight_;
};

}  // namespace quillon::kcp::testing
