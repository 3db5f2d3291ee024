// The network client's receive road, from bytes on the socket to the scripts' message callback, against
// the same frames parsed in Lua with string.unpack (the baseline), for 32-byte and 1 KB payloads, with what
// that road allocates per message outside the Lua state; and what an idle Update of a connected client
// allocates.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "core/tasks/TaskManager.h"
#include "net/MessageDumper.h"
#include "net/client/TcpSocketClient.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/State.h"

namespace {

using namespace quillon;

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

void BytesToLuaCallback(benchmark::State& run) {
  lua::State state;
  state.DoString("count = 0; function onMessage(m) count = count + 1 end");
  Connected link;
  link.client->setOnMessageCallback(Global(state, "onMessage"));
  const std::string batch = Batch(static_cast<int>(run.range(0)));
  const auto bytes = std::span(reinterpret_cast<const uint8_t*>(batch.data()), batch.size());
  int64_t expected = 0;
  const auto deliverBatch = [&] {
    expected += kFramesPerBatch;
    for (size_t sent = 0; sent < bytes.size();)
      sent += static_cast<size_t>(link.peer->Send(bytes.subspan(sent)));
    while (Count(state) < expected) {
      link.client->Update();
      TaskManager::Instance()->Update(10.0f);
    }
  };
  deliverBatch();  // the pools and buffers grow to the batch's size
  const long before = AllocationCount();
  TraceAllocations(true);
  for (auto _ : run) deliverBatch();
  TraceAllocations(false);
  const long allocations = AllocationCount() - before;  // before the counters below, which allocate
  run.SetBytesProcessed(run.iterations() * static_cast<int64_t>(batch.size()));
  run.counters["allocations_per_message"] =
      static_cast<double>(allocations) / static_cast<double>(run.iterations() * kFramesPerBatch);
}
BENCHMARK(BytesToLuaCallback)->Arg(32)->Arg(1024);

void BytesToLuaCallbackInLua(benchmark::State& run) {
  lua::State state;
  state.DoString(R"(
    count = 0
    function onMessage(m) count = count + 1 end
    function parse(buffer)
      local pos, n = 1, #buffer
      while pos + 5 <= n do
        local magic, length = string.unpack(">i2i4", buffer, pos)
        if pos + 5 + length > n then break end
        local kind, cmd, serial = string.unpack(">i2i2i2", buffer, pos + 6)
        onMessage({cmd = cmd, counter = serial, message = string.sub(buffer, pos + 12, pos + 5 + length)})
        pos = pos + 6 + length
      end
    end
  )");
  const std::string batch = Batch(static_cast<int>(run.range(0)));
  const Ref<lua::LuaFunction> parse = Global(state, "parse");
  for (auto _ : run) parse->Invoke(batch);
  run.SetBytesProcessed(run.iterations() * static_cast<int64_t>(batch.size()));
}
BENCHMARK(BytesToLuaCallbackInLua)->Arg(32)->Arg(1024);

void IdleUpdate(benchmark::State& run) {
  Connected link;
  for (int i = 0; i < 100; ++i) link.client->Update();  // first-use allocations out of the way
  const long before = AllocationCount();
  for (auto _ : run) link.client->Update();
  run.counters["allocations_per_update"] = benchmark::Counter(
      static_cast<double>(AllocationCount() - before) / static_cast<double>(run.iterations()));
}
BENCHMARK(IdleUpdate);

}  // namespace
