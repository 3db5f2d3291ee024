#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "core/loop/GameLoop.h"
#include "core/loop/GameLoopBehaviour.h"
#include "core/tasks/AsyncTaskManager.h"
#include "core/tasks/TaskManager.h"
#include "net/client/NetworkClient.h"
#include "net/support/Loopback.h"
#include "net/support/NetLogCapture.h"
#include "net/testserver/SimpleUdpAgent.h"
#include "net/testserver/SimpleUdpServer.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/LuaTestSupport.h"
#include "platform/lua/State.h"
#include "scripting/binders/BinderGroups.h"
#include "support/PythonPeer.h"

namespace quillon {
namespace {

// What every scenario script shares: a client of the given class with its three callbacks recording
// into the globals `events` and `received`, enabled and connecting.
constexpr const char* kOpenClient = R"(
  events, received = {}, {}
  function payload(n, seed)
    return string.rep(string.char(seed, 0, 255, seed + 1), n // 4 + 1):sub(1, n)
  end
  function open(class, port)
    local client = class.New()
    client.onConnectedCallback = function(ok) events[#events + 1] = "connected " .. tostring(ok) end
    client.onErrorCallback = function() events[#events + 1] = "error" end
    client.onMessageCallback = function(message) received[#received + 1] = message end
    client:SetEnable(true)
    client:Connect("127.0.0.1", port)
    return client
  end
)";

/// A bound state as the script host makes it, an engine stepping the frames with the update loop, and
/// the network client's background switch from the test's parameter.
class NetworkScript : public ::testing::TestWithParam<bool> {
 protected:
  NetworkScript() {
    if (Ref<GameLoop> old = GameLoop::Instance()) old->Destroy();
    AsyncTaskManager::Clear();
    TaskManager::ClearInstance();
    GameLoopBehaviour::Init();
    lua::DelegateDictionary::Clear();
    LuaCustomBind::Bind(state.Raw());
    state.DoString(std::string("Quillon.NetworkClient.bUseNetBackgroundThread = ") +
                   (GetParam() ? "true" : "false"));
    state.DoString(kOpenClient);
  }
  ~NetworkScript() override {
    NetworkClient::bUseNetBackgroundThread = false;
    if (udpServer) udpServer->Stop();
  }

  /// Runs frames until the Lua condition holds; false after ten seconds.
  bool FramesUntil(const std::string& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Holds(condition)) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine.Step(0.016f);
      if (udpServer) udpServer->Update();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  }
  bool Holds(const std::string& condition) { return lua::testing::Holds(state, condition); }
  void Run(const std::string& code) { state.DoString(code); }

  /// An in-process UDP server whose agents echo every message, keep-alives with their serial.
  int StartEchoServer() {
    udpServer = MakeRef<SimpleUdpServer>(0);
    udpServer->onCreateClient = [](const Ref<SimpleUdpServer>& server, const std::string& key,
                                   const IPEndPoint& remote) {
      Ref<SimpleUdpAgent> agent = MakeRef<SimpleUdpAgent>(server, key, remote);
      WeakRef<SimpleUdpAgent> weak(agent);
      agent->messageBridge()->onReceiveMessage =
          Delegate<bool(AbstractMessage&)>::FromCallable([weak](AbstractMessage& message) {
            const Ref<SimpleUdpAgent> self = weak.Lock();
            if (message.getHeader() == AbstractMessage::KEEP_ALIVE_FLAG) {
              self->SendKeepAliveMessage(message.messageType, message.serial, 0, 0, 0);
            } else {
              const auto bytes = message.protobuf.bytes();
              self->SendMessage(message.messageType, message.serial, {bytes.begin(), bytes.end()},
                                static_cast<int32_t>(bytes.size()));
            }
            self->Flush();
            return true;
          });
      return agent;
    };
    udpServer->Start();
    return udpServer->LocalPort();
  }

  testing::NetLogCapture log;
  engine::EngineLoop engine;
  lua::State state;
  Ref<SimpleUdpServer> udpServer;
};

INSTANTIATE_TEST_SUITE_P(ThreadModes, NetworkScript, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "BackgroundLoop" : "MainThread"; });

TEST_P(NetworkScript, TcpEchoesEverySizeWithCipherAndCompressionThenEndsOnAReset) {
  testing::PythonPeer server("game_server.py");
  Run("client = open(Quillon.TcpSocketClient, " + std::to_string(server.Port()) + ")");
  ASSERT_TRUE(FramesUntil("#events == 1"));
  ASSERT_TRUE(Holds("events[1] == 'connected true' and client.available"));
  // Switched on only after the connected callback, as the scripts do; the exempt cmd tells the server.
  Run(R"(
    client:SendMessage({cmd = 637, counter = client:GenMessageID(), message = "cipher"})
    client.encryption.bEnableEncrytion = true
    client.encryption.bEnableCompress = true
    sizes = {1, 32, 1024, 65536, 1048576}
    for i, n in ipairs(sizes) do client:SendMessage({cmd = 1000 + i, counter = i, message = payload(n, i)}) end
  )");
  ASSERT_TRUE(FramesUntil("#received == 6"));
  EXPECT_TRUE(Holds("received[1].cmd == 637 and received[1].message == 'cipher'"));
  for (int i = 1; i <= 5; ++i) {
    const std::string m = "received[" + std::to_string(i + 1) + "]";
    EXPECT_TRUE(Holds(m + ".cmd == 1000 + " + std::to_string(i) + " and " + m +
                      ".counter == " + std::to_string(i) + " and " + m + ".message == payload(sizes[" +
                      std::to_string(i) + "], " + std::to_string(i) + ") and " + m + ".header == nil"))
        << "message " << i;
  }
  EXPECT_FALSE(log.Has(LogSeverity::Error, "EncryptionTool"));
  // A keep-alive comes back with its serial and the server's clock, and moves the estimate.
  Run("client.enableKeepAlive = true");
  ASSERT_TRUE(FramesUntil("#received == 7"));
  EXPECT_TRUE(
      Holds("received[7].header == 1 and received[7].message == nil and "
            "math.type(received[7].time) == 'integer' and received[7].timezone == 0"));
  // The server resets the connection; the next write fails and the error ends the connection.
  Run("client.keepAliveInterval = 0; client:SendMessage({cmd = 999})");
  ASSERT_TRUE(FramesUntil("#events == 2"));
  EXPECT_TRUE(Holds("events[2] == 'error' and not client.available and not client.hasError"));
  EXPECT_TRUE(Holds("client:GetConnectState() == 0"));
  Run("client:Destroy()");
  EXPECT_TRUE(Holds("client.isDestroyed and client:GetConnectState() == 5"));
}

TEST_P(NetworkScript, KcpEchoesKeepsAliveAndReportsADeadServer) {
  const int port = StartEchoServer();
  Run("client = open(Quillon.UdpKcpClient, " + std::to_string(port) + ")");
  ASSERT_TRUE(FramesUntil("#events == 1"));
  ASSERT_TRUE(Holds("events[1] == 'connected true' and client.isUdp"));
  Run(R"(
    client.mtu = 9000  -- changes nothing on the wire
    sizes = {1, 1000, 40000}
    for i, n in ipairs(sizes) do client:SendMessage({cmd = 40000 + i, counter = i, message = payload(n, i)}) end
  )");
  ASSERT_TRUE(FramesUntil("#received == 3"));
  for (int i = 1; i <= 3; ++i) {
    const std::string m = "received[" + std::to_string(i) + "]";
    EXPECT_TRUE(Holds(m + ".cmd == 40000 + " + std::to_string(i) + " - 65536 and " + m +
                      ".message == payload(sizes[" + std::to_string(i) + "], " + std::to_string(i) + ")"))
        << "message " << i;
  }
  ASSERT_EQ(udpServer->clients.size(), 1u);
  const Ref<SimpleUdpAgent> agent = udpServer->clients.begin()->second;
  EXPECT_LE(agent->statistic()->receiveMaxPacketSize.load(), 400);
  // An empty datagram at the head of the socket's queue must not hold up the ones behind it.
  udpServer->udp()->SendTo({}, agent->EndPoint());
  Run("client:SendMessage({cmd = 6, message = 'after the empty one'})");
  ASSERT_TRUE(FramesUntil("#received == 4"));
  EXPECT_TRUE(Holds("received[4].message == 'after the empty one'"));
  Run("client.enableKeepAlive = true");
  ASSERT_TRUE(FramesUntil("#received == 5"));
  EXPECT_TRUE(Holds("received[5].header == 1"));
  EXPECT_TRUE(Holds("client:GetPingTime() >= 0")) << "the conversation's own estimate";
  // With the server gone, the system refuses the datagrams and the connection ends with an error.
  udpServer->Stop();
  Run("client:SendMessage({cmd = 5, message = 'anyone?'})");
  ASSERT_TRUE(FramesUntil("#events == 2"));
  EXPECT_TRUE(Holds("events[2] == 'error' and client:GetConnectState() == 0"));
  Run("client:Destroy()");
}

TEST_P(NetworkScript, CallbacksMayReplaceThemselvesAndDestroyTheirClient) {
  testing::PythonPeer server("game_server.py");
  Run("client = open(Quillon.TcpSocketClient, " + std::to_string(server.Port()) + ")\n" + R"(
    calls = 0
    client.onConnectedCallback = function(ok)
      calls = calls + 1
      client.onConnectedCallback = function() calls = calls + 100 end
      client:SendMessage({cmd = 1, message = "a"})
      client:SendMessage({cmd = 2, message = "b"})
    end
    client.onMessageCallback = function(message)
      received[#received + 1] = message
      client.onMessageCallback = nil
      client:Destroy()
    end
  )");
  ASSERT_TRUE(FramesUntil("#received == 1"));
  for (int i = 0; i < 10; ++i) engine.Step(0.016f);
  EXPECT_TRUE(Holds("calls == 1 and #received == 1 and client.isDestroyed"));
  EXPECT_TRUE(Holds("client.onMessageCallback == nil"));
  EXPECT_FALSE(log.Has(LogSeverity::Error, "GameLoop Update Loop"));
  EXPECT_FALSE(log.Has(LogSeverity::Error, "dispatch"));
}

// Message objects and their payload arrays are reused from message to message: a table a script keeps,
// and a send or an Update made from inside the callback, must not see a later message's bytes. One
// payload is larger than what a pooled array keeps, so that the array is let go between the others.
TEST_P(NetworkScript, TablesKeptOrSentOnFromTheirCallbackStayTheirOwn) {
  testing::PythonPeer server("game_server.py");
  Run("client = open(Quillon.TcpSocketClient, " + std::to_string(server.Port()) + ")");
  ASSERT_TRUE(FramesUntil("#events == 1 and client.available"));
  Run(R"(
    function size(i) return i == 7 and 70000 or (21 - i) * 13 end
    kept = {}
    client.onMessageCallback = function(m)
      kept[m.cmd * 100 + m.counter] = m
      if m.cmd == 1 then client:SendMessage({cmd = 2, counter = m.counter, message = m.message}) end
      client:Update()
    end
    for i = 1, 20 do client:SendMessage({cmd = 1, counter = i, message = payload(size(i), i)}) end
    function intact()
      for i = 1, 20 do
        for cmd = 1, 2 do
          local m = kept[cmd * 100 + i]
          if not (m and m.cmd == cmd and m.counter == i and m.message == payload(size(i), i)) then
            return false
          end
        end
      end
      return true
    end
  )");
  ASSERT_TRUE(FramesUntil("kept[220] ~= nil"));
  EXPECT_TRUE(Holds("intact()"));
  EXPECT_FALSE(log.Has(LogSeverity::Error, "dispatch"));
}

TEST_P(NetworkScript, RefusedConnectReachesOnlyTheConnectedCallback) {
  const int closed = testing::PortOf(testing::Listen());
  Run("client = open(Quillon.UdpKcpClient, 1)  client:Destroy()");
  Run("client = open(Quillon.TcpSocketClient, " + std::to_string(closed) + ")");
  ASSERT_TRUE(FramesUntil("#events == 1"));
  for (int i = 0; i < 5; ++i) engine.Step(0.016f);
  EXPECT_TRUE(Holds("#events == 1 and events[1] == 'connected false' and not client.hasError"));
  Run("client:Destroy()");
}

}  // namespace
}  // namespace quillon
