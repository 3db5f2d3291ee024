/*
 * Finds out whether the server has newer content than the local version. It requests a version
 * file, moves on to the next address when a request fails, and turns the answer into a
 * VersionState. Whatever the outcome, the run goes on through FinishWith, which hands the updater
 * the data and then the state.
 */
#include "update/StageCheckVersion.h"

#include "base/Text.h"
#include "core/config/GameConfig.h"
#include "core/config/GameVersion.h"
#include "platform/engine/log/Debug.h"
#include "update/ContentNames.h"
#include "update/HotUpdater.h"
#include "update/UpdateTexts.h"

namespace quillon {

using engine::Debug::Log;
using engine::Debug::LogWarning;

const TypeInfo& StageCheckVersion::StaticType() {
  static const TypeInfo type =
      ClassBuilder<StageCheckVersion, StageBase>("Quillon.StageCheckVersion").Build();
  return type;
}

void StageCheckVersion::OnStart() {
  updater->SetProgress(-1, UpdateTexts::Get("ui.update_checking"));
  resourceURL = updater->resourceConfigURL;
  Download();
}

void StageCheckVersion::Download() {
  if (!updater->enableHotUpdate) {
    Log("[udpater]Hotupdate was disabled, skip CheckVersion.");
    return FinishWith(VersionState::NoChange);
  }
  // A retry or the next address comes through here again, so the result of an earlier answer is
  // dropped. In scatter mode it stays empty, as only a version is read there.
  newVersionData = {};
  // The debug switch wins over scatter mode.
  const char* file = updater->enableDebugHotUpdate ? "version-debug.txt"
                     : updater->isScatterMode      ? "version.json"
                                                   : "version.txt";
  const std::string url = resourceURL->Get(updater->channel, updater->platform, file);
  Log("[updater]Start download version file: " + url);
  Ref<DownloadTask> task = MakeRef<DownloadTask>();
  task->url = url;
  task->timeout = 15;
  Ref<StageCheckVersion> self(this);
  task->callBackSystem = [self](const Ref<DownloadTask>& done) {
    if (self->isRunning) self->OnDownloaded(done);
  };
  HttpDownloader::Instance->DownloadDirectly(task);
}

void StageCheckVersion::OnDownloaded(const Ref<DownloadTask>& task) {
  if (task->isOK()) return OnAnswer(task->text().value_or(""));
  // Each failure tries a further address until Next returns false; only then does the failure
  // count.
  if (resourceURL->Next()) return Download();
  LogWarning("[updater]Failed to download version file");
  // The retry box appears only in a foreground run with `isBooted` set. In the other cases an
  // unreachable server counts as NoChange, so the run isn't held up by it.
  if (!updater->isBackground && updater->isBooted) {
    Ref<StageCheckVersion> self(this);
    UpdateTexts::ShowBox(MessageBoxType::OK, UpdateTexts::Get("ui.error"),
                         UpdateTexts::Get("ui.failed_connect_resource_server"), UpdateTexts::Get("ui.retry"),
                         [self] {
                           if (self->isRunning) self->Download();
                         });
    return;
  }
  LogWarning(Format("[updater]Skip version check. background: {0}, script booted: {1}",
                    ToText(updater->isBackground), ToText(updater->isBooted)));
  FinishWith(VersionState::NoChange);
}

void StageCheckVersion::OnAnswer(const std::string& text) {
  if (GameConfig::verbose) Log("[updater]热更版本内容:" + text);
  if (updater->isScatterMode) {
    latestVersion = VersionInfo::FromJson(text);
  } else {
    newVersionData = UpdateVersionData::Parse(text);
    // Version texts become archive names below the patch folder.
    for (const PatchVersion& patch : newVersionData.patches) {
      // One unusable name rejects the whole list. Both results are emptied first, because
      // FinishWith passes them to the updater even with the Error state.
      if (!patch.v.empty() && !ContentNames::IsSafe(patch.v + ".zip")) {
        engine::Debug::LogError("[updater]The version list names an unusable version: " + patch.v);
        newVersionData = {};
        latestVersion = {};
        return FinishWith(VersionState::Error);
      }
    }
    // The first entry is taken as the latest version, so the order of the server's list matters.
    // An empty list compares a default VersionInfo.
    latestVersion =
        newVersionData.patches.empty() ? VersionInfo{} : newVersionData.patches.front().versionInfo;
  }
  const VersionState state = CompareVersion(GameVersion::localVersionInfo, latestVersion);
  Log(Format("[updater]New version state: {0}, local version: {1}, new version: {2}",
             *TypeOf<VersionState>().EnumName(static_cast<int64_t>(state)),
             GameVersion::localVersionInfo.ToText(), latestVersion.ToText()));
  if (state == VersionState::NeedUpdate) LogWarning("[updater]检测到了新资源更新: " + latestVersion.ToText());
  FinishWith(state);
}

void StageCheckVersion::FinishWith(VersionState state) {
  // The data must be stored before the finish call, so that whatever the updater does next finds
  // it in place.
  updater->SetNewVersionData(latestVersion, newVersionData, state);
  updater->OnVersionCheckFinish(this, state);
}

}  // namespace quillon
