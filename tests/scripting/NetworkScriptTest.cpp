#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/loop/GameLoop.h"
#include "core/loop/GameLoopBehaviour.h"
#include "core/tasks/AsyncTaskManager.h"
#include "core/tasks/TaskManager.h"
#include "net/client/NetworkClient.h"
#include "net/sockets/Dns.h"
#include "net/sockets/SocketError.h"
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

/// The process's resident memory, KB.
long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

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

// Many messages of mixed sizes (some 23 MB), sent at once, so that frames are split across the socket's reads
// and a pass takes many of them: every one comes back once, whole and in order, in either thread mode.
TEST_P(NetworkScript, MessagesKeepTheirOrderAcrossReads) {
  testing::PythonPeer server("game_server.py");
  Run("client = open(Quillon.TcpSocketClient, " + std::to_string(server.Port()) + ")");
  ASSERT_TRUE(FramesUntil("#events == 1 and client.available"));
  Run(R"(
    function size(i) return (i * 7919) % 23000 + (i % 3 == 0 and 1 or 0) end
    for i = 1, 2000 do
      client:SendMessage({cmd = 1 + i % 7, counter = i, message = payload(size(i), i % 200)})
    end
    function inOrder()
      for i = 1, 2000 do
        local m = received[i]
        if not (m and m.counter == i and m.cmd == 1 + i % 7 and (m.message or "") == payload(size(i), i % 200)) then
          return false
        end
      end
      return #received == 2000
    end
  )");
  ASSERT_TRUE(FramesUntil("#received >= 2000"));
  EXPECT_TRUE(Holds("inOrder()"));
  Run("client:Destroy()");
}

// The table form takes its numbers as whole Lua integers: cmd and counter keep their low 16 bits, and a
// header is a message kind as it stands, so that one the system does not know is refused. The Python
// server reads the frames and answers each with the kind, cmd and serial it read.
TEST_P(NetworkScript, SendMessageTakesWholeIntegersAndRefusesUnknownKinds) {
  testing::PythonPeer server("game_server.py");
  Run("client = open(Quillon.TcpSocketClient, " + std::to_string(server.Port()) + ")");
  ASSERT_TRUE(FramesUntil("#events == 1 and client.available"));
  Run(R"(
    errors = {}
    local function try(t)
      local ok, err = pcall(client.SendMessage, client, t)
      if not ok then errors[#errors + 1] = tostring(err) end
    end
    try({cmd = 1, counter = (1 << 32) + 7, message = "a"})
    try({cmd = (1 << 32) + 40000, counter = -1, message = "b"})
    try({cmd = 3, counter = 2.0^32 + 9, message = "c"})
    try({cmd = 4, counter = math.maxinteger, message = "d"})
    try({header = 65537, cmd = 5, message = "e"})
    try({header = 65536 + 16, cmd = 6, message = "f"})
    try({header = 2, cmd = 7})
    try({cmd = 8, counter = 1e300})
    try({cmd = 9, counter = 0/0})
    try({header = 16.0, cmd = 10, counter = -32769, message = "g"})
  )");
  ASSERT_TRUE(FramesUntil("#received == 5"));
  for (int i = 0; i < 20; ++i) engine.Step(0.016f);
  EXPECT_TRUE(Holds("#received == 5"));
  EXPECT_TRUE(Holds("received[1].cmd == 1 and received[1].counter == 7 and received[1].message == 'a'"));
  EXPECT_TRUE(Holds("received[2].cmd == -25536 and received[2].counter == -1"));
  EXPECT_TRUE(Holds("received[3].cmd == 3 and received[3].counter == 9"));
  EXPECT_TRUE(Holds("received[4].cmd == 4 and received[4].counter == -1"));
  EXPECT_TRUE(Holds("received[5].cmd == 10 and received[5].counter == 32767 and received[5].header == nil"));
  ASSERT_TRUE(Holds("#errors == 5"));
  EXPECT_TRUE(Holds("errors[1]:find('header kind 65537', 1, true) ~= nil"));
  EXPECT_TRUE(Holds("errors[2]:find('header kind 65552', 1, true) ~= nil"));
  EXPECT_TRUE(Holds("errors[3]:find('header kind 2', 1, true) ~= nil"));
  EXPECT_TRUE(
      Holds("errors[4]:find('counter', 1, true) ~= nil and errors[5]:find('counter', 1, true) ~= nil"));
  Run("client:Destroy()");
}

// With try-all in the game configuration, a host whose first address refuses is reached at its next one;
// without it the connect fails at the first. The blocking connect of the configuration reports a refusal
// through the connect call itself, which the polled one never does.
TEST_P(NetworkScript, ConnectHonoursTheConfigurationsAddressSwitches) {
  const Ref<Socket> listener = testing::Listen();
  const int port = testing::PortOf(listener);
  // The hook and the switches are the process's: they go back to their defaults however the test ends.
  struct Restore {
    ~Restore() {
      Dns::SetNameLookup(nullptr);
      GameConfig::socketConnectionTryAllAdress = false;
      GameConfig::nonBlockingConnection = true;
    }
  } restore;
  Dns::SetNameLookup([](std::string_view host) {
    if (host != "two.test") throw SocketError(-2, "No such host is known: " + std::string(host));
    return std::vector<IPAddress>{IPAddress::IPv6Loopback(), IPAddress::Loopback()};
  });
  struct Case {
    bool tryAll, nonBlocking;
    const char* outcome;
  };
  for (const Case& c : {Case{false, true, "connected false"}, Case{true, true, "connected true"},
                        Case{true, false, "connected true"}, Case{false, false, "connected false"}}) {
    SCOPED_TRACE(std::string("try all ") + (c.tryAll ? "on" : "off") + ", non-blocking " +
                 (c.nonBlocking ? "on" : "off"));
    const size_t mark = log.Lines().size();
    const auto since = [&](std::string_view text) {
      const auto lines = log.Lines();
      for (size_t i = mark; i < lines.size(); ++i)
        if (lines[i].text.find(text) != std::string::npos) return true;
      return false;
    };
    Run(std::string("Quillon.GameConfig.socketConnectionTryAllAdress = ") + (c.tryAll ? "true" : "false") +
        "\nQuillon.GameConfig.nonBlockingConnection = " + (c.nonBlocking ? "true" : "false") + R"(
      events = {}
      client = open(Quillon.TcpSocketClient, 0)
      client:Connect("two.test", )" +
        std::to_string(port) + ")");
    ASSERT_TRUE(FramesUntil("#events == 1"));
    EXPECT_TRUE(Holds(std::string("events[1] == '") + c.outcome + "'"));
    EXPECT_TRUE(since(c.tryAll ? "socket try connect: [2/2]" : "socket try connect: [1/1]"));
    EXPECT_EQ(since("[Connection] socket connect, Socket Connect Error"), !c.nonBlocking);
    Run("client:Destroy()");
  }
}

// A peer that floods a script's client with small frames: with the pass bound the script set, no frame
// hands the script more messages than one pass of that bound can parse, and every message arrives in order.
TEST_P(NetworkScript, AFloodReachesTheScriptABoundedShareAFrame) {
  constexpr int kFrames = 20000;
  const Ref<Socket> listener = testing::Listen();
  Run("client = open(Quillon.TcpSocketClient, " + std::to_string(testing::PortOf(listener)) + ")");
  const Ref<Socket> peer = listener->Accept();
  ASSERT_TRUE(FramesUntil("#events == 1 and client.available"));
  Run(R"(
    client.maxReadBytesPerPass = 12000
    inOrder, count = true, 0
    client.onMessageCallback = function(m)
      inOrder = inOrder and m.cmd == 1000 and m.counter == count
      count = count + 1
    end
  )");
  EXPECT_FALSE(lua::testing::ErrorOf(state, "client.maxReadBytesPerPass = 0").empty());
  std::vector<uint8_t> flood;
  for (int i = 0; i < kFrames; ++i) {
    for (const uint8_t byte : {0x24, 0x5F, 0x00, 0x00, 0x00, 0x06, 0x00, 0x10, 0x03, 0xE8})
      flood.push_back(byte);
    flood.push_back(static_cast<uint8_t>(i >> 8));
    flood.push_back(static_cast<uint8_t>(i));
  }
  std::thread sender([&] {
    for (size_t sent = 0; sent < flood.size();)
      sent += static_cast<size_t>(peer->Send(std::span(flood).subspan(sent)));
  });
  // Without the loop a frame's pass parses at most 12,000 bytes of 12-byte frames, and one carried over;
  // with it a frame hands over at most 12,000 / 7 + 1 messages.
  const int most = GetParam() ? 12000 / 7 + 1 : 12000 / 12 + 1;
  int before = 0, largest = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!Holds("count == " + std::to_string(kFrames)) && std::chrono::steady_clock::now() < deadline) {
    engine.Step(0.016f);
    lua_State* L = state.Raw();
    lua::PushGlobalTable(L);
    lua::GetField(L, -1, "count");
    const int now = static_cast<int>(lua::NumberOrZero(L, -1));
    lua::Pop(L, 2);
    largest = std::max(largest, now - before);
    before = now;
  }
  sender.join();
  EXPECT_TRUE(Holds("count == " + std::to_string(kFrames) + " and inOrder"));
  EXPECT_LE(largest, most);
  EXPECT_GT(largest, 1) << "a frame takes on many messages";
  Run("client:Destroy()");
}

