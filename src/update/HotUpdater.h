#pragma once
/// Brings the downloadable content in the writable cache up to the version the content server publishes,
/// before the scripts start, and checks again in the background when the scripts ask.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/TypeInfo.h"
#include "content/download/HttpDownloader.h"
#include "content/package/CachedFileInfo.h"
#include "core/config/VersionInfo.h"
#include "core/events/ListenerList.h"
#include "update/StageBase.h"
#include "update/UpdateVersionData.h"
#include "update/UrlHolder.h"

namespace quillon {

class PatchFileDownloader;

/// One lazily made instance for the process; it survives reboots. Runs its stages one at a time on the
/// main thread.
class HotUpdater : public Extends<HotUpdater, Object> {
 public:
  static const TypeInfo& StaticType();

  /// The routes upward that start-up installs: start the script host, delete the cache.
  static inline std::function<void()> createLuaClientRoute;
  static inline std::function<bool()> repairRoute;

  static Ref<HotUpdater> instance();

  void Init();
  void Fini();
  bool CanRunUpdate() const { return enableHotUpdate; }
  /// Starts a run, or ORs the background flag into the running one.
  void StartUpdate(bool background);
  void StopUpdate();
  void SetStatus(const std::string& text) { SetProgress(-1, text); }
  void SetProgress(float progress, NullableString text);
  void EnableAutoCheck(bool enable);
  const UpdateVersionData& GetNewVersionData() const { return newVersionData; }
  void SetNewVersionData(VersionInfo version, UpdateVersionData versionData, VersionState versionState);
  /// Chooses the URL templates of the content files and of the version file from the configuration.
  void LoadResourceURL();
  /// Makes the updater window when needed and shows it, which starts a foreground run.
  void startWithView();
  /// Deletes the cache and reboots.
  void repairClient();

  void OnStageFinish(StageBase* stage);
  void OnVersionCheckFinish(StageBase* stage, VersionState state);
  /// A stage's pool job began or ended; a new run waits for the jobs of the last one.
  void BeginJob() { ++activeJobs_; }
  void EndJob();

  /// Deletes the cache folder, going through the start-up route when installed.
  static bool Repair();
  static void Reboot();

  std::vector<Ref<StageBase>> stages;
  Ref<StageBase> currentStage;
  bool isBooted = false;
  bool enableHotUpdate = true;
  bool needValidateFile = true;
  bool needUpdateResource = false;
  bool isBackground = false;
  bool isInitialized = false;
  bool isRunning = false;
  CachedFileList localFiles;
  CachedFileList newLocalFiles;
  std::vector<CachedFileInfo> patches;
  Ref<UrlHolder> resourceURL;
  Ref<UrlHolder> resourceConfigURL;
  bool enableDebugHotUpdate = false;
  std::string platform;
  std::string channel;
  std::string patchPath;
  std::string resourceTempPath;
  float autoCheckInterval = 120;
  int64_t autoCheckTimerHandle = 0;
  VersionInfo newVersion;
  UpdateVersionData newVersionData;
  VersionState newVersionState = VersionState::NoChange;
  std::shared_ptr<PatchFileDownloader> patchDownloader;
  Ref<HttpDownloader> fileDownloader;
  bool isScatterMode = false;
  bool isLocalMode = false;

 protected:
  virtual void OnInit();
  virtual void OnFini();
  virtual void CreateStages();

 private:
  void RunStage(size_t index);
  void OnUpdateFinished();
  void OnEventReboot();

  std::optional<ListenerList> listeners_;
  int32_t activeJobs_ = 0;
  /// A run asked for while the last one's jobs were still out; started when they end.
  std::optional<bool> deferredStart_;
};

}  // namespace quillon
