// The network road as the scripts drive it, against the client a game team would write with Python's
// socket module, both talking to the same frame echo server on loopback: 100-byte messages pipelined,
// 64 KB messages, and a ping-pong of 100-byte messages, with the client's background loop off and on.
// Each side keeps the same number of messages unanswered and hands each answer to a handler as a table.

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "LuaOnCHeap.h"
#include "SideBySide.h"
#include "core/tasks/AsyncTaskManager.h"
#include "core/tasks/TaskManager.h"
#include "net/client/NetworkClient.h"
#include "platform/lua/Stack.h"
#include "platform/lua/State.h"
#include "scripting/binders/BinderGroups.h"
#include "support/PythonPeer.h"

namespace {

using namespace quillon;
using Clock = std::chrono::steady_clock;

/// The scripts' side: one client, a handler that counts answers and sends the next message while fewer
/// than `window` wait, and a pump that a frame loop would call.
constexpr const char* kScript = R"(
  local client, body
  local sent, received, total, window = 0, 0, 0, 0
  function open(port)
    client = Quillon.TcpSocketClient.New()
    client.onConnectedCallback = function(ok) connected = ok end
    client.onMessageCallback = function(m)
      received = received + 1
      if sent < total then
        sent = sent + 1
        client:SendMessage({cmd = 1000, counter = sent, message = body})
      end
    end
    client:Connect("127.0.0.1", port)
  end
  function start(count, size, unanswered)
    sent, received, total, window, body = 0, 0, count, unanswered, string.rep("x", size)
    while sent < total and sent < window do
      sent = sent + 1
      client:SendMessage({cmd = 1000, counter = sent, message = body})
    end
  end
  function pump()
    client:Update()
    return received >= total
  end
  function close() client:Destroy() end
)";

bool Call(lua::State& state, const char* function) {
  lua_State* L = state.Raw();
  lua::PushGlobalTable(L);
  lua::GetField(L, -1, function);
  if (lua_pcall(L, 0, 1, 0) != 0) throw std::runtime_error(lua_tostring(L, -1));
  const bool result = lua_toboolean(L, -1);
  lua::Pop(L, 2);
  return result;
}

bool Connected(lua::State& state) {
  lua_State* L = state.Raw();
  lua::PushGlobalTable(L);
  lua::GetField(L, -1, "connected");
  const bool connected = lua_toboolean(L, -1);
  lua::Pop(L, 2);
  return connected;
}

void RunMainThreadWork() {
  AsyncTaskManager::UpdateInMainThread();
  TaskManager::Instance()->Update(10.0f);
}

struct ScriptClient {
  ScriptClient(bool background, int port) {
    LuaCustomBind::Bind(state.Raw());
    state.DoString(std::string("Quillon.NetworkClient.bUseNetBackgroundThread = ") +
                   (background ? "true" : "false"));
    state.DoString(kScript);
    state.DoString("open(" + std::to_string(port) + ")");
    state.DoString("Quillon.NetworkClient.bUseNetBackgroundThread = false");
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!Connected(state)) {
      if (Clock::now() > deadline) throw std::runtime_error("the client did not connect");
      Call(state, "pump");
      RunMainThreadWork();
    }
  }
  ~ScriptClient() { state.DoString("close()"); }

  double Run(int count, int size, int window) {
    const auto begin = Clock::now();
    state.DoString("start(" + std::to_string(count) + ", " + std::to_string(size) + ", " +
                   std::to_string(window) + ")");
    while (!Call(state, "pump")) TaskManager::Instance()->Update(10.0f);
    return std::chrono::duration<double>(Clock::now() - begin).count();
  }

  lua::State state;
};

/// One run of the Python client: the fastest of its rounds, in seconds.
double PythonClient(int port, int count, int size, int window) {
  const char* source = std::getenv("QUILLON_SOURCE_DIR");
  const std::string command = std::string("/usr/bin/python3 ") + (source ? source : ".") +
                              "/bench/net_road_client.py " + std::to_string(port) + " " +
                              std::to_string(count) + " " + std::to_string(size) + " " +
                              std::to_string(window) + " 1";
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
  double seconds = 0;
  if (!pipe || std::fscanf(pipe.get(), "%lf", &seconds) != 1)
    throw std::runtime_error("no figure from " + command);
  return seconds;
}

/// `count` messages of `size` payload bytes with at most `window` unanswered, both sides in the same
/// iterations; the argument switches the client's background loop.
void AgainstPythonClient(benchmark::State& run, int count, int size, int window) {
  setenv("QUILLON_SOURCE_DIR", QUILLON_SOURCE_DIR, 0);
  testing::PythonPeer server("frame_echo.py");
  ScriptClient ours(run.range(0) != 0, server.Port());
  ours.Run(count, size, window);  // pools and buffers grow to the run's size
  SideBySide sides;
  for (auto _ : run) {
    const double ourSeconds = ours.Run(count, size, window);
    sides.Add(ourSeconds, PythonClient(server.Port(), count, size, window));
  }
  sides.Report(run);
  run.counters["ours_per_s"] = count / sides.bestOurs;
  run.counters["baseline_per_s"] = count / sides.bestBaseline;
}

void PipelinedSmallMessages(benchmark::State& run) { AgainstPythonClient(run, 20000, 100, 1000); }
void LargeMessages(benchmark::State& run) { AgainstPythonClient(run, 400, 65536, 16); }
void PingPong(benchmark::State& run) { AgainstPythonClient(run, 2000, 100, 1); }

BENCHMARK(PipelinedSmallMessages)->Arg(0)->Arg(1)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(LargeMessages)->Arg(0)->Arg(1)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(PingPong)->Arg(0)->Arg(1)->Iterations(15)->Unit(benchmark::kMillisecond);

void PipelinedSmallMessagesOnCHeap(benchmark::State& run) {
  LuaOnCHeap heap;
  PipelinedSmallMessages(run);
}
void LargeMessagesOnCHeap(benchmark::State& run) {
  LuaOnCHeap heap;
  LargeMessages(run);
}
void PingPongOnCHeap(benchmark::State& run) {
  LuaOnCHeap heap;
  PingPong(run);
}
BENCHMARK(PipelinedSmallMessagesOnCHeap)->Arg(0)->Arg(1)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(LargeMessagesOnCHeap)->Arg(0)->Arg(1)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(PingPongOnCHeap)->Arg(0)->Arg(1)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
