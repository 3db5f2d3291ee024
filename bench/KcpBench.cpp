// The datagram layer's costs: what an idle update allocates, and the round trip of a small message over
// a link that loses 0, 5 or 20 % of its datagrams (in the layer's own milliseconds, 10 ms steps, 20 ms
// one-way delay), as median and 99th percentile.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/kcp/Kcp.h"

namespace {

// A packet under way: the link time in milliseconds at which it may arrive, the index of the
// receiving side, and its own copy of the bytes.
struct Datagram {
  uint32_t at;
  int to;
  std::string bytes;
};

/// Two client-configured sessions over a link with a fixed delay and seeded loss.
struct Link {
  explicit Link(double loss) : loss(loss) {
    for (int side = 0; side < 2; ++side) {
      // Set before the session is created, which keeps the address as its user pointer. A Link
      // must therefore stay where it was constructed.
      ends[side] = {this, side};
      // Both sides need the same conversation number, since KCP rejects input that carries
      // another.
      kcp[side] = ikcp_create(77, &ends[side]);
      ikcp_setoutput(kcp[side], &Output);
      // No-delay mode, a 10 ms interval to match Step, fast resend after 5 skipping
      // acknowledgements, and no congestion window.
      ikcp_nodelay(kcp[side], 1, 10, 5, 1);
      ikcp_setmtu(kcp[side], 400);
      ikcp_setminrto(kcp[side], 80);
      ikcp_wndsize(kcp[side], 64, 64);
    }
  }
  ~Link() {
    for (ikcpcb* session : kcp) ikcp_release(session);
  }
  // Arrivals are fed in before the updates, so an acknowledgement can leave in the same step.
  void Step() {
    now += 10;
    // The delay is constant, so the front is always the earliest. The signed difference survives
    // wrap-around: now = 5 and at = 4294967290 give 11, which is due.
    while (!inFlight.empty() && static_cast<int32_t>(now - inFlight.front().at) >= 0) {
      const Datagram& d = inFlight.front();
      ikcp_input(kcp[d.to], d.bytes.data(), static_cast<long>(d.bytes.size()));
      inFlight.pop_front();
    }
    for (ikcpcb* session : kcp) ikcp_update(session, now);
  }
  static int Output(const char* data, int length, ikcpcb*, void* user) {
    auto* end = static_cast<End*>(user);
    Link& link = *end->link;
    // The draw lies in [0, 1), so a loss of 0 drops nothing.
    if (std::uniform_real_distribution<double>(0, 1)(link.random) >= link.loss) {
      link.inFlight.push_back({link.now + 20, 1 - end->side, std::string(data, static_cast<size_t>(length))});
    }
    // A dropped datagram also reports its full length, so the sender sees no sign of the loss.
    return length;
  }

  struct End {
    Link* link;
    int side;
  };
  double loss;
  std::mt19937 random{9};
  uint32_t now = 0;
  ikcpcb* kcp[2] = {};
  End ends[2];
  std::deque<Datagram> inFlight;
};

void IdleUpdate(benchmark::State& state) {
  Link link(0);
  ikcp_send(link.kcp[0], "warm", 4);
  for (int i = 0; i < 100; ++i) link.Step();  // everything sent and acknowledged
  char buffer[16];
  // Empties the receive queue so that the measured steps start with nothing pending.
  while (ikcp_recv(link.kcp[1], buffer, sizeof(buffer)) >= 0) {
  }
  const long before = AllocationCount();
  for (auto _ : state) link.Step();
  state.counters["allocations_per_update"] = benchmark::Counter(
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(IdleUpdate);

void RoundTrip(benchmark::State& state) {
  const double loss = static_cast<double>(state.range(0)) / 100.0;
  std::vector<uint32_t> trips;
  Link link(loss);
  char buffer[256];
  for (auto _ : state) {
    const uint32_t sentAt = link.now;
    ikcp_send(link.kcp[0], "ping-0123456789", 15);
    bool echoed = false;
    while (!echoed) {
      link.Step();
      // The echo is queued after this step's update and leaves in the next one. Without loss a
      // trip takes at least 60 ms: 10 to leave and 20 on the way, twice.
      for (int n; (n = ikcp_recv(link.kcp[1], buffer, sizeof(buffer))) >= 0;)
        ikcp_send(link.kcp[1], buffer, n);
      echoed = ikcp_recv(link.kcp[0], buffer, sizeof(buffer)) >= 0;
    }
    trips.push_back(link.now - sentAt);
  }
  std::sort(trips.begin(), trips.end());
  state.counters["median_ms"] = trips[trips.size() / 2];
  // With 2,000 trips this is index 1980 of the sorted list, and the median is index 1000.
  state.counters["p99_ms"] = trips[std::min(trips.size() - 1, trips.size() * 99 / 100)];
}
BENCHMARK(RoundTrip)->Arg(0)->Arg(5)->Arg(20)->Iterations(2000);

}  // namespace
