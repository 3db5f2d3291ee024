#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/TypeInfo.h"
#include "content/bundles/AssetBundleData.h"
#include "content/bundles/AssetBundleInfo.h"
#include "core/tasks/TaskPriority.h"
#include "platform/engine/routine/Routine.h"

namespace quillon {

class AssetBundleManager;

/// Where a loader stands, with the numbers the scripts see.
enum class LoadState : int32_t {
  None = 0,                ///< not loaded: new, or its record was destroyed
  Error = 1,               ///< the load failed, or the manifest does not list the bundle
  LoadingDependency = 2,   ///< waiting for dependency loaders
  DependencyComplete = 3,  ///< dependencies done; the file load comes next
  WaitingForLoad = 4,      ///< file found, waiting for a load slot
  LoadingBundle = 5,       ///< the engine is reading the file
  LoadingSync = 6,         ///< inside a synchronous load
  Complete = 7,            ///< loaded; the record holds a live bundle
  Destroyed = 8,           ///< destroyed by the manager; never used again
};

/// Loads one bundle after the bundles it depends on and hands its record to everyone who asked. The
/// manager keeps one a bundle name. Two roads lead through it: the asynchronous one, spread over task
/// passes and frames, and the synchronous one, done inside the call; each step states what it does when
/// it finds the loader where the other road left it. Main thread.
class AssetBundleLoader : public Extends<AssetBundleLoader, Object> {
 public:
  static const TypeInfo& StaticType();

  /// Greater for a higher priority, then for a later cookie: the pending queue pops the greatest.
  virtual int32_t CompareTo(const AssetBundleLoader& other) const;
  /// The step the manager's start task runs.
  virtual void Start() = 0;
  /// Loads everything now; the record when the bundle loaded, else null.
  virtual Ref<AssetBundleInfo> LoadInSyncMode() = 0;
  virtual Ref<AssetBundleInfo> CreateBundleInfo();
  /// Drops the record (with `forceUnloadBundle` its bundle and every object loaded from it first) and
  /// everything else; the loader is never used again.
  virtual void Destroy(bool forceUnloadBundle);
  /// Loaded or failed.
  virtual bool isComplete() const { return state == LoadState::Error || state == LoadState::Complete; }
  virtual void Complete();
  virtual void Error();

  void AddCompleteCallback(BundleCallback callback);
  /// Calls everyone waiting with the record, in the order they asked; callbacks added meanwhile wait for
  /// the next firing.
  void FireEvent();
  /// Drops the callers' waiting callbacks. The dependants waiting for this bundle stay: they are not
  /// callers but loaders part way through, which would otherwise wait for ever.
  void Cancel();
  /// A fresh order stamp from the shared counter.
  void ResetCookie();
  TaskPriority priority() const { return priority_; }
  /// A different value is stored and handed down to the dependencies.
  void priority(TaskPriority value);
  /// Raises every dependency loader below this one's priority, and theirs in turn.
  void RefreshPriority();
  bool isError() const { return state == LoadState::Error; }
  bool isDestroyed() const { return state == LoadState::Destroyed; }
  int32_t cookie() const { return cookie_; }

  std::string bundleName;
  std::string bundleDisplayName;
  Ref<AssetBundleData> bundleData;
  Ref<AssetBundleInfo> bundleInfo;
  LoadState state = LoadState::None;
  std::vector<Ref<AssetBundleLoader>> depLoaders;
  /// The owning manager; null once destroyed.
  Ref<AssetBundleManager> bundleManager;
  std::vector<BundleCallback> completeCallback;
  /// A start task for this loader waits in the task queue.
  bool isInQueue = false;

 protected:
  bool LogEnabled() const;
  /// Makes `depLoaders` from the record's dependency names, once.
  void MakeDependencyLoaders();
  /// The dependency loader at `index`, replaced from the manager when it was destroyed.
  Ref<AssetBundleLoader> LiveDependency(size_t index);

 private:
  static inline int32_t idCounter_ = 0;
  TaskPriority priority_ = TaskPriority::Normal;
  int32_t cookie_ = 0;
};

/// Loads bundles from files; the loader the manager makes for every bundle the manifest lists.
class MobileAssetBundleLoader : public Extends<MobileAssetBundleLoader, AssetBundleLoader> {
 public:
  static const TypeInfo& StaticType();

  void Start() override;
  Ref<AssetBundleInfo> LoadInSyncMode() override;
  /// The routine the manager runs when a file-load slot is free.
  static engine::Routine LoadBundleFromFileAsync(Ref<MobileAssetBundleLoader> self);
  /// Whether the callback is a dependant's wait for the bundle, not a caller's.
  static bool IsDependencyLink(const BundleCallback& callback);

 protected:
  /// The bundle file's path through the file system, the name taken as a stored name already; empty
  /// when no loader has it.
  virtual std::string FindAssetBundlePath();
  virtual void LoadDependsAsync();
  virtual void LoadBundleAsync();
  virtual void OnLoadComplete();
  virtual void LoadDependsSync();
  virtual void LoadBundleSync();

 private:
  static BundleCallback DependencyLink(const Ref<MobileAssetBundleLoader>& dependant);
  void OnDependentLoaded(const Ref<AssetBundleInfo>& record);
  void CheckDepComplete();
  /// Gives the bundle to the record and links the dependency records.
  void AttachBundle();
  void OnBundleUnload(const Ref<AssetBundleInfo>& record);

  int32_t currentLoadingDepCount_ = 0;
  Ref<engine::AssetBundle> bundle_;
  std::string assetBundlePath_;
};

/// The loader of every bundle the manifest lists; the platform adds nothing to the file road.
class AndroidAssetBundleLoader : public Extends<AndroidAssetBundleLoader, MobileAssetBundleLoader> {
 public:
  static const TypeInfo& StaticType();
};

/// Stands for a bundle or file the manifest does not know: it fails every request.
class MissLoader : public Extends<MissLoader, AssetBundleLoader> {
 public:
  static const TypeInfo& StaticType();

  MissLoader() { state = LoadState::Error; }
  /// Hands everyone waiting a record without a bundle.
  void Start() override;
  Ref<AssetBundleInfo> LoadInSyncMode() override { return nullptr; }
};

const TypeInfo& DescribeType(TypeTag<LoadState>);

}  // namespace quillon
