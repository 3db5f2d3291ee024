/*
 * Resolves asset paths to bundle names, keeps the loaders by name and decides when they run, read
 * files and are removed. An asynchronous request gets or makes a loader, adds its callback and
 * queues a start task; when the loader has found its file it enters the pending queue, from which
 * Update starts a limited number of reads. Asset loads are built on top: first the bundle, then
 * the asset from its record. Init has to run before requests when bundles are enabled, because
 * names are resolved through the map it loads. Removal goes through the sweep, RemoveBundle or
 * Clear.
 */
#include "content/bundles/AssetBundleManager.h"

#include "base/Text.h"
#include "content/ContentLog.h"
#include "content/bundles/AssetTypes.h"
#include "content/files/FileSystem.h"
#include "core/config/GameConfig.h"
#include "core/loop/GameLoop.h"
#include "core/pools/ListPool.h"
#include "core/tasks/TaskManager.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

const TypeInfo& AssetBundleManager::StaticType() {
  static const TypeInfo type =
      ClassBuilder<AssetBundleManager, engine::Behaviour>("Quillon.AssetBundleManager").Build();
  return type;
}

void AssetBundleManager::Awake() {
  instance_ = RefTo(this);
  enableLog = GameConfig::verbose;
}

// Does its work once. The flag is set before the map is read, so a second call returns false
// without another attempt, whether the first one succeeded or not.
bool AssetBundleManager::Init() {
  if (isInitialized) return false;
  isInitialized = true;
  return LoadBundleMap();
}

bool AssetBundleManager::LoadBundleMap() {
  // Without bundles no map is made and bundleMap stays null, which still counts as success; names
  // are then derived from the path alone.
  if (!GameConfig::enableAssetBundle) {
    ContentLog::Info("load bundle map directly");
    return true;
  }
  const std::string file(GameConfig::DEPS_FILE_NAME);
  ContentLog::Info("load bundle map: " + file);
  const NullableString text = FileSystem::ReadEncryptText(file, std::nullopt);
  if (!text) {
    ContentLog::Error("Failed parse dep data.");
    return false;
  }
  if (!LoadBundleMap(*text)) {
    ContentLog::Error("Failed load bundle map: " + file);
    return false;
  }
  return true;
}

bool AssetBundleManager::LoadBundleMap(std::string_view text) {
  // The new map replaces the old one before parsing, so a failed parse does not bring the earlier
  // map back.
  bundleMap = MakeRef<AssetBundleMap>();
  return bundleMap->LoadFromText(text);
}

NullableString AssetBundleManager::FileName2BundleName(const NullableString& path) const {
  // A null path is returned as null in both modes. With bundles disabled the path itself serves as
  // the name, and gets the default asset extension when it has none.
  if (!path || !GameConfig::enableAssetBundle) {
    if (!path || HasExtension(*path)) return path;
    return *path + std::string(AssetBundleMap::kDefaultAssetExtension);
  }
  // An empty name means not found; Load and LoadAsync treat it the same as null.
  if (!bundleMap) return std::string();
  return bundleMap->ResolveBundleName(*path, GameConfig::language);
}

std::string AssetBundleManager::GetBundleDisplayName(const std::string& bundleName) const {
  return bundleMap ? bundleMap->GetBundleDisplayName(bundleName) : bundleName;
}

Ref<AssetBundleLoader> AssetBundleManager::NewLoader() const { return MakeRef<AndroidAssetBundleLoader>(); }

// Does not return null: a name the map lacks gets a MissLoader, so callers and dependants can use
// the result without a test. That loader is not stored in loaders_, and the next request for the
// name makes another.
Ref<AssetBundleLoader> AssetBundleManager::GetOrCreateLoader(const std::string& bundleName) {
  if (const auto found = loaders_.find(bundleName); found != loaders_.end()) {
    if (found->second->isDestroyed()) ContentLog::Error("bundle loader has been destroyed: " + bundleName);
    return found->second;
  }
  Ref<AssetBundleData> data;
  if (GameConfig::enableAssetBundle) {
    if (bundleMap) data = bundleMap->GetAssetBundleData(bundleName);
  } else {
    // With bundles disabled there is no manifest to ask, so a record of just the name is made and
    // the file road is used for it.
    data = MakeRef<AssetBundleData>();
    data->bundleName = bundleName;
  }
  Ref<AssetBundleLoader> loader;
  if (data) {
    loader = NewLoader();
    loaders_.insert_or_assign(bundleName, loader);
  } else {
    ContentLog::Warning("Failed find asset bundle " + bundleName);
    loader = MakeRef<MissLoader>();
  }
  loader->bundleManager = RefTo(this);
  loader->bundleName = bundleName;
  loader->bundleDisplayName = GetBundleDisplayName(bundleName);
  loader->bundleData = data;
  return loader;
}

