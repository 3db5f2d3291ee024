/*
 * Takes a bundle from its name to a usable record, in steps run by the manager's tasks or in one
 * synchronous call. On the asynchronous road Start acts on the state: dependencies are queued,
 * their callbacks count down, then the loader queues itself again to find its file and wait for a
 * slot. OnLoadComplete builds the record and fires the callbacks. Both roads share the state, the
 * bundle and the record, so a step that resumes late checks the state first. Destroy is final,
 * whereas a record that unloads by itself sends its loader back to None.
 */
#include "content/bundles/AssetBundleLoader.h"

#include "base/Text.h"
#include "content/ContentLog.h"
#include "content/bundles/AssetBundleManager.h"
#include "content/files/FileSystem.h"

namespace quillon {

const TypeInfo& AssetBundleLoader::StaticType() {
  static const TypeInfo type = ClassBuilder<AssetBundleLoader, Object>("Quillon.AssetBundleLoader").Build();
  return type;
}

const TypeInfo& MobileAssetBundleLoader::StaticType() {
  static const TypeInfo type =
      ClassBuilder<MobileAssetBundleLoader, AssetBundleLoader>("Quillon.MobileAssetBundleLoader").Build();
  return type;
}

const TypeInfo& AndroidAssetBundleLoader::StaticType() {
  static const TypeInfo type =
      ClassBuilder<AndroidAssetBundleLoader, MobileAssetBundleLoader>("Quillon.AndroidAssetBundleLoader")
          .Build();
  return type;
}

const TypeInfo& MissLoader::StaticType() {
  static const TypeInfo type = ClassBuilder<MissLoader, AssetBundleLoader>("Quillon.MissLoader").Build();
  return type;
}

// Start's log line dereferences the name looked up for the current state, so a state added to the
// enum needs an entry here as well.
const TypeInfo& DescribeType(TypeTag<LoadState>) {
  static const TypeInfo type = EnumBuilder<LoadState>("Quillon.LoadState")
                                   .Value("None", LoadState::None)
                                   .Value("Error", LoadState::Error)
                                   .Value("LoadingDependency", LoadState::LoadingDependency)
                                   .Value("DependencyComplete", LoadState::DependencyComplete)
                                   .Value("WaitingForLoad", LoadState::WaitingForLoad)
                                   .Value("LoadingBundle", LoadState::LoadingBundle)
                                   .Value("LoadingSync", LoadState::LoadingSync)
                                   .Value("Complete", LoadState::Complete)
                                   .Value("Destroyed", LoadState::Destroyed)
                                   .Build();
  return type;
}

// ---- the base

bool AssetBundleLoader::LogEnabled() const { return bundleManager && bundleManager->enableLog; }

// Priority decides first and the cookie breaks ties: at equal priority a loader with cookie 9
// compares greater than one with cookie 4, so the one queued last is popped first.
int32_t AssetBundleLoader::CompareTo(const AssetBundleLoader& other) const {
  if (priority_ != other.priority_) return priority_ > other.priority_ ? 1 : -1;
  return cookie_ == other.cookie_ ? 0 : (cookie_ > other.cookie_ ? 1 : -1);
}

Ref<AssetBundleInfo> AssetBundleLoader::CreateBundleInfo() {
  return MakeRef<AssetBundleInfo>(bundleName, bundleData);
}

void AssetBundleLoader::AddCompleteCallback(BundleCallback callback) {
  completeCallback.push_back(std::move(callback));
}

void AssetBundleLoader::FireEvent() {
  // The list is emptied before the first call, so a callback may add another without disturbing
  // this loop. The record is copied because a callback may destroy the loader and clear
  // bundleInfo.
  const std::vector<BundleCallback> callbacks = std::exchange(completeCallback, {});
  const Ref<AssetBundleInfo> record = bundleInfo;
  for (const BundleCallback& callback : callbacks) callback(record);
}

void AssetBundleLoader::Cancel() {
  // Dependency links are told apart by their target and method, see IsDependencyLink.
  std::erase_if(completeCallback, [](const BundleCallback& callback) {
    return !MobileAssetBundleLoader::IsDependencyLink(callback);
  });
}

void AssetBundleLoader::Complete() {
  if (LogEnabled()) ContentLog::Info("[AB]loader complete: " + bundleDisplayName);
  FireEvent();
}

void AssetBundleLoader::Error() {
  FireEvent();
  // The manager is tested after the callbacks have run, since one of them may have destroyed this
  // loader and cleared it.
  if (bundleManager) bundleManager->OnLoadError(RefTo(this));
}

void AssetBundleLoader::ResetCookie() { cookie_ = idCounter_++; }

void AssetBundleLoader::priority(TaskPriority value) {
  if (value == priority_) return;
  priority_ = value;
  RefreshPriority();
}

// Works down the tree through the priority setter, which calls back here. Values are only raised,
// so a dependency shared with a more urgent loader keeps its higher priority, and a cycle stops
// once its members are level.
void AssetBundleLoader::RefreshPriority() {
  for (const Ref<AssetBundleLoader>& dependency : depLoaders) {
    if (dependency && dependency->priority_ < priority_) dependency->priority(priority_);
  }
}

void AssetBundleLoader::Destroy(bool forceUnloadBundle) {
  if (LogEnabled()) ContentLog::Info("[AB]Destroy AssetBundleLoader: " + bundleDisplayName);
  // The record is detached first, then unloaded by force if asked, and its onUnloaded is cleared
  // before Destroy. Otherwise OnBundleUnload would run and put the loader back to None in the
  // middle of its own destruction.
  if (const Ref<AssetBundleInfo> record = std::exchange(bundleInfo, nullptr)) {
    if (forceUnloadBundle) record->UnloadBundle(true);
    record->onUnloaded = nullptr;  // the loader goes with its record; nothing is to be reset
    record->Destroy();
  }
  bundleData = nullptr;
  depLoaders.clear();
  // Later steps test this pointer: a file load that ends after this point finds it null in
  // OnLoadComplete and stops there.
  bundleManager = nullptr;
  completeCallback.clear();
  state = LoadState::Destroyed;
}

void AssetBundleLoader::MakeDependencyLoaders() {
  // A list that is already filled is kept. Its order must match bundleData->dependencies, because
  // LiveDependency uses one index for both.
  if (!depLoaders.empty() || !bundleData || !bundleManager) return;
  for (const std::string& name : bundleData->dependencies)
    depLoaders.push_back(bundleManager->GetOrCreateLoader(name));
}

Ref<AssetBundleLoader> AssetBundleLoader::LiveDependency(size_t index) {
  // Taken by reference, so the replacement is stored in depLoaders and AttachBundle later links
  // the record of the new loader.
  Ref<AssetBundleLoader>& dependency = depLoaders[index];
  if (dependency->isDestroyed() && bundleManager) {
    ContentLog::Warning("dependency bundle has been destroyed: " + dependency->bundleDisplayName);
    dependency = bundleManager->GetOrCreateLoader(bundleData->dependencies[index]);
  }
  return dependency;
}

// ---- the file road

void MobileAssetBundleLoader::Start() {
  if (LogEnabled()) {
    ContentLog::Info(Format("[AB]loader start, bundleName:{0}, state:{1}", bundleDisplayName,
                            *TypeOf<LoadState>().EnumName(static_cast<int64_t>(state))));
  }
  switch (state) {
    case LoadState::None:
      LoadDependsAsync();
      break;
    case LoadState::Error:
      Error();
      break;
    case LoadState::DependencyComplete:
      LoadBundleAsync();
      break;
    case LoadState::Complete:
      Complete();
      break;
    default:
      break;  // the load under way fires the callbacks when it ends
  }
}

// Counts the dependencies that are not finished and waits for that many callbacks. With three
// dependencies of which one is complete, the counter reaches 2 and the second OnDependentLoaded
// brings it to 0.
void MobileAssetBundleLoader::LoadDependsAsync() {
  state = LoadState::LoadingDependency;
  MakeDependencyLoaders();
  RefreshPriority();
  currentLoadingDepCount_ = 0;
  const Ref<MobileAssetBundleLoader> self = RefTo(this);
  for (size_t i = 0; i < depLoaders.size(); ++i) {
    const Ref<AssetBundleLoader> dependency = LiveDependency(i);
    if (LogEnabled()) {
      ContentLog::Info(Format("[AB]loader load depends, dep bundleName:{0}, isComplete:{1}",
                              dependency->bundleDisplayName, dependency->isComplete()));
    }
    if (dependency->isComplete()) {
      // The weak hold keeps isUnused false for the dependency until OnLoadComplete has counted it
      // for the new record. Without it the manager's sweep could unload the dependency in between.
      if (dependency->bundleInfo) dependency->bundleInfo->Retain(Ref<Object>(self));
    } else {
      ++currentLoadingDepCount_;
      dependency->AddCompleteCallback(DependencyLink(self));
      if (bundleManager) bundleManager->Enqueue(dependency);
    }
  }
  // Needed for a loader with no dependencies, or with all of them complete, as no callback will
  // come to move it on.
  CheckDepComplete();
}

BundleCallback MobileAssetBundleLoader::DependencyLink(const Ref<MobileAssetBundleLoader>& dependant) {
  return BundleCallback::Bind(dependant, &MobileAssetBundleLoader::OnDependentLoaded);
}

// Builds the link its target would have registered and compares the two. A callback bound to
// something other than a file loader counts as a caller's.
bool MobileAssetBundleLoader::IsDependencyLink(const BundleCallback& callback) {
  const Ref<MobileAssetBundleLoader> dependant = callback.Target().As<MobileAssetBundleLoader>();
  return dependant && callback == DependencyLink(dependant);
}

void MobileAssetBundleLoader::OnDependentLoaded(const Ref<AssetBundleInfo>& record) {
  // A removed loader's fresh twin waits for the dependency itself; this one must not hold its record.
  if (isDestroyed()) return;
  if (LogEnabled()) {
    ContentLog::Info(Format("[AB]loader dep loaded, loader bundleName:{0}, dep bundleName:{1}",
                            bundleDisplayName, record ? record->bundleName : std::string()));
  }
  // A failed dependency counts down too, so it does not keep its dependants waiting.
  --currentLoadingDepCount_;
  if (record) record->Retain(Ref<Object>(RefTo(this)));
  CheckDepComplete();
}

void MobileAssetBundleLoader::CheckDepComplete() {
  // Only a loader still waiting for its dependencies goes on: a completed, failed or destroyed one would
  // otherwise start a second file load and leak its bundle.
  if (currentLoadingDepCount_ != 0 || state != LoadState::LoadingDependency) return;
  state = LoadState::DependencyComplete;
  if (bundleManager) bundleManager->Enqueue(RefTo(this));
}

void MobileAssetBundleLoader::LoadBundleAsync() {
  state = LoadState::WaitingForLoad;
  if (LogEnabled())
    ContentLog::Info(Format("[AB]loader wait load bundle async, loader bundleName:{0}, ", bundleDisplayName));
  assetBundlePath_ = FindAssetBundlePath();
  if (assetBundlePath_.empty()) {
    ContentLog::Info("Bundle file was not found: " + bundleDisplayName);
    // With no bundle in hand OnLoadComplete makes an empty record and ends in Error, so the
    // waiting callbacks still get their answer.
    OnLoadComplete();
    return;
  }
  if (bundleManager) bundleManager->AddToFilePendingQueue(RefTo(this));
}

std::string MobileAssetBundleLoader::FindAssetBundlePath() {
  const NullableString path = FileSystem::FindFile(bundleName, false);
  return path.value_or(std::string());
}

// The loader is taken by value because the routine outlives the call that starts it, and this
// reference keeps the loader alive across the wait.
engine::Routine MobileAssetBundleLoader::LoadBundleFromFileAsync(Ref<MobileAssetBundleLoader> self) {
  const bool log = self->LogEnabled();
  if (self->state != LoadState::WaitingForLoad) {
    if (log)
      ContentLog::Info(Format("[AB]async load abort, loading state was changed. bundleName:{0}, ",
                              self->bundleDisplayName));
    co_return;
  }
  if (log) ContentLog::Info("[AB]load bundle async start: " + self->bundleDisplayName);
  self->state = LoadState::LoadingBundle;
  Ref<engine::AssetBundleCreateRequest> request =
      engine::AssetBundle::LoadFromFileAsync(self->assetBundlePath_);
  co_await request;
  if (log) ContentLog::Info("[AB]load bundle async finish: " + self->bundleDisplayName);
  if (Ref<engine::AssetBundle> bundle = request->assetBundle()) {
    // The state may have changed during the wait, through a synchronous load or Destroy. The
    // bundle just read is then surplus and is unloaded together with its objects.
    if (self->state == LoadState::LoadingBundle) {
      self->bundle_ = std::move(bundle);
    } else {
      ContentLog::Info("Notice: The bundle has been loaded, unload the new one: " + self->bundleDisplayName);
      bundle->Unload(true);
    }
  }
  self->OnLoadComplete();
}

void MobileAssetBundleLoader::AttachBundle() {
  // The bundle moves into the record and bundle_ is left null, so the record is its one holder
  // here.
  bundleInfo->SetBundle(std::exchange(bundle_, nullptr));
  bundleInfo->onUnloaded = Delegate<void(const Ref<AssetBundleInfo>&)>::Bind(
      RefTo(this), &MobileAssetBundleLoader::OnBundleUnload);
  // A failed dependency has a record without a bundle, which holds nothing worth counting.
  for (const Ref<AssetBundleLoader>& dependency : depLoaders) {
    if (dependency->bundleInfo && dependency->bundleInfo->isValid())
      bundleInfo->AddDependency(dependency->bundleInfo);
  }
}

void MobileAssetBundleLoader::OnLoadComplete() {
  if (!bundleManager) {
    ContentLog::Warning("OnLoadComplete: Loader has been destroyed " + bundleDisplayName);
    return;
  }
  // A record is already present when a synchronous load finished first; it is kept and just
  // reported again. For a new record, AttachBundle counts the dependencies before the weak holds
  // are released, so they are not left unheld between the two.
  if (!bundleInfo) {
    bundleInfo = CreateBundleInfo();
    if (bundle_) AttachBundle();
    const Ref<Object> self = RefTo(this);
    for (const Ref<AssetBundleLoader>& dependency : depLoaders) {
      if (dependency->bundleInfo) dependency->bundleInfo->Release(self);
    }
    depLoaders.clear();
  }
  if (bundleInfo->isValid()) {
    state = LoadState::Complete;
    Complete();
  } else {
    state = LoadState::Error;
    Error();
  }
}

Ref<AssetBundleInfo> MobileAssetBundleLoader::LoadInSyncMode() {
  switch (state) {
    case LoadState::Error:
    case LoadState::Destroyed:
      return nullptr;
    case LoadState::LoadingSync:
      ContentLog::Error("bundle is aready in loading: " + bundleDisplayName);
      return nullptr;
    case LoadState::Complete:
      return bundleInfo;
    default:
      break;
  }
  // Set before the dependencies load, so that a dependency cycle leading back here meets the
  // LoadingSync case instead of recursing without end. It also stops CheckDepComplete and a file
  // load that has not started.
  state = LoadState::LoadingSync;
  LoadDependsSync();
  LoadBundleSync();
  bundleInfo = CreateBundleInfo();
  if (bundle_) {
    state = LoadState::Complete;
    AttachBundle();
  } else {
    state = LoadState::Error;
  }
  // Callbacks left by asynchronous requests are not fired inside this call; the queued Start finds
  // Complete or Error and fires them.
  if (bundleManager) bundleManager->Enqueue(RefTo(this));
  return state == LoadState::Complete ? bundleInfo : nullptr;
}

void MobileAssetBundleLoader::LoadDependsSync() {
  MakeDependencyLoaders();
  for (size_t i = 0; i < depLoaders.size(); ++i) {
    const Ref<AssetBundleLoader> dependency = LiveDependency(i);
    // The result is ignored: a dependency that fails does not stop this bundle from loading, and
    // AttachBundle leaves it out.
    if (!dependency->isComplete()) dependency->LoadInSyncMode();
  }
}

void MobileAssetBundleLoader::LoadBundleSync() {
  if (LogEnabled()) ContentLog::Info("[AB]load bundle sync: " + bundleDisplayName);
  assetBundlePath_ = FindAssetBundlePath();
  if (assetBundlePath_.empty()) {
    ContentLog::Info("Bundle file was not found: " + bundleDisplayName);
    return;
  }
  bundle_ = engine::AssetBundle::LoadFromFile(assetBundlePath_);
}

// Runs when the record is destroyed by something other than this loader's Destroy. The loader
// stays usable, and the next request starts again from None.
void MobileAssetBundleLoader::OnBundleUnload(const Ref<AssetBundleInfo>&) {
  bundleInfo = nullptr;
  state = LoadState::None;
  priority(TaskPriority::Normal);
}

// ---- bundles the manifest does not know

void MissLoader::Start() {
  // The record never gets a bundle, so isValid tells the callbacks that the load failed.
  bundleInfo = CreateBundleInfo();
  Error();
}

}  // namespace quillon
