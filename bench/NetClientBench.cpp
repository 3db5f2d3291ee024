// The network client's receive road, from bytes on a loopback socket to the scripts' message callback,
// against the same road written in Lua (the baseline: the Lua socket module, string.unpack and a table per
// message), side by side for 32-byte and 1 KB payloads, with what our road allocates per message outside
// the Lua state; what an idle Update of a connected client allocates; and the longest Update while a peer
// floods the client with small frames.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "AllocationCounter.h"
#include "LuaOnCHeap.h"
#include "SideBySide.h"
#include "core/tasks/TaskManager.h"
#include "net/MessageDumper.h"
#include "net/client/TcpSocketClient.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/State.h"

namespace {

using namespace quillon;
using Clock = std::chrono::steady_clock;

constexpr int kFramesPerBatch = 64;

std::string Batch(int payloadSize) {
  MessageDumper dumper;
  const std::vector<uint8_t> payload(static_cast<size_t>(payloadSize), 0x5A);
  std::string bytes;
  for (int i = 0; i < kFramesPerBatch; ++i) {
    const MessageDumper::Result frame =
        dumper.Dump(BodyHeader{16, static_cast<int16_t>(1000 + i), static_cast<int16_t>(i)}, payload);
    bytes.append(reinterpret_cast<const char*>(frame.data.data()), static_cast<size_t>(frame.length));
  }
  return bytes;
}

Ref<lua::LuaFunction> Global(lua::State& state, const char* name) {
  lua_State* L = state.Raw();
  lua::PushGlobalTable(L);
  lua::GetField(L, -1, name);
  Ref<lua::LuaFunction> function = lua::LuaFunction::At(L, -1);
  lua::Pop(L, 2);
  return function;
}

int64_t Count(lua::State& state) {
  lua_State* L = state.Raw();
  lua::PushGlobalTable(L);
  lua::GetField(L, -1, "count");
  const auto count = static_cast<int64_t>(lua::NumberOrZero(L, -1));
  lua::Pop(L, 2);
  return count;
}

/// A client on one end of a loopback connection, Ready, with our end of the pair as its socket.
struct Connected {
  Connected() {
    Ref<Socket> listener = Socket::Create(AddressFamily::InterNetwork, SocketKind::Stream);
    listener->Bind({IPAddress::Loopback(), 0});
    listener->Listen(1);
    peer = Socket::Create(AddressFamily::InterNetwork, SocketKind::Stream);
    peer->Connect({IPAddress::Loopback(), listener->LocalEndPoint()->port});
    client = MakeRef<TcpSocketClient>(listener->Accept());
    client->Update();  // Ready
  }
  ~Connected() { client->Destroy(); }
  Ref<Socket> peer;
  Ref<TcpSocketClient> client;
};

void SendAll(Socket& socket, std::span<const uint8_t> bytes) {
  for (size_t sent = 0; sent < bytes.size();) sent += static_cast<size_t>(socket.Send(bytes.subspan(sent)));
}

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

/// The calling thread's CPU time, seconds: unlike the wall clock, it leaves out the time other work on
/// the machine took the core away.
double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

constexpr const char* kCounter = "count = 0; function onMessage(m) count = count + 1 end";

/// Our road: the client on one end of a loopback connection calls the scripts' callback.
struct OurRoad {
  OurRoad() {
    state.DoString(kCounter);
    link.client->setOnMessageCallback(Global(state, "onMessage"));
  }
  /// Seconds from sending the bytes to the callback's call for their last message.
  double Deliver(std::span<const uint8_t> bytes) {
    expected += kFramesPerBatch;
    const auto start = Clock::now();
    SendAll(*link.peer, bytes);
    while (Count(state) < expected) {
      link.client->Update();
      TaskManager::Instance()->Update(10.0f);
    }
    return Seconds(Clock::now() - start);
  }

  lua::State state;
  Connected link;
  int64_t expected = 0;
};

/// The same road written in Lua: the same bytes from a loopback socket, received through the Lua socket
/// module, parsed with string.unpack, and a table per message to the same callback. Each pass takes what
/// the socket holds without waiting, as a frame loop would, and keeps a split frame for the next.
struct LuaRoad {
  LuaRoad() {
    state.OpenLibraries();
    state.DoString(kCounter);
    state.DoString(R"(
      local socket = require("socket.core")
      local unpack, sub = string.unpack, string.sub
      local connection, pending = nil, ""
      function connect(port)
        connection = socket.tcp()
        assert(connection:connect("127.0.0.1", port))
        connection:settimeout(0)
      end
      function pump()
        local data, _, partial = connection:receive(1048576)
        local buffer = pending .. (data or partial)
        local pos, n = 1, #buffer
        while pos + 5 <= n do
          local magic, length = unpack(">i2i4", buffer, pos)
          if pos + 5 + length > n then break end
          local kind, cmd, serial = unpack(">i2i2i2", buffer, pos + 6)
          onMessage({cmd = cmd, counter = serial, message = sub(buffer, pos + 12, pos + 5 + length)})
          pos = pos + 6 + length
        end
        pending = sub(buffer, pos)
      end
    )");
    Ref<Socket> listener = Socket::Create(AddressFamily::InterNetwork, SocketKind::Stream);
    listener->Bind({IPAddress::Loopback(), 0});
    listener->Listen(1);
    Global(state, "connect")->Invoke(static_cast<int32_t>(listener->LocalEndPoint()->port));
    peer = listener->Accept();
    pump = Global(state, "pump");
  }
  double Deliver(std::span<const uint8_t> bytes) {
    expected += kFramesPerBatch;
    const auto start = Clock::now();
    SendAll(*peer, bytes);
    while (Count(state) < expected) pump->Invoke();
    return Seconds(Clock::now() - start);
  }