Ref<AssetBundleLoader> AssetBundleManager::FindLoader(const std::string& bundleName) const {
  const auto found = loaders_.find(bundleName);
  return found == loaders_.end() ? nullptr : found->second;
}

// Keeps at most one start task per loader. Requests that come while it waits only renew the
// cookie, and their callbacks are served by the same Start.
void AssetBundleManager::Enqueue(const Ref<AssetBundleLoader>& loader) {
  loader->ResetCookie();
  if (loader->isInQueue) return;
  loader->isInQueue = true;
  TaskManager::Instance()->Add(
      [loader] {
        // Cleared before Start, because Start or a callback it fires may queue this loader again,
        // and that request would be lost if the flag were still set.
        loader->isInQueue = false;
        loader->Start();
      },
      loader->priority());
}

void AssetBundleManager::AddToFilePendingQueue(const Ref<AssetBundleLoader>& loader) {
  if (enableLog) {
    ContentLog::Info(Format("[AssetBundleManaer] add loader to pending queue, queue count:{0}, name:{1}",
                            filePendingQueue_.Count(), loader->bundleDisplayName));
  }
  filePendingQueue_.Push(loader);
}

void AssetBundleManager::OnLoadError(const Ref<AssetBundleLoader>& loader) {
  ContentLog::Warning("Cant load AB : " + loader->bundleDisplayName);
}

void AssetBundleManager::Update() {
  // A slot is freed as soon as its loader leaves LoadingBundle, whether the read succeeded, failed
  // or was overtaken by another load.
  fileLoadingList_.remove_if(
      [](const Ref<AssetBundleLoader>& loader) { return loader->state != LoadState::LoadingBundle; });
  // Fills the free slots in order of priority. With a limit of 3 and 2 reads still running, one
  // more starts and the rest stay queued.
  while (filePendingQueue_.Count() > 0 &&
         static_cast<int32_t>(fileLoadingList_.size()) < maxBundleLodingCount) {
    Ref<AssetBundleLoader> loader = filePendingQueue_.Pop();
    const Ref<MobileAssetBundleLoader> fileLoader = loader.As<MobileAssetBundleLoader>();
    // Loaders are not taken out of the queue when a synchronous load or a removal overtakes them.
    // They are dropped here by their state and use no slot.
    if (fileLoader && loader->state == LoadState::WaitingForLoad) {
      fileLoadingList_.push_back(loader);
      StartCoroutine(MobileAssetBundleLoader::LoadBundleFromFileAsync(fileLoader));
    } else if (enableLog) {
      ContentLog::Info(
          Format("[AB]async load abort, loading state was changed. bundleName:{0}", loader->bundleName));
    }
  }
}

// Blocks until the bundle and its dependencies are loaded, and gives null on failure. The quiet
// flag silences only the warning about an unresolved name.
Ref<AssetBundleInfo> AssetBundleManager::Load(const std::string& path, bool quiet) {
  const NullableString name = FileName2BundleName(path);
  if (!name || name->empty()) {
    if (!quiet) ContentLog::Warning("Failed find asset bundle for file: " + path);
    return nullptr;
  }
  return GetOrCreateLoader(*name)->LoadInSyncMode();
}

Ref<AssetBundleLoader> AssetBundleManager::MakeMissLoader(const std::string& bundleName) {
  auto loader = MakeRef<MissLoader>();
  loader->bundleManager = RefTo(this);
  loader->bundleName = bundleName;
  return loader;
}

