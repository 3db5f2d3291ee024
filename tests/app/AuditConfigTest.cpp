#include "app/AuditConfig.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/support/AppTest.h"
#include "core/config/GameAppInfo.h"
#include "core/config/GameConfig.h"
#include "core/events/Dispatcher.h"
#include "core/tasks/AsyncTaskManager.h"
#include "core/tasks/TaskManager.h"
#include "platform/engine/object/GameObject.h"
#include "runtime/config/GameConfigSetup.h"
#include "runtime/root/GameRuntime.h"
#include "support/PythonPeer.h"
#include "ui/forms/MessageBox.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;
using State = AuditConfig::AuditState;

/// Percent-encodes everything but letters and digits, for a body carried in the peer's path.
std::string Encoded(const std::string& text) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

/// A launch bundle whose box template is an empty inactive object, enough for a box to be made.
class BoxBundle final : public AssetBundleInfo {
 public:
  Ref<engine::GameObject> prefab;
  Ref<Object> LoadAsset(const std::string& name, const TypeInfo*) override {
    return name == MessageBox::templateName ? Ref<Object>(prefab) : nullptr;
  }
};

/// A fresh check against the HTTP peer, with the runtime's dispatcher counting the ended checks and a
/// canvas that boxes can go on.
class AuditConfigTest : public testing::AppTest {
 protected:
  AuditConfigTest() {
    GameConfig::persistentDataPath = dir_.generic_string();
    GameConfig::platformName = "android";
    GameConfig::releaseMode = false;
    GameConfigSetup::configLoader = MakeRef<GameConfigLoader>();
    GameConfigSetup::configLoader->cdnConfig = server;
    Ref<engine::GameObject> root = engine::GameObject::Create("Quillon");
    runtime = root->AddComponent<GameRuntime>();
    Ref<engine::GameObject> layer = engine::GameObject::Create("layer");
    Ref<engine::GameObject> mbox = engine::GameObject::Create("mbox");
    Ref<engine::GameObject> canvas = engine::GameObject::Create("Canvas");
    mbox->GetTransform()->SetParent(canvas->GetTransform(), false);
    layer->GetTransform()->SetParent(mbox->GetTransform(), false);
    runtime->canvasRoot = canvas->GetTransform();
    bundle->prefab = engine::GameObject::Create("MessageBoxOKCancel");
    bundle->prefab->SetActive(false);
    GameConfigSetup::launchBundle = bundle;
    Dispatcher::Runtime()->Subscribe(AuditDownloadedEvent::StaticType(),
                                     EventCallback::FromCallable([this](const Ref<EventBase>&) { ++ended; }));
    audit = MakeRef<AuditConfig>();
  }
  ~AuditConfigTest() override {
    GameConfigSetup::launchBundle = nullptr;
    GameConfigSetup::configLoader = nullptr;
    GameConfig::platformName.reset();
    GameConfig::persistentDataPath.clear();
    GameConfig::releaseMode = false;
    fs::remove_all(dir_);
  }

  /// A list of entries (platform, channel, version, state) as the content server holds it.
  static std::string List(
      std::initializer_list<std::tuple<const char*, std::string, std::string, int>> rows) {
    std::string text = R"({"audits": [)";
    for (const auto& [platform, channel, version, state] : rows) {
      if (text.back() == '}') text += ",";
      text += std::string(R"({"platform": ")") + platform + R"(", "channel": ")" + channel +
              R"(", "version": ")" + version + R"(", "auditState": )" + std::to_string(state) + "}";
    }
    return text + "]}";
  }
  void Serve(const std::string& body) { server->auditURL = peer.Url("/text/" + Encoded(body)); }
  /// Runs the hand-back and the task pass until the check has ended or a box is up.
  bool Settle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!audit->isDownloaded() && !engine::EngineObject::FindObjectOfType<MessageBox>()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      AsyncTaskManager::UpdateInMainThread();
      TaskManager::Instance()->Update();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  fs::path dir_ = fs::temp_directory_path() / ("quillon-audit-" + std::to_string(getpid()));
  testing::PythonPeer peer{"http_peer.py"};
  Ref<CDNConfig> server = MakeRef<CDNConfig>();
  Ref<BoxBundle> bundle = MakeRef<BoxBundle>();
  Ref<GameRuntime> runtime;
  Ref<AuditConfig> audit;
  int ended = 0;
};

