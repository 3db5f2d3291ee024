// The datagram layer's round trip on loopback against the Go KCP package's: each side pings the Go peer's
// echo through the same seeded relay that drops 0, 5 or 20 % of the datagrams each way, with the client's
// settings, one 15-byte message at a time, polling its socket every millisecond as the Go ping does.
// Counters in microseconds: median and 99th percentile of ours and of the Go peer's. The second argument
// is our minimum retransmission time-out: 80 ms is the client's; 30 ms is what the Go package's no-delay
// mode uses and cannot be told otherwise, for a comparison of the layers alone.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/support/GoKcpPeer.h"
#include "platform/kcp/Kcp.h"
#include "support/PythonPeer.h"

namespace {

constexpr uint32_t kConversation = 0x51494c4e;
// Enough pings that the 99th percentile is the tenth-worst trip rather than the second: at 20 % loss the
// tail is a handful of trips that met two or three losses, and which trips those are is chance.
constexpr int kCount = 1000;
constexpr int kSize = 15;

struct Percentiles {
  double median = 0;
  double p99 = 0;
};

Percentiles Summarise(std::vector<int64_t> trips) {
  std::sort(trips.begin(), trips.end());
  return {static_cast<double>(trips[trips.size() / 2]), static_cast<double>(trips[trips.size() * 99 / 100])};
}

uint32_t NowMs() {
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

struct UdpEnd {
  int fd = -1;
  sockaddr_in target{};
};

int Output(const char* data, int length, ikcpcb*, void* user) {
  auto* end = static_cast<UdpEnd*>(user);
  sendto(end->fd, data, static_cast<size_t>(length), 0, reinterpret_cast<const sockaddr*>(&end->target),
         sizeof end->target);
  return length;
}

// Our layer with the client's settings, pumped as the Go ping pumps its own.
Percentiles PingOurs(int port, int minRto) {
  UdpEnd end;
  end.fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(end.fd, reinterpret_cast<const sockaddr*>(&local), sizeof local);
  end.target = local;
  end.target.sin_port = htons(static_cast<uint16_t>(port));
  ikcpcb* kcp = ikcp_create(kConversation, &end);
  ikcp_setoutput(kcp, &Output);
  ikcp_nodelay(kcp, 1, 10, 5, 1);
  ikcp_setminrto(kcp, minRto);
  ikcp_setmtu(kcp, 400);
  ikcp_wndsize(kcp, 64, 64);

  std::vector<int64_t> trips;
  char buffer[2048];
  char message[kSize] = {};
  char reply[kSize + 1];
  for (int i = 0; i < kCount; ++i) {
    message[0] = static_cast<char>(i);
    const auto start = std::chrono::steady_clock::now();
    ikcp_send(kcp, message, kSize);
    ikcp_update(kcp, NowMs());
    for (;;) {
      pollfd ready{end.fd, POLLIN, 0};
      for (int wait = 1; poll(&ready, 1, wait) == 1; wait = 0) {
        const ssize_t n = recv(end.fd, buffer, sizeof buffer, 0);
        if (n > 0) ikcp_input(kcp, buffer, n);
      }
      ikcp_update(kcp, NowMs());
      const int n = ikcp_recv(kcp, reply, sizeof reply);
      if (n >= 0) {
        if (n != kSize || reply[0] != message[0]) throw std::runtime_error("echo out of order");
        break;
      }
      if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10))
        throw std::runtime_error("lost");
    }
    trips.push_back(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
            .count());
  }
  ikcp_release(kcp);
  close(end.fd);
  return Summarise(std::move(trips));
}

Percentiles PingGo(const std::string& program, int port) {
  const std::string command =
      program + " ping " + std::to_string(port) + " " + std::to_string(kCount) + " " + std::to_string(kSize);
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  Percentiles result;
  if (!pipe || std::fscanf(pipe.get(), "%lf %lf", &result.median, &result.p99) != 2)
    throw std::runtime_error("the Go ping failed");
  return result;
}

// A fresh echo and relay for each side, with one seed, so that both meet the same losses.
template <class Ping>
Percentiles ThroughRelay(const std::string& program, const std::string& loss, Ping ping) {
  quillon::testing::PeerProcess echo({program, "echo"});
  quillon::testing::PythonPeer relay("lossy_relay.py", {std::to_string(echo.Port()), loss, "0", "0", "17"});
  return ping(relay.Port());
}

void RoundTripAgainstGoPeer(benchmark::State& state) {
  setenv("QUILLON_SOURCE_DIR", QUILLON_SOURCE_DIR, 0);
  const std::string& program = quillon::testing::GoKcpPeerProgram();
  if (program.empty()) {
    state.SkipWithError("Go or its KCP package is not installed");
    return;
  }
  const std::string loss = std::to_string(static_cast<double>(state.range(0)) / 100.0);
  Percentiles ours, go;
  for (auto _ : state) {
    const int minRto = static_cast<int>(state.range(1));
    ours = ThroughRelay(program, loss, [&](int port) { return PingOurs(port, minRto); });
    go = ThroughRelay(program, loss, [&](int port) { return PingGo(program, port); });
  }
  state.counters["ours_median_us"] = ours.median;
  state.counters["ours_p99_us"] = ours.p99;
  state.counters["go_median_us"] = go.median;
  state.counters["go_p99_us"] = go.p99;
}
BENCHMARK(RoundTripAgainstGoPeer)
    ->ArgsProduct({{0, 5, 20}, {80, 30}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
