#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "base/Files.h"
#include "core/loop/GameLoop.h"
#include "core/loop/GameLoopBehaviour.h"
#include "core/tasks/AsyncTaskManager.h"
#include "core/tasks/TaskManager.h"
#include "diagnostics/debugagent/AITreeDataManager.h"
#include "diagnostics/report/MailFeedBack.h"
#include "net/client/NetworkClient.h"
#include "net/support/NetLogCapture.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/State.h"
#include "scripting/binders/BinderGroups.h"
#include "support/PythonPeer.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

/// A fresh folder for one test, removed afterwards.
struct Folder {
  explicit Folder(const std::string& name)
      : path(fs::temp_directory_path() / ("remote-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  std::string operator/(const std::string& name) const { return (path / name).string(); }
  fs::path path;
};

void WriteAll(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Bytes(size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + seed + i / 251) & 0xFF);
  return bytes;
}

/// Every regular file below `root` by relative path, with its content.
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), root).string()] = ReadFile(entry.path()).value_or("<unreadable>");
  return files;
}

/// A peer whose output lines are collected without blocking, so that frames run meanwhile.
class Peer {
 public:
  Peer(const std::string& script, std::vector<std::string> arguments)
      : process_(script, std::move(arguments)) {}

  int Port() const { return process_.Port(); }
  bool Has(const std::string& line) {
    Collect();
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
  }
  /// The text after "`name` " of the first such line, or "".
  std::string Value(const std::string& name) {
    Collect();
    for (const std::string& line : lines_)
      if (line.rfind(name + " ", 0) == 0) return line.substr(name.size() + 1);
    return "";
  }
  size_t Count(const std::string& prefix) {
    Collect();
    return std::count_if(lines_.begin(), lines_.end(),
                         [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
  }

 private:
  void Collect() {
    while (process_.Readable())
      if (std::optional<std::string> line = process_.ReadLine())
        lines_.push_back(*line);
      else
        return;
  }

  testing::PythonPeer process_;
  std::vector<std::string> lines_;
};

/// A bound state as the script host makes it, with an engine stepping the frames.
class RemoteScript : public ::testing::Test {
 protected:
  RemoteScript() {
    if (Ref<GameLoop> old = GameLoop::Instance()) old->Destroy();
    AsyncTaskManager::Clear();
    TaskManager::ClearInstance();
    GameLoopBehaviour::Init();
    lua::DelegateDictionary::Clear();
    LuaCustomBind::Bind(state.Raw());
    state.DoString(
        "events = {}; Quillon.EventDispatcher.SetLuaDispatcher(function(name, ok) "
        "events[#events + 1] = name .. ' ' .. tostring(ok) end)");
  }
  ~RemoteScript() override {
    MailFeedBack::certificateAuthorityFile.clear();
    state.DoString("Quillon.EventDispatcher.ClearLuaDispatcher()");
  }

  /// Runs frames until `done` holds; false after twenty seconds.
  bool FramesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine.Step(0.016f);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
  }
  std::string Text(const std::string& expression) {
    state.DoString("__probe = tostring(" + expression + ")");
    lua_State* L = state.Raw();
    lua::PushGlobalTable(L);
    lua::GetField(L, -1, "__probe");
    std::string text(lua::StringAt(L, -1));
    lua::Pop(L, 2);
    return text;
  }

  testing::NetLogCapture log;
  engine::EngineLoop engine;
  lua::State state;
};

// The scripts' side of a debug session: the agent takes the debug messages, and the scripts run the code
// of an ExecScript and answer with its result (field 1 of both messages is a short string).
constexpr const char* kAttachAgent = R"(
  received = {}
  client = Quillon.TcpSocketClient.New()
  client.onMessageCallback = function(message)
    received[#received + 1] = message.cmd
    if message.cmd == 1 then
      local code = message.message:sub(3, 2 + message.message:byte(2))
      local result = tostring(load(code)())
      agent:SendProtocol(2, "\10" .. string.char(#result) .. result)
    end
  end
  client:SetEnable(true)
  agent = Quillon.NetworkDebug.ClientAgent.New(client)
  agent:EnableUpdate(true)
)";

TEST_F(RemoteScript, ADebugToolMovesATreeBothWaysByteForByteAndRunsAScript) {
  Folder tool("tool"), device("device");
  const std::map<std::string, std::string> files{
      {"empty.txt", ""},
      {"exact.bin", Bytes(10240, 1)},
      {"one-over.bin", Bytes(10241, 2)},
      {"a/b/deep.bin", Bytes(25000, 3)},
      {"a/näme with space.txt", "line one\r\nline two\n\0tail"s},
  };
  for (const auto& [name, bytes] : files) WriteAll(tool.path / "src" / name, bytes);
  Peer peer("debug_tool.py", {tool.path.string(), "tree", device.path.string()});
  state.DoString(kAttachAgent);
  state.DoString("client:Connect('127.0.0.1', " + std::to_string(peer.Port()) + ")");
  ASSERT_TRUE(FramesUntil([&] { return peer.Has("done") || peer.Has("closed"); }));
  ASSERT_TRUE(peer.Has("done"));

  EXPECT_EQ(Tree(device.path / "moved"), files) << "uploaded, then moved as a whole";
  EXPECT_FALSE(fs::exists(device.path / "up"));
  EXPECT_EQ(Tree(tool.path / "back"), files) << "downloaded back, empty file included";
  EXPECT_EQ(peer.Value("listed"), R"(["d:a", "f:empty.txt", "f:exact.bin", "f:one-over.bin"])");
  EXPECT_EQ(peer.Value("moved"), peer.Value("listed"));
  EXPECT_EQ(peer.Value("cwd"), "\"" + device.path.string() + "\"");
  EXPECT_EQ(peer.Value("result"), "\"42\"") << "the scripts ran the code and answered through the agent";
  EXPECT_EQ(Text("#received"), "1") << "only the ExecScript reached the scripts";
  EXPECT_TRUE(log.Has(LogSeverity::Info, "send directoy finished: " + (device.path / "moved").string()));

  const Ref<NetworkDebug::AITreeDataManager> trees = NetworkDebug::AITreeDataManager::GetInstance();
  ASSERT_TRUE(trees);
  const NetworkDebug::AITreeData* tree = trees->GetAITreeData(7);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->nTreeNo, 3);
  EXPECT_EQ(tree->szAITreeFileName, "guard.ai");
  EXPECT_EQ(tree->activeNodeIDs, (std::vector<int32_t>{4, -1})) << "a negative id survives its ten bytes";
  state.DoString("agent:Destroy(); agent:Destroy(); client:Destroy()");
}

TEST_F(RemoteScript, HostileDebugRequestsFailClearlyAndLoseNoFile) {
  Folder tool("hostile-tool"), device("hostile-device");
  WriteAll(device.path / "keep.txt", "kept");
  WriteAll(device.path / "a.txt", "moved nowhere");
  Peer peer("debug_tool.py", {tool.path.string(), "hostile", device.path.string()});
  state.DoString(kAttachAgent);
  state.DoString("client:Connect('127.0.0.1', " + std::to_string(peer.Port()) + ")");
  ASSERT_TRUE(FramesUntil([&] { return peer.Has("done") || peer.Has("closed"); }));
  ASSERT_TRUE(peer.Has("done"));

  EXPECT_EQ(ReadFile(device.path / "keep.txt"), "kept") << "neither the NUL name nor the move replaced it";
  EXPECT_EQ(ReadFile(device.path / "a.txt"), "moved nowhere");
  EXPECT_EQ(peer.Value("names"), R"(["f:a.txt", "f:keep.txt"])");
  EXPECT_TRUE(log.Has(LogSeverity::Exception, "A path may not hold NUL"));
  EXPECT_TRUE(log.Has(LogSeverity::Exception, "The destination already exists: "));
  EXPECT_TRUE(log.Has(LogSeverity::Exception, "The debug request has no path"));
  EXPECT_GE(log.Count("Malformed debug message Quillon.NetworkDebug.Move"), 1u);
  EXPECT_EQ(Text("received[1]"), "9") << "the malformed message went on to the scripts";
  state.DoString("agent:Destroy(); client:Destroy()");
}

// A mail's settings; `overrides` is Lua that changes the table `mail` before it is sent.
std::string SendMail(int port, const std::string& attachment, const std::string& overrides = "") {
  return "mail = {smtp = '127.0.0.1', port = " + std::to_string(port) +
         ".9, sendMail = 'player@game.test', sendMailPassword = 'pässword', "
         "receiveMail = 'one@team.test;;two@team.test;', title = 'Feedback ✓', "
         "content = 'It broke.\\n.\\nEnd', attachment = '" +
         attachment + "', luaCallbackName = 'mail.sent'} " + overrides +
         " Quillon.MailFeedBack.SendEmail(mail)";
}

TEST_F(RemoteScript, AMailedScreenshotArrivesOverStartTls) {
  Folder folder("mail");
  Peer server("smtp_peer.py", {folder.path.string(), "tls", "player@game.test", "pässword"});
  MailFeedBack::certificateAuthorityFile = folder / "ca.pem";
  const std::string shot = folder / "shot.png";
  state.DoString("Quillon.MailFeedBack.CaptureScreenshotPng('" + shot + "')");
  engine.Step(0.016f);
  ASSERT_TRUE(fs::exists(shot));
  state.DoString(SendMail(server.Port(), shot));
  ASSERT_TRUE(FramesUntil([&] { return Text("#events") == "1"; }));
  EXPECT_EQ(Text("events[1]"), "mail.sent true");
  ASSERT_TRUE(server.Has("mail 1"));

  EXPECT_EQ(ReadFile(folder.path / "mail-1.json"),
            R"({"from": "player@game.test", "to": ["one@team.test", "two@team.test"]})");
  const std::string mail = ReadFile(folder.path / "mail-1.eml").value_or("");
  EXPECT_NE(mail.find("Subject: =?UTF-8?B?RmVlZGJhY2sg4pyT?="), std::string::npos) << mail;
  EXPECT_NE(mail.find("\r\nTo: <one@team.test>, <two@team.test>\r\n"), std::string::npos) << "one field";
  EXPECT_NE(mail.find("It broke.\r\n.\r\nEnd"), std::string::npos) << "a lone dot survives the stuffing";
  EXPECT_NE(mail.find("filename=\"shot.png\""), std::string::npos);
  // The PNG's signature, base64-encoded at the start of the attachment.
  EXPECT_NE(mail.find("iVBORw0KGgo"), std::string::npos);
}

TEST_F(RemoteScript, ARefusedLoginAnUntrustedServerOrNoStartTlsGiveFalse) {
  struct Case {
    const char* mode;
    const char* password;
    bool loginSent;
  };
  for (const Case& c :
       {Case{"tls", "wrong", true}, Case{"untrusted", "pässword", false}, Case{"plain", "pässword", false}}) {
    SCOPED_TRACE(c.mode);
    Folder folder(std::string("refused-") + c.mode);
    Peer server("smtp_peer.py", {folder.path.string(), c.mode, "player@game.test", c.password});
    MailFeedBack::certificateAuthorityFile = folder / "ca.pem";
    state.DoString("events = {}");
    state.DoString(SendMail(server.Port(), ""));
    ASSERT_TRUE(FramesUntil([&] { return Text("#events") == "1"; }));
    EXPECT_EQ(Text("events[1]"), "mail.sent false");
    EXPECT_FALSE(server.Has("mail 1"));
    EXPECT_EQ(server.Count("auth "), c.loginSent ? 1u : 0u) << "the password never travels in the clear";
  }
}

TEST_F(RemoteScript, MailSettingsThatCannotMakeAMailSendNothing) {
  Folder folder("mail-bad");
  Peer server("smtp_peer.py", {folder.path.string(), "tls", "player@game.test", "pässword"});
  MailFeedBack::certificateAuthorityFile = folder / "ca.pem";
  for (const char* overrides :
       {"mail.sendMail = 'player@game.test\\r\\nRCPT TO:<x@evil.test>'",
        "mail.receiveMail = 'one@team.test\\nDATA'", "mail.title = 'Hi\\r\\nBcc: x@evil.test'",
        "mail.smtp = nil", "mail.receiveMail = nil", "mail.attachment = nil",
        "mail.attachment = '/no/such/file.png'", "mail.sendMail = 'not an address'"}) {
    SCOPED_TRACE(overrides);
    const size_t before = log.Count("邮件发送失败:");
    state.DoString(SendMail(server.Port(), "", overrides));
    EXPECT_EQ(log.Count("邮件发送失败:"), before + 1);
  }
  for (int frame = 0; frame < 20; ++frame) engine.Step(0.016f);
  EXPECT_EQ(Text("#events"), "0") << "no event after a send that never started";
  EXPECT_EQ(server.Count("auth "), 0u);
  // A value of the wrong kind, or no port, is the script's own error.
  for (const char* overrides : {"mail.port = nil", "mail.title = 5", "mail.smtp = {}"}) {
    SCOPED_TRACE(overrides);
    EXPECT_ANY_THROW(state.DoString(SendMail(server.Port(), "", overrides)));
  }
}

}  // namespace
}  // namespace quillon