TEST_F(AuditConfigTest, TheDownloadedListDecidesByTheFirstExactMatch) {
  const std::string& channel = GameAppInfo::channel;
  const std::string& version = GameAppInfo::version;
  struct Case {
    const char* name;
    std::string list;
    State expected;
  };
  const Case cases[] = {
      {"first match wins",
       List({{"ios", channel, version, 2},
             {"android", channel, version, 1},
             {"android", channel, version, 2}}),
       State::INAUDIT},
      {"no entry for this build", List({{"android", "other", version, 1}}), State::NOAUDIT},
      {"last digit differs", List({{"android", channel, version.substr(0, version.size() - 1) + "9", 1}}),
       State::NOAUDIT},
      {"not JSON", "{audits", State::UNKNOWN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    audit = MakeRef<AuditConfig>();
    ended = 0;
    Serve(c.list);
    audit->Init();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(audit->curState, c.expected);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(audit->IsAuditVersion(), c.expected != State::NOAUDIT);
  }
  // The list is kept where the next start reads it; ClearLocal drops it.
  EXPECT_TRUE(fs::is_regular_file(dir_ / "config/audit-config.cfg"));
  audit->ClearLocal();
  EXPECT_FALSE(fs::exists(dir_ / "config/audit-config.cfg"));
}

TEST_F(AuditConfigTest, WithoutAUrlTheCheckEndsAtOnceWithoutAnEvent) {
  server->auditURL.clear();
  audit->Init();
  EXPECT_TRUE(audit->isDownloaded());
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(log.Count(engine::LogType::Error, "[Audit] config url is empty"), 1);
  GameConfigSetup::configLoader->cdnConfig = nullptr;
  MakeRef<AuditConfig>()->StartDownload();
  EXPECT_EQ(log.Count(engine::LogType::Error, "[Audit] config url is empty"), 2);
}

TEST_F(AuditConfigTest, AFailedDownloadFallsBackOnTheStoredListOrAsksForARetry) {
  // In development mode a failure without a stored list ends the check, under review.
  server->auditURL = peer.Url("/status/500");
  audit->Init();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(audit->curState, State::UNKNOWN);
  EXPECT_TRUE(audit->IsAuditVersion());

  // A stored list that clears this build carries a release build past a failure without a box.
  GameConfig::releaseMode = true;
  fs::create_directories(dir_ / "config");
  std::ofstream(dir_ / "config/audit-config.cfg")
      << List({{"android", GameAppInfo::channel, GameAppInfo::version, 2}});
  audit = MakeRef<AuditConfig>();
  audit->Init();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(audit->curState, State::NOAUDIT);
  EXPECT_FALSE(engine::EngineObject::FindObjectOfType<MessageBox>());
  EXPECT_EQ(ended, 2);

  // Without it the release build asks; OK downloads again, and a usable list ends the check.
  audit->ClearLocal();
  audit = MakeRef<AuditConfig>();
  audit->Init();
  ASSERT_TRUE(Settle());
  Ref<MessageBox> box = engine::EngineObject::FindObjectOfType<MessageBox>();
  ASSERT_TRUE(box);
  EXPECT_FALSE(audit->isDownloaded());
  EXPECT_EQ(box->messageboxInfo.content, "ui.failed_connect_resource_server");
  EXPECT_EQ(box->messageboxInfo.type, MessageBoxType::OK);
  Serve(List({{"android", GameAppInfo::channel, GameAppInfo::version, 1}}));
  box->messageboxInfo.okAction();
  engine::EngineObject::DestroyImmediate(box->GetGameObject());
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(audit->isDownloaded());
  EXPECT_EQ(audit->curState, State::INAUDIT);
  EXPECT_EQ(ended, 3);
}

}  // namespace
}  // namespace quillon
