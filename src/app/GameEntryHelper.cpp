#include "app/GameEntryHelper.h"

#include <bit>

#include "app/LuaClientExtend.h"
#include "audio/AudioTool.h"
#include "base/Text.h"
#include "content/bundles/AssetBundleManager.h"
#include "content/download/HttpDownloader.h"
#include "content/files/FileSystem.h"
#include "content/files/FileTool.h"
#include "content/files/PathEncryption.h"
#include "core/config/GameAppInfo.h"
#include "core/config/GameConfig.h"
#include "core/config/GameVersion.h"
#include "core/events/EventDispatcher.h"
#include "core/loop/GameLoop.h"
#include "core/loop/GameLoopBehaviour.h"
#include "core/native/CorvaneDLL.h"
#include "core/tasks/AsyncTaskManager.h"
#include "core/tasks/TaskManager.h"
#include "core/time/TimeZoneTool.h"
#include "core/timer/PriorityTimer.h"
#include "diagnostics/logview/LogErrorView.h"
#include "diagnostics/report/ExceptionCollector.h"
#include "environment/presets/SceneEffectManager.h"
#include "environment/trees/SceneTreeShakeController.h"
#include "platform/android/JavaClass.h"
#include "platform/android/JavaObject.h"
#include "platform/engine/assets/Template.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/math/LayerMask.h"
#include "platform/engine/render/frame/CommandBuffer.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/engine/scene/SceneManager.h"
#include "runtime/android/AndroidInterface.h"
#include "runtime/android/SDKMessageCenter.h"
#include "runtime/config/DataConfigure.h"
#include "runtime/config/GameConfigSetup.h"
#include "runtime/root/ApplicationTool.h"
#include "runtime/root/GameRuntime.h"
#include "runtime/root/GameStartMonitor.h"
#include "runtime/sdk/SDKManager.h"
#include "runtime/text/Language.h"
#include "scene/utility/ShaderProperty.h"
#include "scene/utility/Utility.h"
#include "ui/forms/MessageBox.h"
#include "update/HotUpdater.h"
#include "update/StagedContent.h"
#include "update/UpdaterView.h"