// The thread sanitizer keeps four bytes of shadow beside each byte the program touches, all of it resident.
#if defined(__SANITIZE_THREAD__)
constexpr long kResidentScale = 5;
#else
constexpr long kResidentScale = 1;
#endif

// A peer that accepts and never reads: the bytes waiting to be sent are bounded, the connection ends
// with the error callback, and the memory the player holds stays near that bound.
TEST_P(NetworkScript, APeerThatNeverReadsEndsWithAnErrorAndBoundedMemory) {
  const Ref<Socket> listener = testing::Listen();
  Run("client = open(Quillon.TcpSocketClient, " + std::to_string(testing::PortOf(listener)) + ")");
  const Ref<Socket> peer = listener->Accept();
  ASSERT_TRUE(FramesUntil("#events == 1 and client.available"));
  const long before = ResidentKilobytes();
  Run(R"(
    chunk, sent = string.rep("x", 1 << 20), 0
    function flood()
      for i = 1, 8 do
        if not client.available or sent >= 256 then return end
        client:SendMessage({cmd = 1, counter = sent, message = chunk})
        sent = sent + 1
      end
    end
  )");
  ASSERT_TRUE(FramesUntil("(flood() or true) and #events == 2"));
  EXPECT_TRUE(Holds("events[2] == 'error' and client:GetConnectState() == 0"));
  EXPECT_TRUE(Holds("sent < 64 and client.maxSendBufferSize == 32 * 1024 * 1024"));
  EXPECT_TRUE(log.Has(LogSeverity::Warning, "Send buffer full"));
  EXPECT_LT(ResidentKilobytes() - before, kResidentScale * 128 * 1024);
  Run("client:Destroy()");
}

}  // namespace
}  // namespace quillon
