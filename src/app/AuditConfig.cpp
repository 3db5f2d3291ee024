/*
 * Decides whether the running build is in audit by matching its platform, channel and version
 * against a list stored as JSON. Init reads the stored list, then queues a download on the task
 * pool. The pool task only replaces the file; the main-thread callback reads it again, so
 * downloaded data reaches the audits field by way of localPath alone. A finished attempt sets
 * isDownloaded_ and emits AuditDownloadedEvent, while in release mode an unsatisfactory one opens
 * a message box whose OK button starts the download again.
 */
#include "app/AuditConfig.h"

#include <filesystem>
#include <memory>

#include "base/Files.h"
#include "content/files/FileTool.h"
#include "core/config/GameAppInfo.h"
#include "core/config/GameConfig.h"
#include "core/events/Dispatcher.h"
#include "core/tasks/AsyncTaskManager.h"
#include "net/sockets/HttpGet.h"
#include "platform/engine/json/JsonUtility.h"
#include "platform/engine/log/Debug.h"
#include "runtime/config/GameConfigSetup.h"
#include "runtime/text/Language.h"
#include "ui/forms/MessageBox.h"

namespace quillon {

namespace {

const char* StateName(AuditConfig::AuditState state) {
  switch (state) {
    case AuditConfig::AuditState::INAUDIT:
      return "INAUDIT";
    case AuditConfig::AuditState::NOAUDIT:
      return "NOAUDIT";
    default:
      return "UNKNOWN";
  }
}

/// What one download came to, carried back to the main thread.
struct DownloadOutcome {
  // Both defaults describe a request that threw before any answer came: not succeeded, code 0.
  bool succeeded = false;
  int32_t responseCode = 0;
};

/// Fetches the list and, when the server answered with success, replaces the stored file whole, so a
/// failed or cut download leaves the previous list in place. Pool thread.
DownloadOutcome DownloadList(const std::string& url, const std::string& path) {
  // Exceptions end here as a warning, so the callback still gets an outcome. A 200 answer whose
  // file cannot be written reports succeeded false with code 200.
  DownloadOutcome outcome;
  try {
    const HttpResponse response = HttpGet(url, AuditConfig::kDownloadTimeoutSeconds * 1000);
    outcome.responseCode = response.status;
    if (response.status < 200 || response.status >= 300) return outcome;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The view borrows the response's bytes, so response must outlive the write.
    const std::string_view body(reinterpret_cast<const char*>(response.body.data()), response.body.size());
    outcome.succeeded = WriteFileAtomic(path, body);
  } catch (const std::exception& error) {
    engine::Debug::LogWarning(std::string("[Audit] ") + error.what());
  }
  return outcome;
}

}  // namespace

const TypeInfo& AuditDownloadedEvent::StaticType() {
  static const TypeInfo type =
      ClassBuilder<AuditDownloadedEvent, EventBase>("Quillon.AuditDownloadedEvent").Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<AuditConfig::AuditState>) {
  using State = AuditConfig::AuditState;
  static const TypeInfo type = EnumBuilder<State>("Quillon.AuditConfig.AuditState")
                                   .Value("UNKNOWN", State::UNKNOWN)
                                   .Value("INAUDIT", State::INAUDIT)
                                   .Value("NOAUDIT", State::NOAUDIT)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<AuditConfig::AuditInfo>) {
  using Info = AuditConfig::AuditInfo;
  static const TypeInfo type = StructBuilder<Info>("Quillon.AuditConfig.AuditInfo")
                                   .Field("channel", &Info::channel)
                                   .Field("platform", &Info::platform)
                                   .Field("version", &Info::version)
                                   .Field("auditState", &Info::auditState)
                                   .Build();
  return type;
}

// Only audits is described as a field; curState, configURL and localPath are working state outside
// the described data.
const TypeInfo& AuditConfig::StaticType() {
  static const TypeInfo type =
      ClassBuilder<AuditConfig, Object>("Quillon.AuditConfig").Field("audits", &AuditConfig::audits).Build();
  return type;
}

// The first call builds the object, and the constructor fixes localPath from
// GameConfig::persistentDataPath, so that path must be set before anyone asks for the instance.
Ref<AuditConfig> AuditConfig::Instance() {
  static const Ref<AuditConfig> instance = MakeRef<AuditConfig>();
  return instance;
}

AuditConfig::AuditConfig()
    : localPath((std::filesystem::path(GameConfig::persistentDataPath) / "config/audit-config.cfg")
                    .generic_string()) {}

// The stored list goes first because OnDownloadFinish falls back on the state it gave when the
// download fails.
void AuditConfig::Init() {
  LoadFromLocal();
  StartDownload();
}

void AuditConfig::LoadFromLocal() {
  // With no file, curState and audits stay as they were; an empty or malformed file resets
  // curState to UNKNOWN instead.
  if (!FileTool::IsFile(localPath)) return;
  const NullableString text = FileTool::ReadAllTextSafe(localPath);
  if (!text || text->empty()) {
    engine::Debug::Log("[Audit] Failed to read local audit config file");
    curState = AuditState::UNKNOWN;
    return;
  }
  try {
    engine::JsonUtility::FromJsonOverwrite(*text, *this);
  } catch (const std::exception& error) {
    engine::Debug::LogException(error);
    curState = AuditState::UNKNOWN;
    return;
  }
  engine::Debug::Log("[Audit]count: " + ToText(static_cast<int32_t>(audits.size())));
  // A readable list that does not mention this build means NOAUDIT, not UNKNOWN. The first
  // matching entry wins, so later duplicates have no effect.
  curState = AuditState::NOAUDIT;
  for (const AuditInfo& info : audits) {
    if (info.platform == GameConfig::platformName && info.channel == GameAppInfo::channel &&
        info.version == GameAppInfo::version) {
      curState = info.auditState;
      break;
    }
  }
  engine::Debug::LogWarning(std::string("[Audit] auditState: ") + StateName(curState));
}

void AuditConfig::StartDownload() {
  const Ref<GameConfigLoader>& loader = GameConfigSetup::configLoader;
  const Ref<CDNConfig> server = loader ? loader->cdnConfig : nullptr;
  configURL = server ? server->auditURL : std::string();
  engine::Debug::Log("[Audit] ready download config:" + configURL);
  if (configURL.empty()) {
    isDownloaded_ = true;
    engine::Debug::LogError("[Audit] config url is empty");
    return;
  }
  // The pool task writes the outcome and the callback reads it, so both share ownership. The URL
  // and path are copied to keep the pool thread off the members, and self keeps this object alive
  // until the callback has run.
  auto outcome = std::make_shared<DownloadOutcome>();
  AsyncTaskManager::Add(
      [outcome, url = configURL, path = localPath] { *outcome = DownloadList(url, path); },
      [self = RefTo(this), outcome] { self->OnDownloadFinish(outcome->succeeded, outcome->responseCode); });
}

// Removes the file only; audits and curState keep their values in memory.
void AuditConfig::ClearLocal() {
  FileTool::DeleteFileSafe(localPath);
  engine::Debug::Log("[Audit] clear local config");
}

// After a success, only a list that leaves the state UNKNOWN asks for a retry. After a failure, a
// stored NOAUDIT is good enough to go on with, while INAUDIT or UNKNOWN asks again.
void AuditConfig::OnDownloadFinish(bool succeeded, int32_t responseCode) {
  bool retry = false;
  if (succeeded) {
    engine::Debug::LogWarning("[Audit] download config finish, result code:" + ToText(responseCode));
    LoadFromLocal();
    retry = curState == AuditState::UNKNOWN;
  } else {
    engine::Debug::LogError("[Audit] Failed to download audit config! response code:" + ToText(responseCode));
    retry = curState != AuditState::NOAUDIT;
  }
  // Outside release mode a wanted retry is dropped and the attempt counts as finished. In release
  // mode isDownloaded_ is left untouched and no event goes out until a later attempt gets past
  // this check.
  if (GameConfig::releaseMode && retry) {
    engine::Debug::LogWarning("[Audit] download failed! download later");
    MessageBox::Create(MessageBoxInfo{
        .type = MessageBoxType::OK,
        .title = Language::GetText("ui.error"),
        .content = Language::GetText("ui.failed_connect_resource_server"),
        .okAction = Delegate<void()>::Bind(RefTo(this), &AuditConfig::StartDownload),
    });
    return;
  }
  // Means that the attempt is over, not that a new list arrived. It is set before the event so
  // that handlers already see it.
  isDownloaded_ = true;
  if (Ref<Dispatcher> dispatcher = Dispatcher::Runtime()) dispatcher->Emit<AuditDownloadedEvent>();
}

}  // namespace quillon
