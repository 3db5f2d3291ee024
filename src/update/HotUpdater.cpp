/*
 * Runs a content update as a list of stages, started one after another, with a single shared
 * updater holding the state they work on. StartUpdate builds the list and runs the first stage;
 * each stage reports back through OnStageFinish, which stops it and starts the next. The version
 * check reports through OnVersionCheckFinish instead, which goes on to the download, ends a
 * background check with an event, or finishes early. Past the last stage the run is closed and, on
 * the first finish since boot, the Lua client is created. Init must come before a run, since it
 * sets the downloaders, paths and URLs.
 */
#include "update/HotUpdater.h"

#include "base/Text.h"
#include "content/files/FileTool.h"
#include "core/config/GameAppInfo.h"
#include "core/config/GameConfig.h"
#include "core/events/EventDispatcher.h"
#include "core/loop/GameLoop.h"
#include "core/timer/PriorityTimer.h"
#include "platform/engine/log/Debug.h"
#include "runtime/config/GameConfigSetup.h"
#include "runtime/root/GameRuntime.h"
#include "runtime/root/GameStartMonitor.h"
#include "update/PatchFileDownloader.h"
#include "update/StageApplyPatch.h"
#include "update/StageCheckVersion.h"
#include "update/StageDownloadPatch.h"
#include "update/StageDownloadPatchScattered.h"
#include "update/StageUnzipPatch.h"
#include "update/StageValidateFiles.h"
#include "update/UpdateEvents.h"
#include "update/UpdaterView.h"