Ref<AssetBundleLoader> AssetBundleManager::LoadAsync(const std::string& path, BundleCallback callback,
                                                     TaskPriority priority) {
  const NullableString name = FileName2BundleName(path);
  if (!name || name->empty()) {
    ContentLog::Warning("Failed find asset bundle for file: " + path);
    // The failure takes the same way as a success: the callback is called from the queued start
    // task, with a record that has no bundle.
    Ref<AssetBundleLoader> loader = MakeMissLoader(path);
    if (callback) loader->AddCompleteCallback(std::move(callback));
    Enqueue(loader);
    return loader;
  }
  return LoadBundleAsync(*name, priority, std::move(callback));
}

Ref<AssetBundleLoader> AssetBundleManager::LoadBundleAsync(const std::string& bundleName,
                                                           TaskPriority priority, BundleCallback callback) {
  Ref<AssetBundleLoader> loader = GetOrCreateLoader(bundleName);
  // A request can raise the priority but not lower it, as earlier callers may still wait at the
  // higher one.
  if (priority > loader->priority()) loader->priority(priority);
  // Added before queueing, so that the coming Start finds it. If the loader is complete, Start
  // fires it at once; if a load is under way, it fires when that load ends.
  if (callback) loader->AddCompleteCallback(std::move(callback));
  Enqueue(loader);
  return loader;
}

Ref<Object> AssetBundleManager::LoadAsset(const std::string& filePath, const TypeInfo* type) {
  // The one path serves twice: it is resolved to the bundle here, and its file-name part names the
  // asset inside the record.
  const Ref<AssetBundleInfo> record = Load(filePath, false);
  return record && record->isValid() ? record->LoadAsset(filePath, type) : nullptr;
}

Ref<Object> AssetBundleManager::LoadAsset(const std::string& filePath) {
  const TypeInfo* type = AssetTypes::FindTypeByExt(ExtensionOf(filePath));
  if (type == nullptr) {
    ContentLog::Error("[ResourceLoader]can't guess a type for resource: " + filePath);
    return nullptr;
  }
  return LoadAsset(filePath, type);
}

void AssetBundleManager::LoadAssetAsync(const std::string& filePath, const TypeInfo* type,
                                        AssetCallback callback, TaskPriority priority) {
  // The callback holds the manager, which it still needs after the bundle has loaded.
  const Ref<AssetBundleManager> self = RefTo(this);
  LoadAsync(
      filePath,
      BundleCallback::FromCallable([self, filePath, type, callback](const Ref<AssetBundleInfo>& record) {
        if (!record || !record->isValid()) {
          if (callback) callback(nullptr);
          return;
        }
        if (self->enableLog) {
          ContentLog::Info(
              Format("[AssetBundleManager] LoadBundleAsync finish, ready load asset async, bundleName:{0}, "
                     "file: {1}",
                     self->GetBundleDisplayName(record->bundleName), filePath));
        }
        record->LoadAssetAsync(filePath, type, callback);
      }),
      priority);
}

void AssetBundleManager::LoadAssetAsync(const std::string& filePath, AssetCallback callback,
                                        TaskPriority priority) {
  const TypeInfo* type = AssetTypes::FindTypeByExt(ExtensionOf(filePath));
  if (type == nullptr) {
    ContentLog::Error("[ResourceLoader]can't guess a type for resource: " + filePath);
    // The null answer is handed to the game loop instead of being given inside this call.
    if (callback) GameLoop::SRunOnce([callback] { callback(nullptr); });
    return;
  }
  LoadAssetAsync(filePath, type, std::move(callback), priority);
}

// Destroys loaders that failed or whose record is unused, up to the limit per call. With a limit
// of 10 and 14 candidates, 4 are left for a later call. Destroying a record releases its
// dependencies, which may then become unused themselves.
int32_t AssetBundleManager::UnloadUnusedBundle() {
  auto names = ListPool<std::string>::Get();
  for (const auto& [name, loader] : loaders_) {
    if (static_cast<int32_t>(names->size()) >= maxUnloadCountPerFrame) break;
    // A queued loader still has a start task to run and perhaps callbacks to answer, which Destroy
    // would drop.
    if (loader->isInQueue) continue;
    // Failed loaders are removed too, so a later request gets a new loader and tries the file
    // again.
    const bool finished = loader->state == LoadState::Destroyed || loader->state == LoadState::Error;
    const bool unused = loader->isComplete() && loader->bundleInfo && loader->bundleInfo->isUnused();
    if (finished || unused) {
      names->push_back(name);
      loader->Destroy(false);
    }
  }
  // Erased after the walk, since erasing inside the loop would invalidate its iterator.
  for (const std::string& name : *names) loaders_.erase(name);
  const int32_t removed = static_cast<int32_t>(names->size());
  ListPool<std::string>::Release(std::move(names));
  ContentLog::Info(
      Format("AssetBundle Check, unused count: {0}, total count: {1}", removed, loaders_.size()));
  return removed;
}