namespace quillon {

namespace {

using engine::Debug::Log;
using engine::Debug::LogError;
using engine::Debug::LogWarning;

constexpr std::string_view kStartScene = "Entry";
constexpr std::string_view kVersionFile = "version.json";
constexpr std::string_view kStagingFolder = "_updating";

std::string CachedVersionPath() { return GameConfig::GetPathInCache(kVersionFile); }

/// Runs one start-up step; an exception from it is logged and counts as a failed step, so a damaged file
/// leaves the application quitting with a message instead of blank for ever.
bool Guarded(bool (*step)()) {
  try {
    return step();
  } catch (const std::exception& failure) {
    engine::Debug::LogException(failure);
    return false;
  }
}

}  // namespace

bool GameEntryHelper::Init() {
  return Guarded([] {
    Log("GameEntry.Init");
    isInitialized = true;
    isPostInitialized = false;
    GameConfig::IncHotLaunchCount();
    if (GameConfig::IsFirstHotLaunch()) {
      GameConfigSetup::PreInit();
      if (!InitAtFirstLaunch()) {
        LogError("Failed init application");
        return false;
      }
    } else {
      InitAtReLaunch();
    }
    AudioTool::DumpAudioSession();
    AudioTool::SetAudioSessionCategory("ambient");
    CheckAppVersion();
    Log("app version: " + GameVersion::localVersionInfo.ToText());
    if (GameConfig::isNewBuild) OnNewAppFirstLaunch();
    if (!FileTool::IsDirectory(GameConfig::cachedAssetPath))
      FileTool::CreateDirectorySafe(GameConfig::cachedAssetPath);
    return true;
  });
}

bool GameEntryHelper::InitAtFirstLaunch() {
  engine::Debug::SetStackTraceLogType(engine::LogType::Log, engine::StackTraceLogType::None);
  engine::Debug::SetStackTraceLogType(engine::LogType::Warning, engine::StackTraceLogType::None);
  GameRuntime::RecordMainThreadId();
  try {
    CorvaneDLL::InitLibrary(GameConfig::logFilePath);
  } catch (const std::exception& failure) {
    LogError("This machine doens't supported");
    engine::Debug::LogException(failure);
    return false;
  }
  Ref<LogHandler> logHandler = MakeRef<LogHandler>(CorvaneDLL::CreateLogStream(), true);
  if (!TimeZoneTool::CheckTimeZone()) return false;
  TryMergePatchFiles();
  CreateRootObject();
  GameRuntime::instance()->logHandler = logHandler;
  GameLoopBehaviour::Init();
  AndroidInterface::instance = MakeRef<AndroidInterface>();
  Log("init android interface.");
  if (!AndroidInterface::instance->Init()) return false;
  GameConfigSetup::Init();
  InitBugReport();
  ShaderProperty::Init();
  try {
    PrintSystemInfo();
  } catch (const std::exception& failure) {
    LogError(failure.what());
  }
  if (LuaClientExtend::Instance()) {
    LogError("入口场景不能挂接任何Lua Behaviour脚本!!！");
    return false;
  }
  LoadPackageVersion();
  quillonObject->AddComponent<LogErrorView>();
  Ref<engine::GameObject> messageCenter = engine::GameObject::Create("SDKMessageCenter");
  messageCenter->AddComponent<SDKMessageCenter>();
  engine::EngineObject::DontDestroyOnLoad(messageCenter);
  AudioTool::Init();
  return true;
}

void GameEntryHelper::ShowPrompt(StartupPrompt prompt) {
  MessageBoxInfo info{
      .type = MessageBoxType::OK, .title = std::move(prompt.title), .content = std::move(prompt.content)};
  if (prompt.okAction) info.okAction = Delegate<void()>::FromCallable(std::move(prompt.okAction));
  try {
    MessageBox::Create(std::move(info));
  } catch (const std::exception& failure) {
    LogError(failure.what());
  }
}

void GameEntryHelper::InitBugReport() {
  Log("init bug report.");
  if (BugReport::Collector()) return;
  ReportSettings settings{GameAppInfo::version, GameAppInfo::channel, GameConfig::language,
                          GameConfig::platformName.value_or("")};
  Ref<ExceptionCollector> collector = ExceptionCollector::Create(std::move(settings));
  // Nothing leaves the machine unless a game names its report host.
  collector->url = reportHost.empty() ? std::string() : Format("http://{0}:8093/feedback", reportHost);
  Log("report url: " + collector->url);
  BugReport::SetCollector(collector);
}

void GameEntryHelper::CreateRootObject() {
  quillonObject = engine::GameObject::Create("Quillon");
  engine::EngineObject::DontDestroyOnLoad(quillonObject);
  quillonObject->AddComponent<engine::AudioListener>();
  quillonObject->AddComponent<ApplicationTool>();
  HttpDownloader::Instance = quillonObject->AddComponent<HttpDownloader>();
  PriorityTimer::SetInstance(quillonObject->AddComponent<PriorityTimer>());
  GameRuntime::makeTreeShakeController = [] {
    return Ref<ITreeShakeController>(MakeRef<SceneTreeShakeController>());
  };
  SceneEffectManager::InstallBlendProvider();
  quillonObject->AddComponent<GameRuntime>();
  GameRuntime::rebootRoute = &GameEntryHelper::Reboot;
  GameRuntime::quitRoute = &GameEntryHelper::OnApplicationQuit;
  GameStartMonitor::showPrompt = &GameEntryHelper::ShowPrompt;
}

bool GameEntryHelper::InitAtReLaunch() {
  LogWarning("Reboot...........................................");
  DotDataManager::GuideFlow(GuideFlow::hotfix_reboot);
  EventDispatcher::ClearLuaDispatcher();
  LuaClientExtend::CleanLuaClient();
  if (Ref<GameRuntime> runtime = GameRuntime::instance()) runtime->OnReboot();
  GameConfigSetup::OnRestart();
  // The settings saves just queued would be dropped with the tasks.
  DataConfigure::SavePending();
  AsyncTaskManager::Clear();
  TaskManager::Instance()->ClearAll();
  // Downloads queued by the old scripts are dropped unreported; a running one reports as cancelled.
  if (HttpDownloader::Instance) HttpDownloader::Instance->Clear();
  if (Ref<AssetBundleManager> manager = AssetBundleManager::Instance()) manager->Clear();
  TryMergePatchFiles();
  LoadPackageVersion();
  if (Ref<ExceptionCollector> collector = ExceptionCollector::Current())
    collector->SetVersion(GameVersion::packageVersionInfo.ToText());
  return true;
}

void GameEntryHelper::CheckAppVersion() {
  const std::string path = CachedVersionPath();
  const VersionInfo cached = FileTool::IsFile(path)
                                 ? VersionInfo::FromJson(FileTool::ReadAllTextSafe(path).value_or(""))
                                 : VersionInfo{};
  Log("cached version: " + cached.ToText());
  const VersionInfo& package = GameVersion::packageVersionInfo;
  if (cached.major == package.major && cached.build == package.build && cached.resource >= package.resource) {
    GameVersion::localVersionInfo = cached;
    GameConfig::isNewBuild = false;
  } else {
    GameVersion::localVersionInfo = package;
    GameConfig::isNewBuild = true;
    Log("This is a new version app");
  }
  if (Ref<ExceptionCollector> collector = ExceptionCollector::Current())
    collector->SetVersion(GameVersion::localVersionInfo.ToText());
}

void GameEntryHelper::OnNewAppFirstLaunch() {
  Log("NOTICE: This is a new app");
  const std::string& cache = GameConfig::cachedAssetPath;
  if (FileTool::IsDirectory(cache)) {
    Log("Clear cache bundle path: " + cache);
    FileTool::DeleteDirectorySafe(cache);
  }
  if (!FileTool::IsDirectory(cache)) FileTool::CreateDirectorySafe(cache);
  FileTool::WriteAllTextSafe(CachedVersionPath(), GameVersion::localVersionInfo.ToJson());
}

void GameEntryHelper::TryMergePatchFiles() {
  HotUpdater::instance()->WaitForPoolWork();
  StagedContent::FinishWaitingPatch(GameConfig::persistentDataPath + "/" + std::string(kStagingFolder),
                                    GameConfig::cachedAssetPath);
}

void GameEntryHelper::LoadPackageVersion() {
  GameVersion::packageVersionInfo = VersionInfo::FromText(GameAppInfo::version);
  GameVersion::packageVersionInfo.major = 0;
  Log("package version: " + GameVersion::packageVersionInfo.ToText());
}

void GameEntryHelper::PrintSystemInfo() {
  const engine::DeviceFacts& facts = engine::Device::Facts();
  Log("launch count: " + ToText(GameConfig::launchCount));
  Log("PC Mode: " + ToText(GameConfig::enablePCScript));
  Log("dataPath: " + facts.dataPath);
  Log("streamingAssetsPath: " + facts.streamingAssetsPath);
  Log("engine persistentDataPath: " + facts.persistentDataPath);
  Log("game persistentPath: " + GameConfig::persistentDataPath);
  Log("sourceAssetPath: " + GameConfig::sourceAssetPath);
  Log("cachedAssetPath: " + GameConfig::cachedAssetPath);
  Log("commonResourcePath: " + GameConfig::commonResourcePath.value_or(""));
  Log("bundleResourcePath: " + GameConfig::bundleResourcePath.value_or(""));
  Log("logFilePath: " + GameConfig::logFilePath);
  Log("tempFolder: " + GameConfig::tempFolder);
  Log("timeScale: " + ToText(engine::Time::TimeScale()));
  Log("device: " + facts.deviceModel);
  Log("os: " + facts.operatingSystem);
  Log("cpu: " + facts.processorType);
  Log("gpu: " + facts.graphicsDeviceName);
  Log("gpu driver: " + facts.graphicsDeviceVersion);
  Log("little endian: " + ToText(std::endian::native == std::endian::little));
  Log("is 64bit: " + ToText(Utility::is64BitMode));
  Log("default encoding: UTF-8");
  Log("device id: " + facts.deviceUniqueIdentifier);
  try {
    Log("engine systemLanguage: " + ToText(static_cast<int32_t>(facts.systemLanguage)));
    Log("Language Name    : " + Language::GetSystemLanguage());
    Log("CurrentCulture: " + Language::CurrentCulture());
  } catch (const std::exception& failure) {
    LogError(failure.what());
  }
  Log(Format("Screen size: {0}x{1}, {2}", facts.screenWidth, facts.screenHeight, ToText(facts.fullScreen)));
}

bool GameEntryHelper::CanPostInit() {
  // The development settings may hold the launch back; the start component asks again every frame.
  const Ref<GameDebugData>& debug = GameConfigSetup::debugConfig;
  return !isPostInitialized && !(debug && debug->blockLaunch);
}

bool GameEntryHelper::PostInit() { return Guarded(&RunPostInit); }

bool GameEntryHelper::RunPostInit() {
  if (isPostInitialized) return false;
  isPostInitialized = true;
  Log("GameEntry.PostInit");
  SearchPath::Init();
  Log("Reload config file");
  PathEncryption::Init();
  GameConfigSetup::UpdateGameConfigLoader();
  Language::InitLaunchText();
  if (!InitBundleManager() || !InitCanvas()) return false;
  if (GameConfig::IsFirstHotLaunch() && !InitSDKManager()) return false;
  InitHotUpdater();
  GameLoop::SRunOnce(&GameEntryHelper::StartLaunch);
  return true;
}

void GameEntryHelper::InitHotUpdater() {
  HotUpdater::createLuaClientRoute = &GameEntryHelper::CreateLuaClient;
  HotUpdater::repairRoute = &GameEntryHelper::Repair;
  showUpdaterView = [] { HotUpdater::instance()->startWithView(); };
  HotUpdater::instance()->Init();
  if (GameConfig::IsFirstHotLaunch() && !PackageUpdater::instance()->checkFinished)
    PackageUpdater::instance()->StartCheck();
}

bool GameEntryHelper::InitBundleManager() {
  if (Ref<AssetBundleManager> manager = AssetBundleManager::Instance()) {
    manager->LoadBundleMap();
    return true;
  }
  Log("Create AssetBundleManager");
  if (!quillonObject->AddComponent<AssetBundleManager>()->Init()) {
    LogError("Failed init AssetBundleManager");
    return false;
  }
  return true;
}

bool GameEntryHelper::InitCanvas() {
  Ref<GameRuntime> runtime = GameRuntime::instance();
  if (runtime->canvasRoot) return true;
  Ref<AssetBundleInfo> bundle = GameConfigSetup::GetLaunchBundle();
  Ref<engine::Template> canvas = bundle ? bundle->LoadAsset<engine::Template>("CanvasRoot.prefab") : nullptr;
  if (!canvas) {
    LogError("Failed load canvas root bundle");
    return false;
  }
  Ref<engine::GameObject> root = engine::Instantiate(canvas);
  root->SetName("Canvas");
  engine::EngineObject::DontDestroyOnLoad(root);
  runtime->canvasRoot = root->GetTransform();
  if (runtime->mainCamera) runtime->mainCamera->cullingMask = ~(1 << engine::LayerMask::NameToLayer("UI"));
  return true;
}

bool GameEntryHelper::InitSDKManager() {
  if (!SDKManager::instance()) engine::GameObject::Create("SDKManager")->AddComponent<SDKManager>();
  return SDKManager::instance()->Init();
}

void GameEntryHelper::StartLaunch() {
  if (GameConfig::hideLaunchView) return CheckHotUpdate();
  GameConfig::hideLaunchView = true;
  if (startLaunchView) startLaunchView();
}

void GameEntryHelper::CheckHotUpdate() {
  if (GameConfigSetup::configLoader->enableHostHotUpdate) {
    if (showUpdaterView) return showUpdaterView();
    LogWarning("The content update is switched on but not part of this build; starting the scripts");
  }
  CreateLuaClient();
}

void GameEntryHelper::CreateLuaClient() {
  Log("Create Lua Client");
  LuaClientExtend::GetLuaClient(true);
}

void GameEntryHelper::Reboot() { GameLoop::SRunInMainThread(&GameEntryHelper::OnReboot); }

void GameEntryHelper::OnReboot() {
  // The game's scene goes: what its scripts streamed in must not outlive it in the managers kept across
  // scenes.
  if (Ref<GameRuntime> runtime = GameRuntime::instance()) runtime->OnSceneUnload();
  EventDispatcher::ClearLuaDispatcher();
  LuaClientExtend::CleanLuaClient();
  LogWarning("Reboot: Switch to Entry scene");
  engine::SceneManager::LoadSceneAsync(kStartScene);
}

bool GameEntryHelper::Repair() {
  LogWarning("[updater]Repair application");
  const std::string& cache = GameConfig::cachedAssetPath;
  if (!FileTool::IsDirectory(cache)) return true;
  // The version goes first: a repair cut short must not leave the new version over part of the old
  // content; without it the next start rebuilds the cache.
  if (FileTool::IsFile(CachedVersionPath())) FileTool::DeleteFileSafe(CachedVersionPath());
  Log("[updater]Delete cache path:" + cache);
  if (FileTool::DeleteDirectorySafe(cache)) return true;
  LogError("[updater]Delete cache path failed");
  return false;
}

void GameEntryHelper::RepairAndReboot() {
  Repair();
  Reboot();
}

void GameEntryHelper::RemoveOutofdateCachedFile() {
  Log("Remove outofdate files");
  std::vector<std::string> names{std::string(kVersionFile), "files.txt",
                                 PathEncryption::EncryptPath(GameConfig::DEPS_FILE_NAME)};
  for (const std::string& bundle : GameConfig::scriptBundles)
    names.push_back(PathEncryption::EncryptPath(bundle));
  for (const std::string& name : names) {
    const std::string path = GameConfig::GetPathInCache(name);
    if (FileTool::IsFile(path)) FileTool::DeleteFileSafe(path);
  }
}

void GameEntryHelper::OnApplicationQuit() {
  DataConfigure::SavePending();
  CorvaneDLL::FiniLibrary();
}

void GameEntryHelper::InitForEditor() {
  if (!isInitialized) Init();
}

}  // namespace quillon