  lua::State state;
  Ref<Socket> peer;
  Ref<lua::LuaFunction> pump;
  int64_t expected = 0;
};

/// Both roads in the same iterations, each with its own state and connection, so that a loaded machine
/// slows both alike and the fastest iteration of each is compared.
void BytesToLuaCallback(benchmark::State& run) {
  OurRoad ours;
  LuaRoad baseline;
  const std::string batch = Batch(static_cast<int>(run.range(0)));
  const auto bytes = std::span(reinterpret_cast<const uint8_t*>(batch.data()), batch.size());
  // The pools and queues grow to the batch's size; how the socket splits a batch varies, so give them a
  // few batches to meet their largest.
  for (int i = 0; i < 16; ++i) ours.Deliver(bytes);
  SideBySide sides;
  long allocations = 0;
  for (auto _ : run) {
    const long before = AllocationCount();
    TraceAllocations(true);
    const double ourSeconds = ours.Deliver(bytes);
    TraceAllocations(false);
    allocations += AllocationCount() - before;
    sides.Add(ourSeconds, baseline.Deliver(bytes));
  }
  sides.Report(run);
  run.SetBytesProcessed(run.iterations() * static_cast<int64_t>(batch.size()));
  run.counters["allocations_per_message"] =
      static_cast<double>(allocations) / static_cast<double>(run.iterations() * kFramesPerBatch);
}
BENCHMARK(BytesToLuaCallback)->Arg(32)->Arg(1024);
void BytesToLuaCallbackOnCHeap(benchmark::State& run) {
  LuaOnCHeap heap;
  BytesToLuaCallback(run);
}
BENCHMARK(BytesToLuaCallbackOnCHeap)->Arg(32)->Arg(1024);

void IdleUpdate(benchmark::State& run) {
  Connected link;
  for (int i = 0; i < 100; ++i) link.client->Update();  // first-use allocations out of the way
  const long before = AllocationCount();
  for (auto _ : run) link.client->Update();
  run.counters["allocations_per_update"] = benchmark::Counter(
      static_cast<double>(AllocationCount() - before) / static_cast<double>(run.iterations()));
}
BENCHMARK(IdleUpdate);

/// `count` generic frames of 12 bytes (no payload), cmd 1000 and serials counting up, as a peer would
/// write them: magic, body length 6, then kind, cmd and serial, all big-endian.
std::vector<uint8_t> SmallFrames(int count) {
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(count) * 12);
  for (int i = 0; i < count; ++i) {
    const auto serial = static_cast<uint16_t>(i);
    for (const uint8_t byte : {0x24, 0x5F, 0x00, 0x00, 0x00, 0x06, 0x00, 0x10, 0x03, 0xE8})
      bytes.push_back(byte);
    bytes.push_back(static_cast<uint8_t>(serial >> 8));
    bytes.push_back(static_cast<uint8_t>(serial));
  }
  return bytes;
}

/// A peer that sends 500,000 frames of 12 bytes at once, as fast as the socket takes them, while the main
/// thread updates the client and runs its message tasks: the longest Update (the tasks run outside it), and
/// the most messages one Update handed over. The longest is given in wall time and in the main thread's
/// CPU time, which a loaded machine does not stretch. The argument switches the background loop.
void UpdateUnderFlood(benchmark::State& run) {
  constexpr int kFloodFrames = 500000;
  NetworkClient::bUseNetBackgroundThread = run.range(0) != 0;
  Connected link;
  NetworkClient::bUseNetBackgroundThread = false;
  int64_t received = 0;
  link.client->messageBridge()->onReceiveMessage =
      Delegate<bool(AbstractMessage&)>::FromCallable([&received](AbstractMessage&) {
        ++received;
        return true;
      });
  const std::vector<uint8_t> flood = SmallFrames(kFloodFrames);
  const Ref<TaskManager> tasks = TaskManager::Instance();
  double longest = 0, longestCpu = 0;
  int32_t mostHandedOver = 0;
  int64_t updates = 0;
  const auto drain = [&](bool timed) {
    const int64_t expected = received + kFloodFrames;
    std::thread peer([&] { SendAll(*link.peer, flood); });
    while (received < expected) {
      const auto start = Clock::now();
      const double startCpu = ThreadCpuSeconds();
      link.client->Update();
      if (timed) {
        longestCpu = std::max(longestCpu, ThreadCpuSeconds() - startCpu);
        longest = std::max(longest, Seconds(Clock::now() - start));
        mostHandedOver = std::max(mostHandedOver, tasks->GetTotalTaskCount());
        ++updates;
      }
      tasks->Update(10.0f);
    }
    peer.join();
  };
  drain(false);  // the pools and queues grow to what a flood needs
  for (auto _ : run) drain(true);
  run.counters["longest_update_ms"] = longest * 1e3;
  run.counters["longest_update_cpu_ms"] = longestCpu * 1e3;
  run.counters["most_messages_per_update"] = mostHandedOver;
  run.counters["updates_per_flood"] = static_cast<double>(updates) / static_cast<double>(run.iterations());
}
BENCHMARK(UpdateUnderFlood)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