void AssetBundleManager::RemoveBundle(const std::string& bundleName) {
  const auto found = loaders_.find(bundleName);
  if (found == loaders_.end()) return;
  // This reference keeps the loader alive once it is out of the map. The entry goes first so that
  // HandOver gets a new loader for the name, and the callbacks are taken out before Destroy clears
  // them.
  const Ref<AssetBundleLoader> loader = found->second;
  loaders_.erase(bundleName);
  std::vector<BundleCallback> waiting = std::exchange(loader->completeCallback, {});
  loader->Destroy(false);
  if (!waiting.empty()) HandOver(loader, std::move(waiting));
}

void AssetBundleManager::HandOver(const Ref<AssetBundleLoader>& removed,
                                  std::vector<BundleCallback> waiting) {
  const Ref<AssetBundleLoader> fresh = GetOrCreateLoader(removed->bundleName);
  // Destroy leaves the priority in place, so the new loader takes over the urgency of the old one.
  if (fresh->priority() < removed->priority()) fresh->priority(removed->priority());
  for (BundleCallback& callback : waiting) fresh->AddCompleteCallback(std::move(callback));
  // Dependants link and count the record of the loader they waited for, so they take the fresh one.
  for (const auto& [name, loader] : loaders_) {
    for (Ref<AssetBundleLoader>& dependency : loader->depLoaders) {
      if (dependency == removed) dependency = fresh;
    }
  }
  // Queued last, when the callbacks and the dependants' links already point to the new loader.
  Enqueue(fresh);
}

void AssetBundleManager::Clear() {
  ContentLog::Info("AssetBundleManager clear all bundles.");
  filePendingQueue_ = PriorityQueue<Ref<AssetBundleLoader>, LoaderOrder>(LoaderOrder());
  fileLoadingList_.clear();
  // The loaders move to a local map, so a lookup made while they are being destroyed finds none of
  // them. The clear that follows is needed because a moved-from container need not be empty.
  const auto loaders = std::move(loaders_);
  loaders_.clear();
  // Unloads the loaded objects as well. A file read still running finds its loader destroyed when
  // it resumes and unloads the bundle it got.
  for (const auto& [name, loader] : loaders) loader->Destroy(true);
}

// Looks up without creating a loader or starting a load. The result is also null when the loader
// exists but has no record yet.
Ref<AssetBundleInfo> AssetBundleManager::GetAssetBundleInfo(const std::string& bundleName) const {
  const Ref<AssetBundleLoader> loader = FindLoader(bundleName);
  if (!loader) {
    ContentLog::Info("[AssetBundleManaer] GetAssetBundleInfo fail :" + bundleName);
    return nullptr;
  }
  return loader->bundleInfo;
}

void AssetBundleManager::PrintAssetBundleInfo(const std::string& bundleName) const {
  if (const Ref<AssetBundleInfo> record = GetAssetBundleInfo(bundleName)) record->PrintInfo();
}

void AssetBundleManager::PrintAll(bool showDetail) const {
  ContentLog::Info("[AssetBundleManaer] Print Begin !");
  ContentLog::Info("[AssetBundleManaer] AssetBundleLoader Count：" + ToText(loaders_.size()));
  for (const auto& [name, loader] : loaders_) {
    ContentLog::Info(std::string(45, '-') + name);
    if (showDetail && loader->bundleInfo) loader->bundleInfo->PrintInfo();
  }
  ContentLog::Info("[AssetBundleManaer] Print Over !");
}

}  // namespace quillon
