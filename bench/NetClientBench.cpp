// The network client's receive road, from bytes on a loopback socket to the scripts' message callback,
// against the same road written in Lua (the baseline: the Lua socket module, string.unpack and a table per
// message), for 32-byte and 1 KB payloads; and what an idle Update of a connected client allocates.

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
  for (auto _ : run) {
    expected += kFramesPerBatch;
    for (size_t sent = 0; sent < bytes.size();)
      sent += static_cast<size_t>(link.peer->Send(bytes.subspan(sent)));
    while (Count(state) < expected) {
      link.client->Update();
      TaskManager::Instance()->Update(10.0f);
    }
  }
  run.SetBytesProcessed(run.iterations() * static_cast<int64_t>(batch.size()));
}
BENCHMARK(BytesToLuaCallback)->Arg(32)->Arg(1024);

/// The same road written in Lua: the same frames from the same loopback socket, received through the
/// Lua socket module, parsed with string.unpack, and a table per message to the same callback. Each pass
/// takes what the socket holds without waiting, as a frame loop would, and keeps a split frame for the next.
void BytesToLuaCallbackInLua(benchmark::State& run) {
  lua::State state;
  state.OpenLibraries();
  state.DoString(R"(
    local socket = require("socket.core")
    local unpack, sub = string.unpack, string.sub
    local connection, pending = nil, ""
    count = 0
    function onMessage(m) count = count + 1 end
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
  const Ref<Socket> peer = listener->Accept();
  const Ref<lua::LuaFunction> pump = Global(state, "pump");
  const std::string batch = Batch(static_cast<int>(run.range(0)));
  const auto bytes = std::span(reinterpret_cast<const uint8_t*>(batch.data()), batch.size());
  int64_t expected = 0;
  for (auto _ : run) {
    expected += kFramesPerBatch;
    for (size_t sent = 0; sent < bytes.size();) sent += static_cast<size_t>(peer->Send(bytes.subspan(sent)));
    while (Count(state) < expected) pump->Invoke();
  }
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