namespace quillon {

using engine::Debug::Log;
using engine::Debug::LogWarning;

const TypeInfo& HotUpdater::StaticType() {
  static const TypeInfo type = ClassBuilder<HotUpdater, Object>("Quillon.HotUpdater")
                                   .Field("isBooted", &HotUpdater::isBooted)
                                   .Field("enableHotUpdate", &HotUpdater::enableHotUpdate)
                                   .Field("needValidateFile", &HotUpdater::needValidateFile)
                                   .Field("needUpdateResource", &HotUpdater::needUpdateResource)
                                   .Field("isBackground", &HotUpdater::isBackground)
                                   .Field("isRunning", &HotUpdater::isRunning)
                                   .Field("enableDebugHotUpdate", &HotUpdater::enableDebugHotUpdate)
                                   .Field("platform", &HotUpdater::platform)
                                   .Field("channel", &HotUpdater::channel)
                                   .Field("patchPath", &HotUpdater::patchPath)
                                   .Field("resourceTempPath", &HotUpdater::resourceTempPath)
                                   .Field("autoCheckInterval", &HotUpdater::autoCheckInterval)
                                   .Field("isScatterMode", &HotUpdater::isScatterMode)
                                   .Build();
  return type;
}

// Created on the first call and kept for the life of the process; the deferred and timer callbacks
// fetch it here instead of capturing a pointer.
Ref<HotUpdater> HotUpdater::instance() {
  static Ref<HotUpdater> updater = MakeRef<HotUpdater>();
  return updater;
}

// Repeated calls do nothing until Fini clears the flag, after which Init sets everything up again.
void HotUpdater::Init() {
  if (isInitialized) return;
  isInitialized = true;
  OnInit();
}

void HotUpdater::Fini() {
  if (!isInitialized) return;
  isInitialized = false;
  OnFini();
}

void HotUpdater::OnInit() {
  fileDownloader = GameRuntime::GetFileDownloader(true);
  patchDownloader = std::make_shared<PatchFileDownloader>(fileDownloader);
  stages.clear();
  platform = GameConfig::platformName.value_or("");
  channel = GameAppInfo::channel;
  patchPath = GameConfig::persistentDataPath + "/patch";
  resourceTempPath = GameConfig::persistentDataPath + "/_updating";
  // Without an engine config or a config loader, the switch and the interval keep the values they
  // already have.
  if (GameConfigSetup::engineConfig)
    enableHotUpdate = GameConfigSetup::engineConfig->GetBool("enableHotUpdate", true);
  if (GameConfigSetup::configLoader) autoCheckInterval = GameConfigSetup::configLoader->autoCheckInterval;
  LoadResourceURL();
  listeners_.emplace();
  listeners_->AddAny<EventReboot>(Delegate<void()>::FromCallable([this] { OnEventReboot(); })).Subscribe();
}

void HotUpdater::OnFini() {
  StopUpdate();
  EnableAutoCheck(false);
  if (listeners_) listeners_->Unsubscribe(true);
  listeners_.reset();
}

// Validation, when wanted, precedes the version check. Scatter mode has one download stage in
// place of the download and unzip pair, and applying the patch comes last in both modes.
void HotUpdater::CreateStages() {
  stages.clear();
  if (needValidateFile) stages.push_back(MakeRef<StageValidateFiles>());
  stages.push_back(MakeRef<StageCheckVersion>());
  if (isScatterMode) {
    stages.push_back(MakeRef<StageDownloadPatchScattered>());
  } else {
    stages.push_back(MakeRef<StageDownloadPatch>());
    stages.push_back(MakeRef<StageUnzipPatch>());
  }
  stages.push_back(MakeRef<StageApplyPatch>());
}

void HotUpdater::StartUpdate(bool background) {
  if (isRunning) {
    isBackground = isBackground || background;
    return;
  }
  if (activeJobs_ > 0) {
    // The last run's pool jobs still touch the staging folder; the new run starts when they end.
    deferredStart_ = deferredStart_.value_or(false) || background;
    return;
  }
  isBackground = background;
  Log("[updater]Start: " + ToText(background));
  isRunning = true;
  CreateStages();
  RunStage(0);
}

// Only the last job to end may release a waiting start. The request is cleared before it is
// posted, so it runs once, and it goes through the game loop instead of starting inside the job's
// end call.
void HotUpdater::EndJob() {
  if (--activeJobs_ > 0 || !deferredStart_) return;
  const bool background = *deferredStart_;
  deferredStart_.reset();
  GameLoop::SRunOnce([background] { instance()->StartUpdate(background); });
}

void HotUpdater::RunStage(size_t index) {
  // An index equal to the number of stages means the last one has finished.
  if (index >= stages.size()) {
    currentStage = nullptr;
    OnUpdateFinished();
    return;
  }
  // Set before Init and Start, because OnStageFinish ignores any stage but the current one; a
  // stage that finishes inside Start is then already recognised.
  currentStage = stages[index];
  currentStage->Init(this);
  Log("[updater]RunStage: " + std::string(currentStage->GetType().name));
  currentStage->Start();
}

void HotUpdater::OnStageFinish(StageBase* stage) {
  // Drops late reports from a stopped run or from a stage that has already been passed.
  if (!isRunning || stage != currentStage.Get()) return;
  // This reference keeps the stage alive while the nested RunStage may end the run and clear the
  // list.
  Ref<StageBase> finished(stage);
  finished->Stop();
  // Returns straight from the nested call, since the list may be empty by then and the loop must
  // not go on over it.
  for (size_t i = 0; i < stages.size(); ++i)
    if (stages[i] == finished) return RunStage(i + 1);
}

void HotUpdater::OnVersionCheckFinish(StageBase* stage, VersionState state) {
  // Kept for background checks too, which go no further than recording and announcing the result.
  needUpdateResource = state == VersionState::NeedUpdate;
  if (isBackground) {
    // The run is closed before the event goes out, so a listener that calls StartUpdate is not
    // treated as joining a run in progress.
    StopUpdate();
    EventDispatcher::Emit("updater.versionCheckFinish", static_cast<int32_t>(state));
    return;
  }
  if (enableHotUpdate && state == VersionState::NeedUpdate) {
    DotDataManager::GuideFlow(GuideFlow::download_manifest);
    OnStageFinish(stage);
    return;
  }
  // Nothing to download, or updating is switched off: the remaining stages are skipped. The finish
  // is posted to the loop, so the stage's own call returns before the run is torn down.
  Ref<StageBase>(stage)->Stop();
  GameLoop::SRunOnce([] { instance()->OnUpdateFinished(); });
}

void HotUpdater::OnUpdateFinished() {
  Log("[updater]OnUpdateFinished. booted: " + ToText(isBooted));
  StopUpdate();
  if (Ref<GameRuntime> runtime = GameRuntime::instance(); runtime && runtime->dispatcher)
    runtime->dispatcher->Emit(MakeRef<EventHotUpdateFinish>());
  // The patch folder goes only after StopUpdate has stopped the stages and the downloader.
  if (FileTool::IsDirectory(patchPath)) FileTool::DeleteDirectorySafe(patchPath);
  // The first finish after a boot creates the Lua client; later ones only announce themselves,
  // because the client already exists. The flag is set before the route runs, so a finish raised
  // from within it counts as a later one.
  if (isBooted) {
    EventDispatcher::Emit("updater.finish");
    return;
  }
  isBooted = true;
  if (createLuaClientRoute) createLuaClientRoute();
}

void HotUpdater::StopUpdate() {
  if (!isRunning) return;
  // Cleared first, so a stage that reports while being stopped is ignored and a nested StopUpdate
  // returns at once.
  isRunning = false;
  // Files still on their way belong to the stopped run; the next run asks again.
  if (patchDownloader) patchDownloader->Stop();
  // Reaches every stage in the list, including those already stopped on finishing and those never
  // started, so a stage's Stop must cope with both.
  for (const Ref<StageBase>& stage : stages) stage->Stop();
  stages.clear();
}

void HotUpdater::SetProgress(float progress, NullableString text) {
  Ref<GameRuntime> runtime = GameRuntime::instance();
  if (runtime && runtime->dispatcher)
    runtime->dispatcher->Emit(MakeRef<EventHotUpdateStatus>(std::move(text), progress));
}

void HotUpdater::EnableAutoCheck(bool enable) {
  Ref<PriorityTimer> timer = PriorityTimer::Instance();
  // The old timer is removed even when enabling, so repeated calls leave one timer and pick up the
  // current interval.
  if (autoCheckTimerHandle != 0 && timer) timer->delTimer(autoCheckTimerHandle);
  autoCheckTimerHandle = 0;
  if (!enable || !timer) return;
  autoCheckTimerHandle = timer->addLoopTimer(autoCheckInterval, autoCheckInterval, [] {
    // The tick is skipped during a run, because StartUpdate(true) would turn a foreground run into
    // a background one.
    if (!instance()->isRunning) instance()->StartUpdate(true);
  });
}

void HotUpdater::SetNewVersionData(VersionInfo version, UpdateVersionData versionData,
                                   VersionState versionState) {
  newVersion = version;
  newVersionData = std::move(versionData);
  newVersionState = versionState;
}

namespace {

std::vector<std::string> SplitUrls(const std::string& text) {
  std::vector<std::string> urls;
  // Blank parts are dropped and the others trimmed: "a, ,b" gives "a" and "b".
  for (std::string_view part : Split(text, ','))
    if (!Trim(part).empty()) urls.emplace_back(Trim(part));
  return urls;
}

}  // namespace

// Picks one of three sources: the local resource server (scatter mode), the server entry named
// "local", or the loader's configured entry. Both URL holders are set on each path, with an empty
// list when no entry is found, so the logging below can use them.
void HotUpdater::LoadResourceURL() {
  const Ref<DataConfigure>& config = GameConfigSetup::engineConfig;
  isScatterMode = config && config->GetBool("enableLocalResourceServer", false);
  isLocalMode = false;
  if (isScatterMode) {
    const std::string server = config->GetString("localResourceServer", "127.0.0.1:8000");
    resourceURL =
        MakeRef<UrlHolder>(std::vector<std::string>{"http://" + server + "/{1}/AssetBundles/{2}"}, true);
    resourceConfigURL = resourceURL;
  } else {
    Ref<CDNConfig> cdn;
    const Ref<GameConfigLoader>& loader = GameConfigSetup::configLoader;
    if (config && config->GetBool("enableLocalResourceURL", false)) {
      isLocalMode = true;
      cdn = loader ? loader->FindCDNConfigByName("local") : nullptr;
      if (!cdn) LogWarning("[updater]No content server entry is named \"local\"");
    } else if (loader) {
      cdn = loader->cdnConfig;
    }
    resourceURL = MakeRef<UrlHolder>(cdn ? SplitUrls(cdn->patchURL) : std::vector<std::string>{}, true);
    resourceConfigURL = resourceURL;
    // Config files use the same URLs as resources unless the entry is not the local one and names
    // its own config URLs.
    if (!isLocalMode && cdn && !cdn->configURL.empty())
      resourceConfigURL = MakeRef<UrlHolder>(SplitUrls(cdn->configURL), true);
  }
  Log(Format("HotUpdater LoadURL: isScatter: {0}, isLocal: {1}", ToText(isScatterMode), ToText(isLocalMode)));
  if (GameConfig::verbose) {
    Log("configURL: " + resourceConfigURL->Get());
    Log("resourceURL: " + resourceURL->Get());
  }
}

void HotUpdater::startWithView() {
  if (Ref<UpdaterView> view = UpdaterView::Create(nullptr)) view->Show();
}

void HotUpdater::repairClient() {
  Repair();
  Reboot();
}

// Returns false when no repair route has been set.
bool HotUpdater::Repair() { return repairRoute ? repairRoute() : false; }

void HotUpdater::Reboot() {
  if (Ref<GameRuntime> runtime = GameRuntime::instance()) runtime->Reboot();
}

void HotUpdater::OnEventReboot() {
  Log("[updater]OnEventReboot");
  StopUpdate();
  EnableAutoCheck(false);
  // With the flag cleared, the next finished update creates the Lua client again.
  isBooted = false;
}

}  // namespace quillon
